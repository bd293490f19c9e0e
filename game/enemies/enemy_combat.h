#pragma once
#include <map>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/combat/character_stats.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/health_bar_ui.h"

namespace quorrin {

class EnemyEffects;

// An enemy's health: hits (a critical one counts double), its floating bar and damage numbers,
// and its death.
class EnemyCombat : public engine::Component, public IDamageable<float>, public IHealthDisplay {
public:
    static constexpr float kBarHeight = 2.f;
    static constexpr float kNumberHeight = 3.f;
    static constexpr float kCritShake = 1.5f;

    bool alive = true;
    float health = 0;
    float maxHealth = 20;
    float attackPower = 14;
    CharacterStats stats;
    engine::Handle<HealthBarUi> healthBar;
    engine::Handle<EnemyEffects> effects_;

    void Damage(float amount, bool isCrit) override;
    void CreateHealth() override;
    void SetHealth(float newHealth) override;
    void Die();
    void HideHealth();

    void Start() override;

    // Kills of this run by kind id; the quests count theirs from `onEnemyKilled`.
    static std::map<std::string, int>& Kills();
    static inline engine::Event<const CharacterStats&> onEnemyKilled;

private:
    engine::Routine DieRoutine();
};

}  // namespace quorrin
