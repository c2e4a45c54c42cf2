/*
 * Keeps the state of the generation options dialog from its opening to its close. That state is a
 * copy of the three flags of each condition (at most kMassimoCondizioniGenerazione rows), the
 * contemporaneity matrix and, under allowable stresses, the job's code and seismic variant, which
 * are zeroed until ripristinaNormativa puts them back. Which boxes a row has comes from caselle,
 * which reads the load type and the current parameters on each call, so flagCondizioni and
 * memorizzaSpunte drop marks left in boxes a row lacks. genera first refuses runs that clash with
 * the working lists, then stores gamma, options and flags on the job, runs
 * DatiCombiGlob::generaCombinazioniAuto into the editor's lists, refills the pages it filled, and
 * keeps the matrix either in its file or as pending on the conditions. chiudi, or else the
 * destructor, restores the code and variant once.
 */
#include "editors/OpzioniGenerazione.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "editors/EditorCombinazioni.h"
#include "editors/FileContemporaneita.h"
#include "model/DatiCombiGlob.h"
#include "model/DurataCarico.h"
#include "model/GestCondizioni2.h"
#include "model/GestTipoCondiz.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"

#include <algorithm>

namespace {
// Message string numbers for three warnings: lists made for another method or code, a
// contemporaneity file that exists but cannot be read, and lists whose seismic combinations
// followed the other torsion mode.
constexpr std::uint16_t kTestoSceltaInConflitto = 20705;
constexpr std::uint16_t kContemporaneitaIlleggibile = 20878;
constexpr std::uint16_t kSismicheConAltraTorsione = 20879;
} // namespace

OpzioniGenerazione::OpzioniGenerazione(EditorCombinazioni &editor)
    : m_editor(editor), m_contesto(editor.contesto()), m_condizioni(editor.condizioni()),
      m_tensioniAmmissibili(editor.tensioniAmmissibili())
{
    // The job's values are saved and then zeroed, so every later read of the parameters in this
    // object sees code 0 and variant 0 until ripristinaNormativa runs; this includes aspetto,
    // caselle and haCasellaContemporanea.
    if (m_tensioniAmmissibili) {
        ParametriLavoro dm96 = m_contesto.parametri();
        m_codiceSalvato = dm96.normativa;
        m_varianteSalvata = dm96.formulaSismica;
        dm96.normativa = 0;
        dm96.formulaSismica = 0;
        m_contesto.impostaParametri(dm96);
        m_normativaDaRipristinare = true;
    }
    // These are read after the zeroing above; chiudi compares against these starting values to
    // decide whether the job became modified.
    const ParametriLavoro &par = m_contesto.parametri();
    m_opzioniIniziali = {par.opzioneAnnullaVariabili, par.opzioneOmettiFavorevoli, par.opzioneG1G2Insieme};
    m_gammaDM96Iniziale = par.gammaSismicoDM96;
    m_gammaOrdinanzaIniziale = par.gammaSismicoOrd;

    // One row of flags per condition, in list order; conditions past the cap get no row and are
    // never read or written here.
    for (const Condizione2 *c : m_condizioni.condizioni()) {
        if (m_n >= kMassimoCondizioniGenerazione)
            break;
        m_spunte.push_back({c->attiva != 0, c->favSfav != 0, c->cambioSegno != 0});
        ++m_n;
    }
    // A file that is there but cannot be read is no file without choices:
    // the user is told before a generation writes the boxes shown over it.
    const std::string percorso = percorsoContemporaneita(m_contesto);
    std::string errore;
    // A matrix left pending by an earlier generation takes precedence, and the file is then not
    // read at all; a failed read that reports no message is passed over silently.
    if (const MatriceContemporaneita *inAttesa = m_condizioni.matriceInAttesa())
        m_matrice = *inAttesa; // chosen by an earlier generation, not yet saved
    else if (!leggiMatriceContemporaneita(percorso, m_matrice, &errore) && !errore.empty())
        msgAttenzioneId(kContemporaneitaIlleggibile, percorso, errore);
    // The conditions may have moved since the file was written.
    riallineaMatrice(m_matrice, m_condizioni.posizioniContemporaneita());
}

OpzioniGenerazione::~OpzioniGenerazione() { ripristinaNormativa(); }

// Runs at most once because the flag is cleared after the restore, so chiudi followed by the
// destructor restores only the first time. Only normativa and formulaSismica are taken back; the
// gammas and options that memorizza stored meanwhile stay.
void OpzioniGenerazione::ripristinaNormativa()
{
    if (!m_normativaDaRipristinare)
        return;
    ParametriLavoro salvati = m_contesto.parametri();
    salvati.normativa = m_codiceSalvato;
    salvati.formulaSismica = m_varianteSalvata;
    m_contesto.impostaParametri(salvati);
    m_normativaDaRipristinare = false;
}

// Reads the parameters at call time, so under allowable stresses it sees code 0 and variant 0.
AspettoGenerazione OpzioniGenerazione::aspetto() const
{
    const ParametriLavoro &par = m_contesto.parametri();
    return aspettoGenerazione(m_tensioniAmmissibili ? TENSIONI_AMMISSIBILI : STATI_LIMITE, par.normativa,
                              par.formulaSismica, m_condizioni.esistonoTorsioni(), m_contesto.opzioni().coeffTorsione != 0);
}

OpzioniGenerazione::Opzioni OpzioniGenerazione::opzioniLavoro() const
{
    const ParametriLavoro &par = m_contesto.parametri();
    return {par.opzioneAnnullaVariabili != 0, par.opzioneOmettiFavorevoli != 0, par.opzioneG1G2Insieme != 0};
}

// Positions are 0-based and the manager's IDs are 1-based: position 0 is condition 1.
std::int32_t OpzioniGenerazione::tipo(int posizione) const { return m_condizioni.getTipo(posizione + 1); }

// Returns an empty string when no condition has that ID.
std::string OpzioniGenerazione::testoCondizione(int posizione) const
{
    const Condizione2 *c = m_condizioni.condizioneID(posizione + 1);
    if (!c)
        return {};
    return formatta("%2d) %s - %s - %s", c->id(), cp1252ToUtf8(c->nome()), cp1252ToUtf8(c->nomeTipo),
                    cp1252ToUtf8(c->descrizione));
}

// Example: an Ez row under variant 0 (always the case under allowable stresses) has no box; an Ex
// row has Active and sign change but no Fav/Sfav; a non-seismic row has all three; an out-of-range
// position has none.
std::array<bool, 3> OpzioniGenerazione::caselle(int posizione) const
{
    if (posizione < 0 || posizione >= m_n)
        return {false, false, false};
    const std::int32_t k = tipo(posizione);
    if ((k == CARICO_EZ && m_contesto.parametri().formulaSismica == 0) ||
        ((k == CARICO_ETX || k == CARICO_ETY) && !m_contesto.opzioni().coeffTorsione))
        return {false, false, false};
    return {true, !tipoSismico(k), true};
}

// Returns the stored mark whether or not the row currently has that box; flagCondizioni and
// memorizzaSpunte apply the mask.
bool OpzioniGenerazione::spunta(int posizione, int colonna) const
{
    if (posizione < 0 || posizione >= m_n || colonna < 0 || colonna > 2)
        return false;
    return m_spunte[std::size_t(posizione)][std::size_t(colonna)];
}

void OpzioniGenerazione::impostaSpunta(int posizione, int colonna, bool valore)
{
    if (posizione < 0 || posizione >= m_n || colonna < 0 || colonna > 2)
        return;
    m_spunte[std::size_t(posizione)][std::size_t(colonna)] = valore;
}

// Only rows that have the box in that column change. A column outside 0..2 is clamped for the box
// test, but impostaSpunta then ignores it, so nothing changes.
void OpzioniGenerazione::impostaColonna(int colonna, bool valore)
{
    for (int p = 0; p < m_n; ++p)
        if (caselle(p)[std::size_t(std::clamp(colonna, 0, 2))])
            impostaSpunta(p, colonna, valore);
}

// Each flag is the mark ANDed with the presence of the box, so a mark left in a missing box never
// reaches the generator; rows past m_n stay zero from the value-initialised f.
FlagCondizioni OpzioniGenerazione::flagCondizioni() const
{
    FlagCondizioni f{};
    for (int p = 0; p < m_n; ++p) {
        const std::array<bool, 3> ha = caselle(p);
        const std::array<bool, 3> &s = m_spunte[std::size_t(p)];
        f[std::size_t(p)] = {std::uint8_t(ha[0] && s[0]), std::uint8_t(ha[1] && s[1]), std::uint8_t(ha[2] && s[2])};
    }
    return f;
}

// Clamped to the existing rows; with no condition the selection stays 0.
void OpzioniGenerazione::seleziona(int posizione) { m_selezionata = std::clamp(posizione, 0, std::max(m_n - 1, 0)); }

std::string OpzioniGenerazione::titoloContemporanee() const { return titoloContemporanee(m_selezionata); }

std::string OpzioniGenerazione::titoloContemporanee(int posizione) const
{
    const Condizione2 *c = m_condizioni.condizioneID(posizione + 1);
    return formatta("Condizioni di carico contemporanee a %s", c ? cp1252ToUtf8(c->nome()) : std::string());
}

bool OpzioniGenerazione::haCasellaContemporanea(int posizione) const
{
    if (posizione < 0 || posizione >= m_n || posizione == m_selezionata)
        return false;
    const std::int32_t k = tipo(posizione);
    if (tipoSismico(k) && m_contesto.parametri().formulaSismica == 0)
        return false;
    return !((k == CARICO_ETX || k == CARICO_ETY) && !m_contesto.opzioni().coeffTorsione);
}

bool OpzioniGenerazione::contemporanea(int posizione) const
{
    if (posizione < 0 || posizione >= kMassimoCondizioniGenerazione)
        return false;
    return m_matrice[std::size_t(m_selezionata)][std::size_t(posizione)] != 0;
}

void OpzioniGenerazione::aggiornaContemporanee(const std::vector<bool> &spunte)
{
    const auto s = std::size_t(m_selezionata);
    for (int p = 0; p < m_n; ++p) {
        // A row without a box shows no choice, so it makes none: storing 0
        // there would keep, say, G and Ex out of every combination.
        if (!haCasellaContemporanea(p))
            continue;
        // A vector shorter than the rows counts the missing entries as cleared. Writing both
        // [s][p] and [p][s] keeps the matrix symmetric.
        const std::int32_t v = std::size_t(p) < spunte.size() && spunte[std::size_t(p)] ? 1 : 0;
        m_matrice[s][std::size_t(p)] = v;
        m_matrice[std::size_t(p)][s] = v;
    }
}

// Goes through aggiornaContemporanee, so rows without a box, the selected row included, keep their
// entries.
void OpzioniGenerazione::impostaTutteContemporanee(bool valore)
{
    aggiornaContemporanee(std::vector<bool>(std::size_t(m_n), valore));
}

// Unlike impostaTutteContemporanee, this replaces every entry, including the rows without a box.
void OpzioniGenerazione::tutteContemporanee() { m_matrice = matriceTutteContemporanee(); }

// Variant 0 edits gammaSismicoDM96 and variant 1 edits gammaSismicoOrd; any other variant has no
// stored gamma and uses 1.0.
bool OpzioniGenerazione::gammaModificabile() const
{
    const std::int32_t v = m_contesto.parametri().formulaSismica;
    return v == 0 || v == 1;
}

double OpzioniGenerazione::gammaSismico() const
{
    const ParametriLavoro &par = m_contesto.parametri();
    switch (par.formulaSismica) {
    case 0: return par.gammaSismicoDM96;
    case 1: return par.gammaSismicoOrd;
    default: return 1.0;
    }
}

// The gamma goes only into the field of the current variant and is dropped for any other. This
// does not mark the job modified; chiudi does that by comparing with the starting values.
void OpzioniGenerazione::memorizza(double gamma, const Opzioni &opzioni)
{
    ParametriLavoro par = m_contesto.parametri();
    if (par.formulaSismica == 0)
        par.gammaSismicoDM96 = gamma;
    else if (par.formulaSismica == 1)
        par.gammaSismicoOrd = gamma;
    par.opzioneAnnullaVariabili = opzioni[ANNULLA_VARIABILI] ? 1 : 0;
    par.opzioneOmettiFavorevoli = opzioni[OMETTI_FAVOREVOLI] ? 1 : 0;
    par.opzioneG1G2Insieme = opzioni[G1_G2_INSIEME] ? 1 : 0;
    m_contesto.impostaParametri(par);
}

// Writes only the flags whose row has that box, and only when they differ, so the job is marked
// modified just when a stored flag really changes. It walks the conditions in the constructor's
// order, so position p matches row p.
void OpzioniGenerazione::memorizzaSpunte()
{
    bool cambiate = false;
    auto aggiorna = [&](std::uint8_t &flag, bool valore) {
        if ((flag != 0) != valore) {
            flag = valore ? 1 : 0;
            cambiate = true;
        }
    };
    int p = 0;
    for (Condizione2 *c : m_condizioni.condizioni()) {
        if (p >= m_n)
            break;
        const std::array<bool, 3> ha = caselle(p);
        const std::array<bool, 3> &s = m_spunte[std::size_t(p)];
        if (ha[ATTIVA])
            aggiorna(c->attiva, s[ATTIVA]);
        if (ha[FAV_SFAV])
            aggiorna(c->favSfav, s[FAV_SFAV]);
        if (ha[SEGNO])
            aggiorna(c->cambioSegno, s[SEGNO]);
        ++p;
    }
    if (cambiate)
        m_contesto.setDirty();
}

// The archive editor runs first, then the seismic types are inserted, and assegnaTipologie runs
// last, after any insertion.
void OpzioniGenerazione::archivio()
{
    GestTipoCondiz &tipologie = m_condizioni.tipologie();
    tipologie.inputTipologie(false);
    // Load types the program adds are a change of the job like any other.
    if (tipologie.inserisciTipiSismici() > 0)
        m_contesto.setDirty();
    m_condizioni.assegnaTipologie();
}

OpzioniGenerazione::Esito OpzioniGenerazione::genera(double gamma, const Opzioni &opzioni,
                                                     const PassiGenerazione &passi,
                                                     const AvanzamentoGenerazione &avanzamento)
{
    Esito e;
    // The checks come before anything is stored: a refused run leaves the job's gamma, options and
    // condition flags untouched.
    if (sceltaInConflitto() || torsioneInConflitto(passi)) {
        e.completa = false;
        e.fermata = FermataGenerazione::ANNULLATA;
        return e;
    }
    m_editor.primaDiAggiungere();
    memorizza(gamma, opzioni);
    memorizzaSpunte();
    // Variants other than 0 and 1 run with gamma 1.0 whatever the field holds; memorizza has
    // already dropped the value for them.
    if (!gammaModificabile())
        gamma = 1.0;

    using P = EditorCombinazioni;
    DatiCombiGlob &dati = m_editor.datiGlob();
    e.completa = dati.generaCombinazioniAuto(
        flagCondizioni(), m_matrice, gamma, passi, e.eliminate, m_editor.listaLavoro(P::PAGINA_SLU),
        m_editor.listaLavoro(P::PAGINA_RARA), m_editor.listaLavoro(P::PAGINA_QUASI_PERMANENTE),
        m_editor.listaLavoro(P::PAGINA_FREQUENTE), m_editor.listaLavoro(P::PAGINA_SLD),
        m_editor.listaLavoro(P::PAGINA_ECCEZIONALE), avanzamento);
    m_generata = true;
    e.fermata = dati.ultimaFermata();
    // After the ceiling or a Cancel the working lists are unchanged, so no grid is refilled and
    // the torsion mode is not recorded either.
    const bool listeComePrima =
        e.fermata == FermataGenerazione::TETTO || e.fermata == FermataGenerazione::ANNULLATA;

    // The SLU page is refilled when any of the four passes that write to it ran; under allowable
    // stresses it is the only page refilled.
    if (!listeComePrima && (passi.sismica || passi.str || passi.equ || passi.geo))
        e.pagineRiempite.push_back(P::PAGINA_SLU);
    if (!m_tensioniAmmissibili && !listeComePrima) {
        const std::pair<bool, int> altre[] = {{passi.rara, P::PAGINA_RARA},
                                              {passi.frequente, P::PAGINA_FREQUENTE},
                                              {passi.quasiPermanente, P::PAGINA_QUASI_PERMANENTE},
                                              {passi.sld, P::PAGINA_SLD},
                                              {passi.eccezionale, P::PAGINA_ECCEZIONALE}};
        for (const auto &[scelta, pagina] : altre)
            if (scelta)
                e.pagineRiempite.push_back(pagina);
    }
    for (int p : e.pagineRiempite)
        m_editor.riempiGriglia(p, m_editor.listaLavoro(p));
    if (!listeComePrima)
        registraModoTorsione(passi);

    // The choice is kept in "indiceCont.din" at once while the conditions
    // are those of the file; after they changed it waits for the job's
    // save, so that the file never goes by positions the saved conditions
    // do not have. Without its file the next generation would treat every
    // pair as contemporaneous: the user must know that it was not kept.
    if (!m_condizioni.posizioniContemporaneita().empty() || m_condizioni.matriceInAttesa()) {
        // Pending whenever the conditions have moved or a matrix is already pending, so later runs
        // in that state stay pending too; matriceScritta keeps its default true here.
        m_condizioni.impostaMatriceInAttesa(m_matrice);
    } else {
        const std::string percorso = percorsoContemporaneita(m_contesto);
        std::string errore;
        e.matriceScritta = scriviMatriceContemporaneita(percorso, m_matrice, &errore);
        if (!e.matriceScritta)
            msgErroreId(10317, percorso);
    }

    // The count is checked whatever the fermata was.
    if (e.eliminate != 0)
        msgAttenzioneId(20019, e.eliminate);
    return e;
}

bool OpzioniGenerazione::sceltaInConflitto()
{
    // New combinations of the current choice beside combinations made for
    // another one would be one list of two kinds.
    if (!m_editor.listeDiAltraScelta())
        return false;
    // The first argument describes the choice the lists were made for, the second the choice the
    // job's parameters give now.
    msgAttenzioneId(kTestoSceltaInConflitto, descrizioneScelta(m_editor.origineListe()),
                    descrizioneScelta(sceltaDaParametri(m_contesto.parametri())));
    return true;
}

bool OpzioniGenerazione::torsioneInConflitto(const PassiGenerazione &passi)
{
    // Only the seismic passes make combinations that differ by the mode,
    // and only with a torsion condition.
    if (!(passi.sismica || passi.sld) || !m_condizioni.esistonoTorsioni())
        return false;
    const bool opzione = m_contesto.opzioni().coeffTorsione != 0;
    const ModoTorsione liste = m_editor.modoTorsioneListe();
    // No conflict when the lists have no recorded mode, when their mode matches the current
    // option, or when they hold no seismic combination to clash with.
    if (liste == ModoTorsione::NON_REGISTRATO || liste == modoDaOpzione(opzione) ||
        !m_editor.listeConCombinazioniSismiche())
        return false;
    // Here the lists' mode is the opposite of the option, so the text for !opzione describes the
    // lists and the text for opzione describes this run.
    msgAttenzioneId(kSismicheConAltraTorsione, testoOpzioneTorsione(!opzione), testoOpzioneTorsione(opzione));
    return true;
}

void OpzioniGenerazione::registraModoTorsione(const PassiGenerazione &passi)
{
    // Seismic combinations made now follow the option; a run without them
    // keeps the mode the lists had, or takes the option's when they had
    // none to show.
    const ModoTorsione opzione = modoDaOpzione(m_contesto.opzioni().coeffTorsione != 0);
    if (passi.sismica || passi.sld) {
        m_editor.impostaModoTorsione(opzione);
        return;
    }
    // Example: a run with only the rare pass keeps the mode recorded for the lists; on lists with
    // no record it records the option's mode.
    const ModoTorsione liste = m_editor.modoTorsioneListe();
    m_editor.impostaModoTorsione(liste != ModoTorsione::NON_REGISTRATO ? liste : opzione);
}

// The job is marked modified only after a generation. The dirty check compares with the values
// read at opening, so if genera stored a changed option and the close sets it back, the job stays
// unmarked.
void OpzioniGenerazione::chiudi(double gamma, const Opzioni &opzioni)
{
    if (m_generata) {
        memorizza(gamma, opzioni);
        const ParametriLavoro &par = m_contesto.parametri();
        const std::array<std::uint8_t, 3> ora = {par.opzioneAnnullaVariabili, par.opzioneOmettiFavorevoli,
                                                 par.opzioneG1G2Insieme};
        if (ora != m_opzioniIniziali || par.gammaSismicoDM96 != m_gammaDM96Iniziale ||
            par.gammaSismicoOrd != m_gammaOrdinanzaIniziale)
            m_contesto.setDirty();
    }
    // Runs on every close, with or without a generation; the destructor's later call then does
    // nothing.
    ripristinaNormativa();
}
