// The automatic generation of combinations: a realistic NTC 2018 job with
// every pass, a worst case that reaches the largest combination limit
// (about 1,000,000 combinations of 50 conditions), and the duplicate search
// against a plain all-pairs removal on a 20,000-combination list.
#include "BenchUtil.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/ModelloLavoro.h"
#include "model/RicercaDoppie.h"
#include "platform/Formato.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>
#include <string>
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
    d.generaCombinazioniAuto(flag, matrice, 1.0, passi, e.eliminate, d.slu(), d.rara(), d.quasiPermanente(),
                             d.frequente(), d.sld(), d.eccezionale());
    e.secondi = t.secondi();
    impostaInterfacciaMessaggi(nullptr);
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        e.restano += d.lista(l).contaElementi();
    e.generate = e.restano + e.eliminate;
    e.domande = risposte.domande;
    return e;
}

void stampa(const char *nome, int condizioni, const Esito &e)
{
    std::printf("%s: %d conditions\n", nome, condizioni);
    std::printf("  combinations made %ld, removed %d, kept %ld, limit questions %d\n", e.generate, int(e.eliminate),
                e.restano, e.domande);
    std::printf("  time %.3f s, %.0f combinations/s, peak memory so far %.1f MiB\n", e.secondi,
                double(e.generate) / e.secondi, piccoMemoriaMiB());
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
    stampa("realistic job (NTC 2018, every pass, limit 5000 answered No)", int(edificio.size()),
           genera(contesto, edificio, tutti));

    // Worst case: the largest limit; 50 conditions, of which 20 may change
    // sign: 2^20 = 1,048,576 distinct SLU STR combinations.
    std::vector<Condizione> grande;
    grande.push_back({"G1", false, false});
    for (int i = 0; i < 20; ++i)
        grande.push_back({"G2", false, true});
    while (grande.size() < 50)
        grande.push_back({"P", false, false});
    PassiGenerazione str;
    str.str = true;
    contesto.opzioni.limiteCombinazioni = ContestoLavoro::kLimiteMassimo;
    stampa("worst case (limit 1,000,000, STR)", int(grande.size()), genera(contesto, grande, str));

    // The same size with half of it duplicates: a prestress that may also be
    // favourable (its two factors are both 1) doubles every combination.
    std::vector<Condizione> doppie;
    doppie.push_back({"G1", false, false});
    doppie.push_back({"P", true, false});
    for (int i = 0; i < 19; ++i)
        doppie.push_back({"G2", false, true});
    while (doppie.size() < 50)
        doppie.push_back({"P", false, false});
    stampa("worst case with half duplicates (limit 1,000,000, STR)", int(doppie.size()),
           genera(contesto, doppie, str));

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
