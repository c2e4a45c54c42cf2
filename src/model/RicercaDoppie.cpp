#include "model/RicercaDoppie.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

namespace {

std::uint64_t mescola(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The bits of a finite value, with -0 taken as 0 (they are the same value).
std::uint64_t bitValore(double v)
{
    if (v == 0.0)
        v = 0.0;
    return std::bit_cast<std::uint64_t>(v);
}

// Distinct values of one position (by their bits) with a number each:
// open addressing, linear probing. The empty mark is a NaN, which never
// goes in (only rows of finite values are keyed).
class TabellaValori
{
public:
    static constexpr std::uint64_t kVuoto = 0x7FF8000000000001ull;

    TabellaValori() : m_chiavi(16, kVuoto), m_valori(16, 0), m_spostamento(64 - 4) {}

    std::size_t conta() const { return m_conta; }

    void inserisci(std::uint64_t k)
    {
        if ((m_conta + 1) * 2 > m_chiavi.size())
            cresci();
        std::size_t i = posto(k);
        if (m_chiavi[i] == kVuoto) {
            m_chiavi[i] = k;
            ++m_conta;
        }
    }
    // The number of a value that is in the table.
    std::uint32_t valore(std::uint64_t k) const { return m_valori[posto(k)]; }

    // Numbers every value by its run: values sorted, a new run wherever two
    // neighbours are more than the tolerance apart. Returns the number of runs.
    std::uint32_t numeraSerie()
    {
        std::vector<std::pair<double, std::size_t>> v;
        v.reserve(m_conta);
        for (std::size_t i = 0; i < m_chiavi.size(); ++i)
            if (m_chiavi[i] != kVuoto)
                v.emplace_back(std::bit_cast<double>(m_chiavi[i]), i);
        std::sort(v.begin(), v.end());
        std::uint32_t serie = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0 && v[i].first - v[i - 1].first > kTolleranzaCombinazioni)
                ++serie;
            m_valori[v[i].second] = serie;
        }
        return v.empty() ? 0 : serie + 1;
    }

    void libera()
    {
        m_chiavi = {};
        m_valori = {};
        m_conta = 0;
    }

private:
    std::size_t posto(std::uint64_t k) const
    {
        // Fibonacci hashing: the high bits of the product.
        const std::size_t maschera = m_chiavi.size() - 1;
        std::size_t i = std::size_t((k * 0x9E3779B97F4A7C15ull) >> m_spostamento);
        while (m_chiavi[i] != kVuoto && m_chiavi[i] != k)
            i = (i + 1) & maschera;
        return i;
    }
    void cresci()
    {
        std::vector<std::uint64_t> vecchie = std::move(m_chiavi);
        m_chiavi.assign(vecchie.size() * 2, kVuoto);
        m_valori.assign(vecchie.size() * 2, 0);
        --m_spostamento;
        for (std::uint64_t k : vecchie)
            if (k != kVuoto)
                m_chiavi[posto(k)] = k;
    }

    std::vector<std::uint64_t> m_chiavi;
    std::vector<std::uint32_t> m_valori;
    int m_spostamento;
    std::size_t m_conta = 0;
};

bool identiche(const double *a, const double *b, int n)
{
    for (int k = 0; k < n; ++k)
        if (!(a[k] == b[k]))
            return false;
    return true;
}

// Times x in GF(2^64) modulo x^64 + x^4 + x^3 + x + 1, a primitive
// polynomial: x is invertible and x^t is 1 only when 2^64 - 1 divides t.
std::uint64_t perX(std::uint64_t h)
{
    return (h << 1) ^ ((h >> 63) * 0x1Bull);
}

// One coefficient more into the hash of a row (see improntaRiga).
std::uint64_t passoImpronta(std::uint64_t h, double v)
{
    return perX(h) ^ mescola(bitValore(v));
}

// The rows searched: given one by one, or one after another at a fixed
// step in one array (a list's own rows, with no array of pointers beside).
class Righe
{
public:
    explicit Righe(const std::vector<const double *> &righe) : m_puntatori(righe.data()), m_conta(righe.size()) {}
    Righe(const double *prima, std::size_t conta, std::size_t passo) : m_prima(prima), m_passo(passo), m_conta(conta)
    {
    }
    std::size_t size() const { return m_conta; }
    const double *operator[](std::size_t r) const { return m_puntatori ? m_puntatori[r] : m_prima + r * m_passo; }

private:
    const double *const *m_puntatori = nullptr;
    const double *m_prima = nullptr;
    std::size_t m_passo = 0;
    std::size_t m_conta = 0;
};

// Calls the caller's `avviso` once every kRigheTraAvvisi rows' worth of
// work, across all passes, so that no pass goes long without it. Work is
// counted in sixteenths of a row: going through a row's coefficients is a
// row, moving an entry of the sort or passing over a row already known a
// sixteenth.
class Avvisi
{
public:
    explicit Avvisi(const std::function<void()> &avviso) : m_avviso(avviso) {}
    void righe(std::size_t quante = 1) { sedicesimi(16 * quante); }
    void sedicesimi(std::size_t quanti = 1)
    {
        m_fatti += quanti;
        if (m_fatti >= 16 * kRigheTraAvvisi) {
            m_fatti = 0;
            if (m_avviso)
                m_avviso();
        }
    }

private:
    const std::function<void()> &m_avviso;
    std::size_t m_fatti = 0;
};

// A row and a 32-bit key: the slots of the table of rows, then the rows
// sorted by key, in the same memory (the first touch of memory is slow).
struct Voce
{
    std::uint32_t chiave;
    std::uint32_t riga;
};

// The rows met so far, one of every set of identical ones, by their hash:
// open addressing, linear probing, sized once for every row (at least
// twice as many slots). The slots are cleared a piece at a time, hearing
// from the caller between pieces: the first touch of so much memory takes
// its time.
class TabellaRighe
{
public:
    static constexpr std::uint32_t kNessuna = 0xFFFFFFFFu;

    TabellaRighe(std::vector<Voce> &posti, std::size_t righe, const Righe &dati, int n, Avvisi &avvisi)
        : m_posti(posti), m_dati(dati), m_n(n)
    {
        std::size_t quanti = 16;
        m_spostamento = 64 - 4;
        while (quanti < 2 * righe) {
            quanti *= 2;
            --m_spostamento;
        }
        m_maschera = quanti - 1;
        constexpr std::size_t kPezzo = 4096;
        m_posti.reserve(quanti);
        for (std::size_t i = 0; i < quanti; i += kPezzo) {
            m_posti.resize(std::min(quanti, i + kPezzo), Voce{0, 0});
            avvisi.sedicesimi(kPezzo); // the first touch of memory is slow
        }
    }

    // Asks the memory for the slot of a hash ahead of sostituisci.
    void preleva(std::uint64_t impronta) const { __builtin_prefetch(&m_posti[inizio(impronta)]); }

    // Puts row r in the place of the row identical to it and returns that
    // row; or adds r and returns kNessuna.
    // A slot: `riga` is the row + 1 (0: free), `chiave` 32 bits of its hash,
    // so that few rows are compared.
    std::uint32_t sostituisci(std::uint32_t r, std::uint64_t impronta)
    {
        const std::uint32_t segno = std::uint32_t(impronta);
        for (std::size_t i = inizio(impronta);; i = (i + 1) & m_maschera) {
            Voce &p = m_posti[i];
            if (p.riga == 0) {
                p = {segno, r + 1};
                return kNessuna;
            }
            if (p.chiave == segno && identiche(m_dati[p.riga - 1], m_dati[r], m_n))
                return std::exchange(p.riga, r + 1) - 1;
        }
    }

private:
    std::size_t inizio(std::uint64_t impronta) const
    {
        return std::size_t((impronta * 0x9E3779B97F4A7C15ull) >> m_spostamento);
    }

    std::vector<Voce> &m_posti;
    const Righe &m_dati;
    int m_n;
    int m_spostamento;
    std::size_t m_maschera;
};

// The first `quante` entries by key, and within a key in the order they
// come (radix sort, four bits at a time from the lowest; four bits that all
// keys share take no pass), with the next `quante` entries as the second
// buffer (each pass writes all of it). Eight passes of sixteen buckets: the
// caller hears as often as it did when the keys were twice as long and
// sorted a byte at a time.
void ordinaPerChiave(Voce *voci, std::size_t quante, Avvisi &avvisi)
{
    Voce *da = voci, *a = voci + quante;
    for (int spostamento = 0; spostamento < 32; spostamento += 4) {
        std::array<std::size_t, 16> inizio{};
        for (std::size_t i = 0; i < quante; ++i) {
            ++inizio[(da[i].chiave >> spostamento) & 0xF];
            avvisi.sedicesimi();
        }
        if (std::find(inizio.begin(), inizio.end(), quante) != inizio.end())
            continue;
        std::size_t somma = 0;
        for (std::size_t &s : inizio)
            somma += std::exchange(s, somma);
        for (std::size_t i = 0; i < quante; ++i) {
            a[inizio[(da[i].chiave >> spostamento) & 0xF]++] = da[i];
            avvisi.sedicesimi();
        }
        std::swap(da, a);
    }
    if (da != voci)
        std::copy_n(da, quante, voci);
}

// The search for one list (see segnaDoppieENulle), pass by pass.
class RicercaDoppie
{
public:
    RicercaDoppie(const Righe &righe, int n, std::size_t massimoValori, const std::function<void()> &avviso)
        : m_righe(righe), m_n(n), m_massimoValori(massimoValori), m_avvisi(avviso), m_stato(righe.size(), 0),
          m_tabelle(std::size_t(n)), m_usata(std::size_t(n), 1), m_ultimo(std::size_t(n), TabellaValori::kVuoto)
    {
    }

    std::vector<std::uint8_t> segna()
    {
        raccogliIdentiche();
        const std::vector<int> posizioni = posizioniDistintive();
        // The keys go where the table was (it has room for twice them).
        const std::size_t quante = chiaviDistinte(posizioni);
        ordinaPerChiave(m_voci.data(), quante, m_avvisi);
        confrontaStessaChiave(m_voci.data(), quante);
        return segnate();
    }

private:
    // What is known of each row, as bits.
    enum : std::uint8_t {
        kUgualeDopo = 1, // a later row equals it
        kNonFinita = 2,  // some coefficient is not finite: it equals none and is not empty
        kNulla = 4,      // it is empty
    };

    bool distinta(std::size_t r) const { return (m_stato[r] & (kUgualeDopo | kNonFinita)) == 0; }

    // One pass over the rows: which are finite and empty, and of identical
    // rows all but the latest go (the latest goes on for them); the
    // distinct values of each position, from the first of each set of
    // identical rows.
    void raccogliIdentiche()
    {
        const Righe &righe = m_righe;
        const int n = m_n;
        const std::size_t m = righe.size();
        TabellaRighe tabella(m_voci, m, righe, n, m_avvisi);
        // A few rows at a time: their hashes first, so that their slots
        // are on their way from memory while the rows are looked up.
        constexpr std::size_t kLotto = 16;
        std::array<std::uint64_t, kLotto> impronte{};
        for (std::size_t primo = 0; primo < m; primo += kLotto) {
            const std::size_t quante = std::min(kLotto, m - primo);
            for (std::size_t i = 0; i < quante; ++i) {
                m_stato[primo + i] = statoRiga(righe[primo + i], n, impronte[i]);
                tabella.preleva(impronte[i]);
            }
            for (std::size_t i = 0; i < quante; ++i) {
                m_avvisi.righe();
                const std::uint32_t r = std::uint32_t(primo + i);
                if (m_stato[r] & kNonFinita)
                    continue;
                const std::uint32_t uguale = tabella.sostituisci(r, impronte[i]);
                if (uguale != TabellaRighe::kNessuna) {
                    m_stato[uguale] |= kUgualeDopo;
                } else {
                    ++m_quanteDistinte;
                    aggiungiValori(righe[r]);
                }
            }
        }
    }

    // A row's state bits (kNonFinita, kNulla or none) and its hash.
    static std::uint8_t statoRiga(const double *c, int n, std::uint64_t &impronta)
    {
        bool finita = true, nulla = true;
        impronta = 0;
        for (int k = 0; k < n; ++k) {
            finita &= std::isfinite(c[k]);
            nulla &= std::fabs(c[k]) <= kTolleranzaCombinazioni;
            impronta = passoImpronta(impronta, c[k]);
        }
        return !finita ? kNonFinita : nulla ? kNulla : 0;
    }

    // The values of a new distinct row into the tables of their positions;
    // a position past massimoValori distinct values is left out.
    void aggiungiValori(const double *c)
    {
        for (int k = 0; k < m_n; ++k) {
            if (!m_usata[std::size_t(k)])
                continue;
            const std::uint64_t b = bitValore(c[k]);
            if (b == m_ultimo[std::size_t(k)])
                continue;
            m_ultimo[std::size_t(k)] = b;
            TabellaValori &t = m_tabelle[std::size_t(k)];
            t.inserisci(b);
            if (t.conta() > m_massimoValori) {
                m_usata[std::size_t(k)] = 0;
                t.libera();
            }
        }
    }

    // Runs of each position; a position whose values form one run tells no
    // combination from another and is left out.
    std::vector<int> posizioniDistintive()
    {
        std::vector<int> posizioni;
        for (int k = 0; k < m_n; ++k) {
            m_avvisi.sedicesimi(m_tabelle[std::size_t(k)].conta());
            if (m_usata[std::size_t(k)] && m_tabelle[std::size_t(k)].numeraSerie() > 1)
                posizioni.push_back(k);
            else
                m_tabelle[std::size_t(k)].libera();
        }
        return posizioni;
    }

    // The key of each distinct row: the run numbers of every position that
    // has more than one, hashed to 32 bits (rows of different keys that
    // share one are told apart by the full test). Into the first entries of
    // m_voci; their number.
    std::size_t chiaviDistinte(const std::vector<int> &posizioni)
    {
        const Righe &righe = m_righe;
        const std::size_t m = righe.size();
        Voce *voci = m_voci.data();
        std::size_t quante = 0;
        std::vector<std::uint32_t> ultimaSerie(std::size_t(m_n), 0);
        std::vector<std::uint64_t> &ultimo = m_ultimo;
        std::fill(ultimo.begin(), ultimo.end(), TabellaValori::kVuoto);
        for (std::size_t r = 0; r < m; ++r) {
            if (!distinta(r)) {
                m_avvisi.sedicesimi();
                continue;
            }
            m_avvisi.righe();
            const double *c = righe[r];
            std::uint64_t h = 0;
            for (int k : posizioni) {
                const std::uint64_t b = bitValore(c[k]);
                if (b != ultimo[std::size_t(k)]) {
                    ultimo[std::size_t(k)] = b;
                    ultimaSerie[std::size_t(k)] = m_tabelle[std::size_t(k)].valore(b);
                }
                h = (h + ultimaSerie[std::size_t(k)] + 1) * 0x9E3779B97F4A7C15ull;
            }
            voci[quante++] = {std::uint32_t(mescola(h) >> 32), std::uint32_t(r)};
        }
        m_tabelle.clear();
        return quante;
    }

    // The rows of each key (voci sorted by key) compared: all pairs of a
    // small group, a sweep along one position for a large one.
    void confrontaStessaChiave(const Voce *voci, std::size_t quante)
    {
        for (std::size_t a = 0; a < quante;) {
            std::size_t b = a + 1;
            while (b < quante && voci[b].chiave == voci[a].chiave)
                ++b;
            m_avvisi.sedicesimi(b - a);
            if (b - a <= 16)
                confrontaOgniCoppia(voci, a, b);
            else
                spazzaGruppo(voci, a, b);
            a = b;
        }
    }

    // Two distinct rows of one key that are equal: the earlier goes.
    void confronta(std::uint32_t x, std::uint32_t y)
    {
        m_avvisi.righe();
        if (combinazioniUguali(m_righe[x], m_righe[y], m_n))
            m_stato[std::min(x, y)] |= kUgualeDopo;
    }

    void confrontaOgniCoppia(const Voce *voci, std::size_t a, std::size_t b)
    {
        for (std::size_t i = a; i < b; ++i)
            for (std::size_t j = i + 1; j < b; ++j)
                confronta(voci[i].riga, voci[j].riga);
    }

    // Sweep along the position where the group spreads most: two equal
    // rows are at most 0.001 apart there.
    void spazzaGruppo(const Voce *voci, std::size_t a, std::size_t b)
    {
        const std::size_t nr = b - a;
        const int migliore = posizioneDiMaggioreAmpiezza(voci, a, b);
        m_avvisi.righe(nr / 4);
        m_spazzata.clear();
        for (std::size_t i = a; i < b; ++i)
            m_spazzata.emplace_back(m_righe[voci[i].riga][migliore], voci[i].riga);
        std::sort(m_spazzata.begin(), m_spazzata.end());
        for (std::size_t i = 0; i < nr; ++i)
            for (std::size_t j = i + 1;
                 j < nr && m_spazzata[j].first - m_spazzata[i].first <= kTolleranzaCombinazioni; ++j)
                confronta(m_spazzata[i].second, m_spazzata[j].second);
    }

    int posizioneDiMaggioreAmpiezza(const Voce *voci, std::size_t a, std::size_t b)
    {
        const Righe &righe = m_righe;
        const int n = m_n;
        const std::size_t nr = b - a;
        int migliore = 0;
        double ampiezza = -1.0;
        for (int k = 0; k < n; ++k) {
            double lo = righe[voci[a].riga][k], hi = lo;
            for (std::size_t i = a; i < b; ++i) {
                lo = std::min(lo, righe[voci[i].riga][k]);
                hi = std::max(hi, righe[voci[i].riga][k]);
            }
            m_avvisi.sedicesimi(16 * nr / std::size_t(n) + 1);
            if (hi - lo > ampiezza) {
                ampiezza = hi - lo;
                migliore = k;
            }
        }
        return migliore;
    }

    // A row goes when a later one equals it, else when it is empty.
    std::vector<std::uint8_t> segnate()
    {
        const std::size_t m = m_righe.size();
        std::vector<std::uint8_t> segnate(m, 0);
        for (std::size_t r = 0; r < m; ++r) {
            m_avvisi.sedicesimi();
            segnate[r] = (m_stato[r] & (kUgualeDopo | kNulla)) != 0;
        }
        return segnate;
    }

    const Righe &m_righe;
    const int m_n;
    const std::size_t m_massimoValori;
    Avvisi m_avvisi;
    std::vector<std::uint8_t> m_stato;
    // Per position: its distinct values, whether it is still keyed, and
    // the last value met (a repeat needs no lookup).
    std::vector<TabellaValori> m_tabelle;
    std::vector<std::uint8_t> m_usata;
    std::vector<std::uint64_t> m_ultimo;
    std::size_t m_quanteDistinte = 0;
    std::vector<std::pair<double, std::uint32_t>> m_spazzata;
    // The table of rows, then the keys and their sort.
    std::vector<Voce> m_voci;
};

} // namespace

bool combinazioniUguali(const double *a, const double *b, int n)
{
    for (int k = 0; k < n; ++k)
        if (!(std::fabs(a[k] - b[k]) <= kTolleranzaCombinazioni))
            return false;
    return true;
}

bool combinazioneNulla(const double *a, int n)
{
    for (int k = 0; k < n; ++k)
        if (!(std::fabs(a[k]) <= kTolleranzaCombinazioni))
            return false;
    return true;
}

// The sum of x^(n-1-k) M(v_k) in GF(2^64), where M (a bijection) spreads
// every bit of a value, its sign's too, over the whole word. Rows apart at
// one position k differ by x^(n-1-k) times a nonzero word; an exchange of
// a and b at i < j changes the sum by x^(n-1-j) (x^(j-i) + 1) (M(a) + M(b)),
// again a product of nonzero elements of a field.
std::uint64_t improntaRiga(const double *a, int n)
{
    std::uint64_t h = 0;
    for (int k = 0; k < n; ++k)
        h = passoImpronta(h, a[k]);
    return h;
}

namespace {

std::vector<std::uint8_t> segna(const Righe &righe, int n, std::size_t massimoValori,
                                const std::function<void()> &avviso)
{
    if (righe.size() == 0)
        return {};
    if (n <= 0) {
        // Without coefficients every combination equals every other and is
        // empty.
        return std::vector<std::uint8_t>(righe.size(), 1);
    }
    return RicercaDoppie(righe, n, massimoValori, avviso).segna();
}

} // namespace

std::vector<std::uint8_t> segnaDoppieENulle(const std::vector<const double *> &righe, int n,
                                            std::size_t massimoValori, const std::function<void()> &avviso)
{
    return segna(Righe(righe), n, massimoValori, avviso);
}

std::vector<std::uint8_t> segnaDoppieENulle(const double *prima, std::size_t conta, std::size_t passo, int n,
                                            std::size_t massimoValori, const std::function<void()> &avviso)
{
    return segna(Righe(prima, conta, passo), n, massimoValori, avviso);
}
