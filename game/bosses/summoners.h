#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"
#include "game/combat/fighter_health.h"
#include "game/bosses/mini_boss.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/game_character.h"
#include "game/combat/health_bar_ui.h"
#include "game/enemies/enemy_kind.h"

namespace quorrin {

// A mini boss that keeps calling helpers to its side: every 17 s it summons three, every 11.5 s
// it looses six spells around itself, and between times it moves (the lich hunts, the cactus
// boss roams).
class SummonerBoss : public MiniBoss {
public:
    static constexpr int EnemyLimit = 15;
    static constexpr float SummonRadius = 3;
    static constexpr float CastRadius = 6;
    static constexpr int SummonCount = 3;
    static constexpr int CastCount = 6;

    engine::Handle<engine::NavAgent> navAgent;
    engine::Handle<CharacterAnimation> anim;
    // How near it comes to the player: it keeps this far off, so both stay readable.
    float standoff = 0;

    void Start() override;
    void Update() override;

protected:
    // `wanted`, pushed out to the standoff ring round the player when it lies within it.
    glm::vec3 OutsideStandoff(const glm::vec3& wanted) const;

    virtual std::string PanelTitle() const = 0;
    // The next destination and how long to keep it.
    virtual glm::vec3 NextDestination() = 0;
    virtual float MoveWait() = 0;
    virtual void SummonOne(const glm::vec3& at) = 0;
    virtual void CastTell() = 0;
    // Chooses the spots its spells will strike; they are shown on the ground until they land.
    virtual void Cast(const std::vector<glm::vec3>& points) = 0;

private:
    engine::Routine WanderRoutine();
    engine::Routine SpawnRoutine();
    engine::Routine CastRoutine();
    void Summon();
};

// The lich: tall and cold, it hunts the player, raises mummies and rains meteors.
class Lich : public SummonerBoss {
protected:
    std::string PanelTitle() const override { return stats.displayName; }
    glm::vec3 NextDestination() override;
    float MoveWait() override;
    void SummonOne(const glm::vec3& at) override;
    void CastTell() override;
    void Cast(const std::vector<glm::vec3>& points) override;
};

// The cactus boss: a towering angry cactus that roams, sprouts cactus minions and fires thorns.
class CactusBoss : public SummonerBoss {
public:
    void FixedUpdate() override;

protected:
    std::string PanelTitle() const override { return stats.id; }
    glm::vec3 NextDestination() override;
    float MoveWait() override;
    void SummonOne(const glm::vec3& at) override;
    void CastTell() override;
    void Cast(const std::vector<glm::vec3>& points) override;
};

class LichCombat : public MiniBossCombat {};
class CactusBossCombat : public MiniBossCombat {};

// A meteor's mark on the ground: it glows where the meteor will strike and bursts when it does.
class StrikeMark : public engine::Component {
public:
    float impactDelay = 1;
    void Start() override;

private:
    engine::Routine Strike();
};

// The cactus boss's little helpers: wandering cacti that chase the player when near, hurt by
// touch and shoot thorns.
class CactusMinion : public Target {
public:
    enum class State : std::int32_t { Wander = 0, Aggressive = 1, Dead = 2 };
    enum class AttackBehavior : std::int32_t { Melee = 0, Ranged = 1 };
    static constexpr float WanderDistance = 10;

    State state = State::Wander;
    AttackBehavior attackBehavior = AttackBehavior::Ranged;
    float aggroRadius = 9;
    float timeOfAggro = 0;
    float minAggroTime = 3;
    float rangedAttackCooldown = 8;
    float dropChance = 1;
    std::vector<LootEntry> lootToDrop;  // authored in data/bosses.json; empty drops nothing
    engine::Handle<engine::NavAgent> navAgent;
    engine::Handle<CharacterAnimation> characterAnimation;

    void MakeAggro();
    void UnAggro();
    void Clicked() override;
    void Destroy();
    void DropLoot();
    void DisableCollider();

    void Start() override;
    void Update() override;
    void OnCollisionStay(engine::Object& other) override;

private:
    engine::Routine WanderRoutine();
    engine::Routine LoopAttackRanged();
    engine::RoutineId wander_ = 0;
};

class CactusMinionCombat : public engine::Component, public IDamageable<float>, public IHealthDisplay {
public:
    engine::Handle<HealthBarUi> healthBar;
    FighterHealth life{FighterKinds::CactusMinion};
    float attackPower = 14;

    void Damage(float amount, bool isCrit) override;
    void CreateHealth() override;
    void SetHealth(float newHealth) override;

    bool Alive() const { return life.Alive(); }

    void Start() override;

private:
    void ShowHealth();
    engine::Routine DieRoutine();
};

}  // namespace quorrin
