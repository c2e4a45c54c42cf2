// The backup of a job of 1,000,000 combinations of 50 conditions: time and
// zip size at each deflate level, beside the reference, a plain copy of the
// same bytes into one file with fsync (the least a backup needs), the two
// taking turns; then the backup as the program makes it, on a worker
// thread, with the time the calling (GUI) thread is held up. A small job is
// measured at each level too. Figures are medians of the runs.
#include "BenchUtil.h"

#include "base/Percorsi.h"
#include "jobs/BackupLavoro.h"
#include "jobs/ZippaLavoro.h"
#include "platform/ArchivioZip.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void aggiungiInt32(std::string &s, std::int32_t v)
{
    char b[4];
    std::memcpy(b, &v, 4);
    s.append(b, 4);
}

// A list file laid out as the job stores one ("VarNew" records of 17 + 8n
// bytes) with coefficients like a generation's: the permanent loads at
// 1.3 or 1.0, the variable ones at 1.5, 1.05 (1.5 x 0.7) or 0 in turn as
// the combination's number runs through them.
std::string listaCombinazioni(int combinazioni, int condizioni)
{
    std::string s;
    s.reserve(std::size_t(combinazioni) * std::size_t(17 + 8 * condizioni) + 8);
    aggiungiInt32(s, combinazioni);
    const double variabili[] = {1.5, 1.05, 0.0, 0.0};
    for (int k = 0; k < combinazioni; ++k) {
        aggiungiInt32(s, 125);
        aggiungiInt32(s, k + 1);
        for (int i = 0; i < condizioni; ++i) {
            double c;
            if (i < 5)
                c = ((k >> i) & 1) ? 1.3 : 1.0;
            else
                c = variabili[(k >> ((i - 5) % 20)) & 3];
            s.append(reinterpret_cast<const char *>(&c), sizeof c);
        }
        s.append("\0\0\0\0\0\0\0\0\0", 9);
    }
    return s;
}

// A job on disk: empty document, job record and one large list file.
struct Lavoro
{
    std::string radice, documento, cartella;
    std::uint64_t byte = 0;
};

Lavoro creaLavoro(const std::string &radice, const std::string &nome, int combinazioni, int condizioni)
{
    Lavoro l;
    l.radice = radice;
    l.documento = radice + nome + ".cmb";
    l.cartella = radice + nome + ".lav/";
    ::mkdir(l.cartella.c_str(), 0755);
    scriviFileSicuro(l.documento, {});
    scriviFileSicuro(l.cartella + "dati.cm2", std::string(400, '\1'));
    const std::string lista = listaCombinazioni(combinazioni, condizioni);
    scriviFileSicuro(l.cartella + "dati.xeu", lista);
    l.byte = lista.size() + 400;
    return l;
}

std::uint64_t dimensione(const std::string &percorso)
{
    struct stat st;
    return ::stat(percorso.c_str(), &st) == 0 ? std::uint64_t(st.st_size) : 0;
}

// The plain reference: the job's files read and written one after another
// into one file in 1 MiB blocks, flushed (the least a backup of them needs).
double copiaUnaVolta(const Lavoro &l, const std::string &destinazione)
{
    Cronometro t;
    const int out = ::open(destinazione.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::string buf(1 << 20, '\0');
    for (const auto &f : contenutoLavoro(l.cartella, l.documento)) {
        const int in = ::open(f.percorso.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t n;
        while ((n = ::read(in, buf.data(), buf.size())) > 0)
            if (::write(out, buf.data(), std::size_t(n)) != n)
                std::abort();
        ::close(in);
    }
    ::fsync(out);
    ::close(out);
    const double s = t.secondi();
    ::unlink(destinazione.c_str());
    return s;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t k = v.size();
    return k == 0 ? 0.0 : k % 2 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) / 2;
}

struct Misura
{
    double secondi = 0;
    std::uint64_t byte = 0;
    double cpu = 0; // processor time, less hit by a busy machine than the clock
};

// User and system time of the process (all its threads) so far.
double secondiCpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// One zip of the job at that level.
Misura zipUnaVolta(const Lavoro &l, int livello)
{
    const std::string zip = l.radice + "livello.zip";
    Misura m;
    Cronometro t;
    const double cpu = secondiCpu();
    if (!scriviArchivioZip(zip, contenutoLavoro(l.cartella, l.documento), livello))
        std::abort();
    m.secondi = t.secondi();
    m.cpu = secondiCpu() - cpu;
    m.byte = dimensione(zip);
    ::unlink(zip.c_str());
    return m;
}

// The caller's event loop: the backup's end is handed over here.
struct Coda
{
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> compiti;
    void consegna(std::function<void()> f)
    {
        std::lock_guard<std::mutex> g(mutex);
        compiti.push_back(std::move(f));
        cv.notify_all();
    }
    void eseguiUno()
    {
        std::function<void()> f;
        {
            std::unique_lock<std::mutex> g(mutex);
            cv.wait(g, [&] { return !compiti.empty(); });
            f = std::move(compiti.front());
            compiti.pop_front();
        }
        f();
    }
};

// Each level: the zip and the plain copy take turns (the machines these run
// on are shared and noisy), `volte` runs each; the medians.
void misuraLivelli(const Lavoro &l, const char *titolo)
{
    std::printf("%s: %.1f MB of job files; reference: the files read and written into one file in 1 MiB blocks, "
                "fsynced, taking turns with the zips (median of 3 runs each, level 9 once)\n",
                titolo, double(l.byte) / 1e6);
    const std::string copia = l.radice + "copia.bin";
    for (int livello : {1, 2, 3, 4, 5, 6, 9}) {
        std::vector<double> zip, cpu, riferimento;
        std::uint64_t byte = 0;
        for (int i = 0, volte = livello == 9 ? 1 : 3; i < volte; ++i) {
            riferimento.push_back(copiaUnaVolta(l, copia));
            const Misura m = zipUnaVolta(l, livello);
            zip.push_back(m.secondi);
            cpu.push_back(m.cpu);
            byte = m.byte;
        }
        const double s = mediana(zip), r = mediana(riferimento);
        std::printf("  level %d: %.3f s, reference %.3f s: %.2fx (processor %.3f s), zip %.2f MB (%.1f%% of the "
                    "files)\n",
                    livello, s, r, r > 0 ? s / r : 0.0, mediana(cpu), double(byte) / 1e6,
                    100.0 * double(byte) / double(l.byte));
    }
}

} // namespace

int main()
{
    char modello[] = "/tmp/fulcra-backup-bench-XXXXXX";
    if (!::mkdtemp(modello)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string radice = std::string(modello) + "/";

    // A typical small job: 20 conditions, 300 combinations.
    const Lavoro piccolo = creaLavoro(radice, "piccolo", 300, 20);
    misuraLivelli(piccolo, "small job (300 x 20)");

    const Lavoro grande = creaLavoro(radice, "grande", 1'000'000, 50);
    misuraLivelli(grande, "large job (1,000,000 x 50)");

    // The backup as the program makes it after a save: started on the
    // calling thread, zipped on a worker, its end handed back. Three
    // backups, each after a plain copy; the medians.
    Coda coda;
    BackupInCorso backup([&](std::function<void()> f) { coda.consegna(std::move(f)); });
    bool riuscito = true;
    double bloccato = 0;
    std::vector<double> totali, processore, riferimento;
    for (int i = 0; i < 3; ++i) {
        riferimento.push_back(copiaUnaVolta(grande, radice + "copia.bin"));
        Cronometro t;
        const double cpu0 = secondiCpu();
        backup.avvia(grande.cartella, grande.documento, "grande", 10, [&](bool ok) { riuscito = riuscito && ok; });
        bloccato = std::max(bloccato, t.secondi());
        coda.eseguiUno();
        totali.push_back(t.secondi());
        processore.push_back(secondiCpu() - cpu0);
    }
    const double totale = mediana(totali), copia = mediana(riferimento), cpu = mediana(processore);
    const std::uint64_t zip = dimensione(nomeFileBackup(grande.cartella + "Backup/", "grande", 1));
    std::printf("backup (level %d, worker thread): %s, %.3f s in all, reference (a plain copy before each) %.3f s: %.2fx "
                "(goal < 1.5 s), processor %.3f s, zip %.2f MB; the calling thread held up at most %.4f s "
                "(medians of 3 runs each, taking turns)\n",
                kLivelloBackup, riuscito ? "made" : "FAILED", totale, copia, copia > 0 ? totale / copia : 0.0, cpu,
                double(zip) / 1e6, bloccato);
    std::printf("peak memory of the whole run: %.0f MiB\n", piccoMemoriaMiB());

    std::system(("rm -rf '" + radice + "'").c_str());
    return riuscito ? 0 : 1;
}
