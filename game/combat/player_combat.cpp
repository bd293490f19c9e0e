#include "game/combat/player_combat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/combat/combat_effects.h"
#include "game/combat/combat_stats_calculator.h"
#include "game/combat/player_animation.h"
#include "game/combat/player_controller.h"
#include "game/combat/player_particles.h"
#include "game/core/event_reporter.h"
#include "game/core/game_manager.h"
#include "game/economy/economy_system.h"

namespace quorrin {

const CombatStats& PlayerCombat::combatStats() const {
    if (useRecord_ && GameManager::Exists() && GameManager::SaveData().combatStats)
        return *GameManager::SaveData().combatStats;
    return authoredStats_;
}

void PlayerCombat::LoadCombatStats() {
    if (!Exists() || !GameManager::Exists() || !GameManager::SaveData().combatStats) return;
    Instance().useRecord_ = true;
    Instance().InitHealth();
}

void PlayerCombat::Start() {
    InitHealth();
    onDeath.Clear();
}

void PlayerCombat::Damage(float amount, bool) {
    SetHealth(_playerHealth - amount);
    if (_playerHealth <= 0) Die();
    if (isAlive) PlayerAnimation::DamageAni();
}

void PlayerCombat::SetHealth(float health) {
    PlayerCombat& self = Instance();
    self._playerHealth = std::min(health, self.maxPlayerHealth);
}

bool PlayerCombat::IsMaxHealth() const {
    return std::abs(std::nearbyint(_playerHealth) - maxPlayerHealth) <= 0.1f;
}

void PlayerCombat::InitHealth() {
    maxPlayerHealth = static_cast<float>(CombatStatsCalculator::Health(combatStats().healthLevel));
    SetHealth(maxPlayerHealth);
}

void PlayerCombat::StartHealing() {
    if (IsMaxHealth()) return;
    shouldRegenerate = true;
    PlayerParticles::StartHealing();
}

void PlayerCombat::StopHealing() {
    shouldRegenerate = false;
    PlayerParticles::StopHealing();
}

void PlayerCombat::Update() {
    if (shouldRegenerate && !IsMaxHealth()) SetHealth(_playerHealth + kRegeneration * GetScene().Time().game.deltaTime);
}

void PlayerCombat::Die() {
    if (!isAlive) return;
    StartRoutine(Async_Die());
    EventReporter::ReportPlayerDied(PlayerController::Position());
    onDeath.Raise();
    onDeath.Clear();
}

engine::Routine PlayerCombat::Async_Die() {
    engine::DevLog("Played died");
    PlayerController& player = PlayerController::Instance();
    player.Dismount();
    isAlive = false;
    player.state = PlayerController::State::Dead;
    CombatEffects::Request(CombatEffects::Kind::PlayerDeath, PlayerController::Position());
    if (EconomySystem::Exists()) {
        float gold = static_cast<float>(EconomySystem::GetGold());
        auto lost = static_cast<std::uint32_t>(std::min(kMaxGoldLost, gold * 0.2f));
        EconomySystem::RemoveGold(lost);
    }
    PlayerAnimation::DeathAni();
    co_await engine::WaitForSeconds(2);
    // The black death screen covers these seconds once the combat screens exist.
    co_await engine::WaitForSeconds(1);
    player.PlaceAt({0.f, 1.f, 0.f});
    co_await engine::WaitForSeconds(0.3);
    isAlive = true;
    _playerHealth = maxPlayerHealth;
    player.movementGoal = PlayerController::Position();
    player.state = PlayerController::State::Idle;
    PlayerAnimation::IdleAni();
}

}  // namespace quorrin
