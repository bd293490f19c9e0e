#include "game/enemies/enemy_combat.h"

#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/tween/tweens.h"
#include "game/combat/cameras.h"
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
    health = maxHealth;
    effects_ = GetObject().GetComponent<EnemyEffects>();
}

void EnemyCombat::Damage(float amount, bool isCrit) {
    if (!alive) return;
    SuperAttack::Increase(1);
    if (isCrit) amount *= 2;
    SetHealth(health - amount);
    const glm::vec3 at = GetTransform().Position();
    ParticleCreator::CreateHit(at + glm::vec3(0, 1, 0));
    if (isCrit) ParticleCreator::CreateCrit(at + glm::vec3(0, 1.4f, 0));
    Sound(isCrit ? &SoundReferences::criticalHit : &SoundReferences::enemyHit, isCrit ? 0.9f : 0.7f);
    auto* enemy = GetObject().GetComponent<Enemy>();
    if (enemy) enemy->MakeAggro();
    if (enemy && DamageNumberCreator::Exists()) DamageNumberCreator::Create(*enemy, {0, kNumberHeight, 0}, amount, isCrit);
    if (isCrit && CameraImpulse::Exists()) CameraImpulse::Shake(kCritShake);
    if (enemy && enemy->enemyAnimation) enemy->enemyAnimation->GetHit();
    if (health <= 0) Die();
    if (effects_) effects_->Hit();
}

void EnemyCombat::SetHealth(float newHealth) {
    health = newHealth;
    if (!alive) return;
    CreateHealth();
    if (healthBar) healthBar->SetHealth(newHealth, maxHealth);
}

void EnemyCombat::CreateHealth() {
    if ((healthBar && !healthBar->Hidden()) || !HealthbarCreator::Exists()) return;
    auto* enemy = GetObject().GetComponent<Enemy>();
    if (!enemy) return;
    healthBar = &HealthbarCreator::Create(*enemy, {0, kBarHeight, 0}, health, maxHealth, 1);
}

void EnemyCombat::HideHealth() {
    if (healthBar) healthBar->Hide();
    healthBar.Reset();
}

void EnemyCombat::Die() {
    if (alive) StartRoutine(DieRoutine());
}

engine::Routine EnemyCombat::DieRoutine() {
    alive = false;
    HideHealth();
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
    ++Kills()[stats.id];
    onEnemyKilled.Raise(stats);
    EventReporter::ReportEnemyKilled(at);
    if (engine::Object* model = GetObject().FindChild("Model")) engine::Tweens::Scale(*model, 0.f, 0.5f);
    if (enemy) enemy->DropLoot();
    GameCharacter::DropHealth(at);
    co_await engine::WaitForSeconds(0.5);
    if (enemy) enemy->Destroy();
}

}  // namespace quorrin
