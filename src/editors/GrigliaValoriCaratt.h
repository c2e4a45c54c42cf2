#pragma once
// The rules of the characteristic-values dialog without its widgets: the
// grid of values as cell texts, its layout, zeroing, the .krt contents,
// the text import, the column factor and the application of the
// combinations to the values.
//
// Grid layout, for n values, S sections and nCond load conditions:
//  - n + 2 columns: the condition's name, the section number, values 1..n;
//  - (nCond + 1) x S rows: row 0 the header; section s (from 0) takes the
//    rows (nCond + 1) x s + 1 .. (nCond + 1) x s + nCond, the condition at
//    position c (1..nCond) lying in row (nCond + 1) x s + c; the rows
//    (nCond + 1) x s for s from 1 stay empty and separate the sections.
// Values are texts "%.*f"; a value is read back from its text by the
// strtod rule (a text that is not a number reads 0). Fixed cells hold the
// grids' mini-HTML with their colours.

#include "editors/ValoriApplicati.h"
#include "editors/ValoriCaratteristici.h"
#include "platform/GrigliaTesti.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GestCombinazioni2;
class GestCondizioni2;

// What the dialog's fields hold, read as whole numbers.
struct CampiValoriCaratt
{
    static constexpr std::int32_t kMassimoValori = 50;
    static constexpr std::int32_t kMassimoSezioni = 1000;
    static constexpr std::int32_t kMassimoDecimali = 15;

    std::int32_t numCaratt = 6;
    std::int32_t numSezioni = 8;
    std::int32_t numDecimali = 2;
    // The largest n and S the fields take: 50 and 1000, or the counts of
    // the values read (a file may hold more, and is kept whole).
    std::int32_t massimoValori = kMassimoValori;
    std::int32_t massimoSezioni = kMassimoSezioni;

    // False, with the reason (Italian, for the user), when n is not within
    // 1..massimoValori, S not within 1..massimoSezioni or the decimals not
    // within 0..15.
    bool controlla(std::string &errore) const;
    // The fields take the counts of `v` too.
    void ammetti(const ValoriCaratteristici &v);
    // The three fields as typed: each must be a whole number ("8,5" or
    // "1.5" is refused, never read as 8 or 1), then within its limits.
    // False, with the reason, and nothing changed otherwise.
    bool leggi(std::string_view valori, std::string_view sezioni, std::string_view decimali, std::string &errore);
};

// Can the dialog and the report show these values? Every count the file
// holds is taken (the fields' limits are for what the user types): false,
// with the reason (Italian, for the user), only when there is no value to
// show (n or S below 1) or a value is no usable value (valoreAmmesso),
// which would be shown as "inf" and kept as 0.
bool controllaValoriCaratteristici(const ValoriCaratteristici &v, std::string &errore);

// The decimals values are shown with: those of a file, brought within
// 0..15.
int decimaliMostrati(std::int32_t decimali);

// A value as the grid shows it: with `decimali` decimals, or with as many
// more as it needs, so that the text reads back as the value ("7.126"
// stays 7.126 at 2 decimals).
std::string testoValoreDato(double v, int decimali);

// The tokens of a label list: blank, comma and semicolon separate them
// (runs of separators count as one; empty tokens are dropped).
std::vector<std::string> dividiEtichette(std::string_view etichette);

// Positions (1-based, 0 when absent) of the seismic conditions that
// change how the values add up.
struct IndiciSisma
{
    int ex = 0, etx = 0, ey = 0, ety = 0;
    int ez = 0; // taken only where it is composed with Ex and Ey
};

// The positions of the job's conditions of kind Ex, Etx, Ey, Ety; that of
// Ez only under allowable stresses or with seismic formula variant 0
// (D.M. 1996 without Ordinanza 3274), where Ez is composed with Ex and Ey.
IndiciSisma indiciSismaLavoro(GestCondizioni2 &condizioni, std::int32_t metodo, std::int32_t formulaSismica);

// +1 or -1; 0 and values within 1e-9 of it count as positive.
double segno(double x);
// The unfavourable sum of the seismic torsion: v changes to v - w when
// |v - w| > |v + w|, else to v + w; a w of 0 leaves v as it is.
void sommaSfavorevole(double &v, double w);

// Is `v` a value the grid can show and read back: finite and below 1e300
// in magnitude (a larger one has no text with decimals)?
bool valoreAmmesso(double v);

// Splits a text line into numbers: blanks, ';', tabs, CR and LF separate
// them (a run of them counts as one), and every text between separators
// must be a whole number that is a usable value (valoreAmmesso): a word
// ("INF", "abc") or a number with a character of another kind ("12,50",
// "1.250,5") shows error 10387 with its text as it stands in the line and
// ends the line with false. `numeri` receives every number read, those
// before a fault included.
bool leggiNumeriRiga(std::vector<double> &numeri, std::string_view riga);

class GrigliaValoriCaratt
{
public:
    // The job's conditions by position: their names as UTF-8.
    explicit GrigliaValoriCaratt(std::vector<std::string> nomiCondizioni = {});

    int numCondizioni() const { return int(m_nomi.size()); }
    // Row of the condition at position c (1..nCond) in section s (from 0).
    int riga(int s, int c) const { return (numCondizioni() + 1) * s + c; }
    // Is the row one of a condition (not the header, not a separator)?
    bool rigaCondizione(int r) const;

    // Rebuilds the grid empty for n values, S sections and the labels
    // (UTF-8): the k-th token heads value column k; tokens beyond the n-th
    // are not shown, columns without one have an empty header.
    void costruisciGriglia(int n, int s, std::string_view etichette);
    // The labels the header shows, one per value column.
    const std::vector<std::string> &intestazioni() const { return m_intestazioni; }
    // The numbers of values and of sections the grid is built for.
    int numValori() const { return std::max(m_griglia.colonne - 2, 0); }
    int numSezioni() const { return m_griglia.righe / (numCondizioni() + 1); }

    // "A&pplica" for n values, S sections and the labels: would the grid
    // lose a value other than 0 (in a section or a column that goes)?
    bool scartaValori(int n, int s) const;
    // Rebuilds the grid keeping the values of the sections and columns that
    // are still there, each shown with the new decimals when that changes
    // nothing of its value (else as it was typed); the new cells are 0.
    void applica(int n, int s, std::string_view etichette, int decimali);

    // "%.*f" of 0 into every value cell of n values and S sections that
    // the grid has.
    void azzeraValori(int n, int s, int decimali);

    // The number a cell shows; a cell outside the grid reads 0.
    double numero(int riga, int colonna) const;
    // Writes "%.*f" of the value into a cell of the grid (none outside it).
    void scriviNumero(int riga, int colonna, double v, int decimali);
    // A number the user gave (typed or imported) into a value cell: with
    // the grid's decimals, or with as many more as it needs, so that the
    // value used is the value given ("7.126" stays 7.126 at 2 decimals).
    void scriviNumeroDato(int riga, int colonna, double v, int decimali);
    // A value typed into a value cell: a whole number (blanks around it
    // and an empty text, which reads 0, are taken) is written by
    // scriviNumeroDato, so the cell shows the number it holds. Any other text
    // ("12,5", "1.000,5", "abc") leaves the cell as it was and gives
    // false with the message for the user (Italian, UTF-8), which names
    // the cell and says that decimals take a point; so does a number that
    // is no usable value (valoreAmmesso), with a message saying so.
    bool impostaTesto(int riga, int colonna, std::string_view testo, int decimali, std::string &errore);

    // The file's contents: the title and labels as given (Windows-1252),
    // n, S and decimals as given, the job's condition count, and for each
    // section and condition the n numbers read from the cells.
    ValoriCaratteristici valori(const std::string &titolo, const std::string &etichette, int n, int s,
                                int decimali) const;
    // Rebuilds the grid from a file (labels converted from Windows-1252)
    // and places its values by condition position, with the file's
    // decimals (decimaliMostrati) or more where those would change a value
    // (scriviNumeroDato). A file for more conditions than the job has: the values of
    // the extra conditions are passed over, the sections stay aligned.
    void caricaValori(const ValoriCaratteristici &v);

    // Multiplies the values of one column of every section and condition.
    // Nothing when the column is not a value column or the factor is
    // exactly 1. True when cells were rewritten. A product that is no
    // usable value (valoreAmmesso) leaves every cell as it was: false, with
    // an error box naming the factor.
    bool moltiplicaColonna(int colonna, double fattore, int decimali);

    // Reads a text file's contents into the grid for n values and S
    // sections: per section nCond data lines of exactly n numbers each, then
    // a separator line between sections. The whole file is checked first: a
    // missing, too short or non-separator line (error 20050), a text that is
    // no number (error 10387, leggiNumeriRiga) or a data line with another
    // count of numbers (error 20660, which names the line) refuses it whole,
    // with the grid as it was (false).
    // Else the values start from zeros, then take the rows read. Lines may
    // end in LF, CRLF or CR.
    bool importaTesto(std::string_view testo, int n, int s, int decimali);

    // Fills `risultato` with the combinations of `lista` applied to the
    // values (editors/ValoriApplicati.h): for each section and
    // combination the sums over the conditions whose coefficient counts
    // (|c| >= 0.001) of coefficient x value, Ex and Ey composed with Ez by
    // the square root of the sum of squares when `indici.ez` is set, and
    // with the torsion conditions by the unfavourable sum unless the
    // torsion is in the combinations' own coefficients of Etx and Ety
    // (`torsioneNeiCoefficienti`).
    void applicaCombinazioni(ValoriApplicati &risultato, const GestCombinazioni2 &lista, int s, int n, int decimali,
                             const IndiciSisma &indici, bool torsioneNeiCoefficienti) const;

    // The cell texts, as the dialog shows them; they change only through
    // the operations above.
    const GrigliaTesti &griglia() const { return m_griglia; }

private:
    // Tests put texts into cells that no operation writes (a word, a
    // number followed by letters) to check how they read.
    friend struct ProvaGrigliaValoriCaratt;

    GrigliaTesti m_griglia;
    std::vector<std::string> m_nomi;
    std::vector<std::string> m_intestazioni;
};

// The mini-HTML texts of a grid of applied combinations: the header of a
// column ("Combinazione", "Sez" and the labels), the number of a
// combination (column 0) and of a section (column 1), both from 1.
std::string intestazioneApplicate(int colonna, const std::vector<std::string> &etichette);
std::string testoNumeroCombinazione(int numero);
std::string testoNumeroSezione(int numero);
