#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "game/combat/game_character.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// Who the player fights: the target the player chose by tapping, while it stays within reach,
// else the nearest one found by the automatic search. The periodic search and entering and
// leaving combat arrive with the player's attack loop; until then nothing is ever in combat.
class CombatTargetSystem : public SceneSingleton<CombatTargetSystem> {
public:
    static constexpr float MaxTargetDistance = 12.f;
    static constexpr float CheckTimeInterval = 0.5f;

    static inline engine::Handle<Target> _overrideTarget;
    engine::Handle<Target> closestTarget;
    bool inCombat = false;

    static Target* CurrentTarget() { return GetTarget(); }
    static Target* GetTarget();
    static bool OverrideValid();
    static bool InCombat() { return Exists() && Instance().inCombat; }
    static void SetOverrideTarget(Target* target) { _overrideTarget = target; }
    // The nearest target within reach whose automatic targeting is on; the first of equals.
    static Target* GetClosestTarget(const engine::Object& from, const std::vector<Target*>& targets);
};

}  // namespace quorrin
