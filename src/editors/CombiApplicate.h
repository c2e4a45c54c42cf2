#pragma once
// The rules of the applied-combinations dialog without its widgets: its
// six grids of applied values, which of them are shown, the zeroing of
// repeated rows, and what each export and "combapplicate.int" take from
// the grids.
//
// A grid (one per list) holds its values as numbers (editors/
// ValoriApplicati.h, where its rows and columns are laid out) and makes a
// cell's text only when asked: the combination number "%5d" in column 0,
// the section number "%3d" in column 1, the applied values "%.*f" in
// columns 2..n + 1. Every value is kept as its text reads back, so every
// writer writes the value as shown.

#include "editors/CombinazioniApplicate.h"
#include "editors/FoglioXml.h"
#include "editors/PagineCombinazioni.h"
#include "editors/ValoriApplicati.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ContestoLavoro;
class DatiCombiGlob;
class GrigliaValoriCaratt;
struct IndiciSisma;
struct ModelloLavoro;

class CombiApplicate
{
public:
    // The grids, one per page of editors/PagineCombinazioni.h, in the order
    // of the dialog's tabs; each shows the page's list and has the page's
    // name in the text and spreadsheet exports.
    enum Griglia {
        GRIGLIA_SLU = PAGINA_SLU, // the first list: SLU, or allowable stresses
        GRIGLIA_FREQUENTI = PAGINA_FREQUENTE,
        GRIGLIA_QUASI_PERMANENTI = PAGINA_QUASI_PERMANENTE,
        GRIGLIA_RARE = PAGINA_RARA,
        GRIGLIA_SLD = PAGINA_SLD,
        GRIGLIA_ECCEZIONALI = PAGINA_ECCEZIONALE,
    };
    static constexpr int kNumeroGriglie = kPagineCombinazioni;

    // `metodo` as the job's combination data hold it (1 limit states,
    // 0 allowable stresses), and the job's seismic formula variant.
    CombiApplicate(std::int32_t metodo, std::int32_t formulaSismica);

    std::int32_t metodo() const { return m_metodo; }
    std::int32_t formulaSismica() const { return m_formulaSismica; }
    bool tensioniAmmissibili() const;
    // Is the grid's tab shown? The first always; under allowable stresses
    // no other; under limit states all but SLD with formula variant 0.
    bool mostrata(int griglia) const;

    // Applies the job's six lists to the characteristic values: n values,
    // S sections, shown with `decimali` decimals.
    void riempi(const GrigliaValoriCaratt &valori, const DatiCombiGlob &dati, const IndiciSisma &indici,
                bool torsioneNeiCoefficienti, int n, int s, int decimali);

    // The grid's rows and columns, and the text of a cell (UTF-8, mini-HTML
    // in the header row and the first two columns), as the dialog shows it.
    int righe(int griglia) const { return m_tabelle[std::size_t(griglia)].righe(); }
    int colonne(int griglia) const { return m_tabelle[std::size_t(griglia)].colonne(); }
    std::string testo(int griglia, int riga, int colonna) const;
    // Are a cell's row or column fixed (the header row, the two number
    // columns)?
    static bool fissa(int riga, int colonna) { return riga < 1 || colonna < 2; }
    // The number a cell shows; 0 outside the values.
    double numero(int griglia, int riga, int colonna) const;
    // Row of combination k (from 0) of section s in a grid.
    int riga(int griglia, int s, int k) const { return (conta(griglia) + 1) * s + k + 1; }

    // "&Azzera identiche" on one grid: in each section, a row whose n
    // numbers a later row of the same section repeats exactly shows "0" in
    // every value cell and holds zeros; the others show "%.*f" again.
    void azzeraIdentiche(int griglia);
    // On every grid that holds combinations and is shown (the first four
    // grids count as shown).
    void azzeraTutteIdentiche();

    // The text export: for each exported grid its name, "Sezione   1", one
    // line of "%14.*f" values per combination (one blank before a value
    // that fills its 14 places: editors/ColonneTesto.h), "Sezione %3d" before each
    // further section, two line breaks after the grid. Line breaks "\n".
    std::string testoTesto() const;
    std::string testoTestoStato(int griglia, const char *nome) const;

    // The exchange file for the section and footing programs: all
    // sections (sezione 0) or one (1..S). Line breaks "\n"; no line break
    // at the end.
    std::string testoMgx(int sezione) const;

    // The SpreadsheetML sheets of the exported grids. They read the values
    // when they are written, so they are written while this object lives.
    std::vector<FoglioXml> fogliXml() const;
    FoglioXml foglioXml(int griglia, const char *nome) const;

    // The contents of "combapplicate.int" as a view of the grids' values,
    // which the file is written from; valid while the grids stay as they are.
    VistaCombinazioniApplicate vistaFile() const;
    // The same contents copied out of the grids.
    CombinazioniApplicate contenutoFile() const;
    // What the grids were made from, written beside "combapplicate.int".
    const OrigineApplicate &origine() const { return m_origine; }

    std::int32_t numCaratt() const { return m_numCaratt; }
    std::int32_t numSezioni() const { return m_numSezioni; }
    std::int32_t numDecimali() const { return m_numDecimali; }
    const ValoriApplicati &tabella(int griglia) const { return m_tabelle[std::size_t(griglia)]; }
    // Combinations of the grid's list.
    int conta(int griglia) const { return m_tabelle[std::size_t(griglia)].conta; }
    // The labels heading the value columns (UTF-8).
    const std::vector<std::string> &etichette() const { return m_etichette; }
    // A grid made elsewhere in place of one (its count goes with it).
    void sostituisciTabella(int griglia, ValoriApplicati tabella);

private:
    friend std::unique_ptr<CombiApplicate> creaCombiApplicate(const GrigliaValoriCaratt &valori,
                                                              ModelloLavoro &modello,
                                                              const ContestoLavoro &contesto, int n, int s,
                                                              int decimali);

    // The grids the text and spreadsheet exports write, in order.
    std::vector<int> griglieEsportate() const;

    std::int32_t m_metodo;
    std::int32_t m_formulaSismica;
    OrigineApplicate m_origine;
    std::int32_t m_numCaratt = 0;
    std::int32_t m_numSezioni = 0;
    std::int32_t m_numDecimali = 0;
    std::array<ValoriApplicati, kNumeroGriglie> m_tabelle;
    std::vector<std::string> m_etichette;
};

// "&Crea combinazioni": the job's six lists applied to the values, with
// the method of the job's combination data, its seismic formula variant
// and the torsion mode the lists were made in (DatiCombiGlob::
// modoTorsioneListe; the program option when they tell none). When the
// job has Etx or Ety and that mode differs from the program option now,
// a warning says that the combinations are applied as they were made.
// When the lists were made for another method or code than the job's
// (DatiCombiGlob::listeDiAltraScelta), a warning says so (20702).
// Null, after an error message, when the six lists would give more values
// than a file of applied combinations that can be read back holds.
std::unique_ptr<CombiApplicate> creaCombiApplicate(const GrigliaValoriCaratt &valori, ModelloLavoro &modello,
                                                   const ContestoLavoro &contesto, int n, int s, int decimali);
