// Writes and reads back the combination data of a large job: 50 load
// conditions and 100,000 combinations in each of the six lists.
#include "BenchUtil.h"

#include "base/ContestoLavoro.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <time.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The load conditions C1..Cn, all of one load type.
void aggiungiCondizioni(ModelloLavoro &m, int n)
{
    for (int i = 1; i <= n; ++i) {
        auto *c = static_cast<Condizione2 *>(m.condizioni.getNewPoint());
        c->setId(i);
        c->setNome(formatta("C%d", i));
        c->nomeTipo = "Qab";
        m.condizioni.insertEl(c);
    }
}

// The plain work of a save: the same bytes written and flushed to the disk.
double scritturaPiana(const std::string &percorso, std::size_t byte)
{
    std::vector<char> pezzo(std::size_t(1) << 20, 'x');
    Cronometro t;
    const int fd = ::open(percorso.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::size_t fatti = 0; fd >= 0 && fatti < byte;) {
        const std::size_t k = std::min(pezzo.size(), byte - fatti);
        if (::write(fd, pezzo.data(), k) != ssize_t(k))
            break;
        fatti += k;
    }
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return t.secondi();
}

// The plain work of an opening: the file's bytes read into one array.
double letturaPiana(const std::string &percorso)
{
    Cronometro t;
    struct stat st;
    if (::stat(percorso.c_str(), &st) != 0)
        return 0;
    std::vector<char> dati(std::size_t(st.st_size));
    const int fd = ::open(percorso.c_str(), O_RDONLY);
    std::size_t letti = 0;
    while (fd >= 0 && letti < dati.size()) {
        const ssize_t n = ::read(fd, dati.data() + letti, dati.size() - letti);
        if (n <= 0)
            break;
        letti += std::size_t(n);
    }
    if (fd >= 0)
        ::close(fd);
    return t.secondi();
}

// Time the processor spent on this process, user and system.
double tempoProcessore()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A job of 1,000,000 combinations of 50 conditions (the generator's ceiling)
// saved and opened, beside the plain write+fsync and read of the same bytes.
bool lavoroAlTetto(ContestoLavoro &contesto, const std::string &cartella)
{
    constexpr int kCondizioni = 50, kCombinazioni = 1000000;
    constexpr int kGiri = 7;
    const std::string piano = cartella + "piano.bin";
    std::vector<double> salvataggi, scritture, cpuSalvataggi, cpuScritture;
    double apri = 0;
    std::size_t byte = 0;
    {
        ModelloLavoro m(contesto);
        aggiungiCondizioni(m, kCondizioni);
        GestCombinazioni2 &slu = m.combinazioni.slu();
        for (int k = 1; k <= kCombinazioni; ++k) {
            const int p = slu.accoda(k);
            double *riga = slu.rigaModificabile(p);
            for (int i = 0; i < kCondizioni; ++i)
                riga[i] = double((k + i) % 7) * 0.25 - 0.5;
        }
        std::printf("memory per combination in the list: %zu bytes (coefficients alone %d)\n",
                    slu.bytePerCombinazione(), 8 * kCondizioni);
        m.condizioni.scriviFileNew();
        // Both replace a file of the same size, as a save of a job does
        // (the plain write truncates its own). The disk's write-back makes
        // one write slower than the next: saves and plain writes take turns,
        // each after a sync, the first of the two changing every round, and
        // the median of each counts.
        if (m.combinazioni.scriviDati() != 1)
            return false;
        struct stat st;
        if (::stat(m.combinazioni.percorsoLista(DatiCombiGlob::SLU).c_str(), &st) == 0)
            byte = std::size_t(st.st_size);
        scritturaPiana(piano, byte);
        for (int giro = 0; giro < kGiri; ++giro) {
            for (int turno = 0; turno < 2; ++turno) {
                ::sync();
                const double cpu = tempoProcessore();
                if ((turno == 0) == (giro % 2 == 0)) {
                    Cronometro t;
                    if (m.combinazioni.scriviDati() != 1)
                        return false;
                    salvataggi.push_back(t.secondi());
                    cpuSalvataggi.push_back(tempoProcessore() - cpu);
                } else {
                    scritture.push_back(scritturaPiana(piano, byte));
                    cpuScritture.push_back(tempoProcessore() - cpu);
                }
            }
        }
    }
    int lette = 0;
    {
        ModelloLavoro m(contesto);
        m.condizioni.leggiFileNew();
        Cronometro t;
        if (m.combinazioni.leggiDati() != 1)
            return false;
        apri = t.secondi();
        lette = m.combinazioni.slu().contaElementi();
    }
    const double leggi = letturaPiana(piano);
    ::unlink(piano.c_str());
    std::printf("1,000,000 x 50 in one list (%.1f MiB, %d read back)\n", double(byte) / 1048576.0, lette);
    const double salva = mediana(salvataggi), scrivi = mediana(scritture);
    std::printf("  save (the job's combination files, as the Save command writes them) %.3f s\n", salva);
    std::printf("  reference: the same number of bytes written into one file in blocks of 1 MiB, then fsync %.3f s\n",
                scrivi);
    std::printf("  median of %d runs each, taking turns, a sync before each: ratio %.2f (goal 1.3)\n", kGiri,
                salva / scrivi);
    std::printf("  processor time (user + system), medians: save %.3f s, reference %.3f s\n",
                mediana(cpuSalvataggi), mediana(cpuScritture));
    std::printf("  open %.3f s, plain read %.3f s: ratio %.2f (goal 1.3)\n", apri, leggi, apri / leggi);
    return lette == kCombinazioni;
}

} // namespace

int main()
{
    char modello[] = "/tmp/fulcra-bench-XXXXXX";
    if (!::mkdtemp(modello)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string cartella = std::string(modello) + "/";
    constexpr int kCondizioni = 50;
    constexpr int kCombinazioni = 100000;

    ContestoLavoro contesto;
    contesto.cartellaLavoro = cartella;
    contesto.cartellaLibreria = cartella;

    double scrittura = 0, lettura = 0, riempimento = 0;
    std::size_t byte = 0;
    {
        ModelloLavoro m(contesto);
        aggiungiCondizioni(m, kCondizioni);
        Cronometro t;
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l) {
            GestCombinazioni2 &lista = m.combinazioni.lista(l);
            for (int k = 1; k <= kCombinazioni; ++k) {
                const Combinazione2 c = lista.combinazione(lista.inserisci(k));
                for (int i = 0; i < kCondizioni; ++i)
                    c.setCoeff(i, double((k + i) % 7) * 0.25 - 0.5);
            }
        }
        riempimento = t.secondi();
        m.condizioni.scriviFileNew();
        t.riparti();
        if (m.combinazioni.scriviDati() != 1) {
            std::fprintf(stderr, "write failed\n");
            return 1;
        }
        scrittura = t.secondi();
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l) {
            struct stat st;
            if (::stat(m.combinazioni.percorsoLista(l).c_str(), &st) == 0)
                byte += std::size_t(st.st_size);
        }
    }
    int lette = 0;
    {
        ModelloLavoro m(contesto);
        m.condizioni.leggiFileNew();
        Cronometro t;
        if (m.combinazioni.leggiDati() != 1) {
            std::fprintf(stderr, "read failed\n");
            return 1;
        }
        lettura = t.secondi();
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
            lette += m.combinazioni.lista(l).contaElementi();
    }
    std::printf("model I/O: %d conditions, %d combinations in each of 6 lists (%d read back)\n", kCondizioni,
                kCombinazioni, lette);
    std::printf("  build in memory: %.3f s\n", riempimento);
    std::printf("  write six files: %.3f s (%.1f MiB)\n", scrittura, double(byte) / (1024.0 * 1024.0));
    std::printf("  read six files:  %.3f s\n", lettura);
    std::printf("  peak memory:     %.1f MiB\n", piccoMemoriaMiB());
    const bool tetto = lavoroAlTetto(contesto, cartella);

    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        ::unlink((cartella + "dati." + DatiCombiGlob::estensioneLista(l)).c_str());
    ::unlink((cartella + "dati.cnd").c_str());
    ::rmdir(modello);
    return lette == 6 * kCombinazioni && tetto ? 0 : 1;
}
