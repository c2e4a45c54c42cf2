#pragma once
// What the combination editor holds and does, without its widgets: the six
// grids (one per tab), the six working lists that follow them, the texts
// of the tabs and count labels, and the commands that change the grids.
// The dialog (editors/gui/TDlgCombiCarGlob2) shows the grids and calls
// these; the generation appends to the working lists.
//
// Pages (tabs), in the order of editors/PagineCombinazioni.h; a page keeps
// its index when other tabs are hidden, and every command that works on
// the current tab picks its grid by it:
//
//   page  grid                          working list code   job list
//   0     SLU (or allowable stresses)   0 (6)               SLU
//   1     SLE frequent                  2                   frequent
//   2     SLE quasi-permanent           3                   quasi-permanent
//   3     SLE rare                      1                   rare
//   4     SLD                           4                   SLD
//   5     SLU accidental                5                   accidental
//
// While the editor is open the job's lists are not touched: the grids
// show them where they are (GrigliaCombinazioni::mostraLista), keep apart
// only what the commands change, and the lists take that only when the
// editor closes with OK (editors/InputCombinazioni.h).

#include "editors/GrigliaCombinazioni.h"
#include "editors/PagineCombinazioni.h"
#include "model/ModoTorsione.h"
#include "model/OrigineListe.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ContestoLavoro;
class DatiCombiGlob;
class GestCombinazioni2;
class GestCondizioni2;
class VistaCombinazione;
struct ModelloLavoro;

// What the manual input dialog is given and gives back (Add manual,
// Modify, Duplicate).
struct InputCombinazione
{
    enum Modo { AGGIUNGI = 0, MODIFICA = 1 };
    enum Posizione { INSERISCI_PRIMA = 0, IN_ULTIMA_POSIZIONE = 1 };

    int modo = AGGIUNGI;            // 1 also for Duplicate
    int pagina = 0;                 // the editor's current page
    std::string titolo;             // the caption (UTF-8); empty: the dialog's own
    bool tipoAbilitato = true;      // the kind selector
    bool posizioneAbilitata = true; // the position choice
    int posizione = IN_ULTIMA_POSIZIONE;
    // The kind chosen: 0 SLU static, 1 SLU seismic, 2 frequent,
    // 3 quasi-permanent, 4 rare, 5 SLD, 6 accidental (one item under
    // allowable stresses).
    int tipo = 0;
    // By condition position. Given: the text to show as each condition's
    // total (Modify, Duplicate). Given back: the total of the row that
    // lists the condition, nothing for a condition the dialog does not list.
    std::vector<std::optional<std::string>> totali;
    // Given: do Etx and Ety have coefficients in the editor's lists
    // (EditorCombinazioni::torsioneNeiCoefficienti)? Unset: the job's.
    std::optional<bool> torsioneNeiCoefficienti;
};

class EditorCombinazioni
{
public:
    static constexpr int kPagine = kPagineCombinazioni;
    using Pagina = PaginaCombinazioni;
    using enum PaginaCombinazioni;

    // The grids with one row per load condition, filled from the job's
    // lists; the working lists read back from the grids.
    explicit EditorCombinazioni(ModelloLavoro &modello);
    ~EditorCombinazioni();
    EditorCombinazioni(const EditorCombinazioni &) = delete;
    EditorCombinazioni &operator=(const EditorCombinazioni &) = delete;

    ModelloLavoro &modello() const { return m_modello; }
    DatiCombiGlob &datiGlob() const { return m_dati; }
    GestCondizioni2 &condizioni() const;
    ContestoLavoro &contesto() const;
    // The job's method as the combination data keep it: anything but
    // limit states (1) is allowable stresses.
    bool tensioniAmmissibili() const;
    // Number of load conditions (condition rows of every grid).
    int numeroCondizioni() const { return m_n; }

    // ---- pages ----
    GrigliaCombinazioni &griglia(int pagina) { return m_griglie[std::size_t(pagina)]; }
    const GrigliaCombinazioni &griglia(int pagina) const { return m_griglie[std::size_t(pagina)]; }
    // The working list, as its grid reads (rebuilt first when the grid
    // changed since).
    GestCombinazioni2 &listaLavoro(int pagina);
    // The job's list of the page (DatiCombiGlob::Lista).
    static int listaLavoroDati(int pagina);
    std::int32_t codiceLista(int pagina) const;
    // Caption of the tab.
    std::string titoloScheda(int pagina) const;
    bool schedaVisibile(int pagina) const;
    // Does the page's count label show a count? (Under allowable stresses
    // only the first one does.)
    bool etichettaImpostata(int pagina) const;
    // The count label: "Combinazioni SLU: %d" and the others.
    std::string testoEtichetta(int pagina) const;
    // Is there a combination column in any grid?
    bool qualcheCombinazione() const;
    // Has a command or a generation changed a grid since the editor
    // opened, so that Cancel would lose what was done?
    bool modificato() const { return m_modificato; }
    // The texts of column 0 of the grids: "Combinazioni->" and the names
    // (UTF-8), for fitting that column.
    std::vector<std::string> testiColonnaNomi() const;

    // ---- grids and working lists ----
    // The grid of the page shows the list (one column per combination,
    // numbered 1, 2, 3 ...): the page's job list is read where it is, any
    // other list is copied. When the list is the page's own working list
    // it stays as it is; any other list is read back into the working list.
    void riempiGriglia(int pagina, const GestCombinazioni2 &lista);
    // The text of the coefficient of the condition at `posizione` in a
    // combination of `lista`: empty when that list leaves the condition
    // out, else testoCoefficiente.
    std::string testoCoefficiente(int posizione, const GestCombinazioni2 &lista, const VistaCombinazione &c) const;
    // The grid of the page changed its columns: its working list is read
    // back from it (emptied, then DatiCombiGlob::leggiGriglia) before it is
    // next used, so that a run of commands on a large grid reads it once.
    void ricostruisciLista(int pagina);

    // ---- commands ----
    // Add manual: the page of the kind chosen in the input dialog (under
    // allowable stresses always the first).
    int paginaManuale(int tipo) const;
    // Add manual after OK: a new column on `pagina` with each condition's
    // total (empty where the page's list leaves the condition out); with
    // "insert before" it goes to `colonnaCorrente` of that grid (the first
    // column when that is 0). The column it ends in.
    int aggiungiManuale(int pagina, const InputCombinazione &esito, int colonnaCorrente);
    // What the input dialog is given for Modify (duplica false) or
    // Duplicate of column X of the page.
    InputCombinazione inputModifica(int pagina, int colonna, bool duplica) const;
    // Modify after OK: column X takes the totals; empty for Etx and Ety
    // without torsion coefficients, and for Ex, Ey, Ez in the SLE lists. A
    // cell whose total reads as the cell reads keeps its value as it was.
    void modifica(int pagina, int colonna, const InputCombinazione &esito);
    // Duplicate after OK: a new column with every total (0 where the dialog
    // lists no row); "insert before" puts it at the current column. The
    // column it ends in.
    int duplica(int pagina, const InputCombinazione &esito, int colonnaCorrente);
    // Moves the combination of column X one place left or right; false
    // when there is nothing to move (fewer than two columns, X at that end
    // or no column).
    bool sposta(int pagina, int colonna, bool sinistra);

    // The seismic torsion mode of the working lists: the job's at the
    // start (recorded, or what its combinations show), the program
    // option's after a generation that made seismic combinations
    // (OpzioniGenerazione::genera); the job takes it on OK.
    ModoTorsione modoTorsione() const { return m_modoTorsione; }
    // A generation records the mode its combinations follow.
    void impostaModoTorsione(ModoTorsione modo) { m_modoTorsione = modo; }
    // Do Etx and Ety have coefficients in the grids? By the lists' mode,
    // the program option when they have none: combinations made with
    // torsion coefficients keep them while the option is off now.
    bool torsioneNeiCoefficienti() const;
    // The mode the working lists show: modoTorsione(), else what their
    // combinations tell.
    ModoTorsione modoTorsioneListe();
    // Does a working list hold a seismic combination?
    bool listeConCombinazioniSismiche();

    // What the working lists were made for: the job's at the start
    // (DatiCombiGlob::sceltaListe); the job's current choice once
    // combinations are added to grids that were all empty (generated,
    // imported or typed now). The job takes it on OK.
    const SceltaCombinazioni &origineListe() const { return m_origineListe; }
    // Combinations are about to be added to the grids: when none is left
    // in any grid, what comes is made for the job's current choice.
    void primaDiAggiungere();
    // Do the grids hold combinations made for another choice than the
    // job's current one?
    bool listeDiAltraScelta() const;

private:
    std::vector<const GestCombinazioni2 *> listeLavoro();
    // Totals read as numbers: the text's number, 0 without a row.
    double totale(const InputCombinazione &esito, int posizione) const;
    // The new last column moved to X (1 when X is 0).
    int inserisciPrima(int pagina, int colonnaCorrente);
    std::vector<bool> esclusi(std::int32_t codice) const;
    // Does the list of that code leave the condition at `posizione` out?
    bool escluso(int posizione, std::int32_t codice) const;

    ModoTorsione m_modoTorsione = ModoTorsione::NON_REGISTRATO;
    SceltaCombinazioni m_origineListe;
    ModelloLavoro &m_modello;
    DatiCombiGlob &m_dati;
    int m_n = 0;
    std::array<GrigliaCombinazioni, kPagine> m_griglie;
    std::array<std::unique_ptr<GestCombinazioni2>, kPagine> m_liste;
    std::array<bool, kPagine> m_daRileggere{};
    bool m_modificato = false;
};
