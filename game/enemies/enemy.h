#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "game/combat/game_character.h"
#include "game/enemies/enemy_kind.h"

namespace quorrin {

class EnemyAnimation;
class EnemyCombat;

// The wandering creature of the desert: wanders on the navigation mesh, turns aggressive when
// the player comes near or hits it, chases and hurts by contact (a ranged kind also looses a
// bone every few seconds), gives up once the player is far enough, and leaves loot at death.
class Enemy : public Target {
public:
    enum class State : std::int32_t { Wander = 0, Aggressive = 1, Dead = 2 };
    enum class AttackBehavior : std::int32_t { Melee = 0, Ranged = 1 };

    static constexpr float kWanderDistance = 10;
    static constexpr float kAttackMotionInterval = 0.8f;  // how often a touching enemy shows a strike
    // The village's safe area: how near its edge a monster turns, and how far off it then heads.
    static constexpr float kTurnAwayMargin = 1.0f;
    static constexpr float kTurnAwayDistance = 9.0f;

    engine::Handle<engine::SphereCollider> aggroTrigger;
    engine::Handle<engine::Collider> bodyCollider;
    State state = State::Wander;
    AttackBehavior attackBehavior = AttackBehavior::Melee;
    float timeOfAggro = 0;
    float minAggroTime = 3;
    float rangedAttackCooldown = 8;
    std::vector<LootEntry> lootToDrop;
    float dropChance = 1;
    engine::Handle<engine::NavAgent> navAgent;
    engine::Handle<EnemyAnimation> enemyAnimation;
    // The kind's template name, for automation.
    std::string kindId;

    void MakeAggro();
    void UnAggro();
    void Clicked() override;
    void Destroy();
    void DropLoot();
    void DisableCollider();
    float LeashDistance() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionStay(engine::Object& other) override;

private:
    engine::Routine WanderRoutine();
    engine::Routine LoopAttackRanged();
    void StartWandering();
    void KeepOutOfSafeArea();
    engine::RoutineId wander_ = 0;
    double lastAttackMotion_ = -1;
};

// The enemy's aggro zone lives on a child object of its own layer, so only the player's body
// meets it; it hands the player's arrival to the enemy.
class AggroTrigger : public engine::Component {
public:
    engine::Handle<Enemy> enemy;
    void OnTriggerEnter(engine::Object& other) override;
};

}  // namespace quorrin
