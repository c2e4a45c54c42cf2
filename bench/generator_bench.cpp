// The automatic generation of combinations: a realistic NTC 2018 job with
// every pass; with 50 conditions the largest list that stays under the
// ceiling (2^19 combinations) and the worst case, a run asked for 2^24
// combinations with every limit question answered No, which stops at the
// ceiling of 1,000,000 combinations; and the duplicate search on a
// 20,000-combination list. Each generation runs in a child process of its
// own, so that its peak memory is its own, taking turns with its reference
// (the same number of rows written into one array, hashed a 64-bit word at
// a time, the hashes sorted), medians compared; the longest time between
// two progress reports is the longest the window goes without handling its
// events.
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
        auto k = m.tipologie.nuovoTipo();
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
        m.tipologie.insertEl(std::move(k));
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
        auto k = m.condizioni.nuovaCondizione();
        k->setId(++id);
        k->setNome(formatta("C%d", id));
        k->nomeTipo = c.tipo;
        m.condizioni.insertEl(std::move(k));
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
    e.fermata = d.ultimaFermata();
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

// Time, peak memory and combinations made of a run in a child process.
struct Misura
{
    double secondi = 0;
    double piccoMiB = 0;
    long generate = 0;
};

// Runs a generation in a child process of its own and prints its figures
// there (with `stampaFigure`).
Misura inProcessoFiglio(const char *nome, ContestoLavoro contesto, const std::vector<Condizione> &elenco,
                        const PassiGenerazione &passi, bool stampaFigure = true)
{
    return inProcessoProprio([&] {
        const Esito e = genera(contesto, elenco, passi);
        if (stampaFigure)
            stampa(nome, int(elenco.size()), e);
        return Misura{e.secondi, piccoMemoriaMiB(), e.generate};
    });
}

// A pass's factors on the first condition and on those that change sign.
struct Fattori
{
    double primo, segno;
};

// The least work of making `m` combinations of `n` conditions, in as many
// passes as `passi` names, each making its share: the same number of
// doubles written into one array (the first condition's factor, then `bit`
// factors whose signs are the bits of the row's index in its pass, then
// 1.0), each row hashed a 64-bit word (one double) at a time, all the
// hashes sorted once.
Misura riferimento(std::size_t m, std::size_t n, int bit, const std::vector<Fattori> &passi, bool stampaFigure)
{
    return inProcessoProprio([&] {
        Cronometro t;
        std::vector<double> a(m * n);
        const std::size_t perPasso = (m + passi.size() - 1) / passi.size();
        for (std::size_t r = 0; r < m; ++r) {
            const Fattori &f = passi[r / perPasso];
            const std::size_t indice = r % perPasso;
            double *riga = a.data() + r * n;
            riga[0] = f.primo;
            for (int b = 0; b < bit; ++b)
                riga[1 + b] = (indice >> (bit - 1 - b)) & 1 ? -f.segno : f.segno;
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
            std::printf("  reference: %zu x %zu doubles written into one array (%zu pass%s), each row hashed a "
                        "64-bit word at a time, the hashes sorted (check %llu)\n",
                        m, n, passi.size(), passi.size() == 1 ? "" : "es", (unsigned long long)(h[m / 2] & 0xFF));
            std::printf("    time %.3f s (writing %.3f, hashing %.3f, sorting %.3f), peak memory %.1f MiB\n", s,
                        scrittura, hash - scrittura, s - hash, piccoMemoriaMiB());
        }
        return Misura{s, piccoMemoriaMiB(), long(m)};
    });
}

// A generation and its reference taking turns, `giri` runs each, the
// first of the two changing every run so that both meet the same load of
// a shared machine; the medians are compared. The first run of each
// prints its figures.
void aConfronto(const char *nome, const ContestoLavoro &contesto, const std::vector<Condizione> &elenco,
                const PassiGenerazione &passi, int giri, std::size_t righe, int bit,
                const std::vector<Fattori> &fattori, const char *obiettivo = "")
{
    std::vector<double> mGenera, mPiano;
    long fatte = 0;
    const Alternanza a = alterna(
        giri,
        [&](int giro) {
            const Misura g = inProcessoFiglio(nome, contesto, elenco, passi, giro == 0);
            mGenera.push_back(g.piccoMiB);
            fatte = g.generate;
            return g.secondi;
        },
        [&](int giro) {
            // Without a size given, as many rows as the generation made.
            const std::size_t m = righe ? righe : std::size_t(std::max(fatte, 1L));
            const Misura r = riferimento(m, elenco.size(), bit, fattori, giro == 0);
            mPiano.push_back(r.piccoMiB);
            return r.secondi;
        });
    std::printf("  %d runs each, taking turns (generation/reference):", giri);
    for (int giro = 0; giro < giri; ++giro)
        std::printf(" %.3f/%.3f", a.percorso[std::size_t(giro)], a.riferimento[std::size_t(giro)]);
    std::printf(" s\n  medians: generation %.3f s, reference %.3f s; time ratio %.2f, peak memory ratio %.2f%s\n",
                a.medianaPercorso(), a.medianaRiferimento(), a.medianaRapporti(),
                medianaDi(mGenera) / medianaDi(mPiano), obiettivo);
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

} // namespace

int main()
{
    char modello[] = "/tmp/fulcra-bench-XXXXXX";
    if (!::mkdtemp(modello)) {
        std::perror("mkdtemp");
        return 1;
    }
    ContestoLavoro contesto;
    contesto.impostaCartellaLavoro(std::string(modello) + "/");
    {
        ParametriLavoro nuoviParametri = contesto.parametri();
        nuoviParametri.normativa = NTC2018;
        nuoviParametri.formulaSismica = 7;
        contesto.impostaParametri(nuoviParametri);
    }
    {
        OpzioniProgramma nuoveOpzioni = contesto.opzioni();
        nuoveOpzioni.coeffTorsione = 1;
        contesto.impostaOpzioni(nuoveOpzioni);
    }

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
    // Each generation beside its reference, taking turns (see aConfronto).
    constexpr int kGiri = 7;
    const Fattori str13{1.3, 1.5}, equ{1.1, 1.5}, geo{1.0, 1.3};
    {
        OpzioniProgramma nuoveOpzioni = contesto.opzioni();
        nuoveOpzioni.limiteCombinazioni = 5000;
        contesto.impostaOpzioni(nuoveOpzioni);
    }
    aConfronto("realistic job (NTC 2018, every pass, limit 5000 answered No)", contesto, edificio, tutti, 5, 0,
               int(edificio.size()) - 1, {str13});

    PassiGenerazione str;
    str.str = true;
    // The largest list of this shape under the ceiling: 2^19 = 524,288
    // distinct SLU STR combinations of 50 conditions.
    {
        OpzioniProgramma nuoveOpzioni = contesto.opzioni();
        nuoveOpzioni.limiteCombinazioni = ContestoLavoro::kLimiteMassimo;
        contesto.impostaOpzioni(nuoveOpzioni);
    }
    aConfronto("under the ceiling (limit 1,000,000, STR, 2^19 combinations)", contesto, cinquanta(19, false), str,
               kGiri, std::size_t(1) << 19, 19, {str13}, " (goals 1.5 and 1.15)");
    // The same size made twice over: half of what is made are duplicates.
    aConfronto("half duplicates (limit 1,000,000, STR, 2^18 kept of 2^19 made)", contesto, cinquanta(18, true), str, 5,
               std::size_t(1) << 19, 19, {str13});
    // Three passes into the SLU list, 3 x 2^18 = 786,432 combinations, each
    // pass's removal of duplicates running over the whole list so far; the
    // reference writes the three passes' rows and sorts all hashes once.
    PassiGenerazione treSlu = str;
    treSlu.equ = treSlu.geo = true;
    aConfronto("three passes into one list (limit 1,000,000, STR, EQU, GEO, 3 x 2^18)", contesto,
               cinquanta(18, false), treSlu, 5, std::size_t(3) << 18, 18, {str13, equ, geo});
    // The worst case: 2^24 = 16,777,216 combinations asked for, the limit
    // questions answered No. The pass knows ahead how many it would make,
    // so it makes none: it counts them one by one through the limit
    // questions up to the ceiling of 1,000,000 and stops, every list as
    // before. That count and its checks are its least work: there is no
    // plainer reference to set beside it.
    {
        OpzioniProgramma nuoveOpzioni = contesto.opzioni();
        nuoveOpzioni.limiteCombinazioni = 5000;
        contesto.impostaOpzioni(nuoveOpzioni);
    }
    const Misura tetto =
        inProcessoFiglio("worst case (limit 5000 answered No, STR, 2^24 asked)", contesto, cinquanta(24, false), str);
    std::printf("  measures: the count ahead (2^24) and the count one by one through the limit questions to the "
                "ceiling, no row made; no reference (that count is the least work)\n");
    std::printf("  ceiling case peak memory %.1f MiB (goal under 500 MB = %.1f MiB)\n", tetto.piccoMiB,
                500e6 / 1048576.0);

    // The duplicate search: 20,000 combinations of 20 conditions with
    // code-like coefficients, a tenth of them repeated and some repeated
    // within the tolerance, beside its reference (each row hashed a 64-bit
    // word at a time, the hashes sorted), taking turns.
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
    long tolte = 0;
    volatile std::uint64_t traccia = 0; // keeps the reference's hashes alive
    constexpr int kGiriRicerca = 15;
    const Alternanza ricerca = alterna(
        kGiriRicerca,
        [&](int) {
            Cronometro t;
            const auto segnate = segnaDoppieENulle(righe, kN);
            const double s = t.secondi();
            tolte = 0;
            for (auto x : segnate)
                tolte += x;
            return s;
        },
        [&](int) {
            Cronometro t;
            std::vector<std::uint64_t> h(righe.size());
            for (std::size_t r = 0; r < righe.size(); ++r)
                h[r] = hashRiga(righe[r], kN);
            std::sort(h.begin(), h.end());
            const double s = t.secondi();
            traccia = h[h.size() / 2];
            return s;
        });
    std::printf("duplicate search on %d combinations of %d conditions (%ld removed)\n", kRighe, kN, tolte);
    std::printf("  search %.4f s, reference (each row hashed a 64-bit word at a time, the hashes sorted) %.4f s; "
                "medians of %d runs taking turns, ratio %.2f\n",
                ricerca.medianaPercorso(), ricerca.medianaRiferimento(), kGiriRicerca, ricerca.medianaRapporti());
    for (const char *f : {"coeffCombSLU.im", "coeffCombEcc.im", "coeffCombRARE.im", "coeffCombFREQ.im",
                          "coeffCombQPERM.im", "coeffCombSLD.im"})
        ::unlink(contesto.nomeFileLavoro(f, -1).c_str());
    ::rmdir(modello);
    return tolte > 0 ? 0 : 1;
}
