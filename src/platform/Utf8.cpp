#include "platform/Utf8.h"

#include "platform/Cp1252.h"

#include <cstdint>
#include <string>

namespace {
// A byte that begins no UTF-8 character: its Windows-1252 character.
char32_t carattereCp1252(std::uint8_t b)
{
    if (b < 0x80)
        return b;
    const std::string utf8 = cp1252ToUtf8(std::string_view(reinterpret_cast<const char *>(&b), 1));
    std::size_t i = 0;
    return leggiCarattere(utf8, i); // always well-formed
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
    if (c > 0xFFFF)
        return -1;
    std::string utf8;
    if (c < 0x800) {
        utf8 += char(0xC0 | (c >> 6));
    } else {
        utf8 += char(0xE0 | (c >> 12));
        utf8 += char(0x80 | ((c >> 6) & 0x3F));
    }
    utf8 += char(0x80 | (c & 0x3F));
    std::string byte;
    if (!utf8ToCp1252(utf8, byte) || byte.size() != 1)
        return -1;
    return static_cast<unsigned char>(byte[0]);
}
