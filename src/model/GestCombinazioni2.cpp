#include "model/GestCombinazioni2.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/DurataCarico.h"
#include "model/GestCondizioni2.h"
#include "model/RicercaDoppie.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

static_assert(std::endian::native == std::endian::little, "coefficients are stored as little-endian doubles");

namespace {

constexpr std::size_t kDimensioneFissa = 17;
// Pieces of a file read or written at a time.
constexpr std::size_t kPezzo = std::size_t(1) << 20;
// Pieces in which a list is written: small enough to stay in the processor's
// cache from the copy of its rows through its checksum to the system's copy.
constexpr std::size_t kPezzoScrittura = std::size_t(1) << 18;
// Rows fetched ahead of their turn where a pass over a large list meets
// rows that are in none of the processor's caches.
constexpr int kRigheAvanti = 8;

// Asks the processor for a row of `w` coefficients ahead of its use.
void anticipaRiga(const double *riga, std::size_t w)
{
    const char *c = reinterpret_cast<const char *>(riga);
    for (std::size_t b = 0; b < w * sizeof(double); b += 64)
        __builtin_prefetch(c + b);
}

std::size_t dimensioneRecord(std::int32_t versione, int n)
{
    return kDimensioneFissa + std::size_t(n) * (versione == 124 ? 4 : 8);
}

std::int32_t int32Da(const char *p)
{
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// How a stream's records fit n conditions, taken in pieces in stream order
// (see GestCombinazioni2::esaminaRecord): only the version at each record's
// start is looked at, the rest is skipped.
class EsameRecord
{
public:
    explicit EsameRecord(int n) : m_n(n) {}

    void consuma(std::string_view pezzo)
    {
        std::size_t i = 0;
        while (!m_finito && i < pezzo.size()) {
            if (m_daSaltare > 0) {
                const std::size_t k = std::min(m_daSaltare, pezzo.size() - i);
                m_daSaltare -= k;
                i += k;
                m_pos += k;
                if (m_daSaltare == 0) {
                    ++m_interi;
                    m_fine = m_pos;
                }
                continue;
            }
            m_versione[m_letti++] = pezzo[i++];
            ++m_pos;
            if (m_letti < 4)
                continue;
            m_letti = 0;
            const std::int32_t v = int32Da(m_versione);
            if (v != 124 && v != VistaCombinazione::kVersione) {
                m_esito = GestCombinazioni2::Adattamento::nonAdatto;
                m_finito = true;
                break;
            }
            m_daSaltare = dimensioneRecord(v, m_n) - 4;
        }
    }
    // At the end of the stream.
    void concludi()
    {
        if (!m_finito && (m_letti > 0 || m_daSaltare > 0))
            m_esito = GestCombinazioni2::Adattamento::troncato;
        m_finito = true;
    }
    GestCombinazioni2::Adattamento esito() const { return m_esito; }
    std::size_t interi() const { return m_interi; }
    std::size_t fine() const { return m_fine; }
    bool finito() const { return m_finito; }

private:
    int m_n;
    std::size_t m_daSaltare = 0;
    char m_versione[4] = {};
    int m_letti = 0;
    std::size_t m_pos = 0;
    std::size_t m_interi = 0;
    std::size_t m_fine = 0;
    bool m_finito = false;
    GestCombinazioni2::Adattamento m_esito = GestCombinazioni2::Adattamento::intero;
};

// The rule of scrittoPerAltreCondizioni over the examinations of every
// other number of conditions.
int scelgaAltre(const std::vector<EsameRecord> &esami, int n, GestCombinazioni2::Adattamento a, std::size_t interi)
{
    using A = GestCombinazioni2::Adattamento;
    for (int altro = 0; altro <= VistaCombinazione::kMassimoCoefficienti; ++altro) {
        if (altro == n)
            continue;
        const EsameRecord &e = esami[std::size_t(altro)];
        const std::size_t k = e.interi();
        // Whole for another number: written for it; but a stream of this
        // number's records cut to the length of one record of another (also
        // within its first record, shorter than one record of this number)
        // is only cut.
        if (e.esito() == A::intero && k >= 1 && !(a == A::troncato && k == 1))
            return altro;
        // Cut, but more records of another number than of this one.
        if (e.esito() == A::troncato && k >= 2 && k > interi)
            return altro;
    }
    return -1;
}

std::vector<EsameRecord> esamiAltre()
{
    std::vector<EsameRecord> esami;
    for (int altro = 0; altro <= VistaCombinazione::kMassimoCoefficienti; ++altro)
        esami.emplace_back(altro);
    return esami;
}

} // namespace

// Reads the records of a stream, taken in pieces, straight into the rows of
// an emptied list, and examines meanwhile how they fit its conditions.
// Rows past the ceiling are counted, not kept.
class LettoreCombinazioni
{
public:
    LettoreCombinazioni(GestCombinazioni2 &lista, int n, std::uintmax_t dimensione) : m_l(lista), m_n(n), m_esame(n)
    {
        m_l.reimpostaLarghezza(n);
        // As many rows as a file of current records of this size holds.
        const std::size_t righe = std::size_t(
            std::min<std::uintmax_t>(dimensione / dimensioneRecord(VistaCombinazione::kVersione, n),
                                     std::uintmax_t(GestCombinazioni2::kMassimoCombinazioni)));
        m_l.m_id.reserve(righe);
        m_l.m_sismica.reserve(righe);
        m_l.m_riservato.reserve(righe);
        m_l.m_riservatoInt.reserve(righe);
        m_l.m_coeff.reserve(righe * std::size_t(n));
    }

    void consuma(std::string_view pezzo)
    {
        m_esame.consuma(pezzo);
        if (m_fermato)
            return;
        std::size_t i = 0;
        // A record begun in the last piece first.
        while (!m_resto.empty() && i < pezzo.size()) {
            std::size_t serve = 4;
            if (m_resto.size() >= 4) {
                const std::int32_t v = int32Da(m_resto.data());
                if (v != 124 && v != VistaCombinazione::kVersione) {
                    m_fermato = true;
                    return;
                }
                serve = dimensioneRecord(v, m_n);
            }
            const std::size_t k = std::min(serve - m_resto.size(), pezzo.size() - i);
            m_resto.append(pezzo.data() + i, k);
            i += k;
            if (m_resto.size() == serve && serve > 4) {
                leggiRecord(m_resto.data());
                m_resto.clear();
            }
        }
        while (i < pezzo.size()) {
            const std::size_t resta = pezzo.size() - i;
            if (resta < 4) {
                m_resto.assign(pezzo.data() + i, resta);
                return;
            }
            const std::int32_t v = int32Da(pezzo.data() + i);
            if (v != 124 && v != VistaCombinazione::kVersione) {
                m_fermato = true;
                return;
            }
            const std::size_t dim = dimensioneRecord(v, m_n);
            if (resta < dim) {
                m_resto.assign(pezzo.data() + i, resta);
                return;
            }
            leggiRecord(pezzo.data() + i);
            i += dim;
        }
    }

    const EsameRecord &esame() const { return m_esame; }
    void concludi() { m_esame.concludi(); }

private:
    void leggiRecord(const char *r)
    {
        if (m_l.m_id.size() >= std::size_t(GestCombinazioni2::kMassimoCombinazioni))
            return; // refused anyway: only counted
        const std::int32_t versione = int32Da(r);
        m_l.m_id.push_back(int32Da(r + 4));
        const std::size_t n = std::size_t(m_n);
        const std::size_t base = m_l.m_coeff.size();
        m_l.m_coeff.resize(base + n);
        const char *c = r + 8;
        if (versione == 124) {
            for (std::size_t k = 0; k < n; ++k) {
                float f;
                std::memcpy(&f, c + 4 * k, sizeof f);
                m_l.m_coeff[base + k] = double(f);
            }
            c += 4 * n;
        } else {
            if (n > 0)
                std::memcpy(m_l.m_coeff.data() + base, c, 8 * n);
            c += 8 * n;
        }
        m_l.m_riservato.push_back(std::uint8_t(c[0]));
        // The first seismic flag (c[1]) is read over by the second.
        m_l.m_sismica.push_back(std::uint8_t(c[4]));
        m_l.m_riservatoInt.push_back(int32Da(c + 5));
    }

    GestCombinazioni2 &m_l;
    int m_n;
    EsameRecord m_esame;
    std::string m_resto;
    bool m_fermato = false;
};

GestCombinazioni2::GestCombinazioni2(ContestoLavoro &contesto, const GestCondizioni2 *condizioni,
                                     std::int32_t codice)
    : ListaFile(contesto), codiceLista(codice), m_condizioni(condizioni)
{
    setEstensione("cmb");
}

GestCombinazioni2::~GestCombinazioni2() = default;

int GestCombinazioni2::numeroCondizioni() const
{
    if (!m_condizioni)
        return 0;
    return std::min(m_condizioni->contaElementi(), int(Combinazione2::kMassimoCoefficienti));
}

// ---------------------------------------------------------------- rows

void GestCombinazioni2::reimpostaLarghezza(int larghezza)
{
    m_larghezza = std::clamp(larghezza, 0, int(Combinazione2::kMassimoCoefficienti));
    m_coeff.assign(m_id.size() * std::size_t(m_larghezza), 0.0);
    m_favorevoli.clear();
}

void GestCombinazioni2::allarga(int larghezza)
{
    larghezza = std::min(larghezza, int(Combinazione2::kMassimoCoefficienti));
    if (larghezza <= m_larghezza)
        return;
    const std::size_t m = m_id.size(), da = std::size_t(m_larghezza), a = std::size_t(larghezza);
    auto sposta = [&](auto &v) {
        if (v.empty() && m > 0)
            return;
        v.resize(m * a);
        // From the last row back, each row goes no lower than it was.
        for (std::size_t r = m; r-- > 0;) {
            std::copy_backward(v.begin() + std::ptrdiff_t(r * da), v.begin() + std::ptrdiff_t(r * da + da),
                               v.begin() + std::ptrdiff_t(r * a + da));
            std::fill(v.begin() + std::ptrdiff_t(r * a + da), v.begin() + std::ptrdiff_t(r * a + a), 0);
        }
    };
    sposta(m_coeff);
    sposta(m_favorevoli);
    m_larghezza = larghezza;
    ++m_revisione;
}

void GestCombinazioni2::setCoeff(int p, int i, double v)
{
    if (i < 0 || i >= Combinazione2::kMassimoCoefficienti)
        return;
    if (i >= m_larghezza) {
        if (v == 0.0)
            return; // reads as 0 already
        allarga(i + 1);
    }
    m_coeff[std::size_t(p) * std::size_t(m_larghezza) + std::size_t(i)] = v;
}

void GestCombinazioni2::setFavorevole(int p, int i, std::uint8_t v)
{
    if (i < 0 || i >= Combinazione2::kMassimoCoefficienti)
        return;
    if (v == 0 && (i >= m_larghezza || m_favorevoli.empty()))
        return;
    if (i >= m_larghezza)
        allarga(i + 1);
    if (m_favorevoli.empty()) {
        // As much room as the coefficients have: the flags grow with them.
        m_favorevoli.reserve(m_coeff.capacity());
        m_favorevoli.assign(m_id.size() * std::size_t(m_larghezza), 0);
    }
    m_favorevoli[std::size_t(p) * std::size_t(m_larghezza) + std::size_t(i)] = v;
}

void GestCombinazioni2::apriRiga(int p, std::int32_t id)
{
    const int n = numeroCondizioni();
    if (m_id.empty())
        reimpostaLarghezza(n);
    else if (m_larghezza < n)
        allarga(n);
    const std::size_t w = std::size_t(m_larghezza);
    const auto at = [p](auto &v, std::size_t passo) { return v.begin() + std::ptrdiff_t(std::size_t(p) * passo); };
    m_coeff.insert(at(m_coeff, w), w, 0.0);
    if (!m_favorevoli.empty())
        m_favorevoli.insert(at(m_favorevoli, w), w, 0);
    m_id.insert(at(m_id, 1), id);
    m_sismica.insert(at(m_sismica, 1), 0);
    m_riservato.insert(at(m_riservato, 1), 0);
    m_riservatoInt.insert(at(m_riservatoInt, 1), 0);
    m_idMassimo = std::max(m_idMassimo, id);
    ++m_revisione;
}

void GestCombinazioni2::notaOrdine(int p)
{
    if (p > 0 && m_id[std::size_t(p) - 1] > m_id[std::size_t(p)])
        m_ordineID = false;
    if (std::size_t(p) + 1 < m_id.size() && m_id[std::size_t(p) + 1] < m_id[std::size_t(p)])
        m_ordineID = false;
}

int GestCombinazioni2::inserisci(std::int32_t id)
{
    if (id <= 0 || id > kIDMassimo)
        return -1;
    // Before the first row whose ID is not smaller.
    int p;
    if (m_ordineID)
        p = int(std::lower_bound(m_id.begin(), m_id.end(), id) - m_id.begin());
    else
        p = int(std::find_if(m_id.begin(), m_id.end(), [id](std::int32_t x) { return x >= id; }) - m_id.begin());
    apriRiga(p, id);
    notaOrdine(p);
    return p;
}

int GestCombinazioni2::accoda(std::int32_t id)
{
    if (id <= 0 || id > kIDMassimo)
        return -1;
    const int p = contaElementi();
    apriRiga(p, id);
    notaOrdine(p);
    return p;
}

int GestCombinazioni2::accodaCopia(std::int32_t id, const GestCombinazioni2 &sorgente, int q, int n)
{
    const int p = accoda(id);
    if (p < 0)
        return p;
    n = std::min(n, sorgente.m_larghezza);
    allarga(n);
    std::copy_n(sorgente.riga(q), n, m_coeff.data() + std::size_t(p) * std::size_t(m_larghezza));
    if (!sorgente.m_favorevoli.empty())
        for (int i = 0; i < n; ++i)
            setFavorevole(p, i, sorgente.favorevole(q, i));
    return p;
}

bool GestCombinazioni2::impostaID(int p, std::int32_t id)
{
    if (id <= 0 || id > kIDMassimo || p < 0 || p >= contaElementi())
        return false;
    m_id[std::size_t(p)] = id;
    notaOrdine(p);
    ricalcolaMassimo();
    ++m_revisione;
    return true;
}

void GestCombinazioni2::ricalcolaMassimo()
{
    if (m_ordineID)
        m_idMassimo = m_id.empty() ? 0 : std::max(m_id.back(), 0);
    else
        m_idMassimo = m_id.empty() ? 0 : std::max(*std::max_element(m_id.begin(), m_id.end()), 0);
}

void GestCombinazioni2::elimina(int p)
{
    if (p < 0 || p >= contaElementi())
        return;
    std::vector<std::uint8_t> segnate(m_id.size(), 0);
    segnate[std::size_t(p)] = 1;
    eliminaSegnate(segnate);
}

void GestCombinazioni2::eliminaSegnate(const std::vector<std::uint8_t> &segnate)
{
    const std::size_t m = m_id.size(), w = std::size_t(m_larghezza);
    std::size_t k = 0;
    for (std::size_t r = 0; r < m; ++r) {
        if (r < segnate.size() && segnate[r])
            continue;
        if (k != r) {
            std::copy_n(m_coeff.data() + r * w, w, m_coeff.data() + k * w);
            if (!m_favorevoli.empty())
                std::copy_n(m_favorevoli.data() + r * w, w, m_favorevoli.data() + k * w);
            m_id[k] = m_id[r];
            m_sismica[k] = m_sismica[r];
            m_riservato[k] = m_riservato[r];
            m_riservatoInt[k] = m_riservatoInt[r];
        }
        ++k;
    }
    if (k == m)
        return;
    tronca(int(k));
}

void GestCombinazioni2::tronca(int conta)
{
    const std::size_t k = std::size_t(std::clamp(conta, 0, contaElementi()));
    const std::size_t w = std::size_t(m_larghezza);
    m_coeff.resize(k * w);
    if (!m_favorevoli.empty())
        m_favorevoli.resize(k * w);
    m_id.resize(k);
    m_sismica.resize(k);
    m_riservato.resize(k);
    m_riservatoInt.resize(k);
    ricalcolaMassimo();
    ++m_revisione;
}

void GestCombinazioni2::eliminaTutti()
{
    // The room goes too: a list emptied for good holds no memory.
    ArrayPiatto<double>().swap(m_coeff);
    ArrayPiatto<std::uint8_t>().swap(m_favorevoli);
    ArrayPiatto<std::int32_t>().swap(m_id);
    ArrayPiatto<std::uint8_t>().swap(m_sismica);
    ArrayPiatto<std::uint8_t>().swap(m_riservato);
    ArrayPiatto<std::int32_t>().swap(m_riservatoInt);
    m_idMassimo = 0;
    m_ordineID = true;
    ++m_revisione;
}

void GestCombinazioni2::copiaRigheDa(const GestCombinazioni2 &altra)
{
    if (&altra == this)
        return;
    m_larghezza = altra.m_larghezza;
    m_coeff = altra.m_coeff;
    m_favorevoli = altra.m_favorevoli;
    m_id = altra.m_id;
    m_sismica = altra.m_sismica;
    m_riservato = altra.m_riservato;
    m_riservatoInt = altra.m_riservatoInt;
    m_idMassimo = altra.m_idMassimo;
    m_ordineID = altra.m_ordineID;
    ++m_revisione;
}

void GestCombinazioni2::scambiaRigheCon(GestCombinazioni2 &altra)
{
    if (&altra == this)
        return;
    std::swap(m_larghezza, altra.m_larghezza);
    m_coeff.swap(altra.m_coeff);
    m_favorevoli.swap(altra.m_favorevoli);
    m_id.swap(altra.m_id);
    m_sismica.swap(altra.m_sismica);
    m_riservato.swap(altra.m_riservato);
    m_riservatoInt.swap(altra.m_riservatoInt);
    std::swap(m_idMassimo, altra.m_idMassimo);
    std::swap(m_ordineID, altra.m_ordineID);
    ++m_revisione;
    ++altra.m_revisione;
}

void GestCombinazioni2::rinumera()
{
    for (std::size_t p = 0; p < m_id.size(); ++p)
        m_id[p] = std::int32_t(p + 1);
    m_idMassimo = contaElementi();
    m_ordineID = true;
    ++m_revisione;
}

int GestCombinazioni2::posizioneID(std::int32_t id) const
{
    if (id <= 0 || id > m_idMassimo)
        return -1;
    auto it = m_ordineID ? std::lower_bound(m_id.begin(), m_id.end(), id) : std::find(m_id.begin(), m_id.end(), id);
    return it != m_id.end() && *it == id ? int(it - m_id.begin()) : -1;
}

void GestCombinazioni2::scambia(int a, int b)
{
    // Each position keeps its ID.
    const std::size_t w = std::size_t(m_larghezza);
    std::swap_ranges(m_coeff.begin() + std::ptrdiff_t(std::size_t(a) * w),
                     m_coeff.begin() + std::ptrdiff_t(std::size_t(a) * w + w),
                     m_coeff.begin() + std::ptrdiff_t(std::size_t(b) * w));
    if (!m_favorevoli.empty())
        std::swap_ranges(m_favorevoli.begin() + std::ptrdiff_t(std::size_t(a) * w),
                         m_favorevoli.begin() + std::ptrdiff_t(std::size_t(a) * w + w),
                         m_favorevoli.begin() + std::ptrdiff_t(std::size_t(b) * w));
    std::swap(m_sismica[std::size_t(a)], m_sismica[std::size_t(b)]);
    std::swap(m_riservato[std::size_t(a)], m_riservato[std::size_t(b)]);
    std::swap(m_riservatoInt[std::size_t(a)], m_riservatoInt[std::size_t(b)]);
    ++m_revisione;
}

void GestCombinazioni2::spostaSu(int posizione)
{
    if (contaElementi() < 2 || posizione <= 1 || posizione > contaElementi())
        return;
    scambia(posizione - 2, posizione - 1);
}

void GestCombinazioni2::spostaGiu(int posizione)
{
    if (contaElementi() < 2 || posizione < 1 || posizione >= contaElementi())
        return;
    scambia(posizione - 1, posizione);
}

bool GestCombinazioni2::verificaCoerenza() const
{
    const std::size_t m = m_id.size(), w = std::size_t(m_larghezza);
    if (m_coeff.size() != m * w || (!m_favorevoli.empty() && m_favorevoli.size() != m * w) ||
        m_sismica.size() != m || m_riservato.size() != m || m_riservatoInt.size() != m)
        return false;
    std::int32_t massimo = 0;
    for (std::size_t p = 0; p < m; ++p) {
        if (m_id[p] <= 0 || m_id[p] > kIDMassimo)
            return false;
        if (m_ordineID && p > 0 && m_id[p - 1] > m_id[p])
            return false;
        massimo = std::max(massimo, m_id[p]);
    }
    return massimo == m_idMassimo;
}

std::size_t GestCombinazioni2::bytePerCombinazione() const
{
    const std::size_t w = std::size_t(m_larghezza);
    return w * sizeof(double) + (m_favorevoli.empty() ? 0 : w) + sizeof(std::int32_t) * 2 + 2;
}

// ---------------------------------------------------------------- reading

GestCombinazioni2::Adattamento GestCombinazioni2::esaminaRecord(const RecordReader &stream, int n,
                                                               std::size_t *interi, std::size_t *fine)
{
    RecordReader r = stream;
    const std::size_t inizio = r.pos();
    EsameRecord e(n);
    e.consuma(r.bytes(r.remaining()));
    e.concludi();
    if (interi)
        *interi = e.interi();
    if (fine)
        *fine = inizio + e.fine();
    return e.esito();
}

int GestCombinazioni2::scrittoPerAltreCondizioni(const RecordReader &stream, int n, Adattamento a,
                                                 std::size_t interi)
{
    RecordReader r = stream;
    const std::string_view tutto = r.bytes(r.remaining());
    std::vector<EsameRecord> esami = esamiAltre();
    for (EsameRecord &e : esami) {
        e.consuma(tutto);
        e.concludi();
    }
    return scelgaAltre(esami, n, a, interi);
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

void GestCombinazioni2::ordinaLetti()
{
    const std::size_t m = m_id.size();
    bool crescenti = true;
    for (std::size_t p = 1; p < m && crescenti; ++p)
        crescenti = m_id[p - 1] < m_id[p];
    m_ordineID = true;
    if (crescenti)
        return;
    // The positions in the order of their IDs; equal IDs keep the order of
    // the file, the order a save writes them in. The IDs themselves are
    // written in their new order straight away, one after the other.
    std::vector<std::uint32_t> ordine(m);
    std::int32_t minimo = INT32_MAX, massimo = 0;
    for (std::int32_t id : m_id) {
        minimo = std::min(minimo, id);
        massimo = std::max(massimo, id);
    }
    if (minimo > 0 && std::size_t(massimo) <= std::max<std::size_t>(4 * m, kIDMassimoFile)) {
        // IDs bounded by a few times the rows: each row counted into its
        // place, far quicker than a comparison sort of a million keys.
        std::vector<std::uint32_t> inizi(std::size_t(massimo) + 2, 0);
        for (std::int32_t id : m_id)
            ++inizi[std::size_t(id) + 1];
        for (std::size_t i = 1; i < inizi.size(); ++i)
            inizi[i] += inizi[i - 1];
        for (std::size_t p = 0; p < m; ++p)
            ordine[inizi[std::size_t(m_id[p])]++] = std::uint32_t(p);
        // Now the rows of ID v end at inizi[v], those of v - 1 there.
        for (std::size_t v = std::size_t(minimo); v <= std::size_t(massimo); ++v)
            std::fill(m_id.data() + inizi[v - 1], m_id.data() + inizi[v], std::int32_t(v));
    } else {
        // ID in the high half, the position in the low one.
        std::vector<std::uint64_t> chiavi(m);
        for (std::size_t p = 0; p < m; ++p)
            chiavi[p] = std::uint64_t(std::uint32_t(m_id[p])) << 32 | std::uint32_t(p);
        std::sort(chiavi.begin(), chiavi.end());
        for (std::size_t k = 0; k < m; ++k) {
            ordine[k] = std::uint32_t(chiavi[k] & 0xFFFFFFFFu);
            m_id[k] = std::int32_t(std::uint32_t(chiavi[k] >> 32));
        }
    }
    // The rows moved in place along the cycles of the permutation: row k
    // takes the row at ordine[k], and a position done points at itself. In
    // a shuffled list every step jumps across the whole array, so each
    // touch counts: the rows a few steps further along the cycle are
    // fetched ahead of their turn, and a field that is 0 in every row (the
    // reserved ones, as this program writes them) is not moved at all.
    const std::size_t w = std::size_t(m_larghezza);
    const auto conValori = [](const auto &a) { return std::any_of(a.begin(), a.end(), [](auto v) { return v != 0; }); };
    const bool sismiche = conValori(m_sismica), riservati = conValori(m_riservato),
               riservatiInt = conValori(m_riservatoInt);
    std::vector<double> tmp(w);
    for (std::size_t inizio = 0; inizio < m; ++inizio) {
        if (ordine[inizio] == inizio)
            continue;
        std::copy_n(m_coeff.data() + inizio * w, w, tmp.data());
        const std::uint8_t sis = m_sismica[inizio], ris = m_riservato[inizio];
        const std::int32_t risInt = m_riservatoInt[inizio];
        std::size_t avanti = inizio;
        for (int i = 0; i < kRigheAvanti; ++i)
            avanti = ordine[avanti];
        std::size_t k = inizio;
        for (;;) {
            const std::size_t j = ordine[k];
            ordine[k] = std::uint32_t(k);
            anticipaRiga(m_coeff.data() + avanti * w, w);
            avanti = ordine[avanti];
            if (j == inizio) {
                std::copy_n(tmp.data(), w, m_coeff.data() + k * w);
                m_sismica[k] = sis;
                m_riservato[k] = ris;
                m_riservatoInt[k] = risInt;
                break;
            }
            std::copy_n(m_coeff.data() + j * w, w, m_coeff.data() + k * w);
            if (sismiche)
                m_sismica[k] = m_sismica[j];
            if (riservati)
                m_riservato[k] = m_riservato[j];
            if (riservatiInt)
                m_riservatoInt[k] = m_riservatoInt[j];
            k = j;
        }
    }
}

int GestCombinazioni2::leggiStreamNew(RecordReader *stream)
{
    eliminaTutti();
    impostaEsitoStream(EsitoStream::intero);
    impostaRecordLetti(0);
    m_condizioniScritte = -1;
    if (!stream)
        return -1;
    const int n = numeroCondizioni();
    RecordReader copia = *stream;
    const std::string_view tutto = copia.bytes(copia.remaining());
    LettoreCombinazioni lettore(*this, n, tutto.size());
    lettore.consuma(tutto);
    lettore.concludi();
    const EsameRecord &e = lettore.esame();
    const int altre =
        e.esito() == Adattamento::intero ? -1 : scrittoPerAltreCondizioni(*stream, n, e.esito(), e.interi());
    return concludi(e.esito(), e.interi(), altre);
}

int GestCombinazioni2::concludi(Adattamento a, std::size_t interi, int altre)
{
    m_condizioniScritte = altre;
    if (m_condizioniScritte >= 0) {
        eliminaTutti();
        impostaEsitoStream(EsitoStream::rifiutato);
        return 0;
    }
    if (interi > std::size_t(kMassimoCombinazioni)) {
        rifiutaStream(motivoFileTroppoGrande());
        return 0;
    }
    // An ID beyond what the stream can hold means it is out of step: the
    // list ends there. One of 0 or less is not taken.
    const long long massimo = std::clamp<long long>((long long)interi, kIDMassimoFile, INT32_MAX);
    bool fermato = a != Adattamento::intero;
    std::size_t fine = m_id.size();
    for (std::size_t p = 0; p < m_id.size(); ++p)
        if (std::llabs((long long)m_id[p]) > massimo) {
            fine = p;
            fermato = true;
            break;
        }
    std::vector<std::uint8_t> scartate(fine, 0);
    std::size_t scartati = 0;
    for (std::size_t p = 0; p < fine; ++p)
        if (m_id[p] <= 0) {
            scartate[p] = 1;
            ++scartati;
        }
    tronca(int(fine));
    if (scartati > 0)
        eliminaSegnate(scartate);
    ordinaLetti();
    ricalcolaMassimo();
    impostaRecordLetti(m_id.size());
    impostaEsitoStream(fermato || scartati > 0 ? EsitoStream::danneggiato : EsitoStream::intero);
    return contaElementi() > 0 ? 1 : -1;
}

LetturaFile GestCombinazioni2::leggiDalFile(const std::string &percorso, std::string &motivo, int &esito)
{
    eliminaTutti();
    impostaEsitoStream(EsitoStream::intero);
    impostaRecordLetti(0);
    m_condizioniScritte = -1;
    const int n = numeroCondizioni();
    std::unique_ptr<LettoreCombinazioni> lettore;
    const LetturaFile l = leggiFileAPezzi(
        percorso, [&](std::uintmax_t dimensione) { lettore = std::make_unique<LettoreCombinazioni>(*this, n, dimensione); },
        [&](std::string_view pezzo) {
            lettore->consuma(pezzo);
            return true;
        },
        &motivo, kPezzo);
    if (l != LetturaFile::letto) {
        eliminaTutti();
        return l;
    }
    lettore->concludi();
    const EsameRecord &e = lettore->esame();
    int altre = -1;
    if (e.esito() != Adattamento::intero) {
        // Does not fit: was it written for another number of conditions?
        // Every other number examined in one more pass over the file.
        std::vector<EsameRecord> esami = esamiAltre();
        const LetturaFile l2 = leggiFileAPezzi(
            percorso, [](std::uintmax_t) {},
            [&](std::string_view pezzo) {
                bool tutti = true;
                for (EsameRecord &x : esami) {
                    x.consuma(pezzo);
                    tutti = tutti && x.finito();
                }
                return !tutti;
            },
            &motivo, kPezzo);
        if (l2 != LetturaFile::letto) {
            eliminaTutti();
            return LetturaFile::illeggibile;
        }
        for (EsameRecord &x : esami)
            x.concludi();
        altre = scelgaAltre(esami, n, e.esito(), e.interi());
    }
    esito = concludi(e.esito(), e.interi(), altre);
    return l;
}

int GestCombinazioni2::leggiFileNew(const std::string &percorso)
{
    const std::string p = percorso.empty() ? percorsoFile() : percorso;
    const int r = ListaFile::leggiFileNew(p);
    // A refusal with its own reason was told by the base.
    if (r == 0 && esitoStream() == EsitoStream::rifiutato && messaggioLettura(p).empty())
        mostraTesto(testoStringa(20026) + "\n" + p, titoloErrore(), MB_OK | MB_ICONHAND);
    return r;
}

// ---------------------------------------------------------------- writing

void GestCombinazioni2::scriviRecord(char *out, int p, std::int32_t id, int n) const
{
    const std::int32_t versione = Combinazione2::kVersione;
    std::memcpy(out, &versione, 4);
    std::memcpy(out + 4, &id, 4);
    // The coefficients go out as they are kept (little-endian doubles).
    const std::size_t presenti = std::size_t(std::min(m_larghezza, n));
    if (presenti > 0)
        std::memcpy(out + 8, riga(p), presenti * sizeof(double));
    std::memset(out + 8 + presenti * sizeof(double), 0, (std::size_t(n) - presenti) * sizeof(double));
    char *c = out + 8 + std::size_t(n) * sizeof(double);
    const std::uint8_t sis = sismica(p);
    const std::int32_t risInt = riservatoInt(p);
    c[0] = char(riservato(p));
    c[1] = char(sis);
    c[2] = c[3] = 0;
    c[4] = char(sis);
    std::memcpy(c + 5, &risInt, 4);
}

namespace {

// IDs that the reader would take for a stream out of step (a list left with
// gaps by the removal of duplicates or of empty combinations) go out as the
// positions, which keep the order; after such a save the list takes them
// too (prendiNumeriSalvati).
bool scriviPerPosizione(const GestCombinazioni2 &l)
{
    return l.idMassimo() > std::max(GestCombinazioni2::kIDMassimoFile, l.contaElementi());
}

} // namespace

int GestCombinazioni2::scriviStreamNew(RecordWriter *stream)
{
    if (!stream)
        return 0;
    const int n = numeroCondizioni();
    const std::size_t dim = dimensioneRecord(Combinazione2::kVersione, n);
    const bool perPosizione = scriviPerPosizione(*this);
    std::string &dati = stream->data();
    std::size_t at = dati.size();
    dati.resize(at + std::size_t(contaElementi()) * dim);
    for (int p = 0; p < contaElementi(); ++p, at += dim)
        scriviRecord(dati.data() + at, p, perPosizione ? p + 1 : id(p), n);
    return 1;
}

bool GestCombinazioni2::scriviNelSalvataggio(SalvataggioGruppo &salvataggio, const std::string &percorso)
{
    const int n = numeroCondizioni();
    const std::size_t dim = dimensioneRecord(Combinazione2::kVersione, n);
    const bool perPosizione = scriviPerPosizione(*this);
    m_salvataPerPosizione = perPosizione ? std::optional<std::uint64_t>(m_revisione) : std::nullopt;
    m_idMassimoSalvato = idMassimo();
    const int perPezzo = int(std::max<std::size_t>(kPezzoScrittura / dim, 1));
    // Written a piece at a time from the rows (never the whole list at
    // once), each row copied once, straight into its record.
    return salvataggio.scriviAPezzi(percorso, [&](const SalvataggioGruppo::Pezzo &pezzo) {
        const std::unique_ptr<char[]> buffer(new char[std::size_t(perPezzo) * dim]);
        for (int inizio = 0; inizio < contaElementi(); inizio += perPezzo) {
            const int fine = std::min(contaElementi(), inizio + perPezzo);
            char *r = buffer.get();
            for (int p = inizio; p < fine; ++p, r += dim) {
                // The rows of a large list are in none of the caches: the
                // ones a few records ahead are asked for while this is copied.
                if (p + kRigheAvanti < contaElementi())
                    anticipaRiga(riga(p + kRigheAvanti), std::size_t(m_larghezza));
                scriviRecord(r, p, perPosizione ? p + 1 : id(p), n);
            }
            if (!pezzo(std::string_view(buffer.get(), std::size_t(r - buffer.get()))))
                return false;
        }
        return true;
    });
}

bool GestCombinazioni2::prendiNumeriSalvati(std::int32_t *idMassimoPrima)
{
    // Only the rows that were written, unchanged since.
    const bool perPosizione = m_salvataPerPosizione && *m_salvataPerPosizione == m_revisione;
    m_salvataPerPosizione.reset();
    if (!perPosizione)
        return false;
    if (idMassimoPrima)
        *idMassimoPrima = m_idMassimoSalvato;
    rinumera();
    return true;
}

// ---------------------------------------------------------------- conditions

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
    if (!isVuota())
        allarga(n);
    for (Combinazione2 c : combinazioni()) {
        for (int j = 0; j < vecchiConta; ++j) {
            coeff[j] = c.coeff(j);
            fav[j] = c.favorevole(j);
            persi = persi || (!presa[std::size_t(j)] && coeff[j] != 0.0);
        }
        for (int i = 0; i < n; ++i) {
            const int j = origine[std::size_t(i)];
            if (j >= 0 && j < vecchiConta) {
                c.setCoeff(i, coeff[j]);
                c.setFavorevole(i, fav[j]);
            } else {
                c.setCoeff(i, 0.0);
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
    for (int p = 0; qualcuna && p < contaElementi(); ++p) {
        for (;;) {
            int pi = -1, pj = -1;
            for (int i = 0; i < n && pi < 0; ++i) {
                if (escluse[std::size_t(i)].empty() || coeff(p, i) == 0.0)
                    continue;
                for (int j : escluse[std::size_t(i)])
                    if (coeff(p, j) != 0.0) {
                        pi = i;
                        pj = j;
                        break;
                    }
            }
            if (pi < 0)
                break;
            if (massimo >= 0 && contaElementi() >= massimo)
                return false;
            const int copia = accodaCopia(idMassimo() + 1, *this, p, n);
            if (copia < 0)
                return true;
            setCoeff(copia, pj, 0.0);
            setCoeff(p, pi, 0.0);
        }
    }

    if (!contesto().parametri().opzioneG1G2Insieme)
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
    std::vector<std::uint8_t> segnate(m_id.size(), 0);
    bool qualcuno = false;
    for (int p = 0; p < contaElementi(); ++p)
        for (int i : permanenti)
            if (favorevole(p, i) != favorevole(p, permanenti.front())) {
                segnate[std::size_t(p)] = 1;
                qualcuno = true;
                break;
            }
    if (qualcuno)
        eliminaSegnate(segnate);
    return true;
}

void GestCombinazioni2::aggiungiCopie(const GestCombinazioni2 &sorgente, const std::function<void()> &avviso)
{
    const int n = numeroCondizioni();
    const int conta = sorgente.contaElementi();
    int q = 0;
    // The first row of an empty list sets its width; a list copied onto
    // itself grows under its own rows: a row at a time.
    for (; q < conta && (m_id.empty() || &sorgente == this); ++q)
        accodaCopia(idMassimo() + 1, sorgente, q, n);
    if (q >= conta)
        return;
    riservaRighe(m_id.size() + std::size_t(conta - q));
    // A long list goes over in blocks, its caller told between two: the
    // first touch of that much new memory takes its time.
    constexpr int kRigheBlocco = 65536;
    for (; q < conta; q += kRigheBlocco) {
        accodaRigheDa(sorgente, q, std::min(conta, q + kRigheBlocco), n);
        if (q + kRigheBlocco < conta && avviso)
            avviso();
    }
}

void GestCombinazioni2::riservaRighe(std::size_t righe)
{
    const std::size_t w = std::size_t(std::max(m_larghezza, numeroCondizioni()));
    m_coeff.reserve(righe * w);
    if (!m_favorevoli.empty())
        m_favorevoli.reserve(righe * w);
    m_id.reserve(righe);
    m_sismica.reserve(righe);
    m_riservato.reserve(righe);
    m_riservatoInt.reserve(righe);
}

// Rows q..fine-1 of `sorgente` after the last row, with the next IDs, as
// accodaCopia would leave them one by one (the same width, IDs, flags and
// revision), but each array grows once and the rows go over in one pass.
void GestCombinazioni2::accodaRigheDa(const GestCombinazioni2 &sorgente, int q, int fine, int n)
{
    // IDs past the largest allowed are not given: those rows are left out.
    const int k = int(std::clamp<std::int64_t>(std::int64_t(kIDMassimo) - idMassimo(), 0, std::int64_t(fine - q)));
    if (k <= 0)
        return;
    if (m_larghezza < n)
        allarga(n);
    const std::size_t w = std::size_t(m_larghezza), m = m_id.size(), nuove = std::size_t(k);
    const std::size_t copiate = std::size_t(std::min(n, sorgente.m_larghezza));
    const std::size_t ws = std::size_t(sorgente.m_larghezza);
    m_coeff.resize((m + nuove) * w, 0.0);
    for (std::size_t r = 0; r < nuove; ++r)
        std::copy_n(sorgente.riga(q + int(r)), copiate, m_coeff.data() + (m + r) * w);
    // Favourable flags are kept once one of them is set.
    const std::uint8_t *favSorgente =
        sorgente.m_favorevoli.empty() ? nullptr : sorgente.m_favorevoli.data() + std::size_t(q) * ws;
    if (favSorgente && m_favorevoli.empty()) {
        bool qualcuna = false;
        for (std::size_t r = 0; r < nuove && !qualcuna; ++r)
            qualcuna = std::any_of(favSorgente + r * ws, favSorgente + r * ws + copiate,
                                   [](std::uint8_t f) { return f != 0; });
        if (qualcuna)
            m_favorevoli.assign(m * w, 0);
    }
    if (!m_favorevoli.empty()) {
        m_favorevoli.resize((m + nuove) * w, 0);
        if (favSorgente)
            for (std::size_t r = 0; r < nuove; ++r)
                std::copy_n(favSorgente + r * ws, copiate, m_favorevoli.data() + (m + r) * w);
    }
    const std::int32_t primo = idMassimo() + 1;
    m_id.resize(m + nuove);
    for (std::size_t r = 0; r < nuove; ++r)
        m_id[m + r] = primo + std::int32_t(r);
    m_sismica.resize(m + nuove, 0);
    m_riservato.resize(m + nuove, 0);
    m_riservatoInt.resize(m + nuove, 0);
    m_idMassimo = primo + k - 1;
    m_revisione += std::uint64_t(k);
}

void GestCombinazioni2::trasferisciDa(GestCombinazioni2 &sorgente, const std::function<void()> &avviso)
{
    if (&sorgente == this)
        return;
    const int n = numeroCondizioni();
    if (isVuota() && sorgente.m_larghezza == n && sorgente.contaElementi() <= kIDMassimo) {
        // What a copy would be, without copying: n coefficients and flags,
        // IDs 1..m, nothing else.
        scambiaRigheCon(sorgente);
        m_larghezza = n;
        std::fill(m_sismica.begin(), m_sismica.end(), 0);
        std::fill(m_riservato.begin(), m_riservato.end(), 0);
        std::fill(m_riservatoInt.begin(), m_riservatoInt.end(), 0);
        rinumera();
        sorgente.eliminaTutti();
        return;
    }
    aggiungiCopie(sorgente, avviso);
    sorgente.eliminaTutti();
}

void GestCombinazioni2::eliminaDoppie(std::int32_t &conta, const std::function<void()> &avviso)
{
    conta = 0;
    rinumera();
    const int n = numeroCondizioni();
    if (!isVuota())
        allarga(n);
    const std::vector<std::uint8_t> segnate = segnaDoppieENulle(m_coeff.data(), m_id.size(), std::size_t(m_larghezza),
                                                                n, kMassimoValoriPosizione, avviso);
    for (std::uint8_t s : segnate)
        conta += s ? 1 : 0;
    if (conta > 0)
        eliminaSegnate(segnate);
}

void GestCombinazioni2::marcaSismiche()
{
    const int n = numeroCondizioni();
    std::vector<int> sismiche;
    for (int k = 0; k < n; ++k)
        if (m_condizioni && tipoSismico(m_condizioni->getTipo(k + 1)))
            sismiche.push_back(k);
    for (int p = 0; p < contaElementi(); ++p) {
        std::uint8_t s = 0;
        for (int k : sismiche)
            if (coeff(p, k) != 0.0) {
                s = 1;
                break;
            }
        m_sismica[std::size_t(p)] = s;
    }
}
