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
//   across pages (\trkeep) and header rows repeat on every page (\trhdr,
//   which Word honours). A table with fixed widths (Tabella::larghezzeFisse)
//   keeps them. A table that follows another table or a title box has a
//   small paragraph before it, so that readers keep them apart.
//   A cell merged across columns is written as one wide cell, a merge
//   across rows with \clvmgf/\clvmrg.
// - Texts are UTF-8 (Utf8.h): ASCII goes as it is, every other character as
//   \uN with its Windows-1252 byte (or "?") for old readers; "\", "{" and
//   "}" are always escaped, so no text can change the markup. Blanks are
//   kept as they are (the leading blanks of padded numbers too). Inside a
//   run a tab becomes \tab, a line feed or carriage return a line break
//   (\line); other control characters are dropped.

#include "platform/DocumentoTesto.h"
#include "platform/MisuraTesto.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Room a table column needs besides its text, in twips: its two border
// lines, its left and right padding and a little air.
constexpr long kSpazioColonnaRtf = 2 * 15 + 2 * 28 + 10;

std::string scriviDocumentoRtf(const DocumentoTesto &documento);

class ScrittoreRtfImpl;

// The same RTF written piece by piece, for documents too large to hold:
// the header from the styles, page and footer of `impostazioni` (its
// elements are not read), then each element as it comes. The text goes to
// `uscita` in pieces of some tens of kilobytes; once `uscita` refuses one
// (false), nothing more is written and every call returns false. The
// colour table is written with the header: colours not declared to
// inizia() are written as the automatic colour.
class ScrittoreRtfFlusso
{
public:
    using Uscita = std::function<bool(std::string_view)>;
    ScrittoreRtfFlusso(const DocumentoTesto &impostazioni, Uscita uscita);
    ~ScrittoreRtfFlusso();
    ScrittoreRtfFlusso(const ScrittoreRtfFlusso &) = delete;
    ScrittoreRtfFlusso &operator=(const ScrittoreRtfFlusso &) = delete;

    bool inizia(const std::vector<std::int32_t> &colori);
    bool scrivi(const DocumentoTesto::Elemento &elemento);
    // Appends the text of the cell in row `riga` (from 0, under the
    // heading) and column `colonna` to `out` (nothing: an empty cell).
    using TestoCella = std::function<void(std::size_t riga, std::size_t colonna, std::string &out)>;
    // A table written as scrivi() would write it whole, without holding
    // its cells: the heading rows of `intestazione` (which holds them
    // only, with the table's formatting and fixed column widths) as they
    // are, then `righe` rows of cells of one paragraph each, of one run
    // in the text style `stileCelle` aligned by `allineamento` (an empty
    // text: no run), every row but the last kept with the next
    // (Paragrafo::conSeguente). Each cell's markup is written straight
    // into the output's buffer.
    bool scriviTabellaRighe(const Tabella &intestazione, std::size_t righe, int stileCelle, int allineamento,
                            const TestoCella &testo);
    // The end of the document, and what is still held handed out.
    bool termina();

private:
    std::unique_ptr<ScrittoreRtfImpl> m_impl;
};

// Widths that add up to `larghezza`: each at least its minimum, the others
// in proportion to the widths asked for (all at their minimum, scaled
// down, when the minima do not fit).
std::vector<double> distribuisciLarghezze(const std::vector<double> &chieste, const std::vector<long> &minimi,
                                          long larghezza);

// The width of every column of `tabella` as the writer lays it out in
// `documento` (its page and text styles), in twips.
std::vector<long> larghezzeColonneRtf(const DocumentoTesto &documento, const Tabella &tabella);

// The least width of every column of `tabella` that holds its texts
// measured as `stima` says (a column that may wrap: its widest word; a
// cell merged across columns shared by them), with the room besides the
// text (kSpazioColonnaRtf), in twips; 0 for a column without text.
std::vector<long> minimiColonneRtf(const DocumentoTesto &documento, const Tabella &tabella, StimaTesto stima);

// The RTF form of a text (escapes and \uN), for the writer and its tests.
void aggiungiTestoRtf(std::string &out, std::string_view testo);
