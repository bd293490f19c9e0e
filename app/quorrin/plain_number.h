#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorrin_app {

// Numbers a person types on the command line or in a script: plain decimals only ("12", "0.5",
// "-3"). "0x10", "1e3", "inf", "+5" or " 5" are refused rather than read in some other way.
std::optional<double> ParseDecimal(std::string_view text);
// Digits only, and small enough for 64 bits.
std::optional<std::uint64_t> ParseWhole(std::string_view text);

}  // namespace quorrin_app
