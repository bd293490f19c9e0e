/*
 * Runs the two summoner bosses, their strike marks and the cactus helpers. Three endless
 * coroutines drive a boss: one moves it, one summons, and one marks spots on the ground and then
 * casts at them, while the per-frame update corrects its distance to the player. Subclasses supply
 * the destination, pause, helper and spell through virtual hooks. A minion is split over two
 * components on one object: one holds state and movement, the other life and death, and each finds
 * the other with GetComponent. A hit therefore tries to rouse the first, and death marks it Dead
 * well before the object is destroyed.
 */
#include "game/bosses/summoners.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/bosses/boss_looks.h"
#include "game/bosses/boss_trigger.h"
#include "game/combat/cameras.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/hit_feedback.h"
#include "game/combat/player_animation.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/combat/spell_attack.h"
#include "game/combat/spell_manager.h"
#include "game/combat/super_attack.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/loot_drop.h"
#include "game/ui/canvas_menu_ui.h"

namespace quorrin {

namespace {

// The clip is passed as a pointer to member, so callers name a field and the string is read from
// the references at the moment of the call.
void Sound(const std::string SoundReferences::*clip, float volume = 1) {
    AudioCreator::CreateTemporarySound(AudioCreator::References().*clip, volume);
}

glm::vec3 PlayerPosition() { return PlayerController::Position(); }

// The meteor falls from high over its caster, so that it strikes its mark from the sky.
constexpr float MeteorHeight = 7;

}  // namespace

// ---- the shared pattern ----

void SummonerBoss::Start() {
    if (navAgent) navAgent->SetEnabled(true);
    // Each of the three loops on its own clock, so a move, a summoning and a cast can overlap.
    StartRoutine(WanderRoutine());
    StartRoutine(SpawnRoutine());
    StartRoutine(CastRoutine());
    UiFactory::MiniBoss(PanelTitle());
    if (MiniBossUi* panel = MiniBossUi::Current()) panel->SetHealth(MiniBossCombat::MaxHealth, MiniBossCombat::MaxHealth);
    if (engine::Object* model = GetObject().FindChild("Model")) {
        // The authored scale has to be read before the model is shrunk to nothing; read
        // afterwards, the tween would end at zero and the boss would stay invisible.
        const glm::vec3 full = model->GetTransform().localScale;
        model->GetTransform().localScale = glm::vec3(0.f);
        engine::Tweens::Scale(*model, full, 0.5f).SetEase(engine::Ease::OutBack);
    }
}

// Works on the ground plane only. With a standoff of 4, the player at the origin and a wanted
// point of (1, 0, 0), the distance 1 is too short and the result is (4, 0, 0). A pushed point
// takes the player's height; one already outside comes back unchanged.
glm::vec3 SummonerBoss::OutsideStandoff(const glm::vec3& wanted) const {
    const glm::vec3 player = PlayerPosition();
    glm::vec3 out = wanted - player;
    out.y = 0;
    if (glm::length(out) >= standoff) return wanted;
    // Straight at the player: step back along the line the boss stands on.
    if (glm::length(out) < 1e-3f) out = GetTransform().Position() - player;
    // Flattened a second time because the fallback direction above brings the height difference
    // back in.
    out.y = 0;
    // Boss and player on the same spot leave no direction, and normalizing a zero vector gives no
    // usable number, so the x axis stands in.
    if (glm::length(out) < 1e-3f) out = glm::vec3(1, 0, 0);
    return player + glm::normalize(out) * standoff;
}

// Too close to the player, the boss steps back to its ring at once rather than at its next move.
void SummonerBoss::Update() {
    if (standoff <= 0 || !navAgent) return;
    const glm::vec3 at = GetTransform().Position();
    glm::vec3 apart = at - PlayerPosition();
    apart.y = 0;
    // The two thresholds keep the boss from jittering. With a standoff of 5 it reacts only when
    // nearer than 4, and then leaves alone a destination at least 4.75 from the player.
    if (glm::length(apart) >= standoff * 0.8f) return;
    glm::vec3 heading = navAgent->Destination() - PlayerPosition();
    heading.y = 0;
    // Already bound for a spot on the ring: no new path each frame.
    if (glm::length(heading) >= standoff * 0.95f) return;
    navAgent->SetDestination(OutsideStandoff(at));
}

engine::Routine SummonerBoss::WanderRoutine() {
    while (true) {
        if (navAgent) navAgent->SetDestination(standoff > 0 ? OutsideStandoff(NextDestination()) : NextDestination());
        co_await engine::WaitForSeconds(MoveWait());
    }
}

engine::Routine SummonerBoss::SpawnRoutine() {
    while (true) {
        if (anim) anim->CastSpell();
        co_await engine::WaitForSeconds(1);
        Summon();
        co_await engine::WaitForSeconds(16);
    }
}

engine::Routine SummonerBoss::CastRoutine() {
    while (true) {
        CastTell();
        // The strikes are marked on the sand from the first sign of the spell.
        std::vector<glm::vec3> points;
        for (int i = 0; i < CastCount; ++i)
            points.push_back(RandomNavSphere(GetTransform().Position(), CastRadius, -1));
        // The 1.5 repeats the wait below, so the mark outlasts that wait by 1.2; change the two
        // together.
        for (const glm::vec3& p : points) BossLooks::StrikeMark(GetScene(), p, 1.5f + 1.2f);
        co_await engine::WaitForSeconds(1.5);
        Sound(&SoundReferences::powerfulSpell);
        // The points chosen before the wait are used again, not picked afresh, because the boss
        // may have walked on and the spells must land on their marks.
        Cast(points);
        co_await engine::WaitForSeconds(10);
    }
}

void SummonerBoss::Summon() {
    // Checked once for the whole batch: with 14 enemies all three helpers are still called, so the
    // limit can be overshot.
    if (EnemySpawner::EnemyCount() >= EnemyLimit) return;
    Sound(&SoundReferences::powerfulSpell);
    for (int i = 0; i < SummonCount; ++i) {
        const glm::vec3 at = BossTrigger::PointForTheFight(GetTransform().Position(), SummonRadius);
        ParticleCreator::CreateCloud(at);
        SummonOne(at);
    }
}

// ---- the lich ----

// The lich hunts the player up to its standoff, on the side it comes from.
glm::vec3 Lich::NextDestination() {
    if (standoff <= 0) return PlayerPosition();
    glm::vec3 from = GetTransform().Position() - PlayerPosition();
    from.y = 0;
    if (glm::length(from) < 1e-3f) from = glm::vec3(1, 0, 0);
    return PlayerPosition() + glm::normalize(from) * standoff;
}
float Lich::MoveWait() { return GetScene().GetRandom().Range(2.f, 3.f); }
void Lich::SummonOne(const glm::vec3& at) { EnemySpawner::SpawnAtPosition(at); }
void Lich::CastTell() {
    if (anim) anim->CastSpell();
}

void Lich::Cast(const std::vector<glm::vec3>& points) {
    for (const glm::vec3& p : points) {
        SpellAttack& meteor = SpellManager::CreateMeteor(*this, p);
        // Moved after creation, so every meteor of the volley starts above the boss and they
        // spread out from there to their separate marks.
        meteor.GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0, MeteorHeight, 0));
    }
}

// ---- the cactus boss ----

glm::vec3 CactusBoss::NextDestination() { return RandomNavSphere(GetTransform().Position(), 6, -1); }
float CactusBoss::MoveWait() { return GetScene().GetRandom().Range(5.f, 7.f); }
void CactusBoss::SummonOne(const glm::vec3& at) { EnemySpawner::CactusEnemy(at); }
void CactusBoss::CastTell() {
    if (anim) anim->Attack();
}

void CactusBoss::Cast(const std::vector<glm::vec3>& points) {
    for (const glm::vec3& p : points) SpellManager::CreateThornAttack(*this, p + glm::vec3(0, 1, 0));
}

void CactusBoss::FixedUpdate() {
    if (anim && navAgent) anim->MoveSpeed(glm::length(navAgent->Velocity()));
}

// ---- strike marks ----

void StrikeMark::Start() {
    GetTransform().localScale = glm::vec3(0.2f);
    engine::Tweens::Scale(GetObject(), 1.f, 0.4f).SetEase(engine::Ease::OutBack);
    StartRoutine(Strike());
}

engine::Routine StrikeMark::Strike() {
    co_await engine::WaitForSeconds(impactDelay);
    ParticleCreator::CreateExplosion(GetTransform().Position());
    engine::Tweens::Scale(GetObject(), 0.f, 0.25f);
    // The delay equals the length of the shrink, so the mark goes just as it reaches zero size.
    GetScene().Destroy(GetObject(), 0.25);
}

// ---- cactus minions ----

namespace {
bool MenuOpen() { return CanvasMenuUi::IsInUi(); }
}  // namespace

void CactusMinion::Start() {
    if (engine::Object* model = GetObject().FindChild("Model")) {
        const glm::vec3 full = model->GetTransform().localScale;
        model->GetTransform().localScale = glm::vec3(0.f);
        engine::Tweens::Scale(*model, full, 0.5f).SetEase(engine::Ease::OutBack);
    }
    GetTransform().SetRotation(GetTransform().Rotation() * glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
    wander_ = StartRoutine(WanderRoutine());
}

// The state is tested only between waits, so a loop can sleep on for up to 7 s after the minion
// has turned aggressive.
engine::Routine CactusMinion::WanderRoutine() {
    while (state == State::Wander) {
        const glm::vec3 point = RandomNavSphere(GetTransform().Position(), WanderDistance, -1);
        if (navAgent) navAgent->SetDestination(point);
        co_await engine::WaitForSeconds(GetScene().GetRandom().Range(2.f, 7.f));
    }
}

void CactusMinion::MakeAggro() {
    // Both Update and Damage call this freely; a minion already aggressive or dead is left alone,
    // so its timer and its attack loop are not started again.
    if (state != State::Wander || MenuOpen()) return;
    state = State::Aggressive;
    timeOfAggro = static_cast<float>(GetScene().Time().game.time);
    if (auto* combat = GetObject().GetComponent<CactusMinionCombat>()) combat->CreateHealth();
    if (attackBehavior == AttackBehavior::Ranged) StartRoutine(LoopAttackRanged());
}

void CactusMinion::UnAggro() {
    if (state == State::Dead) return;
    state = State::Wander;
    if (auto* combat = GetObject().GetComponent<CactusMinionCombat>(); combat && combat->healthBar) {
        combat->healthBar->Hide();
        combat->healthBar.Reset();
    }
    // The old loop may still be asleep. As the state is Wander again, it would wake and carry on
    // beside the new one, both setting destinations.
    if (wander_) StopRoutine(wander_);
    wander_ = StartRoutine(WanderRoutine());
}

void CactusMinion::Update() {
    if (state == State::Dead) return;
    if (characterAnimation && navAgent) characterAnimation->MoveSpeed(glm::length(navAgent->Velocity()));
    const glm::vec3 player = PlayerController::Position();
    const float distance = glm::distance(GetTransform().Position(), player);
    if (state == State::Wander) {
        if (distance < aggroRadius) MakeAggro();
        return;
    }
    if (navAgent) navAgent->SetDestination(ContactPoint(GetTransform().Position(), player, navAgent->Radius()));
    RotateTowardsTarget(player, 10);
    // Both conditions must hold. With the defaults the chase lasts over 3 s and ends beyond 13.5,
    // while it begins within 9; the gap stops a minion at the edge from flickering between states,
    // and one hit from afar still gives chase for a while.
    if (GetScene().Time().game.time > timeOfAggro + minAggroTime && distance > 1.5f * aggroRadius) UnAggro();
}

engine::Routine CactusMinion::LoopAttackRanged() {
    do {
        ParticleCreator::Exclamation(GetTransform().Position() + glm::vec3(0, 2.f, 0), GetObject());
        if (characterAnimation) characterAnimation->Attack();
        co_await engine::WaitForSeconds(1);
        // Once the warning has shown, only death cancels the thorn; a minion that calmed down
        // during the second still shoots.
        if (state != State::Dead) {
            SpellManager::LeadAtPlayer(SpellManager::CreateThornAttack(*this, PlayerController::Position()));
            Sound(&SoundReferences::spellCast, 0.5f);
        }
        // The second spent on the warning is taken off, so a full round lasts
        // rangedAttackCooldown, 8 s by default.
        co_await engine::WaitForSeconds(rangedAttackCooldown - 1);
    } while (state == State::Aggressive);
}

void CactusMinion::OnCollisionStay(engine::Object& other) {
    if (state == State::Dead || !other.GetComponent<PlayerController>()) return;
    auto* player = other.GetComponent<PlayerCombat>();
    auto* combat = GetObject().GetComponent<CactusMinionCombat>();
    // Attack power is damage per second: an attackPower of 14 adds up to 14 over one second of
    // contact, whatever the physics step.
    if (player && combat) player->Damage(combat->attackPower * GetScene().Time().game.fixedDeltaTime, false);
}

void CactusMinion::Clicked() { PlayerCombat::SpellAttack(this); }

void CactusMinion::Destroy() {
    StopAllRoutines();
    GetScene().Destroy(GetObject());
}

void CactusMinion::DropLoot() {
    LootDrop::DropOneOf(GetScene(), lootToDrop, dropChance, GetTransform().Position());
}

void CactusMinion::DisableCollider() {
    if (col) col->SetEnabled(false);
}

void CactusMinionCombat::Start() {}

void CactusMinionCombat::Damage(float amount, bool isCrit) {
    const Hit hit = life.Take(amount, isCrit, GetScene().Time().game.time);
    if (!hit.landed) return;
    if (!hit.lethal) ShowHealth();
    static constexpr HitLooks looks{.numberHeight = 3, .critBurst = false, .critVolume = 0.7f};
    if (auto* minion = GetObject().GetComponent<CactusMinion>()) {
        minion->MakeAggro();
        if (HitFeedback::Show(*minion, hit, looks) && minion->characterAnimation) minion->characterAnimation->Hurt();
    }
    if (!hit.lethal) return;
    if (auto* minion = GetObject().GetComponent<CactusMinion>()) CombatTargetSystem::TargetFell(*minion);
    StartRoutine(DieRoutine());
}

void CactusMinionCombat::SetHealth(float newHealth) {
    // A dead minion ignores this, so its life cannot be refilled while DieRoutine plays out.
    if (!life.Alive()) return;
    life.Set(newHealth);
    ShowHealth();
}

void CactusMinionCombat::ShowHealth() {
    CreateHealth();
    if (healthBar) healthBar->SetHealth(life.Current(), life.Max());
}

void CactusMinionCombat::CreateHealth() {
    // A bar still on show is kept, so repeated hits reuse it; a hidden one is replaced.
    if (healthBar && !healthBar->Hidden()) return;
    if (auto* minion = GetObject().GetComponent<CactusMinion>())
        healthBar = &HealthbarCreator::Create(*minion, {0, 2, 0}, life.Current(), life.Max(), 1);
}

engine::Routine CactusMinionCombat::DieRoutine() {
    // A first blow that kills may just have raised the bar through MakeAggro, so it is taken down
    // here.
    if (healthBar) healthBar->Hide();
    healthBar.Reset();
    const glm::vec3 at = GetTransform().Position();
    ParticleCreator::CreateCloud(at);
    Sound(&SoundReferences::enemyDeath, 0.8f);
    auto* minion = GetObject().GetComponent<CactusMinion>();
    if (minion) {
        // Set before the first wait, so that during the 1.5 s the body remains Update stops
        // chasing, touch no longer hurts and a pending thorn is dropped.
        minion->state = CactusMinion::State::Dead;
        if (minion->navAgent) minion->navAgent->SetStopped(true);
        minion->DisableCollider();
        if (minion->characterAnimation) minion->characterAnimation->Die();
    }
    co_await engine::WaitForSeconds(1);
    ParticleCreator::DeathSouls(at);
    if (engine::Object* model = GetObject().FindChild("Model")) engine::Tweens::Scale(*model, 0.f, 0.5f);
    // Must come before Destroy, since the drop reads the minion's own position and loot list.
    if (minion) minion->DropLoot();
    GameCharacter::DropHealth(at);
    co_await engine::WaitForSeconds(0.5);
    if (minion) minion->Destroy();
}

}  // namespace quorrin
