/*
 * Splits marked-up text into runs that each carry their own style. Parser walks the text once,
 * gathering characters in pending_ and flushing them as a run before a style changes or another
 * run is added, so text keeps the style it was written under. Open tags are a stack of complete
 * styles, so closing one restores the style before it. Whatever does not parse as a tag stays
 * visible as text. PlainText runs the same parse and keeps just the text and line breaks.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

// The style in force at one nesting level. An empty color or size means that no open tag has set
// one.
struct Style {
    std::optional<glm::vec4> color;
    float sizeScale = 1;
    std::optional<float> size;
    bool bold = false;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Quotes come off only as a matching pair; a lone quote character is left as it is.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

std::optional<float> ParseNumber(std::string_view s) {
    float value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string must be a number, so "12px" is refused and not read as 12.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Good for one Run, which moves the runs out. It keeps a view, so the text must outlive the
// parser, while the runs own their strings.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<TextRun> Run() {
        std::size_t pos = 0;
        while (pos < text_.size()) {
            char c = text_[pos];
            if (c == '\n') {
                Flush();
                runs_.push_back(TextRun::Break());
                ++pos;
            } else if (c == '<') {
                std::size_t close = text_.find('>', pos);
                // When a tag is refused, only the '<' becomes text and parsing resumes right
                // behind it. In "1 < 2" followed by a bold tag, the first '<' pairs with the bold
                // tag's '>' and is refused, yet the bold tag is still found.
                if (close != std::string_view::npos && ApplyTag(text_.substr(pos + 1, close - pos - 1))) {
                    pos = close + 1;
                } else {
                    pending_ += c;
                    ++pos;
                }
            } else {
                pending_ += c;
                ++pos;
            }
        }
        Flush();
        return std::move(runs_);
    }

private:
    bool ApplyTag(std::string_view tag) {
        tag = Trim(tag);
        // Tag names are matched in lower case, but values are cut from the original so that sprite
        // names keep their case.
        std::string lower = Lower(tag);
        if (lower == "br" || lower == "br/" || lower == "br /") {
            Flush();
            runs_.push_back(TextRun::Break());
            return true;
        }
        if (lower == "b") return Push([](Style& s) { s.bold = true; });
        // The name without its slash must equal the kind given to Push; bold relies on the default
        // there.
        if (lower == "/b" || lower == "/color" || lower == "/size") return Pop(lower.substr(1));
        if (lower.rfind("color=", 0) == 0) {
            auto color = ParseColor(Unquote(tag.substr(6)));
            // Returning false makes Run show the tag as written.
            if (!color) return false;
            return Push([&](Style& s) { s.color = color; }, "color");
        }
        if (lower.rfind("size=", 0) == 0) return ApplySize(Unquote(tag.substr(5)));
        if (lower.rfind("sprite", 0) == 0) return ApplySprite(tag.substr(6));
        return false;
    }

    bool ApplySize(std::string_view value) {
        bool percent = !value.empty() && value.back() == '%';
        auto number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
        if (!number || *number <= 0) return false;
        return Push(
            [&](Style& s) {
                // Percentages multiply, so 50% inside 50% gives a scale of 0.25. An absolute size
                // resets the scale to 1, and percentages nested in it start afresh.
                if (percent) {
                    s.sizeScale *= *number / 100.f;
                } else {
                    s.size = *number;
                    s.sizeScale = 1;
                }
            },
            "size");
    }

    bool ApplySprite(std::string_view rest) {
        // <sprite name="x">, <sprite="x"> and <sprite=x>
        rest = Trim(rest);
        std::string_view name;
        if (!rest.empty() && rest.front() == '=') {
            name = Unquote(rest.substr(1));
        } else {
            // Lowering keeps the length, so a position found in the copy also holds in rest.
            std::string lower = Lower(rest);
            auto at = lower.find("name");
            if (at == std::string::npos) return false;
            auto eq = rest.find('=', at);
            if (eq == std::string_view::npos) return false;
            name = Unquote(rest.substr(eq + 1));
            // Drops attributes after the name. With another one following, the first Unquote sees
            // unlike ends and leaves the quotes on; the cut isolates the quoted name and the
            // second Unquote strips it.
            if (auto space = name.find(' '); space != std::string_view::npos) name = Unquote(name.substr(0, space));
        }
        if (name.empty()) return false;
        Flush();
        // A sprite takes the current style too, so colour and size tags around it reach its run.
        TextRun run = Styled(TextRun::Kind::Sprite);
        run.text = std::string(name);
        runs_.push_back(std::move(run));
        return true;
    }

    template <class Change>
    bool Push(Change change, std::string kind = "b") {
        // Must come before the stack changes, because Flush styles the pending text from its top
        // entry.
        Flush();
        // Starting from a copy of the top style is what makes nested tags inherit.
        Style next = stack_.back();
        change(next);
        stack_.push_back(next);
        // stack_ holds one entry more than kinds_, the base style at its bottom, so kinds_[i]
        // belongs to stack_[i + 1]. Pop relies on this.
        kinds_.push_back(std::move(kind));
        return true;
    }

    bool Pop(std::string_view kind) {
        // Closing a tag that was never opened is shown as text, as a writer would expect.
        for (std::size_t i = kinds_.size(); i-- > 0;) {
            // Searches from the innermost tag outwards. Closing an outer tag also closes those
            // opened inside it: with bold then colour open, closing bold leaves just the base
            // style.
            if (kinds_[i] != kind) continue;
            Flush();
            stack_.resize(i + 1);
            kinds_.resize(i);
            return true;
        }
        return false;
    }

    TextRun Styled(TextRun::Kind kind) const {
        const Style& s = stack_.back();
        TextRun run;
        run.kind = kind;
        run.color = s.color;
        run.sizeScale = s.sizeScale;
        run.size = s.size;
        run.bold = s.bold;
        return run;
    }

    void Flush() {
        // Adjacent tags therefore produce no empty runs.
        if (pending_.empty()) return;
        TextRun run = Styled(TextRun::Kind::Text);
        run.text = std::move(pending_);
        // A moved-from string has unspecified contents, so it is cleared before reuse.
        pending_.clear();
        runs_.push_back(std::move(run));
    }

    std::string_view text_;
    std::vector<TextRun> runs_;
    std::vector<Style> stack_{Style{}};
    std::vector<std::string> kinds_;
    std::string pending_;
};

}  // namespace

std::optional<glm::vec4> ParseColor(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        auto channel = [&](std::size_t i) {
            // A short digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as 88 in
            // the long form.
            if (hex.size() == 3) return (HexDigit(hex[i]) * 17) / 255.f;
            return (HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.f;
        };
        // Only the eight-digit form carries alpha, in its last pair; the others are opaque.
        float alpha = hex.size() == 8 ? channel(3) : 1.f;
        return glm::vec4(channel(0), channel(1), channel(2), alpha);
    }
    struct Named {
        std::string_view name;
        glm::vec4 color;
    };
    static const Named kNamed[] = {
        {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"brown", {0.6f, 0.4f, 0.2f, 1}}, {"pink", {1, 0.6f, 0.8f, 1}},
    };
    std::string lower = Lower(text);
    for (const auto& named : kNamed)
        if (named.name == lower) return named.color;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, bool literal) {
    if (!literal) return Parser(text).Run();
    std::vector<TextRun> runs;
    std::size_t start = 0;
    // Runs one step past the end so that the last line is emitted too. "a", a newline and "b" give
    // text, break, text; the extra step adds no break, and empty text gives no runs.
    for (std::size_t pos = 0; pos <= text.size(); ++pos) {
        if (pos < text.size() && text[pos] != '\n') continue;
        if (pos > start) runs.push_back(TextRun::Plain(std::string(text.substr(start, pos - start))));
        if (pos < text.size()) runs.push_back(TextRun::Break());
        start = pos + 1;
    }
    return runs;
}

std::string PlainText(std::string_view richText) {
    std::string out;
    for (const auto& run : ParseRichText(richText)) {
        // Sprites add nothing, so an icon leaves no trace in the plain text.
        if (run.kind == TextRun::Kind::Text) out += run.text;
        if (run.kind == TextRun::Kind::LineBreak) out += '\n';
    }
    return out;
}

}  // namespace engine
