// The calculation report of a large job: 50 conditions and six lists of
// N combinations each (default 100,000; first argument), coefficients
// only. Each figure is measured in a child process of its own:
//  - reference: the same number of bytes of RTF table text written to a
//    file in 64 KiB pieces, flushed, closed and put in place as the report
//    is (SaveFile);
//  - the job alone: its lists built in memory (peak memory);
//  - the report: the job built, then the report written (time, peak
//    memory, size).
// The report and the reference run in turn, R times (second argument,
// default 3); the medians and the median of the ratios of each turn are
// printed.
//  - the estimate alone: the size the question announces (time, and the
//    pages and bytes it announces).
#include "BenchUtil.h"
#include "base/Messaggi.h"
#include "jobs/LavoroFulcra.h"
#include "platform/Formato.h"
#include "platform/SaveFile.h"
#include "report/OutComb.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kCondizioni = 50;

struct Figure
{
    double secondi = 0;
    double piccoMiB = 0;
    double byte = 0;
    double utente = 0, sistema = 0; // processor time of the whole child
};

void tempiProcessore(Figure &f)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    f.utente = double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) / 1e6;
    f.sistema = double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6;
}

// Runs `misura` in a child process and brings back its figures.
template<typename F> Figure inFiglio(F misura)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        std::abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        const Figure f = misura();
        if (::write(tubo[1], &f, sizeof f) != ssize_t(sizeof f))
            ::_exit(1);
        ::_exit(0);
    }
    ::close(tubo[1]);
    Figure f;
    if (::read(tubo[0], &f, sizeof f) != ssize_t(sizeof f))
        std::fprintf(stderr, "a measurement failed\n");
    ::close(tubo[0]);
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    return f;
}

// Answers Yes to the question on the report's size.
class RispondeSi : public InterfacciaMessaggi
{
public:
    int mostraBox(const std::string &testo, const std::string &, unsigned) override
    {
        std::printf("  question: %s\n", testo.c_str());
        std::fflush(stdout);
        return IDYES;
    }
    void mostraSegnalazione(int, const std::string &testo) override { std::fprintf(stderr, "%s\n", testo.c_str()); }
};

void riempiLavoro(LavoroFulcra &l, const std::string &cartella, int combinazioni)
{
    l.contesto().impostaCartellaLavoro(cartella);
    l.contesto().impostaNomeLavoro("grande");
    l.contesto().impostaOpzioni(OpzioniProgramma{});
    {
        OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
        nuoveOpzioni.numeraPagine = 1;
        l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    {
        ParametriLavoro nuoviParametri = l.contesto().parametri();
        nuoviParametri.normativa = NTC2018;
        nuoviParametri.formulaSismica = 7;
        nuoviParametri.metodo = STATI_LIMITE;
        l.contesto().impostaParametri(nuoviParametri);
    }
    l.modello().tipologie.eliminaTutti();
    l.modello().condizioni.eliminaTutte();
    l.modello().combinazioni.eliminaTutte();
    l.modello().combinazioni.setMetodo(STATI_LIMITE);
    for (int i = 1; i <= kCondizioni; ++i) {
        auto c = l.modello().condizioni.nuovaCondizione();
        c->setId(i);
        c->setNome(formatta("C%d", i));
        c->nomeTipo = "Qab";
        l.modello().condizioni.insertEl(std::move(c));
    }
    for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista) {
        GestCombinazioni2 &g = l.modello().combinazioni.lista(lista);
        for (int k = 1; k <= combinazioni; ++k) {
            const int c = g.inserisci(k);
            for (int i = 0; i < kCondizioni; ++i)
                g.setCoeff(c, i, double((k + i) % 7) * 0.25 - 0.5);
        }
    }
}

double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    const int combinazioni = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int giri = std::max(argc > 2 ? std::atoi(argv[2]) : 3, 1);
    char modello[] = "/tmp/relazione_benchXXXXXX";
    if (!::mkdtemp(modello)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string cartella = std::string(modello) + "/";
    std::printf("relazione_bench: %d conditions, 6 lists of %d combinations, coefficients; %d turns\n",
                kCondizioni, combinazioni, giri);
    std::fflush(stdout); // not again in the children

    const Figure lavoro = inFiglio([&] {
        Figure f;
        LavoroFulcra l;
        Cronometro t;
        riempiLavoro(l, cartella, combinazioni);
        f.secondi = t.secondi();
        f.piccoMiB = piccoMemoriaMiB();
        return f;
    });
    auto scriviRelazione = [&] {
        return inFiglio([&] {
            Figure f;
            RispondeSi risposte;
            impostaInterfacciaMessaggi(&risposte);
            LavoroFulcra l;
            riempiLavoro(l, cartella, combinazioni);
            OutComb out(l);
            Cronometro t;
            Figure prima;
            tempiProcessore(prima);
            const int scritto = out.scriviRtf(OutComb::RELAZIONE);
            f.secondi = t.secondi();
            tempiProcessore(f);
            f.utente -= prima.utente;
            f.sistema -= prima.sistema;
            f.piccoMiB = piccoMemoriaMiB();
            struct stat st{};
            if (scritto == 1 && ::stat(out.percorsoRelazione(OutComb::RELAZIONE).c_str(), &st) == 0)
                f.byte = double(st.st_size);
            ::unlink(out.percorsoRelazione(OutComb::RELAZIONE).c_str());
            impostaInterfacciaMessaggi(nullptr);
            return f;
        });
    };
    auto scriviRiferimento = [&](double byte) {
        return inFiglio([&] {
            Figure f;
            const std::string percorso = cartella + "riferimento.rtf";
            Cronometro t;
            f.byte = scriviTestoRtf(percorso, byte);
            f.secondi = t.secondi();
            f.piccoMiB = piccoMemoriaMiB();
            ::unlink(percorso.c_str());
            return f;
        });
    };
    std::vector<double> tempi, tempiRiferimento, rapporti, picchi;
    Figure relazione, riferimento;
    for (int giro = 0; giro < giri; ++giro) {
        relazione = scriviRelazione();
        riferimento = scriviRiferimento(relazione.byte);
        tempi.push_back(relazione.secondi);
        tempiRiferimento.push_back(riferimento.secondi);
        rapporti.push_back(riferimento.secondi > 0 ? relazione.secondi / riferimento.secondi : 0.0);
        picchi.push_back(relazione.piccoMiB);
        std::printf("  turn %d: report %.2f s (%.2f s user, %.2f s system), reference %.2f s, ratio %.2f\n",
                    giro + 1, relazione.secondi, relazione.utente, relazione.sistema, riferimento.secondi,
                    rapporti.back());
        std::fflush(stdout);
    }
    OutComb::StimaRelazione annunciata;
    const Figure stima = inFiglio([&] {
        Figure f;
        LavoroFulcra l;
        riempiLavoro(l, cartella, combinazioni);
        OutComb out(l);
        Cronometro t;
        const OutComb::StimaRelazione s = out.stimaRelazione();
        f.secondi = t.secondi();
        f.piccoMiB = double(s.pagine); // the pages announced
        f.byte = double(s.byte);
        return f;
    });
    annunciata.pagine = long(stima.piccoMiB);
    annunciata.byte = std::uint64_t(stima.byte);
    ::rmdir(modello);

    std::printf("  medians of %d turns:\n", giri);
    std::printf("  the job alone      %8.2f s to build   peak %8.1f MiB\n", lavoro.secondi, lavoro.piccoMiB);
    std::printf("  report             %8.2f s to write   peak %8.1f MiB  (%.1f MiB of RTF, %.1f bytes a cell)\n",
                mediana(tempi), mediana(picchi), relazione.byte / 1048576.0,
                relazione.byte / (6.0 * ((combinazioni + 18) / 19) * 20 * (kCondizioni + 1)));
    std::printf("  estimate alone     %8.2f s            (%ld pages, %.1f MiB announced)\n", stima.secondi,
                annunciata.pagine, double(annunciata.byte) / 1048576.0);
    std::printf("  reference write    %8.2f s            peak %8.1f MiB  (%.1f MiB, 64 KiB pieces, flushed "
                "and renamed)\n",
                mediana(tempiRiferimento), riferimento.piccoMiB, riferimento.byte / 1048576.0);
    std::printf("  report / reference %8.2f x time; report's own memory (peak less the job's) %.1f MiB\n",
                mediana(rapporti), mediana(picchi) - lavoro.piccoMiB);
    return relazione.byte > 0 ? 0 : 1;
}
