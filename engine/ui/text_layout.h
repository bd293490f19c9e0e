#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/draw_list.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/widget.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 24;           // interface units
    bool bold = false;
    glm::vec4 color{1, 1, 1, 1};
    float wrapWidth = 0;           // units; 0 or less: no wrapping
    float alignWidth = 0;          // lines are aligned within this width (default: wrapWidth)
    HorizontalAlign align = HorizontalAlign::Left;
    float lineSpacing = 1;         // multiplies the font's line height
    float iconScale = 1.15f;       // inline icons, relative to the font size
};

// A laid-out glyph or icon, in units from the block's top-left corner, y down.
struct TextQuad {
    glm::vec2 min{0, 0}, max{0, 0};
    glm::vec2 uvMin{0, 0}, uvMax{0, 0};
    const UiImage* image = nullptr;
    glm::vec4 color{1, 1, 1, 1};
};

struct TextBlock {
    std::vector<TextQuad> quads;
    glm::vec2 size{0, 0};          // width of the widest line, height of all lines
    int lineCount = 0;
};

// Lays out parsed text: wraps at spaces (a word longer than the width breaks between
// characters), aligns each line, places icons on the baseline. Unknown icons leave a gap.
TextBlock LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings, const UiContext& context);

}  // namespace engine
