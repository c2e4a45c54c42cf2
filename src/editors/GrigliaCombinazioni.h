#pragma once
// One grid of the combination editor without the widget: a row per load
// condition (its name in the fixed column 0), a column per combination
// (its number in the fixed row 0), and in each cell the coefficient of that
// condition in that combination, or nothing for a condition that the
// list leaves out.
//
// Coordinates are those of the grid on screen: column c from 1 is the c-th
// combination, row r from 1 the condition at position r - 1; row 0 and
// column 0 are the fixed ones.
//
// A cell is shown as its coefficient text and read back from it, so the
// grid keeps each cell as a number and an empty mark (9 bytes) rather than
// as text: what it shows and what it reads are both made from the number
// on demand. Grids of a few hundred thousand combinations stay small and
// fill at once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text of a coefficient in the editor's grids: "%.3f" with one
// trailing '0' taken off (1.350 shows as 1.35, 1.000 as 1.00, 0.123 stays).
std::string testoCoefficiente(double valore);
// A cell text read back: an empty cell reads 0; otherwise the longest
// number at its start, leading blanks skipped; text that does not begin
// with a number reads 0.
double leggiCella(std::string_view testo);
// The value a cell shows, read back from its text (a coefficient rounded
// to three decimals as its text rounds it).
double valoreMostrato(double valore);

class GrigliaCombinazioni
{
public:
    GrigliaCombinazioni() = default;
    // The condition rows (names as the model keeps them, Windows-1252);
    // every combination column goes.
    explicit GrigliaCombinazioni(std::vector<std::string> nomiCondizioni);

    // Number of condition rows (the grid's rows less the fixed one).
    int righe() const { return int(m_nomi.size()); }
    // Number of combination columns (the grid's columns less the fixed one).
    int colonne() const { return m_colonne; }
    bool isVuota() const { return m_colonne == 0; }
    const std::string &nomeCondizione(int r) const { return m_nomi[std::size_t(r - 1)]; }
    const std::vector<std::string> &nomiCondizioni() const { return m_nomi; }
    // Header of column c: "%5d" of c.
    static std::string intestazione(int c);

    // ---- cells (c from 1 to colonne(), r from 1 to righe()) ----
    bool cellaVuota(int c, int r) const { return m_vuota[indice(c, r)] != 0; }
    // The cell's text: empty, or the coefficient text.
    std::string testo(int c, int r) const;
    // The cell read back from its text (empty reads 0).
    double valore(int c, int r) const;
    // The value as it was put in, before its text rounds it.
    double valoreGrezzo(int c, int r) const { return m_valori[indice(c, r)]; }
    void impostaValore(int c, int r, double v);
    void svuotaCella(int c, int r);

    // ---- columns ----
    // Appends a column with every cell empty; its number.
    int aggiungiColonna();
    // Exchanges the cells of two columns in rows 1 to n; the headers keep
    // their numbers.
    void scambiaColonne(int a, int b);
    // Moves column `da` to position `a` by exchanges with its neighbours
    // (the columns between shift by one), as repeated scambiaColonne.
    void spostaColonna(int da, int a);
    // Removes columns prima..ultima; the later ones move left and are
    // numbered again from 1.
    void rimuoviColonne(int prima, int ultima);
    // Back to the names column alone.
    void svuota();
    void riservaColonne(int m);

private:
    std::size_t indice(int c, int r) const
    {
        return std::size_t(c - 1) * m_nomi.size() + std::size_t(r - 1);
    }

    std::vector<std::string> m_nomi;
    int m_colonne = 0;
    std::vector<double> m_valori;      // column by column
    std::vector<std::uint8_t> m_vuota; // the same layout
};
