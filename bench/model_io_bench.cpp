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
#include <memory>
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
        auto c = m.condizioni.nuovaCondizione();
        c->setId(i);
        c->setNome(formatta("C%d", i));
        c->nomeTipo = "Qab";
        m.condizioni.insertEl(std::move(c));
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

// The plain work of an opening: each file's bytes read straight into an
// array of its size (not filled first).
double letturaPiana(const std::vector<std::string> &percorsi)
{
    Cronometro t;
    for (const std::string &percorso : percorsi) {
        struct stat st;
        if (::stat(percorso.c_str(), &st) != 0)
            return 0;
        const std::size_t n = std::size_t(st.st_size);
        const std::unique_ptr<char[]> dati(new char[n]);
        const int fd = ::open(percorso.c_str(), O_RDONLY);
        std::size_t letti = 0;
        while (fd >= 0 && letti < n) {
            const ssize_t k = ::read(fd, dati.get() + letti, n - letti);
            if (k <= 0)
                break;
            letti += std::size_t(k);
        }
        if (fd >= 0)
            ::close(fd);
    }
    return t.secondi();
}

// The combination files of the six lists of a job in `cartella`.
std::vector<std::string> fileListe(const std::string &cartella)
{
    std::vector<std::string> percorsi;
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        percorsi.push_back(cartella + "dati." + DatiCombiGlob::estensioneLista(l));
    return percorsi;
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
    // The opening and the plain read of the same files take turns too.
    int lette = 0;
    bool letto = true;
    const Alternanza aperture = alterna(
        kGiri,
        [&](int) {
            ModelloLavoro m(contesto);
            m.condizioni.leggiFileNew();
            Cronometro t;
            letto = letto && m.combinazioni.leggiDati() == 1;
            const double s = t.secondi();
            lette = m.combinazioni.slu().contaElementi();
            return s;
        },
        [&](int) { return letturaPiana(fileListe(cartella)); });
    if (!letto)
        return false;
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
    std::printf("  open %.3f s, reference: the six files read straight into arrays of their sizes %.3f s\n",
                aperture.medianaPercorso(), aperture.medianaRiferimento());
    std::printf("  median of %d runs each, taking turns: ratio %.2f (goal 1.3)\n", kGiri, aperture.medianaRapporti());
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
    contesto.impostaCartellaLavoro(cartella);
    contesto.impostaCartellaLibreria(cartella);

    // Each step beside its least work, taking turns, kGiri runs each:
    //  - build: the same doubles written into one array not filled first;
    //  - write: the same number of bytes written into six files in blocks
    //    of 1 MiB, each fsynced (a sync before every run of either);
    //  - read: the six files read straight into arrays of their sizes.
    constexpr int kGiri = 5;
    const std::size_t celle = std::size_t(DatiCombiGlob::kNumeroListe) * kCombinazioni * kCondizioni;
    volatile double traccia = 0; // keeps the reference's array alive
    const Alternanza costruzioni = alterna(
        kGiri,
        [&](int) {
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
            return t.secondi();
        },
        [&](int) {
            Cronometro t;
            const std::unique_ptr<double[]> a(new double[celle]);
            double *p = a.get();
            for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
                for (int k = 1; k <= kCombinazioni; ++k)
                    for (int i = 0; i < kCondizioni; ++i)
                        *p++ = double((k + i) % 7) * 0.25 - 0.5;
            const double s = t.secondi();
            traccia = a[celle / 2];
            return s;
        });

    std::size_t byte = 0;
    std::vector<std::size_t> dimensioni;
    const std::vector<std::string> liste = fileListe(cartella);
    const std::string piano = cartella + "piano.bin";
    Alternanza scritture;
    {
        ModelloLavoro m(contesto);
        aggiungiCondizioni(m, kCondizioni);
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l) {
            GestCombinazioni2 &lista = m.combinazioni.lista(l);
            for (int k = 1; k <= kCombinazioni; ++k) {
                const Combinazione2 c = lista.combinazione(lista.inserisci(k));
                for (int i = 0; i < kCondizioni; ++i)
                    c.setCoeff(i, double((k + i) % 7) * 0.25 - 0.5);
            }
        }
        m.condizioni.scriviFileNew();
        if (m.combinazioni.scriviDati() != 1) {
            std::fprintf(stderr, "write failed\n");
            return 1;
        }
        for (const std::string &f : liste) {
            struct stat st;
            dimensioni.push_back(::stat(f.c_str(), &st) == 0 ? std::size_t(st.st_size) : 0);
            byte += dimensioni.back();
        }
        bool scritto = true;
        scritture = alterna(
            kGiri,
            [&](int) {
                ::sync();
                Cronometro t;
                scritto = scritto && m.combinazioni.scriviDati() == 1;
                return t.secondi();
            },
            [&](int) {
                ::sync();
                double s = 0;
                for (std::size_t l = 0; l < dimensioni.size(); ++l)
                    s += scritturaPiana(piano + std::to_string(l), dimensioni[l]);
                return s;
            });
        for (std::size_t l = 0; l < dimensioni.size(); ++l)
            ::unlink((piano + std::to_string(l)).c_str());
        if (!scritto) {
            std::fprintf(stderr, "write failed\n");
            return 1;
        }
    }
    int lette = 0;
    bool letto = true;
    const Alternanza letture = alterna(
        kGiri,
        [&](int) {
            ModelloLavoro m(contesto);
            m.condizioni.leggiFileNew();
            Cronometro t;
            letto = letto && m.combinazioni.leggiDati() == 1;
            const double s = t.secondi();
            lette = 0;
            for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
                lette += m.combinazioni.lista(l).contaElementi();
            return s;
        },
        [&](int) { return letturaPiana(liste); });
    if (!letto) {
        std::fprintf(stderr, "read failed\n");
        return 1;
    }
    std::printf("model I/O: %d conditions, %d combinations in each of 6 lists (%d read back); medians of %d runs "
                "taking turns with the reference\n",
                kCondizioni, kCombinazioni, lette, kGiri);
    std::printf("  build in memory: %.3f s; reference: the same doubles written into one array %.3f s; ratio %.2f\n",
                costruzioni.medianaPercorso(), costruzioni.medianaRiferimento(), costruzioni.medianaRapporti());
    std::printf("  write six files: %.3f s (%.1f MiB); reference: the same bytes into six files in 1 MiB blocks, "
                "each fsynced, %.3f s; ratio %.2f\n",
                scritture.medianaPercorso(), double(byte) / 1048576.0, scritture.medianaRiferimento(),
                scritture.medianaRapporti());
    std::printf("  read six files:  %.3f s; reference: the six files read straight into arrays %.3f s; ratio %.2f\n",
                letture.medianaPercorso(), letture.medianaRiferimento(), letture.medianaRapporti());
    std::printf("  peak memory:     %.1f MiB\n", piccoMemoriaMiB());
    const bool tetto = lavoroAlTetto(contesto, cartella);

    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        ::unlink((cartella + "dati." + DatiCombiGlob::estensioneLista(l)).c_str());
    ::unlink((cartella + "dati.cnd").c_str());
    ::rmdir(modello);
    return lette == 6 * kCombinazioni && tetto ? 0 : 1;
}
