// Reading job files whose IDs are not in rising order: list files and load
// types with the IDs rising, falling and shuffled, up to the largest list
// the program writes (1,000,000 combinations of 50 conditions, its largest
// combination limit), and the save of such a list. For comparison, the
// former reading (each record inserted into the chain one by one) on
// 20,000 records in shuffled order.
#include "BenchUtil.h"

#include "base/ContestoLavoro.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Ordine { crescente, decrescente, casuale };

const char *nomeOrdine(Ordine o)
{
    return o == Ordine::crescente ? "rising" : o == Ordine::decrescente ? "falling" : "shuffled";
}

std::vector<std::int32_t> ids(int n, Ordine o)
{
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    if (o == Ordine::decrescente)
        std::reverse(v.begin(), v.end());
    else if (o == Ordine::casuale)
        std::shuffle(v.begin(), v.end(), std::mt19937(7));
    return v;
}

void condizioni(ModelloLavoro &m, int n)
{
    for (int i = 1; i <= n; ++i) {
        auto *c = static_cast<Condizione2 *>(m.condizioni.getNewPoint());
        c->setId(i);
        c->setNome(formatta("C%d", i));
        m.condizioni.insertEl(c);
    }
}

// A combination list file of n records of `condizioni` coefficients.
std::string fileCombinazioni(int n, int numeroCondizioni, Ordine o)
{
    ContestoLavoro c;
    ModelloLavoro m(c);
    condizioni(m, numeroCondizioni);
    const int condizioni = numeroCondizioni;
    RecordWriter w;
    w.data().reserve(std::size_t(n) * (17 + 8 * std::size_t(condizioni)));
    for (std::int32_t id : ids(n, o)) {
        w.int32(Combinazione2::kVersione);
        w.int32(id);
        for (int i = 0; i < condizioni; ++i)
            w.float64(1.0 + 0.05 * i);
        w.zeros(9);
    }
    return std::move(w.data());
}

// A load-type file of n records.
std::string fileTipologie(int n, Ordine o)
{
    ContestoLavoro c;
    GestTipoCondiz l(c);
    TipoCondiz t(&l);
    t.tipo = 4;
    t.psi0 = 0.7;
    RecordWriter w;
    for (std::int32_t id : ids(n, o)) {
        t.setId(id);
        t.setNome(formatta("Q%d", id));
        t.scriviDatiElementoVarNew(w);
    }
    return std::move(w.data());
}

void riga(const char *cosa, int n, Ordine o, std::size_t byte, double secondi, int lette)
{
    std::printf("  %-34s %8d records  %-8s %8.1f MiB  %7.3f s  (%d read)\n", cosa, n, nomeOrdine(o),
                double(byte) / (1024.0 * 1024.0), secondi, lette);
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
    ContestoLavoro contesto;
    contesto.cartellaLavoro = cartella;
    contesto.cartellaLibreria = cartella;
    bool ok = true;

    std::printf("reading job files by the order of their IDs (open = read the file and build the list)\n");
    const struct
    {
        int record, condizioni;
    } liste[] = {{100000, 0}, {200000, 0}, {1000000, 50}};
    for (const auto &k : liste)
        for (Ordine o : {Ordine::crescente, Ordine::decrescente, Ordine::casuale}) {
            const std::string percorso = cartella + "dati.xeu";
            const std::string dati = fileCombinazioni(k.record, k.condizioni, o);
            if (!scriviFileSicuro(percorso, dati))
                return 1;
            ModelloLavoro m(contesto);
            condizioni(m, k.condizioni);
            Cronometro t;
            m.combinazioni.slu().leggiFileSenzaAvvisi(percorso);
            const double s = t.secondi();
            const int lette = m.combinazioni.slu().contaElementi();
            ok = ok && lette == k.record;
            riga(formatta("dati.xeu, %d conditions", k.condizioni).c_str(), k.record, o, dati.size(), s, lette);
            if (k.record == 1000000 && o == Ordine::casuale) {
                // The save of that list: written beside, flushed, put in place.
                t.riparti();
                ok = ok && m.combinazioni.scriviDati() == 1;
                std::printf("  %-34s %8d records  %-8s %8.1f MiB  %7.3f s\n", "save of the six lists", k.record,
                            nomeOrdine(o), double(dati.size()) / (1024.0 * 1024.0), t.secondi());
            }
        }
    for (Ordine o : {Ordine::crescente, Ordine::decrescente, Ordine::casuale}) {
        const int n = 100000;
        const std::string dati = fileTipologie(n, o);
        if (!scriviFileSicuro(cartella + "dati.tcd", dati))
            return 1;
        GestTipoCondiz l(contesto);
        Cronometro t;
        l.leggiFileSenzaAvvisi(cartella + "dati.tcd");
        const double s = t.secondi();
        ok = ok && l.contaElementi() == n;
        riga("dati.tcd", n, o, dati.size(), s, l.contaElementi());
    }

    // Rows put in one by one in shuffled ID order, each in its place (what
    // a reading would cost without sorting the rows read).
    {
        const int n = 20000;
        ModelloLavoro m(contesto);
        Cronometro t;
        for (std::int32_t id : ids(n, Ordine::casuale))
            m.combinazioni.slu().inserisci(id);
        riga("one by one", n, Ordine::casuale, std::size_t(n) * 17, t.secondi(),
             m.combinazioni.slu().contaElementi());
    }
    std::printf("  peak memory: %.1f MiB\n", piccoMemoriaMiB());

    for (const char *f : {"dati.xeu", "dati.xer", "dati.xef", "dati.xeq", "dati.xed", "dati.xee", "dati.tcd"})
        ::unlink((cartella + f).c_str());
    ::rmdir(modello);
    return ok ? 0 : 1;
}
