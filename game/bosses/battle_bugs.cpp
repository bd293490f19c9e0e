/*
 * Runs the battle-bug fight from the first smoking nest to the end of the event. The spawner's
 * static functions place the nests, turn them into bugs when the player comes near, and count the
 * bugs still in the world. A bug steers itself with a charge routine that now and then starts an
 * attack routine, and it loses life through Damage. Whether killed or dismissed by the player's
 * death, it leaves through Disappear, which reports to BugRemoved. The spawner's nest list and bug
 * count carry the state: a filled list means nests are waiting, and a count that falls to zero
 * ends the event.
 */
#include "game/bosses/battle_bugs.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/bosses/boss_trigger.h"
#include "game/bosses/mini_boss.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/hit_feedback.h"
#include "game/combat/hitbox.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/combat/super_attack.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/effects/spawn_smoke.h"
#include "game/events/events.h"

namespace quorrin {

namespace {

// The clip is named by a pointer to a member of SoundReferences, so the actual text is looked up
// at the moment of playing.
void Sound(const std::string SoundReferences::*clip) {
    AudioCreator::CreateTemporarySound(AudioCreator::References().*clip, 1);
}

glm::vec3 PlayerPosition() { return PlayerController::Position(); }

}  // namespace

// ---- the bug ----

void BattleBug::Clicked() { PlayerCombat::SpellAttack(this); }

// Grows the bug from nothing to its authored size in half a second. The size has to be read before
// it is set to zero, or the tween would have no target. Only the Model child is scaled, so the
// capsule on the root has its full size at once.
void BattleBug::Start() {
    if (engine::Object* model = GetObject().FindChild("Model")) {
        const glm::vec3 full = model->GetTransform().localScale;
        model->GetTransform().localScale = glm::vec3(0.f);
        engine::Tweens::Scale(*model, full, 0.5f).SetEase(engine::Ease::OutBack);
    }
}

void BattleBugAnimation::SetMoveSpeed(float speed) {
    if (auto* a = anim.Get()) a->SetFloat(MoveSpeed, speed);
}

void BattleBugAnimation::Fire(int id) {
    if (auto* a = anim.Get()) a->SetTrigger(id);
}

// ---- its fight ----

void BattleBugCombat::Start() {
    if (navAgent) {
        navAgent->SetEnabled(true);
        navAgent->SetDestination(PlayerPosition());
    }
    if (animation) animation->SetMoveSpeed(1);
    // A bug sent away like this has not set dying_, so if it is the last one the event ends
    // without a win.
    playerDeath_ = PlayerCombat::Instance().onDeath.Connect([this] { Disappear(); });
    StartRoutine(ChargeRoutine());
}

// Each pass sets a fresh contact point as the goal, so the bug keeps following a moving player.
// The state is tested right after the waits and before SetStopped(false), which keeps a bug that
// died meanwhile from being set moving again.
engine::Routine BattleBugCombat::ChargeRoutine() {
    while (state != State::Dead) {
        const glm::vec3 player = PlayerPosition();
        if (navAgent) {
            navAgent->SetStopped(false);
            navAgent->SetDestination(GameCharacter::ContactPoint(GetTransform().Position(), player, navAgent->Radius()));
        }
        if (animation) animation->SetMoveSpeed(1);
        if (GetScene().GetRandom().Value() < 0.1f) {
            if (navAgent) navAgent->SetStopped(true);
            if (animation) animation->SetMoveSpeed(0);
            // The attack runs beside this routine and takes 1 + 0.6 = 1.6 s. The wait of 4 s is
            // longer, so two attacks of one bug cannot overlap, and the bug stands still for
            // another 2.4 s after the blow.
            StartRoutine(AttackRoutine());
            co_await engine::WaitForSeconds(4);
        }
        co_await engine::WaitForSeconds(GetScene().GetRandom().Range(0.1f, 0.5f));
    }
}

engine::Routine BattleBugCombat::AttackRoutine() {
    ParticleCreator::Exclamation(GetTransform().Position() + glm::vec3(0, 3, 0), GetObject());
    co_await engine::WaitForSeconds(1);
    // Killing the bug during a wait cancels what follows: here the smash animation, after the
    // second wait the hitbox.
    if (state == State::Dead) co_return;
    if (animation) animation->SmashAttack();
    co_await engine::WaitForSeconds(0.6);
    if (state == State::Dead) co_return;
    Attack();
}

// The blow is centred on the jaw, or on the bug itself when no jaw is set. With a jaw the hitbox
// becomes its child and moves along with the bite.
void BattleBugCombat::Attack() {
    Sound(&SoundReferences::powerfulSpell);
    const glm::vec3 at = jaw ? jaw->GetTransform().Position() : GetTransform().Position();
    AttackData<float> data;
    data.radius = 3;
    data.power = 30;
    data.duration = 1;
    data.isCrit = false;
    data.position = at;
    data.CombatTeam = CombatTeam::Enemy;
    Hitbox& hit = Hitbox::Create(data);
    if (jaw) hit.GetObject().SetParent(jaw.Get(), true);
    ParticleCreator::CreateCloud(at);
}

void BattleBugCombat::Damage(float damageTaken, bool crit) {
    const Hit hit = life.Take(damageTaken, crit, GetScene().Time().game.time);
    if (!hit.landed) return;
    // This writes life's own value back unchanged; the call is made for the health bar, which is
    // created if missing and then brought up to date.
    SetHealth(life.Current());
    static constexpr HitLooks looks{.numberHeight = 2, .critBurst = false, .sound = &SoundReferences::lichHurt,
                                    .critSound = &SoundReferences::lichHurt, .volume = 1, .critVolume = 1};
    auto* bug = GetObject().GetComponent<BattleBug>();
    // The flinch plays only when Show returns true.
    if (bug && HitFeedback::Show(*bug, hit, looks) && animation) animation->TakeDamage();
    if (hit.lethal) Die();
}

// A value that leaves the bug without life is stored and nothing more: no bar is made, and death
// itself is started by Damage or by a direct call to Die.
void BattleBugCombat::SetHealth(float newHealth) {
    life.Set(newHealth);
    if (!life.Alive()) return;
    CreateHealth();
    if (healthBar) healthBar->SetHealth(life.Current(), MaxHealth);
}

void BattleBugCombat::CreateHealth() {
    if (healthBar) return;
    if (auto* bug = GetObject().GetComponent<BattleBug>())
        healthBar = &HealthbarCreator::Create(*bug, {0, 2.4f, 0}, life.Current(), MaxHealth, 1);
}

// Both DieRoutine and Disappear call this. Resetting the handle makes the second call do nothing.
void BattleBugCombat::HideHealth() {
    if (healthBar) healthBar->Hide();
    healthBar.Reset();
}

void BattleBugCombat::Die() {
    if (dying_) return;
    // Besides blocking a second death, this flag is what Disappear later hands to BugRemoved as
    // the answer to whether the bug was killed.
    dying_ = true;
    life.Fell();
    if (auto* bug = GetObject().GetComponent<BattleBug>()) CombatTargetSystem::TargetFell(*bug);
    state = State::Dead;
    StartRoutine(DieRoutine());
}

engine::Routine BattleBugCombat::DieRoutine() {
    HideHealth();
    Sound(&SoundReferences::lichDie);
    if (animation) animation->Die();
    if (navAgent) navAgent->SetStopped(true);
    if (auto* bug = GetObject().GetComponent<BattleBug>(); bug && bug->col) bug->col->SetEnabled(false);
    // The pause leaves room for the Die clip, which BossLooks sets to 0.8 s.
    co_await engine::WaitForSeconds(1);
    const glm::vec3 at = GetTransform().Position();
    ParticleCreator::DeathSouls(at);
    // Disappear comes before the rewards, so with the last bug the event is won first and the
    // reward follows.
    Disappear();
    MiniBossCombat::Rewards(GetScene(), at, static_cast<int>(RewardAmount));
}

// The player's death and DieRoutine can both lead here for the same bug; removed_ keeps it from
// being counted off twice. A bug already dying when the player falls still counts as killed.
void BattleBugCombat::Disappear() {
    if (removed_) return;
    removed_ = true;
    playerDeath_.Disconnect();
    engine::Tweens::Scale(GetObject(), 0.f, 0.4f).SetEase(engine::Ease::InCubic);
    ParticleCreator::CreateCloud(GetTransform().Position());
    HideHealth();
    // The delay equals the length of the shrinking tween, so the object lasts until the tween is
    // done.
    GetScene().Destroy(GetObject(), 0.4);
    // The bug counts as gone now: its last 0.4 s are only its shrinking.
    BattleBugSpawner::BugRemoved(dying_);
}

void BattleBugCombat::OnCollisionStay(engine::Object& other) {
    if (!life.Alive() || !other.GetComponent<PlayerController>()) return;
    auto* player = other.GetComponent<PlayerCombat>();
    const float perSecond = MiniBossCombat::TouchDamagePerSecond(touchDamage, BossTrigger::BossLevel());
    // Touch damage is a rate, so it is scaled by the physics step: 60 per second with a step of
    // 0.02 s takes 1.2 per step.
    if (player && perSecond > 0) player->Damage(perSecond * GetScene().Time().game.fixedDeltaTime, false);
}

// ---- the nests ----

void BattleBugSpawner::SetUp() {
    near_ = SpawnSmoke::OnPlayerNear().Connect([] { Spawn(); });
    despawn_ = SpawnSmoke::OnDespawn().Connect([] {
        // The player walked away from the nests before they hatched: the fight is off.
        const bool waiting = !Instance().spawnSmokes.empty();
        // The flag above is read first because RemoveSmoke empties the list. After hatching the
        // list is empty too, so a despawn signal then does not end the event.
        RemoveSmoke();
        if (waiting && Events::CurrentBoss()) Events::EndBoss();
    });
}

void BattleBugSpawner::CreateSmoke(const glm::vec3& center) {
    BattleBugSpawner& self = Instance();
    engine::Scene& scene = self.GetScene();
    RemoveSmoke();
    const BossTrigger* arena = BossTrigger::ClosedArenaAround(center);
    for (int i = 0; i < SpawnCount; ++i) {
        engine::Object& smoke = scene.Instantiate(self.smokePrefab);
        smoke.GetTransform().SetPosition(self.NestPoint(center, arena));
        if (auto* marker = smoke.GetComponent<SpawnSmoke>()) {
            // The marker is given squared distances: 6 becomes 36, and 60 becomes 3600.
            marker->activationDistance = self.wakeDistance * self.wakeDistance;
            marker->despawnDistance = self.despawnDistance * self.despawnDistance;
        }
        self.spawnSmokes.emplace_back(&smoke);
    }
    // A fall before the nests hatch ends the fight too.
    self.playerDeath_ = PlayerCombat::Instance().onDeath.Connect([] {
        if (Instance().spawnSmokes.empty()) return;
        RemoveSmoke();
        if (Events::CurrentBoss()) Events::EndBoss();
        });
}

// A nest beyond the wake distance; in a closed arena, within its wall, where the bugs can reach.
glm::vec3 BattleBugSpawner::NestPoint(const glm::vec3& center, const BossTrigger* arena) {
    constexpr int Draws = 24;
    glm::vec3 point = GameCharacter::RandomNavSphere(center, smokeDistance, -1);
    if (!arena) return point;
    for (int i = 0; i < Draws && !arena->HoldsWithin(point, NestWallMargin); ++i)
        point = GameCharacter::RandomNavSphere(center, smokeDistance, -1);
    // The loop can run out right after a draw it has not tested, so the last point is checked
    // here.
    if (arena->HoldsWithin(point, NestWallMargin)) return point;
    // No draw fits: the far side of the arena from the player, as far off as its wall allows.
    return arena->FarSide(center, NestWallMargin);
}

void BattleBugSpawner::Spawn() {
    BattleBugSpawner& self = Instance();
    // Spawn empties the list at its end, so a second nest signalling afterwards hatches nothing.
    if (self.spawnSmokes.empty()) return;
    engine::Scene& scene = self.GetScene();
    for (const auto& smoke : self.spawnSmokes) {
        if (!smoke) continue;
        engine::Object& bug = scene.Instantiate(self.bossPrefab);
        bug.GetTransform().SetPosition(smoke->GetTransform().Position());
        if (auto* combat = bug.GetComponent<BattleBugCombat>()) combat->touchDamage = self.touchDamage;
        ++self.bugs_;
        ParticleCreator::CreateCloud(smoke->GetTransform().Position());
    }
    // From here the bugs listen for the player's death themselves, each from its own Start.
    self.playerDeath_.Disconnect();
    RemoveSmoke();
}

void BattleBugSpawner::RemoveSmoke() {
    BattleBugSpawner& self = Instance();
    for (const auto& smoke : self.spawnSmokes) {
        if (!smoke) continue;
        // The marker is switched off at once, while the nest itself needs another 0.5 s to shrink
        // away.
        if (auto* marker = smoke->GetComponent<SpawnSmoke>()) marker->SetEnabled(false);
        engine::Tweens::Scale(*smoke.Get(), 0.f, 0.5f);
        self.GetScene().Destroy(*smoke.Get(), 0.5);
    }
    self.spawnSmokes.clear();
}

// Only the last bug decides the outcome. If two of three are killed and the third vanishes when
// the player falls, the count goes 3, 2, 1, 0 and the final call passes false, so the event ends
// without a win.
void BattleBugSpawner::BugRemoved(bool killed) {
    // A bug may go as the world comes down, after its spawner.
    BattleBugSpawner* spawner = Find();
    if (!spawner) return;
    BattleBugSpawner& self = *spawner;
    if (self.bugs_ > 0) --self.bugs_;
    if (self.bugs_ > 0) return;
    if (killed)
        Events::WinBoss();
    else
        Events::EndBoss();
}

}  // namespace quorrin
