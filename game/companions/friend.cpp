/*
 * Runs a companion that idles near its spot, joins the player, then follows, waits and fights
 * beside them while gaining experience. Update drives it every frame: it measures the squared
 * distance to the player, changes the state and hands over to Follow or Attack, and LateUpdate
 * then places the upgrade marker above its head. A strike passes from Friend::Attack to
 * FriendCombat, which reads the levels from the Friend on the same object and creates the hitbox.
 * Strikes earn experience, enough experience raises the marker, and a tap while it is up asks for
 * the upgrade screen instead of toggling between waiting and following. The stats field feeds
 * strike odds, power, crits and the saved list alike.
 */
#include "game/companions/friend.h"
#include "game/companions/companion_random.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/hitbox.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/game_scene.h"
#include "game/core/save_manager.h"
#include "game/core/time_manager.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/villagers/player_reach.h"
#include "game/villagers/tutorial_system.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/buildings/building_manager.h"

namespace quorrin {

namespace {
constexpr float kWanderRadius = 6;
constexpr float kFollowTurnSpeed = 8;
constexpr float kMessageSeconds = 4;
constexpr float kFollowGap = 2.4f;
constexpr double kMarkerShrinkSeconds = 0.8;

// Compares against the room left below the maximum before adding, because the unsigned sum itself
// would wrap round to a small number and lose all progress.
std::uint32_t SaturatingAdd(std::uint32_t a, std::uint32_t b) {
    return a > std::numeric_limits<std::uint32_t>::max() - b ? std::numeric_limits<std::uint32_t>::max() : a + b;
}
}  // namespace

// ---- animation ----

void FriendAnimation::DetectRun(const glm::vec3& velocity) {
    // The dot product is the squared speed, so the run clip starts above roughly 0.71 units per
    // second.
    if (anim) anim->SetBool(Run, glm::dot(velocity, velocity) > 0.5f);
}

void FriendAnimation::Wave(float distance) {
    if (distance > Npc::FaceDistanceSquared) return;
    // The top unit of a 500-wide range is the one that waves. The draw is made once per call, so
    // the odds are per frame and not per second.
    if (CompanionRandom::Draws().Range(0.f, 499.99997f) >= 498.99997f && anim) anim->SetTrigger(WaveId);
}

void FriendAnimation::Spell() {
    if (anim) anim->SetTrigger(CastSpell);
}

void FriendAnimation::MeleeAttack() {
    if (anim) anim->SetTrigger(Attack);
}

// ---- combat ----

float FriendCombat::StrikePower(float base, std::uint32_t damageLevel, std::int32_t statueLevel) {
    // The bonuses compound, since the statue's share is taken from the already raised value. Base
    // 10 with damage level 2 and statue level 1 gives 14, then 21.
    float p = base;
    p += p * 0.2f * static_cast<float>(damageLevel);
    p += p * (0.5f * static_cast<float>(statueLevel));
    return p;
}

float FriendCombat::CritChance(std::uint32_t critChanceLevel) {
    // The square root makes each further level add less: level 0 gives 0.1, level 1 gives 0.2 and
    // level 4 gives 0.3. Around level 81 the chance reaches 1.
    return 0.1f + 0.1f * std::sqrt(static_cast<float>(critChanceLevel));
}

bool FriendCombat::IsCrit() {
    const auto* owner = GetObject().GetComponent<Friend>();
    return CompanionRandom::Draws().Range(0.f, 1.f) < CritChance(owner ? owner->stats.critChanceLevel : 0);
}

float FriendCombat::CalculateAttackPower() {
    const auto* owner = GetObject().GetComponent<Friend>();
    // Without a Friend on the object the damage level counts as 0, but the statue bonus still
    // applies.
    float p = StrikePower(attackPower, owner ? owner->stats.damageLevel : 0,
                          BuildingManager::GetStatueLevel());
    if (IsCrit()) p *= 2;
    return p;
}

void FriendCombat::Attack() {
    if (auto* animation = GetObject().GetComponent<FriendAnimation>()) animation->MeleeAttack();
    const auto* owner = GetObject().GetComponent<Friend>();
    AttackData<float> data;
    data.radius = 2;
    // The crit is rolled here, once, so one hitbox carries a single power for its whole duration.
    data.power = CalculateAttackPower();
    data.duration = 1;
    data.position = GetTransform().Position();
    data.CombatTeam = owner ? owner->combatTeam : CombatTeam::Player;
    Hitbox::Create(data);
}

void FriendCombat::CreateHealth() {
    // Keeps an existing bar, so repeated SetHealth calls reuse the first one.
    if (healthBar) return;
    if (auto* owner = GetObject().GetComponent<Friend>())
        healthBar = &HealthbarCreator::Create(*owner, {0, 1, 0}, health, maxHealth, 0.5f);
}

void FriendCombat::SetHealth(float newHealth) {
    // The number is stored even when not alive; only the bar is left alone then.
    health = newHealth;
    if (!alive) return;
    CreateHealth();
    if (healthBar) healthBar->SetHealth(health, maxHealth);
}

// ---- the companion ----

std::uint32_t Friend::GetRequiredExperience(std::uint32_t totalLevel) {
    // Level 0 needs 15, level 1 needs 25, and level 2 needs 39 after the fraction is dropped.
    const float needed = std::pow(static_cast<float>(totalLevel), 1.3f) * 10.f + 15.f;
    // Converting a float outside the integer's range is undefined, so the test comes before the
    // cast. Written as a negation, it catches NaN as well.
    if (!(needed < 4294967296.f)) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(needed);
}

const char* Friend::StateName(State state) {
    switch (state) {
        case State::Idle: return "Idle";
        case State::Follow: return "Follow";
        case State::Wait: return "Wait";
        case State::Combat: return "Combat";
    }
    // Reached only by a value outside the enum, for example one cast from a stray integer.
    return "Idle";
}

void Friend::Start() {
    StartRoutine(StartUp());
}

engine::Routine Friend::StartUp() {
    if (navAgent) navAgent->SetEnabled(true);
    // Taken before the wait, so wandering stays centred on where the companion first stood, even
    // if it has moved in the meantime.
    startPosition = GetTransform().Position();
    co_await engine::WaitForSeconds(10);
    StartRoutine(WanderRoutine());
}

engine::Routine Friend::WanderRoutine() {
    while (true) {
        // Each point is drawn around the fixed start and not the current position, so the walks
        // don't add up to a slow drift away.
        const glm::vec3 p = CompanionRandom::WanderPoint(startPosition, kWanderRadius);
        // Only an idle Tobbin wanders: one told to wait must not stroll off on its own.
        if (state != State::Idle) co_return;
        if (navAgent) navAgent->SetDestination(p);
        co_await engine::WaitForSeconds(CompanionRandom::Draws().Range(5.f, 7.f));
        // The state may have changed during the wait. Leaving ends the routine for good, and
        // StartUp is the one place here that starts it.
        if (state != State::Idle) co_return;
    }
}

void Friend::Update() {
    // Only a companion that has joined the player gathers for them,
    // and only one that has joined counts as "with the player" on the boards.
    const bool joined = state != State::Idle;
    // Compared first so that SetEnabled is called only on a change. The state is read at the top
    // of the frame, so a companion that joins further down is switched on in the next Update.
    if (gatherer && gatherer->Enabled() != joined) gatherer->SetEnabled(joined);
    if (roster && roster->Enabled() != joined) roster->SetEnabled(joined);
    if (anim && navAgent) anim->DetectRun(navAgent->Velocity());
    // On the move the legs set the heading; standing, it turns to the player or back to rest.
    const bool walking = navAgent && glm::dot(navAgent->Velocity(), navAgent->Velocity()) > 0.5f;
    // Infinity stands for an unknown player position: it fails both the waving test and the follow
    // test below.
    float d = std::numeric_limits<float>::infinity();
    if (!walking) {
        d = CheckDistance();
    } else if (auto player = PlayerReach::Position()) {
        const glm::vec3 offset = *player - GetTransform().Position();
        d = glm::dot(offset, offset);
    }
    if (anim) anim->Wave(d);

    // Only a follower is drawn into a fight. A waiting companion stays put, and an idle one does
    // not start following until combat is over.
    if (CombatTargetSystem::InCombat()) {
        if (state == State::Follow) {
            TutorialSystem::ShowFriendCombat();
            state = State::Combat;
            Attack();
            // Attack has already run for this frame; going on would reach the call below and roll
            // for a second strike.
            return;
        }
    } else if (state == State::Combat || (d < FollowDistanceSquared && state != State::Follow && state != State::Wait)) {
        // The fight is over: back to the player's side, wherever it was fought.
        StartFollow();
    }
    if (state == State::Combat)
        Attack();
    else if (state == State::Follow)
        Follow();
}

void Friend::LateUpdate() {
    auto* marker = upgradeNotification.Get();
    auto* ui = GetScene().GetSystem<engine::UiSystem>();
    auto* element = marker ? marker->GetObject().GetComponent<UiElement>() : nullptr;
    if (!ui || !element || !element->Root()) return;
    const glm::vec3 above = GetTransform().Position() + glm::vec3(0, NotificationHeight, 0);
    const bool onScreen = ui->PlaceAtWorldPoint(*element->Root(), above);
    // Kept up for the shrink of a Hide, gone once it has shrunk.
    const bool shown = upgradeShowing_ || GetScene().Time().real.time < hideUntil_;
    element->Root()->SetActive(onScreen && shown);
}

void Friend::Clicked() {
    // The first tap plays the introduction and later taps go to Interact. A companion without
    // dialogue counts as introduced.
    if (dialogue && TutorialSystem::IsSeen(dialogue->dialogueId))
        Interact();
    else
        IntroduceSelf();
}

void Friend::IntroduceSelf() {
    if (!dialogue) {
        Interact();
        return;
    }
    if (TutorialSystem::IsSeen(dialogue->dialogueId)) return;
    Npc::Clicked();
    TutorialSystem::MarkSeen(dialogue->dialogueId);
}

void Friend::StartFollow() {
    // Set before SaveWorld, so the state is already Follow when the world is saved.
    state = State::Follow;
    SaveManager::SaveWorld();
    ParticleCreator::Hearts(GetTransform().Position(), 2);
    if (anim) anim->Spell();
    RandomSound();
}

void Friend::Follow() {
    const glm::vec3 player = PlayerController::Position();
    RotateTowardsTarget(player, kFollowTurnSpeed);
    if (navAgent) {
        // Keeps up with a rider too.
        const auto& controller = PlayerController::Instance();
        const bool riding = controller.state == PlayerController::State::Riding;
        // A tenth faster than the player's current pace, so a companion that has fallen behind can
        // close the gap.
        navAgent->SetSpeed((riding ? controller.mountSpeed : controller.moveSpeed) * 1.1f);
        // It keeps a step away rather than bumping into the player it follows.
        glm::vec3 offset = player - GetTransform().Position();
        // Height is ignored, so a player on a ledge or in the saddle doesn't count as farther
        // away.
        offset.y = 0;
        if (glm::dot(offset, offset) < kFollowGap * kFollowGap)
            navAgent->ResetPath();
        else
            navAgent->SetDestination(player);
    }
}

void Friend::Attack() {
    Target* t = CombatTargetSystem::GetTarget();
    // A missing target just skips the frame; Update leaves the Combat state once combat is
    // reported over.
    if (!t) return;
    const glm::vec3 at = t->GetTransform().Position();
    RotateTowardsTarget(at, kFollowTurnSpeed);
    if (navAgent) navAgent->SetDestination(at);
    const float chance = StrikeChance(stats.attackSpeedLevel, GetScene().Time().game.deltaTime);
    // The roll comes before the reach test, so a successful roll made while still too far away is
    // spent without a strike.
    if (chance <= 0 || CompanionRandom::Draws().Range(0.f, 1.f) >= chance) return;
    const float reach = navAgent ? navAgent->stoppingDistance + 1.f : 1.f;
    const float remaining = navAgent ? navAgent->RemainingDistance() : glm::distance(at, GetTransform().Position());
    if (remaining >= reach) return;
    if (combat) combat->Attack();
    if (!TimeManager::IsPaused()) IncreaseExperience(1);
}

float Friend::StrikeChance(std::uint32_t attackSpeedLevel, float frameSeconds) {
    // At level 0 this is 0.02 and it reaches the cap of 1 at about level 49, from where every
    // frame with time in it succeeds.
    const float perSixtieth = std::min(1.f, 0.02f * (static_cast<float>(attackSpeedLevel) + 1.f));
    if (!(frameSeconds > 0)) return 0;
    if (perSixtieth >= 1) return 1;
    // At least one strike in the sixtieths this frame covers.
    return 1.f - std::pow(1.f - perSixtieth, frameSeconds * 60.f);
}

void Friend::RandomSound() {
    // An empty list has no valid index to draw.
    if (interactSounds.empty()) return;
    const int pick = CompanionRandom::Draws().Range(0, static_cast<int>(interactSounds.size()));
    AudioCreator::CreateTemporarySound(interactSounds[static_cast<std::size_t>(pick)], 1);
}

void Friend::IncreaseExperience(std::uint32_t amount) {
    stats.experience = SaturatingAdd(stats.experience, amount);
    // Checked on every gain, so a player who closed the upgrade screen without choosing sees the
    // marker again after the next strike.
    if (stats.experience >= GetRequiredExperience(FriendStats::TotalLevel(stats))) ShowUpgradeNotification(true);
    RecordProgress();
}

void Friend::ShowUpgradeNotification(bool shown) {
    // Repeated calls must stop here: a second hide would push hideUntil_ later, and a second show
    // would replay the marker's entrance.
    if (shown == upgradeShowing_) return;
    upgradeShowing_ = shown;
    if (!shown) hideUntil_ = GetScene().Time().real.time + kMarkerShrinkSeconds;
    if (auto* marker = upgradeNotification.Get()) shown ? marker->Show() : marker->Hide();
}

void Friend::Interact() {
    if (anim) anim->Spell();
    ParticleCreator::Hearts(GetTransform().Position(), 2);
    // A pending upgrade takes the whole tap, so the companion keeps its current state.
    if (upgradeShowing_) {
        UiFactory::FriendUpgrade(*this);
        ParticleCreator::Upgrade(GetTransform().Position());
        ShowUpgradeNotification(false);
        RandomSound();
        return;
    }
    SaveManager::SaveWorld();
    if (state == State::Wait) {
        state = State::Follow;
        if (!waitingUi) return;
        waitingUi->Hide();
        waitingUi.Reset();
        UiFactory::CreateTemporaryText("Tobbin will follow", kMessageSeconds);
    } else {
        state = State::Wait;
        if (waitingUi) waitingUi->Hide();
        waitingUi = WaitingUiCreator::Create(GetObject(), {0, WaitingMarkerHeight, 0});
        UiFactory::CreateTemporaryText("Tobbin will wait", kMessageSeconds);
    }
    RandomSound();
}

quorrin::SaveList<FriendSaveData> Friend::SavedList() {
    quorrin::SaveList<FriendSaveData> list;
    // Every companion is gathered because RecordProgress replaces the whole list; saving just one
    // would drop the others.
    for (Friend* companion : GameScene::Current().FindComponents<Friend>()) {
        FriendSaveData record(companion->stats);
        record.dataName = companion->saveId;
        list.Add(record);
    }
    return list;
}

void Friend::RecordProgress() {
    SaveManager::Record([this](GlobalSaveData& record) { record.friends = SavedList(); });
}

void Friend::Upgrade(const FriendStats& newStats) {
    stats = newStats;
    // Experience beyond the requirement is not carried over. Clearing it before RecordProgress
    // keeps the spent amount out of the save.
    ResetExperience();
    ShowUpgradeNotification(false);
    RecordProgress();
}

void Friend::LoadStats(const SaveListField<FriendSaveData>& friendSaveData) {
    // With no saved list the companions keep the stats they have.
    if (!friendSaveData) return;
    auto companions = GameScene::Current().FindComponents<Friend>();
    for (const auto& record : friendSaveData->elements) {
        if (!record || !record->dataName) continue;
        for (Friend* companion : companions)
            if (*record->dataName == companion->saveId) companion->stats = record->stats;
    }
    // Runs after all records are copied, so the marker reflects the final stats. The marker itself
    // isn't saved but worked out again from experience and level.
    for (Friend* companion : companions)
        if (companion->stats.experience >= GetRequiredExperience(FriendStats::TotalLevel(companion->stats)))
            companion->ShowUpgradeNotification(true);
}

}  // namespace quorrin
