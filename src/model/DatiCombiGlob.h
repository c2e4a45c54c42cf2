#pragma once
// The job's combination data: the six combination lists with their files
// in the work folder, and the job's method as the generator and the
// combination editor see it.
//
//   list                              code    file
//   SLU (or allowable stresses)       0 (6)   dati.xeu
//   SLE rare                          1       dati.xer
//   SLE frequent                      2       dati.xef
//   SLE quasi-permanent               3       dati.xeq
//   SLD                               4       dati.xed
//   SLU accidental                    5       dati.xee
//
// A combination record holds one coefficient per condition, so the lists
// are read after the conditions, with the conditions' current number.

#include "model/BaseFile.h"
#include "model/CoefficientiCombinazione.h"
#include "model/FileRecordLavoro.h"
#include "model/GestCombinazioni2.h"
#include "model/ModoTorsione.h"
#include "model/OrigineListe.h"
#include "model/ParametriGenerazione.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GestCondizioni2;
class TipoCondiz;
class SalvataggioGruppo;

// Progress of a generation run, told now and then (and between its
// steps): how many combinations the working lists and the run hold
// together. The answer false stops the run (Cancel).
using AvanzamentoGenerazione = std::function<bool(std::int64_t combinazioni)>;

// How a generation run ended.
enum class FermataGenerazione {
    NESSUNA,        // it ran to its end
    DOMANDA_LIMITE, // the user answered Yes to a limit question
    TETTO,          // it would have gone past the ceiling: the lists are as before the run
    ANNULLATA,      // the user cancelled it: the lists are as before the run
};

class DatiCombiGlob : public BaseFile
{
public:
    // The most combinations the six working lists and a run's own lists
    // may hold together (the largest combination limit): with 50 conditions
    // that is well under 1 GB. A run never grows past it.
    static constexpr std::int64_t kTettoCombinazioni = GestCombinazioni2::kMassimoCombinazioni;

    // The order in which the lists are kept (and passed to the generator).
    enum Lista { SLU = 0, RARA = 1, QUASI_PERMANENTE = 2, FREQUENTE = 3, SLD = 4, ECCEZIONALE = 5 };
    static constexpr int kNumeroListe = 6;

    DatiCombiGlob(ContestoLavoro &contesto, const GestCondizioni2 &condizioni);
    ~DatiCombiGlob() override;

    GestCombinazioni2 &lista(int l) { return *m_liste[std::size_t(l)]; }
    const GestCombinazioni2 &lista(int l) const { return *m_liste[std::size_t(l)]; }
    GestCombinazioni2 &slu() { return lista(SLU); }
    GestCombinazioni2 &rara() { return lista(RARA); }
    GestCombinazioni2 &quasiPermanente() { return lista(QUASI_PERMANENTE); }
    GestCombinazioni2 &frequente() { return lista(FREQUENTE); }
    GestCombinazioni2 &sld() { return lista(SLD); }
    GestCombinazioni2 &eccezionale() { return lista(ECCEZIONALE); }
    const GestCondizioni2 &condizioni() const { return m_condizioni; }

    // The method (1 limit states, 0 allowable stresses); the first list's
    // code follows it (0 or 6).
    void setMetodo(std::int32_t metodo);
    std::int32_t metodo() const { return m_metodo; }

    // The six files in the order xeu, xer, xef, xeq, xed, xee. A missing file
    // leaves its list empty. A file whose records do not fit the current
    // number of conditions is refused: its list stays empty and one error box
    // (20026 with the files) tells it. One of more combinations than the
    // program makes is refused too, told with its reason. When the conditions' own file was
    // refused or could not be read, every list file that holds anything is
    // refused unread: its records belong to conditions the job could not
    // open. A file that cannot be read, or one cut short or damaged (its
    // whole records before the damage are kept), is told too. The result is
    // 1 when every file was taken whole (or is missing), else 0.
    // When every list file that holds anything was refused as written for
    // the same larger number of conditions, the conditions' file (there,
    // and read whole) looks cut at a record boundary: the box says so, and
    // condizioniTagliate() is true until the next leggiDati.
    int leggiDati();
    bool condizioniTagliate() const { return m_condizioniTagliate; }
    // The six files into a save of the job: a refused or unreadable file is
    // left untouched while its list is still empty (once the list holds
    // combinations it is written as usual); a damaged or refused file is
    // copied beside it first. False when the save failed.
    bool preparaSalvataggio(SalvataggioGruppo &salvataggio);
    // After the save was put in place. A list whose IDs its file could not
    // carry was written with the positions as IDs: it takes them too, and
    // one box tells the user which lists were renumbered
    // (GestCombinazioni2::prendiNumeriSalvati).
    void salvataggioRiuscito();
    // The six files on their own, all of them or none: 1 written; 0 when
    // one could not be (error 10317 with its path, and no file changed).
    int scriviDati();
    // Was the list's file refused (or unreadable) at the last leggiDati,
    // and not written since?
    bool listaRifiutata(int l) const;
    // "<work folder>dati.<ext>" of a list.
    std::string percorsoLista(int l) const;
    static const char *estensioneLista(int l);

    // Empties the six lists (a new job): no file is held back any more.
    void eliminaTutte();

    // ---- seismic torsion (model/ModoTorsione.h) ----
    // The mode the lists were generated in, as the job records it;
    // NON_REGISTRATO when it does not. Read with the lists and written with
    // them (no file while none is recorded and none was there). A missing
    // "torsione.cm2" records none; so does one that cannot be read or that
    // is damaged, which leggiDati tells: the damaged one is kept aside at
    // the save that first writes over it, the unreadable one left as it is
    // while there is no mode to record.
    ModoTorsione modoTorsione() const { return m_modoTorsione; }
    // Records the mode (a value that is no mode records none); the caller
    // marks the job changed.
    void impostaModoTorsione(ModoTorsione modo);
    // The mode of the lists: the recorded one, else what their
    // combinations show (NON_REGISTRATO when they show nothing).
    ModoTorsione modoTorsioneListe() const;
    std::string percorsoModoTorsione() const;

    // ---- what the lists were made for (model/OrigineListe.h) ----
    // The method, code and variant the lists were made for, as the job
    // records it; none: the job's current choice (a job saved before the
    // record existed, or one whose record is damaged). Read with the lists
    // ("metodoliste.cm2"; a damaged one is told, treated as missing and
    // kept as "<file>.danneggiato" before the first save writes over it)
    // and written with them (no file while none is recorded and none was
    // there).
    const std::optional<SceltaCombinazioni> &origineListe() const { return m_origineListe; }
    void impostaOrigineListe(std::optional<SceltaCombinazioni> s) { m_origineListe = s; }
    // The choice the lists were made for: the recorded one, else the job's.
    SceltaCombinazioni sceltaListe() const;
    // Does a list hold combinations made for another choice than the job's?
    bool listeDiAltraScelta() const;
    // Do the six lists hold any combination?
    bool qualcheCombinazione() const;
    std::string percorsoOrigineListe() const;

    // ---- automatic generation ----
    // Runs the chosen passes in their order (static STR, EQU, GEO, seismic,
    // accidental, rare, frequent, quasi-permanent, SLD), each enumerating
    // into a stage list of its own that is then split by contemporaneity,
    // appended to its target and cleared of duplicate and empty
    // combinations. The targets are the caller's working lists, never the
    // job's. `eliminate` gets how many combinations the removal took out of
    // the six targets. False when the user stopped during the seismic pass,
    // cancelled the run or the run met the ceiling.
    // A stop at a limit question gives the SLU target back as it was before
    // the run. A run that would hold more than tettoCombinazioni
    // combinations (the targets' own included) stops there with an error
    // box; a run cancelled through `avanzamento` stops at once; both give
    // every target back exactly as it was before the run (ultimaFermata
    // tells which). `avanzamento` is told the progress now and then.
    bool generaCombinazioniAuto(const FlagCondizioni &flag, const MatriceContemporaneita &matrice, double gamma,
                                const PassiGenerazione &passi, std::int32_t &eliminate, GestCombinazioni2 &slu,
                                GestCombinazioni2 &rara, GestCombinazioni2 &quasiPermanente,
                                GestCombinazioni2 &frequente, GestCombinazioni2 &sld,
                                GestCombinazioni2 &eccezionale, const AvanzamentoGenerazione &avanzamento = {});
    // The static, accidental and serviceability combinations: one
    // enumeration per leading condition into `lista`. False on a stop.
    bool generaCombinazioniStatiche(const FlagCondizioni &flag, const TipiCondizioni &tipi, int tipoSlu, bool vento,
                                    bool eccezionale, GestCombinazioni2 &lista, std::int32_t &contatore);
    // A new combination at the end of `lista`: positions below `posizione`
    // copied from the parent (variables left at 0 with azzeraVariabili),
    // `valore` and the favourable flag at `posizione`, the rest 0; its ID is
    // the incremented counter. None when the list can take no more.
    // The parent and the result are positions in `lista` (-1: none).
    int nuovaCombinazione(GestCombinazioni2 &lista, int padre, const TipiCondizioni &tipi, int posizione,
                          double valore, bool favorevole, bool azzeraVariabili, std::int32_t &contatore);
    // The question at five times the combination limit; false: stop.
    bool controllaLimiteCombinazioni(std::int32_t contatore);
    // Completes `corrente` from position ultima + 1 on and makes every
    // combination that the branches of those positions call for.
    bool combinaCondizioni(const FlagCondizioni &flag, const TipiCondizioni &tipi, int leader, int ultima,
                           int tipoSlu, bool vento, GestCombinazioni2 &lista, int corrente,
                           bool variabiliAzzerate, bool eccezionale, std::int32_t &contatore);
    // Seismic combinations led by Ex, Ey and Ez in turn (SLU and SLD).
    bool generaCombinazioniSismiche(const FlagCondizioni &flag, const TipiCondizioni &tipi, GestCombinazioni2 &lista,
                                    double gamma, std::int32_t &contatore);
    bool combinaCondizioniSismiche(const FlagCondizioni &flag, const TipiCondizioni &tipi, int ultima,
                                   GestCombinazioni2 &lista, int corrente, std::int32_t &contatore,
                                   int direzione, double gamma);
    // D.M. 1996 without Ordinanza and allowable stresses: the static
    // combinations with plus and minus gamma on Ex, then on Ey.
    bool generaCombinazioniSismicheDM96(const FlagCondizioni &flag, const TipiCondizioni &tipi,
                                        GestCombinazioni2 &lista, double gamma);
    // 0-based position of the first condition whose load type has the kind.
    bool trovaCondizioneTipo(int tipo, std::int32_t &posizione) const;
    // The conditions a generation works on (at most 50).
    int numeroCondizioniGenerazione() const;
    // The configured combination limit, kept within its range.
    std::int32_t limiteCombinazioni() const;

    // Set by the generator once the user answered No at five times the
    // limit: no limit question is asked again in that run.
    std::uint8_t limiteChiesto() const { return m_limiteChiesto; }
    // The ceiling of a run (kTettoCombinazioni; tests take a smaller one).
    // It stays within 0..kTettoCombinazioni: the lists hold no more.
    std::int64_t tettoCombinazioni() const { return m_tettoCombinazioni; }
    void impostaTettoCombinazioni(std::int64_t tetto);
    // How the last run ended.
    FermataGenerazione ultimaFermata() const { return m_ultimaFermata; }

private:
    std::uint8_t m_limiteChiesto = 0;
    std::int64_t m_tettoCombinazioni = kTettoCombinazioni;
    FermataGenerazione m_ultimaFermata = FermataGenerazione::NESSUNA;
    ModoTorsione m_modoTorsione = ModoTorsione::NON_REGISTRATO;

    // One run of generaCombinazioniAuto, step by step.
    class CorsaGenerazione;
    // One static enumeration around one leading condition, row by row.
    class EnumerazioneStatica;

    void creaFileVuoto(const char *nome) const;
    // Reads "torsione.cm2" into m_modoTorsione; what the user is told of it
    // (empty: nothing).
    std::string leggiModoTorsione();
    bool esisteCondizioni() const;
    // While a run is on: `nuove` more combinations made by the pass; false
    // (and the reason in the run's state) when that takes the run past its
    // ceiling or the user cancels. Outside a run always true.
    bool crescita(std::int64_t nuove);

    // The state of the run under way.
    struct StatoRun
    {
        bool attivo = false;
        std::int64_t base = 0;    // what the targets hold at the start of the pass
        std::int64_t creati = 0;  // combinations the pass has made
        std::int64_t avviso = 0;  // the next count at which progress is told
        FermataGenerazione fermata = FermataGenerazione::NESSUNA;
        const AvanzamentoGenerazione *avanzamento = nullptr;
    };
    StatoRun m_run;
    // Per position, taken once per enumeration: the condition's load type.
    void preparaPosizioni();
    const TipoCondiz *tipoPosizione(int p) const;
    std::array<const TipoCondiz *, kMassimoCondizioniGenerazione> m_tipiPosizione{};
    // An enumeration that is known to pass the ceiling: the `quante`
    // combinations it would make counted one by one as nuovaCombinazione
    // and the five-times question would, without making them, up to the
    // stop. False (always, unless the count is wrong) where it stops.
    bool contaFinoAllaFermata(std::int64_t quante, std::int32_t &contatore);
    // The leading conditions of a static enumeration, in position order.
    std::vector<int> guideStatiche(const FlagCondizioni &flag, const TipiCondizioni &tipi, bool eccezionale) const;
    // How many combinations generaCombinazioniStatiche makes (-1: not
    // known ahead, for a list code without rules).
    std::int64_t contaStatiche(const FlagCondizioni &flag, const TipiCondizioni &tipi, int tipoSlu, bool vento,
                               bool eccezionale, std::int32_t codice);
    // The branches a seismic enumeration takes at position p (1 to 3).
    int ramiSismici(const FlagCondizioni &flag, const TipiCondizioni &tipi, int p) const;

    const GestCondizioni2 &m_condizioni;
    std::array<std::unique_ptr<GestCombinazioni2>, kNumeroListe> m_liste;
    std::int32_t m_metodo = -1;
    bool m_condizioniTagliate = false;
    FileRecordLavoro m_fileModoTorsione;
    std::optional<SceltaCombinazioni> m_origineListe;
    // The record read at the opening was damaged: kept beside it at the
    // first save that writes over it.
    bool m_origineDanneggiata = false;
    void leggiOrigineListe();
    bool preparaSalvataggioOrigine(SalvataggioGruppo &salvataggio);
};
