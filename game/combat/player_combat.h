#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/handle.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/fighter_health.h"
#include "game/save/save_records.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

class HealthBarUi;
class PlayerController;
class Target;

// The player's health and life: damage, healing in the village, the automatic attack at the
// combat target while standing still, and death with its gold penalty, the black screen and
// the respawn at the world origin.
class PlayerCombat : public SceneSingleton<PlayerCombat>, public IDamageable<float>, public IKillable {
public:
    static constexpr float kRegeneration = 20.f;  // health per second while healing
    static constexpr float kMaxGoldLost = 20.f;

    static constexpr float kRecoilSeconds = 0.3f;  // the recoil clip's length: not restarted inside it

    // Alive from respawn until death; at death health is 0 and stays there until the respawn.
    FighterHealth life{FighterKinds::Player, 100};
    engine::Handle<HealthBarUi> healthBar;
    bool shouldRegenerate = false;
    float nextFireTime = 0;
    engine::Event<> onDeath;
    // Where the player comes back after a death: the village's open ground at the start.
    glm::vec3 respawnPoint{0.f, 0.f, 5.f};

    static float Health() { return Instance().life.Current(); }
    static float MaxHealth() { return Instance().life.Max(); }
    static bool IsMax() { return Instance().IsMaxHealth(); }
    static bool IsAlive() { return Instance().life.Alive(); }

    // The stat levels in play: the very object in the game record once loaded, so a level bought
    // is seen at once; the authored levels before that.
    const CombatStats& combatStats() const;
    static void LoadCombatStats();

    void Damage(float amount, bool isCrit) override;
    static void SetHealth(float health);
    bool IsMaxHealth() const;
    void InitHealth();
    void StartHealing();
    void StopHealing();
    void Die() override;
    // Makes `target` the player's chosen combat target (a tap, the attack button).
    static void SpellAttack(Target* target);
    // The gold a death costs: a fifth of it, rounded down, never more than 20.
    static std::uint32_t GoldPenalty(std::uint32_t gold);

    void Start() override;
    void Update() override;

private:
    void ShowHealth();
    void Respawn(PlayerController& player);
    engine::Routine Async_Die();
    void AttackLoop();
    CombatStats authoredStats_;
    bool useRecord_ = false;
    bool dying_ = false;
    double recoilUntil_ = 0;
    engine::Connection potionListener_;
};

}  // namespace quorrin
