#pragma once
// UTF-8 one character at a time. Reading follows the program's rule for the
// texts of a document: the text is UTF-8; a byte that does not begin a
// well-formed UTF-8 sequence is read as the Windows-1252 character of that
// byte. So a model text that reached the document without conversion still
// shows its accented letters, and no byte is ever lost or split.

#include <cstddef>
#include <string>
#include <string_view>

// The character at s[i]; `i` moves past it. `i` must be below s.size().
char32_t leggiCarattere(std::string_view s, std::size_t &i);

// Strict decoding of the character at s[i] (`i` below s.size()): false on a
// malformed, overlong or surrogate sequence, and `i` is left where it was.
bool decodificaUtf8(std::string_view s, std::size_t &i, char32_t &c);

// Appends the UTF-8 bytes of `c` to `s`.
void aggiungiUtf8(std::string &s, char32_t c);
