/*
 * Runs the goblins, which chase the player and hurt by touch. Goblin moves and deals damage,
 * GoblinCombat holds life, death and removal, and GoblinAnimation passes motions to the animator;
 * Register puts the three on one object. Goblin's state ties them together: Aggressive chases,
 * Leaving walks off and Dead stops both the chase and further damage. A goblin ends either by
 * DieRoutine, with kill credit and loot, or by VanishRoutine, with neither. Both finish in Remove,
 * which announces when the last of the band has gone.
 */
#include "game/enemies/goblin.h"

#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/tween/tweens.h"
#include "game/combat/cameras.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/hit_feedback.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/combat/super_attack.h"
#include "game/core/event_reporter.h"
#include "game/core/keep_out_zone.h"
#include "game/core/layers.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/enemies/enemy_animation.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/enemy_figure.h"
#include "game/enemies/enemy_template.h"
#include "game/enemies/loot_drop.h"

namespace quorrin {

namespace {

// The clip is chosen by pointer to member, so its name is looked up in the current References at
// the moment of the call.
void Sound(const std::string SoundReferences::*clip, float volume) {
    AudioCreator::CreateTemporarySound(AudioCreator::References().*clip, volume);
}

}  // namespace

// ---- Goblin ----

void Goblin::Start() {
    animation_ = GetObject().GetComponent<GoblinAnimation>();
    engine::Random& random = GetScene().GetRandom();
    if (agent) {
        // Each goblin gets its own pace so that the band does not move in step. Acceleration is
        // taken from the raised speed: 3 times 1.2 gives 3.6, and so 14.4.
        const float quicker = random.Range(1.f, 1.5f);
        agent->SetSpeed(agent->Speed() * quicker);
        agent->SetAcceleration(agent->Speed() * 4);
    }
    // The upper bound of an integer Range is exclusive, as the spawner's index draws also rely on,
    // so this yields -1 or 0: a goblin aims beside the player or straight at them.
    randomSpread_ = random.Range(0, 2) - 1;
}

// Shifts the target sideways, at right angles to the line of approach. From the origin towards a
// player at (0, 0, 5), side is (-1, 0, 0), so a spread of -1 aims kSpread towards +x.
glm::vec3 Goblin::Aim(const glm::vec3& player) const {
    glm::vec3 toPlayer = player - GetTransform().Position();
    toPlayer.y = 0;
    const glm::vec3 across = glm::cross(toPlayer, glm::vec3(0, 1, 0));
    const float length = glm::length(across);
    // When goblin and player stand on the same spot there is no sideways direction, and dividing
    // by the length would give invalid coordinates.
    const glm::vec3 side = length > 1e-4f ? across / length : glm::vec3(0);
    return player + side * (static_cast<float>(randomSpread_) * kSpread);
}

void Goblin::Update() {
    if (state == State::Leaving && animation_ && agent) animation_->SetMoveSpeed(agent->Velocity());
    if (state != State::Aggressive) return;
    if (animation_ && agent) animation_->SetMoveSpeed(agent->Velocity());
    const glm::vec3 player = PlayerController::Position();
    // Held at the edge of the safe ground, the band loses heart after a while.
    const double now = GetScene().Time().game.time;
    // heldSince_ is negative while no wait is being timed. Stepping out of the zone resets it, so
    // only an unbroken stay of kGiveUpAfter seconds makes the goblin leave.
    if (!KeepOutZone::Active() || !KeepOutZone::Inside(player)) {
        heldSince_ = -1;
    } else if (heldSince_ < 0) {
        heldSince_ = now;
    } else if (now - heldSince_ >= kGiveUpAfter) {
        return GiveUp();
    }
    if (agent && agent->IsOnNavMesh()) agent->SetDestination(ContactPoint(GetTransform().Position(), Aim(player), agent->Radius()));
    // Turns towards the player's real position, not the shifted aim point, so a goblin coming from
    // the side still faces its target.
    RotateTowardsTarget(player, 10);
}

// Goblins never give up the chase, but the village's safe ground still holds: one the crowd has
// pushed over the edge is set back on it, where it waits for the player to come out again.
void Goblin::LateUpdate() {
    if (state == State::Dead || !agent || !KeepOutZone::Active()) return;
    const glm::vec3 at = GetTransform().Position();
    // The agent's radius serves as the margin, which keeps the whole body outside the edge and not
    // just its centre.
    if (KeepOutZone::Inside(at, agent->Radius())) agent->Warp(KeepOutZone::OnEdge(at, agent->Radius()));
}

// Compares the flat distance between the two with the sum of both radii and a margin. Height is
// dropped, so a difference in ground level does not prevent a touch, and squared values spare a
// square root.
bool Goblin::TouchesPlayer() const {
    const engine::Object& player = PlayerController::Instance().GetObject();
    const auto* theirs = player.GetComponent<engine::CapsuleCollider>();
    const auto* ours = GetObject().GetComponent<engine::CapsuleCollider>();
    const float reach = (theirs ? theirs->Radius() : 0.4f) + (ours ? ours->Radius() : 0.4f) + kTouchMargin;
    glm::vec3 apart = player.GetTransform().Position() - GetTransform().Position();
    apart.y = 0;
    return glm::dot(apart, apart) <= reach * reach;
}

void Goblin::GiveUp() {
    // Only a chasing goblin may leave. This keeps LeaveRoutine from starting twice and a dead
    // goblin from returning to life.
    if (state != State::Aggressive) return;
    state = State::Leaving;
    StartRoutine(LeaveRoutine());
}

engine::Routine Goblin::LeaveRoutine() {
    const glm::vec3 at = GetTransform().Position();
    const glm::vec3 away = KeepOutZone::Active() ? KeepOutZone::Away(at, kLeaveDistance)
                                                 : at + glm::vec3(kLeaveDistance, 0, 0);
    if (agent && agent->IsOnNavMesh()) agent->SetDestination(away);
    co_await engine::WaitForSeconds(kLeaveTime);
    // The goblin can be killed while it walks away. Its state is then Dead, and DieRoutine does
    // the removal instead.
    if (state != State::Leaving) co_return;
    if (auto* combat = GetObject().GetComponent<GoblinCombat>()) combat->Vanish();
}

void Goblin::FixedUpdate() {
    if (state != State::Aggressive || !TouchesPlayer()) return;
    auto* player = PlayerController::Instance().GetObject().GetComponent<PlayerCombat>();
    auto* combat = GetObject().GetComponent<GoblinCombat>();
    if (!player || !combat) return;
    // Scaling by the step length makes attackPower damage per second of contact: 14 at a step of
    // 0.02 s is 0.28 per step. This belongs in FixedUpdate, where each call stands for one such
    // step.
    player->Damage(combat->attackPower * GetScene().Time().game.fixedDeltaTime, false);
    const double now = GetScene().Time().game.time;
    // Damage flows in every step, but the motion is triggered only once per interval, or it would
    // restart constantly.
    if (animation_ && now - lastAttackMotion_ >= kAttackMotionInterval) {
        lastAttackMotion_ = now;
        animation_->Attack();
    }
}

void Goblin::Clicked() { PlayerCombat::SpellAttack(this); }

void Goblin::DropLoot() {
    LootDrop::DropOneOf(GetScene(), lootToDrop, dropChance, GetTransform().Position());
}

// ---- GoblinAnimation ----

void GoblinAnimation::SetMoveSpeed(const glm::vec3& agentVelocity) {
    // Passes the squared speed, so a goblin moving at 3 sends 9. Anything in the animator that
    // compares MoveSpeed has to use squared values.
    if (animator) animator->SetFloat(MoveSpeed, glm::dot(agentVelocity, agentVelocity));
}

void GoblinAnimation::Hit() {
    if (animator) animator->SetTrigger(GetHit);
}

void GoblinAnimation::Die() {
    if (!animator) return;
    // Update no longer feeds this value once the goblin is dead, so the last walking speed would
    // otherwise remain set during the fall.
    animator->SetFloat(MoveSpeed, 0);
    animator->SetTrigger(DieId);
}

void GoblinAnimation::Attack() {
    if (animator) animator->SetTrigger(AttackId);
}

// ---- GoblinCombat ----

void GoblinCombat::Start() {
    goblin_ = GetObject().GetComponent<Goblin>();
    if (engine::Object* model = GetObject().FindChild("Model")) {
        // The full scale has to be read before it is set to zero, as it is the target of the
        // half-second growth.
        const glm::vec3 full = model->GetTransform().localScale;
        model->GetTransform().localScale = glm::vec3(0.f);
        engine::Tweens::Scale(*model, full, 0.5f).SetEase(engine::Ease::OutBack);
    }
}

// Takes the hit off life, refreshes the bar, shows the feedback and only then starts the death.
// That order lets the killing blow show its own number and burst, and SetHealth needs a goblin not
// yet marked Dead to update the bar.
void GoblinCombat::Damage(float damageTaken, bool isCrit) {
    if (!goblin_ || goblin_->state == Goblin::State::Dead) return;
    const Hit hit = life.Take(damageTaken, isCrit, GetScene().Time().game.time);
    if (!hit.landed) return;
    SetHealth(life.Current());
    static constexpr HitLooks looks{.numberHeight = kNumberHeight, .burstHeight = 0.8f, .critBurstHeight = 1.2f};
    if (HitFeedback::Show(*goblin_, hit, looks)) {
        if (goblin_->animation_) goblin_->animation_->Hit();
        if (auto* effects = GetObject().GetComponent<EnemyEffects>()) effects->Hit();
    }
    if (hit.lethal) Die();
}

void GoblinCombat::SetHealth(float newHealth) {
    life.Set(newHealth);
    if (!goblin_ || goblin_->state == Goblin::State::Dead) return;
    CreateHealth();
    if (healthBar) healthBar->SetHealth(life.Current(), life.Max());
}

// The bar is made at the first change of health, so an unhurt goblin shows none. Later calls find
// it and return.
void GoblinCombat::CreateHealth() {
    if (healthBar || !goblin_) return;
    healthBar = &HealthbarCreator::Create(*goblin_, {0, kBarHeight, 0}, life.Current(), life.Max(), 1);
}

void GoblinCombat::Die() {
    if (goblin_ && goblin_->state != Goblin::State::Dead) StartRoutine(DieRoutine());
}

// Plays out over 1.5 seconds: one for the fall, then half a second in which the model shrinks and
// the rewards appear. It runs on this component and not on Goblin, because Remove stops Goblin's
// routines.
engine::Routine GoblinCombat::DieRoutine() {
    Goblin& goblin = *goblin_;
    // Set before anything else, since Damage, Die, Update and FixedUpdate all test it to leave a
    // dying goblin alone.
    goblin.state = Goblin::State::Dead;
    life.Fell();
    CombatTargetSystem::TargetFell(goblin);
    if (healthBar) healthBar->Hide();
    healthBar.Reset();
    // Kept from the moment of death so that the cloud, souls, health drop and report all share one
    // place.
    const glm::vec3 at = GetTransform().Position();
    ParticleCreator::CreateCloud(at);
    Sound(&SoundReferences::enemyDeath, 0.8f);
    if (goblin.agent) goblin.agent->SetStopped(true);
    if (goblin.col) goblin.col->SetEnabled(false);
    if (goblin.animation_) goblin.animation_->Die();
    co_await engine::WaitForSeconds(1);
    ParticleCreator::DeathSouls(at);
    // The tally goes up before the event, so a listener that reads Kills finds this kill included.
    ++EnemyCombat::Kills()[stats.id];
    EnemyCombat::onEnemyKilled.Raise(stats);
    if (engine::Object* model = GetObject().FindChild("Model")) engine::Tweens::Scale(*model, 0.f, 0.5f);
    goblin.DropLoot();
    GameCharacter::DropHealth(at);
    co_await engine::WaitForSeconds(0.5);
    EventReporter::ReportEnemyKilled(at);
    Remove();
}

void GoblinCombat::Vanish() {
    if (vanishing_ || removed_ || !goblin_ || goblin_->state == Goblin::State::Dead) return;
    vanishing_ = true;
    StartRoutine(VanishRoutine());
}

engine::Routine GoblinCombat::VanishRoutine() {
    if (healthBar) healthBar->Hide();
    healthBar.Reset();
    if (goblin_->agent) goblin_->agent->SetStopped(true);
    if (goblin_->col) goblin_->col->SetEnabled(false);
    ParticleCreator::CreateCloud(GetTransform().Position());
    if (engine::Object* model = GetObject().FindChild("Model"))
        engine::Tweens::Scale(*model, 0.f, 0.4f).SetEase(engine::Ease::InCubic);
    // Matches the length of the shrinking above, so the object goes when nothing of it is left to
    // see.
    co_await engine::WaitForSeconds(0.4);
    Remove();
}

void GoblinCombat::Remove() {
    if (removed_) return;
    removed_ = true;
    // Ends a LeaveRoutine that may still be waiting.
    if (goblin_) goblin_->StopAllRoutines();
    GetScene().Destroy(GetObject());
    // The band is gone when no other goblin is left standing or falling.
    for (const GoblinCombat* other : GetScene().FindComponents<GoblinCombat>())
        if (other != this && !other->removed_) return;
    // A goblin still falling has removed_ false and holds the event back. Of three goblins, the
    // first two to be removed return above and the third raises it.
    onBandGone.Raise();
}

// An object destroyed by other means is marked too, so the goblins that remain do not count it as
// part of the band.
void GoblinCombat::OnDestroy() { removed_ = true; }

// Mirrors EnemyTemplate::Build for goblins: the same body, figure and effects, but with Goblin
// components and no aggro zone, as they chase from the start. The template name comes from the
// caller, not from TemplateName, and the kind is copied into the factory.
void GoblinCombat::Register(engine::Scene& scene, const std::string& name, const EnemyKind& kind) {
    scene.Templates().Register(name, [kind](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        auto [object, body, agent] = EnemyTemplate::BuildBody(s, parent, kind);

        auto& goblin = object.AddComponent<Goblin>();
        goblin.combatTeam = CombatTeam::Enemy;
        goblin.col = &body;
        goblin.agent = &agent;
        goblin.lootToDrop = kind.loot;
        goblin.dropChance = kind.dropChance;

        auto& combat = object.AddComponent<GoblinCombat>();
        combat.life.SetMax(kind.maxHealth);
        combat.attackPower = kind.attackPower;
        combat.stats.id = kind.id;
        combat.stats.displayName = kind.displayName;

        EnemyFigure::Built figure = EnemyFigure::Build(s, object, kind);
        object.AddComponent<GoblinAnimation>().animator = figure.model->GetComponent<engine::Animator>();
        EnemyEffects::AddTo(object, figure.renderers);
        return object;
    });
}

}  // namespace quorrin
