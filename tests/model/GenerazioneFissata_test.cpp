// The generation pinned down bit for bit: on a fixed set of jobs (every
// code and method, the options, contemporaneity, combinations the editor
// held, factors a hair inside and outside the 0.001 tolerance of equal
// combinations) and on runs that meet the limit questions, Cancel and the
// ceiling, a checksum of everything a run leaves and tells: the six lists
// (IDs, coefficients to the bit, favourable and seismic flags, order), the
// removed count, the result, how the run ended, every message and question
// in order and every progress report. The expected values were taken from
// the generator before its enumeration and its duplicate search were made
// faster; a change of any of them is a change of what the user gets.
#include "LavoroGenerazione.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace {

struct Impronta
{
    std::uint64_t h = 0x243F6A8885A308D3ull;
    void aggiungi(std::uint64_t x)
    {
        h ^= x + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
    }
    void aggiungi(const std::string &s)
    {
        aggiungi(s.size());
        for (unsigned char c : s)
            aggiungi(c);
    }
};

void aggiungiLista(Impronta &i, const GestCombinazioni2 &l, int n)
{
    EXPECT_TRUE(l.verificaCoerenza());
    i.aggiungi(std::uint64_t(l.contaElementi()));
    for (int p = 0; p < l.contaElementi(); ++p) {
        i.aggiungi(std::uint64_t(std::uint32_t(l.id(p))));
        i.aggiungi(l.sismica(p));
        for (int k = 0; k < n; ++k) {
            i.aggiungi(std::bit_cast<std::uint64_t>(l.coeff(p, k)));
            i.aggiungi(l.favorevole(p, k));
        }
    }
}

// What a run left and told, as one number.
std::uint64_t improntaCorsa(LavoroGenerazione &L, const PassiGenerazione &passi, double gamma,
                            int annullaAllaChiamata = 0)
{
    L.m.condizioni.assegnaTipologie();
    std::int32_t eliminate = -1;
    std::vector<std::int64_t> avvisi;
    const bool esito = L.m.combinazioni.generaCombinazioniAuto(
        L.flag, L.matrice, gamma, passi, eliminate, L.slu, L.rara, L.quasiPermanente, L.frequente, L.sld,
        L.eccezionale, [&](std::int64_t n) {
            avvisi.push_back(n);
            return annullaAllaChiamata == 0 || int(avvisi.size()) < annullaAllaChiamata;
        });
    Impronta i;
    i.aggiungi(esito);
    i.aggiungi(std::uint64_t(std::uint32_t(eliminate)));
    i.aggiungi(std::uint64_t(L.m.combinazioni.ultimaFermata()));
    i.aggiungi(L.m.combinazioni.limiteChiesto());
    for (const MessaggioRegistrato &m : L.msg.messaggi) {
        i.aggiungi(std::uint64_t(m.tipo));
        i.aggiungi(m.testo);
        i.aggiungi(m.titolo);
        i.aggiungi(m.flags);
    }
    i.aggiungi(avvisi.size());
    for (std::int64_t a : avvisi)
        i.aggiungi(std::uint64_t(a));
    const int n = L.n();
    for (const GestCombinazioni2 *l : {&L.slu, &L.rara, &L.quasiPermanente, &L.frequente, &L.sld, &L.eccezionale})
        aggiungiLista(i, *l, n);
    return i.h;
}

// A job drawn from `seme`: up to 12 conditions of every kind, factors that
// fall on both sides of the tolerance, random flags, options, exclusions
// and passes, and a few combinations the editor held.
std::uint64_t lavoroCasuale(unsigned seme, std::size_t *combinazioni)
{
    std::mt19937 rng(seme);
    auto uno = [&](int k) { return int(rng() % unsigned(k)); };
    auto scegli = [&](std::initializer_list<double> v) { return *(v.begin() + uno(int(v.size()))); };
    const int metodo = uno(5) == 0 ? TENSIONI_AMMISSIBILI : STATI_LIMITE;
    int normativa = uno(4);
    int formula = normativa == 0 ? (uno(2) ? 7 : 0) : normativa == 1 ? 1 : normativa == 2 ? 2 : 7;
    if (metodo == TENSIONI_AMMISSIBILI)
        normativa = formula = 0;
    LavoroGenerazione L(normativa, formula, metodo);
    {
        ParametriLavoro nuoviParametri = L.p.contesto.parametri();
        nuoviParametri.opzioneAnnullaVariabili = uno(2);
        nuoviParametri.opzioneOmettiFavorevoli = uno(2);
        nuoviParametri.opzioneG1G2Insieme = uno(3) == 0;
        L.p.contesto.impostaParametri(nuoviParametri);
    }
    {
        OpzioniProgramma nuoveOpzioni = L.p.contesto.opzioni();
        nuoveOpzioni.coeffTorsione = uno(2);
        nuoveOpzioni.limiteCombinazioni = 1000000;
        L.p.contesto.impostaOpzioni(nuoveOpzioni);
    }
    const int kinds[] = {-1, 0, 0, 1, 1, 2, 3, 4, 4, 4, 4, 4, 5, 6, 7, 8, 9};
    const int n = 4 + uno(11);
    for (int i = 0; i < n; ++i) {
        const std::string nome = "T" + std::to_string(i);
        const int kind = kinds[uno(int(std::size(kinds)))];
        L.tipo(nome.c_str(), kind,
               {.fStr = scegli({0.0, 0.8, 1.0, 1.0004, 0.9992}),
                .uStr = scegli({1.3, 1.5, 1.5004, 1.501, 1.4991}),
                .fEqu = scegli({0.0, 0.9, 0.9006}),
                .uEqu = scegli({1.1, 1.5, 1.1009}),
                .fGeo = scegli({0.0, 1.0}),
                .uGeo = scegli({1.0, 1.3, 1.3011}),
                .psi0 = scegli({0.0, 0.6, 0.7, 0.7009, 0.0004}),
                .psi1 = scegli({0.2, 0.5, 0.5008}),
                .psi2 = scegli({0.0, 0.3, 0.3002, 0.0011}),
                .psi2s = scegli({0.1, 0.25, 0.2491}),
                .gESlu = scegli({1.0, 1.1}),
                .gESle = scegli({1.0, 1.2}),
                .fSle = scegli({0.0, 0.9}),
                .uSle = scegli({1.0, 1.1, 1.0007}),
                .sotto = kind == 4 ? uno(3) : -1});
        L.condizione(("C" + std::to_string(i)).c_str(), nome.c_str(), uno(6) != 0, uno(2), uno(2));
        for (int j = 0; j < n; ++j)
            if (uno(10) == 0)
                L.matrice[std::size_t(i)][std::size_t(j)] = 0;
    }
    // Held combinations, some near what the run makes.
    for (GestCombinazioni2 *l : {&L.slu, &L.rara, &L.sld}) {
        const int quante = uno(4);
        for (int c = 0; c < quante; ++c) {
            const int p = l->inserisci(1 + uno(30));
            for (int k = 0; k < n; ++k)
                l->setCoeff(p, k, scegli({0.0, 1.0, 1.3, 1.5, 1.0005, -1.5, 0.0009}));
            l->setSismica(p, std::uint8_t(uno(2)));
        }
    }
    PassiGenerazione s;
    s.str = uno(3) != 0;
    s.equ = uno(3) == 0;
    s.geo = uno(3) == 0;
    s.sismica = uno(2);
    s.eccezionale = uno(2);
    s.rara = uno(2);
    s.frequente = uno(2);
    s.quasiPermanente = uno(2);
    s.sld = uno(2);
    const std::uint64_t h = improntaCorsa(L, s, scegli({1.0, 1.2, 1.0004}));
    *combinazioni += std::size_t(L.slu.contaElementi() + L.rara.contaElementi() + L.quasiPermanente.contaElementi() +
                                 L.frequente.contaElementi() + L.sld.contaElementi() +
                                 L.eccezionale.contaElementi());
    return h;
}

// G1, k G2 with either sign (one of them also favourable), two variables
// and Ex, Ey with either sign: 2^k and more combinations per pass.
struct LavoroGrande : LavoroGenerazione
{
    LavoroGrande(int k, std::int32_t limite, std::int32_t normativa = NTC2018, std::int32_t formula = 7,
                 std::int32_t metodo = STATI_LIMITE)
        : LavoroGenerazione(normativa, formula, metodo)
    {
        {
            OpzioniProgramma nuoveOpzioni = p.contesto.opzioni();
            nuoveOpzioni.limiteCombinazioni = limite;
            p.contesto.impostaOpzioni(nuoveOpzioni);
        }
        tipo("G1", CARICO_PP, {.fStr = 1.0, .uStr = 1.3, .fEqu = 0.9, .uEqu = 1.1});
        tipo("G2", CARICO_PERM, {.fStr = 0.8, .uStr = 1.5, .fEqu = 0.8, .uEqu = 1.5});
        tipo("Q", CARICO_VAR, {.uStr = 1.5, .uEqu = 1.5, .psi0 = 0.7, .psi1 = 0.5, .psi2 = 0.3, .psi2s = 0.3});
        tipo("Ex", CARICO_EX);
        tipo("Ey", CARICO_EY);
        condizione("G1", "G1");
        for (int i = 0; i < k; ++i)
            condizione(("G2_" + std::to_string(i)).c_str(), "G2", true, i == 1, true);
        condizione("Q1", "Q", true, true, false);
        condizione("Q2", "Q", true, false, false);
        condizione("EX", "Ex", true, false, true);
        condizione("EY", "Ey", true, false, true);
        const int c = slu.inserisci(3);
        slu.setCoeff(c, 0, 1.3);
        slu.setSismica(c, 1);
    }
};

// Limit questions, Cancel and the ceiling on LavoroGrande(9, 100), whose
// SLU list holds one combination: STR makes 2 leaders x 2^8 x 4 x 2 =
// 4096 combinations (so a ceiling of 4097 lets it end), five times the
// limit is 500. Under D.M. 1996 without Ordinanza and under allowable
// stresses the seismic pass makes the 4096 static combinations and four
// copies of them (Ex and Ey with either sign).
struct CasoLimite
{
    std::int64_t tetto;
    std::vector<int> risposte;
    int annullaAllaChiamata;
    bool str, equ, sismica, rara, sld;
    std::int32_t normativa = NTC2018, formula = 7, metodo = STATI_LIMITE;
};

const CasoLimite kCasiLimite[] = {
    {1000000, {}, 0, true, true, true, true, true},
    {1000000, {IDYES}, 0, true, true, true, true, true},
    {1000000, {IDNO, IDYES}, 0, true, true, true, false, false},
    {1000000, {IDNO, IDNO, IDYES}, 0, true, true, true, true, true},
    {1000000, {}, 2, true, true, true, true, true},
    {1000000, {}, 5, true, false, true, true, true},
    {3000, {}, 0, true, true, true, true, true},
    {4096, {}, 0, true, false, false, false, false},
    {4097, {}, 0, true, false, false, false, false},
    {4098, {}, 0, true, false, false, false, false},
    {6000, {}, 0, true, true, true, true, true},
    {9000, {}, 0, true, true, true, true, true},
    {12000, {}, 0, true, true, true, true, true},
    {400, {IDYES}, 0, true, false, false, false, false},
    {600, {IDYES}, 0, true, false, false, false, false},
    {600, {IDNO}, 0, true, false, false, false, false},
    {600, {}, 3, true, false, false, false, false},
    {2000, {IDNO}, 0, false, false, true, false, true},
    {2500, {IDNO}, 0, false, false, false, false, true},
    {40000, {IDNO}, 0, false, false, true, false, true},
    {3000, {}, 0, false, false, true, false, false, DM96, 0},
    {6000, {}, 0, false, false, true, false, false, DM96, 0},
    {10000, {}, 0, false, false, true, false, false, DM96, 0},
    {20480, {}, 0, false, false, true, false, false, DM96, 0},
    {20481, {}, 0, false, false, true, false, false, DM96, 0},
    {15000, {IDYES}, 0, false, false, true, false, false, DM96, 0},
    {15000, {}, 4, true, false, true, false, false, DM96, 0},
    {1000000, {}, 0, true, false, true, true, false, DM96, 0},
    {14000, {}, 0, true, false, true, false, false, DM96, 0, TENSIONI_AMMISSIBILI},
    {1000000, {}, 0, true, false, true, false, false, DM96, 0, TENSIONI_AMMISSIBILI},
};

} // namespace

TEST(GenerazioneFissata, RandomJobsGiveTheSameListsBitForBit)
{
    const std::uint64_t attese[] = {
        18434015052134714096ull, 48884398832588595ull, 11270526454749176169ull, 13375432546813044863ull,
        12460352149584070216ull, 1705379021301612729ull, 2723197149744110212ull, 8454822253920517382ull,
        10537405251307698088ull, 14715438621121336446ull, 13235669276661795282ull, 3287833545168495739ull,
        1592575693998664997ull, 13148093733224241890ull, 8376127195210600946ull, 2493346651881789400ull,
        1541638645483721849ull, 15748604649370511876ull, 17805436681149552818ull, 8587012057527718642ull,
        17672611441201553170ull, 3299525283171353761ull, 12042313868260024363ull, 8115273342279427539ull,
        8335887396090627115ull, 14254562111892299997ull, 16850166904504787714ull, 18028161353155391865ull,
        11716143600037743971ull, 11045679130742303767ull, 534949925387901401ull, 17121100896223111904ull,
        2058591818160797159ull, 4033020514317747927ull, 516322752853618176ull, 8089833768481988051ull,
        15161011130532254521ull, 8499276877646654113ull, 13504056294853413844ull, 4776434514516111781ull,
        2794039517364926870ull, 17003322006571309543ull, 8729471545799946957ull, 10043658419642763487ull,
        17248193121005696305ull, 13615287126810120921ull, 11089990435920990368ull, 13412315486204043234ull,
        9999345990364557641ull, 3827718992175393807ull, 13570570248553018632ull, 6022987175431071835ull,
        4470296984573657768ull, 9870000354956570195ull, 18147650838934817082ull, 2760212228322180275ull,
        3477416091455601391ull, 16573867697786515707ull, 8159748205154618013ull, 1608666786011066524ull,
    };
    std::size_t combinazioni = 0;
    for (unsigned caso = 0; caso < std::size(attese); ++caso) {
        SCOPED_TRACE(caso);
        EXPECT_EQ(lavoroCasuale(1000 + caso, &combinazioni), attese[caso]) << "case " << caso;
    }
    // The jobs make lists worth pinning.
    EXPECT_GT(combinazioni, 20000u);
}

TEST(GenerazioneFissata, LimitsCancelAndCeilingTellAndKeepTheSame)
{
    const std::uint64_t attese[] = {
        6486805137900701274ull, 1669220294438927198ull, 4473493820540334962ull, 6486805137900701274ull,
        12950413381508225784ull, 4810754347379206754ull, 27434628913471242ull, 5202759189175647929ull,
        2562468657140247974ull, 2562468657140247974ull, 3795688431452062246ull, 257692135563269425ull,
        5667620476616597926ull, 9352889368289300488ull, 1669220294438927198ull, 11714912128140615868ull,
        11714912128140615868ull, 3442383061864687642ull, 17906565134127470249ull, 1980689922805925802ull,
        27434628913471242ull, 4082710101977388558ull, 3732942304075610031ull, 7370177061146235267ull,
        17926826491199051166ull, 17887127976817423321ull, 9019417950011151002ull, 4518841923206496539ull,
        118797222280513575ull, 14941333224135628058ull,
    };
    ASSERT_EQ(std::size(attese), std::size(kCasiLimite));
    for (std::size_t caso = 0; caso < std::size(kCasiLimite); ++caso) {
        SCOPED_TRACE(caso);
        const CasoLimite &c = kCasiLimite[caso];
        LavoroGrande L(9, 100, c.normativa, c.formula, c.metodo);
        L.m.combinazioni.impostaTettoCombinazioni(c.tetto);
        for (int r : c.risposte)
            L.msg.rispondi(r);
        PassiGenerazione passi;
        passi.str = c.str;
        passi.equ = c.equ;
        passi.sismica = c.sismica;
        passi.rara = c.rara;
        passi.sld = c.sld;
        EXPECT_EQ(improntaCorsa(L, passi, 1.0, c.annullaAllaChiamata), attese[caso]) << "case " << caso;
    }
}
