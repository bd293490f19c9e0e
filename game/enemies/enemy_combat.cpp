/*
 * Takes an enemy from a landed hit to its removal from the scene. Damage lets the life object
 * decide whether the blow counts, then updates the bar, wakes the enemy, plays the feedback and,
 * on a lethal hit, starts a timed death routine. That routine stops the enemy first, counts and
 * announces the kill after a pause, and destroys the object last.
 */
#include "game/enemies/enemy_combat.h"

#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/tween/tweens.h"
#include "game/combat/cameras.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/hit_feedback.h"
#include "game/combat/super_attack.h"
#include "game/core/event_reporter.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_animation.h"

namespace quorrin {

namespace {

void Sound(const std::string SoundReferences::*clip, float volume) {
    AudioCreator::CreateTemporarySound(AudioCreator::References().*clip, volume);
}


}  // namespace

std::map<std::string, int>& EnemyCombat::Kills() {
    static std::map<std::string, int> kills;
    return kills;
}

void EnemyCombat::Start() {
    effects_ = GetObject().GetComponent<EnemyEffects>();
}

void EnemyCombat::Damage(float amount, bool isCrit) {
    const Hit hit = life.Take(amount, isCrit, GetScene().Time().game.time);
    if (!hit.landed) return;
    ShowHealth();
    auto* enemy = GetObject().GetComponent<Enemy>();
    if (enemy) enemy->MakeAggro();
    if (enemy && HitFeedback::Show(*enemy, hit, looks)) {
        if (enemy->enemyAnimation) enemy->enemyAnimation->GetHit();
        if (effects_) effects_->Hit();
    }
    if (hit.lethal) Die();
}

void EnemyCombat::SetHealth(float newHealth) {
    life.Set(newHealth);
    ShowHealth();
}

void EnemyCombat::ShowHealth() {
    // After a lethal hit life is already spent, so Damage raises no new bar over an enemy about to
    // fall.
    if (!life.Alive()) return;
    CreateHealth();
    if (healthBar) healthBar->SetHealth(life.Current(), life.Max());
}

void EnemyCombat::CreateHealth() {
    if (healthBar && !healthBar->Hidden()) return;
    auto* enemy = GetObject().GetComponent<Enemy>();
    if (!enemy) return;
    healthBar = &HealthbarCreator::Create(*enemy, {0, barHeight, 0}, life.Current(), life.Max(), 1);
}

void EnemyCombat::HideHealth() {
    if (healthBar) healthBar->Hide();
    healthBar.Reset();
}

void EnemyCombat::Die() {
    // The flag lets the death run once; a second run would count the kill and drop the loot twice.
    if (dying_) return;
    dying_ = true;
    life.Fell();
    if (auto* enemy = GetObject().GetComponent<Enemy>()) CombatTargetSystem::TargetFell(*enemy);
    StartRoutine(DieRoutine());
}

engine::Routine EnemyCombat::DieRoutine() {
    HideHealth();
    // Copied before the waits, so the souls, the report and the health drop share the spot where
    // it fell.
    const glm::vec3 at = GetTransform().Position();
    ParticleCreator::CreateCloud(at);
    Sound(&SoundReferences::enemyDeath, 0.8f);
    auto* enemy = GetObject().GetComponent<Enemy>();
    if (enemy) {
        enemy->state = Enemy::State::Dead;
        if (enemy->navAgent) enemy->navAgent->SetStopped(true);
        enemy->DisableCollider();
        if (enemy->enemyAnimation) enemy->enemyAnimation->Die();
    }
    co_await engine::WaitForSeconds(1);
    ParticleCreator::DeathSouls(at);
    // Counted before the event is raised, so a listener that reads Kills finds this kill included.
    ++Kills()[stats.id];
    onEnemyKilled.Raise(stats);
    EventReporter::ReportEnemyKilled(at);
    if (engine::Object* model = GetObject().FindChild("Model")) engine::Tweens::Scale(*model, 0.f, 0.5f);
    if (enemy) enemy->DropLoot();
    GameCharacter::DropHealth(at);
    // Matches the half-second shrink above, so the model can reach zero before the object goes.
    co_await engine::WaitForSeconds(0.5);
    if (enemy) enemy->Destroy();
}

}  // namespace quorrin
