/*
 * Turns pointer presses into clicks and picks the image's tint from the same state. A press arms
 * the button, and a release disarms it and goes through Click if the pointer is still over it.
 */
#include "engine/ui/button.h"

#include "engine/ui/label.h"

namespace engine {

Button::Button(std::string name) : Image(std::move(name)) {
    rect.sizeDelta = {160, 48};
    cornerRadius = 10;
}

Label& Button::Caption() {
    // A child of that name that isn't a Label doesn't count; a new label is then added beside it.
    if (auto* caption = dynamic_cast<Label*>(FindChild("Caption"))) return *caption;
    Label& caption = Add<Label>("Caption");
    caption.Stretch(4);
    caption.align = HorizontalAlign::Center;
    caption.verticalAlign = VerticalAlign::Middle;
    caption.color = {0.1f, 0.1f, 0.1f, 1};
    caption.raycastTarget = false;
    return caption;
}

void Button::SetCaption(std::string text) { Caption().SetText(std::move(text)); }

namespace {
// Depth first in child order; a child being destroyed is skipped with everything below it.
const Label* FirstLabel(const Widget& w) {
    for (const auto& child : w.Children()) {
        if (child->IsDestroying()) continue;
        if (auto* label = dynamic_cast<const Label*>(child.get())) return label;
        if (auto* inner = FirstLabel(*child)) return inner;
    }
    return nullptr;
}
}  // namespace

std::string Button::CaptionText() const {
    if (auto* caption = dynamic_cast<const Label*>(FindChild("Caption"))) return caption->PlainText();
    if (auto* label = FirstLabel(*this)) return label->PlainText();
    return {};
}

void Button::Click() {
    // Checked again here, since the button may have been disabled between press and release.
    if (!IsInteractable() || !ActiveInHierarchy()) return;
    onClick.Raise();
}

void Button::PointerDown(const PointerEvent& e) {
    Image::PointerDown(e);
    pressed_ = IsInteractable();
}

void Button::PointerUp(const PointerEvent& e) {
    bool wasPressed = pressed_;
    // Cleared wherever the release happens, and before Click, so onClick handlers see the button
    // as no longer pressed.
    pressed_ = false;
    Image::PointerUp(e);
    if (wasPressed && e.over) Click();
}

void Button::Selected() {
    if (!IsInteractable()) return;
    selected_ = true;
    onSelect.Raise();
}

glm::vec4 Button::Tint() const {
    // The order sets the priority: a disabled button looks disabled even while pressed or
    // selected.
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (selected_) return selectedColor;
    return normalColor;
}

}  // namespace engine
