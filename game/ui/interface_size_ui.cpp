/*
 * Builds one settings row and lets its two buttons step the interface percent. A click goes
 * through Change to InterfaceScale::Choose, which owns the value and reports nothing back to the
 * row. Update polls the percent instead and rewrites the label when it differs from shown_, so a
 * change made elsewhere shows up too.
 */
#include "game/ui/interface_size_ui.h"

#include <string>

#include "engine/core/scene.h"
#include "game/ui/interface_scale.h"
#include "game/ui/motion.h"
#include "game/ui/ui_style.h"

namespace quorrin {

void InterfaceSizeUi::Build(engine::Object& menu, engine::Widget& box, float y) {
    using namespace UiStyle;
    auto& row = box.Add<engine::Widget>("InterfaceSize");
    row.SetSize({400, 52});
    row.rect.anchoredPosition = {0, y};
    auto& caption = Text(row, "Caption", "Interface Size", 26, kInk, engine::HorizontalAlign::Left);
    caption.SetAnchors({0, 0}, {0, 1});
    caption.rect.pivot = {0, 0.5f};
    caption.SetSize({196, 0});
    auto& smaller = Button(row, "Smaller", "\u2212", {52, 48}, kSandDark);
    smaller.SetAnchor({1, 0.5f});
    smaller.rect.pivot = {1, 0.5f};
    smaller.rect.anchoredPosition = {-144, 0};
    auto& value = Text(row, "Value", "", 26, kInk);
    value.wordWrap = false;
    value.SetAnchors({1, 0}, {1, 1});
    value.rect.pivot = {1, 0.5f};
    value.SetSize({92, 0});
    // Offsets run from the row's right edge: the larger button takes the last 52 units, the
    // value's 92 reach on to -144, and the smaller button ends there. A changed width has to be
    // carried along this chain.
    value.rect.anchoredPosition = {-52, 0};
    auto& larger = Button(row, "Larger", "+", {52, 48}, kSandDark);
    larger.SetAnchor({1, 0.5f});
    larger.rect.pivot = {1, 0.5f};
    menu.AddComponent<InterfaceSizeUi>(smaller, larger, value);
    for (engine::Button* b : {&smaller, &larger}) menu.AddComponent<GameUi::ReactiveButton>(*b);
}

int InterfaceSizeUi::Current() const { return InterfaceScale::Percent(); }

void InterfaceSizeUi::Start() {
    if (smaller) smallerListener_ = smaller->onClick.Connect([this] { Change(-1); });
    if (larger) largerListener_ = larger->onClick.Connect([this] { Change(1); });
}

// The buttons stay pressable at the ends of the range, so the focus never jumps away from under
// the player.
void InterfaceSizeUi::Update() {
    int percent = Current();
    // Since shown_ starts at 0, below the smallest percent of 75, the first Update with a label
    // writes it.
    if (percent == shown_ || !value) return;
    shown_ = percent;
    value->SetText(std::to_string(percent) + " %");
}

// Choose clamps, so a press at 150 asks for 155 and gets 150 again.
void InterfaceSizeUi::Change(int steps) { InterfaceScale::Choose(Current() + steps * InterfaceScale::Step); }

}  // namespace quorrin
