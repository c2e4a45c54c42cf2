#include "model/RicercaDoppie.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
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

bool finita(const double *a, int n)
{
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(a[k]))
            return false;
    return true;
}

bool identiche(const double *a, const double *b, int n)
{
    for (int k = 0; k < n; ++k)
        if (!(a[k] == b[k]))
            return false;
    return true;
}

struct Voce
{
    std::uint64_t chiave;
    std::uint32_t riga;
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

std::vector<std::uint8_t> segnaDoppieENulle(const std::vector<const double *> &righe, int n,
                                            std::size_t massimoValori, const std::function<void()> &avviso)
{
    // Every so many rows of each sweep the caller hears from the search.
    auto giro = [&](std::size_t i) {
        if (avviso && (i & 0xFFFF) == 0xFFFF)
            avviso();
    };
    const std::size_t m = righe.size();
    std::vector<std::uint8_t> segnate(m, 0);
    if (m == 0)
        return segnate;
    if (n <= 0) {
        // Without coefficients every combination equals every other and is
        // empty.
        std::fill(segnate.begin(), segnate.end(), 1);
        return segnate;
    }

    // A coefficient that is not finite is never within 0.001 of anything,
    // so such a combination equals none and is not empty: it stays.
    std::vector<std::uint32_t> candidate;
    candidate.reserve(m);
    for (std::size_t r = 0; r < m; ++r)
        if (finita(righe[r], n))
            candidate.push_back(std::uint32_t(r));

    // The distinct values of each position.
    std::vector<TabellaValori> tabelle(static_cast<std::size_t>(n));
    std::vector<std::uint8_t> usata(std::size_t(n), 1);
    std::vector<std::uint64_t> ultimo(std::size_t(n), TabellaValori::kVuoto);
    for (std::uint32_t r : candidate) {
        giro(r);
        const double *c = righe[r];
        for (int k = 0; k < n; ++k) {
            if (!usata[std::size_t(k)])
                continue;
            const std::uint64_t b = bitValore(c[k]);
            if (b == ultimo[std::size_t(k)])
                continue;
            ultimo[std::size_t(k)] = b;
            TabellaValori &t = tabelle[std::size_t(k)];
            t.inserisci(b);
            if (t.conta() > massimoValori) {
                usata[std::size_t(k)] = 0;
                t.libera();
            }
        }
    }
    // Runs of each position; a position whose values form one run tells no
    // combination from another.
    std::vector<int> posizioni;
    for (int k = 0; k < n; ++k) {
        if (usata[std::size_t(k)] && tabelle[std::size_t(k)].numeraSerie() > 1)
            posizioni.push_back(k);
        else
            tabelle[std::size_t(k)].libera();
    }

    // The key: the run numbers of every position that has more than one.
    std::vector<Voce> voci(candidate.size());
    std::vector<std::uint32_t> ultimaSerie(std::size_t(n), 0);
    std::fill(ultimo.begin(), ultimo.end(), TabellaValori::kVuoto);
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        giro(i);
        const double *c = righe[candidate[i]];
        std::uint64_t h = 0;
        for (int k : posizioni) {
            const std::uint64_t b = bitValore(c[k]);
            if (b != ultimo[std::size_t(k)]) {
                ultimo[std::size_t(k)] = b;
                ultimaSerie[std::size_t(k)] = tabelle[std::size_t(k)].valore(b);
            }
            h = (h + ultimaSerie[std::size_t(k)] + 1) * 0x9E3779B97F4A7C15ull;
        }
        voci[i] = {mescola(h), candidate[i]};
    }
    tabelle.clear();

    // By key; within a key identical rows side by side, in list order.
    std::sort(voci.begin(), voci.end(), [&](const Voce &x, const Voce &y) {
        if (x.chiave != y.chiave)
            return x.chiave < y.chiave;
        const double *a = righe[x.riga];
        const double *b = righe[y.riga];
        for (int k = 0; k < n; ++k) {
            if (a[k] < b[k])
                return true;
            if (b[k] < a[k])
                return false;
        }
        return x.riga < y.riga;
    });

    auto segnaPrima = [&](std::uint32_t x, std::uint32_t y) { segnate[std::min(x, y)] = 1; };

    std::vector<std::uint32_t> rappresentanti;
    std::vector<std::pair<double, std::uint32_t>> spazzata;
    std::size_t prossimoAvviso = 0x10000;
    for (std::size_t a = 0; a < voci.size();) {
        if (avviso && a >= prossimoAvviso) {
            avviso();
            prossimoAvviso = a + 0x10000;
        }
        std::size_t b = a + 1;
        while (b < voci.size() && voci[b].chiave == voci[a].chiave)
            ++b;
        // Identical rows: all but the latest have a later equal one. The
        // latest stands for them all: another row equals one of them when
        // it equals it, and is earlier than one of them when it is earlier
        // than the latest.
        rappresentanti.clear();
        for (std::size_t i = a; i < b;) {
            std::size_t j = i + 1;
            while (j < b && identiche(righe[voci[j].riga], righe[voci[i].riga], n))
                ++j;
            for (std::size_t t = i; t + 1 < j; ++t)
                segnate[voci[t].riga] = 1;
            rappresentanti.push_back(voci[j - 1].riga);
            i = j;
        }
        const std::size_t nr = rappresentanti.size();
        if (nr <= 16) {
            for (std::size_t i = 0; i < nr; ++i)
                for (std::size_t j = i + 1; j < nr; ++j)
                    if (combinazioniUguali(righe[rappresentanti[i]], righe[rappresentanti[j]], n))
                        segnaPrima(rappresentanti[i], rappresentanti[j]);
        } else {
            // Sweep along the position where they spread most: two equal
            // rows are at most 0.001 apart there.
            int migliore = 0;
            double ampiezza = -1.0;
            for (int k = 0; k < n; ++k) {
                double lo = righe[rappresentanti[0]][k], hi = lo;
                for (std::uint32_t r : rappresentanti) {
                    lo = std::min(lo, righe[r][k]);
                    hi = std::max(hi, righe[r][k]);
                }
                if (hi - lo > ampiezza) {
                    ampiezza = hi - lo;
                    migliore = k;
                }
            }
            spazzata.clear();
            for (std::uint32_t r : rappresentanti)
                spazzata.emplace_back(righe[r][migliore], r);
            std::sort(spazzata.begin(), spazzata.end());
            for (std::size_t i = 0; i < nr; ++i)
                for (std::size_t j = i + 1; j < nr && spazzata[j].first - spazzata[i].first <= kTolleranzaCombinazioni;
                     ++j)
                    if (combinazioniUguali(righe[spazzata[i].second], righe[spazzata[j].second], n))
                        segnaPrima(spazzata[i].second, spazzata[j].second);
        }
        a = b;
    }

    for (std::size_t r = 0; r < m; ++r) {
        giro(r);
        if (!segnate[r] && combinazioneNulla(righe[r], n))
            segnate[r] = 1;
    }
    return segnate;
}
