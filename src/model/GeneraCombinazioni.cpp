// The automatic generation of DatiCombiGlob: the run with its passes and
// limit questions, the choice of the leading conditions, the static and
// seismic enumerations.
#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/CoefficientiCombinazione.h"
#include "model/DatiCombiGlob.h"
#include "model/DurataCarico.h"
#include "model/GestCondizioni2.h"
#include "model/TipoCondiz.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t kDomandaLimite = 10441;
// Progress is told every so many combinations made.
constexpr std::int64_t kPassoAvanzamento = 4096;

// What a target held before the run, so that a stop gives it back as it
// was: same combinations, order, IDs and seismic flags. A target that held
// nothing needs no copy.
class ContenutoPrecedente
{
public:
    explicit ContenutoPrecedente(GestCombinazioni2 &lista)
        : m_lista(lista), m_copia(lista.contesto(), lista.condizioniLavoro(), lista.codiceLista)
    {
        m_copia.copiaRigheDa(lista);
    }

    GestCombinazioni2 &lista() const { return m_lista; }

    void eliminaDoppie(std::int32_t &conta, const std::function<void()> &avviso) { m_lista.eliminaDoppie(conta, avviso); }

    void ripristina()
    {
        if (m_copia.isVuota())
            m_lista.eliminaTutti();
        else
            m_lista.copiaRigheDa(m_copia);
    }

private:
    GestCombinazioni2 &m_lista;
    GestCombinazioni2 m_copia;
};

bool partecipaStatica(std::int32_t k, bool eccezionale)
{
    return k == CARICO_PP || k == CARICO_PERM || k == CARICO_PRE || k == CARICO_VAR ||
           (k == CARICO_ECC && eccezionale);
}

} // namespace

int DatiCombiGlob::numeroCondizioniGenerazione() const
{
    return std::clamp(m_condizioni.contaElementi(), 0, kMassimoCondizioniGenerazione);
}

std::int32_t DatiCombiGlob::limiteCombinazioni() const
{
    return std::clamp(contesto().opzioni.limiteCombinazioni, ContestoLavoro::kLimiteMinimo,
                      ContestoLavoro::kLimiteMassimo);
}

void DatiCombiGlob::creaFileVuoto(const char *nome) const
{
    // Nothing is ever written to these files; one that cannot be created is
    // of no consequence.
    if (contesto().cartellaLavoro.empty())
        return;
    std::string errore;
    scriviFileSicuro(contesto().nomeFileLavoro(nome, -1), std::string_view(), &errore);
}

bool DatiCombiGlob::trovaCondizioneTipo(int tipo, std::int32_t &posizione) const
{
    std::int32_t i = 0;
    for (const Condizione2 *c : m_condizioni.condizioni()) {
        if (i >= kMassimoCondizioniGenerazione)
            break;
        if (c->tipoCarico() == tipo) {
            posizione = i;
            return true;
        }
        ++i;
    }
    return false;
}

bool DatiCombiGlob::crescita(std::int64_t nuove)
{
    if (!m_run.attivo)
        return true;
    if (m_run.fermata != FermataGenerazione::NESSUNA)
        return false;
    m_run.creati += nuove;
    if (m_run.base + m_run.creati > tettoCombinazioni) {
        m_run.fermata = FermataGenerazione::TETTO;
        return false;
    }
    if (m_run.avanzamento && *m_run.avanzamento && m_run.creati >= m_run.avviso) {
        m_run.avviso = m_run.creati + kPassoAvanzamento;
        if (!(*m_run.avanzamento)(m_run.base + m_run.creati)) {
            m_run.fermata = FermataGenerazione::ANNULLATA;
            return false;
        }
    }
    return true;
}

bool DatiCombiGlob::controllaLimiteCombinazioni(std::int32_t contatore)
{
    if (limiteChiesto)
        return true;
    const std::int32_t limite = limiteCombinazioni();
    if (std::int64_t(contatore) < 5 * std::int64_t(limite))
        return true;
    if (domandaErroreId(kDomandaLimite, limite) == IDYES)
        return false;
    limiteChiesto = 1;
    return true;
}

int DatiCombiGlob::nuovaCombinazione(GestCombinazioni2 &lista, int padre, const TipiCondizioni &tipi,
                                     int posizione, double valore, bool favorevole, bool azzeraVariabili,
                                     std::int32_t &contatore)
{
    // The counter is the ID: past the largest ID a list takes there is no
    // room for another combination.
    if (contatore >= GestElemBase2::kIDMassimo || !crescita(1))
        return -1;
    const int c = lista.inserisci(contatore + 1);
    if (c < 0)
        return -1;
    ++contatore;
    if (padre >= 0) {
        // The parent's first positions, copied as a block.
        const int fino = std::min({posizione, kMassimoCondizioniGenerazione, lista.larghezza()});
        double *riga = lista.rigaModificabile(c);
        std::copy_n(lista.riga(padre), fino, riga);
        std::uint8_t *fav = lista.favorevoliRiga(c);
        if (fav)
            std::copy_n(lista.favorevoliRiga(padre), fino, fav);
        if (azzeraVariabili)
            for (int i = 0; i < fino; ++i)
                if (tipi[std::size_t(i)] == CARICO_VAR) {
                    riga[i] = 0.0;
                    if (fav)
                        fav[i] = 0;
                }
    }
    lista.setCoeff(c, posizione, valore);
    lista.setFavorevole(c, posizione, favorevole ? 1 : 0);
    return c;
}

const TipoCondiz *DatiCombiGlob::tipoPosizione(int p) const
{
    return p >= 0 && p < kMassimoCondizioniGenerazione ? m_tipiPosizione[std::size_t(p)] : nullptr;
}

void DatiCombiGlob::preparaPosizioni()
{
    // Each condition's load type looked up once for the whole enumeration.
    m_tipiPosizione.fill(nullptr);
    const int n = numeroCondizioniGenerazione();
    for (int i = 0; i < n; ++i) {
        const Condizione2 *c = m_condizioni.condizioneID(i + 1);
        m_tipiPosizione[std::size_t(i)] = c ? c->tipo() : nullptr;
    }
    m_fattoriPronti.fill(false);
}

// ---------------------------------------------------------------- static

bool DatiCombiGlob::generaCombinazioniStatiche(const FlagCondizioni &flag, const TipiCondizioni &tipi, int tipoSlu,
                                               bool vento, bool eccezionale, GestCombinazioni2 &lista,
                                               std::int32_t &contatore)
{
    const int n = numeroCondizioniGenerazione();
    std::vector<int> guide;
    for (int p = 0; p < n; ++p)
        if (flag[std::size_t(p)].attiva && tipi[std::size_t(p)] == CARICO_VAR)
            guide.push_back(p);
    // Without an active variable the first active permanent or prestress
    // (accidental too in the accidental pass) leads, once.
    if (guide.empty())
        for (int p = 0; p < n; ++p) {
            const std::int32_t k = tipi[std::size_t(p)];
            if (flag[std::size_t(p)].attiva &&
                (k == CARICO_PP || k == CARICO_PERM || k == CARICO_PRE || (eccezionale && k == CARICO_ECC))) {
                guide.push_back(p);
                break;
            }
        }
    preparaPosizioni();
    for (int guida : guide) {
        GestCombinazioni2 listaGuida(contesto(), &m_condizioni, lista.codiceLista);
        // The factors depend on the leading condition: taken anew for each.
        m_fattoriPronti.fill(false);
        if (!combinaCondizioni(flag, tipi, guida, -1, tipoSlu, vento, listaGuida, -1, false, eccezionale,
                               contatore))
            return false;
        lista.trasferisciDa(listaGuida);
    }
    return true;
}

bool DatiCombiGlob::combinaCondizioni(const FlagCondizioni &flag, const TipiCondizioni &tipi, int leader, int ultima,
                                      int tipoSlu, bool vento, GestCombinazioni2 &lista, int corrente,
                                      bool variabiliAzzerate, bool eccezionale, std::int32_t &contatore)
{
    const int n = numeroCondizioniGenerazione();
    if (ultima >= n - 1)
        return true;
    const int p = ultima + 1;
    const FlagCondizione &f = flag[std::size_t(p)];
    const std::int32_t k = tipi[std::size_t(p)];
    const TipoCondiz *tipo = tipoPosizione(p);
    // Only active permanent, prestress and variable conditions (accidental
    // ones in the accidental pass) take part; a condition without a load
    // type contributes 0, like one of a kind that does not take part.
    const bool partecipa = f.attiva && tipo && partecipaStatica(k, eccezionale) &&
                           !(k == CARICO_VAR && variabiliAzzerate);

    auto continua = [&](int c, bool azzerate) {
        return combinaCondizioni(flag, tipi, leader, p, tipoSlu, vento, lista, c, azzerate, eccezionale, contatore);
    };
    auto nuova = [&](double valore, bool favorevole, bool azzera) -> int {
        const int c = nuovaCombinazione(lista, corrente, tipi, p, valore, favorevole, azzera, contatore);
        return c >= 0 && controllaLimiteCombinazioni(contatore) ? c : -1;
    };

    if (!partecipa) {
        int c = corrente;
        if (c < 0) {
            if ((c = nuova(0.0, false, false)) < 0)
                return false;
        } else {
            lista.setCoeff(c, p, 0.0);
        }
        return continua(c, variabiliAzzerate);
    }

    // The factors of this position under this leader, worked out once.
    if (!m_fattoriPronti[std::size_t(p)]) {
        m_fattori[std::size_t(p)] =
            elaboraAsteSlAutoStat_NTC(contesto().parametri, leader, p, *tipo, lista.codiceLista, tipoSlu, vento);
        m_fattoriPronti[std::size_t(p)] = true;
    }
    const FattoriCoefficiente &e = m_fattori[std::size_t(p)];
    const double sfavorevole = e.E * e.U * e.P;
    const double favorevole = e.E * e.F * e.P;

    // 1: unfavourable, completing the current combination in place.
    int c = corrente;
    if (c < 0) {
        if ((c = nuova(sfavorevole, false, false)) < 0)
            return false;
    } else {
        lista.setCoeff(c, p, sfavorevole);
        lista.setFavorevole(c, p, 0);
    }
    if (!continua(c, variabiliAzzerate))
        return false;
    // 2: unfavourable with the other sign.
    if (f.cambioSegno) {
        const int c2 = nuova(-sfavorevole, false, false);
        if (c2 < 0 || !continua(c2, variabiliAzzerate))
            return false;
    }
    if (!f.favSfav)
        return true;
    // 3 and 4: favourable. A leading variable that is null when favourable
    // takes the other variables with it when the option says so.
    bool azzerate = variabiliAzzerate;
    if (e.F == 0.0 && p == leader && tipi[std::size_t(leader)] == CARICO_VAR &&
        contesto().parametri.opzioneAnnullaVariabili)
        azzerate = true;
    const int c3 = nuova(favorevole, true, azzerate);
    if (c3 < 0 || !continua(c3, azzerate))
        return false;
    if (f.cambioSegno) {
        const int c4 = nuova(-favorevole, true, azzerate);
        if (c4 < 0 || !continua(c4, azzerate))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- seismic

bool DatiCombiGlob::generaCombinazioniSismiche(const FlagCondizioni &flag, const TipiCondizioni &tipi,
                                               GestCombinazioni2 &lista, double gamma, std::int32_t &contatore)
{
    const int n = numeroCondizioniGenerazione();
    preparaPosizioni();
    for (int direzione : {CARICO_EX, CARICO_EY, CARICO_EZ}) {
        std::int32_t p = 0;
        if (!trovaCondizioneTipo(direzione, p) || p >= n || !flag[std::size_t(p)].attiva)
            continue;
        if (!combinaCondizioniSismiche(flag, tipi, -1, lista, -1, contatore, direzione, gamma))
            return false;
    }
    return true;
}

bool DatiCombiGlob::combinaCondizioniSismiche(const FlagCondizioni &flag, const TipiCondizioni &tipi, int ultima,
                                              GestCombinazioni2 &lista, int corrente, std::int32_t &contatore,
                                              int direzione, double gamma)
{
    const int n = numeroCondizioniGenerazione();
    if (ultima >= n - 1)
        return true;
    const int p = ultima + 1;
    const FlagCondizione &f = flag[std::size_t(p)];
    const std::int32_t k = tipi[std::size_t(p)];
    const TipoCondiz *tipo = tipoPosizione(p);
    // Accidental conditions stay out; so does a condition without a load
    // type or of a kind the seismic rules do not know, which contributes 0.
    const bool partecipa = f.attiva && tipo && k >= CARICO_PP && k <= CARICO_ETY && k != CARICO_ECC;

    auto continua = [&](int c) {
        return combinaCondizioniSismiche(flag, tipi, p, lista, c, contatore, direzione, gamma);
    };
    auto nuova = [&](double valore) -> int {
        const int c = nuovaCombinazione(lista, corrente, tipi, p, valore, false, false, contatore);
        return c >= 0 && controllaLimiteCombinazioni(contatore) ? c : -1;
    };
    auto inPosto = [&](double valore) -> int {
        if (corrente < 0)
            return nuova(valore);
        lista.setCoeff(corrente, p, valore);
        lista.setFavorevole(corrente, p, 0);
        return corrente;
    };

    if (!partecipa) {
        const int c = inPosto(0.0);
        return c >= 0 && continua(c);
    }

    const bool normativaRecente = contesto().parametri.normativa == NTC2008 || contesto().parametri.normativa == NTC2018;
    const bool torsione = contesto().opzioni.coeffTorsione != 0;
    double valore = 1.0;
    switch (k) {
    case CARICO_VAR:
        valore = normativaRecente ? tipo->psi2 : tipo->psi2Sismico;
        break;
    case CARICO_EX:
    case CARICO_EY:
    case CARICO_EZ:
        valore = k == direzione ? gamma : 0.3 * gamma;
        break;
    case CARICO_ETX:
        valore = !torsione ? 0.0 : direzione == CARICO_EX ? gamma : 0.3 * gamma;
        break;
    case CARICO_ETY:
        valore = !torsione ? 0.0 : direzione == CARICO_EY ? gamma : 0.3 * gamma;
        break;
    default: // G1, G2, prestress
        valore = 1.0;
        break;
    }

    const int c = inPosto(valore);
    if (c < 0 || !continua(c))
        return false;
    if (f.cambioSegno) {
        const int c2 = nuova(-valore);
        if (c2 < 0 || !continua(c2))
            return false;
    }
    // Without the variable, or without a G2 that the STR factors leave out
    // when favourable, when that is on the side of safety.
    if (f.favSfav && contesto().parametri.opzioneOmettiFavorevoli &&
        (k == CARICO_VAR || (k == CARICO_PERM && tipo->gammaFavStr == 0.0))) {
        const int c3 = nuova(0.0);
        if (c3 < 0 || !continua(c3))
            return false;
    }
    return true;
}

bool DatiCombiGlob::generaCombinazioniSismicheDM96(const FlagCondizioni &flag, const TipiCondizioni &tipi,
                                                   GestCombinazioni2 &lista, double gamma)
{
    const int n = numeroCondizioniGenerazione();
    GestCombinazioni2 statiche(contesto(), &m_condizioni, lista.codiceLista);
    std::int32_t contatore = 0;
    if (!generaCombinazioniStatiche(flag, tipi, SLU_STR, true, false, statiche, contatore))
        return false;
    auto metti = [&](int p, double valore) {
        for (int c = 0; c < statiche.contaElementi(); ++c)
            statiche.setCoeff(c, p, valore);
    };
    for (int direzione : {CARICO_EX, CARICO_EY}) {
        std::int32_t p = 0;
        if (!trovaCondizioneTipo(direzione, p) || p >= n || !flag[std::size_t(p)].attiva)
            continue;
        metti(p, gamma);
        if (!crescita(statiche.contaElementi()))
            return false;
        lista.aggiungiCopie(statiche);
        if (flag[std::size_t(p)].cambioSegno) {
            metti(p, -gamma);
            if (!crescita(statiche.contaElementi()))
                return false;
            lista.aggiungiCopie(statiche);
        }
        metti(p, 0.0);
    }
    return true;
}

// ---------------------------------------------------------------- the run

namespace {

enum class Enumerazione { STATICA, SISMICA, DANNO };
// The limit question a pass into the SLU target asks afterwards.
enum class Domanda { NESSUNA, STATICA, SISMICA };

// One pass of a run: whether it was chosen, how it enumerates, into which
// target, the empty file it leaves in the work folder, and its question.
struct Passo
{
    bool scelto;
    Enumerazione enumerazione;
    std::int32_t codice;
    int tipoSlu;
    bool eccezionale;
    GestCombinazioni2 *target;
    const char *file;
    Domanda domanda;
};

// The six lists a run fills (a list may be given twice).
struct ListeGenerazione
{
    GestCombinazioni2 &slu;
    GestCombinazioni2 &rara;
    GestCombinazioni2 &quasiPermanente;
    GestCombinazioni2 &frequente;
    GestCombinazioni2 &sld;
    GestCombinazioni2 &eccezionale;
};

// The nine passes, in the order they run.
std::array<Passo, 9> passiInOrdine(const PassiGenerazione &scelti, std::int32_t codiceSlu, const ListeGenerazione &l)
{
    return {{
        {scelti.str, Enumerazione::STATICA, codiceSlu, SLU_STR, false, &l.slu, nullptr, Domanda::STATICA},
        {scelti.equ, Enumerazione::STATICA, codiceSlu, SLU_EQU, false, &l.slu, nullptr, Domanda::STATICA},
        {scelti.geo, Enumerazione::STATICA, codiceSlu, SLU_GEO, false, &l.slu, nullptr, Domanda::STATICA},
        {scelti.sismica, Enumerazione::SISMICA, codiceSlu, SLU_NESSUNO, false, &l.slu, nullptr, Domanda::SISMICA},
        {scelti.eccezionale, Enumerazione::STATICA, LISTA_SLU_ECCEZIONALE, SLU_STR, true, &l.eccezionale,
         "coeffCombEcc.im", Domanda::NESSUNA},
        {scelti.rara, Enumerazione::STATICA, LISTA_SLE_RARA, SLU_NESSUNO, false, &l.rara, "coeffCombRARE.im",
         Domanda::NESSUNA},
        {scelti.frequente, Enumerazione::STATICA, LISTA_SLE_FREQUENTE, SLU_NESSUNO, false, &l.frequente,
         "coeffCombFREQ.im", Domanda::NESSUNA},
        {scelti.quasiPermanente, Enumerazione::STATICA, LISTA_SLE_QUASI_PERMANENTE, SLU_NESSUNO, false,
         &l.quasiPermanente, "coeffCombQPERM.im", Domanda::NESSUNA},
        {scelti.sld, Enumerazione::DANNO, LISTA_SLD, SLU_NESSUNO, false, &l.sld, "coeffCombSLD.im", Domanda::NESSUNA},
    }};
}

// Every target as it was before the run, once each.
class ListePrecedenti
{
public:
    explicit ListePrecedenti(const ListeGenerazione &l)
    {
        for (GestCombinazioni2 *lista : {&l.slu, &l.rara, &l.quasiPermanente, &l.frequente, &l.sld, &l.eccezionale}) {
            bool gia = false;
            for (const auto &p : m_precedenti)
                gia = gia || &p->lista() == lista;
            if (!gia)
                m_precedenti.push_back(std::make_unique<ContenutoPrecedente>(*lista));
        }
    }

    ContenutoPrecedente &di(GestCombinazioni2 &lista) const
    {
        for (const auto &p : m_precedenti)
            if (&p->lista() == &lista)
                return *p;
        return *m_precedenti.front();
    }

    // What the targets hold now, together.
    std::int64_t combinazioniNelleListe() const
    {
        std::int64_t conta = 0;
        for (const auto &p : m_precedenti)
            conta += p->lista().contaElementi();
        return conta;
    }

    void ripristinaTutte()
    {
        for (const auto &p : m_precedenti)
            p->ripristina();
    }

private:
    std::vector<std::unique_ptr<ContenutoPrecedente>> m_precedenti;
};

// The combinations the removal took out, by target (the same list given
// twice counts once).
class TolteDaiTarget
{
public:
    std::int32_t &di(GestCombinazioni2 *lista)
    {
        for (auto &t : m_tolte)
            if (t.first == lista)
                return t.second;
        m_tolte.emplace_back(lista, 0);
        return m_tolte.back().second;
    }

    std::int32_t totale() const
    {
        std::int64_t totale = 0;
        for (const auto &t : m_tolte)
            totale += t.second;
        return std::int32_t(std::min<std::int64_t>(totale, INT32_MAX));
    }

private:
    std::vector<std::pair<GestCombinazioni2 *, std::int32_t>> m_tolte;
};

TipiCondizioni tipiDellePosizioni(const GestCondizioni2 &condizioni, int n)
{
    TipiCondizioni tipi;
    tipi.fill(CARICO_NON_DEFINITO);
    for (int i = 0; i < n; ++i)
        tipi[std::size_t(i)] = condizioni.getTipo(i + 1);
    return tipi;
}

void segnalaTettoSuperato(std::int64_t tetto)
{
    msgErrore("La generazione è stata interrotta: le combinazioni avrebbero superato %d, il massimo che "
              "il programma può tenere in memoria. Le liste delle combinazioni sono rimaste come prima "
              "della generazione.\nRidurre le condizioni attive, i cambi di segno e le combinazioni "
              "favorevoli, oppure generare meno tipi di combinazioni alla volta.",
              std::int32_t(std::min<std::int64_t>(tetto, INT32_MAX)));
}

} // namespace

// One run of the automatic generation (see generaCombinazioniAuto): its
// passes in order, the targets as they were before it, and how it ends.
// The run's state in DatiCombiGlob is cleared however the run ends.
class DatiCombiGlob::CorsaGenerazione
{
public:
    CorsaGenerazione(DatiCombiGlob &dati, const FlagCondizioni &flag, const MatriceContemporaneita &matrice,
                     double gamma, const ListeGenerazione &liste, const AvanzamentoGenerazione &avanzamento)
        : m_dati(dati), m_flag(flag), m_matrice(matrice), m_gamma(gamma), m_liste(liste),
          m_avanzamento(avanzamento),
          m_tipi(tipiDellePosizioni(dati.m_condizioni, dati.numeroCondizioniGenerazione())), m_precedenti(liste)
    {
        m_dati.m_run = StatoRun{};
        m_dati.m_run.attivo = true;
        m_dati.m_run.avanzamento = &avanzamento;
    }
    ~CorsaGenerazione() { m_dati.m_run = StatoRun{}; }
    CorsaGenerazione(const CorsaGenerazione &) = delete;
    CorsaGenerazione &operator=(const CorsaGenerazione &) = delete;

    bool esegui(const PassiGenerazione &scelti, std::int32_t &eliminate)
    {
        const std::int32_t codiceSlu = m_dati.m_metodo == STATI_LIMITE ? LISTA_SLU : LISTA_TENSIONI_AMMISSIBILI;
        m_limite = m_dati.limiteCombinazioni();
        for (const Passo &passo : passiInOrdine(scelti, codiceSlu, m_liste)) {
            if (!passo.scelto || m_interrotto)
                continue;
            if (!eseguiPasso(passo))
                break;
        }
        return concludi(eliminate);
    }

private:
    // Between the steps of a pass: the progress told, and a Cancel heard.
    bool avvisa()
    {
        StatoRun &run = m_dati.m_run;
        if (run.fermata == FermataGenerazione::NESSUNA && m_avanzamento &&
            !m_avanzamento(run.base + run.creati))
            run.fermata = FermataGenerazione::ANNULLATA;
        return run.fermata == FermataGenerazione::NESSUNA;
    }

    // One pass into a stage list of its own, then into its target. False:
    // the run stops (the ceiling or Cancel).
    bool eseguiPasso(const Passo &passo)
    {
        if (passo.file)
            m_dati.creaFileVuoto(passo.file);
        GestCombinazioni2 fase(m_dati.contesto(), &m_dati.m_condizioni, passo.codice);
        std::int32_t contatore = 0;
        StatoRun &run = m_dati.m_run;
        run.base = m_precedenti.combinazioniNelleListe();
        run.creati = 0;
        run.avviso = kPassoAvanzamento;
        if (!avvisa())
            return false;
        const bool completo = enumera(passo, fase, contatore);
        if (run.fermata != FermataGenerazione::NESSUNA)
            return false; // the ceiling or Cancel: every target is given back at the end
        if (!completo) {
            // The pass adds nothing; no later pass runs.
            m_interrotto = true;
            m_fermataSismica = passo.enumerazione == Enumerazione::SISMICA;
            m_dati.ultimaFermata = FermataGenerazione::DOMANDA_LIMITE;
            return true;
        }
        if (!aggiungiAlTarget(passo, fase))
            return false;
        chiediLimite(passo);
        return true;
    }

    // The pass's own combinations into `fase`; false on a stop.
    bool enumera(const Passo &passo, GestCombinazioni2 &fase, std::int32_t &contatore)
    {
        switch (passo.enumerazione) {
        case Enumerazione::STATICA:
            return m_dati.generaCombinazioniStatiche(m_flag, m_tipi, passo.tipoSlu, false, passo.eccezionale, fase,
                                                     contatore);
        case Enumerazione::SISMICA:
            if (passo.codice == LISTA_TENSIONI_AMMISSIBILI || m_dati.contesto().parametri.formulaSismica == 0)
                return m_dati.generaCombinazioniSismicheDM96(m_flag, m_tipi, fase, m_gamma);
            return m_dati.generaCombinazioniSismiche(m_flag, m_tipi, fase, m_gamma, contatore);
        case Enumerazione::DANNO:
            return m_dati.generaCombinazioniSismiche(m_flag, m_tipi, fase, m_gamma, contatore);
        }
        return true;
    }

    // The stage list split by contemporaneity, appended to the target and
    // the target cleared of duplicate and empty combinations. False: the
    // run stops.
    bool aggiungiAlTarget(const Passo &passo, GestCombinazioni2 &fase)
    {
        StatoRun &run = m_dati.m_run;
        // The splits may not take the run past its ceiling either.
        if (!avvisa())
            return false;
        if (!fase.applicaContemporaneita(m_matrice, m_flag, m_tipi, m_dati.tettoCombinazioni - run.base)) {
            run.fermata = FermataGenerazione::TETTO;
            return false;
        }
        if (!avvisa())
            return false;
        GestCombinazioni2 &target = *passo.target;
        // A long pass's append into a list that holds rows already, and
        // the search for duplicates of a long list, tell their progress.
        target.trasferisciDa(fase, [&] { avvisa(); });
        std::int32_t conta = 0;
        m_precedenti.di(target).eliminaDoppie(conta, [&] { avvisa(); });
        m_tolte.di(&target) += conta;
        if (passo.enumerazione == Enumerazione::SISMICA)
            m_liste.slu.marcaSismiche();
        else if (passo.enumerazione == Enumerazione::DANNO)
            m_liste.sld.marcaSismiche();
        return avvisa();
    }

    // After a pass into the SLU target: the question when it holds the
    // combination limit or more (asked once; a No to a static pass's
    // question is not asked again by the seismic pass).
    void chiediLimite(const Passo &passo)
    {
        if (passo.domanda == Domanda::NESSUNA)
            return;
        if (m_dati.limiteChiesto) {
            m_rispostaNo = true;
            return;
        }
        if (passo.domanda == Domanda::SISMICA && m_rispostaNo)
            return;
        if (m_liste.slu.contaElementi() < m_limite)
            return;
        if (domandaErroreId(kDomandaLimite, m_limite) == IDYES) {
            fermaSlu();
            m_fermataSismica = passo.domanda == Domanda::SISMICA;
        } else if (passo.domanda == Domanda::STATICA) {
            m_rispostaNo = true;
        }
    }

    // The SLU target given back as it was: nothing of this run is left in
    // it, and nothing was removed from it.
    void fermaSlu()
    {
        m_precedenti.di(m_liste.slu).ripristina();
        m_tolte.di(&m_liste.slu) = 0;
        m_interrotto = true;
        m_dati.ultimaFermata = FermataGenerazione::DOMANDA_LIMITE;
    }

    bool concludi(std::int32_t &eliminate)
    {
        const FermataGenerazione fermata = m_dati.m_run.fermata;
        if (fermata != FermataGenerazione::NESSUNA) {
            // Nothing of the run is kept: every target exactly as it was.
            m_precedenti.ripristinaTutte();
            m_dati.ultimaFermata = fermata;
            eliminate = 0;
            if (fermata == FermataGenerazione::TETTO)
                segnalaTettoSuperato(m_dati.tettoCombinazioni);
            return false;
        }
        eliminate = m_tolte.totale();
        return !m_fermataSismica;
    }

    DatiCombiGlob &m_dati;
    const FlagCondizioni &m_flag;
    const MatriceContemporaneita &m_matrice;
    const double m_gamma;
    const ListeGenerazione m_liste;
    const AvanzamentoGenerazione &m_avanzamento;
    const TipiCondizioni m_tipi;
    ListePrecedenti m_precedenti;
    TolteDaiTarget m_tolte;
    std::int32_t m_limite = 0;
    bool m_rispostaNo = false;
    bool m_interrotto = false;
    bool m_fermataSismica = false;
};

bool DatiCombiGlob::generaCombinazioniAuto(const FlagCondizioni &flag, const MatriceContemporaneita &matrice,
                                           double gamma, const PassiGenerazione &scelti, std::int32_t &eliminate,
                                           GestCombinazioni2 &slu, GestCombinazioni2 &rara,
                                           GestCombinazioni2 &quasiPermanente, GestCombinazioni2 &frequente,
                                           GestCombinazioni2 &sld, GestCombinazioni2 &eccezionale,
                                           const AvanzamentoGenerazione &avanzamento)
{
    limiteChiesto = 0;
    ultimaFermata = FermataGenerazione::NESSUNA;
    eliminate = 0;
    creaFileVuoto("coeffCombSLU.im");
    CorsaGenerazione corsa(*this, flag, matrice, gamma, {slu, rara, quasiPermanente, frequente, sld, eccezionale},
                           avanzamento);
    return corsa.esegui(scelti, eliminate);
}
