/*
 * Walks text one UTF-8 sequence at a time and writes the bytes that belong to none as \xNN. Both
 * public functions rely on SequenceLength, whose 0 means the byte at that position must be escaped
 * alone. Excerpt also escapes control characters and stops at a length limit.
 */
#include "engine/core/text_escape.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, or 0 when the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    // Plain char may be signed, which would make 0xC3 negative and pass it off as ASCII in the
    // test below.
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    // Comes before the continuation bytes are read, so a sequence cut off by the end of the text
    // is never read past it.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

void AppendHex(std::string& out, std::uint8_t b) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
}

bool IsControl(std::string_view sequence) {
    const auto b = static_cast<std::uint8_t>(sequence[0]);
    return sequence.size() == 1 && (b < 0x20 || b == 0x7F);
}

}  // namespace

std::string EscapeInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t n = SequenceLength(text, i)) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        // Only one byte is consumed, so the scan resumes at the next: E2 82 41 becomes \xe2\x82A,
        // and the A survives.
        AppendHex(out, static_cast<std::uint8_t>(text[i++]));
    }
    return out;
}

std::string Excerpt(std::string_view text, std::size_t most) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::string piece;
        std::size_t n = SequenceLength(text, i);
        if (n == 0 || IsControl(text.substr(i, n))) {
            AppendHex(piece, static_cast<std::uint8_t>(text[i]));
            n = 1;
        } else {
            piece = text.substr(i, n);
        }
        // A piece is added whole or not at all, so neither a character nor an escape is split.
        // With most at 5, "abc" and a line break give "abc…", since 3 + 4 exceeds 5; the ellipsis
        // itself is not counted.
        if (out.size() + piece.size() > most) return out + "…";
        out += piece;
        i += n;
    }
    return out;
}

}  // namespace engine
