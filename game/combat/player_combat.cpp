/*
 * Runs the player's cycle of damage, healing, attack and death around `life`. Damage and SetHealth
 * change it and redraw the bar through ShowHealth; a lethal hit, or a fall noticed by
 * PlayerController, leads to Die, which starts the timed Async_Die routine. Update adds healing
 * and then tries an attack, and neither has an effect while `life` is not alive. The levels behind
 * maximum health and cast delay come from the save record once LoadCombatStats has switched to it.
 */
#include "game/combat/player_combat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/combat/combat_effects.h"
#include "engine/physics/collider.h"
#include "game/combat/combat_stats_calculator.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/death_screen.h"
#include "game/combat/health_bar_ui.h"
#include "game/combat/player_animation.h"
#include "game/combat/player_controller.h"
#include "game/combat/player_hurt.h"
#include "game/combat/player_particles.h"
#include "game/combat/spell_manager.h"
#include "game/core/event_reporter.h"
#include "game/core/game_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/pickup.h"
#include "game/effects/audio_creator.h"

namespace quorrin {

const CombatStats& PlayerCombat::combatStats() const {
    if (useRecord_ && GameManager::SaveData().combatStats)
        return *GameManager::SaveData().combatStats;
    return authoredStats_;
}

void PlayerCombat::LoadCombatStats() {
    // Without a record the authored levels stay in use; with one, the flag must be set before
    // InitHealth, which reads its level through combatStats().
    if (!GameManager::SaveData().combatStats) return;
    Instance().useRecord_ = true;
    Instance().InitHealth();
}

void PlayerCombat::Start() {
    InitHealth();
    // Drops listeners connected before this point, so anything that wants the death event has to
    // connect after Start.
    onDeath.Clear();
    // A potion picked up restores its share of the full health, never beyond it.
    potionListener_ = HealthPotion::onDrink.Connect(
        [](float percent) { SetHealth(Health() + percent / 100.f * MaxHealth()); });
}

void PlayerCombat::Damage(float amount, bool isCrit) {
    const double now = GetScene().Time().game.time;
    const Hit hit = life.Take(amount, isCrit, now);
    if (!hit.landed) return;
    ShowHealth();
    if (hit.lethal) {
        Die();
        return;
    }
    if (!hit.show) return;
    PlayerHurt::Felt(hit.shownAmount, life.Max());
    // The hurt feedback above runs for each shown hit, but the clip does not restart while it
    // plays: after a recoil at 10.0 s, a hit at 10.2 s is felt without a new recoil.
    if (now >= recoilUntil_) {
        PlayerAnimation::DamageAni();
        recoilUntil_ = now + kRecoilSeconds;
    }
}

void PlayerCombat::SetHealth(float health) {
    // Nothing heals the fallen: a potion or the village's healing waits for the respawn.
    if (!Instance().life.Alive()) return;
    Instance().life.Set(health);
    Instance().ShowHealth();
}

void PlayerCombat::ShowHealth() {
    PlayerCombat& self = *this;
    const float current = life.Current(), most = life.Max();
    // A bar that was told to hide is on its way out and cannot be reused, so the next change makes
    // a new one.
    if (!self.healthBar || self.healthBar->Hidden()) {
        HealthBarUi& bar = HealthbarCreator::Create(PlayerController::Instance(), {0, 2, 0}, current, most, 1);
        bar.shouldFlash = true;
        bar.ShowText();
        self.healthBar = &bar;
    }
    self.healthBar->SetHealth(current, most);
    if (self.IsMaxHealth()) self.healthBar->Hide();
}

bool PlayerCombat::IsMaxHealth() const {
    // Rounding first lets a nearly full player count as full: with a maximum of 100, 99.6 rounds
    // to 100 and healing stops, while 99.4 rounds to 99 and goes on.
    return std::abs(std::nearbyint(life.Current()) - life.Max()) <= 0.1f;
}

void PlayerCombat::InitHealth() {
    life.SetMax(static_cast<float>(CombatStatsCalculator::Health(combatStats().healthLevel)));
    ShowHealth();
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
    // Scaled by frame time: a frame of 0.02 s restores 20 * 0.02 = 0.4 health. The flag stays set
    // at full health, so healing resumes after a later hit until StopHealing clears it.
    if (shouldRegenerate && !IsMaxHealth()) SetHealth(life.Current() + kRegeneration * GetScene().Time().game.deltaTime);
    AttackLoop();
}

void PlayerCombat::AttackLoop() {
    engine::Scene& scene = GetScene();
    if (scene.Time().game.time < nextFireTime || !life.Alive() || !CombatTargetSystem::InCombat()) return;
    // The player never attacks while steering.
    if (glm::length(scene.GetInput().Joystick()) > 0.1f) return;
    Target* target = CombatTargetSystem::CurrentTarget();
    if (!target) return;
    PlayerController& player = PlayerController::Instance();
    // While its freeze time is above 0.1, PlayerController::Update returns before it reads taps or
    // the stick, which holds the player in place for the cast.
    player.AddFreezeTime(0.4f);
    player.Stop();
    SpellManager::CreatePlayerFireSpell(player, *target);
    AudioCreator::CreateTemporarySound(AudioCreator::References().spellCast, 0.5f);
    PlayerAnimation::AttackAni();
    GameCharacter::RotateTowardsTarget(player.GetObject(), target->GetTransform().Position(), 100);
    // The cast rate level is read at each cast, so a newly bought level shortens or lengthens the
    // wait from the next cast on.
    nextFireTime = static_cast<float>(scene.Time().game.time) + CombatStatsCalculator::CastDelay(combatStats().castRateLevel);
}

void PlayerCombat::SpellAttack(Target* target) { CombatTargetSystem::SetOverrideTarget(target); }

std::uint32_t PlayerCombat::GoldPenalty(std::uint32_t gold) {
    // The cast drops the fraction: 57 gold gives 11.4 and costs 11, while 500 gives 100 and is
    // capped at 20.
    return static_cast<std::uint32_t>(std::min(kMaxGoldLost, static_cast<float>(gold) * 0.2f));
}

void PlayerCombat::Die() {
    // Die can be called again while the routine runs; without this guard a second routine would
    // take gold twice. Async_Die clears the flag after the revival.
    if (dying_) return;
    dying_ = true;
    life.Fell();
    StartRoutine(Async_Die());
    EventReporter::ReportPlayerDied(PlayerController::Position());
    onDeath.Raise();
    // Listeners serve one death and must connect again for the next.
    onDeath.Clear();
}

// Back in the open at the start, clear of the well, turned to the camera, and seen at once: the
// fight (far away now) ends and the view cuts to the player rather than flying there.
void PlayerCombat::Respawn(PlayerController& player) {
    const float halfHeight = player.capsuleCollider ? player.capsuleCollider->Height() / 2 : 1.f;
    // The origin sits half a capsule above the feet, so the player is placed that much higher plus
    // a small gap: without a capsule, 1 + 0.05 = 1.05 above respawnPoint.
    player.PlaceAt(respawnPoint + glm::vec3(0, halfHeight + 0.05f, 0));
    if (engine::Camera* camera = engine::Camera::Main(GetScene())) {
        if (auto* brain = camera->GetObject().GetComponent<engine::CameraBrain>()) brain->CutNextChange();
    }
    CombatTargetSystem::Instance().CheckNewTarget();
    if (engine::Object* view = GetScene().FindObject("GameCamera")) {
        if (auto* game = view->GetComponent<engine::VirtualCamera>()) {
            const glm::vec3 towards{game->followOffset.x, 0.f, game->followOffset.z};
            // A camera offset straight overhead leaves no horizontal direction to face, so the
            // turn is skipped.
            if (glm::length(towards) > 1e-3f)
                GameCharacter::RotateTowardsTarget(player.GetObject(), player.GetTransform().Position() + towards, 1e6f, 1.f);
        }
    }
}

engine::Routine PlayerCombat::Async_Die() {
    engine::DevLog("Played died");
    PlayerController& player = PlayerController::Instance();
    // Must come before the state becomes Dead: Dismount acts only while Riding, and would
    // otherwise leave the capsule enlarged and the mount hidden.
    player.Dismount();
    player.state = PlayerController::State::Dead;
    CombatEffects::Request(CombatEffects::Kind::PlayerDeath, PlayerController::Position());
    const std::uint32_t lost = GoldPenalty(EconomySystem::GetGold());
    EconomySystem::RemoveGold(lost);
    PlayerAnimation::DeathAni();
    co_await engine::WaitForSeconds(2);
    DeathScreen::ShowBlack(lost, 2.4f);
    co_await engine::WaitForSeconds(1);
    // The move happens 3 s after the death, with `life` still down, so healing and attacks stay
    // blocked until the revival at 3.3 s.
    Respawn(player);
    co_await engine::WaitForSeconds(0.3);
    life.Revive();
    dying_ = false;
    if (healthBar) GetScene().Destroy(healthBar->GetObject());
    // With the handle empty, the next ShowHealth builds a fresh bar.
    healthBar.Reset();
    player.movementGoal = PlayerController::Position();
    player.state = PlayerController::State::Idle;
    PlayerAnimation::IdleAni();
}

}  // namespace quorrin
