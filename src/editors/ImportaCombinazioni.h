#pragma once
// The combination editor's import: combinations read from a text file of
// numbers and appended to the grids of their kinds.
//
// The file: one combination per line (lines end in LF, CRLF or CR); on a
// line, numbers separated by blanks, tabs or ';' (a run of them counts as
// one). The first n numbers are the coefficients of the job's n load
// conditions in list order, the next one is the kind of the combination,
// which picks its grid:
//
//   kind    0 or 6  1     2          3                4    5            other
//   grid    SLU     rare  frequent   quasi-permanent  SLD  accidental   the current tab
//
// Kinds are compared exactly (1.5 picks the current tab). A line holds n
// or n + 1 numbers: without the kind it is an SLU combination. Blanks and
// tabs before the first number are passed over, while a ';' there stands
// for a first number 0. A line with nothing but separators is skipped, and
// so is a UTF-8 byte order mark at the start of the file.
//
// The whole file is checked before anything is added: a character that
// cannot be part of a number (error 20046), a number that is not one whole
// decimal number (error 10371), a line of fewer than n or more than n + 1
// numbers (error 20661, which names the line: no coefficient is made up,
// and none of a file written for other conditions is taken), more than
// 20000 combinations or a file too large stop the import with a message,
// and no combination of the file is added.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class EditorCombinazioni;

// The combinations read: `righe` rows of n + 1 numbers (n coefficients,
// then the kind).
class TabellaImport
{
public:
    static constexpr int kMassimoRighe = 20000;

    TabellaImport() = default;
    // Empty, for rows of n coefficients (none below 0).
    explicit TabellaImport(int n) : m_n(n > 0 ? n : 0) {}

    int n() const { return m_n; }
    int righe() const { return m_righe; }
    double coefficiente(int riga, int i) const { return m_valori[indice(riga) + std::size_t(i)]; }
    double tipo(int riga) const { return m_valori[indice(riga) + std::size_t(m_n)]; }

    // Appends a row of n coefficients, then the kind; a row without the
    // kind is of kind 0 (SLU). The caller has checked the count.
    void aggiungiRiga(const std::vector<double> &numeri);

private:
    std::size_t indice(int riga) const { return std::size_t(riga) * std::size_t(m_n + 1); }

    int m_n = 0;
    int m_righe = 0;
    std::vector<double> m_valori; // row by row
};

// The characters a number is made of.
inline constexpr const char *kCaratteriNumeroImport = "-+1234567890.Ee";
// An import file larger than this holds no list of combinations.
inline constexpr std::size_t kMassimoFileImport = std::size_t(64) << 20;

// Reads the text of an import file for n conditions into `tabella`. On a
// fault the error is shown and the table is left with no rows; false.
bool leggiTestoImport(std::string_view testo, int n, TabellaImport &tabella);
// The same from a file (TDlgCombiCarGlob2::leggiFileImport); a file that
// cannot be read or is too large is told too.
bool leggiFileImport(const std::string &percorso, int n, TabellaImport &tabella);

// The editor's page (tab) of a kind; `paginaCorrente` for any other value.
int paginaImport(double tipo, int paginaCorrente);

// Appends one column per row to the grid of its kind, with every
// coefficient as a number (conditions that the grid's list leaves out
// too), and has the working lists of the grids that received columns read
// back. The pages that changed, in page order.
std::vector<int> importaCombinazioni(EditorCombinazioni &editor, const TabellaImport &tabella, int paginaCorrente);
