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
// A grid that shows a list (mostraLista) does not copy it: its columns
// point at the list's combinations and read them where they are; a column
// the user changes, and every column added, keeps its own cells (a number
// and a state each). So a grid of a million combinations opens at once
// and costs a few bytes per column, and the editor can tell which values
// the user touched: those alone are rounded to what their text shows
// (valoreScritto).

#include <cstdint>
#include <memory>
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

class LetturaLista;

class GrigliaCombinazioni
{
public:
    GrigliaCombinazioni() = default;
    // The condition rows (names as the model keeps them, Windows-1252);
    // every combination column goes.
    explicit GrigliaCombinazioni(std::vector<std::string> nomiCondizioni);

    // The grid shows the list: one column per combination, the rows that
    // `fuori` marks (conditions the list leaves out) empty. The list must
    // stay as it is while the grid shows it.
    void mostraLista(std::shared_ptr<const LetturaLista> lista, std::vector<std::uint8_t> fuori);
    // The list the grid was last filled from by mostraLista (none).
    const LetturaLista *listaMostrata() const { return m_lista.get(); }
    // Combination index in listaMostrata of column c, or -1 for a column of
    // the grid's own (added, or changed since).
    int combinazioneDellaLista(int c) const
    {
        const std::int32_t k = m_colonne[std::size_t(c - 1)];
        return k >= 0 ? k : -1;
    }
    // Do the grid's columns still read the list's combinations unchanged,
    // one for one and in order (nothing added, moved, removed or edited)?
    bool comeLaLista() const;
    // The rows the shown list leaves out (one mark per row).
    const std::vector<std::uint8_t> &righeFuori() const { return m_fuori; }
    // Indices of the list's combinations that hold a value other than 0 in
    // a row the list leaves out (shown empty, so the grid reads 0 there).
    const std::vector<std::int32_t> &combinazioniConValoriFuori() const { return m_valoriFuori; }

    // Number of condition rows (the grid's rows less the fixed one).
    int righe() const { return int(m_nomi.size()); }
    // Number of combination columns (the grid's columns less the fixed one).
    int colonne() const { return int(m_colonne.size()); }
    bool isVuota() const { return m_colonne.empty(); }
    const std::string &nomeCondizione(int r) const { return m_nomi[std::size_t(r - 1)]; }
    const std::vector<std::string> &nomiCondizioni() const { return m_nomi; }
    // Header of column c: "%5d" of c.
    static std::string intestazione(int c);

    // ---- cells (c from 1 to colonne(), r from 1 to righe()) ----
    bool cellaVuota(int c, int r) const;
    // The cell's text: empty, or the coefficient text.
    std::string testo(int c, int r) const;
    // The cell read back from its text (empty reads 0).
    double valore(int c, int r) const;
    // The value as it was put in, before its text rounds it.
    double valoreGrezzo(int c, int r) const;
    // What the job keeps for the cell: a value read from a list as it is,
    // one put in by impostaValore as its text reads back (valore), an empty
    // cell 0.
    double valoreScritto(int c, int r) const;
    // A value put in by the user (typed, imported, computed by a command).
    void impostaValore(int c, int r, double v);
    // A value copied from a list, kept as it is.
    void impostaValoreLista(int c, int r, double v);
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
    enum Stato : std::uint8_t { VUOTA = 0, DA_LISTA = 1, IMPOSTATA = 2 };
    // Column c's own cells (the column becomes the grid's own first).
    std::size_t cellaPropria(int c, int r);
    std::size_t indiceProprio(std::int32_t colonna, int r) const
    {
        return std::size_t(-colonna - 1) * m_nomi.size() + std::size_t(r - 1);
    }
    void imposta(int c, int r, double v, Stato stato);

    std::vector<std::string> m_nomi;
    std::shared_ptr<const LetturaLista> m_lista;
    std::vector<std::uint8_t> m_fuori; // rows the list leaves out
    std::vector<std::int32_t> m_valoriFuori;
    // Column by column: the combination index in m_lista (>= 0), or
    // -(k + 1) for the grid's own column k.
    std::vector<std::int32_t> m_colonne;
    bool m_comeLaLista = false;
    // The grid's own columns, k by k, n cells each.
    std::vector<double> m_valori;
    std::vector<std::uint8_t> m_stato;
    std::int32_t m_proprie = 0;
};
