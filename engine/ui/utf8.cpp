/*
 * Decodes, encodes and cleans UTF-8 held in plain byte strings, working in byte offsets. Length,
 * NextBoundary and Sanitize all step through text with Next, so they agree on how malformed bytes
 * are split. Sanitize hands the code points it keeps to Append, which writes them back as bytes.
 * No state is kept between calls.
 */
#include "engine/ui/utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// `pos` must be below text.size(), because the lead byte is read unchecked. Every path moves `pos`
// by at least one byte, so loops over Next end.
char32_t Next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + extra >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        auto c = static_cast<unsigned char>(text[pos + i]);
        if (!Continuation(c)) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point allowed for each count of extra bytes, which rejects overlong forms: C0
    // 80 decodes to 0, below 0x80, so it yields two replacements, one per byte.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
    return n;
}

std::size_t PreviousBoundary(std::string_view text, std::size_t pos) {
    if (pos == 0) return 0;
    // Steps back over continuation bytes, but no further than four bytes from `pos`, the longest
    // sequence.
    std::size_t p = pos - 1;
    while (p > 0 && pos - p < 4 && Continuation(static_cast<unsigned char>(text[p]))) --p;
    return p;
}

std::size_t NextBoundary(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    Next(text, pos);
    return pos;
}

std::string Sanitize(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = Next(text, pos);
        // Tabs and carriage returns count as controls, so with keepLineBreaks a CR LF pair becomes
        // a single LF.
        bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
        if (control && !(keepLineBreaks && cp == '\n')) continue;
        Append(out, cp);
    }
    return out;
}

}  // namespace engine::utf8
