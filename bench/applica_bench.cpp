// Applying the combinations of a large list to the characteristic values
// ("&Crea combinazioni" without the dialog: creaCombiApplicate, which makes
// the six grids' values, each rounded to the shown decimals, and the
// record of what they were made from), against the plain reference of the
// same multiply-adds written into one array of the same doubles.
//
//   applica_bench [runs] [sections] [values] [conditions] [combinations]
//
// Defaults: 7 runs, 20 sections, 6 values, 20 conditions; 100,000 and
// 1,000,000 combinations of one list (or only the number given). The job of each size is made once;
// every run forks one child for the reference and one for applying (their
// order alternating from run to run), so that each peak of memory is its
// own: "beyond the job" is the peak less the memory the job took when the
// child began. The medians of the runs are printed with their ratios, and
// the median of the ratios of each run's pair (less swayed by a run that
// other work on the machine slowed).
#include "BenchUtil.h"
#include "LavoroApplicato.h"

#include "editors/CombiApplicate.h"
#include "editors/GrigliaValoriCaratt.h"
#include "jobs/LavoroFulcra.h"
#include "platform/Formato.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A line "<chiave> <kB> kB" of /proc/self/status, in MiB.
double statoMiB(const char *chiave)
{
    std::ifstream f("/proc/self/status");
    std::string riga;
    const std::size_t l = std::strlen(chiave);
    while (std::getline(f, riga))
        if (riga.compare(0, l, chiave) == 0)
            return std::atof(riga.c_str() + l) / 1024.0;
    return 0.0;
}

// Starts the peak of resident memory again from what is resident now; false
// when the system does not let it (the peak then counts from the start).
bool azzeraPicco()
{
    std::FILE *f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

constexpr const char *kRiferimento =
    "for every combination, section and value the sum of coefficient x value over all the\n"
    "  conditions (coefficients read straight from the list's row, values from one array made\n"
    "  before the clock starts, the values of a row summed side by side), written into one\n"
    "  array of S x m x n doubles: no rounding, no seismic rules, no record of the origin";

// The reference: the multiply-adds alone. Gives the seconds; `ultimo` the
// last value.
double riferimento(LavoroFulcra &l, const GrigliaValoriCaratt &v, const Misura &m, double &ultimo)
{
    const std::vector<double> termini = terminiRiferimento(v, m);
    Cronometro t;
    const std::vector<double> uscita = applicaRiferimento(l.modello().combinazioni.slu(), termini, m);
    ultimo = uscita.back();
    return t.secondi();
}

// Applying, as "&Crea combinazioni" does before the dialog shows.
double applicate(LavoroFulcra &l, const GrigliaValoriCaratt &v, const Misura &m, double &ultimo)
{
    Cronometro t;
    const auto stato = creaCombiApplicate(v, l.modello(), l.contesto(), m.valori, m.sezioni, 2);
    const double secondi = t.secondi();
    ultimo = stato ? stato->tabella(CombiApplicate::GRIGLIA_SLU).valore(m.sezioni - 1, m.combinazioni - 1,
                                                                          m.valori - 1)
                   : 0.0;
    return secondi;
}

// Processor time of this process so far, in seconds: in the program, and
// in the system (mostly the first touch of each page of memory).
void secondiProcessore(double &utente, double &sistema)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    utente = double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) / 1e6;
    sistema = double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6;
}

struct Esito
{
    double secondi = 0.0, utente = 0.0, sistema = 0.0, oltre = 0.0, ultimo = 0.0;
    bool picco = false; // the peak counted from the child's start
};

Esito inProcessoFiglio(LavoroFulcra &l, const GrigliaValoriCaratt &v, const Misura &m, bool applica)
{
    Esito e;
    int tubo[2];
    if (::pipe(tubo) != 0)
        return e;
    std::fflush(stdout);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ::close(tubo[0]);
        Esito f;
        f.picco = azzeraPicco();
        const double lavoro = statoMiB("VmRSS:");
        double utente = 0.0, sistema = 0.0;
        secondiProcessore(utente, sistema);
        f.secondi = applica ? applicate(l, v, m, f.ultimo) : riferimento(l, v, m, f.ultimo);
        secondiProcessore(f.utente, f.sistema);
        f.utente -= utente;
        f.sistema -= sistema;
        f.oltre = statoMiB("VmHWM:") - lavoro;
        const bool scritto = ::write(tubo[1], &f, sizeof f) == ssize_t(sizeof f);
        ::_exit(scritto ? 0 : 1);
    }
    ::close(tubo[1]);
    if (figlio > 0) {
        if (::read(tubo[0], &e, sizeof e) != ssize_t(sizeof e))
            e = Esito{};
        int stato = 0;
        ::waitpid(figlio, &stato, 0);
    }
    ::close(tubo[0]);
    return e;
}


} // namespace

int main(int argc, char **argv)
{
    int prove = 7;
    Misura base{0, 20, 6, 20};
    if (argc > 1)
        prove = std::max(std::atoi(argv[1]), 1);
    if (argc > 2)
        base.sezioni = std::atoi(argv[2]);
    if (argc > 3)
        base.valori = std::atoi(argv[3]);
    if (argc > 4)
        base.condizioni = std::atoi(argv[4]);
    std::vector<int> conte{100000, 1000000};
    if (argc > 5)
        conte = {std::max(std::atoi(argv[5]), 1)};
    std::printf("applying the combinations: %d sections x %d values, %d conditions, %d runs (medians)\n",
                base.sezioni, base.valori, base.condizioni, prove);
    std::printf("reference: %s\n", kRiferimento);
    for (const int combinazioni : conte) {
        Misura m = base;
        m.combinazioni = combinazioni;
        LavoroFulcra l;
        riempiLavoro(l, m);
        const GrigliaValoriCaratt v = valoriCaratteristici(l, m);
        std::vector<double> tr, ta, ur, ua, sr, sa, mr, ma, rt, rm;
        Esito er, ea;
        for (int p = 0; p < prove; ++p) {
            // Alternating which goes first.
            if (p % 2 == 0) {
                er = inProcessoFiglio(l, v, m, false);
                ea = inProcessoFiglio(l, v, m, true);
            } else {
                ea = inProcessoFiglio(l, v, m, true);
                er = inProcessoFiglio(l, v, m, false);
            }
            tr.push_back(er.secondi);
            ta.push_back(ea.secondi);
            ur.push_back(er.utente);
            ua.push_back(ea.utente);
            sr.push_back(er.sistema);
            sa.push_back(ea.sistema);
            mr.push_back(er.oltre);
            ma.push_back(ea.oltre);
            rt.push_back(er.secondi > 0 ? ea.secondi / er.secondi : 0.0);
            rm.push_back(er.oltre > 0 ? ea.oltre / er.oltre : 0.0);
        }
        const double t0 = medianaDi(tr), t1 = medianaDi(ta), m0 = medianaDi(mr), m1 = medianaDi(ma);
        const double u0 = medianaDi(ur), u1 = medianaDi(ua), s0 = medianaDi(sr), s1 = medianaDi(sa);
        std::printf("%d combinations x %d sections x %d values (%.0f MiB of doubles):\n", m.combinazioni,
                    m.sezioni, m.valori,
                    double(m.combinazioni) * m.sezioni * m.valori * sizeof(double) / (1024.0 * 1024.0));
        const char *riga = "  %-28s time %.3f s (processor: program %.3f s, system %.3f s), %.1f MiB beyond the job "
                           "(last value %.4f)\n";
        std::printf(riga, "reference", t0, u0, s0, m0, er.ultimo);
        std::printf(riga, "applied (creaCombiApplicate)", t1, u1, s1, m1, ea.ultimo);
        std::printf("  %-28s time %.2fx (processor in the program %.2fx), peak memory %.3fx%s\n",
                    "applied / reference", t0 > 0 ? t1 / t0 : 0.0, u0 > 0 ? u1 / u0 : 0.0, m0 > 0 ? m1 / m0 : 0.0,
                    er.picco && ea.picco ? "" : " (peaks counted from the start)");
        std::printf("  %-28s time %.2fx, peak memory %.3fx\n", "median of each run's ratios", medianaDi(rt),
                    medianaDi(rm));
        std::printf("  %-28s", "runs (s, reference/applied):");
        for (std::size_t i = 0; i < tr.size(); ++i)
            std::printf(" %.3f/%.3f", tr[i], ta[i]);
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
