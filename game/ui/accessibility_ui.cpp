/*
 * Drives a window of option rows from one table: a row holds its captions and two functions, one
 * reading the current choice as an index and one applying an index. Build makes a button for each
 * row, a click goes to Next, and ShowChoices then reads the settings again for the captions. The
 * window keeps no copy of the values, so a caption follows what Accessibility reports. Buttons and
 * rows are matched by position alone.
 */
#include "game/ui/accessibility_ui.h"

#include "game/core/accessibility.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"

namespace quorrin {

namespace {
using Level = Accessibility::Level;

// Levels are listed from the full effect down, so a first press turns a thing down.
int LevelIndex(Level level) { return level == Level::Full ? 0 : level == Level::Half ? 1 : 2; }
// Inverse of LevelIndex; an index other than 0 or 1 gives Off.
Level IndexLevel(int index) { return index == 0 ? Level::Full : index == 1 ? Level::Half : Level::Off; }

// Looks for an exact match in the speed table. A speed that isn't listed shows as the first
// choice, and the next press moves on to the second.
int SpeedIndex() {
    for (int i = 0; i < 3; ++i)
        if (Accessibility::kFightSpeeds[i] == Accessibility::FightSpeed()) return i;
    return 0;
}
}  // namespace

const std::vector<AccessibilityUi::Row>& AccessibilityUi::Rows() {
    // The order of the choices is the meaning of the index: "Off", "On" works because the getter
    // returns 1 for on and the setter tests i == 1. Reordering captions means changing both
    // functions. The lambdas must stay without captures to convert to plain function pointers.
    static const std::vector<Row> rows = {
        {"CameraShake", "Camera shake", {"Full", "Half", "Off"},
         [] { return LevelIndex(Accessibility::CameraShake()); },
         [](int i) { Accessibility::SetCameraShake(IndexLevel(i)); }},
        {"ScreenFlashes", "Screen flashes", {"Full", "Soft", "Off"},
         [] { return LevelIndex(Accessibility::ScreenFlashes()); },
         [](int i) { Accessibility::SetScreenFlashes(IndexLevel(i)); }},
        {"ColourCues", "Colour-blind cues", {"Off", "On"},
         [] { return Accessibility::ColourBlindCues() ? 1 : 0; },
         [](int i) { Accessibility::SetColourBlindCues(i == 1); }},
        {"WalkKeys", "Walking keys", {"Hold", "Toggle"},
         [] { return Accessibility::ToggleWalk() ? 1 : 0; },
         [](int i) { Accessibility::SetToggleWalk(i == 1); }},
        {"FightSpeed", "Fight speed", {"100 %", "75 %", "50 %"},
         [] { return SpeedIndex(); },
         [](int i) { Accessibility::SetFightSpeed(Accessibility::kFightSpeeds[i]); }},
    };
    return rows;
}

void AccessibilityUi::Next(std::size_t row) {
    const Row& r = Rows().at(row);
    int count = static_cast<int>(r.choices.size());
    // Wraps after the last choice: with three choices, index 2 gives (2 + 1) % 3 = 0.
    r.choose((r.chosen() + 1) % count);
    ShowChoices();
}

void AccessibilityUi::ShowChoices() {
    for (std::size_t i = 0; i < buttons.size() && i < Rows().size(); ++i)
        if (buttons[i]) buttons[i]->SetCaption(Rows()[i].choices.at(static_cast<std::size_t>(Rows()[i].chosen())));
}

engine::Object& AccessibilityUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    constexpr float kWidth = 560, kRowHeight = 66, kTop = 150;
    auto& object = scene.CreateObject("AccessibilityUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "AccessibilityUi");
    auto& box = Panel(group, "Panel", {kWidth, 540});
    HeadingBand(box, "Title", "Accessibility", 64, 36);
    auto& menu = object.AddComponent<AccessibilityUi>();
    for (std::size_t i = 0; i < Rows().size(); ++i) {
        float y = kTop - kRowHeight * static_cast<float>(i);
        auto& caption = Text(box, "Caption", Rows()[i].caption, 24, kInk, engine::HorizontalAlign::Left);
        caption.SetSize({260, kRowHeight});
        // Positions are of the middle: the left edge is at -280 + 40 = -240, and half the 260
        // width brings the middle to -110.
        caption.rect.anchoredPosition = {-kWidth / 2 + 40 + 130, y};
        auto& choice = Button(box, Rows()[i].name, "", {200, 52}, kSandDark);
        choice.rect.anchoredPosition = {kWidth / 2 - 40 - 100, y};
        menu.buttons.emplace_back(&choice);
        // The row number is captured by value because the loop variable is gone by the time of a
        // click. It equals the button's place in menu.buttons.
        menu.listeners_.push_back(choice.onClick.Connect([&menu, i] { menu.Next(i); }));
        object.AddComponent<GameUi::ReactiveButton>(choice);
    }
    auto& close = Button(box, "Close", "Close", {220, 60}, kSandDark);
    close.rect.anchoredPosition = {0, -220};
    object.AddComponent<UiElement>(group, "AccessibilityUi");
    menu.canvas = &group;
    menu.overSettings = true;
    menu.listeners_.push_back(close.onClick.Connect([&menu] { menu.Close(); }));
    object.AddComponent<GameUi::ReactiveButton>(close);
    return object;
}

}  // namespace quorrin
