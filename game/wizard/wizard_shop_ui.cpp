/*
 * Runs the wizard's shop: Build lays out the window and one row for each stat, Open shows it and
 * stops game time, and Close undoes both. A press on a row goes through CombatStatUi::Buy to
 * WizardShopUi::Upgrade, which takes the gold, has UpgradeWizard record the level, reloads the
 * fighting stats and refreshes all the rows. The price depends on the sum of the four levels, so
 * one purchase changes what every row asks. Closing raises onWindowClosed, whose listener plays
 * the farewell effects and destroys the window after a delay.
 */
#include "game/wizard/wizard_shop_ui.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_list.h"
#include "game/combat/cameras.h"
#include "game/combat/combat_stats_calculator.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/palette.h"
#include "game/core/save_manager.h"
#include "game/core/time_manager.h"
#include "game/economy/economy_system.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/window_stack.h"
#include "game/villagers/invoker.h"
#include "game/wizard/ui_spark_burst.h"
#include "game/wizard/upgrade_wizard.h"
#include "game/wizard/wizard_data.h"

namespace quorrin {

namespace {
using StatType = WizardShopUi::StatType;
// Serves both as the highest level a stat can reach and as the ceiling for a price.
constexpr std::uint32_t kMaxLevel = std::numeric_limits<std::uint32_t>::max();
constexpr glm::vec2 kRowSize{560, 92};
constexpr glm::vec4 kPlum{0.36f, 0.23f, 0.55f, 1};
constexpr glm::vec4 kPlumDark{0.24f, 0.15f, 0.38f, 1};
using palette::kGrey;

struct StatLook {
    StatType type;
    const char* button;  // the buy button's name, for keyboard focus and scripts
    const char* icon;
    glm::vec4 colour;
};
// The order here is the order of the rows on screen and of the slots in upgradeOptions.
constexpr StatLook kStats[] = {
    {StatType::Health, "Buy Health", "heart", {0.86f, 0.30f, 0.28f, 1}},
    {StatType::Damage, "Buy Damage", "sword", {0.80f, 0.40f, 0.22f, 1}},
    {StatType::CastRate, "Buy Cast Rate", "clock", {0.20f, 0.62f, 0.62f, 1}},
    {StatType::CritChance, "Buy Crits", "star", {0.98f, 0.66f, 0.22f, 1}},
};

// One of the record's four levels, to read or to raise.
template <class Stats>
auto& LevelOf(Stats& stats, StatType type) {
    // A template, so that a const record gives a read-only level and a mutable one a level to
    // raise. CritChance leaves the switch for the last return, which gives the function a result
    // on every path.
    switch (type) {
        case StatType::Health: return stats.healthLevel;
        case StatType::Damage: return stats.damageLevel;
        case StatType::CastRate: return stats.castRateLevel;
        case StatType::CritChance: break;
    }
    return stats.critChanceLevel;
}

std::string WithoutTrailingZeros(std::string text) {
    // Whole numbers have to leave here untouched, or "100" would become "1". With a point, "0.950"
    // becomes "0.95" and "13.000" becomes "13"; the point itself stops the loop.
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

// ---- the shop ----

std::uint64_t WizardShopUi::TotalLevel(const CombatStats& stats) {
    // The first level is widened before adding, so the sum is made in 64 bits and cannot wrap.
    return std::uint64_t{stats.healthLevel} + stats.damageLevel + stats.castRateLevel + stats.critChanceLevel;
}

// The price grows with the square of the total and drops its fraction: a total of 4 costs 1.4 * 8
// = 11.2, so 11, and a total of 10 costs 2 * 20 = 40. At a total of 0 the lesson is free.
std::uint32_t WizardShopUi::UpgradeCost(std::uint64_t totalLevel) {
    const float level = static_cast<float>(totalLevel);
    const float cost = (0.1f * level + 1.f) * (2.f * level);
    // Four saved levels can reach 17 billion, whose price no 32-bit purse holds.
    if (!(cost < 4294967296.f)) return kMaxLevel;
    // The test above keeps this cast in range; converting a float too large for the type would be
    // undefined. Written as a negation, it also turns away a NaN.
    return static_cast<std::uint32_t>(cost);
}

// The saved levels win, and the player's live ones stand in until there is a record. The reference
// points into one or the other, so ask again after a purchase, which may have created the record.
const CombatStats& WizardShopUi::Stats() {
    if (GameManager::SaveData().combatStats) return *GameManager::SaveData().combatStats;
    return PlayerCombat::Instance().combatStats();
}

// There is no limit here: the caller has to check CanUpgrade first, since one more step from
// kMaxLevel would wrap to 0.
void WizardShopUi::RaiseLevel(CombatStats& stats, StatType type) { ++LevelOf(stats, type); }

std::uint32_t WizardShopUi::GetUpgradeCost() { return UpgradeCost(TotalLevel(Stats())); }

std::uint32_t WizardShopUi::Level(const CombatStats& stats, StatType type) {
    return LevelOf(stats, type);
}

bool WizardShopUi::CanUpgrade(StatType type) {
    // Exactly the price is enough: 40 gold buys a lesson that costs 40.
    return Level(Stats(), type) < kMaxLevel && EconomySystem::GetGold() >= GetUpgradeCost();
}

void WizardShopUi::Start() {
    if (closeButton) closeListener_ = closeButton->onClick.Connect([this] { Close(); });
}

void WizardShopUi::Open() {
    // The rows are filled in before the window appears, as BuildRow leaves their texts empty.
    RefreshStatIcons();
    if (canvas) CanvasMenuUi::SetVisibility(*canvas, true, 0.2f);
    // The window listens to its own event: Close raises it, and CloseResponse then does the rest.
    closedResponse_ = onWindowClosed.Connect([this] { CloseResponse(); });
    // Stopped in the name of this object; Close has to call Continue with the same one.
    TimeManager::Stop(GetObject());
    BottomMenuUi::Hide(false);
    WindowStack::Opened(GetObject(), [this] { Close(); });
}

void WizardShopUi::RefreshStatIcons() {
    const CombatStats& stats = Stats();
    // All the rows are refreshed, not just the one bought, because the price is shared and the
    // gold has gone down.
    for (auto& row : upgradeOptions)
        if (row) row->Refresh(stats);
}

void WizardShopUi::Upgrade(StatType upgradeType) {
    // The button is shut without the gold; a late press (or a script) must not buy on credit.
    if (!CanUpgrade(upgradeType)) return;
    // Paid before the lesson, because the price is worked out from the current levels: at a total
    // of 10 it is 40, but after the raise it would come out as 46.
    EconomySystem::RemoveGold(GetUpgradeCost());
    UpgradeWizard::Teach(upgradeType);
    // The fight's stats are reloaded after the new level is recorded, and the rows are redrawn
    // after that.
    CombatUpgradeInformer::Refresh();
    RefreshStatIcons();
    // Remembered for CloseResponse, which saves the larger effects for when the window shuts.
    hasUpgraded = true;
    if (upgradeEffect && wizard) upgradeEffect->Play(*wizard);
    if (wizard) wizard->SetSprite(wizardHappy);
    if (speech) speech->SetText(words.thanks);
    if (auto* shopWizard = UpgradeWizard::Find(GetScene())) shopWizard->Cheer();
    PlayUiSound(GetScene(), AudioCreator::References().levelUp, 1.f);
    // The window may be destroyed before the delay is over; the handle then tests false and the
    // call does nothing.
    engine::Handle<WizardShopUi> self(this);
    Invoker::InvokeDelayed([self] {
        if (self) self->ShowNeutralWizard();
    }, PortraitResetDelay);
}

// Just the face goes back to normal; the speech bubble keeps the thanks.
void WizardShopUi::ShowNeutralWizard() {
    if (wizard) wizard->SetSprite(wizardNormal);
}

void WizardShopUi::Close() {
    // The window lives on for half a second after closing, and both the button and the window
    // stack can call Close, so a second call has to end here.
    if (closing_) return;
    closing_ = true;
    WindowStack::Closed(GetObject());
    TimeManager::Continue(GetObject());
    if (canvas) CanvasMenuUi::SetVisibility(*canvas, false, 0.2f);
    BottomMenuUi::Show();
    // This raise leads to the window being destroyed, through the listener that Open connected.
    // The list is cleared afterwards so that nobody hears of the same closing twice.
    if (!onWindowClosed.Empty()) {
        onWindowClosed.Raise();
        onWindowClosed.Clear();
    }
}

void WizardShopUi::CloseResponse() {
    // Played once per visit, however many levels were bought, and skipped if nothing was.
    if (hasUpgraded) {
        ParticleCreator::Upgrade(PlayerController::Position());
        CameraImpulse::Shake(CloseShake);
        PlayerController::Instance().Spin();
    }
    StartRoutine(DestroyLater());
}

// Real time: another window may hold game time stopped by then.
engine::Routine WizardShopUi::DestroyLater() {
    // Longer than the 0.2 given to SetVisibility, so the window can fade out before it goes.
    co_await engine::WaitForRealSeconds(0.5);
    UiElement::DestroyScreen(GetObject());
}

// ---- one stat's row ----

std::string CombatStatUi::Decimal(float number) {
    // Infinity and NaN have no digits to write, and the logarithm below could not handle them.
    if (!std::isfinite(number)) return "0";
    // Room enough for the largest float, which takes 39 digits when written in full.
    char text[64];
    // Seven significant digits hide a float's rounding error: 0.95 is stored as 0.949999988 but
    // prints as "0.95".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(number));
    // An 'e' appears from ten million upwards and below 0.0001. Zero prints as plain "0" and
    // returns here, so it does not reach the logarithm.
    if (!std::strchr(text, 'e')) return WithoutTrailingZeros(text);
    // Past seven digits: round to seven significant ones and write the number out in full.
    const double magnitude = std::pow(10.0, std::floor(std::log10(std::fabs(static_cast<double>(number)))) - 6);
    // For 123456789 the magnitude is 10^(8 - 6) = 100, which gives "123456800". For 0.00001234 it
    // is below 1, so twelve decimals are printed and trimmed back to "0.00001234".
    const double rounded = std::round(static_cast<double>(number) / magnitude) * magnitude;
    std::snprintf(text, sizeof text, magnitude >= 1 ? "%.0f" : "%.12f", rounded);
    return WithoutTrailingZeros(text);
}

std::string CombatStatUi::LabelText(StatType type, std::uint32_t level) {
    const char* names[] = {"Health ", "Damage ", "Cast Rate ", "Crits "};
    // The type is used as an index, so the names have to stay in the order of the enum.
    return names[static_cast<int>(type)] + std::to_string(level);
}

// What a level is worth, in the words a player reads it in: "Cast every 0.95 s",
// "13 % critical chance".
std::string CombatStatUi::ValueText(StatType type, std::uint32_t level) {
    switch (type) {
        case StatType::Health: return std::to_string(CombatStatsCalculator::Health(level)) + " health";
        case StatType::Damage: return Decimal(CombatStatsCalculator::Damage(level)) + " damage a spell";
        case StatType::CastRate: return "Cast every " + Decimal(CombatStatsCalculator::CastDelay(level)) + " s";
        case StatType::CritChance: break;
    }
    // Whole tenths of a percent: 0.13 is "13", never "13.0000005".
    const float percent = std::round(CombatStatsCalculator::CritChance(level) * 1000.f) / 10.f;
    // A tenth is kept when there is one: a chance of 0.125 reads "12.5 % critical chance".
    return Decimal(percent) + " % critical chance";
}

void CombatStatUi::Start() {
    if (upgradeButton) buyListener_ = upgradeButton->onClick.Connect([this] { Buy(); });
}

// The texts come from the record passed in, but the button asks for the current stats itself. Pass
// the current ones, or the two may disagree.
void CombatStatUi::Refresh(const CombatStats& stats) {
    const std::uint32_t level = WizardShopUi::Level(stats, statType);
    if (label) label->SetText(LabelText(statType, level));
    if (value) value->SetText(ValueText(statType, level));
    RefreshBuyButton();
}

void CombatStatUi::RefreshBuyButton() {
    const std::uint32_t cost = WizardShopUi::GetUpgradeCost();
    // False for want of gold and also at the highest level; the caption below tells the two apart.
    const bool affordable = WizardShopUi::CanUpgrade(statType);
    if (upgradeButton) {
        upgradeButton->interactable = affordable;
        upgradeButton->color = affordable ? UiStyle::kSun : kGrey;
    }
    if (!upgradeText) return;
    const std::string price = "<sprite name=\"gold\">" + std::to_string(cost);
    // Tested before the price, or a stat at its limit would ask for more gold.
    if (WizardShopUi::Level(WizardShopUi::Stats(), statType) == kMaxLevel)
        upgradeText->SetText("Mastered");
    else
        upgradeText->SetText(affordable ? "Upgrade " + price : "Need more gold (" + price + ")");
}

void CombatStatUi::Buy() {
    WizardShopUi* shop = WizardShopUi::Find();
    // Upgrade makes the same check but does not report a refusal, so without this one the effect
    // would play for a purchase that did not happen.
    if (!shop || !WizardShopUi::CanUpgrade(statType)) return;
    shop->Upgrade(statType);
    PlayEffect();
}

void CombatStatUi::PlayEffect() {
    if (activateEffect && upgradeIcon) activateEffect->Play(*upgradeIcon);
    // Any tween still running is killed and the scale reset, so quick purchases start the pulse
    // afresh. Four yoyo loops go up to 1.3 and back twice in 0.8 seconds and end where they began:
    // the spinner at 0, out of sight, and the icon at 1.
    auto pulse = [](engine::Widget& widget, float from) {
        UiTween::Kill(widget);
        widget.rect.scale = glm::vec2(from);
        UiTween::Scale(widget, 1.3f, 0.2f).SetEase(engine::Ease::InQuad).SetLoops(4, engine::LoopType::Yoyo).SetUpdate(true);
    };
    if (spinner) pulse(*spinner, 0);
    if (upgradeIcon) pulse(*upgradeIcon, 1);
}

void CombatUpgradeInformer::Refresh() { PlayerCombat::LoadCombatStats(); }

// ---- the window ----

namespace {
// Makes two things: an object under the shop that holds the components, and a widget in the list
// that is seen. The UiElement ties the one to the other.
engine::Object& BuildRow(engine::Scene& scene, engine::Object& owner, engine::Widget& list, const StatLook& look) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("CombatStatUi", &owner);
    auto& row = list.Add<engine::Image>("Stat" + std::to_string(static_cast<int>(look.type)));
    row.SetSize(kRowSize);
    row.color = kSandDark;
    row.cornerRadius = 20;
    auto& inner = row.Add<engine::Image>("Inner");
    // An inset of 3 lets the darker row show around the edge as a border.
    inner.Stretch(3);
    inner.color = kCream;
    inner.cornerRadius = 18;

    // Spinner, badge and icon share one centre and shrink from 84 to 66 to 46, so each later one
    // lies on top of the last. The spinner stays at scale 0 until a purchase pulses it.
    auto& spinner = Icon(row, "Spinner", "star", 84);
    spinner.SetAnchor({0, 0.5f});
    spinner.rect.anchoredPosition = {50, 0};
    spinner.color = {look.colour.r, look.colour.g, look.colour.b, 0.45f};
    spinner.rect.scale = glm::vec2(0);
    spinner.raycastTarget = false;
    auto& badge = Icon(row, "Badge", "circle", 66);
    badge.SetAnchor({0, 0.5f});
    badge.rect.anchoredPosition = {50, 0};
    badge.color = look.colour;
    badge.raycastTarget = false;
    auto& icon = Icon(row, "Icon", look.icon, 46);
    icon.SetAnchor({0, 0.5f});
    icon.rect.anchoredPosition = {50, 0};
    icon.raycastTarget = false;

    auto& name = Text(row, "Label", "", 26, kInk, engine::HorizontalAlign::Left);
    name.bold = true;
    name.SetAnchor({0, 0.5f});
    name.rect.pivot = {0, 0.5f};
    name.SetSize({200, 34});
    name.rect.anchoredPosition = {98, 14};
    auto& worth = Text(row, "Value", "", 24, kPlum, engine::HorizontalAlign::Left);
    worth.bold = true;
    worth.SetAnchor({0, 0.5f});
    worth.rect.pivot = {0, 0.5f};
    // The value starts at 98 and ends at 310, while the button begins at 560 - 14 - 232 = 314. A
    // long value therefore has to shrink on its one line, as there is no room to spread.
    worth.SetSize({212, 30});
    worth.rect.anchoredPosition = {98, -18};
    worth.wordWrap = false;
    worth.autoSize = true;

    auto& buy = Button(row, look.button, "", {232, 62});
    buy.SetAnchor({1, 0.5f});
    buy.rect.pivot = {1, 0.5f};
    buy.rect.anchoredPosition = {-14, 0};
    buy.Caption().fontSize = 21;
    buy.Caption().autoSize = true;

    object.AddComponent<UiElement>(row);
    auto& burst = object.AddComponent<UiSparkBurst>();
    burst.count = 10;
    burst.size = 20;
    burst.colours = {look.colour, kSun, kCream};
    auto& stat = object.AddComponent<CombatStatUi>();
    stat.statType = look.type;
    stat.label = &name;
    stat.value = &worth;
    stat.upgradeText = &buy.Caption();
    stat.activateEffect = &burst;
    stat.spinner = &spinner;
    stat.upgradeIcon = &icon;
    stat.upgradeButton = &buy;
    object.AddComponent<GameUi::ReactiveButton>(buy);
    return object;
}
}  // namespace

engine::Object& WizardShopUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("WizardShopUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "WizardShopUi");
    auto& box = Panel(group, "Panel", {940, 560});
    box.rect.anchoredPosition = {0, 6};

    auto [band, heading] = HeadingBand(box, "Title", "The Wizard's Wares", 74, 36, kPlum);
    for (float side : {-1.f, 1.f}) {
        auto& star = Icon(band, side < 0 ? "StarL" : "StarR", "star", 40);
        star.SetAnchor({0.5f, 0.5f});
        star.rect.anchoredPosition = {side * 250, 0};
        star.color = kSun;
        star.raycastTarget = false;
    }

    // The wizard himself on the left, with what he has to say.
    auto& corner = box.Add<engine::Widget>("WizardCorner");
    // Anchored along the full height of the box, so the -100 below is taken off its 560 and leaves
    // 460.
    corner.SetAnchors({0, 0}, {0, 1});
    corner.rect.pivot = {0, 0.5f};
    corner.SetSize({320, -100});
    corner.rect.anchoredPosition = {24, -40};
    auto& halo = Icon(corner, "Halo", "circle", 196);
    halo.SetAnchor({0.5f, 1});
    halo.rect.anchoredPosition = {0, -104};
    halo.color = kPlumDark;
    halo.raycastTarget = false;
    auto& portrait = Icon(corner, "Portrait", "portrait_wizard", 186);
    portrait.SetAnchor({0.5f, 1});
    portrait.rect.anchoredPosition = {0, -104};
    portrait.raycastTarget = false;
    auto& nameTag = Text(corner, "WizardName", "", 22, kPlum);
    nameTag.bold = true;
    nameTag.SetAnchor({0.5f, 1});
    nameTag.SetSize({310, 30});
    nameTag.rect.anchoredPosition = {0, -218};
    nameTag.wordWrap = false;
    nameTag.autoSize = true;
    auto& bubble = corner.Add<engine::Image>("Speech");
    bubble.SetAnchor({0.5f, 0});
    bubble.rect.pivot = {0.5f, 0};
    bubble.SetSize({304, 150});
    bubble.rect.anchoredPosition = {0, 20};
    bubble.color = kCream;
    bubble.cornerRadius = 18;
    auto& words = Text(bubble, "Greeting", "", 19, kInk);
    words.Stretch(12);

    auto& rows = box.Add<engine::LayoutList>("Stats", engine::LayoutDirection::Vertical);
    rows.SetAnchors({1, 0}, {1, 1});
    rows.rect.pivot = {1, 0.5f};
    rows.SetSize({kRowSize.x, -190});
    rows.rect.anchoredPosition = {-28, 10};
    rows.spacing = 10;
    rows.childAlignment = engine::ChildAlignment::MiddleCenter;

    auto& close = Button(box, "Close", "Close", {200, 60}, kSandDark);
    close.SetAnchor({1, 0});
    close.rect.pivot = {0.5f, 0};
    // Centred under the rows: their right edge is 28 in from the box's side, and half of their 560
    // brings the middle to -308.
    close.rect.anchoredPosition = {-28 - kRowSize.x / 2, 20};

    object.AddComponent<UiElement>(group, "WizardShopUi");
    auto& burst = object.AddComponent<UiSparkBurst>();
    burst.count = 18;
    burst.size = 30;
    burst.colours = {kSun, {0.31f, 0.82f, 0.77f, 1}, kCream};
    auto& shop = object.AddComponent<WizardShopUi>();
    // Without a loaded asset the shop keeps its default words. The name and the greeting are set
    // from the shop's copy, so they have to come after this.
    if (const auto* data = WizardData::Instance()) shop.words = data->words;
    nameTag.SetText(shop.words.name);
    words.SetText(shop.words.greeting);
    shop.canvas = &group;
    shop.wizard = &portrait;
    shop.speech = &words;
    shop.upgradeEffect = &burst;
    shop.closeButton = &close;
    // Fills one slot for each entry in kStats, so upgradeOptions needs at least as many slots as
    // the table has rows.
    for (std::size_t i = 0; i < std::size(kStats); ++i)
        shop.upgradeOptions[i] = BuildRow(scene, object, rows, kStats[i]).GetComponent<CombatStatUi>();
    object.AddComponent<GameUi::ReactiveButton>(close);
    return object;
}

}  // namespace quorrin
