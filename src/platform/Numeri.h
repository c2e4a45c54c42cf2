#pragma once
// Locale-free numbers. Whatever the user's locale, numbers are read and
// written with "." as the decimal point.

#include <cstdint>
#include <string_view>

// The strtod rule: leading blanks are skipped, then the longest leading
// decimal number is taken ("5-3" reads 5, "1e3" reads 1000, "12a" reads 12);
// text that does not start with a number reads 0. `used`, when given,
// receives the count of characters consumed (0 when no number was found).
double leggiNumero(std::string_view text, std::size_t *used = nullptr);

// Truncation toward zero into int32, clamped to its range; NaN gives 0.
std::int32_t troncaIntero(double v);

// The text read as a whole decimal number: true only when every character
// was used; an empty text gives true and 0.
bool leggiReale(std::string_view text, double &value);
