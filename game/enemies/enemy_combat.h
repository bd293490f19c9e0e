#pragma once
#include <map>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/combat/character_stats.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/fighter_health.h"
#include "game/combat/health_bar_ui.h"
#include "game/combat/hit_feedback.h"

namespace quorrin {

class EnemyEffects;

// An enemy's health (a critical hit counts double, it falls at 0), its floating bar and damage
// numbers, and its death.
class EnemyCombat : public engine::Component, public IDamageable<float>, public IHealthDisplay {
public:
    static constexpr float kBarHeight = 2.f;
    static constexpr float kNumberHeight = 3.f;

    FighterHealth life{FighterKinds::Enemy};
    // Over its head: the kind's template sets these from its height.
    float barHeight = kBarHeight;
    HitLooks looks{.numberHeight = kNumberHeight};
    float attackPower = 14;
    CharacterStats stats;
    engine::Handle<HealthBarUi> healthBar;
    engine::Handle<EnemyEffects> effects_;

    void Damage(float amount, bool isCrit) override;
    void CreateHealth() override;
    void SetHealth(float newHealth) override;
    void Die();
    void HideHealth();

    bool Alive() const { return life.Alive(); }

    void Start() override;

    // Kills of this run by kind id; the quests count theirs from `onEnemyKilled`.
    static std::map<std::string, int>& Kills();
    static inline engine::Event<const CharacterStats&> onEnemyKilled;

private:
    void ShowHealth();
    engine::Routine DieRoutine();
    bool dying_ = false;
};

}  // namespace quorrin
