// Time from launching the program to its main window shown with the last
// job reopened (offscreen, no splash), over several runs. The job is made
// once in a temporary data folder; each run starts "fulcra_avvio_misurato"
// beside this one: the program's own start-up (the libraries and code of
// "fulcra", without the splash), which prints the wall-clock moment its
// window was ready and ends normally. Each run takes turns with the
// reference "fulcra_avvio_minimo", the least a start-up needs: a Qt
// application that shows one empty window.
//
// Usage: startup_time_bench [runs]   (default 15)
#include "BenchUtil.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/LavoroFulcra.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// Answers the Save dialog with one path; every other window is cancelled.
class Finestre : public InterfacciaLavoro
{
public:
    explicit Finestre(std::string percorso) : m_percorso(std::move(percorso)) {}
    std::string scegliFileDaAprire(const SceltaFile &) override { return {}; }
    std::string scegliFileDaSalvare(const SceltaFile &) override { return m_percorso; }
    bool opzioniGenerali(OpzioniProgramma &) override { return true; }
    bool opzioniRelazione(OpzioniProgramma &) override { return true; }
    bool datiCreazioneLavoro(const DatiCreazione &, std::string &, std::string &) override { return false; }
    bool avviaProgramma(const std::string &, const std::vector<std::string> &) override { return true; }
    void apriConApplicazionePredefinita(const std::string &) override {}

private:
    std::string m_percorso;
};

long long adessoNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

std::string cartellaEseguibile()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? estraiPercorso(std::string(buf, std::size_t(n))) : std::string("./");
}

// One run: the milliseconds from launch to the window ready, -1 on failure.
// `nome` and `cartella`: the job's name and folder, which the title names
// (no check when `nome` is empty).
double unaCorsa(const std::string &programma, const std::string &nome, const std::string &cartella,
                std::string &titolo)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return -1;
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], 1);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    // The platform's chatter stays out of the figures.
    posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(programma.c_str()), nullptr};
    pid_t pid = 0;
    const long long inizio = adessoNs();
    const int e = posix_spawn(&pid, programma.c_str(), &azioni, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&azioni);
    ::close(tubo[1]);
    if (e != 0) {
        ::close(tubo[0]);
        return -1;
    }
    std::string uscita;
    char buf[512];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;)
        uscita.append(buf, std::size_t(n));
    ::close(tubo[0]);
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    const auto p = uscita.find("pronto ");
    if (p == std::string::npos || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        return -1;
    const long long pronto = std::atoll(uscita.c_str() + p + 7);
    const auto a = uscita.find('\n', p);
    titolo = a == std::string::npos ? std::string() : uscita.substr(a + 1);
    while (!titolo.empty() && titolo.back() == '\n')
        titolo.pop_back();
    if (nome.empty())
        return double(pronto - inizio) / 1e6;
    if (titolo.rfind(nome, 0) != 0 || titolo.find("(" + cartella + ")") == std::string::npos)
        return -1; // the job was not reopened
    return double(pronto - inizio) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const int corse = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    char modello[] = "/tmp/fulcra-avvio-XXXXXX";
    if (!::mkdtemp(modello)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string radice = std::string(modello) + "/";
    ::setenv("XDG_DATA_HOME", (radice + "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (radice + "config").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string lavoro = radice + "lavori/ponte.cmb";
    assicuraDir(radice + "lavori/");

    // The job: configuration, then "ponte" saved as the last job.
    {
        Finestre finestre(lavoro);
        LavoroFulcra l(&finestre);
        l.avvio();
        if (!l.salvaLavoroConNome(false)) {
            std::fprintf(stderr, "could not make the job\n");
            return 1;
        }
        l.chiediSalvataggio();
        l.chiusura();
    }

    const std::string programma = cartellaEseguibile() + "fulcra_avvio_misurato";
    const std::string minimo = cartellaEseguibile() + "fulcra_avvio_minimo";
    std::vector<double> tempi, riferimenti;
    std::string titolo, nessuno;
    for (int i = 0; i < corse; ++i) {
        const double rif = unaCorsa(minimo, {}, {}, nessuno);
        const double ms = unaCorsa(programma, "ponte", radice + "lavori", titolo);
        if (ms < 0 || rif < 0) {
            std::fprintf(stderr, "run %d failed (%s; window: \"%s\")\n", i + 1,
                         (rif < 0 ? minimo : programma).c_str(), titolo.c_str());
            cancellaAlbero(radice, "*.*");
            ::rmdir(radice.c_str());
            return 1;
        }
        tempi.push_back(ms);
        riferimenti.push_back(rif);
        std::printf("run %2d: %7.1f ms, reference %7.1f ms\n", i + 1, ms, rif);
    }
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    const double m = mediana(tempi), r = mediana(riferimenti);
    std::sort(tempi.begin(), tempi.end());
    std::printf("window: %s\n", titolo.c_str());
    std::printf("reference (an empty Qt window shown, launched the same way): median %.1f ms\n", r);
    std::printf("launch to window shown with the job reopened: median %.1f ms (%.2fx the reference), min %.1f ms, "
                "max %.1f ms over %d runs, taking turns with the reference (target < 500 ms)\n",
                m, r > 0 ? m / r : 0.0, tempi.front(), tempi.back(), corse);
    cancellaAlbero(radice, "*.*");
    ::rmdir(radice.c_str());
    return 0;
}
