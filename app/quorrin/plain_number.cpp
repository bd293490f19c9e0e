/*
 * Reads plain numbers strictly: the characters are checked first, then std::from_chars converts
 * them without regard to locale. Text that does not fit yields nullopt.
 */
#include "plain_number.h"

#include <charconv>
#include <cmath>

namespace quorrin_app {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [-] digits [. digits], or [-] . digits
bool IsPlainDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    bool digits = false, point = false;
    for (char c : text) {
        if (IsDigit(c)) digits = true;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    // At least one digit is needed, so "", "-" and "." are refused.
    return digits;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    // from_chars alone would accept "inf" and "nan".
    if (!IsPlainDecimal(text)) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> ParseWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!IsDigit(c)) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large: 18446744073709551616, one past the 64-bit maximum,
    // gives an error here and so nullopt.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace quorrin_app
