// The rules of the applied-combinations dialog: tabs shown, repeated rows
// zeroed, the text export, the exchange file, the spreadsheet sheets and
// "combapplicate.int".
#include "editors/CombiApplicate.h"
#include "editors/GrigliaValoriCaratt.h"
#include "model/LavoroGenerazione.h"
#include "platform/Formato.h"

#include <gtest/gtest.h>

namespace {

// A job of two conditions with values per section (n values), and lists
// of given sizes; combination i of a list has coefficients (i + 1, 0).
struct Lavoro
{
    LavoroGenerazione l;
    GrigliaValoriCaratt valori;

    Lavoro(std::int32_t formula, std::int32_t metodo = STATI_LIMITE) : l(NTC2008, formula, metodo)
    {
        l.tipo("Perm", CARICO_PERM);
        l.condizione("G1", "Perm");
        l.condizione("G2", "Perm");
        l.m.condizioni.assegnaTipologie();
        valori = GrigliaValoriCaratt(l.m.condizioni.nomi());
    }
    void liste(std::initializer_list<int> conte) // SLU, rare, quasi-permanent, frequent, SLD, accidental
    {
        int lista = 0;
        for (int n : conte) {
            GestCombinazioni2 &g = l.m.combinazioni.lista(lista++);
            for (int i = 0; i < n; ++i)
                aggiungi(g, {double(i + 1), 0});
        }
    }
    static void aggiungi(GestCombinazioni2 &g, std::vector<double> c)
    {
        const Combinazione2 k = g.combinazione(g.inserisci(g.contaElementi() + 1));
        for (std::size_t i = 0; i < c.size(); ++i)
            k.setCoeff(int(i), c[i]);
    }
    // Value j of G1 in section s: 10 (s + 1) + j; G2 0.
    std::unique_ptr<CombiApplicate> applica(int n, int s, int decimali)
    {
        valori.costruisciGriglia(n, s, "N,M,T");
        valori.azzeraValori(n, s, decimali);
        for (int sez = 0; sez < s; ++sez)
            for (int j = 0; j < n; ++j)
                valori.scriviNumero(valori.riga(sez, 1), j + 2, 10 * (sez + 1) + j, decimali);
        return creaCombiApplicate(valori, l.m, l.p.contesto, n, s, decimali);
    }
};

} // namespace

TEST(CombiApplicate, GridsOfTheLists)
{
    Lavoro j(2);
    j.liste({2, 0, 0, 1, 0, 0});
    const auto c = j.applica(3, 2, 2);
    // SLU: (2 + 1) x 2 rows, n + 2 columns.
    const GrigliaTesti &slu = c->griglie[CombiApplicate::GRIGLIA_SLU];
    ASSERT_EQ(slu.righe, 6);
    ASSERT_EQ(slu.colonne, 5);
    EXPECT_EQ(slu.cella(0, 0), "<P align=\"left\"> <FONT  color=\"clGreen\">Combinazione</P></FONT>");
    EXPECT_EQ(slu.cella(0, 1), "<P align=\"left\"> <FONT  color=\"clRed\">Sez</P></FONT>");
    EXPECT_EQ(slu.cella(0, 3), "<P align=\"center\"> <FONT  color=\"clBlack\">M</P></FONT>");
    EXPECT_EQ(slu.cella(5, 0), "<P align=\"center\"> <FONT  color=\"clGreen\">    2</P></FONT>");
    EXPECT_EQ(slu.cella(5, 1), "<P align=\"left\"> <FONT  color=\"clRed\">  2</P></FONT>");
    // Combination 2 (coefficient 2 on G1) of section 2: 2 x (20, 21, 22).
    EXPECT_EQ(slu.cella(5, 2), "40.00");
    EXPECT_EQ(slu.cella(5, 4), "44.00");
    EXPECT_EQ(slu.cella(3, 2), "");
    // An empty list: the header and S - 1 empty rows. The frequent grid
    // shows the frequent list (the third of the model).
    EXPECT_EQ(c->griglie[CombiApplicate::GRIGLIA_RARE].righe, 2);
    EXPECT_EQ(c->conta[CombiApplicate::GRIGLIA_FREQUENTI], 1);
    EXPECT_EQ(c->griglie[CombiApplicate::GRIGLIA_FREQUENTI].cella(1, 2), "10.00");
}

TEST(CombiApplicate, TabsShownByMethodAndVariant)
{
    const struct
    {
        std::int32_t metodo, formula;
        std::array<bool, 6> mostrate;
    } casi[] = {
        {STATI_LIMITE, 7, {true, true, true, true, true, true}},
        {STATI_LIMITE, 0, {true, true, true, true, false, true}},
        {TENSIONI_AMMISSIBILI, 1, {true, false, false, false, false, false}},
    };
    for (const auto &c : casi) {
        CombiApplicate a(c.metodo, c.formula);
        for (int g = 0; g < 6; ++g)
            EXPECT_EQ(a.mostrata(g), c.mostrate[std::size_t(g)]) << c.metodo << " " << c.formula << " " << g;
    }
}

TEST(CombiApplicate, FileOfLimitStatesVariantZero)
{
    Lavoro j(0);
    j.liste({4, 0, 0, 2, 0, 1}); // SLU 4, rare 0, quasi-permanent 0, frequent 2, SLD 0, accidental 1
    // The frequent list of the model is the third; quasi-permanent the
    // fourth of the file's blocks: put the two there.
    j.l.m.combinazioni.lista(DatiCombiGlob::FREQUENTE).eliminaTutti();
    for (int i = 0; i < 2; ++i)
        Lavoro::aggiungi(j.l.m.combinazioni.lista(DatiCombiGlob::QUASI_PERMANENTE), {1, 0});
    const auto c = j.applica(6, 2, 2);
    const CombinazioniApplicate f = c->contenutoFile();
    std::string b;
    ASSERT_TRUE(scriviCombinazioniApplicate(f, b));
    EXPECT_EQ(b.size(), 700u);
    ASSERT_EQ(f.blocchi.size(), 5u);
    const std::vector<int> conte{f.blocchi[0].conta, f.blocchi[1].conta, f.blocchi[2].conta, f.blocchi[3].conta,
                                 f.blocchi[4].conta};
    EXPECT_EQ(conte, (std::vector<int>{4, 0, 0, 2, 1}));
    // SLU, combination 3 (coefficient 3), section 2, value 5: 3 x 25.
    EXPECT_EQ(f.valore(0, 1, 2, 5), 75.0);
}

TEST(CombiApplicate, AllowableStresses)
{
    Lavoro j(1, TENSIONI_AMMISSIBILI);
    j.liste({1, 1, 1, 1, 1, 1});
    const auto c = j.applica(1, 1, 1);
    EXPECT_EQ(c->contenutoFile().blocchi.size(), 4u);
    EXPECT_EQ(c->testoMgx(0), "      1  Valori caratteristici"
                              "\n      1  Combinazioni TA"
                              "\n          10.0");
    EXPECT_EQ(c->testoTesto().substr(0, 7), "S.l.u.\n");
    const auto fogli = c->fogliXml();
    ASSERT_EQ(fogli.size(), 4u);
    EXPECT_EQ(fogli[0].nome, "S.l.u.");
    EXPECT_EQ(fogli[3].nome, "S.l.e. Rare");
}

TEST(CombiApplicate, RepeatedRowsAreZeroed)
{
    CombiApplicate c(STATI_LIMITE, 2);
    c.numCaratt = 2;
    c.numSezioni = 2;
    c.numDecimali = 2;
    c.conta[0] = 3;
    GrigliaTesti &g = c.griglie[0];
    intestaGrigliaApplicate(g, 8, 2, {"N", "M"});
    // Section 1: three equal rows. Section 2: rows 1 and 3 equal (1 and
    // 1.000 read alike), row 2 differs.
    const char *testi[][2] = {{"1", "2"}, {"1.0", "2"}, {"1", "2.00"}, {"", ""},
                              {"5", "6"}, {"5", "7"},   {"5.000", "6"}};
    for (int r = 1; r < 8; ++r)
        for (int j = 0; j < 2; ++j)
            g.cella(r, j + 2) = testi[r - 1][j];
    c.azzeraIdentiche(0);
    const std::vector<std::string> attese = {"0", "0", "0", "0", "1.00", "2.00", "", "",
                                             "0", "0", "5.00", "7.00", "5.00", "6.00"};
    std::vector<std::string> ottenute;
    for (int r = 1; r < 8; ++r)
        for (int j = 0; j < 2; ++j)
            ottenute.push_back(g.cella(r, j + 2));
    EXPECT_EQ(ottenute, attese);
}

TEST(CombiApplicate, ZeroingRunsOnTheShownGridsWithCombinations)
{
    Lavoro j(0); // SLD hidden
    j.liste({2, 2, 2, 2, 2, 2});
    const auto c = j.applica(1, 1, 2);
    c->azzeraTutteIdentiche();
    // Coefficients 1 and 2 on G1: no repeats; but everything is rewritten.
    EXPECT_EQ(c->griglie[0].cella(1, 2), "10.00");
    // Make the SLD and accidental rows equal by hand: SLD stays (hidden).
    for (int g : {CombiApplicate::GRIGLIA_SLD, CombiApplicate::GRIGLIA_ECCEZIONALI})
        for (int r : {1, 2})
            c->griglie[std::size_t(g)].cella(r, 2) = "3.00";
    c->azzeraTutteIdentiche();
    EXPECT_EQ(c->griglie[CombiApplicate::GRIGLIA_SLD].cella(1, 2), "3.00");
    EXPECT_EQ(c->griglie[CombiApplicate::GRIGLIA_ECCEZIONALI].cella(1, 2), "0");
    EXPECT_EQ(c->griglie[CombiApplicate::GRIGLIA_ECCEZIONALI].cella(2, 2), "3.00");
}

TEST(CombiApplicate, TextExport)
{
    Lavoro j(0);
    j.liste({2, 0, 0, 0, 0, 0});
    const auto c = j.applica(2, 2, 2);
    const std::string slu = c->testoTestoStato(CombiApplicate::GRIGLIA_SLU, "S.l.u.");
    EXPECT_EQ(slu, "S.l.u.\n"
                   "Sezione   1\n"
                   "         10.00         11.00\n"
                   "         20.00         22.00\n"
                   "\n"
                   "Sezione   2\n"
                   "         20.00         21.00\n"
                   "         40.00         42.00\n"
                   "\n\n");
    // An empty list: the section headings only.
    EXPECT_EQ(c->testoTestoStato(CombiApplicate::GRIGLIA_RARE, "S.l.e. Rare"),
              "S.l.e. Rare\nSezione   1\n\nSezione   2\n\n\n");
    // The grids in order; SLD left out with formula variant 0.
    const std::string tutto = c->testoTesto();
    EXPECT_EQ(tutto.find("S.l.u.\n"), 0u);
    const auto freq = tutto.find("S.l.e. Frequenti\n");
    const auto qp = tutto.find("S.l.e. Quasi Permanenti\n");
    const auto rare = tutto.find("S.l.e. Rare\n");
    const auto ecc = tutto.find("S.l.u. Eccezionali\n");
    EXPECT_TRUE(freq < qp && qp < rare && rare < ecc && ecc != std::string::npos);
    EXPECT_EQ(tutto.find("S.l.d."), std::string::npos);
    EXPECT_EQ(conFineRigaWindows("a\nb\n"), "a\r\nb\r\n");
}

TEST(CombiApplicate, ExchangeFile)
{
    Lavoro j(2);
    j.liste({2, 1, 0, 0, 3, 3});
    const auto c = j.applica(2, 3, 1);
    EXPECT_EQ(c->testoMgx(0), "      2  Valori caratteristici"
                              "\n      6  Combinazioni SLU"
                              "\n          10.0          11.0\n          20.0          22.0"
                              "\n          20.0          21.0\n          40.0          42.0"
                              "\n          30.0          31.0\n          60.0          62.0"
                              "\n      3  Combinazioni SLE Rare"
                              "\n          10.0          11.0\n          20.0          21.0\n          30.0          31.0"
                              "\n      0  Combinazioni SLE Frequenti"
                              "\n      0  Combinazioni SLE Quasi Permanenti");
    EXPECT_EQ(c->testoMgx(2), "      2  Valori caratteristici"
                              "\n      2  Combinazioni SLU"
                              "\n          20.0          21.0\n          40.0          42.0"
                              "\n      1  Combinazioni SLE Rare"
                              "\n          20.0          21.0"
                              "\n      0  Combinazioni SLE Frequenti"
                              "\n      0  Combinazioni SLE Quasi Permanenti");
}

TEST(CombiApplicate, SpreadsheetSheets)
{
    Lavoro j(7);
    j.liste({2, 0, 0, 0, 0, 0});
    const auto c = j.applica(3, 2, 2);
    const auto fogli = c->fogliXml();
    ASSERT_EQ(fogli.size(), 6u);
    const char *nomi[] = {"S.l.u.", "S.l.e. Frequenti", "S.l.e. Quasi Permanenti", "S.l.e. Rare", "S.l.d.",
                          "S.l.u. Eccezionali"};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(fogli[i].nome, nomi[i]);
    const FoglioXml &slu = fogli[0];
    EXPECT_EQ(slu.colonne, 3);
    EXPECT_EQ(slu.righe, 5);
    const std::string t = testoFoglioXml(slu);
    // Row 3 (the empty row between the sections): three blank cells.
    const std::string vuota = "\r\n<Cell><Data ss:Type=\"String\"> </Data></Cell>";
    EXPECT_NE(t.find("<Row>" + vuota + vuota + vuota + "\r\n</Row>"), std::string::npos) << t;
    EXPECT_NE(t.find("<Row>\r\n<Cell ss:StyleID=\"Decimali2\"><Data ss:Type=\"Number\">10.00</Data></Cell>"),
              std::string::npos);
    EXPECT_EQ(fogli[1].righe, 1); // an empty list: S - 1 empty rows
}

// A column base under G, Ex and Etx: M of G 100, of Ex 10, of Etx 2.5.
// With the torsion in the coefficients the seismic combination is
// G + Ex + Etx; with the torsion separate it is G + Ex, Ex taking Etx by
// the unfavourable sum: 112.50 either way. The applied values follow the
// way the job's combinations were made (the mode recorded with them, else
// what they show), never the program option at the moment of applying.
TEST(CombiApplicate, TorsionFollowsTheWayTheCombinationsWereMade)
{
    const struct
    {
        const char *nome;
        std::vector<double> coefficienti; // G, Ex, Etx
        ModoTorsione modo;
        double atteso;
    } casi[] = {
        {"made with the option on", {1, 1, 1}, ModoTorsione::NEI_COEFFICIENTI, 112.5},
        {"made with the option off", {1, 1, 0}, ModoTorsione::SEPARATA, 112.5},
        {"no record, an Etx coefficient", {1, 1, 1}, ModoTorsione::NON_REGISTRATO, 112.5},
        {"no record, seismic without Etx", {1, 1, 0}, ModoTorsione::NON_REGISTRATO, 112.5},
        {"no seismic combination", {1, 0, 0}, ModoTorsione::NON_REGISTRATO, 100.0},
    };
    for (const auto &c : casi) {
        for (bool opzione : {false, true}) {
            LavoroGenerazione l(NTC2018, 7);
            MessaggiRegistrati &msg = l.msg;
            l.p.contesto.opzioni.coeffTorsione = opzione ? 1 : 0;
            l.tipo("Perm", CARICO_PERM);
            l.tipo("Sx", CARICO_EX);
            l.tipo("Tx", CARICO_ETX);
            l.condizione("G", "Perm");
            l.condizione("EX", "Sx");
            l.condizione("ETX", "Tx");
            l.m.condizioni.assegnaTipologie();
            l.m.combinazioni.modoTorsione = c.modo;
            Lavoro::aggiungi(l.m.combinazioni.slu(), c.coefficienti);
            GrigliaValoriCaratt valori(l.m.condizioni.nomi());
            valori.costruisciGriglia(1, 1, "M");
            valori.azzeraValori(1, 1, 2);
            valori.scriviNumero(valori.riga(0, 1), 2, 100.0, 2);
            valori.scriviNumero(valori.riga(0, 2), 2, 10.0, 2);
            valori.scriviNumero(valori.riga(0, 3), 2, 2.5, 2);
            msg.svuota();
            const auto a = creaCombiApplicate(valori, l.m, l.p.contesto, 1, 1, 2);
            const std::string caso = std::string(c.nome) + (opzione ? ", option on" : ", option off");
            EXPECT_EQ(a->griglie[CombiApplicate::GRIGLIA_SLU].cella(1, 2), formatta("%.2f", c.atteso)) << caso;
            // The same numbers go into "combapplicate.int" and the .mgx file.
            EXPECT_EQ(a->contenutoFile().valore(0, 0, 0, 0), c.atteso) << caso;
            EXPECT_NE(a->testoMgx(0).find(formatta("  %12.2f", c.atteso)), std::string::npos) << caso;
            // The user hears of a program option that no longer matches the
            // combinations' own mode.
            const ModoTorsione modoListe = l.m.combinazioni.modoTorsioneListe();
            const bool diverso = modoListe != ModoTorsione::NON_REGISTRATO && modoListe != modoDaOpzione(opzione);
            EXPECT_EQ(msg.contiene("vengono applicate come sono state create"), diverso) << caso;
        }
    }
}
