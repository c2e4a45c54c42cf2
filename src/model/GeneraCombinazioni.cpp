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
constexpr std::uint16_t kTettoSuperato = 20884;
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

// Accidental conditions stay out of the seismic combinations; so does a
// condition without a load type or of a kind the seismic rules do not
// know, which contributes 0.
bool partecipaSismica(const FlagCondizione &f, std::int32_t k, const TipoCondiz *tipo)
{
    return f.attiva && tipo && k >= CARICO_PP && k <= CARICO_ETY && k != CARICO_ECC;
}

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
    return std::clamp(contesto().opzioni().limiteCombinazioni, ContestoLavoro::kLimiteMinimo,
                      ContestoLavoro::kLimiteMassimo);
}

void DatiCombiGlob::creaFileVuoto(const char *nome) const
{
    // Nothing is ever written to these files; one that cannot be created is
    // of no consequence.
    if (contesto().cartellaLavoro().empty())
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
    if (m_run.base + m_run.creati > m_tettoCombinazioni) {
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
    if (m_limiteChiesto)
        return true;
    const std::int32_t limite = limiteCombinazioni();
    if (std::int64_t(contatore) < 5 * std::int64_t(limite))
        return true;
    if (domandaErroreId(kDomandaLimite, limite) == IDYES)
        return false;
    m_limiteChiesto = 1;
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
}

// ---------------------------------------------------------------- static

namespace {

// Counts of combinations ahead are held at this bound, far above any
// ceiling, instead of overflowing.
constexpr std::int64_t kMoltissime = std::int64_t(1) << 60;

std::int64_t somma(std::int64_t a, std::int64_t b)
{
    return std::min(a + b, kMoltissime);
}

// The list codes the coefficient rules know: their lookups have no side
// effect, so they may be made ahead.
bool codiceConRegole(std::int32_t codice)
{
    return codice == LISTA_SLU || codice == LISTA_SLE_RARA || codice == LISTA_SLE_FREQUENTE ||
           codice == LISTA_SLE_QUASI_PERMANENTE || codice == LISTA_SLU_ECCEZIONALE ||
           codice == LISTA_TENSIONI_AMMISSIBILI;
}

} // namespace

// The enumeration around one leading condition (combinaCondizioni). A
// combination completed along the first branch of every later position
// has, from the position where it was made on, the same coefficients
// whatever it is: those are worked out once per position (one row with the
// variables zeroed, one without) and a new combination takes them whole.
// Then its other branches are made from the last position back, which is
// the order in which the recursion, completing the combination first,
// makes them.
class DatiCombiGlob::EnumerazioneStatica
{
public:
    EnumerazioneStatica(DatiCombiGlob &dati, const FlagCondizioni &flag, const TipiCondizioni &tipi, int leader,
                        int tipoSlu, bool vento, bool eccezionale, std::int32_t codice)
        : m_dati(dati), m_flag(flag), m_tipi(tipi), m_leader(leader), m_tipoSlu(tipoSlu), m_vento(vento),
          m_codice(codice), m_n(dati.numeroCondizioniGenerazione())
    {
        // Only active permanent, prestress and variable conditions (accidental
        // ones in the accidental pass) take part; a condition without a load
        // type contributes 0, like one of a kind that does not take part.
        for (int p = 0; p < m_n; ++p) {
            const std::int32_t k = tipi[std::size_t(p)];
            const bool prende = flag[std::size_t(p)].attiva && dati.tipoPosizione(p) && partecipaStatica(k, eccezionale);
            m_partecipa[0][std::size_t(p)] = prende;
            m_partecipa[1][std::size_t(p)] = prende && k != CARICO_VAR;
        }
    }

    // How many combinations enumera() makes from position `da` with no
    // combination in hand; -1 when that cannot be told ahead (a list code
    // without rules, whose lookups report themselves).
    std::int64_t quante(int da, bool azzerate)
    {
        if (da >= m_n)
            return 0;
        if (!codiceConRegole(m_codice))
            return -1;
        // [z][p]: what completing a combination from p on makes.
        std::array<std::array<std::int64_t, kMassimoCondizioniGenerazione + 1>, 2> completa{};
        for (int p = m_n - 1; p >= da; --p)
            for (int z = 0; z < 2; ++z) {
                std::int64_t altri = 0;
                if (m_partecipa[std::size_t(z)][std::size_t(p)]) {
                    const FlagCondizione &f = m_flag[std::size_t(p)];
                    if (f.cambioSegno)
                        altri = somma(1, completa[std::size_t(z)][std::size_t(p) + 1]);
                    if (f.favSfav) {
                        const std::size_t z2 = z || azzeraDa(p) ? 1 : 0;
                        const std::int64_t ramo = somma(1, completa[z2][std::size_t(p) + 1]);
                        altri = somma(altri, f.cambioSegno ? somma(ramo, ramo) : ramo);
                    }
                }
                completa[std::size_t(z)][std::size_t(p)] = somma(completa[std::size_t(z)][std::size_t(p) + 1], altri);
            }
        return somma(1, completa[azzerate ? 1 : 0][std::size_t(da)]);
    }

    // Completes `corrente` from position ultima + 1 on (or, with none, makes
    // one) and makes every combination the branches of those positions call
    // for; false when the run stopped.
    bool enumera(GestCombinazioni2 &lista, int ultima, int corrente, bool azzerate, std::int32_t &contatore)
    {
        const int p = ultima + 1;
        if (p >= m_n)
            return true;
        m_lista = &lista;
        m_contatore = &contatore;
        const std::size_t z = azzerate ? 1 : 0;
        preparaCoda(p, z);
        if (corrente >= 0) {
            for (int q = p; q < m_n; ++q) {
                lista.setCoeff(corrente, q, m_coda[z][std::size_t(q)]);
                if (m_partecipa[z][std::size_t(q)])
                    lista.setFavorevole(corrente, q, 0);
            }
            return completa(corrente, p, z);
        }
        const int c = nuova(-1, p, m_coda[z][std::size_t(p)], false, false, z);
        return c >= 0 && completa(c, p + 1, z) && altriRami(-1, p, z);
    }

private:
    const FattoriCoefficiente &fattori(int p)
    {
        if (!m_fattoriPronti[std::size_t(p)]) {
            m_fattori[std::size_t(p)] = elaboraAsteSlAutoStat_NTC(m_dati.contesto().parametri(), m_leader, p,
                                                                  *m_dati.tipoPosizione(p), m_codice, m_tipoSlu,
                                                                  m_vento);
            m_fattoriPronti[std::size_t(p)] = true;
        }
        return m_fattori[std::size_t(p)];
    }
    double sfavorevole(int p)
    {
        const FattoriCoefficiente &e = fattori(p);
        return e.E * e.U * e.P;
    }
    double favorevole(int p)
    {
        const FattoriCoefficiente &e = fattori(p);
        return e.E * e.F * e.P;
    }
    // A leading variable that is null when favourable takes the other
    // variables with it when the option says so.
    bool azzeraDa(int p)
    {
        return p == m_leader && m_tipi[std::size_t(m_leader)] == CARICO_VAR &&
               m_dati.contesto().parametri().opzioneAnnullaVariabili && fattori(p).F == 0.0;
    }

    // The first branch of every position from `da` on, in state z and in
    // the state the favourable branch of the leader may lead to (its
    // factors looked up in position order).
    void preparaCoda(int da, std::size_t z)
    {
        for (std::size_t stato : {z, std::size_t(1)})
            for (int q = da; q < m_n; ++q)
                m_coda[stato][std::size_t(q)] = m_partecipa[stato][std::size_t(q)] ? sfavorevole(q) : 0.0;
    }

    // A new combination at position q (from `padre`, -1 none), holding the
    // first branch of state z after q; the five-times question after it.
    int nuova(int padre, int q, double valore, bool fav, bool azzera, std::size_t z)
    {
        GestCombinazioni2 &lista = *m_lista;
        const int c = m_dati.nuovaCombinazione(lista, padre, m_tipi, q, valore, fav, azzera, *m_contatore);
        if (c < 0)
            return -1;
        const int larghezza = std::min(m_n, lista.larghezza());
        if (q + 1 < larghezza)
            std::copy(m_coda[z].begin() + q + 1, m_coda[z].begin() + larghezza, lista.rigaModificabile(c) + q + 1);
        for (int k = std::max(q + 1, larghezza); k < m_n; ++k)
            lista.setCoeff(c, k, m_coda[z][std::size_t(k)]);
        return m_dati.controllaLimiteCombinazioni(*m_contatore) ? c : -1;
    }

    // The other branches of combination c (holding the first branch from
    // `da` on), from the last position back.
    bool completa(int c, int da, std::size_t z)
    {
        for (int q = m_n - 1; q >= da; --q)
            if (!altriRami(c, q, z))
                return false;
        return true;
    }

    // Branches 2 to 4 at position q of combination c (-1: none).
    bool altriRami(int c, int q, std::size_t z)
    {
        if (!m_partecipa[z][std::size_t(q)])
            return true;
        const FlagCondizione &f = m_flag[std::size_t(q)];
        if (f.cambioSegno) {
            const int c2 = nuova(c, q, -sfavorevole(q), false, false, z);
            if (c2 < 0 || !completa(c2, q + 1, z))
                return false;
        }
        if (!f.favSfav)
            return true;
        const std::size_t z2 = z || azzeraDa(q) ? 1 : 0;
        const double v = favorevole(q);
        const int c3 = nuova(c, q, v, true, z2 != 0, z2);
        if (c3 < 0 || !completa(c3, q + 1, z2))
            return false;
        if (f.cambioSegno) {
            const int c4 = nuova(c, q, -v, true, z2 != 0, z2);
            if (c4 < 0 || !completa(c4, q + 1, z2))
                return false;
        }
        return true;
    }

    DatiCombiGlob &m_dati;
    const FlagCondizioni &m_flag;
    const TipiCondizioni &m_tipi;
    const int m_leader;
    const int m_tipoSlu;
    const bool m_vento;
    const std::int32_t m_codice;
    const int m_n;
    GestCombinazioni2 *m_lista = nullptr;
    std::int32_t *m_contatore = nullptr;
    // [z][p], z = 1 with the variables zeroed.
    std::array<std::array<bool, kMassimoCondizioniGenerazione>, 2> m_partecipa{};
    std::array<std::array<double, kMassimoCondizioniGenerazione>, 2> m_coda{};
    std::array<FattoriCoefficiente, kMassimoCondizioniGenerazione> m_fattori{};
    std::array<bool, kMassimoCondizioniGenerazione> m_fattoriPronti{};
};

bool DatiCombiGlob::generaCombinazioniStatiche(const FlagCondizioni &flag, const TipiCondizioni &tipi, int tipoSlu,
                                               bool vento, bool eccezionale, GestCombinazioni2 &lista,
                                               std::int32_t &contatore)
{
    preparaPosizioni();
    // The factors depend on the leading condition: each has its own.
    std::vector<std::unique_ptr<EnumerazioneStatica>> enumerazioni;
    std::int64_t totale = 0;
    bool noto = true;
    for (int guida : guideStatiche(flag, tipi, eccezionale)) {
        enumerazioni.push_back(std::make_unique<EnumerazioneStatica>(*this, flag, tipi, guida, tipoSlu, vento,
                                                                     eccezionale, lista.codiceLista));
        const std::int64_t quante = enumerazioni.back()->quante(0, false);
        noto = noto && quante >= 0;
        totale = somma(totale, std::max<std::int64_t>(quante, 0));
    }
    // Rows that would only be thrown away at the ceiling are not made: the
    // run goes through what the user sees of them (progress, Cancel, the
    // question at five times the limit) up to where it stops.
    if (noto && m_run.attivo && m_run.base + m_run.creati + totale > m_tettoCombinazioni)
        return contaFinoAllaFermata(totale, contatore);

    // Into an empty stage list the leaders' combinations go straight, in the
    // order and with the IDs (1..m) their own lists would give it.
    const bool diretta = lista.isVuota() && lista.condizioniLavoro() == &m_condizioni;
    if (diretta && noto)
        lista.riserva(std::size_t(std::min(totale, kTettoCombinazioni)));
    for (auto &e : enumerazioni) {
        if (diretta) {
            const int prima = lista.contaElementi();
            if (!e->enumera(lista, -1, -1, false, contatore)) {
                lista.tronca(prima);
                lista.rinumera();
                return false;
            }
            continue;
        }
        GestCombinazioni2 listaGuida(contesto(), &m_condizioni, lista.codiceLista);
        if (!e->enumera(listaGuida, -1, -1, false, contatore))
            return false;
        lista.trasferisciDa(listaGuida);
    }
    if (diretta)
        lista.rinumera();
    return true;
}

std::vector<int> DatiCombiGlob::guideStatiche(const FlagCondizioni &flag, const TipiCondizioni &tipi,
                                              bool eccezionale) const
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
    return guide;
}

std::int64_t DatiCombiGlob::contaStatiche(const FlagCondizioni &flag, const TipiCondizioni &tipi, int tipoSlu,
                                          bool vento, bool eccezionale, std::int32_t codice)
{
    preparaPosizioni();
    std::int64_t totale = 0;
    for (int guida : guideStatiche(flag, tipi, eccezionale)) {
        const std::int64_t quante =
            EnumerazioneStatica(*this, flag, tipi, guida, tipoSlu, vento, eccezionale, codice).quante(0, false);
        if (quante < 0)
            return -1;
        totale = somma(totale, quante);
    }
    return totale;
}

bool DatiCombiGlob::contaFinoAllaFermata(std::int64_t quante, std::int32_t &contatore)
{
    // What nuovaCombinazione and the question after it do, without the row.
    for (std::int64_t i = 0; i < quante; ++i) {
        if (contatore >= GestElemBase2::kIDMassimo || !crescita(1))
            return false;
        ++contatore;
        if (!controllaLimiteCombinazioni(contatore))
            return false;
    }
    return true;
}

bool DatiCombiGlob::combinaCondizioni(const FlagCondizioni &flag, const TipiCondizioni &tipi, int leader, int ultima,
                                      int tipoSlu, bool vento, GestCombinazioni2 &lista, int corrente,
                                      bool variabiliAzzerate, bool eccezionale, std::int32_t &contatore)
{
    EnumerazioneStatica e(*this, flag, tipi, leader, tipoSlu, vento, eccezionale, lista.codiceLista);
    return e.enumera(lista, ultima, corrente, variabiliAzzerate, contatore);
}

// ---------------------------------------------------------------- seismic

bool DatiCombiGlob::generaCombinazioniSismiche(const FlagCondizioni &flag, const TipiCondizioni &tipi,
                                               GestCombinazioni2 &lista, double gamma, std::int32_t &contatore)
{
    const int n = numeroCondizioniGenerazione();
    preparaPosizioni();
    std::vector<int> direzioni;
    for (int direzione : {CARICO_EX, CARICO_EY, CARICO_EZ}) {
        std::int32_t p = 0;
        if (trovaCondizioneTipo(direzione, p) && p < n && flag[std::size_t(p)].attiva)
            direzioni.push_back(direzione);
    }
    // Every direction makes as many: the product of the branches of the
    // positions.
    std::int64_t perDirezione = n > 0 ? 1 : 0;
    for (int p = 0; p < n; ++p) {
        const std::int64_t rami = ramiSismici(flag, tipi, p);
        perDirezione = std::min(perDirezione * rami, kMoltissime);
    }
    std::int64_t totale = 0;
    for (std::size_t i = 0; i < direzioni.size(); ++i)
        totale = somma(totale, perDirezione);
    // As in the static passes: nothing is built past a known ceiling.
    if (m_run.attivo && m_run.base + m_run.creati + totale > m_tettoCombinazioni)
        return contaFinoAllaFermata(totale, contatore);
    if (lista.isVuota())
        lista.riserva(std::size_t(std::min(totale, kTettoCombinazioni)));
    for (int direzione : direzioni)
        if (!combinaCondizioniSismiche(flag, tipi, -1, lista, -1, contatore, direzione, gamma))
            return false;
    return true;
}

int DatiCombiGlob::ramiSismici(const FlagCondizioni &flag, const TipiCondizioni &tipi, int p) const
{
    const FlagCondizione &f = flag[std::size_t(p)];
    const std::int32_t k = tipi[std::size_t(p)];
    const TipoCondiz *tipo = tipoPosizione(p);
    if (!partecipaSismica(f, k, tipo))
        return 1;
    const bool senza = f.favSfav && contesto().parametri().opzioneOmettiFavorevoli &&
                       (k == CARICO_VAR || (k == CARICO_PERM && tipo->gammaFavStr == 0.0));
    return 1 + (f.cambioSegno ? 1 : 0) + (senza ? 1 : 0);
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
    const bool partecipa = partecipaSismica(f, k, tipo);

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

    const bool normativaRecente = contesto().parametri().normativa == NTC2008 || contesto().parametri().normativa == NTC2018;
    const bool torsione = contesto().opzioni().coeffTorsione != 0;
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
    if (f.favSfav && contesto().parametri().opzioneOmettiFavorevoli &&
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
    std::int64_t copie = 0;
    for (int direzione : {CARICO_EX, CARICO_EY}) {
        std::int32_t p = 0;
        if (trovaCondizioneTipo(direzione, p) && p < n && flag[std::size_t(p)].attiva)
            copie += flag[std::size_t(p)].cambioSegno ? 2 : 1;
    }
    const std::int64_t quante = contaStatiche(flag, tipi, SLU_STR, true, false, lista.codiceLista);
    std::int32_t contatore = 0;
    if (quante >= 0 && m_run.attivo &&
        m_run.base + m_run.creati + somma(quante, std::min(copie * quante, kMoltissime)) > m_tettoCombinazioni) {
        // The copies pass the ceiling: what the user sees of making the
        // static combinations and of each copy, without making them.
        if (!contaFinoAllaFermata(quante, contatore))
            return false;
        for (std::int64_t c = 0; c < copie; ++c)
            if (!crescita(quante))
                return false;
        return true;
    }
    if (lista.isVuota() && quante >= 0)
        lista.riserva(std::size_t(std::min(copie * quante, kTettoCombinazioni)));
    GestCombinazioni2 statiche(contesto(), &m_condizioni, lista.codiceLista);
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
    msgErroreId(kTettoSuperato, std::int32_t(std::min<std::int64_t>(tetto, INT32_MAX)));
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
            m_dati.m_ultimaFermata = FermataGenerazione::DOMANDA_LIMITE;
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
            if (passo.codice == LISTA_TENSIONI_AMMISSIBILI || m_dati.contesto().parametri().formulaSismica == 0)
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
        if (!fase.applicaContemporaneita(m_matrice, m_flag, m_tipi, m_dati.m_tettoCombinazioni - run.base)) {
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
        if (m_dati.m_limiteChiesto) {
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
        m_dati.m_ultimaFermata = FermataGenerazione::DOMANDA_LIMITE;
    }

    bool concludi(std::int32_t &eliminate)
    {
        const FermataGenerazione fermata = m_dati.m_run.fermata;
        if (fermata != FermataGenerazione::NESSUNA) {
            // Nothing of the run is kept: every target exactly as it was.
            m_precedenti.ripristinaTutte();
            m_dati.m_ultimaFermata = fermata;
            eliminate = 0;
            if (fermata == FermataGenerazione::TETTO)
                segnalaTettoSuperato(m_dati.m_tettoCombinazioni);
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
    m_limiteChiesto = 0;
    m_ultimaFermata = FermataGenerazione::NESSUNA;
    eliminate = 0;
    creaFileVuoto("coeffCombSLU.im");
    CorsaGenerazione corsa(*this, flag, matrice, gamma, {slu, rara, quasiPermanente, frequente, sld, eccezionale},
                           avanzamento);
    return corsa.esegui(scelti, eliminate);
}
