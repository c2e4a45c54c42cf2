// The main window's spreadsheet export of the job's lists.
#include "editors/FogliExcelLavoro.h"
#include "model/ContestoProva.h"
#include "platform/Formato.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

namespace {

// A job model on a test context, with its messages recorded; m is declared after p because members
// are built in declaration order and m takes p.contesto.
struct Lavoro
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m{p.contesto};

    // Appends n conditions with ids 1 to n and names C1 to Cn, so sheet row i holds condition i+1.
    void condizioni(int n)
    {
        for (int i = 1; i <= n; ++i) {
            auto c = m.condizioni.nuovaCondizione();
            c->setId(i);
            c->setNome(formatta("C%d", i));
            m.condizioni.insertEl(std::move(c));
        }
    }
    // Appends one combination to list lista, numbered one past the list's count, and sets
    // coefficient i for condition i; later conditions keep the combination's own values.
    void combinazione(int lista, std::vector<double> coeff)
    {
        GestCombinazioni2 &l = m.combinazioni.lista(lista);
        const Combinazione2 k = l.combinazione(l.inserisci(l.contaElementi() + 1));
        for (std::size_t i = 0; i < coeff.size(); ++i)
            k.setCoeff(int(i), coeff[i]);
    }
};

std::vector<std::string> nomi(const std::vector<FoglioXml> &f)
{
    std::vector<std::string> n;
    for (const auto &x : f)
        n.push_back(x.nome);
    return n;
}

} // namespace

TEST(FogliExcelLavoro, OnlyTheFirstListFilled)
{
    Lavoro l;
    l.condizioni(2);
    l.combinazione(DatiCombiGlob::SLU, {1.3, 1.5});
    // Only S.l.u. has a combination, so it is the only sheet: 1 column by 2 rows, and cella(1, 0)
    // is row 1 (the second condition), column 0, so 1.5.
    const auto fogli = fogliExcelLavoro(l.m.combinazioni, 2);
    ASSERT_EQ(nomi(fogli), std::vector<std::string>{"S.l.u."});
    EXPECT_EQ(fogli[0].colonne, 1);
    EXPECT_EQ(fogli[0].righe, 2);
    EXPECT_DOUBLE_EQ(fogli[0].cella(1, 0).valore, 1.5);
}

TEST(FogliExcelLavoro, RareBeforeQuasiPermanentAndCoefficientsUnrounded)
{
    Lavoro l;
    l.condizioni(3);
    for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista)
        l.combinazione(lista, {1.0 + lista, 0.1234567, 0});
    l.combinazione(DatiCombiGlob::RARA, {2, 3, 4});
    // Every list has a combination, so all six sheets come, in this order; Rare has one more,
    // giving 2 columns over 3 condition rows.
    const auto fogli = fogliExcelLavoro(l.m.combinazioni, 3);
    EXPECT_EQ(nomi(fogli), (std::vector<std::string>{"S.l.u.", "S.l.e. Frequenti", "S.l.e. Rare",
                                                     "S.l.e. Quasi Permanenti", "S.l.d.", "S.l.u. Eccezionali"}));
    const FoglioXml &rare = fogli[2];
    EXPECT_EQ(rare.colonne, 2);
    EXPECT_EQ(rare.righe, 3);
    // Rows are conditions, columns combinations in list order.
    const std::string t = testoFoglioXml(rare);
    // The first row holds each combination's first coefficient, 2 in both; the second writes
    // 0.1234567 with six decimals as 0.123457, while cella keeps it unrounded.
    EXPECT_NE(t.find("<Row>\r\n<Cell ss:StyleID=\"Decimali6\"><Data ss:Type=\"Number\">2.000000</Data></Cell>\r\n"
                     "<Cell ss:StyleID=\"Decimali6\"><Data ss:Type=\"Number\">2.000000</Data></Cell>\r\n</Row>"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("<Row>\r\n<Cell ss:StyleID=\"Decimali6\"><Data ss:Type=\"Number\">0.123457</Data></Cell>\r\n"
                     "<Cell ss:StyleID=\"Decimali6\"><Data ss:Type=\"Number\">3.000000</Data></Cell>\r\n</Row>"),
              std::string::npos);
    EXPECT_DOUBLE_EQ(rare.cella(1, 0).valore, 0.1234567);
}
