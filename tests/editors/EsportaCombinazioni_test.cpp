// The combination editor's exports: the text file in both layouts and the
// SpreadsheetML sheets of its six grids.
#include "LavoroEditor.h"
#include "editors/EditorCombinazioni.h"
#include "editors/EsportaCombinazioni.h"

#include <gtest/gtest.h>

using P = EditorCombinazioni;

namespace {
// Three conditions (Ex stays out of the SLE lists); two SLU combinations,
// one rare.
struct Lavoro : LavoroEditor
{
    explicit Lavoro(std::int32_t metodo = STATI_LIMITE) : LavoroEditor(metodo)
    {
        condizione("G", "G1");
        condizione("Q", "Q");
        condizione("E", "Ex");
        combinazione(DatiCombiGlob::SLU, {1.35, 1.5, 0.0});
        combinazione(DatiCombiGlob::SLU, {1.0, -12.25, 1.0});
        combinazione(DatiCombiGlob::RARA, {1.0, 100.0, 0.3});
    }
};

// The blocks of the grids without combinations: the title, in the columns
// layout one empty line per condition, then the empty line.
const char *kBlocchiVuotiColonne = "S.l.e. Frequenti\r\n\r\n\r\n\r\n\r\n"
                                   "S.l.e. Quasi Permanenti\r\n\r\n\r\n\r\n\r\n";
} // namespace

TEST(EsportaCombinazioni, CombinationsInColumns)
{
    Lavoro l;
    P e(l.m);
    // Written by hand: "%7.3f" each; -12.25 fills its seven places and gets
    // a blank before it; 100 begins its line and needs none.
    const std::string atteso = std::string("S.l.u.\r\n"
                                           "  1.350  1.000\r\n"
                                           "  1.500 -12.250\r\n"
                                           "  0.000  1.000\r\n"
                                           "\r\n") +
                               kBlocchiVuotiColonne +
                               "S.l.e. Rare\r\n"
                               "  1.000\r\n"
                               "100.000\r\n"
                               "  0.000\r\n" // the excluded condition's empty cell
                               "\r\n"
                               "S.l.d.\r\n\r\n\r\n\r\n\r\n"
                               "S.l.u. Eccezionali\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(testoEsportazione(e, COMBINAZIONI_SU_COLONNE), atteso);
}

TEST(EsportaCombinazioni, CombinationsInRows)
{
    Lavoro l;
    P e(l.m);
    const std::string atteso = "S.l.u.\r\n"
                               "  1.350  1.500  0.000\r\n"
                               "  1.000 -12.250  1.000\r\n"
                               "\r\n"
                               "S.l.e. Frequenti\r\n\r\n"
                               "S.l.e. Quasi Permanenti\r\n\r\n"
                               "S.l.e. Rare\r\n"
                               "  1.000 100.000  0.000\r\n"
                               "\r\n"
                               "S.l.d.\r\n\r\n"
                               "S.l.u. Eccezionali\r\n\r\n";
    EXPECT_EQ(testoEsportazione(e, COMBINAZIONI_SU_RIGHE), atteso);
}

TEST(EsportaCombinazioni, ValuesAsTheCellsShowThem)
{
    LavoroEditor l;
    l.condizione("G", "G1");
    l.condizione("Q", "Q");
    l.condizione("E", "Ex");
    l.combinazione(DatiCombiGlob::SLU, {1.2346, -0.0004, -0.0});
    P e(l.m);
    // 1.2346 shows as 1.235; -0.0004 as 0.00 and so does -0: a zero has no sign.
    EXPECT_EQ(testoStato("S.l.u.", e.griglia(P::PAGINA_SLU), COMBINAZIONI_SU_RIGHE),
              "S.l.u.\r\n  1.235  0.000  0.000\r\n\r\n");
}

TEST(EsportaCombinazioni, AllSixBlocksUnderAllowableStressesToo)
{
    Lavoro l(TENSIONI_AMMISSIBILI);
    P e(l.m);
    const std::string t = testoEsportazione(e, COMBINAZIONI_SU_RIGHE);
    EXPECT_EQ(t.rfind("S.l.u.\r\n", 0), 0u);
    for (const char *titolo : {"S.l.e. Frequenti", "S.l.e. Quasi Permanenti", "S.l.e. Rare", "S.l.d.",
                               "S.l.u. Eccezionali"})
        EXPECT_NE(t.find(std::string("\r\n") + titolo + "\r\n"), std::string::npos) << titolo;
    // The hidden rare grid is written with its combination.
    EXPECT_NE(t.find("S.l.e. Rare\r\n  1.000 100.000  0.000\r\n"), std::string::npos);
}

// Two coefficients never touch, whatever their width: a reader splits the
// line at the blanks. Those that fit their seven places are written as
// "%7.3f" writes them.
TEST(EsportaCombinazioni, NeighbouringCoefficientsNeverTouch)
{
    const struct
    {
        double coefficienti[3];
        const char *riga;
    } casi[] = {
        {{1.5, -9.999, 99.999}, "  1.500 -9.999 99.999"},      // all fit: as ever
        {{1.5, -10.0, 2.0}, "  1.500 -10.000  2.000"},
        {{-10.0, -10.0, -10.0}, "-10.000 -10.000 -10.000"},  // the first begins the line
        {{100.0, 1000.0, -12345.5}, "100.000 1000.000 -12345.500"},
    };
    for (const auto &c : casi) {
        LavoroEditor l;
        l.condizione("G", "G1");
        l.condizione("Q", "Q");
        l.condizione("G", "G2");
        l.combinazione(DatiCombiGlob::SLU, {c.coefficienti[0], c.coefficienti[1], c.coefficienti[2]});
        P e(l.m);
        EXPECT_EQ(testoStato("S.l.u.", e.griglia(P::PAGINA_SLU), COMBINAZIONI_SU_RIGHE),
                  std::string("S.l.u.\r\n") + c.riga + "\r\n\r\n");
    }
    // In columns, each line is a condition: the same rule along it.
    LavoroEditor l;
    l.condizione("G", "G1");
    l.combinazione(DatiCombiGlob::SLU, {-10.0});
    l.combinazione(DatiCombiGlob::SLU, {-10.0});
    l.combinazione(DatiCombiGlob::SLU, {1.0});
    P e(l.m);
    EXPECT_EQ(testoStato("S.l.u.", e.griglia(P::PAGINA_SLU), COMBINAZIONI_SU_COLONNE),
              "S.l.u.\r\n-10.000 -10.000  1.000\r\n\r\n");
}

TEST(EsportaCombinazioni, SixSheetsOfTheGrids)
{
    Lavoro l;
    P e(l.m);
    const std::vector<FoglioXml> fogli = fogliXmlCombinazioni(e);
    ASSERT_EQ(fogli.size(), 6u);
    const char *nomi[] = {"S.l.u.", "S.l.e. Frequenti", "S.l.e. Quasi Permanenti", "S.l.e. Rare", "S.l.d.",
                          "S.l.u. Eccezionali"};
    const int colonne[] = {2, 0, 0, 1, 0, 0};
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(fogli[std::size_t(p)].nome, nomi[p]);
        EXPECT_EQ(fogli[std::size_t(p)].colonne, colonne[p]);
        EXPECT_EQ(fogli[std::size_t(p)].righe, 3);
    }
    // Rare: condition rows, the excluded Ex as 0.
    const std::string rare = testoFoglioXml(fogli[3]);
    const std::string cella = "\r\n<Cell ss:StyleID=\"Decimali6\"><Data ss:Type=\"Number\">";
    EXPECT_NE(rare.find("\r\n<Row>" + cella + "1.000000</Data></Cell>\r\n</Row>" + "\r\n<Row>" + cella +
                        "100.000000</Data></Cell>\r\n</Row>" + "\r\n<Row>" + cella +
                        "0.000000</Data></Cell>\r\n</Row>\r\n</Table>"),
              std::string::npos)
        << rare;
    // SLU: row 2 holds the second condition of both combinations.
    const std::string slu = testoFoglioXml(fogli[0]);
    EXPECT_NE(slu.find("\r\n<Row>" + cella + "1.500000</Data></Cell>" + cella + "-12.250000</Data></Cell>\r\n</Row>"),
              std::string::npos)
        << slu;
    // An empty grid: no column, a row per condition.
    const std::string sld = testoFoglioXml(fogli[4]);
    EXPECT_NE(sld.find("ss:ExpandedColumnCount=\"0\" ss:ExpandedRowCount=\"3\""), std::string::npos);
    EXPECT_NE(sld.find("\r\n<Row>\r\n</Row>\r\n<Row>\r\n</Row>\r\n<Row>\r\n</Row>\r\n</Table>"), std::string::npos);
}
