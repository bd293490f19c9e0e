#pragma once
#include <string>
#include <string_view>

namespace engine {

// `text` with every byte that is not part of a well-formed UTF-8 sequence written as \xNN, so a
// message built from file names or file contents can be shown and logged as it stands. Valid
// UTF-8 comes back unchanged (escaping twice changes nothing).
std::string EscapeInvalidUtf8(std::string_view text);

// `text` fit to quote in a one-line message: invalid UTF-8 and control characters (line breaks
// too) written as \xNN, and cut after at most `most` bytes of the result, at a character
// boundary, with "…" where it was cut.
std::string Excerpt(std::string_view text, std::size_t most);

}  // namespace engine
