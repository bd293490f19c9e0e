/*
 * Picks a wander target by stepping a fixed distance in a random level bearing, then fitting that
 * point to the navigation mesh.
 */
#include "game/companions/companion_random.h"

#include <glm/geometric.hpp>

#include "engine/nav/navigation.h"
#include "game/core/game_scene.h"

namespace quorrin {

glm::vec3 CompanionRandom::WanderPoint(const glm::vec3& origin, float distance) {
    glm::vec3 r = Draws().InsideUnitSphere();
    r.y = 0.f;
    const float length = glm::length(r);
    // A draw almost straight up or down flattens to nearly zero, and dividing by that length would
    // give no usable bearing, so +x stands in.
    const glm::vec3 bearing = length > 1e-6f ? r / length : glm::vec3(1, 0, 0);
    const glm::vec3 candidate = origin + bearing * distance;
    auto* nav = GameScene::Current().GetSystem<engine::Navigation>();
    if (!nav) return candidate;
    if (engine::NavMeshHit hit = nav->SamplePosition(candidate, distance, engine::AllAreas); hit.found) return hit.position;
    engine::NavMeshHit home = nav->SamplePosition(origin, distance, engine::AllAreas);
    return home.found ? home.position : origin;
}

}  // namespace quorrin
