/*
 * Parses and truncates numbers by hand, the same in every locale. leggiNumero scans the
 * strtod-like longest decimal prefix, copies it without its sign or its exponent '+', and lets
 * std::from_chars convert it. leggiReale accepts a text only when that prefix covers all of it,
 * and troncaIntero clamps a double into int32.
 */
#include "platform/Numeri.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
} // namespace

double leggiNumero(std::string_view s, std::size_t *used)
{
    if (used)
        *used = 0;
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t numStart = i;
    std::size_t digits = 0;
    // Digits before and after the point are counted together, so "5." and ".5" are numbers but a
    // lone "." is not.
    while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
    }
    // With no digits the result is 0 and used stays 0, for example for "-", "." or "e5".
    if (digits == 0)
        return 0.0;
    std::size_t end = i;
    // An exponent counts only when it has at least one digit.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        // "1e" or "1e+" reads 1 and stops before the 'e'.
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            end = j;
        }
    }
    // from_chars wants no sign and no exponent '+'; rebuild a plain copy.
    std::string plain;
    plain.reserve(end - numStart);
    // numStart is past the leading sign, so the only '+' left to drop is the exponent's.
    for (std::size_t k = numStart; k < end; ++k)
        if (!(s[k] == '+' && k > numStart))
            plain += s[k];
    double value = 0.0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
    // A '-' after the exponent mark means underflow: "1e-400" gives 0 and "1e400" the largest
    // double; the leading sign is applied afterwards.
    if (res.ec == std::errc::result_out_of_range) {
        // Like strtod: overflow gives a huge value, underflow gives 0.
        const bool tiny = plain.find_first_of("eE") != std::string::npos &&
                          plain.find('-', plain.find_first_of("eE")) != std::string::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    if (used)
        *used = end;
    return negative ? -value : value;
}

std::int32_t troncaIntero(double v)
{
    if (std::isnan(v))
        return 0;
    // 2147483647.0 is exact in a double, so 2147483647.5 clamps instead of overflowing the cast;
    // -3.7 truncates to -3.
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(v));
}

bool leggiReale(std::string_view text, double &value)
{
    value = 0.0;
    if (text.empty())
        return true;
    std::size_t used = 0;
    value = leggiNumero(text, &used);
    // Leading blanks are consumed but trailing ones are not: " 1.5" gives true, while "1.5 " gives
    // false with value 1.5.
    return used == text.size();
}
