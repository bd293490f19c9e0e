/*
 * Edits one line of UTF-8 text and draws it with a caret, scrolled to fit the box. Tick turns a
 * focused field's input into the editing methods, which change the text and cursor together and
 * then notify listeners. The cursor is a byte offset that must stay on a code point boundary,
 * since both erasing and caret measurement split the text there. Selection starts an edit; Enter,
 * deselection or losing interactability ends it through Deselected.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/font.h"
#include "engine/ui/painter.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {
// The first `limit` code points of `text` (all of it when limit is 0).
std::string_view Cut(std::string_view text, std::size_t limit) {
    // Zero means no limit here, so a caller with no room left must return before calling, as
    // Insert does.
    if (limit == 0) return text;
    std::size_t pos = 0;
    for (std::size_t n = 0; n < limit && pos < text.size(); ++n) pos = utf8::NextBoundary(text, pos);
    return text.substr(0, pos);
}
}  // namespace

InputField::InputField(std::string name) : Widget(std::move(name)) {
    rect.sizeDelta = {320, 48};
    raycastTarget = true;
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = std::string(Cut(utf8::Sanitize(text), characterLimit));
    // The old offset could lie past the end of the new text or inside a character.
    cursor_ = text_.size();
}

void InputField::SetText(std::string_view text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    // Compares the cleaned and cut result, so input that reduces to the current text raises no
    // event, though the cursor still moves to the end.
    if (text_ != before) Changed();
}

void InputField::Changed() { onValueChanged.Raise(text_); }

void InputField::Insert(std::string_view utf8Text) {
    std::string clean = utf8::Sanitize(utf8Text);
    if (characterLimit > 0) {
        std::size_t have = utf8::Length(text_);
        if (have >= characterLimit) return;
        // With a limit of 5 and 3 characters present, pasting "abcd" inserts "ab".
        clean = std::string(Cut(clean, characterLimit - have));
    }
    if (clean.empty()) return;
    text_.insert(cursor_, clean);
    cursor_ += clean.size();
    Changed();
}

void InputField::Backspace() {
    if (cursor_ == 0) return;
    // In "aé" the cursor at byte 3 steps back to 1 and both bytes of the last letter go. The
    // cursor is updated before Changed, so listeners see a consistent field.
    std::size_t start = utf8::PreviousBoundary(text_, cursor_);
    text_.erase(start, cursor_ - start);
    cursor_ = start;
    Changed();
}

void InputField::DeleteForward() {
    if (cursor_ >= text_.size()) return;
    std::size_t end = utf8::NextBoundary(text_, cursor_);
    text_.erase(cursor_, end - cursor_);
    Changed();
}

void InputField::MoveLeft() { cursor_ = utf8::PreviousBoundary(text_, cursor_); }
void InputField::MoveRight() { cursor_ = utf8::NextBoundary(text_, cursor_); }

void InputField::Selected() {
    if (!IsInteractable()) return;
    focused_ = true;
    cursor_ = text_.size();
}

void InputField::Deselected() {
    // Makes onEndEdit fire once per edit: after Enter has ended it, a later deselection finds the
    // field unfocused and does nothing.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::Tick(Input& input, const UiContext& context) {
    if (!focused_) return;
    if (!IsInteractable()) {
        Deselected();
        return;
    }
    // While Ctrl is held typed text is ignored, so a shortcut's letter doesn't end up in the
    // field.
    if (input.CtrlHeld()) {
        if (input.KeyDown(Key::V) && context.clipboard && *context.clipboard) Insert((*context.clipboard)());
    } else if (!input.TypedText().empty()) {
        Insert(input.TypedText());
    }
    if (input.KeyDown(Key::Backspace)) Backspace();
    if (input.KeyDown(Key::Delete)) DeleteForward();
    if (input.KeyDown(Key::Left)) MoveLeft();
    if (input.KeyDown(Key::Right)) MoveRight();
    if (input.KeyDown(Key::Home)) MoveHome();
    if (input.KeyDown(Key::End)) MoveEnd();
    // Handled last so that text typed in the same frame is already part of what onEndEdit reports.
    if (input.KeyDown(Key::Enter)) Deselected();
}

void InputField::Draw(UiPainter& painter) const {
    const Placement& p = painter.Current();
    const UiContext& context = painter.Context();
    painter.Rect(p.rectMin, p.rectMax, backgroundColor, cornerRadius);
    if (focused_) {
        glm::vec4 ring{0.3f, 0.55f, 0.95f, 1};
        // The ring is a larger rectangle with the background painted again on top, leaving a
        // 2-unit border; the radius grows by 2 to keep the corners concentric.
        painter.Rect(p.rectMin - glm::vec2(2), p.rectMax + glm::vec2(2), ring * glm::vec4(1, 1, 1, 0.6f), cornerRadius + 2);
        painter.Rect(p.rectMin, p.rectMax, backgroundColor, cornerRadius);
    }
    const bool empty = text_.empty();
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.color = empty ? placeholderColor : textColor;
    std::vector<TextRun> runs{TextRun::Plain(empty ? placeholder : text_)};
    TextBlock block = LayoutText(runs, settings, context);
    float caretX = 0;
    // The caret's place is the width of the text before it. An empty field keeps it at 0, whatever
    // the placeholder's width.
    if (!empty && cursor_ > 0) {
        std::vector<TextRun> head{TextRun::Plain(text_.substr(0, cursor_))};
        caretX = LayoutText(head, settings, context).size.x;
    }
    const float left = p.rectMin.x + padding, right = p.rectMax.x - padding;
    // Scroll so the caret stays in view.
    float scroll = std::max(0.f, caretX - (right - left));
    // Metrics are taken at a whole pixel size of at least 1, then divided by pixelsPerUnit to
    // return to interface units.
    FontMetrics m = context.fonts->Metrics(std::max(1, static_cast<int>(std::lround(fontSize * context.pixelsPerUnit))), false);
    float lineHeight = (m.ascent + m.descent) / context.pixelsPerUnit;
    float top = (p.rectMin.y + p.rectMax.y) * 0.5f + lineHeight * 0.5f;
    // Letters whose ink reaches past the padding (a T's bar, a J's hook, a letter scrolled half
    // out) are cut at the edge rather than dropped.
    const float inkLeft = p.rectMin.x + std::min(padding, 2.f), inkRight = p.rectMax.x - std::min(padding, 2.f);
    for (const TextQuad& q : block.quads) {
        float x0 = left + q.min.x - scroll, x1 = left + q.max.x - scroll;
        float c0 = std::max(x0, inkLeft), c1 = std::min(x1, inkRight);
        if (c1 <= c0 || x1 <= x0) continue;
        glm::vec2 uvMin = q.uvMin, uvMax = q.uvMax;
        const float du = (uvMax.x - uvMin.x) / (x1 - x0);
        // Trims the texture by the same share as the quad. A glyph from -2 to 8 cut at 2 loses 4
        // of its 10 units, so uvMin.x moves 40% across; without this the letter would be squeezed.
        uvMin.x += (c0 - x0) * du;
        uvMax.x -= (x1 - c1) * du;
        UiSprite sprite;
        sprite.image = q.image;
        // Quad y runs down from the top of the text while local y runs up, so q.max.y gives the
        // lower edge.
        painter.Sprite({c0, top - q.max.y}, {c1, top - q.min.y}, sprite, q.color, uvMin, uvMax);
    }
    // Shows the caret for the first 0.55 of each second: drawn at 10.3, hidden at 10.7.
    if (focused_ && std::fmod(context.realTime, 1.0) < 0.55) {
        float x = left + caretX - scroll;
        painter.Rect({x, top - lineHeight}, {x + 2, top}, textColor);
    }
}

}  // namespace engine
