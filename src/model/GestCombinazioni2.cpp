#include "model/GestCombinazioni2.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/DurataCarico.h"
#include "model/GestCondizioni2.h"
#include "model/RicercaDoppie.h"
#include "platform/RecordCodec.h"

#include <algorithm>
#include <array>
#include <climits>

GestCombinazioni2::GestCombinazioni2(ContestoLavoro &contesto, const GestCondizioni2 *condizioni,
                                     std::int32_t codice)
    : GestElemBase2(contesto), codiceLista(codice), m_condizioni(condizioni)
{
    setEstensione("cmb");
}

GestCombinazioni2::~GestCombinazioni2() = default;

ElemBase2 *GestCombinazioni2::getNewPoint() { return new Combinazione2(this); }

int GestCombinazioni2::numeroCondizioni() const
{
    if (!m_condizioni)
        return 0;
    return std::min(m_condizioni->contaElementi(), int(Combinazione2::kMassimoCoefficienti));
}

GestCombinazioni2::Adattamento GestCombinazioni2::esaminaRecord(const RecordReader &stream, int n,
                                                               std::size_t *interi, std::size_t *fine)
{
    RecordReader r = stream;
    std::size_t record = 0;
    std::size_t fineInteri = r.pos();
    Adattamento esito = Adattamento::intero;
    while (!r.atEnd()) {
        const std::size_t inizio = r.pos();
        const std::int32_t versione = r.int32();
        if (!r.ok()) {
            esito = Adattamento::troncato;
            break;
        }
        if (versione != 124 && versione != Combinazione2::kVersione) {
            esito = Adattamento::nonAdatto;
            break;
        }
        const std::size_t dim = 17 + std::size_t(n) * (versione == 124 ? 4 : 8);
        r.seek(inizio);
        r.skip(dim);
        if (!r.ok()) {
            esito = Adattamento::troncato;
            break;
        }
        ++record;
        fineInteri = r.pos();
    }
    if (interi)
        *interi = record;
    if (fine)
        *fine = fineInteri;
    return esito;
}

int GestCombinazioni2::scrittoPerAltreCondizioni(const RecordReader &stream, int n, Adattamento a,
                                                 std::size_t interi)
{
    for (int altro = 0; altro <= Combinazione2::kMassimoCoefficienti; ++altro) {
        if (altro == n)
            continue;
        std::size_t k = 0;
        const Adattamento b = esaminaRecord(stream, altro, &k);
        // Whole for another number: written for it; but a stream of this
        // number's records cut to the length of one record of another is
        // only cut.
        if (b == Adattamento::intero && k >= 1 && !(a == Adattamento::troncato && interi >= 1 && k == 1))
            return altro;
        // Cut, but more records of another number than of this one.
        if (b == Adattamento::troncato && k >= 2 && k > interi)
            return altro;
    }
    return -1;
}

std::uintmax_t GestCombinazioni2::dimensioneMassimaFile() const
{
    // The largest list any job can hold, whatever the number of conditions
    // now: a list written for more conditions than the job holds (its
    // conditions file cut, say) is told as such, not as too large.
    return std::uintmax_t(kMassimoCombinazioni) * (17 + 8 * std::uintmax_t(Combinazione2::kMassimoCoefficienti));
}

std::string GestCombinazioni2::motivoFileTroppoGrande() const
{
    return "contiene più combinazioni di quante il programma ne possa creare (al massimo 1.000.000)";
}

int GestCombinazioni2::leggiStreamNew(RecordReader *stream)
{
    eliminaTutti();
    impostaEsitoStream(EsitoStream::intero);
    m_condizioniScritte = -1;
    if (!stream)
        return -1;
    const int n = numeroCondizioni();
    std::size_t record = 0, fine = 0;
    const Adattamento a = esaminaRecord(*stream, n, &record, &fine);
    m_condizioniScritte = a == Adattamento::intero ? -1 : scrittoPerAltreCondizioni(*stream, n, a, record);
    if (m_condizioniScritte >= 0) {
        impostaEsitoStream(EsitoStream::rifiutato);
        return 0;
    }
    if (record > std::size_t(kMassimoCombinazioni)) {
        rifiutaStream(motivoFileTroppoGrande());
        return 0;
    }
    m_idMassimoLettura = std::int32_t(std::clamp<std::size_t>(record, kIDMassimoFile, INT32_MAX));
    if (a == Adattamento::nonAdatto) {
        // A record this program does not know, after whole ones that fit
        // the conditions: the file is damaged there; the records before it
        // are kept.
        RecordReader copia = *stream;
        RecordReader testa(copia.bytes(fine - stream->pos()));
        leggiRecord(testa);
        impostaEsitoStream(EsitoStream::danneggiato);
    } else {
        leggiRecord(*stream);
    }
    m_idMassimoLettura = kIDMassimoFile;
    return contaElementi() > 0 ? 1 : -1;
}

int GestCombinazioni2::scriviStreamNew(RecordWriter *stream)
{
    if (!stream)
        return 0;
    stream->data().reserve(stream->size() + std::size_t(contaElementi()) * (17 + 8 * std::size_t(numeroCondizioni())));
    // IDs that the reader would take for a stream out of step (a list left
    // with gaps by the removal of duplicates) go out as the positions,
    // which keep the order.
    const bool perPosizione = idMassimo() > std::max(kIDMassimoFile, contaElementi());
    std::int32_t posizione = 0;
    for (const Combinazione2 *c : combinazioni())
        c->scriviRecord(*stream, perPosizione ? ++posizione : c->id());
    return 1;
}

int GestCombinazioni2::leggiFileNew(const std::string &percorso)
{
    const std::string p = percorso.empty() ? percorsoFile() : percorso;
    const int r = GestElemBase2::leggiFileNew(p);
    // A refusal with its own reason was told by the base.
    if (r == 0 && esitoStream() == EsitoStream::rifiutato && messaggioLettura(p).empty())
        mostraTesto(testoStringa(20026) + "\n" + p, titoloErrore(), MB_OK | MB_ICONHAND);
    return r;
}

void GestCombinazioni2::riallineaCondizioni(const std::vector<std::string> &vecchiNomi, int vecchiConta)
{
    vecchiConta = std::clamp(vecchiConta, 0, int(std::min<std::size_t>(vecchiNomi.size(), 50)));
    const std::vector<std::string> nuovi = m_condizioni ? m_condizioni->nomi() : std::vector<std::string>();
    // Each new position takes the first old position of the same name.
    std::vector<int> origine(nuovi.size(), -1);
    for (std::size_t i = 0; i < nuovi.size(); ++i)
        for (int j = 0; j < vecchiConta; ++j)
            if (vecchiNomi[std::size_t(j)] == nuovi[i]) {
                origine[i] = j;
                break;
            }
    riallineaCondizioni(origine, vecchiConta);
}

bool GestCombinazioni2::riallineaCondizioni(const std::vector<int> &origine, int vecchiConta)
{
    constexpr int kMassimo = Combinazione2::kMassimoCoefficienti;
    vecchiConta = std::clamp(vecchiConta, 0, kMassimo);
    const int n = std::min({numeroCondizioni(), int(origine.size()), kMassimo});
    std::array<bool, Combinazione2::kMassimoCoefficienti> presa{};
    for (int i = 0; i < n; ++i) {
        const int j = origine[std::size_t(i)];
        if (j >= 0 && j < vecchiConta)
            presa[std::size_t(j)] = true;
    }
    bool persi = false;
    double coeff[Combinazione2::kMassimoCoefficienti];
    std::uint8_t fav[Combinazione2::kMassimoCoefficienti];
    for (Combinazione2 *c : combinazioni()) {
        for (int j = 0; j < vecchiConta; ++j) {
            coeff[j] = c->coeff(j);
            fav[j] = c->favorevole(j);
            persi = persi || (!presa[std::size_t(j)] && coeff[j] != 0.0);
        }
        if (c->numeroCoefficienti() < n)
            c->ridimensiona(n);
        for (int i = 0; i < n; ++i) {
            const int j = origine[std::size_t(i)];
            if (j >= 0 && j < vecchiConta) {
                c->setCoeff(i, coeff[j]);
                c->setFavorevole(i, fav[j]);
            } else {
                c->setCoeff(i, 0.0);
            }
        }
    }
    return persi;
}

// ---------------------------------------------------------------- generation

bool GestCombinazioni2::applicaContemporaneita(const MatriceContemporaneita &matrice, const FlagCondizioni &flag,
                                               const TipiCondizioni &tipi, std::int64_t massimo)
{
    const int n = std::min(numeroCondizioni(), kMassimoCondizioniGenerazione);
    // For each active position, the later active positions it may not act with.
    std::array<std::vector<int>, kMassimoCondizioniGenerazione> escluse;
    bool qualcuna = false;
    for (int i = 0; i < n; ++i) {
        if (!flag[std::size_t(i)].attiva)
            continue;
        for (int j = i + 1; j < n; ++j)
            if (flag[std::size_t(j)].attiva && matrice[std::size_t(i)][std::size_t(j)] == 0) {
                escluse[std::size_t(i)].push_back(j);
                qualcuna = true;
            }
    }
    // The combinations before the one being split have no such pair and do
    // not change, so going on from it is the same as scanning the list again
    // from the head; the copies at the end come in their turn.
    for (ElemBase2 *e = qualcuna ? primo() : nullptr; e; e = e->successivo()) {
        auto *c = static_cast<Combinazione2 *>(e);
        for (;;) {
            int pi = -1, pj = -1;
            for (int i = 0; i < n && pi < 0; ++i) {
                if (escluse[std::size_t(i)].empty() || c->coeff(i) == 0.0)
                    continue;
                for (int j : escluse[std::size_t(i)])
                    if (c->coeff(j) != 0.0) {
                        pi = i;
                        pj = j;
                        break;
                    }
            }
            if (pi < 0)
                break;
            if (massimo >= 0 && contaElementi() >= massimo)
                return false;
            Combinazione2 *copia = nuovaCombinazione();
            for (int k = 0; k < n; ++k) {
                copia->setCoeff(k, c->coeff(k));
                copia->setFavorevole(k, c->favorevole(k));
            }
            copia->setCoeff(pj, 0.0);
            copia->setId(idMassimo() + 1);
            if (!accodaEl(copia)) {
                delete copia;
                return true;
            }
            c->setCoeff(pi, 0.0);
        }
    }

    if (!contesto().parametri.opzioneG1G2Insieme)
        return true;
    std::vector<int> permanenti;
    for (int i = 0; i < n; ++i)
        if (flag[std::size_t(i)].attiva && (tipi[std::size_t(i)] == CARICO_PP || tipi[std::size_t(i)] == CARICO_PERM))
            permanenti.push_back(i);
    if (permanenti.size() < 2)
        return true;
    // A combination goes when two of them differ, that is when they are not
    // all alike: the same as removing at the first differing pair and
    // scanning again.
    for (ElemBase2 *e = primo(); e;) {
        ElemBase2 *succ = e->successivo();
        const auto *c = static_cast<Combinazione2 *>(e);
        for (int i : permanenti)
            if (c->favorevole(i) != c->favorevole(permanenti.front())) {
                eliminaEl(e);
                break;
            }
        e = succ;
    }
    return true;
}

void GestCombinazioni2::aggiungiCopie(const GestCombinazioni2 &sorgente)
{
    const int n = numeroCondizioni();
    for (const Combinazione2 *c : sorgente.combinazioni()) {
        Combinazione2 *k = nuovaCombinazione();
        for (int i = 0; i < n; ++i) {
            k->setCoeff(i, c->coeff(i));
            k->setFavorevole(i, c->favorevole(i));
        }
        k->setId(idMassimo() + 1);
        if (!accodaEl(k))
            delete k;
    }
}

void GestCombinazioni2::trasferisciDa(GestCombinazioni2 &sorgente)
{
    if (&sorgente == this)
        return;
    const int n = numeroCondizioni();
    while (ElemBase2 *e = sorgente.primo()) {
        auto *c = static_cast<Combinazione2 *>(sorgente.staccaEl(e));
        // What a copy would be: n coefficients and flags, nothing else.
        if (c->numeroCoefficienti() > n)
            c->ridimensiona(n);
        c->setNome("");
        c->sismica = 0;
        c->riservato = 0;
        c->riservatoInt = 0;
        c->setId(idMassimo() + 1);
        if (!accodaEl(c))
            delete c;
    }
}

void GestCombinazioni2::eliminaDoppie(std::int32_t &conta)
{
    std::vector<Combinazione2 *> nessuna;
    eliminaDoppie(conta, 0, nessuna);
}

int GestCombinazioni2::eliminaDoppie(std::int32_t &conta, int testa, std::vector<Combinazione2 *> &messeDaParte,
                                     const std::function<void()> &avviso)
{
    conta = 0;
    rinumera();
    const int n = numeroCondizioni();
    std::vector<Combinazione2 *> elenco;
    std::vector<const double *> righe;
    elenco.reserve(std::size_t(contaElementi()));
    righe.reserve(std::size_t(contaElementi()));
    for (Combinazione2 *c : combinazioni()) {
        if (c->numeroCoefficienti() < n)
            c->ridimensiona(n);
        elenco.push_back(c);
        righe.push_back(c->coefficienti());
    }
    const std::vector<std::uint8_t> segnate = segnaDoppieENulle(righe, n, kMassimoValoriPosizione, avviso);
    int restano = testa;
    // From the highest ID down; the survivors keep their order.
    for (std::size_t i = elenco.size(); i-- > 0;) {
        if (!segnate[i])
            continue;
        ++conta;
        if (i < std::size_t(std::max(testa, 0))) {
            staccaEl(elenco[i]);
            messeDaParte.push_back(elenco[i]);
            --restano;
        } else {
            eliminaEl(elenco[i]);
        }
    }
    return restano;
}

void GestCombinazioni2::marcaSismiche()
{
    const int n = numeroCondizioni();
    std::vector<int> sismiche;
    for (int k = 0; k < n; ++k)
        if (m_condizioni && tipoSismico(m_condizioni->getTipo(k + 1)))
            sismiche.push_back(k);
    for (Combinazione2 *c : combinazioni()) {
        c->sismica = 0;
        for (int k : sismiche)
            if (c->coeff(k) != 0.0) {
                c->sismica = 1;
                break;
            }
    }
}
