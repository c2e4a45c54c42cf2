#include "platform/Cp1252.h"

#include <cstdint>

namespace {
// Code points of the bytes 0x80..0x9F.
constexpr char16_t kAlti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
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

// Decodes one UTF-8 character at s[i]; returns false on a malformed sequence.
bool decode(std::string_view s, std::size_t &i, char32_t &c)
{
    const auto b0 = std::uint8_t(s[i]);
    int extra;
    if (b0 < 0x80) { c = b0; extra = 0; }
    else if ((b0 & 0xE0) == 0xC0) { c = b0 & 0x1F; extra = 1; }
    else if ((b0 & 0xF0) == 0xE0) { c = b0 & 0x0F; extra = 2; }
    else if ((b0 & 0xF8) == 0xF0) { c = b0 & 0x07; extra = 3; }
    else return false;
    if (s.size() - i - 1 < std::size_t(extra))
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = std::uint8_t(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    i += extra + 1;
    return true;
}
} // namespace

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        const auto b = std::uint8_t(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            appendUtf8(out, kAlti[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

bool utf8ToCp1252(std::string_view utf8, std::string &out)
{
    out.clear();
    std::string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        if (!decode(utf8, i, c))
            return false;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            result += char(c);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k)
            if (kAlti[k] == c)
                found = k;
        if (found < 0)
            return false;
        result += char(0x80 + found);
    }
    out = std::move(result);
    return true;
}

bool testoPerCampo(std::string_view utf8, std::size_t fieldSize, std::string &out, std::string &error)
{
    if (!utf8ToCp1252(utf8, out)) {
        error = "Il testo contiene caratteri che non possono essere memorizzati (codifica Windows-1252).";
        return false;
    }
    if (fieldSize == 0 || out.size() >= fieldSize) {
        error = "Il testo è troppo lungo: al massimo " + std::to_string(fieldSize ? fieldSize - 1 : 0) + " caratteri.";
        out.clear();
        return false;
    }
    return true;
}
