#pragma once
#include <glm/vec3.hpp>

#include "game/core/scene_singleton.h"

namespace quorrin {

// A circle on the ground that wandering monsters keep out of (the village's safe area). The
// folder that owns the circle sets its centre and radius; the monsters only ask it, so they need
// not know who draws it. Distances are measured across the ground, height left out.
class KeepOutZone : public SceneSingleton<KeepOutZone> {
public:
    glm::vec3 center{0.f};
    float radius = 0;

    // A zone is in the scene and has a size.
    static bool Active() {
        const KeepOutZone* zone = Find();
        return zone && zone->radius > 0;
    }
    static float DistanceFromCenter(const glm::vec3& point);
    // `point` lies within `radius + margin` of the centre.
    static bool Inside(const glm::vec3& point, float margin = 0);
    // The point `distance` beyond `point`, straight away from the centre.
    static glm::vec3 Away(const glm::vec3& point, float distance);
    // The point at `radius + margin` from the centre in the direction of `point`.
    static glm::vec3 OnEdge(const glm::vec3& point, float margin);
};

}  // namespace quorrin
