#pragma once
// What the generation options dialog holds and does, without its widgets:
// the three boxes of each load condition (active, favourable/unfavourable,
// sign change), the contemporaneity matrix with the condition it is shown
// for, the seismic gamma and the three generation options of the job, and
// the generation itself into the combination editor's working lists.
//
// The boxes start from the flags stored in each condition; a generation
// stores them back on the conditions (the flags of the condition records),
// so that the job keeps the choices its combinations were made with and the
// next opening shows them.
//
// Under allowable stresses the job's code and seismic formula variant read
// 0 for as long as the options are open (the generator then works with
// code 0 and variant 0); closing puts them back.

#include "editors/AspettoGenerazione.h"
#include "model/DatiCombiGlob.h"
#include "model/ParametriGenerazione.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ContestoLavoro;
class EditorCombinazioni;
class GestCondizioni2;

class OpzioniGenerazione
{
public:
    // The three box columns of a condition row.
    enum Colonna { ATTIVA = 0, FAV_SFAV = 1, SEGNO = 2 };
    // The three generation options, in this order.
    enum Opzione { ANNULLA_VARIABILI = 0, OMETTI_FAVOREVOLI = 1, G1_G2_INSIEME = 2 };
    using Opzioni = std::array<bool, 3>;

    // Reads "indiceCont.din" (every pair contemporaneous when it cannot be
    // read; a file that is there but cannot be read is told) and takes the
    // job's options and gammas as the initial ones.
    explicit OpzioniGenerazione(EditorCombinazioni &editor);
    // Puts the code and variant back when chiudi has not.
    ~OpzioniGenerazione();
    OpzioniGenerazione(const OpzioniGenerazione &) = delete;
    OpzioniGenerazione &operator=(const OpzioniGenerazione &) = delete;

    bool tensioniAmmissibili() const { return m_tensioniAmmissibili; }
    AspettoGenerazione aspetto() const;
    // The job's three options (the boxes' starting states).
    Opzioni opzioniLavoro() const;

    // ---- the load conditions, one row each by position ----
    int numeroCondizioni() const { return m_n; }
    // "%2d) %s - %s - %s": ID, name, load-type name, description (UTF-8).
    std::string testoCondizione(int posizione) const;
    // Which of the three boxes the row has: none for Ez under variant 0 and
    // for Etx and Ety without torsion coefficients; no "Fav/Sfav" for the
    // seismic kinds.
    std::array<bool, 3> caselle(int posizione) const;
    bool spunta(int posizione, int colonna) const;
    void impostaSpunta(int posizione, int colonna, bool valore);
    // "Tutti" / "Nessuno" of a column: every row that has that box.
    void impostaColonna(int colonna, bool valore);
    // The flags of a generation run: the state of each box, 0 where the row
    // has none, 0 past the conditions.
    FlagCondizioni flagCondizioni() const;

    // ---- contemporaneity ----
    // The condition the contemporaneity boxes are shown for, by position.
    int selezionata() const { return m_selezionata; }
    void seleziona(int posizione);
    // "Condizioni di carico contemporanee a %s" with its name (UTF-8); the
    // second for the condition at a position.
    std::string titoloContemporanee() const;
    std::string titoloContemporanee(int posizione) const;
    // The selected condition's own row has no text and no box; the seismic
    // kinds have no box under variant 0, nor Etx and Ety without torsion
    // coefficients.
    bool rigaContemporaneaVuota(int posizione) const { return posizione == m_selezionata; }
    bool haCasellaContemporanea(int posizione) const;
    // A box is checked when the matrix lets the two act together.
    bool contemporanea(int posizione) const;
    // Stores the boxes as shown (by position): 1 for a checked box, 0 for a
    // cleared one, both entries of each pair; the entries of a row without
    // a box (the selected condition's own row too) stay as they are.
    void aggiornaContemporanee(const std::vector<bool> &spunte);
    // "Tutti" / "Nessuno": every box, then stored.
    void impostaTutteContemporanee(bool valore);
    // "Tutte contemporanee": the whole matrix to 1.
    void tutteContemporanee();
    const MatriceContemporaneita &matrice() const { return m_matrice; }

    // ---- seismic gamma ----
    // The range of the gamma field: a gamma of 0 or less would take the
    // seismic action out of every seismic combination.
    static constexpr double kGammaMinimo = 0.01;
    static constexpr double kGammaMassimo = 10.0;
    // Variants 0 and 1 show their gamma for editing; the others use 1.0.
    bool gammaModificabile() const;
    double gammaSismico() const;

    // ---- commands ----
    // The load-type archive, then the seismic load types added and the
    // conditions' types resolved again, so the generation uses the
    // factors as edited.
    void archivio();

    struct Esito
    {
        bool completa = true;        // false when the user stopped it
        std::int32_t eliminate = 0;  // combinations removed as equal or empty
        std::vector<int> pagineRiempite; // editor pages shown again
        bool matriceScritta = true;
        // How the run ended; after the ceiling or a Cancel the working lists
        // are as they were and no grid is filled again.
        FermataGenerazione fermata = FermataGenerazione::NESSUNA;
    };
    // "Genera combinazioni": stores the gamma (of variant 0 or 1) and the
    // options in the job, the boxes on the conditions (a row's flag without
    // a box stays; the job is marked modified when one changed), runs the chosen passes into the editor's working
    // lists, shows the grids they fill again, writes "indiceCont.din" (error
    // 10317 when it cannot) and warns with the number of combinations
    // removed (20019) when there were any. `avanzamento` hears the progress
    // of the run and may cancel it. A run whose seismic combinations would
    // follow another torsion mode than those the working lists hold is
    // refused with a warning (the lists as they were, fermata ANNULLATA);
    // a run records its mode in the editor (EditorCombinazioni::impostaModoTorsione).
    Esito genera(double gamma, const Opzioni &opzioni, const PassiGenerazione &passi,
                 const AvanzamentoGenerazione &avanzamento = {});
    bool generata() const { return m_generata; }

    // Every close: after a generation the gamma and the options are stored
    // again and the job is marked modified when one of them changed since
    // the options opened; without a generation nothing is stored. Under
    // allowable stresses the code and variant are put back.
    void chiudi(double gamma, const Opzioni &opzioni);

private:
    // Would the run's seismic combinations be made in another torsion mode
    // than the seismic combinations the working lists hold? Then the user
    // is told and nothing is generated.
    // The grids hold combinations made for another method or code than the
    // job's: told (20705), and nothing is generated.
    bool sceltaInConflitto();
    bool torsioneInConflitto(const PassiGenerazione &passi);
    // After a run: the mode of the working lists.
    void registraModoTorsione(const PassiGenerazione &passi);
    void ripristinaNormativa();
    void memorizza(double gamma, const Opzioni &opzioni);
    void memorizzaSpunte();
    std::int32_t tipo(int posizione) const;

    EditorCombinazioni &m_editor;
    ContestoLavoro &m_contesto;
    GestCondizioni2 &m_condizioni;
    bool m_tensioniAmmissibili = false;
    bool m_normativaDaRipristinare = false;
    std::int32_t m_codiceSalvato = 0;
    std::int32_t m_varianteSalvata = 0;
    double m_gammaDM96Iniziale = 0.0;
    double m_gammaOrdinanzaIniziale = 0.0;
    std::array<std::uint8_t, 3> m_opzioniIniziali{};
    int m_n = 0;
    std::vector<std::array<bool, 3>> m_spunte;
    int m_selezionata = 0;
    MatriceContemporaneita m_matrice;
    bool m_generata = false;
};
