#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// One piece of a label's text after its tags are read: a run of characters in one style, an
// inline icon, or a forced line break.
struct TextRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;                 // characters (Text) or icon name (Sprite)
    std::optional<glm::vec4> color;   // from <color>; none: the label's colour
    float sizeScale = 1;              // from <size>, relative to the label's font size
    std::optional<float> size;        // from <size=N>: absolute, in interface units
    bool bold = false;

    static TextRun Plain(std::string text) {
        TextRun run;
        run.text = std::move(text);
        return run;
    }
    static TextRun Break() {
        TextRun run;
        run.kind = Kind::LineBreak;
        return run;
    }
};

// Reads <sprite name="x">, <color=#rrggbb[aa]> / <color=name>, <size=N> / <size=N%>, <b>, <br>
// and their closing tags; '\n' breaks the line. A tag it does not know stays as text. In literal
// mode nothing is a tag: player-typed text shows exactly as typed.
std::vector<TextRun> ParseRichText(std::string_view text, bool literal = false);

// "#rrggbb", "#rrggbbaa", "#rgb" or a colour name (red, green, blue, white, black, yellow,
// orange, purple, grey/gray, cyan, magenta, brown, pink).
std::optional<glm::vec4> ParseColor(std::string_view text);

// The text with every tag removed (icons drop out), as a player would read it.
std::string PlainText(std::string_view richText);

}  // namespace engine
