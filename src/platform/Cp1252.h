#pragma once
// Windows-1252 <-> UTF-8. The job files keep their texts as Windows-1252
// bytes; the windows and the string table speak UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

// The character of one Windows-1252 byte.
char32_t carattereCp1252(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when 1252 cannot hold it.
int byteCp1252(char32_t c);

// Every byte maps to one character (the five bytes Windows-1252 leaves
// undefined map to the C1 controls of the same value, as Windows does).
std::string cp1252ToUtf8(std::string_view bytes);

// False when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot store; `out` is then left empty.
bool utf8ToCp1252(std::string_view utf8, std::string &out);

// For a fixed text field of `fieldSize` bytes (one kept for the terminator):
// converts and checks the length. On failure `error` says why, in Italian,
// ready to be shown to the user.
bool testoPerCampo(std::string_view utf8, std::size_t fieldSize, std::string &out, std::string &error);
