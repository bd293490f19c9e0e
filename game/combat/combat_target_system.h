#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/combat/game_character.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

class TransformFollower;

// Who the player fights: the target the player chose by tapping, while it stays within reach,
// else the nearest one found by the search every half second. The first find enters combat
// (the fight camera, its music, the super-attack panel); a search that finds none leaves it.
class CombatTargetSystem : public SceneSingleton<CombatTargetSystem> {
public:
    static constexpr float MaxTargetDistance = 12.f;
    static constexpr float CheckTimeInterval = 0.5f;

    static inline engine::Handle<Target> overrideTarget_;
    engine::Handle<Target> closestTarget;
    engine::Handle<TransformFollower> targetIndicator;
    engine::Handle<engine::Object> overheadCam;
    bool inCombat = false;

    // Where the indicator waits while there is nothing to fight.
    static constexpr glm::vec3 kParkedIndicator{0.f, -150.f, 0.f};

    static Target* CurrentTarget() { return GetTarget(); }
    static Target* GetTarget();
    static bool OverrideValid();
    static bool InCombat() { return Instance().inCombat; }
    static void SetOverrideTarget(Target* target) { overrideTarget_ = target; }
    // The nearest target within reach whose automatic targeting is on; the first of equals.
    static Target* GetClosestTarget(const engine::Object& from, const std::vector<Target*>& targets);

    // Raised at every search that finds a real foe to fight, not a practice target (the
    // tutorials warn of mummies).
    static inline engine::Event<> onTargetFound;

    // A target starts dying: it stops being anyone's target now, and the fight turns to the next
    // one in the same frame.
    static void TargetFell(Target& target);

    void CheckNewTarget();
    void EnterCombat();
    void ExitCombat();

    void Start() override;
};

}  // namespace quorrin
