/*
 * Reads and writes UTF-8 one character at a time. leggiCarattere tries the strict decoder first;
 * when it refuses, it takes one byte as Windows-1252 through carattereCp1252, so each call moves
 * `i` on by at least one byte. aggiungiUtf8 is the writing side and picks the sequence length from
 * the code point's range.
 */
#include "platform/Utf8.h"

#include "platform/Cp1252.h"

#include <cstdint>

char32_t leggiCarattere(std::string_view s, std::size_t &i)
{
    char32_t c;
    if (decodificaUtf8(s, i, c))
        return c;
    return carattereCp1252(static_cast<unsigned char>(s[i++]));
}

bool decodificaUtf8(std::string_view s, std::size_t &i, char32_t &c)
{
    const auto b0 = std::uint8_t(s[i]);
    int extra;
    // The lead byte gives the count of continuation bytes and its own payload bits; a stray
    // continuation byte (0x80-0xBF) or a byte from 0xF8 up falls to the final else.
    if (b0 < 0x80) { c = b0; extra = 0; }
    else if ((b0 & 0xE0) == 0xC0) { c = b0 & 0x1F; extra = 1; }
    else if ((b0 & 0xF0) == 0xE0) { c = b0 & 0x0F; extra = 2; }
    else if ((b0 & 0xF8) == 0xF0) { c = b0 & 0x07; extra = 3; }
    else return false;
    // `i` is below s.size(), so the subtraction cannot wrap; a sequence cut short by the end of
    // the text is refused.
    if (s.size() - i - 1 < std::size_t(extra))
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = std::uint8_t(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return false;
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9,
        // "é".
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // An overlong form such as C0 80 decodes to 0, below kMin[1] = 0x80, and is refused, as are
    // values past 0x10FFFF and surrogates.
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    i += std::size_t(extra) + 1;
    return true;
}

void aggiungiUtf8(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        // The reverse of the decoder: 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}
