#pragma once
// Writes a DocumentoTesto as Rich Text Format that Word and LibreOffice
// Writer open with its fonts, colours, tables, shading and merged cells.
//
// - Font table from the text styles (a font named Symbol gets the symbol
//   character set, for Word; Linux has no such font); colour table from
//   the styles, the table lines and the cell backgrounds.
// - The page of the document (A4, 2 cm margins by default), with the
//   footer of every page and its page-number field (\pgnstarts gives the
//   first number).
// - Tables get absolute cell boundaries from the text width, the table's
//   width and its column widths, widened where a column's texts need more
//   room (MisuraTesto.h) and for the cells' left and right padding
//   (\trpaddl, \trpaddr, 0.5 mm, counted in the widths); rows are never split
//   across pages (\trkeep) and header rows repeat on every page (\trhdr).
//   A cell merged across columns is written as one wide cell, a merge
//   across rows with \clvmgf/\clvmrg.
// - Texts are UTF-8 (Utf8.h): ASCII goes as it is, every other character as
//   \uN with its Windows-1252 byte (or "?") for old readers; "\", "{" and
//   "}" are always escaped, so no text can change the markup. Blanks are
//   kept as they are (the leading blanks of padded numbers too). Inside a
//   run a tab becomes \tab, a line feed or carriage return a line break
//   (\line); other control characters are dropped.

#include "platform/DocumentoTesto.h"

#include <string>
#include <string_view>

std::string scriviDocumentoRtf(const DocumentoTesto &documento);

// The RTF form of a text (escapes and \uN), for the writer and its tests.
void aggiungiTestoRtf(std::string &out, std::string_view testo);
