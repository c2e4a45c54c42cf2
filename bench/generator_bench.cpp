// The automatic generation of combinations: a realistic NTC 2018 job with
// every pass; with 50 conditions the largest list that stays under the
// ceiling (2^19 combinations) and the worst case, a run asked for 2^24
// combinations with every limit question answered No, which stops at the
// ceiling of 1,000,000 combinations; and the duplicate search against a
// plain all-pairs removal on a 20,000-combination list. Each generation
// runs in a child process of its own, so that its peak memory is its own;
// the longest time between two progress reports is the longest the
// window goes without handling its events.
#include "BenchUtil.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/ModelloLavoro.h"
#include "model/RicercaDoppie.h"
#include "platform/Formato.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Answers every question No (go on) and counts them.
class RispostaNo : public InterfacciaMessaggi
{
public:
    int mostraBox(const std::string &, const std::string &, unsigned flags) override
    {
        if ((flags & 0xF) != MB_OK)
            ++domande;
        return IDNO;
    }
    void mostraSegnalazione(int, const std::string &testo) override { std::fprintf(stderr, "%s\n", testo.c_str()); }
    int domande = 0;
};

struct Tipo
{
    const char *nome;
    std::int32_t tipo, sotto;
    double fEqu, uEqu, fStr, uStr, fGeo, uGeo, psi0, psi1, psi2;
};

// NTC 2018 factors, as in the default library.
const Tipo kTipi[] = {
    {"G1", 0, -1, 0.9, 1.1, 1.0, 1.3, 1.0, 1.0, 0, 0, 0},
    {"G2", 1, -1, 0.8, 1.5, 0.8, 1.5, 0.8, 1.3, 0, 0, 0},
    {"P", 2, -1, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0, 0, 0},
    {"Ad", 3, -1, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0, 0, 0},
    {"Qab", 4, 0, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.7, 0.5, 0.3},
    {"Quf", 4, 0, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.7, 0.5, 0.3},
    {"Qcop", 4, 0, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.0, 0.0, 0.0},
    {"Qve", 4, 1, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.6, 0.2, 0.0},
    {"Qn1", 4, 2, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.5, 0.2, 0.0},
    {"Qvt", 4, 3, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.6, 0.5, 0.0},
    {"Ex", 5, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Ey", 6, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Ez", 7, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Etx", 8, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Ety", 9, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

void caricaTipi(ModelloLavoro &m)
{
    int id = 0;
    for (const Tipo &t : kTipi) {
        auto *k = static_cast<TipoCondiz *>(m.tipologie.getNewPoint());
        k->setId(++id);
        k->setNome(t.nome);
        k->tipo = t.tipo;
        k->sottoTipo = t.sotto;
        k->gammaFavEqu = t.fEqu;
        k->gammaSfavEqu = t.uEqu;
        k->gammaFavStr = t.fStr;
        k->gammaSfavStr = t.uStr;
        k->gammaFavGeo = t.fGeo;
        k->gammaSfavGeo = t.uGeo;
        k->psi0 = t.psi0;
        k->psi1 = t.psi1;
        k->psi2 = t.psi2;
        k->psi2Sismico = t.psi2;
        m.tipologie.insertEl(k);
    }
}

struct Condizione
{
    const char *tipo;
    bool fav, segno;
};

void caricaCondizioni(ModelloLavoro &m, const std::vector<Condizione> &elenco, FlagCondizioni &flag)
{
    int id = 0;
    for (const Condizione &c : elenco) {
        auto *k = static_cast<Condizione2 *>(m.condizioni.getNewPoint());
        k->setId(++id);
        k->setNome(formatta("C%d", id));
        k->nomeTipo = c.tipo;
        m.condizioni.insertEl(k);
        flag[std::size_t(id - 1)] = {1, std::uint8_t(c.fav), std::uint8_t(c.segno)};
    }
    m.condizioni.assegnaTipologie();
}

struct Esito
{
    double secondi = 0;
    long generate = 0;
    long restano = 0;
    std::int32_t eliminate = 0;
    int domande = 0;
    FermataGenerazione fermata = FermataGenerazione::NESSUNA;
    long avvisi = 0;
    double pausaMassima = 0; // the longest time between two progress reports
};

Esito genera(ContestoLavoro &contesto, const std::vector<Condizione> &elenco, const PassiGenerazione &passi)
{
    ModelloLavoro m(contesto);
    m.combinazioni.setMetodo(STATI_LIMITE);
    caricaTipi(m);
    FlagCondizioni flag{};
    caricaCondizioni(m, elenco, flag);
    const MatriceContemporaneita matrice = matriceTutteContemporanee();
    RispostaNo risposte;
    impostaInterfacciaMessaggi(&risposte);
    DatiCombiGlob &d = m.combinazioni;
    Esito e;
    Cronometro t;
    Cronometro pausa;
    d.generaCombinazioniAuto(flag, matrice, 1.0, passi, e.eliminate, d.slu(), d.rara(), d.quasiPermanente(),
                             d.frequente(), d.sld(), d.eccezionale(), [&](std::int64_t) {
                                 e.pausaMassima = std::max(e.pausaMassima, pausa.secondi());
                                 pausa.riparti();
                                 ++e.avvisi;
                                 return true;
                             });
    e.pausaMassima = std::max(e.pausaMassima, pausa.secondi());
    e.secondi = t.secondi();
    e.fermata = d.ultimaFermata;
    impostaInterfacciaMessaggi(nullptr);
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        e.restano += d.lista(l).contaElementi();
    e.generate = e.restano + e.eliminate;
    e.domande = risposte.domande;
    return e;
}

void stampa(const char *nome, int condizioni, const Esito &e)
{
    static const char *const fermate[] = {"ran to its end", "stopped at a limit question",
                                          "stopped at the ceiling, every list as before", "cancelled"};
    std::printf("%s: %d conditions\n", nome, condizioni);
    std::printf("  %s; combinations kept %ld, removed %d, limit questions %d\n", fermate[int(e.fermata)], e.restano,
                int(e.eliminate), e.domande);
    std::printf("  time %.3f s, peak memory %.1f MiB, %ld progress reports, longest gap between two %.3f s\n",
                e.secondi, piccoMemoriaMiB(), e.avvisi, e.pausaMassima);
}

// Time and peak memory of a run in a child process.
struct Misura
{
    double secondi = 0;
    double piccoMiB = 0;
};

// Runs `lavoro` in a child process (which prints what it likes) and gives
// back its time and peak memory.
template<typename F> Misura inFiglio(F lavoro)
{
    std::fflush(stdout);
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {};
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ::close(tubo[0]);
        Misura m;
        m.secondi = lavoro();
        m.piccoMiB = piccoMemoriaMiB();
        std::fflush(stdout);
        if (::write(tubo[1], &m, sizeof m) != sizeof m)
            ::_exit(1);
        ::_exit(0);
    }
    ::close(tubo[1]);
    Misura m;
    if (figlio > 0 && ::read(tubo[0], &m, sizeof m) != sizeof m)
        m = {};
    ::close(tubo[0]);
    int stato = 0;
    if (figlio > 0)
        ::waitpid(figlio, &stato, 0);
    return m;
}

// Runs a generation in a child process and prints its figures there
// (with `stampaFigure`).
Misura inProcessoFiglio(const char *nome, ContestoLavoro contesto, const std::vector<Condizione> &elenco,
                        const PassiGenerazione &passi, bool stampaFigure = true)
{
    return inFiglio([&] {
        const Esito e = genera(contesto, elenco, passi);
        if (stampaFigure)
            stampa(nome, int(elenco.size()), e);
        return e.secondi;
    });
}

// The least work a list of 2^bit combinations of the shape of cinquanta()
// asks for: the same doubles written into one array, each row hashed a
// 64-bit word (one double) at a time, the hashes sorted.
double riferimento(int bit, bool stampaFigure)
{
    Cronometro t;
    const std::size_t m = std::size_t(1) << bit, n = 50;
    std::vector<double> a(m * n);
    for (std::size_t r = 0; r < m; ++r) {
        double *riga = a.data() + r * n;
        riga[0] = 1.3;
        for (int b = 0; b < bit; ++b)
            riga[1 + b] = (r >> (bit - 1 - b)) & 1 ? -1.5 : 1.5;
        for (std::size_t i = 1 + std::size_t(bit); i < n; ++i)
            riga[i] = 1.0;
    }
    const double scrittura = t.secondi();
    std::vector<std::uint64_t> h(m);
    for (std::size_t r = 0; r < m; ++r)
        h[r] = hashRiga(a.data() + r * n, n);
    const double hash = t.secondi();
    std::sort(h.begin(), h.end());
    const double s = t.secondi();
    if (stampaFigure) {
        std::printf("plain reference: %zu x %zu doubles written into one array, each row hashed a 64-bit word at "
                    "a time, the hashes sorted (check %llu)\n",
                    m, n, (unsigned long long)(h[m / 2] & 0xFF));
        std::printf("  time %.3f s (writing %.3f, hashing %.3f, sorting %.3f), peak memory %.1f MiB\n", s, scrittura,
                    hash - scrittura, s - hash, piccoMemoriaMiB());
    }
    return s;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t k = v.size() / 2;
    return v.size() % 2 ? v[k] : (v[k - 1] + v[k]) / 2;
}

// 50 conditions: G1, then `segno` permanent loads that may change sign, the
// rest prestress; with `favorevole` the first prestress may also be
// favourable (its two factors are both 1, so every combination comes twice).
std::vector<Condizione> cinquanta(int segno, bool favorevole)
{
    std::vector<Condizione> c;
    c.push_back({"G1", false, false});
    if (favorevole)
        c.push_back({"P", true, false});
    for (int i = 0; i < segno; ++i)
        c.push_back({"G2", false, true});
    while (c.size() < 50)
        c.push_back({"P", false, false});
    return c;
}

// The removal as literally stated: each combination against every later one.
std::vector<std::uint8_t> tuttiControTutti(const std::vector<const double *> &righe, int n)
{
    std::vector<std::uint8_t> s(righe.size(), 0);
    for (std::size_t i = 0; i < righe.size(); ++i) {
        for (std::size_t j = i + 1; j < righe.size() && !s[i]; ++j)
            if (combinazioniUguali(righe[i], righe[j], n))
                s[i] = 1;
        if (!s[i] && combinazioneNulla(righe[i], n))
            s[i] = 1;
    }
    return s;
}

} // namespace

int main()
{
    char modello[] = "/tmp/fulcra-bench-XXXXXX";
    if (!::mkdtemp(modello)) {
        std::perror("mkdtemp");
        return 1;
    }
    ContestoLavoro contesto;
    contesto.cartellaLavoro = std::string(modello) + "/";
    contesto.parametri.normativa = NTC2018;
    contesto.parametri.formulaSismica = 7;
    contesto.opzioni.coeffTorsione = 1;

    // A building: self-weight, two permanent loads, floors, offices, roof,
    // snow, wind in two directions and temperature (either sign), an
    // accidental action and the five seismic conditions.
    const std::vector<Condizione> edificio = {
        {"G1", true, false},  {"G2", true, false},   {"G2", true, false},  {"Qab", true, false},
        {"Quf", true, false}, {"Qcop", true, false}, {"Qn1", true, false}, {"Qve", true, true},
        {"Qve", true, true},  {"Qvt", true, true},   {"Ad", false, false}, {"Ex", false, true},
        {"Ey", false, true},  {"Ez", false, true},   {"Etx", false, true}, {"Ety", false, true},
    };
    PassiGenerazione tutti;
    tutti.str = tutti.equ = tutti.geo = tutti.sismica = tutti.eccezionale = true;
    tutti.rara = tutti.frequente = tutti.quasiPermanente = tutti.sld = true;
    contesto.opzioni.limiteCombinazioni = 5000;
    inProcessoFiglio("realistic job (NTC 2018, every pass, limit 5000 answered No)", contesto, edificio, tutti);

    PassiGenerazione str;
    str.str = true;
    // The largest list of this shape under the ceiling: 2^19 = 524,288
    // distinct SLU STR combinations of 50 conditions.
    contesto.opzioni.limiteCombinazioni = ContestoLavoro::kLimiteMassimo;
    // The generation and its plain reference alternate, run after run, so
    // that both meet the same load of a shared machine; the medians are
    // compared.
    constexpr int kGiri = 7;
    std::vector<double> tGenera, tPiano, mGenera, mPiano;
    for (int giro = 0; giro < kGiri; ++giro) {
        const Misura sotto = inProcessoFiglio("under the ceiling (limit 1,000,000, STR, 2^19 combinations)", contesto,
                                              cinquanta(19, false), str, giro == 0);
        const Misura piano = inFiglio([giro] { return riferimento(19, giro == 0); });
        tGenera.push_back(sotto.secondi);
        tPiano.push_back(piano.secondi);
        mGenera.push_back(sotto.piccoMiB);
        mPiano.push_back(piano.piccoMiB);
    }
    std::printf("  2^19 x 50, %d runs alternating with the reference:", kGiri);
    for (int giro = 0; giro < kGiri; ++giro)
        std::printf(" %.3f/%.3f", tGenera[std::size_t(giro)], tPiano[std::size_t(giro)]);
    std::printf(" s\n  medians: generation %.3f s, reference %.3f s; time ratio %.2f (goal 1.5), peak memory ratio "
                "%.2f (goal 1.15)\n",
                mediana(tGenera), mediana(tPiano), mediana(tGenera) / mediana(tPiano),
                mediana(mGenera) / mediana(mPiano));
    // The same size made twice over: half of what is made are duplicates.
    inProcessoFiglio("half duplicates (limit 1,000,000, STR, 2^18 kept of 2^19 made)", contesto, cinquanta(18, true),
                     str);
    // Three passes into the SLU list, 3 x 2^18 = 786,432 combinations, each
    // pass's removal of duplicates running over the whole list so far.
    PassiGenerazione treSlu = str;
    treSlu.equ = treSlu.geo = true;
    inProcessoFiglio("three passes into one list (limit 1,000,000, STR, EQU, GEO, 3 x 2^18)", contesto,
                     cinquanta(18, false), treSlu);
    // The worst case: 2^24 = 16,777,216 combinations asked for, the limit
    // questions answered No; the run stops at the ceiling.
    contesto.opzioni.limiteCombinazioni = 5000;
    const Misura tetto =
        inProcessoFiglio("worst case (limit 5000 answered No, STR, 2^24 asked)", contesto, cinquanta(24, false), str);
    std::printf("  ceiling case peak memory %.1f MiB (goal under 500 MB = %.1f MiB)\n", tetto.piccoMiB,
                500e6 / 1048576.0);

    // The duplicate search against all pairs: 20,000 combinations of 20
    // conditions with code-like coefficients, a tenth of them repeated and
    // some repeated within the tolerance.
    constexpr int kRighe = 20000, kN = 20;
    std::mt19937 rng(12345);
    const double valori[] = {0.0, 1.0, -1.0, 1.3, 1.5, -1.5, 1.05, 0.9, 0.75, 0.45, 0.3, -0.3};
    std::vector<std::vector<double>> dati;
    for (int r = 0; r < kRighe; ++r) {
        if (r > 0 && rng() % 10 == 0) {
            std::vector<double> copia = dati[rng() % dati.size()];
            if (rng() % 2)
                copia[rng() % kN] += 0.0005;
            dati.push_back(copia);
            continue;
        }
        std::vector<double> riga(kN);
        for (double &x : riga)
            x = valori[rng() % 12];
        dati.push_back(riga);
    }
    std::vector<const double *> righe;
    for (const auto &r : dati)
        righe.push_back(r.data());
    Cronometro t;
    const auto veloce = segnaDoppieENulle(righe, kN);
    const double tVeloce = t.secondi();
    t.riparti();
    const auto lenta = tuttiControTutti(righe, kN);
    const double tLenta = t.secondi();
    long tolte = 0;
    for (auto s : veloce)
        tolte += s;
    std::printf("duplicate search on %d combinations of %d conditions (%ld removed, %s the all-pairs result)\n",
                kRighe, kN, tolte, veloce == lenta ? "same as" : "DIFFERENT FROM");
    std::printf("  runs and keys %.4f s, all pairs %.4f s, ratio %.0f\n", tVeloce, tLenta, tLenta / tVeloce);
    for (const char *f : {"coeffCombSLU.im", "coeffCombEcc.im", "coeffCombRARE.im", "coeffCombFREQ.im",
                          "coeffCombQPERM.im", "coeffCombSLD.im"})
        ::unlink(contesto.nomeFileLavoro(f, -1).c_str());
    ::rmdir(modello);
    return veloce == lenta ? 0 : 1;
}
