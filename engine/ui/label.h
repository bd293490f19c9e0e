#pragma once
#include <string>

#include "engine/ui/text_layout.h"
#include "engine/ui/widget.h"

namespace engine {

// A text label. Rich text by default (<sprite name="…">, <color>, <size>, <b>, <br>); in
// literal mode the text shows exactly as written, which is how player-typed text is shown.
class Label : public Widget {
public:
    explicit Label(std::string name = "Label", std::string text = {});

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The text as a player reads it (tags removed unless literal).
    std::string PlainText() const;

    bool literal = false;
    float fontSize = 24;
    bool bold = false;
    glm::vec4 color{1, 1, 1, 1};
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wordWrap = true;
    float lineSpacing = 1;
    // Shrinks the font (never below autoSizeMin) until the text fits the rectangle.
    bool autoSize = false;
    float autoSizeMin = 10;

    // Size of the laid-out text at the label's current width.
    glm::vec2 TextSize(const UiContext& context) const;
    // The font size used after auto-sizing.
    float EffectiveFontSize(const UiContext& context) const;
    glm::vec2 PreferredSize(const UiContext& context, glm::vec2 parentSize) const override;
    void Draw(UiPainter& painter) const override;

    // Laid-out text for a width, cached until the text, style, width or fonts change.
    const TextBlock& Layout(const UiContext& context, float width) const;

private:
    TextSettings Settings(float size, float width) const;
    std::string text_;
    mutable TextBlock cached_;
    mutable std::string cachedKey_;
};

}  // namespace engine
