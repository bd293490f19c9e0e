#pragma once
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"

namespace engine {

class Label;

// A pressable image. A click is a press and a release over the same button while it is
// interactable; the image is tinted by state (normal, pressed, selected, disabled).
class Button : public Image {
public:
    explicit Button(std::string name = "Button");

    bool interactable = true;
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // A key or controller button that presses this button while it can be focused (its window
    // is the top one, or no window is up).
    std::optional<Key> shortcutKey;
    std::optional<PadButton> shortcutPad;

    Event<> onClick;
    Event<> onSelect;  // a press selects the button (once, until the selection is cleared)

    // The caption: a centred label child named "Caption", made on first use.
    Label& Caption();
    void SetCaption(std::string text);
    // Text of the caption label (or the first label inside), as a player reads it.
    std::string CaptionText() const;

    bool IsInteractable() const { return interactable && InteractableInHierarchy(); }
    bool IsPressed() const { return pressed_; }
    bool IsSelected() const { return selected_; }
    // What a press and release would do, without the pointer (automation, keyboard).
    void Click();

    bool HandlesPointer() const override { return true; }
    bool Selectable() const override { return true; }
    void PointerDown(const PointerEvent& e) override;
    void PointerUp(const PointerEvent& e) override;
    void Selected() override;
    void Deselected() override { selected_ = false; }

protected:
    glm::vec4 Tint() const override;

private:
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace engine
