#pragma once
#include <glm/vec3.hpp>

#include "engine/core/random.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The companions' and camels' own stream of draws (waves, strikes, idles, wandering), so that
// their many small draws never shift what the rest of the world draws.
class CompanionRandom : public SceneSingleton<CompanionRandom> {
public:
    engine::Random random;
    static engine::Random& Draws() { return Instance().random; }
    // A reachable point `distance` from `origin` in a random bearing, from this stream.
    static glm::vec3 WanderPoint(const glm::vec3& origin, float distance);
};

}  // namespace quorrin
