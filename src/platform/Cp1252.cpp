/*
 * Converts between Windows-1252 bytes and UTF-8 using one 32-entry table for the bytes 0x80..0x9F,
 * while every other byte is its own code point. Reading turns each byte into one character.
 * Writing decodes the UTF-8 and looks each character back up, stopping at the first one that has
 * no byte. testoPerCampo adds the fixed-field length check on top of that conversion.
 */
#include "platform/Cp1252.h"

#include "platform/Utf8.h"

namespace {
// Code points of the bytes 0x80..0x9F.
constexpr char16_t kAlti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

char32_t carattereCp1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kAlti[byte - 0x80] : byte;
}

int byteCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    // A character that is neither below 0x80 nor in 0xA0..0xFF has a byte only if it is one of the
    // 32 table entries, so a linear search is enough.
    for (int k = 0; k < 32; ++k)
        if (kAlti[k] == c)
            return 0x80 + k;
    return -1;
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes)
        aggiungiUtf8(out, carattereCp1252(static_cast<unsigned char>(ch)));
    return out;
}

bool utf8ToCp1252(std::string_view utf8, std::string &out)
{
    out.clear();
    // The result is built in a local string, so `out` stays empty whenever the conversion fails
    // partway.
    std::string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        if (!decodificaUtf8(utf8, i, c))
            return false;
        const int b = byteCp1252(c);
        if (b < 0)
            return false;
        result += char(b);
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
    // The length is counted in Windows-1252 bytes, one per character, and one byte is kept for the
    // terminator: a 20-byte field accepts 19 characters and refuses 20. A zero-size field always
    // fails, and its message says 0.
    if (fieldSize == 0 || out.size() >= fieldSize) {
        error = "Il testo è troppo lungo: al massimo " + std::to_string(fieldSize ? fieldSize - 1 : 0) + " caratteri.";
        out.clear();
        return false;
    }
    return true;
}
