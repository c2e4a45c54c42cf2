#pragma once
// The grids of the editors show short "mini-HTML" cell texts: paragraphs
// with alignment, <br>, <sub>/<sup>, <b>/<i>/<u> and <FONT face color>,
// with Greek letters written as Latin letters in the Symbol font and colours
// named with a "cl" prefix ("clRed"). This turns such a text into the rich-text
// subset Qt draws: Symbol letters become the Greek characters and colour
// names become HTML colours. Text outside tags is kept as it is (already
// escaped where it must be).

#include <string>
#include <string_view>

// The Greek character (UTF-8) that a letter shows in the Symbol font; the
// letter itself when it has none.
std::string letteraSymbol(char c);

std::string miniHtmlInRichText(std::string_view miniHtml);

// Plain text for a cell's mini-HTML: & < > escaped, so that a name or a
// label typed by the user shows as typed.
std::string testoMiniHtml(std::string_view testo);

// The text of a cell without any tag (for measuring and for tests).
std::string miniHtmlInTestoSemplice(std::string_view miniHtml);
