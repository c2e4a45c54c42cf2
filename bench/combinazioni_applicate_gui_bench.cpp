// The applied combinations of a large list: the values applied to it and the
// dialog that shows them (made, shown, scrolled to the end), against the
// plain reference of the same multiply-adds written into one array. Each
// runs in a child process of its own with the same job, so that its peak
// memory is its own, the two taking turns run after run so that both meet
// the same load; the medians of the runs are printed with their ratios.
// "Beyond the job" is the peak less the memory the job and its
// characteristic values took before. At the close the dialog writes
// "combapplicate.int" and its origin: its time and the peak after it are
// printed beside the peak after showing, against the plain reference of the
// reference's array written into one file and flushed.
//
//   combinazioni_applicate_gui_bench [combinations] [sections] [values] [conditions] [runs]
//
// Defaults: 100,000 combinations of one list, 20 sections, 6 values, 20
// conditions, 3 runs. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "BenchUtil.h"
#include "LavoroApplicato.h"

#include "editors/CombiApplicate.h"
#include "editors/GrigliaValoriCaratt.h"
#include "editors/gui/TDlgCombiApplicate.h"
#include "jobs/LavoroFulcra.h"
#include "platform/Formato.h"
#include "platform/SaveFile.h"
#include "platform/gui/GrigliaLeggera.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Resident memory now, in MiB.
double memoriaOraMiB()
{
    std::ifstream f("/proc/self/statm");
    long pagine = 0, residenti = 0;
    f >> pagine >> residenti;
    return double(residenti) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A folder of its own for the files written, removed with them at the end.
struct CartellaScrittura
{
    std::string percorso;
    CartellaScrittura()
    {
        char modello[] = "/tmp/fulcra_bench_XXXXXX";
        if (::mkdtemp(modello))
            percorso = std::string(modello) + "/";
    }
    ~CartellaScrittura()
    {
        for (const char *nome : {"combapplicate.int", "combapplicate.ori", "riferimento.bin"})
            ::unlink((percorso + nome).c_str());
        ::rmdir(percorso.c_str());
    }
};

// What the close of the dialog (or the reference's write) took.
struct Chiusura
{
    double secondi = 0.0;
    double piccoMostrato = 0.0; // the peak before the file was written
    double piccoChiusura = 0.0; // and after it
    double secondiCopia = 0.0, piccoCopia = 0.0; // the file written from a whole copy, after
};

// The plain reference: every value the sum of coefficient x value over the
// conditions, written into one array (applicaRiferimento).
double riferimento(LavoroFulcra &l, const GrigliaValoriCaratt &v, const Misura &m, double &somma,
                   Chiusura &chiusura)
{
    const std::vector<double> termini = terminiRiferimento(v, m);
    Cronometro t;
    const std::vector<double> uscita = applicaRiferimento(l.modello().combinazioni.slu(), termini, m);
    somma = uscita.back();
    const double secondi = t.secondi();
    // The plain write: the same doubles from the one array into one file, flushed.
    chiusura.piccoMostrato = piccoMemoriaMiB();
    Cronometro w;
    CartellaScrittura cartella;
    const int fd = ::open((cartella.percorso + "riferimento.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const char *dati = reinterpret_cast<const char *>(uscita.data());
    std::size_t resta = uscita.size() * sizeof(double);
    while (fd >= 0 && resta > 0) {
        const ssize_t scritti = ::write(fd, dati, resta);
        if (scritti <= 0)
            break;
        dati += scritti;
        resta -= std::size_t(scritti);
    }
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    chiusura.secondi = w.secondi();
    chiusura.piccoChiusura = piccoMemoriaMiB();
    return secondi;
}

// The applied combinations made and the dialog shown, scrolled to the end.
double applicate(LavoroFulcra &l, const GrigliaValoriCaratt &v, const Misura &m, double &somma, double &fatte,
                 Chiusura &chiusura)
{
    Cronometro t;
    const auto stato = creaCombiApplicate(v, l.modello(), l.contesto(), m.valori, m.sezioni, 2);
    fatte = t.secondi();
    TDlgCombiApplicate d(nullptr, l, *stato);
    d.show();
    QApplication::processEvents();
    GrigliaLeggera *g = d.griglia(0);
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    QApplication::processEvents();
    somma = stato->numero(0, g->model()->rowCount() - 1, m.valori + 1);
    const double secondi = t.secondi();
    // The close: "combapplicate.int" and its origin written from the grids.
    chiusura.piccoMostrato = piccoMemoriaMiB();
    Cronometro w;
    CartellaScrittura cartella;
    if (!d.scriviCombApplicate(cartella.percorso + "combapplicate.int"))
        std::printf("  combapplicate.int could not be written\n");
    chiusura.secondi = w.secondi();
    chiusura.piccoChiusura = piccoMemoriaMiB();
    // For comparison, after it: the same file from a copy of the values
    // built whole as one string.
    Cronometro c;
    std::string tutto;
    if (scriviCombinazioniApplicate(stato->contenutoFile(), tutto))
        scriviFileSicuro(cartella.percorso + "combapplicate.int", tutto);
    chiusura.secondiCopia = c.secondi();
    chiusura.piccoCopia = piccoMemoriaMiB();
    return secondi;
}

// What one run of either side measured, brought back from its child.
struct Figure
{
    double secondi = 0, fatte = 0, picco = 0, oltre = 0, ultimo = 0;
    Chiusura chiusura;
};

Figure misura(const Misura &m, bool dialogo, int argc, char **argv)
{
    QApplication app(argc, argv);
    LavoroFulcra l;
    riempiLavoro(l, m);
    const GrigliaValoriCaratt v = valoriCaratteristici(l, m);
    const double lavoro = memoriaOraMiB();
    Figure f;
    f.secondi = dialogo ? applicate(l, v, m, f.ultimo, f.fatte, f.chiusura)
                        : riferimento(l, v, m, f.ultimo, f.chiusura);
    f.picco = f.chiusura.piccoMostrato;
    f.oltre = f.picco - lavoro;
    return f;
}

void stampa(const char *nome, const Figure &f, bool dialogo)
{
    std::printf("  %-34s time %.3f s, peak %.1f MiB, %.1f MiB beyond the job (last value %.2f)\n", nome,
                f.secondi, f.picco, f.oltre, f.ultimo);
    if (dialogo)
        std::printf("  %-34s of which %.3f s making the values, %.3f s showing them\n", "", f.fatte,
                    f.secondi - f.fatte);
    const Chiusura &c = f.chiusura;
    std::printf("  %-34s %s %.3f s, peak %.1f MiB (%+.1f MiB over the peak %s)\n", "",
                dialogo ? "closing (combapplicate.int written):" : "the array written and flushed:", c.secondi,
                c.piccoChiusura, c.piccoChiusura - f.picco, dialogo ? "after showing" : "before it");
    if (dialogo)
        std::printf("  %-34s whole copy and one string, after:  %.3f s, peak %.1f MiB (%+.1f MiB)\n", "",
                    c.secondiCopia, c.piccoCopia, c.piccoCopia - c.piccoChiusura);
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Misura m{100000, 20, 6, 20};
    if (argc > 1)
        m.combinazioni = std::atoi(argv[1]);
    if (argc > 2)
        m.sezioni = std::atoi(argv[2]);
    if (argc > 3)
        m.valori = std::atoi(argv[3]);
    if (argc > 4)
        m.condizioni = std::atoi(argv[4]);
    const int giri = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;
    std::printf("applied combinations: %d combinations x %d sections x %d values, %d conditions, %d runs\n",
                m.combinazioni, m.sezioni, m.valori, m.condizioni, giri);
    std::vector<double> oltreDialogo, oltreRiferimento;
    const Alternanza a = alterna(
        giri,
        [&](int giro) {
            const Figure f = inProcessoProprio([&] { return misura(m, true, argc, argv); });
            std::printf("run %d\n", giro + 1);
            stampa("made and shown in the dialog", f, true);
            oltreDialogo.push_back(f.oltre);
            return f.secondi;
        },
        [&](int giro) {
            const Figure f = inProcessoProprio([&] { return misura(m, false, argc, argv); });
            std::printf("run %d\n", giro + 1);
            stampa("reference (multiply-adds, one array)", f, false);
            oltreRiferimento.push_back(f.oltre);
            return f.secondi;
        });
    const double mp = a.medianaPercorso(), mr = a.medianaRiferimento();
    const double op = medianaDi(oltreDialogo), orif = medianaDi(oltreRiferimento);
    std::printf("medians of %d runs: dialog %.3f s against the reference's %.3f s, %.2fx (median of the runs' "
                "ratios %.2fx)\n",
                giri, mp, mr, mr > 0 ? mp / mr : 0.0, a.medianaRapporti());
    std::printf("                    beyond the job %.1f MiB against %.1f MiB, %.2fx\n", op, orif,
                orif > 0 ? op / orif : 0.0);
    // What any window of this dialog costs whatever the list (the style,
    // the fonts, the window's buffer): the dialog of one combination.
    Misura uno = m;
    uno.combinazioni = 1;
    uno.sezioni = 1;
    const Figure f = inProcessoProprio([&] { return misura(uno, true, argc, argv); });
    std::printf("the window itself (the dialog of one combination): %.3f s, %.1f MiB; without it the dialog takes "
                "%.3f s, %.2fx, and %.1f MiB, %.2fx\n",
                f.secondi, f.oltre, mp - f.secondi, mr > 0 ? (mp - f.secondi) / mr : 0.0, op - f.oltre,
                orif > 0 ? (op - f.oltre) / orif : 0.0);
    return 0;
}
