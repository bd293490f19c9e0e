/*
 * Runs a mini boss fight from arrival to reward. The spawner waits until the player is far enough
 * from the world's origin, plays the warning signs and creates the boss; from then on the boss's
 * combat component takes hits, hurts on touch and ends the fight. There are two ways out: Die
 * leads to a win and loot, Disappear to a plain end of the event when the player falls. The duty
 * to answer the player's death passes from spawner to boss at the moment of creation. The health
 * panel is reached through static lookups, so the fight also runs without one.
 */
#include "game/bosses/mini_boss.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/bosses/boss_trigger.h"
#include "game/combat/cameras.h"
#include "game/combat/health_bar_ui.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/hit_feedback.h"
#include "game/combat/player_animation.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/combat/super_attack.h"
#include "game/economy/physics_tools.h"
#include "game/economy/world_item_references.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/events/events.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {

// Takes a pointer to member, so the clip's name is looked up in the references at the moment of
// playing.
void Sound(const std::string SoundReferences::*clip) {
    AudioCreator::CreateTemporarySound(AudioCreator::References().*clip, 1);
}

void CreateItem(engine::Scene& scene, const std::string& templateName, const glm::vec3& at) {
    // An item whose template isn't registered is skipped quietly, so one absent prefab doesn't
    // stop the other rewards.
    if (!scene.Templates().Has(templateName)) return;
    engine::Object& item = scene.Instantiate(templateName);
    item.GetTransform().SetPosition(at + glm::vec3(0, 1, 0));
    PhysicsTools::RandomThrow(item, true, true, 1);
}

}  // namespace

// ---- the boss ----

void MiniBoss::Clicked() { PlayerCombat::SpellAttack(this); }

// ---- its health, touch and death ----

float MiniBossCombat::TouchDamagePerSecond(float touchDamage, std::uint32_t bossLevel) {
    // A rate per second, not a single blow: the caller must scale it by its time step.
    return touchDamage * GameCharacter::DamageMultiplier(bossLevel);
}

void MiniBossCombat::Start() {
    playerDeath_ = PlayerCombat::Instance().onDeath.Connect([this] { Disappear(); });
}

void MiniBossCombat::Damage(float damageTaken, bool crit) {
    const Hit hit = life.Take(damageTaken, crit, GetScene().Time().game.time);
    // A hit that didn't land leaves no trace: no panel update, number, sound or death.
    if (!hit.landed) return;
    CreateHealth();
    static constexpr HitLooks looks{.numberHeight = NumberHeight, .burstHeight = 1.5f, .critBurst = false,
                                    .sound = &SoundReferences::lichHurt, .critSound = &SoundReferences::lichHurt,
                                    .volume = 1, .critVolume = 1};
    auto* boss = GetObject().GetComponent<MiniBoss>();
    // Show stands before the `anim` test so that the feedback also appears for a boss without an
    // animator; its result decides whether the hurt motion plays.
    if (boss && HitFeedback::Show(*boss, hit, looks) && anim) anim->Hurt();
    if (hit.lethal) Die();
}

// Sets the life directly, past the hit path, so no number, sound or hurt motion comes with it.
void MiniBossCombat::SetHealth(float newHealth) {
    life.Set(newHealth);
    if (life.Alive()) CreateHealth();
}

// Creates nothing in spite of its name: it passes the current life to the panel, if one is
// showing.
void MiniBossCombat::CreateHealth() {
    if (MiniBossUi* panel = MiniBossUi::Current()) panel->SetHealth(life.Current(), MaxHealth);
}

void MiniBossCombat::Die() {
    // Keeps the death routine, and with it the win and the loot, from running twice.
    if (dying_) return;
    dying_ = true;
    life.Fell();
    if (auto* boss = GetObject().GetComponent<MiniBoss>()) CombatTargetSystem::TargetFell(*boss);
    StartRoutine(DieRoutine());
}

engine::Routine MiniBossCombat::DieRoutine() {
    Sound(&SoundReferences::lichDie);
    if (anim) anim->Die();
    // Switched off before the wait, so the body stops colliding while its death motion plays.
    if (auto* boss = GetObject().GetComponent<MiniBoss>(); boss && boss->col) boss->col->SetEnabled(false);
    co_await engine::WaitForSeconds(1);
    const glm::vec3 at = GetTransform().Position();
    ParticleCreator::DeathSouls(at);
    engine::Tweens::Scale(GetObject(), 0.f, 0.4f).SetEase(engine::Ease::InCubic);
    // Dropped before the win is announced, so a later fall of the player can't reach this boss
    // through Disappear.
    playerDeath_.Disconnect();
    Events::WinBoss();
    // The delay equals the shrinking tween's 0.4 seconds, so the object goes as its scale reaches
    // 0. The rest of the routine has no further wait and runs before that.
    GetScene().Destroy(GetObject(), 0.4);
    MiniBossUi::Hide();
    Rewards(GetScene(), at, static_cast<int>(RewardAmount));
}

void MiniBossCombat::Disappear() {
    // A boss that has already fallen is left to DieRoutine; otherwise the player's death in that
    // last second would end the event as a loss.
    if (!life.Alive()) return;
    life.Fell();
    if (auto* boss = GetObject().GetComponent<MiniBoss>()) CombatTargetSystem::TargetFell(*boss);
    MiniBossUi::Hide();
    Events::EndBoss();
    engine::Tweens::Scale(GetObject(), 0.f, 0.4f).SetEase(engine::Ease::InCubic);
    GetScene().Destroy(GetObject(), 0.4);
}

// Called for as long as the contact lasts, so the rate is cut to one fixed step: 10 per second at
// a step of 0.02 deals 0.2 each time.
void MiniBossCombat::OnCollisionStay(engine::Object& other) {
    if (!life.Alive() || !other.GetComponent<PlayerController>()) return;
    auto* player = other.GetComponent<PlayerCombat>();
    const float perSecond = TouchDamagePerSecond(TouchDamage, BossTrigger::BossLevel());
    if (player && perSecond > 0) player->Damage(perSecond * GetScene().Time().game.fixedDeltaTime, false);
}

int MiniBossCombat::Rewards(engine::Scene& scene, const glm::vec3& at, int amount) {
    ParticleCreator::Upgrade(at);
    ParticleCreator::HugeSparkles(at);
    const WorldItemReferences& items = WorldItemReferences::Instance();
    int bigGold = 0;
    for (int i = 0; i < amount; ++i) {
        // A big gold piece stands for 25 passes: 24 skipped here and one by the loop's own step.
        // An amount of 100 gives pieces at i = 0, 25 and 50; at 75 the test fails, and the last 25
        // passes only roll for an ankh. That makes 3 pieces and 28 rolls, each with a chance of
        // about one in four.
        if (i < amount - 25) {
            CreateItem(scene, items.bigGoldPrefab, at);
            ++bigGold;
            i += 24;
        }
        if (scene.GetRandom().Range(0, 100) <= 24) CreateItem(scene, items.ankhPrefab, at);
    }
    // Counts the big gold only, including any piece CreateItem skipped.
    return bigGold;
}

// ---- the boss panel ----

MiniBossUi* MiniBossUi::Current() {
    // A panel that is fading out counts as none, so late health updates pass it by and a second
    // Hide doesn't restart the fade.
    MiniBossUi* panel = Find();
    return panel && !panel->hiding_ ? panel : nullptr;
}

void MiniBossUi::Start() { Show(); }

void MiniBossUi::SetName(const std::string& newName) {
    if (bossName) bossName->SetText(newName);
}

void MiniBossUi::SetHealth(float health, float maxHealth) {
    // A maximum of 0 gives an empty bar instead of a division by zero, and health below 0 is drawn
    // as 0.
    const float r = maxHealth > 0 ? std::max(0.f, health) / maxHealth : 0.f;
    if (healthSlider) healthSlider->SetValueWithoutNotify(r);
    // The front bar jumps at once while this one glides for a second to a point slightly below it,
    // leaving the lost part visible meanwhile. At half health it heads for 0.5 * 0.95 - 0.02 =
    // 0.455; near death the sum drops below 0 and is held there.
    if (engine::Slider* back = backSlider.Get())
        engine::Tweens::To<float>(
            GetScene(), *back, [back] { return back->Value(); }, [back](float v) { back->SetValueWithoutNotify(v); },
            std::max(0.f, r * 0.95f - 0.02f), 1.f)
            .SetEase(engine::Ease::Linear);
}

void MiniBossUi::Show() {
    MiniBossUi* panel = Find();
    if (!panel || !panel->canvasGroup) return;
    panel->canvasGroup->alpha = 0;
    UiTween::Fade(*panel->canvasGroup, 1, 0.5f);
}

void MiniBossUi::Hide() {
    MiniBossUi* panel = Current();
    if (!panel) return;
    // Set before the fade, since the panel stays in the scene for another second and Current must
    // stop returning it at once.
    panel->hiding_ = true;
    if (panel->canvasGroup) UiTween::Fade(*panel->canvasGroup, 0, 1);
    panel->GetScene().Destroy(panel->GetObject(), 1);
}

engine::Object& MiniBossUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("MiniBossUi", parent);
    auto& fade = UiElement::WidgetParentOf(scene, parent).Add<engine::FadeGroup>("MiniBossUi");
    fade.SetAnchor({0.5f, 1});
    fade.rect.pivot = {0.5f, 1};
    fade.rect.anchoredPosition = {0, -14};
    fade.SetSize({560, 78});
    // Starts invisible; Show, called from Start, fades it in.
    fade.alpha = 0;
    // The panel is for display only, so it must not swallow taps meant for the world beneath it.
    fade.blocksInput = false;
    fade.interactable = false;

    auto& back = fade.Add<engine::Image>("Back");
    back.Stretch();
    back.color = {0.22f, 0.12f, 0.05f, 0.82f};
    back.cornerRadius = 18;
    auto& title = Text(fade, "BossName", "", 24, kCream);
    title.SetAnchor({0.5f, 1});
    title.rect.pivot = {0.5f, 1};
    title.rect.anchoredPosition = {0, -6};
    title.SetSize({520, 30});
    title.bold = true;

    auto& frame = fade.Add<engine::Image>("BarFrame");
    frame.SetAnchor({0.5f, 0});
    frame.rect.pivot = {0.5f, 0};
    frame.rect.anchoredPosition = {0, 12};
    frame.SetSize({520, 26});
    frame.color = {0.10f, 0.05f, 0.02f, 1};
    frame.cornerRadius = 13;
    // Both bars share the same inset and begin full, so they lie exactly over each other until the
    // first SetHealth.
    auto bar = [&](const char* name, glm::vec4 track, glm::vec4 fill) -> engine::Slider& {
        auto& slider = frame.Add<engine::Slider>(name);
        slider.Stretch(3);
        slider.interactable = false;
        slider.showHandle = false;
        slider.trackColor = track;
        slider.fillColor = fill;
        slider.SetValueWithoutNotify(1);
        return slider;
    };
    // The trailing bar is added first to lie underneath, and the front bar's track is fully
    // transparent so that it shows through.
    auto& trailing = bar("BackBar", {0.30f, 0.16f, 0.10f, 1}, {0.98f, 0.86f, 0.52f, 1});
    auto& front = bar("HealthBar", {0, 0, 0, 0}, {0.86f, 0.22f, 0.16f, 1});

    object.AddComponent<UiElement>(fade, "MiniBossUi");
    auto& panel = object.AddComponent<MiniBossUi>();
    panel.canvasGroup = &fade;
    panel.healthSlider = &front;
    panel.backSlider = &trailing;
    panel.bossName = &title;
    return object;
}

// ---- the lich's arrival ----

void MiniBossSpawner::StartSpawnLoop() {
    // Ends a wait or arrival still under way, so a second call starts over instead of bringing two
    // bosses.
    StopAllRoutines();
    arriving_ = true;
    playerDeath_ = PlayerCombat::Instance().onDeath.Connect([this] { CallOff(); });
    StartRoutine(TrySpawn());
}

void MiniBossSpawner::CallOff() {
    // Once the boss is in the world, or the loop has given up, ending the event is no longer the
    // spawner's task.
    if (!arriving_) return;
    arriving_ = false;
    StopAllRoutines();
    playerDeath_.Disconnect();
    if (Events::CurrentBoss()) Events::EndBoss();
}

engine::Routine MiniBossSpawner::TrySpawn() {
    while (true) {
        // A mini boss already in the scene ends the attempt without a new one.
        if (!GetScene().FindComponents<MiniBoss>().empty()) {
            arriving_ = false;
            playerDeath_.Disconnect();
            co_return;
        }
        // Measured from the world's origin, not from the arena or the boss; a player too close is
        // checked again after CheckFrequency seconds.
        if (glm::length(PlayerController::Position()) > MinPlayerDistance) {
            StartRoutine(SpawnRoutine());
            co_return;
        }
        co_await engine::WaitForSeconds(CheckFrequency);
    }
}

engine::Routine MiniBossSpawner::SpawnRoutine() {
    auto shake = [](float force) {
        CameraImpulse::Shake(force);
    };
    // The boss level is announced first; the cold comes once it has been read.
    co_await engine::WaitForSeconds(LevelTextPause);
    shake(2);
    Sound(&SoundReferences::lichSpawn);
    UiFactory::CreateTemporaryText("It's getting cold", 4);
    co_await engine::WaitForSeconds(1);
    shake(2);
    co_await engine::WaitForSeconds(1);
    shake(4);
    const glm::vec3 player = PlayerController::Position();
    // Chosen two seconds before the boss appears and kept, so it arrives where the aura showed
    // even if the player has moved on.
    const glm::vec3 point = BossTrigger::PointForTheFight(player, ArrivalDistance);
    ParticleCreator::MagicAura(point, 2);
    co_await engine::WaitForSeconds(2);
    shake(4);
    // From here the boss itself answers the player's fall.
    arriving_ = false;
    // Released before the boss is created, so the spawner and the boss don't both answer the same
    // death.
    playerDeath_.Disconnect();
    engine::Object& boss = GetScene().Instantiate(minibossPrefab);
    boss.GetTransform().SetPosition(point);
}

}  // namespace quorrin
