#pragma once
// Reading text one character at a time under the program's rule for the
// texts of a document: the text is UTF-8; a byte that does not begin a
// well-formed UTF-8 sequence is read as the Windows-1252 character of that
// byte. So a model text that reached the document without conversion still
// shows its accented letters, and no byte is ever lost or split.

#include <cstddef>
#include <string_view>

// The character at s[i]; `i` moves past it. `i` must be below s.size().
char32_t leggiCarattere(std::string_view s, std::size_t &i);

// The Windows-1252 byte of a character, or -1 when 1252 cannot hold it.
int byteCp1252(char32_t c);
