#pragma once
// Combinations handed to a spreadsheet program as an XML Spreadsheet 2003
// (SpreadsheetML) workbook. The workbook is not written from scratch: the
// template "base.xml" of the share folder is copied and its line holding
// the marker "inputdati" is replaced, line break included, by one
// Worksheet element per sheet, and the number formats of the cells are
// added to its styles (below). Every other line is copied unchanged; the
// output has CRLF line ends, as the template has them.
//
// A sheet is a table of `righe` x `colonne` cells, each a number with a
// count of decimals ("%.*f"; 6 is the "%f" of the coefficient exports) or
// a blank (a string of one space). A number cell shows its decimals in a
// spreadsheet, trailing zeros included. Every text put into the XML is
// escaped.
// The sheets are produced cell by cell while they are written, so a large
// job is never held twice in memory.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct CellaXml
{
    enum Tipo : std::uint8_t { Numero, Vuota };
    Tipo tipo = Vuota;
    double valore = 0.0;
    int decimali = 6;

    static CellaXml numero(double v, int decimali = 6) { return {Numero, v, decimali}; }
    static CellaXml vuota() { return {}; }
};

struct FoglioXml
{
    std::string nome;  // UTF-8; escaped when written
    int colonne = 0;   // ss:ExpandedColumnCount
    int righe = 0;     // ss:ExpandedRowCount
    // The cell at (riga, colonna), both counted from 0.
    std::function<CellaXml(int riga, int colonna)> cella;
};

// "base.xml" in the share folder.
std::string percorsoModelloXml();

// The marker that the template's worksheet line holds.
inline constexpr const char *kMarcatoreModelloXml = "inputdati";

// A number cell has the style "<prefix><decimals>" (e.g. "Decimali2"),
// whose number format shows the decimals written ("0.00"). The export adds
// one such style per count of decimals its sheets use to the template's
// Styles element (before "</Styles>", or in place of "<Styles/>"); a
// template without one gets a Styles element ahead of the sheets.
inline constexpr const char *kPrefissoStileDecimali = "Decimali";

// Text for XML character data and attribute values: & < > " ' escaped,
// control characters other than tab, LF and CR dropped (XML 1.0 cannot
// hold them).
std::string testoXml(std::string_view testo);

// The text of one Worksheet element, from "<Worksheet" to "</Worksheet>",
// with CRLF line breaks and none after the closing tag. Number cells name
// their style (kPrefissoStileDecimali); the export defines it. A number
// that is not finite, or too large to be written in full, becomes a string
// cell with its text, so the workbook still opens.
std::string testoFoglioXml(const FoglioXml &foglio);

enum class EsitoEsportazioneXml {
    Scritto,
    ModelloIlleggibile, // the template is missing or cannot be read
    UscitaNonScritta,   // the output cannot be written (the old file stays)
    UscitaUgualeModello // the output names the template itself: nothing done
};

// Copies `modello` into `uscita` with `fogli` in place of the marker line.
// `errore` receives the reason of a failure (system text).
EsitoEsportazioneXml esportaFogliXml(const std::string &modello, const std::string &uscita,
                                     const std::vector<FoglioXml> &fogli, std::string *errore = nullptr);

// The same, telling the user what went wrong: a template that cannot be
// read gives error 20051, an output that cannot be written error 10317 with
// its path; the template itself chosen as the output is left untouched
// without a message. True when the workbook was written.
bool esportaFogliXmlSegnalando(const std::string &modello, const std::string &uscita,
                               const std::vector<FoglioXml> &fogli);
