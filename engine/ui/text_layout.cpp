/*
 * Turns styled runs into positioned quads in three passes over shared lists. Collect turns the
 * runs into a flat list of items measured in interface units, BreakLines cuts that list into index
 * ranges, and Place walks the ranges to set baselines, alignment and quads. Glyphs are requested
 * at a whole pixel size and divided by the pixels per unit, so the result is in units while the
 * glyph images keep their pixel size on screen. The passes must run in that order, since each
 * reads what the one before it stored.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/icon_atlas.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Scripts read from the right, whose runs are shaped whole; nullptr for everything else.
const char* RightToLeftScript(char32_t cp) {
    if ((cp >= 0x0590 && cp <= 0x05FF) || (cp >= 0xFB1D && cp <= 0xFB4F)) return "Hebr";
    if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
        (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
        return "Arab";
    return nullptr;
}

// Format characters that only steer how their neighbours look (an emoji's variation selector,
// zero-width joiners and spaces, direction marks): never drawn, so never a box.
bool Invisible(char32_t cp) {
    return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2060 && cp <= 0x2064) ||
           cp == 0xFEFF || (cp >= 0xE0100 && cp <= 0xE01EF);
}

// Where the run of `script` that starts at `pos` ends: it takes in joiners, and the spaces
// between two of its words (so a two-word name reads from the right as a whole).
std::size_t RunEnd(std::string_view text, std::size_t pos, const char* script) {
    // `end` moves only past characters of the script, so trailing spaces and joiners stay outside
    // the run. For two Hebrew words, a space and a Latin word, the run ends after the second
    // Hebrew word, and the space becomes an ordinary item.
    std::size_t end = pos;
    for (std::size_t at = pos; at < text.size();) {
        char32_t cp = utf8::Next(text, at);
        if (cp == ' ' || cp == 0x200C || cp == 0x200D) continue;
        // This compares pointers, not letters, so `script` must be a value that RightToLeftScript
        // returned. A run in the other right-to-left script ends here too.
        if (RightToLeftScript(cp) != script) break;
        end = at;
    }
    return end;
}

// The smallest unit that line breaking can move: one character, one whole shaped run, one icon or
// a forced break. Measures are in units, already divided by the pixels per unit, but `glyph` keeps
// its pixel sizes until Place.
struct Item {
    enum class Kind { Glyph, Icon, Space, Break } kind = Kind::Glyph;
    float advance = 0;           // units
    float ascent = 0, descent = 0, lineSkip = 0;
    Glyph glyph;                 // pixels
    UiSprite sprite;
    float iconSize = 0;
    glm::vec4 color{1};
};

// A range of indices into the item list. The space or break that ended the line lies outside it,
// so it is neither measured nor drawn.
struct Line {
    std::size_t begin = 0, end = 0;  // items [begin, end)
    float width = 0;
};

// Serves one layout only: the item and line lists are never cleared, and the settings and context
// are held by reference, so both must outlive it.
class Layouter {
public:
    Layouter(const TextSettings& settings, const UiContext& context) : s_(settings), c_(context) {
        // The floor keeps the later divisions by the scale finite when the context reports zero.
        ppu_ = std::max(context.pixelsPerUnit, 1e-3f);
    }

    TextBlock Run(const std::vector<TextRun>& runs) {
        for (const auto& run : runs) Collect(run);
        BreakLines();
        return Place();
    }

private:
    // Rounds to a whole pixel size of at least 1: 24 units at 1.5 pixels per unit ask for 36
    // pixels, and a tiny size still asks for 1.
    int PixelSize(float units) const { return std::max(1, static_cast<int>(std::lround(units * ppu_))); }

    void Collect(const TextRun& run) {
        float size = run.size.value_or(s_.fontSize) * run.sizeScale;
        bool bold = s_.bold || run.bold;
        // A tag's colour replaces the label's, but the alphas multiply, so fading the label fades
        // tagged text with it: 0.5 in the tag and 0.5 in the label give 0.25.
        glm::vec4 color = run.color ? glm::vec4(glm::vec3(*run.color), run.color->a * s_.color.a) : s_.color;
        if (run.kind == TextRun::Kind::LineBreak) {
            Item item;
            item.kind = Item::Kind::Break;
            Metrics(item, size, bold);
            items_.push_back(item);
            // Zero means no letter to kern against, so the next character is not pulled towards a
            // break, an icon or a shaped run.
            previous_ = 0;
            return;
        }
        if (run.kind == TextRun::Kind::Sprite) {
            Item item;
            item.kind = Item::Kind::Icon;
            Metrics(item, size, bold);
            item.iconSize = size * s_.iconScale;
            item.sprite = c_.icons ? c_.icons->Find(run.text) : UiSprite{};
            // An unknown icon counts as square, so its gap has a definite width. At size 24 and
            // icon scale 1.15 that is 27.6 + 1.92 = 29.52 units.
            item.advance = item.iconSize * (item.sprite ? item.sprite.Aspect() : 1.f) + size * 0.08f;
            item.color = glm::vec4(1, 1, 1, s_.color.a);
            items_.push_back(item);
            previous_ = 0;
            return;
        }
        const int px = PixelSize(size);
        // There is no increment here: utf8::Next moves `pos` past the character it reads, and a
        // right-to-left run sets it to the run's end.
        for (std::size_t pos = 0; pos < run.text.size();) {
            const std::size_t start = pos;
            char32_t cp = utf8::Next(run.text, pos);
            if (cp == '\r' || Invisible(cp)) continue;
            if (const char* script = RightToLeftScript(cp)) {
                pos = RunEnd(run.text, start, script);
                Shaped(std::string_view(run.text).substr(start, pos - start), script, size, bold, color);
                continue;
            }
            Item item;
            item.kind = cp == ' ' || cp == '\t' ? Item::Kind::Space : Item::Kind::Glyph;
            Metrics(item, size, bold);
            item.glyph = c_.fonts->GetGlyph(cp == '\t' ? U' ' : cp, px, bold);
            item.advance = item.glyph.advance / ppu_;
            // A tab is measured as four spaces and is a Space item, so a line can wrap at it.
            if (cp == '\t') item.advance *= 4;
            // Kerning moves this letter towards (or away from) the one before it: it belongs to
            // the previous letter's advance, not to this one's.
            if (previous_ && !items_.empty() && items_.back().kind != Item::Kind::Break)
                items_.back().advance += c_.fonts->Kerning(previous_, cp, px, bold) / ppu_;
            item.color = color;
            items_.push_back(item);
            previous_ = cp;
        }
    }

    // A right-to-left run is one glyph, shaped by the font; it is not kerned against its
    // neighbours and does not break across lines.
    void Shaped(std::string_view text, const char* script, float size, bool bold, glm::vec4 color) {
        Item item;
        Metrics(item, size, bold);
        item.glyph = c_.fonts->ShapedRun(text, script, PixelSize(size), bold);
        item.advance = item.glyph.advance / ppu_;
        item.color = color;
        items_.push_back(item);
        previous_ = 0;
    }

    void Metrics(Item& item, float size, bool bold) {
        FontMetrics m = c_.fonts->Metrics(PixelSize(size), bold);
        item.ascent = m.ascent / ppu_;
        item.descent = m.descent / ppu_;
        item.lineSkip = m.lineSkip / ppu_;
    }

    // Greedy wrapping: `x` is the width used so far and `lastSpace` the latest place to cut.
    // Spaces add width but never start a new line themselves; the next visible item does.
    void BreakLines() {
        const bool wrap = s_.wrapWidth > 0;
        Line line;
        float x = 0;
        std::size_t lastSpace = SIZE_MAX;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            if (item.kind == Item::Kind::Break) {
                line.end = i;
                Finish(line);
                line = Line{i + 1, i + 1};
                x = 0;
                lastSpace = SIZE_MAX;
                continue;
            }
            if (item.kind == Item::Kind::Space) {
                lastSpace = i;
                x += item.advance;
                continue;
            }
            // The small tolerance stops rounding from wrapping text that just fits. Requiring an
            // item already on the line keeps a first item wider than the wrap width from leaving
            // an empty line above it.
            if (wrap && x + item.advance > s_.wrapWidth + 1e-3f && i > line.begin) {
                std::size_t next;
                if (lastSpace != SIZE_MAX && lastSpace >= line.begin) {
                    line.end = lastSpace;
                    next = lastSpace + 1;
                } else {
                    line.end = i;
                    next = i;
                }
                Finish(line);
                line = Line{next, next};
                x = 0;
                // The part of the word already passed moves down with its width. With wrap width
                // 100, letters of 12 and a space of 6, "aaaa bbbb" overflows at the last b (102);
                // the new line starts with 36 and reaches 48.
                for (std::size_t j = next; j < i; ++j) x += items_[j].advance;
                lastSpace = SIZE_MAX;
            }
            x += item.advance;
        }
        // The last line is finished even when it is empty, so empty text has one line, and text
        // ending in a break has a blank line after it.
        line.end = items_.size();
        Finish(line);
    }

    void Finish(Line line) {
        // Trailing spaces neither count nor show.
        std::size_t end = line.end;
        while (end > line.begin && items_[end - 1].kind == Item::Kind::Space) --end;
        // The width is added up here, not taken from `x`, which includes trailing spaces that
        // would push centred and right-aligned lines to the left.
        for (std::size_t i = line.begin; i < end; ++i) line.width += items_[i].advance;
        lines_.push_back(line);
    }

    TextBlock Place() {
        TextBlock block;
        FontMetrics base = c_.fonts->Metrics(PixelSize(s_.fontSize), s_.bold);
        float y = 0;
        for (const Line& line : lines_) {
            float ascent = base.ascent / ppu_, descent = base.descent / ppu_, skip = base.lineSkip / ppu_;
            // A line with items takes its height from them alone, so a line of small text can be
            // lower than the label's own font. A blank line keeps the base font's height.
            if (line.end > line.begin) ascent = descent = skip = 0;
            for (std::size_t i = line.begin; i < line.end && i < items_.size(); ++i) {
                ascent = std::max(ascent, items_[i].ascent);
                descent = std::max(descent, items_[i].descent);
                skip = std::max(skip, items_[i].lineSkip);
            }
            float baseline = y + ascent;
            float x = 0;
            // Without either width there is nothing to align within, and lines stay at the left.
            // In a box of 200, a line of 150 starts at 25 when centred and at 50 when
            // right-aligned.
            const float box = s_.alignWidth > 0 ? s_.alignWidth : s_.wrapWidth;
            if (box > 0 && s_.align != HorizontalAlign::Left) {
                float free = box - line.width;
                x = s_.align == HorizontalAlign::Center ? free * 0.5f : free;
            }
            for (std::size_t i = line.begin; i < line.end && i < items_.size(); ++i) {
                const Item& item = items_[i];
                if (item.kind == Item::Kind::Glyph && item.glyph.size.x > 0) {
                    TextQuad q;
                    q.min = glm::vec2(x, baseline) + item.glyph.offset / ppu_;
                    q.max = q.min + item.glyph.size / ppu_;
                    q.uvMin = item.glyph.uvMin;
                    q.uvMax = item.glyph.uvMax;
                    // The quad points at the font library's atlas, so the library must outlive the
                    // block.
                    q.image = &c_.fonts->Atlas();
                    q.color = item.color;
                    block.quads.push_back(q);
                } else if (item.kind == Item::Kind::Icon && item.sprite) {
                    TextQuad q;
                    float w = item.iconSize * item.sprite.Aspect();
                    // Icons sit a little below the baseline, centred on the letters' body.
                    float bottom = baseline + item.iconSize * 0.18f;
                    // Centres the icon in its advance, which splits the extra spacing evenly
                    // between its two sides.
                    q.min = {x + item.advance * 0.5f - w * 0.5f, bottom - item.iconSize};
                    q.max = {q.min.x + w, bottom};
                    q.uvMin = item.sprite.uvMin;
                    q.uvMax = item.sprite.uvMax;
                    q.image = item.sprite.image;
                    q.color = item.color;
                    block.quads.push_back(q);
                }
                x += item.advance;
            }
            block.size.x = std::max(block.size.x, line.width);
            y += std::max(skip, ascent + descent) * s_.lineSpacing;
        }
        block.size.y = y;
        block.lineCount = static_cast<int>(lines_.size());
        return block;
    }

    const TextSettings& s_;
    const UiContext& c_;
    float ppu_ = 1;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    char32_t previous_ = 0;
};

}  // namespace

TextBlock LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings, const UiContext& context) {
    return Layouter(settings, context).Run(runs);
}

}  // namespace engine
