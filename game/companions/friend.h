#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/health_bar_ui.h"
#include "game/core/companion_roster.h"
#include "game/villagers/npc.h"
#include "game/save/save_records.h"
#include "game/ui/notifications.h"
#include "game/ui/waiting_ui.h"

namespace quorrin {

// Sets a companion's animation parameters; the figure's clips do the moving.
class FriendAnimation : public engine::Component {
public:
    static inline const int CastSpell = engine::Animator::StringToHash("CastSpell");
    static inline const int Run = engine::Animator::StringToHash("Run");
    static inline const int WaveId = engine::Animator::StringToHash("Wave");
    static inline const int Attack = engine::Animator::StringToHash("MeleeAttack");

    engine::Handle<engine::Animator> anim;

    void DetectRun(const glm::vec3& velocity);
    // `distance` is squared; close by, it waves now and then (about one frame in 500).
    void Wave(float distance);
    void Spell();
    void MeleeAttack();
};

// A companion's strikes. Companions are never hurt: damage does nothing and no bar shows.
class FriendCombat : public engine::Component, public IDamageable<float>, public IHealthDisplay {
public:
    float health = 0;
    engine::Handle<HealthBarUi> healthBar;
    bool alive = true;
    float maxHealth = 20;
    float attackPower = 10;

    // A short melee hitbox at the companion, on its side.
    void Attack();
    float CalculateAttackPower();
    bool IsCrit();
    void Damage(float, bool) override {}
    void CreateHealth() override;
    void SetHealth(float newHealth) override;

    // The strike before the crit: base x (1 + 0.2 x damage level) x (1 + 0.5 x statue level).
    static float StrikePower(float base, std::uint32_t damageLevel, std::int32_t statueLevel);
    static float CritChance(std::uint32_t critChanceLevel);
};

// A Tobbin: wanders round its spot until the player comes close, then follows everywhere,
// waits or follows again on a tap, and fights the player's target beside them.
class Friend : public Npc {
public:
    enum class State : std::int32_t { Idle = 0, Follow = 1, Wait = 2, Combat = 3 };
    // Squared distances: the player this close makes an idle companion follow.
    static constexpr float FollowDistanceSquared = 10;
    static constexpr float WaitingMarkerHeight = 2;
    static constexpr float NotificationHeight = 2.2f;

    State state = State::Idle;
    engine::Handle<FriendAnimation> anim;
    engine::Handle<engine::NavAgent> navAgent;
    engine::Handle<FriendCombat> combat;
    engine::Handle<WaitingUi> waitingUi;
    std::vector<std::string> interactSounds;
    std::string saveId;
    FriendStats stats;
    engine::Handle<WorldNotificationUi> upgradeNotification;
    glm::vec3 startPosition{0.f};
    std::string friendName;  // what players call this one
    // The volume that collects pickups for the player; it carries the companion's roster mark.
    engine::Handle<engine::Collider> gatherer;
    // The companion's mark on the roster, lit only while it has joined the player.
    engine::Handle<CompanionRoster> roster;

    const FriendStats& Stats() const { return stats; }
    bool UpgradeShowing() const { return upgradeShowing_; }

    void Clicked() override;
    void IntroduceSelf();
    void Interact();
    void StartFollow();
    void Follow();
    void Attack();
    void RandomSound();
    void IncreaseExperience(std::uint32_t amount);
    void ResetExperience() { stats.experience = 0; }
    void Upgrade(const FriendStats& newStats);

    // Whole part of totalLevel^1.3 x 10 + 15 (single precision), held to the 32-bit range.
    static std::uint32_t GetRequiredExperience(std::uint32_t totalLevel);
    // Copies each saved record's stats into the companion with its saveId; later duplicates win.
    static void LoadStats(const SaveListField<FriendSaveData>& friendSaveData);
    // The saved list, built afresh from every companion in the scene.
    static quorrin::SaveList<FriendSaveData> SavedList();
    static const char* StateName(State state);
    // The chance of a strike in a frame of `frameSeconds`: 0.02 x (level + 1) for each sixtieth
    // of a second, so a Tobbin strikes as often on a 144 Hz screen as on a 30 Hz one.
    static float StrikeChance(std::uint32_t attackSpeedLevel, float frameSeconds);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine StartUp();
    engine::Routine WanderRoutine();
    void ShowUpgradeNotification(bool shown);
    void RecordProgress();
    bool upgradeShowing_ = false;
    double hideUntil_ = 0;
};

}  // namespace quorrin
