#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at `pos` and advances it; malformed bytes decode as U+FFFD, one byte each.
char32_t Next(std::string_view text, std::size_t& pos);
void Append(std::string& out, char32_t codePoint);
// Number of code points.
std::size_t Length(std::string_view text);
// Byte offset of the code point boundary before / after `pos`.
std::size_t PreviousBoundary(std::string_view text, std::size_t pos);
std::size_t NextBoundary(std::string_view text, std::size_t pos);
// Player text made safe to keep: malformed sequences become U+FFFD; control characters go.
std::string Sanitize(std::string_view text, bool keepLineBreaks = false);

}  // namespace engine::utf8
