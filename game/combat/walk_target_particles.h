#pragma once
#include <glm/vec3.hpp>

#include "game/core/scene_singleton.h"

namespace quorrin {

// A marker on the ground where a walk would end, fading in as the player walks away from it.
// Nothing in the game places or shows it yet: there is no walking by tapping the ground.
class WalkTargetParticles : public SceneSingleton<WalkTargetParticles> {
public:
    static void SetPosition(const glm::vec3& pos);
    static void Show();
    static void Hide();
    void Update() override;
};

}  // namespace quorrin
