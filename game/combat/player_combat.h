#pragma once
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/combat/combat_interfaces.h"
#include "game/save/save_records.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The player's health and life: damage, healing in the village, death with its gold penalty
// and the respawn at the world origin. The automatic attack loop joins it with the combat
// targeting.
class PlayerCombat : public SceneSingleton<PlayerCombat>, public IDamageable<float>, public IKillable {
public:
    static constexpr float kRegeneration = 20.f;  // health per second while healing
    static constexpr float kMaxGoldLost = 20.f;

    bool isAlive = true;
    float _playerHealth = 0;
    float maxPlayerHealth = 100;
    bool shouldRegenerate = false;
    float nextFireTime = 0;
    engine::Event<> onDeath;

    static float Health() { return Instance()._playerHealth; }
    static float MaxHealth() { return Instance().maxPlayerHealth; }
    static bool IsMax() { return Instance().IsMaxHealth(); }
    static bool IsAlive() { return Exists() && Instance().isAlive; }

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

    void Start() override;
    void Update() override;

private:
    engine::Routine Async_Die();
    CombatStats authoredStats_;
    bool useRecord_ = false;
};

}  // namespace quorrin
