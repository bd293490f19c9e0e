/*
 * Builds and runs the screen on which the player picks one of a companion's stats to raise. Build
 * lays out an empty panel, Focus ties it to a companion, and Refresh then adds one button per
 * entry in upgrades; Focus has to come before Refresh, or the buttons get no caption or sprite. A
 * click goes to Upgrade, which raises a copy of the stats by one level, hands it to
 * Friend::Upgrade and closes the screen. The companion is held through friend_ and checked again
 * at the click.
 */
#include "game/companions/friend_upgrade.h"

#include <limits>

#include "engine/core/scene.h"
#include "engine/ui/layout_list.h"
#include "game/companions/friend.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"

namespace quorrin {

namespace {
// Stays at the maximum, since wrapping round would turn the highest level into 0.
std::uint32_t Next(std::uint32_t level) {
    return level == std::numeric_limits<std::uint32_t>::max() ? level : level + 1;
}
}  // namespace

// Names must match exactly, case included. On an unknown name it returns false and leaves type as
// it was, so check the result before using it.
bool FriendUpgrade::TypeFromName(const std::string& name, UpgradeType& type) {
    if (name == "Damage") type = UpgradeType::Damage;
    else if (name == "AttackRate") type = UpgradeType::AttackRate;
    else if (name == "CritChance") type = UpgradeType::CritChance;
    else return false;
    return true;
}

// ---- one button ----

std::uint32_t FriendUpgradeButton::GetStatLevel(const Friend& companion, const FriendUpgrade& upgrade) {
    switch (upgrade.type) {
        case UpgradeType::Damage: return companion.Stats().damageLevel;
        case UpgradeType::AttackRate: return companion.Stats().attackSpeedLevel;
        case UpgradeType::CritChance: return companion.Stats().critChanceLevel;
    }
    // Reached only by a value outside the enum; the button would then read Level 1.
    return 0;
}

// The caption names the level the player would get: a stat at level 0 reads "Level 1".
std::string FriendUpgradeButton::Caption(const std::string& upgradeName, std::uint32_t level) {
    // Shown one past the current level, counted wide so the very last level reads right too.
    return upgradeName + " \n Level " + std::to_string(static_cast<std::uint64_t>(level) + 1);
}

void FriendUpgradeButton::Set(const Friend& companion, const FriendUpgrade& upgrade) {
    if (image) image->SetSprite(upgrade.sprite);
    if (label) label->SetText(Caption(upgrade.upgradeName, GetStatLevel(companion, upgrade)));
}

FriendUpgradeButton& FriendUpgradeButton::Build(engine::Scene& scene, engine::Object& parent, engine::Widget& parentWidget,
                                                const std::string& name) {
    using namespace UiStyle;
    // The object hangs under the screen's object while the widget goes into the option row, so the
    // two trees have different parents.
    auto& object = scene.CreateObject("FriendUpgradeButton", &parent);
    // Named after its upgrade, so a script clicks it by that name.
    auto& button = UiStyle::Button(parentWidget, name, "", {176, 196}, kSandDark);
    auto& icon = Icon(button, "Picture", "star", 72);
    icon.rect.anchoredPosition = {0, 38};
    // The picture lies on top of the button and must not take the clicks meant for it.
    icon.raycastTarget = false;
    auto& text = Text(button, "Label", "", 24, kInk);
    text.SetSize({166, 80});
    text.rect.anchoredPosition = {0, -50};
    text.literal = true;
    // Caption and picture are placeholders until Set fills them from a companion and an upgrade.
    auto& choice = object.AddComponent<FriendUpgradeButton>();
    choice.label = &text;
    choice.image = &icon;
    choice.button = &button;
    object.AddComponent<GameUi::ReactiveButton>(button);
    return choice;
}

// ---- the screen ----

FriendStats FriendUpgradeUi::Raised(FriendStats stats, UpgradeType type) {
    // Works on its own copy, so the companion's stats don't change until the result is handed to
    // Friend::Upgrade.
    switch (type) {
        case UpgradeType::Damage: stats.damageLevel = Next(stats.damageLevel); break;
        case UpgradeType::AttackRate: stats.attackSpeedLevel = Next(stats.attackSpeedLevel); break;
        case UpgradeType::CritChance: stats.critChanceLevel = Next(stats.critChanceLevel); break;
    }
    return stats;
}

std::string FriendUpgradeUi::LevelText(const FriendStats& stats) {
    // Widened to 64 bits before adding one, so a total at the 32-bit maximum doesn't show as Level
    // 0. A total of 3 reads "Level 4", the level this upgrade leads to.
    return "Level " + std::to_string(static_cast<std::uint64_t>(FriendStats::TotalLevel(stats)) + 1);
}

void FriendUpgradeUi::Focus(Friend& companion) {
    friend_ = &companion;
    if (levelLabel) levelLabel->SetText(LevelText(companion.Stats()));
    if (titleLabel) titleLabel->SetText(companion.friendName + " is ready to grow!");
}

FriendUpgradeButton& FriendUpgradeUi::CreateOption(const FriendUpgrade& data) {
    // optionParent is used without a check here; Refresh tests it before calling.
    auto& option = FriendUpgradeButton::Build(GetScene(), GetObject(), *optionParent, data.upgradeName);
    if (option.button) option.button->rect.scale = {1, 1};
    if (friend_) option.Set(*friend_, data);
    return option;
}

void FriendUpgradeUi::Refresh() {
    if (!optionParent) return;
    // Buttons are added and none are removed, so a second call would put another set beside the
    // first.
    for (const FriendUpgrade& entry : upgrades) {
        FriendUpgradeButton& option = CreateOption(entry);
        // The entry is captured by value: a reference to the loop variable would dangle if
        // upgrades were changed before the click.
        if (option.button)
            listeners_.push_back(option.button->onClick.Connect([this, entry] { Upgrade(entry); }));
    }
}

void FriendUpgradeUi::Upgrade(const FriendUpgrade& upgrade) {
    // Buttons can still be clicked while the screen closes, and without this a quick second click
    // would raise another level.
    if (IsClosing()) return;
    // If the companion is gone, nothing is raised and the screen simply closes.
    if (Friend* companion = friend_.Get()) companion->Upgrade(Raised(companion->Stats(), upgrade.type));
    Close();
}

engine::Object& FriendUpgradeUi::Build(engine::Scene& scene, engine::Object* parent, std::vector<FriendUpgrade> upgrades) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("FriendUpgradeUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "FriendUpgradeUi");
    auto& box = Panel(group, "Panel", {660, 460});
    auto& title = Text(box, "Title", "", 34, kTerracotta);
    title.bold = true;
    title.literal = true;
    title.SetAnchors({0, 1}, {1, 1});
    title.rect.pivot = {0.5f, 1};
    title.SetSize({-40, 60});
    title.rect.anchoredPosition = {0, -16};
    auto& level = Text(box, "Level", "Level 1", 28, kInk);
    level.SetSize({400, 40});
    level.rect.anchoredPosition = {0, 140};

    auto& row = box.Add<engine::LayoutList>("Options", engine::LayoutDirection::Horizontal);
    // Three buttons 176 wide with two gaps of 18 take 564 of the 600; a fourth would need 758 and
    // overflow the row.
    row.SetSize({600, 200});
    row.rect.anchoredPosition = {0, 0};
    row.spacing = 18;
    row.childAlignment = engine::ChildAlignment::MiddleCenter;

    auto& later = UiStyle::Button(box, "Close", "Later", {200, 60}, kSandDark);
    later.SetAnchor({0.5f, 0});
    later.rect.anchoredPosition = {0, 48};

    object.AddComponent<UiElement>(group, "FriendUpgradeUi");
    auto& screen = object.AddComponent<FriendUpgradeUi>();
    screen.canvas = &group;
    // These assignments must come before Refresh, which reads upgrades and optionParent.
    screen.upgrades = std::move(upgrades);
    screen.optionParent = &row;
    screen.levelLabel = &level;
    screen.titleLabel = &title;
    // Closing this way leaves stats and experience untouched, so the upgrade can still be taken
    // later.
    screen.listeners_.push_back(later.onClick.Connect([&screen] { screen.Close(); }));
    object.AddComponent<GameUi::ReactiveButton>(later);
    return object;
}

}  // namespace quorrin
