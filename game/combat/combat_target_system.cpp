#include "game/combat/combat_target_system.h"

#include <glm/geometric.hpp>

#include "game/combat/player_controller.h"

namespace quorrin {

Target* CombatTargetSystem::GetTarget() {
    if (_overrideTarget) {
        if (OverrideValid()) return _overrideTarget.Get();
        _overrideTarget.Reset();
    }
    return Exists() ? Instance().closestTarget.Get() : nullptr;
}

bool CombatTargetSystem::OverrideValid() {
    if (!_overrideTarget || !PlayerController::Exists()) return false;
    return glm::distance(PlayerController::Position(), _overrideTarget->GetTransform().Position()) < MaxTargetDistance;
}

Target* CombatTargetSystem::GetClosestTarget(const engine::Object& from, const std::vector<Target*>& targets) {
    const glm::vec3 origin = from.GetTransform().Position();
    Target* closest = nullptr;
    float best = MaxTargetDistance;
    for (Target* t : targets) {
        if (!t->autoTarget) continue;
        float d = glm::distance(origin, t->GetTransform().Position());
        if (d > MaxTargetDistance || (closest && d >= best)) continue;
        closest = t;
        best = d;
    }
    return closest;
}

}  // namespace quorrin
