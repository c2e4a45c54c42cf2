// The duplicate and zero search on lists of the generator's sizes, 2^19 and
// 1,000,000 combinations of 50 conditions: (a) mostly distinct rows, (b)
// mostly repeated rows. Beside each run, the plain reference of the same
// rows: hash every row a 64-bit word at a time and sort the hashes. The
// two take turns, five runs each; the medians and the median of the runs'
// ratios are printed. The longest pause is the longest the caller goes
// without hearing from the search (from the start to the first call and
// from the last call to the end included), that is the longest the window
// goes without handling its events.
// Each case runs in a child process of its own, so that its peak memory is
// its own. Beside the times on the clock, the processor time of the
// process: on a busy machine the clock also counts the time others took.
#include "BenchUtil.h"

#include "model/RicercaDoppie.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <time.h>
#include <vector>

namespace {

constexpr int kN = 50;

// Coefficients as the codes give them: mostly 0, else partial factors and
// their products with the combination coefficients.
double valoreCodice(std::mt19937_64 &rng)
{
    static const double valori[] = {1.0, 1.3, 1.5, 0.9, 1.05, 0.75, 0.45, 0.3, -1.0, 0.8, 1.1, 0.6};
    if (rng() % 10 < 6)
        return 0.0;
    return valori[rng() % 12];
}

void rigaACaso(std::mt19937_64 &rng, double *r)
{
    for (int k = 0; k < kN; ++k)
        r[k] = valoreCodice(rng);
}

// (a) mostly distinct: 5% copies of an earlier row, 2% copies moved by
// 0.0005 at one position. (b) mostly repeated: rows drawn from a pool of
// one in twenty, 5% of them moved by 0.0005 at one position, 5% new.
std::vector<double> lista(std::size_t m, bool ripetute)
{
    std::mt19937_64 rng(20240601 + m + (ripetute ? 1 : 0));
    std::vector<double> dati(m * kN);
    const std::size_t pool = std::max<std::size_t>(m / 20, 1);
    for (std::size_t r = 0; r < m; ++r) {
        double *riga = dati.data() + r * kN;
        const unsigned scelta = unsigned(rng() % 100);
        if (!ripetute) {
            if (r > 0 && scelta < 7) {
                std::copy_n(dati.data() + (rng() % r) * kN, kN, riga);
                if (scelta < 2)
                    riga[rng() % kN] += 0.0005;
            } else {
                rigaACaso(rng, riga);
            }
        } else {
            if (r < pool || scelta < 5) {
                rigaACaso(rng, riga);
            } else {
                std::copy_n(dati.data() + (rng() % pool) * kN, kN, riga);
                if (scelta < 10)
                    riga[rng() % kN] += 0.0005;
            }
        }
    }
    return dati;
}

// Processor time of this process so far, in seconds.
double secondiProcessore()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Clock and processor seconds of a piece of work.
struct Durata
{
    double orologio = 0, processore = 0;
};

// The plain reference: a hash of every row, then the hashes sorted.
Durata riferimento(const std::vector<double> &dati, std::size_t m)
{
    Cronometro t;
    const double p0 = secondiProcessore();
    std::vector<std::uint64_t> h(m);
    for (std::size_t r = 0; r < m; ++r)
        h[r] = hashRiga(dati.data() + r * kN, kN);
    std::sort(h.begin(), h.end());
    const Durata d{t.secondi(), secondiProcessore() - p0};
    volatile std::uint64_t usa = h[m / 2];
    (void)usa;
    return d;
}

constexpr int kGiri = 5;

void caso(std::size_t m, bool ripetute)
{
    const std::vector<double> dati = lista(m, ripetute);
    std::vector<const double *> righe(m);
    for (std::size_t r = 0; r < m; ++r)
        righe[r] = dati.data() + r * kN;

    // The longest pause on the clock and in processor time, over all runs.
    Durata pausa;
    long avvisi = 0, tolte = 0;
    std::vector<double> processoreRicerca, processoreRiferimento, rapportiProcessore;
    auto cerca = [&](int) {
        Cronometro orologio;
        double ultimo = 0.0, ultimoProcessore = secondiProcessore();
        const double inizioProcessore = ultimoProcessore;
        avvisi = 0;
        auto avviso = [&] {
            const double ora = orologio.secondi(), oraProcessore = secondiProcessore();
            pausa.orologio = std::max(pausa.orologio, ora - ultimo);
            pausa.processore = std::max(pausa.processore, oraProcessore - ultimoProcessore);
            ultimo = ora;
            ultimoProcessore = oraProcessore;
            ++avvisi;
        };
        const std::vector<std::uint8_t> segnate = segnaDoppieENulle(righe, kN, kMassimoValoriPosizione, avviso);
        const Durata d{orologio.secondi(), secondiProcessore() - inizioProcessore};
        avviso();
        --avvisi;
        tolte = 0;
        for (std::uint8_t s : segnate)
            tolte += s;
        processoreRicerca.push_back(d.processore);
        return d.orologio;
    };
    auto piano = [&](int) {
        const Durata d = riferimento(dati, m);
        processoreRiferimento.push_back(d.processore);
        return d.orologio;
    };
    const Alternanza a = alterna(kGiri, cerca, piano);
    for (std::size_t g = 0; g < processoreRicerca.size(); ++g)
        rapportiProcessore.push_back(processoreRiferimento[g] > 0 ? processoreRicerca[g] / processoreRiferimento[g]
                                                                  : 0.0);
    std::printf("%7zu x %d, %s: %ld removed; medians of %d runs taking turns\n", m, kN,
                ripetute ? "mostly repeated" : "mostly distinct", tolte, kGiri);
    std::printf("  search %.3f s, reference (hash each row a 64-bit word at a time, sort the hashes) %.3f s, "
                "ratio %.2f\n",
                a.medianaPercorso(), a.medianaRiferimento(), a.medianaRapporti());
    std::printf("  processor time: search %.3f s, reference %.3f s, ratio %.2f\n", medianaDi(processoreRicerca),
                medianaDi(processoreRiferimento), medianaDi(rapportiProcessore));
    std::printf("  longest pause between progress calls %.3f s (processor %.3f s; %ld calls), peak memory %.0f MiB\n",
                pausa.orologio, pausa.processore, avvisi, piccoMemoriaMiB());
    std::fflush(stdout);
}

} // namespace

int main()
{
    for (std::size_t m : {std::size_t(1) << 19, std::size_t(1000000)}) {
        for (bool ripetute : {false, true}) {
            inProcessoProprio([&] {
                caso(m, ripetute);
                return 0;
            });
        }
    }
    return 0;
}
