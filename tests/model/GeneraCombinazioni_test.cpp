// The automatic generation on small jobs, one per code and method, with
// every coefficient derived by hand from the rules:
//   static: coefficient E*U*P (unfavourable) or E*F*P (favourable), either
//     sign; branches in the order +U, -U, +F, -F; position 0 most
//     significant; every active variable leads once (else the first active
//     permanent or prestress); E = gammaE SLU only under NTC 2005; P of a
//     variable: SLU/rare leader 1, other psi0; frequent leader psi1, other
//     psi2; quasi-permanent and accidental psi2; SLE F = 0 for a variable
//     (code other than NTC 2005); a leading variable with F = 0 in its
//     favourable branch zeroes every variable (opzioneAnnullaVariabili).
//   seismic: lead Ex, Ey, Ez in turn; gamma on the leading direction, 0.3
//     gamma on the others; G 1; variables psi2 (NTC 2008/2018) or psi2
//     seismic (D.M. 1996 with Ordinanza, NTC 2005).
//   duplicates: a combination goes when a later one equals it.
#include "LavoroGenerazione.h"
#include "platform/Formato.h"

#include <gtest/gtest.h>
#include <utility>

#include <sys/stat.h>

namespace {

bool esiste(const std::string &p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// NTC 2018 factors of the tests (Tab. 2.6.I and 2.5.I values).
const Fattori kG1 = {.fStr = 1.0, .uStr = 1.3, .fEqu = 0.9, .uEqu = 1.1, .fGeo = 1.0, .uGeo = 1.0};
const Fattori kG2 = {.fStr = 0.8, .uStr = 1.5, .fEqu = 0.8, .uEqu = 1.5, .fGeo = 0.8, .uGeo = 1.3};
const Fattori kQab = {.uStr = 1.5, .uEqu = 1.5, .uGeo = 1.3, .psi0 = 0.7, .psi1 = 0.5, .psi2 = 0.3, .psi2s = 0.25,
                      .sotto = VAR_ALTRO};
const Fattori kNeve = {.uStr = 1.5, .uEqu = 1.5, .uGeo = 1.3, .psi0 = 0.5, .psi1 = 0.2, .psi2 = 0.0, .psi2s = 0.1,
                       .sotto = VAR_NEVE};

} // namespace

// NTC 2018, limit states: G1, G2, a floor load Q1 and snow N, all with the
// favourable/unfavourable flag; Ex with either sign, Ey.
TEST(GeneraCombinazioni, Ntc2018PermanentVariableSnowAndSeismic)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    L.tipo("G2", CARICO_PERM, kG2);
    L.tipo("Qab", CARICO_VAR, kQab);
    L.tipo("Qn1", CARICO_VAR, kNeve);
    L.tipo("Ex", CARICO_EX);
    L.tipo("Ey", CARICO_EY);
    L.condizione("G1", "G1", true, true);
    L.condizione("G2", "G2", true, true);
    L.condizione("Q1", "Qab", true, true);
    L.condizione("N", "Qn1", true, true);
    L.condizione("EX", "Ex", true, false, true);
    L.condizione("EY", "Ey");
    PassiGenerazione passi;
    passi.str = passi.sismica = passi.rara = passi.frequente = passi.quasiPermanente = passi.sld = true;
    bool esito = false;
    const std::int32_t tolte = L.genera(passi, 1.0, &esito);
    EXPECT_TRUE(esito);

    // STR. G1 {1.3, 1.0 fav}, G2 {1.5, 0.8 fav}.
    // Leader Q1: Q1 {1.5; fav 0 -> variables zeroed}, N not leader
    // 1.5*0.5 = 0.75 {0.75, 0}; after the zeroing N is 0. Per (G1, G2):
    // (1.5, 0.75), (1.5, 0), (0, 0): combinations 1-12.
    // Leader N: Q1 1.5*0.7 = 1.05 {1.05, 0}; N {1.5; fav 0 zeroes Q1}. Per
    // (G1, G2): (1.05, 1.5), (0, 0), (0, 1.5), (0, 0): combinations 13-28.
    // Removed as equal to a later one: 3 (=14), 6 (=18), 9 (=22), 12 (=26),
    // 14 (=16), 18 (=20), 22 (=24), 26 (=28): 8.
    // Seismic: lead Ex: G1 1, G2 1, Q1 psi2 0.3 (NTC 2018, not psi2 seismic),
    // N psi2 0, Ex +-1, Ey 0.3; lead Ey: Ex +-0.3, Ey 1. No Ez: nothing more.
    const Vettori slu = {
        {1.3, 1.5, 1.5, 0.75, 0, 0}, {1.3, 1.5, 1.5, 0, 0, 0}, {1.3, 0.8, 1.5, 0.75, 0, 0}, {1.3, 0.8, 1.5, 0, 0, 0},
        {1.0, 1.5, 1.5, 0.75, 0, 0}, {1.0, 1.5, 1.5, 0, 0, 0}, {1.0, 0.8, 1.5, 0.75, 0, 0}, {1.0, 0.8, 1.5, 0, 0, 0},
        {1.3, 1.5, 1.05, 1.5, 0, 0}, {1.3, 1.5, 0, 1.5, 0, 0}, {1.3, 1.5, 0, 0, 0, 0},     {1.3, 0.8, 1.05, 1.5, 0, 0},
        {1.3, 0.8, 0, 1.5, 0, 0},    {1.3, 0.8, 0, 0, 0, 0},    {1.0, 1.5, 1.05, 1.5, 0, 0}, {1.0, 1.5, 0, 1.5, 0, 0},
        {1.0, 1.5, 0, 0, 0, 0},      {1.0, 0.8, 1.05, 1.5, 0, 0}, {1.0, 0.8, 0, 1.5, 0, 0}, {1.0, 0.8, 0, 0, 0, 0},
        {1, 1, 0.3, 0, 1, 0.3},      {1, 1, 0.3, 0, -1, 0.3},   {1, 1, 0.3, 0, 0.3, 1},    {1, 1, 0.3, 0, -0.3, 1},
    };
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), slu));
    std::vector<int> sismicheSlu(20, 0);
    sismicheSlu.insert(sismicheSlu.end(), 4, 1);
    EXPECT_EQ(LavoroGenerazione::sismiche(L.slu), sismicheSlu);

    // Rare: E = U = 1; F = 1 for G1 and for G2 (its favourable STR factor
    // is not 0), 0 for the variables; leader 1, other psi0.
    // Leader Q1 per (G1, G2) - four alike: A (1, 0.5), B (1, 0), C (0, 0).
    // Leader N: D (0.7, 1), C, E (0, 1), C, four times.
    // Of 28 the last of each stays: A (10), B (11), D (25), E (27), C (28);
    // 23 removed.
    EXPECT_TRUE(stessiVettori(L.vettori(L.rara), {{1, 1, 1, 0.5, 0, 0},
                                                 {1, 1, 1, 0, 0, 0},
                                                 {1, 1, 0.7, 1, 0, 0},
                                                 {1, 1, 0, 1, 0, 0},
                                                 {1, 1, 0, 0, 0, 0}}));
    // Frequent: leader psi1, other psi2. Leader Q1: (0.5, 0) twice (N psi2
    // 0 in both branches), (0, 0). Leader N: (0.3, 0.2), (0, 0), (0, 0.2),
    // (0, 0). Last of each: (0.5, 0) at 11, (0.3, 0.2) at 25, (0, 0.2) at
    // 27, (0, 0) at 28; 24 removed.
    EXPECT_TRUE(stessiVettori(L.vettori(L.frequente),
                              {{1, 1, 0.5, 0, 0, 0}, {1, 1, 0.3, 0.2, 0, 0}, {1, 1, 0, 0.2, 0, 0}, {1, 1, 0, 0, 0, 0}}));
    // Quasi-permanent: psi2 for every variable, leader too: only (0.3, 0)
    // and (0, 0) are made; the last of each stays; 26 removed.
    EXPECT_TRUE(stessiVettori(L.vettori(L.quasiPermanente), {{1, 1, 0.3, 0, 0, 0}, {1, 1, 0, 0, 0, 0}}));
    // SLD: the seismic combinations again, all flagged.
    EXPECT_TRUE(stessiVettori(L.vettori(L.sld), {{1, 1, 0.3, 0, 1, 0.3},
                                                {1, 1, 0.3, 0, -1, 0.3},
                                                {1, 1, 0.3, 0, 0.3, 1},
                                                {1, 1, 0.3, 0, -0.3, 1}}));
    EXPECT_EQ(LavoroGenerazione::sismiche(L.sld), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(L.eccezionale.isVuota());
    EXPECT_EQ(tolte, 8 + 23 + 24 + 26);
    EXPECT_EQ(L.domande(), 0);
    // The empty working files of the passes that ran.
    for (const char *f : {"coeffCombSLU.im", "coeffCombRARE.im", "coeffCombFREQ.im", "coeffCombQPERM.im",
                          "coeffCombSLD.im"})
        EXPECT_EQ(leggiFile(L.p.lavoro(f)), "") << f;
    EXPECT_FALSE(esiste(L.p.lavoro("coeffCombEcc.im")));
}

// The order of the branches: A, a permanent with both flags, before B, the
// leading variable: (+U, -U, +F, -F) of A.
TEST(GeneraCombinazioni, BranchesComeInTheirOrder)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G2", CARICO_PERM, kG2);
    L.tipo("Qab", CARICO_VAR, kQab);
    L.condizione("A", "G2", true, true, true);
    L.condizione("B", "Qab");
    PassiGenerazione passi;
    passi.str = true;
    EXPECT_EQ(L.genera(passi), 0);
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.5, 1.5}, {-1.5, 1.5}, {0.8, 1.5}, {-0.8, 1.5}}));
}

// STR, EQU and GEO of NTC 2008 on G1 (favourable flag) and a leading Q.
TEST(GeneraCombinazioni, Ntc2008StrEquGeo)
{
    LavoroGenerazione L(NTC2008, 2);
    L.tipo("G1", CARICO_PP, kG1);
    L.tipo("Qab", CARICO_VAR, kQab);
    L.condizione("G1", "G1", true, true);
    L.condizione("Q", "Qab");
    PassiGenerazione passi;
    passi.str = passi.equ = passi.geo = true;
    // STR (1.3 | 1.0, 1.5); EQU (1.1 | 0.9, 1.5); GEO (1.0 | 1.0, 1.3): the
    // first GEO combination equals the second and goes.
    EXPECT_EQ(L.genera(passi), 1);
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.3, 1.5}, {1.0, 1.5}, {1.1, 1.5}, {0.9, 1.5}, {1.0, 1.3}}));
    EXPECT_EQ(LavoroGenerazione::sismiche(L.slu), (std::vector<int>{0, 0, 0, 0, 0}));
}

// NTC 2005: every factor is multiplied by gammaE (SLU in the SLU list, SLE
// with the SLE factors in the serviceability lists); variables take psi2
// seismic in the seismic combinations.
TEST(GeneraCombinazioni, Ntc2005WithGammaE)
{
    LavoroGenerazione L(NTC2005, 1);
    L.tipo("G1", CARICO_PP, {.fStr = 1.0, .uStr = 1.4, .gESlu = 1.1, .gESle = 1.2, .fSle = 0.9, .uSle = 1.1});
    L.tipo("Q", CARICO_VAR,
           {.uStr = 1.5, .psi0 = 0.7, .psi1 = 0.5, .psi2 = 0.2, .psi2s = 0.3, .gESlu = 1.1, .gESle = 1.2, .fSle = 0.0,
            .uSle = 1.0, .sotto = VAR_ALTRO});
    L.tipo("Ex", CARICO_EX);
    L.condizione("G1", "G1", true, true);
    L.condizione("Q", "Q");
    L.condizione("EX", "Ex", true, false, true);
    PassiGenerazione passi;
    passi.str = passi.sismica = passi.rara = passi.frequente = passi.quasiPermanente = true;
    EXPECT_EQ(L.genera(passi, 1.2), 0);
    // STR: G1 1.1*1.4 = 1.54 | 1.1*1.0 = 1.1; Q leader 1.1*1.5 = 1.65.
    // Seismic, gamma 1.2: G1 1, Q psi2 seismic 0.3, Ex +-1.2.
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.54, 1.65, 0}, {1.1, 1.65, 0}, {1, 0.3, 1.2}, {1, 0.3, -1.2}}));
    EXPECT_EQ(LavoroGenerazione::sismiche(L.slu), (std::vector<int>{0, 0, 1, 1}));
    // Rare: G1 1.2*1.1 = 1.32 | 1.2*0.9 = 1.08; Q leader 1.2*1.0*1 = 1.2.
    EXPECT_TRUE(stessiVettori(L.vettori(L.rara), {{1.32, 1.2, 0}, {1.08, 1.2, 0}}));
    // Frequent: Q leader psi1: 1.2*1.0*0.5 = 0.6.
    EXPECT_TRUE(stessiVettori(L.vettori(L.frequente), {{1.32, 0.6, 0}, {1.08, 0.6, 0}}));
    // Quasi-permanent: Q psi2: 1.2*1.0*0.2 = 0.24.
    EXPECT_TRUE(stessiVettori(L.vettori(L.quasiPermanente), {{1.32, 0.24, 0}, {1.08, 0.24, 0}}));
}

// D.M. 1996 without Ordinanza: the seismic combinations are the static STR
// ones (a non-leading wind at 0) with +-gamma on Ex and +gamma on Ey.
TEST(GeneraCombinazioni, Dm96WithoutOrdinanza)
{
    LavoroGenerazione L(DM96, 0);
    L.tipo("G2", CARICO_PERM, {.fStr = 1.0, .uStr = 1.4});
    L.tipo("Q", CARICO_VAR, {.uStr = 1.5, .psi0 = 0.7, .sotto = VAR_ALTRO});
    L.tipo("W", CARICO_VAR, {.uStr = 1.5, .psi0 = 0.6, .sotto = VAR_VENTO});
    L.tipo("Ex", CARICO_EX);
    L.tipo("Ey", CARICO_EY);
    L.condizione("G", "G2");
    L.condizione("Q", "Q");
    L.condizione("W", "W");
    L.condizione("EX", "Ex", true, false, true);
    L.condizione("EY", "Ey");
    PassiGenerazione passi;
    passi.str = passi.sismica = true;
    EXPECT_EQ(L.genera(passi, 1.5), 0);
    // STR, wind flag off: lead Q (1.4, 1.5, 0.6*1.5 = 0.9); lead W (1.4,
    // 0.7*1.5 = 1.05, 1.5). Seismic statics, wind flag on: lead Q (1.4, 1.5,
    // 0); lead W (1.4, 1.05, 1.5); then Ex +1.5 on both, Ex -1.5 on both,
    // Ey +1.5 on both.
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.4, 1.5, 0.9, 0, 0},
                                                {1.4, 1.05, 1.5, 0, 0},
                                                {1.4, 1.5, 0, 1.5, 0},
                                                {1.4, 1.05, 1.5, 1.5, 0},
                                                {1.4, 1.5, 0, -1.5, 0},
                                                {1.4, 1.05, 1.5, -1.5, 0},
                                                {1.4, 1.5, 0, 0, 1.5},
                                                {1.4, 1.05, 1.5, 0, 1.5}}));
    EXPECT_EQ(LavoroGenerazione::sismiche(L.slu), (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1}));
}

// D.M. 1996 with Ordinanza: gammaE is not applied; the seismic rotation
// with Ez; variables psi2 seismic; with opzioneOmettiFavorevoli a variant
// without the favourable variable.
TEST(GeneraCombinazioni, Dm96WithOrdinanza)
{
    LavoroGenerazione L(DM96, 1);
    {
        ParametriLavoro nuoviParametri = L.p.contesto.parametri();
        nuoviParametri.opzioneOmettiFavorevoli = 1;
        L.p.contesto.impostaParametri(nuoviParametri);
    }
    L.tipo("G1", CARICO_PP, {.fStr = 1.0, .uStr = 1.4, .gESlu = 1.1});
    L.tipo("Q", CARICO_VAR, {.uStr = 1.5, .psi0 = 0.7, .psi2 = 0.2, .psi2s = 0.3, .sotto = VAR_ALTRO});
    L.tipo("Ex", CARICO_EX);
    L.tipo("Ey", CARICO_EY);
    L.tipo("Ez", CARICO_EZ);
    L.condizione("G1", "G1");
    L.condizione("Q", "Q", true, true);
    L.condizione("EX", "Ex", true, false, true);
    L.condizione("EY", "Ey");
    L.condizione("EZ", "Ez", true, false, true);
    PassiGenerazione passi;
    passi.str = passi.sismica = passi.sld = true;
    EXPECT_EQ(L.genera(passi, 1.0), 0);
    // STR (gammaE ignored outside NTC 2005): (1.4, 1.5) and the favourable
    // branch of the leader (1.4, 0).
    // Seismic: Q {0.3, 0 (omitted)}; lead Ex: Ex +-1, Ey 0.3, Ez +-0.3;
    // lead Ey: Ex +-0.3, Ey 1, Ez +-0.3; lead Ez: Ex +-0.3, Ey 0.3, Ez +-1.
    Vettori sismiche;
    for (int guida = 0; guida < 3; ++guida)
        for (double q : {0.3, 0.0})
            for (double sx : {1.0, -1.0})
                for (double sz : {1.0, -1.0}) {
                    const double ex = guida == 0 ? 1.0 : 0.3, ey = guida == 1 ? 1.0 : 0.3, ez = guida == 2 ? 1.0 : 0.3;
                    sismiche.push_back({1, q, sx * ex, ey, sz * ez});
                }
    Vettori slu = {{1.4, 1.5, 0, 0, 0}, {1.4, 0, 0, 0, 0}};
    slu.insert(slu.end(), sismiche.begin(), sismiche.end());
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), slu));
    EXPECT_TRUE(stessiVettori(L.vettori(L.sld), sismiche));
    EXPECT_EQ(LavoroGenerazione::sismiche(L.sld), std::vector<int>(24, 1));
}

// Allowable stresses (the dialog runs them with code 0 and variant 0):
// factors 1; favourable F 0 for variables and, with the option, for G2;
// the seismic combinations are the static ones with +-gamma on Ex and Ey,
// without wind (leading or not), as the dialog's note tells the user.
TEST(GeneraCombinazioni, AllowableStresses)
{
    LavoroGenerazione L(DM96, 0, TENSIONI_AMMISSIBILI);
    {
        ParametriLavoro nuoviParametri = L.p.contesto.parametri();
        nuoviParametri.opzioneOmettiFavorevoli = 1;
        L.p.contesto.impostaParametri(nuoviParametri);
    }
    L.tipo("G1", CARICO_PP, kG1);
    L.tipo("G2", CARICO_PERM, kG2);
    L.tipo("Q", CARICO_VAR, {.uStr = 1.5, .psi0 = 0.7, .sotto = VAR_ALTRO});
    L.tipo("W", CARICO_VAR, {.uStr = 1.5, .psi0 = 0.6, .sotto = VAR_VENTO});
    L.tipo("Ex", CARICO_EX);
    L.tipo("Ey", CARICO_EY);
    L.condizione("G1", "G1", true, true);
    L.condizione("G2", "G2", true, true);
    L.condizione("Q", "Q");
    L.condizione("W", "W");
    L.condizione("EX", "Ex", true, false, true);
    L.condizione("EY", "Ey", true, false, true);
    PassiGenerazione passi;
    passi.str = passi.sismica = true;
    EXPECT_EQ(L.slu.codiceLista, LISTA_TENSIONI_AMMISSIBILI);
    const std::int32_t tolte = L.genera(passi, 1.5);
    // Static: G1 {1, 1 fav}, G2 {1, 0 fav}; lead Q: Q 1, W psi0 0.6; lead W:
    // Q 0.7, W 1. Eight made: 1 (1,1,1,0.6) 2 (1,0,1,0.6) 3 = 1, 4 = 2,
    // 5 (1,1,0.7,1) 6 (1,0,0.7,1) 7 = 5, 8 = 6: 1, 2, 5, 6 removed.
    // Seismic statics, wind 0: lead Q (1,1,1,0) (1,0,1,0) twice; lead W
    // (1,1,0.7,0) (1,0,0.7,0) twice; with Ex +1.5, -1.5, Ey +1.5, -1.5: 32,
    // of which the same four of every eight go: 16 removed.
    const Vettori statiche = {{1, 1, 1, 0.6}, {1, 0, 1, 0.6}, {1, 1, 0.7, 1}, {1, 0, 0.7, 1}};
    const Vettori senzaVento = {{1, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 0.7, 0}, {1, 0, 0.7, 0}};
    Vettori slu;
    for (const auto &s : statiche)
        slu.push_back({s[0], s[1], s[2], s[3], 0, 0});
    for (int pos : {4, 5})
        for (double g : {1.5, -1.5})
            for (const auto &s : senzaVento) {
                std::vector<double> v = {s[0], s[1], s[2], s[3], 0, 0};
                v[std::size_t(pos)] = g;
                slu.push_back(v);
            }
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), slu));
    std::vector<int> flag(4, 0);
    flag.insert(flag.end(), 16, 1);
    EXPECT_EQ(LavoroGenerazione::sismiche(L.slu), flag);
    EXPECT_EQ(tolte, 4 + 16);
}

// The accidental pass: an accidental condition takes part (1.0 outside
// NTC 2005), variables psi2, permanents 1; it is 0 in every other pass.
// Without an active variable the first active permanent leads.
TEST(GeneraCombinazioni, AccidentalPass)
{
    for (bool conVariabile : {true, false}) {
        SCOPED_TRACE(conVariabile ? "with a variable" : "without");
        LavoroGenerazione L(NTC2018, 7);
        L.tipo("G1", CARICO_PP, kG1);
        L.tipo("Qab", CARICO_VAR, kQab);
        L.tipo("Ad", CARICO_ECC, {.uStr = 1.0, .uEqu = 1.0, .uGeo = 1.0});
        L.condizione("G1", "G1");
        L.condizione("Q", "Qab", conVariabile);
        L.condizione("AD", "Ad", true, true, true);
        PassiGenerazione passi;
        passi.str = passi.eccezionale = true;
        // STR: AD 0 (one branch only); lead Q (1.3, 1.5, 0) or lead G1
        // (1.3, 0, 0). Accidental: G1 1, Q psi2 0.3, AD {+1, -1, +1 fav,
        // -1 fav} (F is 1 for a kind that is neither a variable nor a G2):
        // the first two equal the last two and go.
        EXPECT_EQ(L.genera(passi), 2);
        const double q = conVariabile ? 1.5 : 0.0;
        EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.3, q, 0}}));
        const double qe = conVariabile ? 0.3 : 0.0;
        EXPECT_TRUE(stessiVettori(L.vettori(L.eccezionale), {{1, qe, 1}, {1, qe, -1}}));
        EXPECT_EQ(leggiFile(L.p.lavoro("coeffCombEcc.im")), "");
    }
}

// Two leaders, duplicates and the two options that zero variables.
TEST(GeneraCombinazioni, ZeroVariablesOption)
{
    for (int opzione : {1, 0}) {
        SCOPED_TRACE(opzione);
        LavoroGenerazione L(NTC2018, 7);
        {
            ParametriLavoro nuoviParametri = L.p.contesto.parametri();
            nuoviParametri.opzioneAnnullaVariabili = std::uint8_t(opzione);
            L.p.contesto.impostaParametri(nuoviParametri);
        }
        L.tipo("G1", CARICO_PP, kG1);
        L.tipo("Qab", CARICO_VAR, kQab);
        L.condizione("G1", "G1");
        L.condizione("Q1", "Qab", true, true);
        L.condizione("Q2", "Qab", true, true);
        PassiGenerazione passi;
        passi.str = true;
        const std::int32_t tolte = L.genera(passi);
        if (opzione) {
            // Lead Q1: (1.5, 1.05), (1.5, 0), (0, 0) [its favourable branch
            // zeroes Q2]; lead Q2: (1.05, 1.5), (0, 0) [Q1 zeroed], (0, 1.5),
            // (0, 0). (0, 0) three times: the first two go.
            EXPECT_EQ(tolte, 2);
            EXPECT_TRUE(stessiVettori(L.vettori(L.slu),
                                      {{1.3, 1.5, 1.05}, {1.3, 1.5, 0}, {1.3, 1.05, 1.5}, {1.3, 0, 1.5}, {1.3, 0, 0}}));
        } else {
            // Lead Q1: (1.5, 1.05), (1.5, 0), (0, 1.05), (0, 0); lead Q2:
            // (1.05, 1.5), (1.05, 0), (0, 1.5), (0, 0): the first (0, 0) goes.
            EXPECT_EQ(tolte, 1);
            EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.3, 1.5, 1.05},
                                                        {1.3, 1.5, 0},
                                                        {1.3, 0, 1.05},
                                                        {1.3, 1.05, 1.5},
                                                        {1.3, 1.05, 0},
                                                        {1.3, 0, 1.5},
                                                        {1.3, 0, 0}}));
        }
    }
}

// opzioneOmettiFavorevoli in the seismic combinations: a variant without
// each favourable variable and each G2 whose favourable STR factor is 0.
TEST(GeneraCombinazioni, OmitFavourableOption)
{
    for (int opzione : {1, 0}) {
        SCOPED_TRACE(opzione);
        LavoroGenerazione L(NTC2018, 7);
        {
            ParametriLavoro nuoviParametri = L.p.contesto.parametri();
            nuoviParametri.opzioneOmettiFavorevoli = std::uint8_t(opzione);
            L.p.contesto.impostaParametri(nuoviParametri);
        }
        L.tipo("G1", CARICO_PP, kG1);
        L.tipo("G2zero", CARICO_PERM, {.fStr = 0.0, .uStr = 1.5});
        L.tipo("G2", CARICO_PERM, kG2);
        L.tipo("Qab", CARICO_VAR, kQab);
        L.tipo("Ex", CARICO_EX);
        L.condizione("G1", "G1", true, true);
        L.condizione("G2a", "G2zero", true, true);
        L.condizione("G2b", "G2", true, true);
        L.condizione("Q", "Qab", true, true);
        L.condizione("EX", "Ex");
        PassiGenerazione passi;
        passi.sld = true;
        EXPECT_EQ(L.genera(passi), 0);
        // Lead Ex: G1 1 (never omitted), G2a {1, 0}, G2b 1 (its favourable
        // STR factor is 0.8), Q {psi2 0.3, 0}, Ex 1.
        if (opzione)
            EXPECT_TRUE(stessiVettori(L.vettori(L.sld),
                                      {{1, 1, 1, 0.3, 1}, {1, 1, 1, 0, 1}, {1, 0, 1, 0.3, 1}, {1, 0, 1, 0, 1}}));
        else
            EXPECT_TRUE(stessiVettori(L.vettori(L.sld), {{1, 1, 1, 0.3, 1}}));
    }
}

// Etx and Ety: 0 with the torsion option off; with it on, gamma with their
// own direction leading, 0.3 gamma otherwise (Ez leading too).
TEST(GeneraCombinazioni, TorsionOnAndOff)
{
    for (int torsione : {1, 0}) {
        SCOPED_TRACE(torsione);
        LavoroGenerazione L(NTC2018, 7);
        {
            OpzioniProgramma nuoveOpzioni = L.p.contesto.opzioni();
            nuoveOpzioni.coeffTorsione = std::uint8_t(torsione);
            L.p.contesto.impostaOpzioni(nuoveOpzioni);
        }
        L.tipo("G1", CARICO_PP, kG1);
        L.tipo("Ex", CARICO_EX);
        L.tipo("Ey", CARICO_EY);
        L.tipo("Ez", CARICO_EZ);
        L.tipo("Etx", CARICO_ETX);
        L.tipo("Ety", CARICO_ETY);
        for (const char *c : {"G1", "Ex", "Ey", "Ez", "Etx", "Ety"})
            L.condizione(c, c);
        PassiGenerazione passi;
        passi.sismica = true;
        EXPECT_EQ(L.genera(passi, 2.0), 0);
        // gamma 2: leading direction 2, the others 0.3*2 = 0.6.
        const double t = torsione ? 1.0 : 0.0;
        EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1, 2, 0.6, 0.6, 2 * t, 0.6 * t},
                                                    {1, 0.6, 2, 0.6, 0.6 * t, 2 * t},
                                                    {1, 0.6, 0.6, 2, 0.6 * t, 0.6 * t}}));
        EXPECT_EQ(LavoroGenerazione::sismiche(L.slu), (std::vector<int>{1, 1, 1}));
    }
}

// A seismic direction whose condition is inactive, or missing, leads nothing;
// only the first condition of a kind can lead.
TEST(GeneraCombinazioni, InactiveOrMissingDirectionsLeadNothing)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    L.tipo("Ex", CARICO_EX);
    L.tipo("Ey", CARICO_EY);
    L.condizione("G1", "G1");
    L.condizione("EX", "Ex", false);
    L.condizione("EY", "Ey");
    L.condizione("EX2", "Ex");
    PassiGenerazione passi;
    passi.sismica = true;
    EXPECT_EQ(L.genera(passi), 0);
    // Only Ey leads: EX inactive 0, EY 1, EX2 0.3.
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1, 0, 1, 0.3}}));
}

// Conditions without a load type, or whose type has no kind, contribute 0
// in every pass and never branch.
TEST(GeneraCombinazioni, AConditionWithoutAKindContributesZeroEverywhere)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    L.tipo("Qab", CARICO_VAR, kQab);
    L.tipo("Ex", CARICO_EX);
    L.tipo("Nessuno", CARICO_NON_DEFINITO, {.fStr = 1, .uStr = 1, .psi2 = 1, .psi2s = 1});
    L.tipo("Strano", 12, {.fStr = 1, .uStr = 1});
    L.condizione("G1", "G1");
    L.condizione("Q", "Qab");
    L.condizione("X", "Manca", true, true, true);
    L.condizione("Y", "Nessuno", true, true, true);
    L.condizione("Z", "Strano", true, true, true);
    L.condizione("EX", "Ex");
    PassiGenerazione passi;
    passi.str = passi.sismica = passi.rara = passi.sld = passi.eccezionale = true;
    L.m.condizioni.assegnaTipologie();
    L.msg.svuota();
    EXPECT_EQ(L.genera(passi), 0);
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.3, 1.5, 0, 0, 0, 0}, {1, 0.3, 0, 0, 0, 1}}));
    EXPECT_TRUE(stessiVettori(L.vettori(L.rara), {{1, 1, 0, 0, 0, 0}}));
    EXPECT_TRUE(stessiVettori(L.vettori(L.eccezionale), {{1, 0.3, 0, 0, 0, 0}}));
    EXPECT_TRUE(stessiVettori(L.vettori(L.sld), {{1, 0.3, 0, 0, 0, 1}}));
}

// A job of more than 50 conditions held in memory: the generation works on
// the first 50 and never writes past them.
TEST(GeneraCombinazioni, AtMostFiftyConditions)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    for (int i = 0; i < 52; ++i)
        L.condizione(formatta("G%d", i).c_str(), "G1");
    PassiGenerazione passi;
    passi.str = passi.sismica = true;
    EXPECT_EQ(L.m.combinazioni.numeroCondizioniGenerazione(), 50);
    EXPECT_EQ(L.genera(passi), 0);
    ASSERT_EQ(L.slu.contaElementi(), 1);
    const VistaCombinazione c = std::as_const(L.slu).combinazione(0);
    EXPECT_EQ(c.numeroCoefficienti(), 50);
    EXPECT_EQ(c.coeff(49), 1.3);
}

// Nothing to do: no message, nothing removed, only the SLU file.
TEST(GeneraCombinazioni, EveryPassOffCreatesOnlyTheSluFile)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    L.condizione("G1", "G1");
    bool esito = false;
    EXPECT_EQ(L.genera(PassiGenerazione{}, 1.0, &esito), 0);
    EXPECT_TRUE(esito);
    EXPECT_TRUE(L.slu.isVuota());
    EXPECT_TRUE(L.msg.messaggi.empty());
    EXPECT_TRUE(esiste(L.p.lavoro("coeffCombSLU.im")));
    for (const char *f : {"coeffCombEcc.im", "coeffCombRARE.im", "coeffCombFREQ.im", "coeffCombQPERM.im",
                          "coeffCombSLD.im"})
        EXPECT_FALSE(esiste(L.p.lavoro(f))) << f;
    // No active condition: no combination, no message.
    L.flag[0].attiva = 0;
    PassiGenerazione tutti;
    tutti.str = tutti.equ = tutti.geo = tutti.sismica = tutti.eccezionale = true;
    tutti.rara = tutti.frequente = tutti.quasiPermanente = tutti.sld = true;
    EXPECT_EQ(L.genera(tutti), 0);
    for (const GestCombinazioni2 *l : {&L.slu, &L.rara, &L.frequente, &L.quasiPermanente, &L.sld, &L.eccezionale})
        EXPECT_TRUE(l->isVuota());
    EXPECT_TRUE(L.msg.messaggi.empty());
}

// What the editor held: a combination the run makes again goes (the new
// one stays at its place) and is counted; an empty one goes too. Running
// twice leaves one set.
TEST(GeneraCombinazioni, HeldCombinationsAndRunningTwice)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    L.tipo("Qab", CARICO_VAR, kQab);
    L.condizione("G1", "G1", true, true);
    L.condizione("Q", "Qab");
    auto tieni = [&](std::int32_t id, double a, double b) {
        const Combinazione2 c = L.slu.combinazione(L.slu.inserisci(id));
        c.setCoeff(0, a);
        c.setCoeff(1, b);
    };
    tieni(1, 2.0, 2.0);
    tieni(2, 1.0, 1.5005); // within 0.001 of (1.0, 1.5)
    tieni(3, 0.0005, -0.001); // empty
    PassiGenerazione passi;
    passi.str = true;
    // STR: (1.3, 1.5), (1.0, 1.5). Held 2 equals the second, held 3 is empty.
    EXPECT_EQ(L.genera(passi), 2);
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{2, 2}, {1.3, 1.5}, {1.0, 1.5}}));
    // The second run's combinations equal the first run's: these go.
    EXPECT_EQ(L.genera(passi), 2);
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{2, 2}, {1.3, 1.5}, {1.0, 1.5}}));
    EXPECT_TRUE(L.slu.verificaCoerenza());
}
