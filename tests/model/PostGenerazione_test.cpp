// The post steps of a generation pass: contemporaneity splitting, the
// G1/G2-together rule, copying and moving into the target, the seismic flag.
#include "LavoroGenerazione.h"

#include <gtest/gtest.h>

namespace {

const Fattori kG1 = {.fStr = 1.0, .uStr = 1.3, .fEqu = 0.9, .uEqu = 1.1, .fGeo = 1.0, .uGeo = 1.0};
const Fattori kG2 = {.fStr = 0.8, .uStr = 1.5, .fEqu = 0.8, .uEqu = 1.5, .fGeo = 0.8, .uGeo = 1.3};
const Fattori kQab = {.uStr = 1.5, .psi0 = 0.7, .psi1 = 0.5, .psi2 = 0.3, .sotto = VAR_ALTRO};

Combinazione2 aggiungi(GestCombinazioni2 &l, const std::vector<double> &c, const std::vector<int> &fav = {})
{
    const int p = l.inserisci(l.idMassimo() + 1);
    EXPECT_GE(p, 0);
    const Combinazione2 k = l.combinazione(p);
    for (std::size_t i = 0; i < c.size(); ++i)
        k.setCoeff(int(i), c[i]);
    for (std::size_t i = 0; i < fav.size(); ++i)
        k.setFavorevole(int(i), std::uint8_t(fav[i]));
    return k;
}

std::vector<int> favorevoli(const VistaCombinazione &c, int n)
{
    std::vector<int> f;
    for (int i = 0; i < n; ++i)
        f.push_back(c.favorevole(i));
    return f;
}

} // namespace

// Q1 and Q3 never together (entry [1][3] = 0). The three leaders give
//   1 (1.3, 1.5, 1.05, 1.05)  2 (1.3, 1.05, 1.5, 1.05)  3 (1.3, 1.05, 1.05, 1.5)
// each split into itself without Q1 (in place) and a copy without Q3 (at the
// end, in the order of the splits).
TEST(PostGenerazione, ContemporaneitySplitsInAGeneration)
{
    for (bool sotto : {false, true}) {
        SCOPED_TRACE(sotto ? "only [3][1] = 0: not read" : "[1][3] = 0");
        LavoroGenerazione L(NTC2018, 7);
        L.tipo("G1", CARICO_PP, kG1);
        L.tipo("Qab", CARICO_VAR, kQab);
        L.condizione("G1", "G1");
        L.condizione("Q1", "Qab");
        L.condizione("Q2", "Qab");
        L.condizione("Q3", "Qab");
        if (sotto)
            L.matrice[3][1] = 0;
        else
            L.matrice[1][3] = 0;
        PassiGenerazione passi;
        passi.str = true;
        EXPECT_EQ(L.genera(passi), 0);
        if (sotto)
            EXPECT_TRUE(stessiVettori(L.vettori(L.slu),
                                      {{1.3, 1.5, 1.05, 1.05}, {1.3, 1.05, 1.5, 1.05}, {1.3, 1.05, 1.05, 1.5}}));
        else
            EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.3, 0, 1.05, 1.05},
                                                        {1.3, 0, 1.5, 1.05},
                                                        {1.3, 0, 1.05, 1.5},
                                                        {1.3, 1.5, 1.05, 0},
                                                        {1.3, 1.05, 1.5, 0},
                                                        {1.3, 1.05, 1.05, 0}}));
    }
}

// Three conditions none of which may act with another, on one combination
// (1, 1, 1) with favourable flags (1, 0, 1):
//   split (0,1): copy (1, 0, 1) at the end, itself (0, 1, 1)
//   again (1,2): copy (0, 1, 0) at the end, itself (0, 0, 1)
//   the first copy (1, 0, 1), pair (0,2): copy (1, 0, 0), itself (0, 0, 1)
// An inactive position takes no part.
TEST(PostGenerazione, ContemporaneityRepeatsUntilNoPairIsLeft)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    for (const char *c : {"A", "B", "C", "D"})
        L.condizione(c, "G1");
    L.flag[3].attiva = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            L.matrice[std::size_t(i)][std::size_t(j)] = 0;
    TipiCondizioni tipi;
    tipi.fill(CARICO_PP);
    GestCombinazioni2 fase(L.p.contesto, &L.m.condizioni, LISTA_SLU);
    aggiungi(fase, {1, 1, 1, 2}, {1, 0, 1, 0});
    fase.applicaContemporaneita(L.matrice, L.flag, tipi);
    EXPECT_TRUE(stessiVettori(L.vettori(fase), {{0, 0, 1, 2}, {0, 0, 1, 2}, {0, 1, 0, 2}, {1, 0, 0, 2}}));
    // The copies carry the favourable flags.
    auto it = fase.combinazioni().begin();
    ++it;
    EXPECT_EQ(favorevoli(*it, 4), (std::vector<int>{1, 0, 1, 0}));
    ++it;
    EXPECT_EQ(favorevoli(*it, 4), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_TRUE(fase.verificaCoerenza());
}

// G1 and G2 both with the favourable flag, a leading Q:
//   (1.3, 1.5) flags (0, 0); (1.3, 0.8) (0, 1); (1.0, 1.5) (1, 0); (1.0, 0.8) (1, 1)
// With opzioneG1G2Insieme the mixed ones go (not counted as removed).
TEST(PostGenerazione, G1AndG2Together)
{
    for (int opzione : {1, 0}) {
        SCOPED_TRACE(opzione);
        LavoroGenerazione L(NTC2018, 7);
        {
            ParametriLavoro nuoviParametri = L.p.contesto.parametri();
            nuoviParametri.opzioneG1G2Insieme = std::uint8_t(opzione);
            L.p.contesto.impostaParametri(nuoviParametri);
        }
        L.tipo("G1", CARICO_PP, kG1);
        L.tipo("G2", CARICO_PERM, kG2);
        L.tipo("Qab", CARICO_VAR, kQab);
        L.condizione("G1", "G1", true, true);
        L.condizione("G2", "G2", true, true);
        L.condizione("Q", "Qab");
        PassiGenerazione passi;
        passi.str = true;
        EXPECT_EQ(L.genera(passi), 0);
        if (opzione)
            EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.3, 1.5, 1.5}, {1.0, 0.8, 1.5}}));
        else
            EXPECT_TRUE(stessiVettori(L.vettori(L.slu),
                                      {{1.3, 1.5, 1.5}, {1.3, 0.8, 1.5}, {1.0, 1.5, 1.5}, {1.0, 0.8, 1.5}}));
    }
    // An inactive G2 is not compared: G1 {1.3, 1.0} both stay.
    LavoroGenerazione L(NTC2018, 7);
    {
        ParametriLavoro nuoviParametri = L.p.contesto.parametri();
        nuoviParametri.opzioneG1G2Insieme = 1;
        L.p.contesto.impostaParametri(nuoviParametri);
    }
    L.tipo("G1", CARICO_PP, kG1);
    L.tipo("G2", CARICO_PERM, kG2);
    L.tipo("Qab", CARICO_VAR, kQab);
    L.condizione("G1", "G1", true, true);
    L.condizione("G2", "G2", false, true);
    L.condizione("Q", "Qab");
    PassiGenerazione passi;
    passi.str = true;
    L.genera(passi);
    EXPECT_TRUE(stessiVettori(L.vettori(L.slu), {{1.3, 0, 1.5}, {1.0, 0, 1.5}}));
}

// The rule compares flags whatever the coefficients; a G2 whose favourable
// factor equals the unfavourable one still goes when its flag differs.
TEST(PostGenerazione, G1AndG2TogetherComparesFlagsOnly)
{
    LavoroGenerazione L(NTC2018, 7);
    {
        ParametriLavoro nuoviParametri = L.p.contesto.parametri();
        nuoviParametri.opzioneG1G2Insieme = 1;
        L.p.contesto.impostaParametri(nuoviParametri);
    }
    L.tipo("G1", CARICO_PP, kG1);
    L.tipo("G2", CARICO_PERM, kG2);
    L.condizione("G1", "G1");
    L.condizione("G2", "G2");
    L.condizione("G2b", "G2");
    L.condizione("X", "G2", false);
    TipiCondizioni tipi;
    tipi.fill(CARICO_PERM);
    tipi[0] = CARICO_PP;
    GestCombinazioni2 fase(L.p.contesto, &L.m.condizioni, LISTA_SLU);
    aggiungi(fase, {1, 1, 1, 1}, {0, 0, 0, 1}); // the inactive X differs: stays
    aggiungi(fase, {1, 1, 1, 0}, {1, 1, 1, 0}); // all favourable: stays
    aggiungi(fase, {1, 1, 1, 0}, {0, 0, 1, 0}); // G2b differs: goes
    aggiungi(fase, {0, 0, 0, 0}, {1, 0, 1, 0}); // zero coefficients, flags differ: goes
    fase.applicaContemporaneita(L.matrice, L.flag, tipi);
    EXPECT_TRUE(stessiVettori(L.vettori(fase), {{1, 1, 1, 1}, {1, 1, 1, 0}}));
}

// Copies take coefficients and favourable flags, never the seismic flag,
// with IDs above the largest; moving gives the same and empties the source.
TEST(PostGenerazione, CopiesAndMovesGiveTheSameList)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    L.condizione("A", "G1");
    L.condizione("B", "G1");
    GestCombinazioni2 sorgente(L.p.contesto, &L.m.condizioni, LISTA_SLU);
    aggiungi(sorgente, {1.3, -1.5}, {0, 1}).setSismica(1);
    aggiungi(sorgente, {0.8, 0}, {1, 0});
    GestCombinazioni2 copie(L.p.contesto, &L.m.condizioni, LISTA_SLU);
    GestCombinazioni2 spostate(L.p.contesto, &L.m.condizioni, LISTA_SLU);
    for (GestCombinazioni2 *t : {&copie, &spostate}) {
        EXPECT_GE(t->inserisci(7), 0);
    }
    copie.aggiungiCopie(sorgente);
    spostate.trasferisciDa(sorgente);
    EXPECT_TRUE(sorgente.isVuota());
    for (GestCombinazioni2 *t : {&copie, &spostate}) {
        EXPECT_TRUE(stessiVettori(L.vettori(*t), {{0, 0}, {1.3, -1.5}, {0.8, 0}}));
        std::vector<std::int32_t> id;
        for (const VistaCombinazione c : t->combinazioni())
            id.push_back(c.id());
        EXPECT_EQ(id, (std::vector<std::int32_t>{7, 8, 9}));
        EXPECT_EQ(LavoroGenerazione::sismiche(*t), (std::vector<int>{0, 0, 0}));
        auto it = t->combinazioni().begin();
        EXPECT_EQ(favorevoli(*++it, 2), (std::vector<int>{0, 1}));
        EXPECT_EQ(favorevoli(*++it, 2), (std::vector<int>{1, 0}));
        EXPECT_TRUE(t->verificaCoerenza());
    }
}

// Copies after a list's own rows: favourable flags kept where the target
// has them and the source none, each copy one ID above the last, and the
// copies past the largest ID left out, one row short as one.
TEST(PostGenerazione, CopiesStopAtTheLargestId)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    L.condizione("A", "G1");
    L.condizione("B", "G1");
    GestCombinazioni2 sorgente(L.p.contesto, &L.m.condizioni, LISTA_SLU);
    aggiungi(sorgente, {1.3, -1.5});
    aggiungi(sorgente, {0.8, 0});
    aggiungi(sorgente, {2, 2});
    for (const bool alLimite : {false, true}) {
        SCOPED_TRACE(alLimite ? "at the largest ID" : "below it");
        GestCombinazioni2 t(L.p.contesto, &L.m.condizioni, LISTA_SLU);
        const std::int32_t primo = alLimite ? GestCombinazioni2::kIDMassimo - 1 : 4;
        ASSERT_GE(t.inserisci(primo), 0);
        t.combinazione(0).setFavorevole(1, 1);
        const std::uint64_t revisione = t.revisione();
        t.aggiungiCopie(sorgente);
        std::vector<std::int32_t> id;
        for (const VistaCombinazione c : t.combinazioni())
            id.push_back(c.id());
        if (alLimite) {
            EXPECT_EQ(id, (std::vector<std::int32_t>{primo, primo + 1}));
            EXPECT_TRUE(stessiVettori(L.vettori(t), {{0, 0}, {1.3, -1.5}}));
        } else {
            EXPECT_EQ(id, (std::vector<std::int32_t>{4, 5, 6, 7}));
            EXPECT_TRUE(stessiVettori(L.vettori(t), {{0, 0}, {1.3, -1.5}, {0.8, 0}, {2, 2}}));
        }
        EXPECT_EQ(t.idMassimo(), id.back());
        EXPECT_EQ(t.revisione(), revisione + id.size() - 1);
        auto it = t.combinazioni().begin();
        EXPECT_EQ(favorevoli(*it, 2), (std::vector<int>{0, 1}));
        EXPECT_EQ(favorevoli(*++it, 2), (std::vector<int>{0, 0}));
        EXPECT_TRUE(t.verificaCoerenza());
    }
}

// The seismic flag: set exactly when a condition of kind 5 to 9 has a
// coefficient other than 0; cleared otherwise, also where it was set.
TEST(PostGenerazione, SeismicFlag)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP, kG1);
    L.tipo("Ety", CARICO_ETY);
    L.tipo("Ex", CARICO_EX);
    L.condizione("G1", "G1");
    L.condizione("ETY", "Ety");
    L.condizione("EX", "Ex");
    L.condizione("X", "Manca");
    L.m.condizioni.assegnaTipologie();
    GestCombinazioni2 l(L.p.contesto, &L.m.condizioni, LISTA_SLD);
    aggiungi(l, {1, 0, 0, 5}).setSismica(1);
    aggiungi(l, {1, -0.3, 0, 0});
    aggiungi(l, {0, 0, 1e-9, 0});
    aggiungi(l, {1, -0.0, 0, 0});
    l.marcaSismiche();
    EXPECT_EQ(LavoroGenerazione::sismiche(l), (std::vector<int>{0, 1, 1, 0}));
}
