#include "platform/Utf8.h"

#include <cstdint>

namespace {
// Characters of the bytes 0x80..0x9F; the five bytes 1252 leaves undefined
// stand for the C1 controls of the same value, as Windows reads them.
constexpr char16_t kAlti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t carattereCp1252(std::uint8_t b)
{
    return (b >= 0x80 && b < 0xA0) ? char32_t(kAlti[b - 0x80]) : char32_t(b);
}
} // namespace

char32_t leggiCarattere(std::string_view s, std::size_t &i)
{
    const auto b0 = std::uint8_t(s[i]);
    int extra;
    char32_t c;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        c = b0 & 0x1F;
        extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        c = b0 & 0x0F;
        extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
        c = b0 & 0x07;
        extra = 3;
    } else {
        ++i;
        return carattereCp1252(b0);
    }
    if (s.size() - i - 1 < std::size_t(extra)) {
        ++i;
        return carattereCp1252(b0);
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = std::uint8_t(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return carattereCp1252(b0);
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return carattereCp1252(b0);
    }
    i += std::size_t(extra) + 1;
    return c;
}

int byteCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int k = 0; k < 32; ++k)
        if (kAlti[k] == c)
            return 0x80 + k;
    return -1;
}
