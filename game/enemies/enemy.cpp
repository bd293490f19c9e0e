/*
 * Runs a desert monster as a small state machine. Wandering is a routine that picks points, while
 * the chase is steered every frame in Update. MakeAggro and UnAggro are the switches between the
 * two, and neither leaves the Dead state. After movement, LateUpdate enforces the safe area and
 * may end a chase; touching the player does damage in the physics step.
 */
#include "game/enemies/enemy.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tweens.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/combat/spell_manager.h"
#include "game/effects/audio_creator.h"
#include "game/core/keep_out_zone.h"
#include "game/effects/particle_creator.h"
#include "game/enemies/enemy_animation.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/loot_drop.h"
#include "game/ui/canvas_menu_ui.h"

namespace quorrin {

namespace {
bool MenuOpen() { return CanvasMenuUi::IsInUi(); }
double SceneTime(const engine::Component& c) { return c.GetScene().Time().game.time; }
}  // namespace

void Enemy::Start() {
    // It grows out of the sand, facing the other way from its template.
    if (engine::Object* model = GetObject().FindChild("Model")) {
        // Read before the scale is zeroed, or the tween would grow the model to nothing.
        const glm::vec3 full = model->GetTransform().localScale;
        model->GetTransform().localScale = glm::vec3(0.f);
        engine::Tweens::Scale(*model, full, 0.5f).SetEase(engine::Ease::OutBack);
    }
    GetTransform().SetRotation(GetTransform().Rotation() * glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
    enemyAnimation = GetObject().GetComponent<EnemyAnimation>();
    if (navAgent) StartWandering();
}

void Enemy::StartWandering() {
    // The old routine may still be asleep in its wait of 2 to 7 seconds. If a chase began and
    // ended meanwhile, it would wake in the Wander state and carry on beside the new one, both
    // steering.
    if (wander_) StopRoutine(wander_);
    wander_ = StartRoutine(WanderRoutine());
}

engine::Routine Enemy::WanderRoutine() {
    while (true) {
        glm::vec3 point = RandomNavSphere(GetTransform().Position(), kWanderDistance, -1);
        // A point in the safe area or within 1 unit of it is replaced by one set 10 units off the
        // edge (1 + 9), so wandering does not lead to the border.
        if (KeepOutZone::Active() && KeepOutZone::Inside(point, kTurnAwayMargin))
            point = KeepOutZone::OnEdge(point, kTurnAwayMargin + kTurnAwayDistance);
        // Keeps a wander point from overwriting the destination of the chase.
        if (state == State::Aggressive) co_return;
        if (navAgent) navAgent->SetDestination(point);
        co_await engine::WaitForSeconds(GetScene().GetRandom().Range(2.f, 7.f));
        if (state != State::Wander) co_return;
    }
}

void Enemy::MakeAggro() {
    // Ignoring repeats keeps one chase from creating health or starting the ranged loop twice, and
    // from restarting the minimum time.
    if (state == State::Aggressive || state == State::Dead || MenuOpen()) return;
    state = State::Aggressive;
    timeOfAggro = static_cast<float>(SceneTime(*this));
    if (enemyAnimation) enemyAnimation->SetAgressive(true);
    if (auto* combat = GetObject().GetComponent<EnemyCombat>()) combat->CreateHealth();
    if (attackBehavior == AttackBehavior::Ranged) StartRoutine(LoopAttackRanged());
}

void Enemy::UnAggro() {
    if (state == State::Dead) return;
    if (enemyAnimation) enemyAnimation->SetAgressive(false);
    state = State::Wander;
    if (auto* combat = GetObject().GetComponent<EnemyCombat>()) combat->HideHealth();
    StartWandering();
}

// One and a half times the aggro radius at its largest scale: radius 6 with scale (1, 2, 1) gives
// 18. Without a trigger it is 0, so the chase ends as soon as the minimum time is over.
float Enemy::LeashDistance() const {
    if (!aggroTrigger) return 0;
    const glm::vec3 scale = aggroTrigger->GetTransform().LossyScale();
    return 1.5f * aggroTrigger->Radius() * std::max({scale.x, scale.y, scale.z});
}

void Enemy::Update() {
    if (state == State::Aggressive) {
        const glm::vec3 player = PlayerController::Position();
        if (navAgent) navAgent->SetDestination(ContactPoint(GetTransform().Position(), player, navAgent->Radius()));
        RotateTowardsTarget(player, 10);
        // The minimum time lets a monster that was hit from beyond its leash give chase at all;
        // with 3 seconds, aggro at 10 cannot lapse here before 13.
        if (SceneTime(*this) > timeOfAggro + minAggroTime && glm::distance(GetTransform().Position(), player) > LeashDistance())
            UnAggro();
    }
    if (!enemyAnimation || !navAgent || state == State::Dead) return;
    if (navAgent->RemainingDistance() < navAgent->stoppingDistance)
        enemyAnimation->PlayIdle();
    else
        enemyAnimation->PlayWalk();
}

void Enemy::LateUpdate() { KeepOutOfSafeArea(); }

// Late, after the crowd has moved it: a monster at the safe area's edge gives up the chase and
// heads off, and one the crowd has just nudged over the edge is set back on it, so none is ever
// seen inside. One found deep inside (the area has just grown round it) walks out instead.
void Enemy::KeepOutOfSafeArea() {
    if (state == State::Dead || !navAgent || !KeepOutZone::Active()) return;
    const glm::vec3 at = GetTransform().Position();
    const float body = navAgent->Radius();
    if (!KeepOutZone::Inside(at, body + kTurnAwayMargin)) return;
    // How far the body reaches over the edge. With radius 20 and body 0.5, a monster at 20.2 has
    // depth 0.3 and is set back; at 18 it has 2.5, over the limit of 1.5, and walks out; at 21 it
    // has -0.5 and only turns away.
    const float depth = KeepOutZone::Instance().radius + body - KeepOutZone::DistanceFromCenter(at);
    if (depth > 0 && depth < kTurnAwayMargin + body) navAgent->Warp(KeepOutZone::OnEdge(at, body));
    if (state == State::Aggressive) UnAggro();
    // The position is read again because the warp may have changed it.
    navAgent->SetDestination(KeepOutZone::Away(GetTransform().Position(), kTurnAwayDistance));
}

void Enemy::OnCollisionStay(engine::Object& other) {
    if (state == State::Dead || !other.GetComponent<PlayerController>()) return;
    auto* player = other.GetComponent<PlayerCombat>();
    auto* combat = GetObject().GetComponent<EnemyCombat>();
    if (!player || !combat) return;
    // Scaled by the physics step, so attackPower is damage per second of contact: 10 at a step of
    // 0.02 takes 0.2 each time. The strike animation below has its own, slower rhythm.
    player->Damage(combat->attackPower * GetScene().Time().game.fixedDeltaTime, false);
    const double now = SceneTime(*this);
    if (enemyAnimation && now - lastAttackMotion_ >= kAttackMotionInterval) {
        lastAttackMotion_ = now;
        enemyAnimation->Attack();
    }
}

engine::Routine Enemy::LoopAttackRanged() {
    do {
        ParticleCreator::Exclamation(GetTransform().Position() + glm::vec3(0, 2.5f, 0), GetObject());
        co_await engine::WaitForSeconds(1);
        if (state != State::Dead) {
            // Only death during the one-second warning cancels the throw.
            SpellManager::LeadAtPlayer(SpellManager::CreateBoneAttack(*this, PlayerController::Position()));
            if (enemyAnimation) enemyAnimation->Attack();
            AudioCreator::CreateTemporarySound(AudioCreator::References().spellCast, 0.5f);
        }
        // The warning second counts towards the cooldown: with 8 the rhythm is 1 + 7. The state is
        // checked only after this wait.
        co_await engine::WaitForSeconds(rangedAttackCooldown - 1);
    } while (state == State::Aggressive);
}

void Enemy::Clicked() { PlayerCombat::SpellAttack(this); }

void Enemy::Destroy() {
    EnemySpawner::EnemyRemoved();
    StopAllRoutines();
    GetScene().Destroy(GetObject());
}

void Enemy::DropLoot() {
    LootDrop::DropOneOf(GetScene(), lootToDrop, dropChance, GetTransform().Position());
}

void Enemy::DisableCollider() {
    if (bodyCollider) bodyCollider->SetEnabled(false);
}

void AggroTrigger::OnTriggerEnter(engine::Object& other) {
    auto* physics = GetScene().GetSystem<engine::PhysicsWorld>();
    // A trigger on the player's side does not count as arrival; a solid collider has to enter.
    if (physics && physics->OtherCollider() && physics->OtherCollider()->IsTrigger()) return;
    if (enemy && other.GetComponent<PlayerController>()) enemy->MakeAggro();
}

}  // namespace quorrin
