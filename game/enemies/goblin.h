#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/animator.h"
#include "game/combat/character_stats.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/game_character.h"
#include "game/combat/fighter_health.h"
#include "game/combat/health_bar_ui.h"
#include "game/enemies/enemy_kind.h"

namespace quorrin {

class GoblinAnimation;
class GoblinCombat;

// One of a goblin band: it rushes the player from the moment it springs up, half of the band
// aiming a little to one side so that they come on fanned out. It gives up the chase only when
// the player has kept to the village's safe ground for a while: then it runs off into the desert
// and is gone.
class Goblin : public Target {
public:
    enum class State : std::int32_t { Aggressive = 0, Dead = 1, Leaving = 2 };
    static constexpr float kSpread = 5;  // how far to the side the flanking half aims
    static constexpr float kAttackMotionInterval = 0.7f;
    static constexpr float kTouchMargin = 0.6f;  // the club's reach beyond the two bodies
    static constexpr float kGiveUpAfter = 10;    // seconds of the player on safe ground
    static constexpr float kLeaveDistance = 25;  // how far off it runs before it is gone
    static constexpr float kLeaveTime = 3;       // seconds it runs before it vanishes

    State state = State::Aggressive;
    engine::Handle<engine::NavAgent> agent;
    engine::Handle<GoblinAnimation> animation_;
    std::int32_t randomSpread_ = 0;  // -1 or 0
    // What it may leave behind.
    std::vector<LootEntry> lootToDrop;
    float dropChance = 1;

    // Where it runs to now: the player's position, or beside it for the flanking half.
    glm::vec3 Aim(const glm::vec3& player) const;
    void DropLoot();

    void Start() override;
    void Update() override;
    // Contact damage every physics step the goblin stands against the player's body, its club in
    // reach. The crowd of agents holds a rushing band a little apart from the body, so the touch
    // allows the club's length.
    void FixedUpdate() override;
    void LateUpdate() override;
    bool TouchesPlayer() const;
    void Clicked() override;
    // Runs off away from the village and vanishes (the band's event ends with the last one).
    void GiveUp();

private:
    engine::Routine LeaveRoutine();
    double lastAttackMotion_ = -1;
    double heldSince_ = -1;  // game time the player stepped on safe ground, -1 while outside
};

// Sets the goblin's animation parameters; the figure's clips do the moving.
class GoblinAnimation : public engine::Component {
public:
    static constexpr int MoveSpeed = engine::Animator::StringToHash("MoveSpeed");
    static constexpr int GetHit = engine::Animator::StringToHash("GetHit");
    static constexpr int DieId = engine::Animator::StringToHash("Die");
    static constexpr int AttackId = engine::Animator::StringToHash("Attack");

    engine::Handle<engine::Animator> animator;

    void SetMoveSpeed(const glm::vec3& agentVelocity);
    void Hit();
    void Die();
    void Attack();
};

// A goblin's health, its bar and numbers, and its death. When the last goblin of the world is
// gone, `onBandGone` tells whoever ran the band.
class GoblinCombat : public engine::Component, public IDamageable<float>, public IHealthDisplay, public IKillable {
public:
    static constexpr float kBarHeight = 2.f;
    static constexpr float kNumberHeight = 3.f;

    FighterHealth life{FighterKinds::Goblin};
    float attackPower = 14;  // contact damage a second
    CharacterStats stats;
    engine::Handle<HealthBarUi> healthBar;
    engine::Handle<Goblin> goblin_;

    static inline engine::Event<> onBandGone;

    void Damage(float damageTaken, bool isCrit) override;
    void CreateHealth() override;
    void SetHealth(float newHealth) override;
    void Die() override;

    void Start() override;
    void OnDestroy() override;

    // Registers the scene template `name` of a goblin of this kind.
    static void Register(engine::Scene& scene, const std::string& name, const EnemyKind& kind);

    // Gone from the world without a fight: a puff of dust, the figure shrinks, and it is removed.
    void Vanish();

private:
    engine::Routine DieRoutine();
    engine::Routine VanishRoutine();
    // Removes the goblin; the band is gone when no other goblin stands or falls.
    void Remove();
    bool removed_ = false;
    bool vanishing_ = false;
};

}  // namespace quorrin
