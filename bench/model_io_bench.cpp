// Writes and reads back the combination data of a large job: 50 load
// conditions and 100,000 combinations in each of the six lists.
#include "BenchUtil.h"

#include "base/ContestoLavoro.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
        for (int i = 1; i <= kCondizioni; ++i) {
            auto *c = static_cast<Condizione2 *>(m.condizioni.getNewPoint());
            c->setId(i);
            c->setNome(formatta("C%d", i));
            c->nomeTipo = "Qab";
            m.condizioni.insertEl(c);
        }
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

    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        ::unlink((cartella + "dati." + DatiCombiGlob::estensioneLista(l)).c_str());
    ::unlink((cartella + "dati.cnd").c_str());
    ::rmdir(modello);
    return lette == 6 * kCombinazioni ? 0 : 1;
}
