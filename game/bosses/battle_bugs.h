#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/animator.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/game_character.h"
#include "game/combat/fighter_health.h"
#include "game/combat/health_bar_ui.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

class BossTrigger;

// What describes a boss to the player.
struct BossData {
    std::string characterName;
};

// An armoured beetle of the battle-bug event: it charges the player in bursts, now and then rears
// up and smashes with its jaws, and hurts by touch more with every boss beaten.
class BattleBug : public Target {
public:
    BossData bossData;

    void Clicked() override;
    void Start() override;
};

class BattleBugAnimation : public engine::Component {
public:
    static constexpr int Attack = engine::Animator::StringToHash("SmashAttack");
    static constexpr int Damage = engine::Animator::StringToHash("TakeDamage");
    static constexpr int DieId = engine::Animator::StringToHash("Die");
    static constexpr int MoveSpeed = engine::Animator::StringToHash("MoveSpeed");

    engine::Handle<engine::Animator> anim;

    void SmashAttack() { Fire(Attack); }
    void TakeDamage() { Fire(Damage); }
    void Die() { Fire(DieId); }
    void SetMoveSpeed(float speed);

private:
    void Fire(int id);
};

class BattleBugCombat : public engine::Component, public IDamageable<float>, public IHealthDisplay, public IKillable {
public:
    enum class State : std::int32_t { Combat = 0, Dead = 1 };
    static constexpr float MaxHealth = 250;
    static constexpr float DefaultTouchDamage = 60;
    static constexpr float RewardAmount = 110;

    engine::Handle<engine::NavAgent> navAgent;
    engine::Handle<engine::Object> jaw;
    engine::Handle<BattleBugAnimation> animation;
    State state = State::Combat;
    FighterHealth life{FighterKinds::BattleBug, MaxHealth};
    engine::Handle<HealthBarUi> healthBar;
    // Contact damage per second at boss-level multiplier 1 (authored in data/bosses.json).
    float touchDamage = DefaultTouchDamage;

    void Damage(float damageTaken, bool crit) override;
    void CreateHealth() override;
    void SetHealth(float newHealth) override;
    void Die() override;

    bool Alive() const { return life.Alive(); }

    void Start() override;
    void OnCollisionStay(engine::Object& other) override;

private:
    engine::Routine ChargeRoutine();
    engine::Routine AttackRoutine();
    engine::Routine DieRoutine();
    void Attack();
    void Disappear();
    void HideHealth();
    bool removed_ = false;
    bool dying_ = false;
    engine::Connection playerDeath_;
};

// The nests of the battle bugs: three smoking marks around the player; when the player comes near
// any of them all three hatch at once. The last bug to go ends the event, won if it was killed.
class BattleBugSpawner : public SceneSingleton<BattleBugSpawner> {
public:
    static constexpr int SpawnCount = 3;

    std::string bossPrefab = "BattleBug";
    std::string smokePrefab = "BattleBugSmoke";
    std::vector<engine::Handle<engine::Object>> spawnSmokes;
    // Authored in data/bosses.json: the nests lie `smokeDistance` from the player, farther than
    // `wakeDistance`, so the player sees them smoke and walks up before they hatch.
    float smokeDistance = 10;
    float wakeDistance = 6;
    float despawnDistance = 60;
    float touchDamage = BattleBugCombat::DefaultTouchDamage;  // handed to each bug

    static void CreateSmoke(const glm::vec3& center);
    static void Spawn();
    static void RemoveSmoke();
    // A bug has gone from the world; `killed` tells whether it died or vanished.
    static void BugRemoved(bool killed);

protected:
    void SetUp() override;

private:
    static constexpr float NestWallMargin = 2;
    glm::vec3 NestPoint(const glm::vec3& center, const BossTrigger* arena);
    engine::Connection near_, despawn_, playerDeath_;
    int bugs_ = 0;
};

}  // namespace quorrin
