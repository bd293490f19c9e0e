#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/combat/fighter_health.h"
#include "game/combat/character_stats.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/game_character.h"
#include "game/core/scene_singleton.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

class CharacterAnimation;

// A boss-event creature: a big fixed health pool on the boss panel, a touch that hurts more with
// every boss beaten, and a shower of gold and ankhs at its death. Its death wins the boss event;
// the player's death ends it.
class MiniBoss : public Target {
public:
    CharacterStats stats;

    // A tap makes the boss the player's chosen target.
    void Clicked() override;
};

class MiniBossCombat : public engine::Component, public IDamageable<float>, public IHealthDisplay, public IKillable {
public:
    static constexpr float MaxHealth = 250;
    static constexpr float TouchDamage = 45;
    static constexpr float NumberHeight = 2;
    static constexpr float RewardAmount = 110;

    FighterHealth life{FighterKinds::MiniBoss, MaxHealth};
    engine::Handle<CharacterAnimation> anim;

    float Health() const { return life.Current(); }
    bool Alive() const { return life.Alive(); }

    void Damage(float damageTaken, bool crit) override;
    void CreateHealth() override;
    void SetHealth(float newHealth) override;
    void Die() override;

    void Start() override;
    void OnCollisionStay(engine::Object& other) override;

    // Touch damage per second at a boss level: TouchDamage x bossLevel^0.3 (none at level 0).
    static float TouchDamagePerSecond(float touchDamage, std::uint32_t bossLevel);
    // The gold and ankh shower of a beaten boss, launched from just above `at`. Returns how many
    // big-gold pickups it made.
    static int Rewards(engine::Scene& scene, const glm::vec3& at, int amount);

private:
    engine::Routine DieRoutine();
    void Disappear();
    bool dying_ = false;
    engine::Connection playerDeath_;
};

// The boss panel across the top of the screen: the boss's name and its health, a trailing bar
// easing after the front one.
class MiniBossUi : public SceneSingleton<MiniBossUi>, public UiArgument<const std::string> {
public:
    engine::Handle<engine::FadeGroup> canvasGroup;
    engine::Handle<engine::Slider> healthSlider;
    engine::Handle<engine::Slider> backSlider;
    engine::Handle<engine::Label> bossName;

    void SetName(const std::string& newName);
    void SetHealth(float health, float maxHealth);
    static void Show();
    static void Hide();
    // The panel of the boss now fighting, when one is up and not fading away.
    static MiniBossUi* Current();

    void Receive(const std::string& name) override { SetName(name); }
    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    bool hiding_ = false;
};

// The lich's arrival: it waits for the player to be out in the desert, then the ground shakes,
// the air turns cold and the boss rises beside the player.
class MiniBossSpawner : public engine::Component {
public:
    static constexpr float CheckFrequency = 5;
    static constexpr float MinPlayerDistance = 35;
    static constexpr float ArrivalDistance = 4;
    static constexpr float LevelTextPause = 2;

    std::string minibossPrefab = "Lich";

    void StartSpawnLoop();
    // Is an arrival under way (waiting for the player to leave, or rising)?
    bool Arriving() const { return arriving_; }

private:
    engine::Routine TrySpawn();
    engine::Routine SpawnRoutine();
    // The player fell before the boss rose: the arrival stops and the fight is lost.
    void CallOff();
    bool arriving_ = false;
    engine::Connection playerDeath_;
};

}  // namespace quorrin
