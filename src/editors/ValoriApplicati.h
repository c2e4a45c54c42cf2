#pragma once
// One combination list applied to the characteristic values, kept as
// numbers: for each section, each combination in list order, the n values
// in column order (the order of "combapplicate.int"). Each value is kept
// as its text "%.*f" reads back, so that the grid, the zeroing of repeated
// rows and every file take the number the user sees; a value that shows
// as zero is kept as 0 (never "-0.00").
//
// The grid the dialog shows over it has n + 2 columns and (count + 1) x S
// rows: row 0 the header; combination k (from 0) of section s (from 0) in
// row (count + 1) x s + k + 1, with its number in column 0, the section
// number in column 1 and the values in columns 2..n + 1; the rows
// (count + 1) x s for s from 1 are empty and separate the sections. Its
// texts are made when asked for, one cell at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GestCombinazioni2;

// The number the text "%.*f" of `v` reads back as, 0 when that text shows a
// zero; `v` itself when it is not finite (its text is no number).
double valoreMostrato(double v, int decimali);

struct ValoriApplicati
{
    std::int32_t conta = 0;      // combinations of the list
    std::int32_t numSezioni = 0;
    std::int32_t numCaratt = 0;
    std::int32_t numDecimali = 0;
    // False when nothing was applied (no value or no condition): every value
    // cell of the grid is empty and reads 0.
    bool calcolati = false;
    std::vector<double> valori;          // S x count x n
    // S x count: rows zeroed as repeats, shown "0"; empty until repeats
    // were looked for (azzeraIdentiche), none zeroed.
    std::vector<std::uint8_t> azzerate;

    std::size_t posizione(int s, int k) const { return std::size_t(s) * std::size_t(conta) + std::size_t(k); }
    double valore(int s, int k, int j) const
    {
        return calcolati ? valori[posizione(s, k) * std::size_t(numCaratt) + std::size_t(j)] : 0.0;
    }
    // The value as the files take it: a value that is no number (its text
    // "inf" or "nan") reads 0.
    double numero(int s, int k, int j) const;
    bool azzerata(int s, int k) const { return calcolati && !azzerate.empty() && azzerate[posizione(s, k)] != 0; }
    // The text of a value cell: "%.*f", "0" in a zeroed row, empty when
    // nothing was applied.
    std::string testo(int s, int k, int j) const;

    // Grid rows and columns, and where a grid row falls: false for the
    // header and the separating rows.
    int righe() const { return (conta + 1) * numSezioni; }
    int colonne() const { return numCaratt + 2; }
    bool rigaValori(int riga, int &s, int &k) const;

    // "&Azzera identiche": in each section, a row whose n values a later
    // row of the same section repeats exactly is zeroed (shown "0"); every
    // other row shows its values again.
    void azzeraIdentiche();
};

// Applies a list: `termini` holds, for each section, condition and column
// (S x nCond x n), what the condition adds per unit coefficient. Each value
// is the sum, in condition order, of coefficient x term over the
// conditions whose coefficient counts (|c| >= 0.001).
void applicaLista(ValoriApplicati &risultato, const GestCombinazioni2 &lista, const std::vector<double> &termini,
                  int nCond, int s, int n, int decimali);
