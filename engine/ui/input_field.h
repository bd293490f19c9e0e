#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/ui/widget.h"

namespace engine {

// A one-line text entry. A press focuses it (selects it); while focused it takes the text typed
// this frame (UTF-8), Backspace / Delete (one whole character), Left / Right / Home / End, and
// Ctrl+V paste. Enter ends the edit. The text is always shown literally, never as markup.
class InputField : public Widget {
public:
    explicit InputField(std::string name = "InputField");

    std::string placeholder;
    std::size_t characterLimit = 0;  // characters (code points); 0: no limit
    bool interactable = true;
    float fontSize = 24;
    glm::vec4 textColor{0.08f, 0.08f, 0.1f, 1};
    glm::vec4 placeholderColor{0.45f, 0.45f, 0.5f, 1};
    glm::vec4 backgroundColor{1, 1, 1, 0.95f};
    float cornerRadius = 8;
    float padding = 10;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& Text() const { return text_; }
    // Replaces the text (cut to the limit, cleaned of control characters); tells listeners.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    std::size_t Cursor() const { return cursor_; }  // byte offset, on a character boundary
    bool IsFocused() const { return focused_; }
    bool IsInteractable() const { return interactable && InteractableInHierarchy(); }

    // Editing operations (the keyboard routes to these).
    void Insert(std::string_view utf8);
    void Backspace();
    void DeleteForward();
    void MoveLeft();
    void MoveRight();
    void MoveHome() { cursor_ = 0; }
    void MoveEnd() { cursor_ = text_.size(); }

    bool HandlesPointer() const override { return true; }
    bool Selectable() const override { return true; }
    bool HoldsSelection() const override { return focused_; }
    void Selected() override;
    void Deselected() override;
    void Tick(Input& input, const UiContext& context) override;
    void Draw(UiPainter& painter) const override;

private:
    void Changed();
    std::string text_;
    std::size_t cursor_ = 0;
    bool focused_ = false;
};

}  // namespace engine
