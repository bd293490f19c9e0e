/*
 * Lays text out on demand and caches the block for measuring and drawing. TextSize, PreferredSize
 * and Draw all go through Layout, which rebuilds the block when its key differs. A single block is
 * held, so a call with another width replaces it and a reference returned earlier then shows the
 * new layout.
 */
#include "engine/ui/label.h"

#include <cstdio>

#include "engine/ui/font.h"
#include "engine/ui/painter.h"

namespace engine {

Label::Label(std::string name, std::string text) : Widget(std::move(name)), text_(std::move(text)) {
    rect.sizeDelta = {200, 40};
}

void Label::SetText(std::string text) { text_ = std::move(text); }

std::string Label::PlainText() const { return literal ? text_ : engine::PlainText(text_); }

TextSettings Label::Settings(float size, float width) const {
    TextSettings s;
    s.fontSize = size;
    s.bold = bold;
    s.color = color;
    // A wrap width of 0 means no wrapping; alignment still gets the full width.
    s.wrapWidth = wordWrap ? width : 0;
    s.alignWidth = width;
    s.align = align;
    s.lineSpacing = lineSpacing;
    return s;
}

float Label::EffectiveFontSize(const UiContext& context) const {
    if (!autoSize) return fontSize;
    glm::vec2 box = LastPlacement().Size();
    float size = fontSize;
    // Each step lays the whole text out again, one unit smaller. From 24 down to a minimum of 10
    // that is at most 14 layouts.
    while (size > autoSizeMin) {
        TextBlock laid = LayoutText(ParseRichText(text_, literal), Settings(size, box.x), context);
        if (laid.size.y <= box.y + 0.5f && laid.size.x <= box.x + 0.5f) break;
        size -= 1;
    }
    // A fractional size can step past the minimum, as from 10.5 to 9.5 with a minimum of 10, and
    // is raised back here.
    return std::max(size, autoSizeMin);
}

const TextBlock& Label::Layout(const UiContext& context, float width) const {
    char head[160];
    std::snprintf(head, sizeof head, "%g|%d|%g|%g|%g|%g|%g|%g|%d|%d|%d|%d|%g|%llu|", fontSize, bold, color.r, color.g,
                  color.b, color.a, width, context.pixelsPerUnit, static_cast<int>(align), wordWrap, literal, autoSize,
                  lineSpacing, static_cast<unsigned long long>(context.fonts->Generation()));
    // The font generation is in the key, so a change in the fonts discards the cached quads.
    std::string key = head + text_;
    if (key != cachedKey_) {
        float size = EffectiveFontSize(context);
        cached_ = LayoutText(ParseRichText(text_, literal), Settings(size, width), context);
        cachedKey_ = std::move(key);
    }
    return cached_;
}

glm::vec2 Label::TextSize(const UiContext& context) const { return Layout(context, LastPlacement().Size().x).size; }

glm::vec2 Label::PreferredSize(const UiContext& context, glm::vec2 parentSize) const {
    glm::vec2 current = Widget::PreferredSize(context, parentSize);
    // With wrapping the width is given and the height follows from it; without, both come from the
    // text.
    if (wordWrap) return {current.x, Layout(context, current.x).size.y};
    return Layout(context, 0).size;
}

void Label::Draw(UiPainter& painter) const {
    if (text_.empty()) return;
    const Placement& p = painter.Current();
    const TextBlock& block = Layout(painter.Context(), p.Size().x);
    float top = p.rectMax.y;
    // A block 24 high in a box of 40 starts 8 below the top edge.
    if (verticalAlign == VerticalAlign::Middle) top -= (p.Size().y - block.size.y) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) top = p.rectMin.y + block.size.y;
    for (const TextQuad& q : block.quads) {
        // Quads measure downwards from the block's top while local y points up, so q.max.y gives
        // the lower edge.
        glm::vec2 min{p.rectMin.x + q.min.x, top - q.max.y};
        glm::vec2 max{p.rectMin.x + q.max.x, top - q.min.y};
        UiSprite sprite;
        sprite.image = q.image;
        painter.Sprite(min, max, sprite, q.color, q.uvMin, q.uvMax);
    }
}

}  // namespace engine
