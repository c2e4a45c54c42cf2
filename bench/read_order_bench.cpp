// Reading job files whose IDs are not in rising order: list files and load
// types with the IDs rising, falling and shuffled, up to the largest list
// the program writes (1,000,000 combinations of 50 conditions, its largest
// combination limit), and the save of such a list. For comparison, the
// former reading (each record inserted into the chain one by one) on
// 20,000 records in shuffled order.
//
// Each figure is the median of several rounds; in a round the reference and
// the readings of the three orders take turns (starting one further each
// round), so that a busy machine hits them alike. The reference is the
// least work a reading needs: the file read with one read() straight into
// an array of its size, in fresh memory as the list's own. The save's
// reference is the same bytes written in 1 MiB blocks beside the file,
// flushed, renamed over it and the folder flushed, as a save does.
#include "BenchUtil.h"

#include "base/ContestoLavoro.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Ordine { crescente, decrescente, casuale };
constexpr Ordine kOrdini[] = {Ordine::crescente, Ordine::decrescente, Ordine::casuale};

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

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t k = v.size();
    return k == 0 ? 0.0 : k % 2 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) / 2;
}

void condizioni(ModelloLavoro &m, int n)
{
    for (int i = 1; i <= n; ++i) {
        auto c = m.condizioni.nuovaCondizione();
        c->setId(i);
        c->setNome(formatta("C%d", i));
        m.condizioni.insertEl(std::move(c));
    }
}

// A combination list file of n records of `condizioni` coefficients.
std::string fileCombinazioni(int n, int condizioni, Ordine o)
{
    RecordWriter coefficienti;
    for (int i = 0; i < condizioni; ++i)
        coefficienti.float64(1.0 + 0.05 * i);
    RecordWriter w;
    w.data().reserve(std::size_t(n) * (17 + 8 * std::size_t(condizioni)));
    for (std::int32_t id : ids(n, o)) {
        w.int32(Combinazione2::kVersione);
        w.int32(id);
        w.bytes(coefficienti.data());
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

// The reference of a reading: the file read with one read() straight into
// an array of its size.
double letturaPiana(const std::string &percorso)
{
    Cronometro t;
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        std::abort();
    const std::size_t dimensione = std::size_t(st.st_size);
    char *dati = static_cast<char *>(std::malloc(std::max<std::size_t>(dimensione, 1)));
    std::size_t letti = 0;
    while (letti < dimensione) {
        const ssize_t n = ::read(fd, dati + letti, dimensione - letti);
        if (n <= 0)
            std::abort();
        letti += std::size_t(n);
    }
    ::close(fd);
    const double s = t.secondi();
    std::free(dati);
    return s;
}

// The reference of a save: the same bytes written in 1 MiB blocks beside
// the file, flushed, renamed over it, the folder flushed.
double scritturaPiana(const std::string &cartella, const std::string &nome, std::size_t byte)
{
    const std::vector<char> blocco(std::size_t(1) << 20, 'x');
    Cronometro t;
    const std::string accanto = cartella + nome + ".nuovo";
    const int fd = ::open(accanto.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::size_t fatti = 0; fd >= 0 && fatti < byte;) {
        const std::size_t k = std::min(blocco.size(), byte - fatti);
        if (::write(fd, blocco.data(), k) != ssize_t(k))
            std::abort();
        fatti += k;
    }
    if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(accanto.c_str(), (cartella + nome).c_str()) != 0)
        std::abort();
    const int dir = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
    return t.secondi();
}

// The figures of one file in its three orders beside the reference; the
// reference's file is the rising one.
struct Figure
{
    std::vector<double> riferimento, ordine[3];
};

void stampa(const char *titolo, const Figure &f, const std::vector<int> &lette, int giri)
{
    const double r = mediana(f.riferimento), crescente = mediana(f.ordine[0]);
    std::printf("%s, median of %d rounds:\n", titolo, giri);
    std::printf("  %-10s %8.3f s   (one read() of the file straight into an array of its size)\n", "reference", r);
    for (int o = 0; o < 3; ++o) {
        const double s = mediana(f.ordine[o]);
        std::printf("  %-10s %8.3f s   %6.2fx the reference", nomeOrdine(kOrdini[o]), s, r > 0 ? s / r : 0.0);
        if (o > 0)
            std::printf("   %5.2fx rising", crescente > 0 ? s / crescente : 0.0);
        std::printf("   (%d read)\n", lette[std::size_t(o)]);
    }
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
    contesto.impostaCartellaLavoro(cartella);
    contesto.impostaCartellaLibreria(cartella);
    bool ok = true;

    std::printf("reading job files by the order of their IDs (open = read the file and build the list)\n");
    const struct
    {
        int record, condizioni, giri;
    } liste[] = {{100000, 0, 9}, {200000, 0, 9}, {1000000, 50, 5}};
    for (const auto &k : liste) {
        std::string percorsi[3];
        std::size_t byte = 0;
        for (int o = 0; o < 3; ++o) {
            percorsi[o] = cartella + nomeOrdine(kOrdini[o]) + ".xeu";
            const std::string dati = fileCombinazioni(k.record, k.condizioni, kOrdini[o]);
            byte = dati.size();
            if (!scriviFileSicuro(percorsi[o], dati))
                return 1;
        }
        Figure f;
        std::vector<int> lette(3, 0);
        for (int giro = 0; giro < k.giri; ++giro)
            for (int i = 0; i < 4; ++i) {
                const int cosa = (giro + i) % 4; // 0 the reference, then the orders
                if (cosa == 0) {
                    f.riferimento.push_back(letturaPiana(percorsi[0]));
                    continue;
                }
                const int o = cosa - 1;
                ModelloLavoro m(contesto);
                condizioni(m, k.condizioni);
                Cronometro t;
                m.combinazioni.slu().leggiFileSenzaAvvisi(percorsi[o]);
                f.ordine[o].push_back(t.secondi());
                lette[std::size_t(o)] = m.combinazioni.slu().contaElementi();
                ok = ok && lette[std::size_t(o)] == k.record;
            }
        stampa(formatta("dati.xeu, %d records of %d conditions, %.1f MiB", k.record, k.condizioni,
                        double(byte) / (1024.0 * 1024.0))
                   .c_str(),
               f, lette, k.giri);

        if (k.record == 1000000) {
            // The save of the shuffled list: written beside, flushed, put in
            // place; each after a sync, taking turns with its reference.
            ModelloLavoro m(contesto);
            condizioni(m, k.condizioni);
            m.combinazioni.slu().leggiFileSenzaAvvisi(percorsi[2]);
            std::vector<double> salva, piana;
            const int giri = 3;
            for (int giro = 0; giro < giri; ++giro) {
                ::sync();
                Cronometro t;
                ok = ok && m.combinazioni.scriviDati() == 1;
                salva.push_back(t.secondi());
                ::sync();
                piana.push_back(scritturaPiana(cartella, "piana.bin", byte));
            }
            const double s = mediana(salva), r = mediana(piana);
            std::printf("save of the six lists (the shuffled one full), median of %d rounds:\n", giri);
            std::printf("  %-10s %8.3f s   (the same bytes in 1 MiB blocks beside, fsync, rename, folder fsync)\n",
                        "reference", r);
            std::printf("  %-10s %8.3f s   %6.2fx the reference\n", "save", s, r > 0 ? s / r : 0.0);
        }
        for (const std::string &p : percorsi)
            ::unlink(p.c_str());
    }

    {
        const int n = 100000, giri = 9;
        std::string percorsi[3];
        std::size_t byte = 0;
        for (int o = 0; o < 3; ++o) {
            percorsi[o] = cartella + nomeOrdine(kOrdini[o]) + ".tcd";
            const std::string dati = fileTipologie(n, kOrdini[o]);
            byte = dati.size();
            if (!scriviFileSicuro(percorsi[o], dati))
                return 1;
        }
        Figure f;
        std::vector<int> lette(3, 0);
        for (int giro = 0; giro < giri; ++giro)
            for (int i = 0; i < 4; ++i) {
                const int cosa = (giro + i) % 4;
                if (cosa == 0) {
                    f.riferimento.push_back(letturaPiana(percorsi[0]));
                    continue;
                }
                const int o = cosa - 1;
                GestTipoCondiz l(contesto);
                Cronometro t;
                l.leggiFileSenzaAvvisi(percorsi[o]);
                f.ordine[o].push_back(t.secondi());
                lette[std::size_t(o)] = l.contaElementi();
                ok = ok && l.contaElementi() == n;
            }
        stampa(formatta("dati.tcd, %d load types, %.1f MiB", n, double(byte) / (1024.0 * 1024.0)).c_str(), f,
               lette, giri);
        for (const std::string &p : percorsi)
            ::unlink(p.c_str());
    }

    // Rows put in one by one in shuffled ID order, each in its place (what
    // a reading would cost without sorting the rows read); no reference.
    {
        const int n = 20000;
        ModelloLavoro m(contesto);
        Cronometro t;
        for (std::int32_t id : ids(n, Ordine::casuale))
            m.combinazioni.slu().inserisci(id);
        std::printf("for comparison, %d rows put in one by one in shuffled ID order: %.3f s\n", n, t.secondi());
    }
    std::printf("peak memory: %.1f MiB\n", piccoMemoriaMiB());

    std::system(("rm -rf '" + cartella + "'").c_str());
    return ok ? 0 : 1;
}
