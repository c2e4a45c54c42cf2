// The rules of the applied-combinations dialog: tabs shown, repeated rows
// zeroed, the text export, the exchange file, the spreadsheet sheets and
// "combapplicate.int".
#include "editors/CombiApplicate.h"
#include "editors/GrigliaValoriCaratt.h"
#include "model/LavoroGenerazione.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"
#include "platform/RigheTesto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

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
    const int slu = CombiApplicate::GRIGLIA_SLU;
    ASSERT_EQ(c->righe(slu), 6);
    ASSERT_EQ(c->colonne(slu), 5);
    EXPECT_EQ(c->testo(slu, 0, 0), "<P align=\"left\"> <FONT  color=\"clGreen\">Combinazione</P></FONT>");
    EXPECT_EQ(c->testo(slu, 0, 1), "<P align=\"left\"> <FONT  color=\"clRed\">Sez</P></FONT>");
    EXPECT_EQ(c->testo(slu, 0, 3), "<P align=\"center\"> <FONT  color=\"clBlack\">M</P></FONT>");
    EXPECT_EQ(c->testo(slu, 5, 0), "<P align=\"center\"> <FONT  color=\"clGreen\">    2</P></FONT>");
    EXPECT_EQ(c->testo(slu, 5, 1), "<P align=\"left\"> <FONT  color=\"clRed\">  2</P></FONT>");
    // Combination 2 (coefficient 2 on G1) of section 2: 2 x (20, 21, 22).
    EXPECT_EQ(c->testo(slu, 5, 2), "40.00");
    EXPECT_EQ(c->testo(slu, 5, 4), "44.00");
    EXPECT_EQ(c->testo(slu, 3, 2), "");
    // An empty list: the header and S - 1 empty rows. The frequent grid
    // shows the frequent list (the third of the model).
    EXPECT_EQ(c->righe(CombiApplicate::GRIGLIA_RARE), 2);
    EXPECT_EQ(c->conta(CombiApplicate::GRIGLIA_FREQUENTI), 1);
    EXPECT_EQ(c->testo(CombiApplicate::GRIGLIA_FREQUENTI, 1, 2), "10.00");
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
    ValoriApplicati g;
    g.conta = 3;
    g.numSezioni = 2;
    g.numCaratt = 2;
    g.numDecimali = 2;
    g.calcolati = true;
    g.azzerate.assign(6, 0);
    // Section 1: three equal rows. Section 2: rows 1 and 3 equal (1 and
    // 1.000 read alike), row 2 differs.
    g.valori = {1, 2, 1.0, 2, 1, 2.00, 5, 6, 5, 7, 5.000, 6};
    c.sostituisciTabella(0, g);
    EXPECT_EQ(c.conta(0), 3);
    c.azzeraIdentiche(0);
    const std::vector<std::string> attese = {"0", "0", "0", "0", "1.00", "2.00", "", "",
                                             "0", "0", "5.00", "7.00", "5.00", "6.00"};
    std::vector<std::string> ottenute;
    for (int r = 1; r < 8; ++r)
        for (int j = 0; j < 2; ++j)
            ottenute.push_back(c.testo(0, r, j + 2));
    EXPECT_EQ(ottenute, attese);
}

TEST(CombiApplicate, ZeroingRunsOnTheShownGridsWithCombinations)
{
    Lavoro j(0); // SLD hidden
    j.liste({2, 2, 2, 2, 2, 2});
    const auto c = j.applica(1, 1, 2);
    c->azzeraTutteIdentiche();
    // Coefficients 1 and 2 on G1: no repeats; but everything is rewritten.
    EXPECT_EQ(c->testo(0, 1, 2), "10.00");
    // Make the SLD and accidental rows equal by hand: SLD stays (hidden).
    for (int g : {CombiApplicate::GRIGLIA_SLD, CombiApplicate::GRIGLIA_ECCEZIONALI}) {
        ValoriApplicati t = c->tabella(g);
        for (int k : {0, 1})
            t.valori[std::size_t(k)] = 3.00;
        c->sostituisciTabella(g, std::move(t));
    }
    c->azzeraTutteIdentiche();
    EXPECT_EQ(c->testo(CombiApplicate::GRIGLIA_SLD, 1, 2), "3.00");
    EXPECT_EQ(c->testo(CombiApplicate::GRIGLIA_ECCEZIONALI, 1, 2), "0");
    EXPECT_EQ(c->testo(CombiApplicate::GRIGLIA_ECCEZIONALI, 2, 2), "3.00");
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
            {
                OpzioniProgramma nuoveOpzioni = l.p.contesto.opzioni();
                nuoveOpzioni.coeffTorsione = opzione ? 1 : 0;
                l.p.contesto.impostaOpzioni(nuoveOpzioni);
            }
            l.tipo("Perm", CARICO_PERM);
            l.tipo("Sx", CARICO_EX);
            l.tipo("Tx", CARICO_ETX);
            l.condizione("G", "Perm");
            l.condizione("EX", "Sx");
            l.condizione("ETX", "Tx");
            l.m.condizioni.assegnaTipologie();
            l.m.combinazioni.impostaModoTorsione(c.modo);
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
            EXPECT_EQ(a->testo(CombiApplicate::GRIGLIA_SLU, 1, 2), formatta("%.2f", c.atteso)) << caso;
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

namespace {

// Two conditions, n = 2, S = 2, two decimals; the values are given with the
// digits typed, so that the sums fall on the cases of rounding:
//   section 1: G1 (1.005, -0.006), G2 (2.675, -1234567.891)
//   section 2: G1 (0.125, 100),    G2 (-0.005, 0.3)
// SLU: (1, 0), (1.35, 1.5), (0, 1); rare: (1, 1).
std::unique_ptr<CombiApplicate> applicateDiRiferimento(Lavoro &j)
{
    GestCombinazioni2 &slu = j.l.m.combinazioni.lista(DatiCombiGlob::SLU);
    Lavoro::aggiungi(slu, {1, 0});
    Lavoro::aggiungi(slu, {1.35, 1.5});
    Lavoro::aggiungi(slu, {0, 1});
    Lavoro::aggiungi(j.l.m.combinazioni.lista(DatiCombiGlob::RARA), {1, 1});
    GrigliaValoriCaratt &v = j.valori;
    v.costruisciGriglia(2, 2, "N,M");
    v.azzeraValori(2, 2, 2);
    const double dati[2][2][2] = {{{1.005, -0.006}, {2.675, -1234567.891}}, {{0.125, 100}, {-0.005, 0.3}}};
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 2; ++k)
                v.scriviNumeroDato(v.riga(s, c + 1), k + 2, dati[s][c][k], 2);
    return creaCombiApplicate(v, j.l.m, j.l.p.contesto, 2, 2, 2);
}

// Little-endian bytes, written out here so that the expected file does not
// come from the writer under test.
void int32Le(std::string &b, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
}
void float64Le(std::string &b, double v)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b += char((u >> (8 * i)) & 0xFF);
}

// "combapplicate.int" as written from `c`.
std::string fileScritto(const CombiApplicate &c)
{
    std::string scritto;
    EXPECT_TRUE(scriviCombinazioniApplicate(c.contenutoFile(), scritto));
    return scritto;
}

// "combapplicate.int" from its layout: n and S, then for each of the six
// lists its count of combinations and their values (n x S each).
std::string fileApplicate(std::int32_t n, std::int32_t s, const std::vector<std::vector<double>> &blocchi)
{
    std::string f;
    int32Le(f, n);
    int32Le(f, s);
    for (std::size_t b = 0; b < 6; ++b) {
        const std::vector<double> valori = b < blocchi.size() ? blocchi[b] : std::vector<double>{};
        int32Le(f, std::int32_t(valori.size() / std::size_t(n * s)));
        for (double v : valori)
            float64Le(f, v);
    }
    return f;
}

} // namespace

// Every output of the applied values, byte for byte: each writes a value as
// the grid shows it (rounded to its decimals), as it always has.
TEST(CombiApplicate, OutputsAreTheShownValuesByteForByte)
{
    Lavoro j(2);
    const auto c = applicateDiRiferimento(j);
    EXPECT_EQ(c->testoTestoStato(CombiApplicate::GRIGLIA_SLU, "S.l.u."),
              "S.l.u.\n"
              "Sezione   1\n"
              "          1.00         -0.01\n"
              "          5.37   -1851851.84\n"
              "          2.67   -1234567.89\n"
              "\n"
              "Sezione   2\n"
              "          0.12        100.00\n"
              "          0.16        135.45\n"
              "         -0.01          0.30\n"
              "\n\n");
    EXPECT_EQ(c->testoMgx(2), "      2  Valori caratteristici"
                              "\n      3  Combinazioni SLU"
                              "\n          0.12        100.00\n          0.16        135.45\n         -0.01          0.30"
                              "\n      1  Combinazioni SLE Rare"
                              "\n          0.12        100.30"
                              "\n      0  Combinazioni SLE Frequenti"
                              "\n      0  Combinazioni SLE Quasi Permanenti");

    // The sheet: one row per grid row below the header, the row between
    // the sections blank.
    auto numero = [](const char *t) {
        return std::string("\r\n<Cell ss:StyleID=\"Decimali2\"><Data ss:Type=\"Number\">") + t + "</Data></Cell>";
    };
    auto riga = [&](const char *a, const char *b) { return "\r\n<Row>" + numero(a) + numero(b) + "\r\n</Row>"; };
    const std::string vuota = "\r\n<Cell><Data ss:Type=\"String\"> </Data></Cell>";
    const std::string righe = riga("1.00", "-0.01") + riga("5.37", "-1851851.84") + riga("2.67", "-1234567.89") +
                              "\r\n<Row>" + vuota + vuota + "\r\n</Row>" + riga("0.12", "100.00") +
                              riga("0.16", "135.45") + riga("-0.01", "0.30");
    const std::string foglio = testoFoglioXml(c->foglioXml(CombiApplicate::GRIGLIA_SLU, "S.l.u."));
    const std::string tabella = "<Table ss:ExpandedColumnCount=\"2\" ss:ExpandedRowCount=\"7\" x:FullColumns=\"1\" "
                                "x:FullRows=\"1\">";
    ASSERT_NE(foglio.find(tabella), std::string::npos) << foglio;
    EXPECT_EQ(foglio.substr(foglio.find(tabella) + tabella.size(), righe.size()), righe);
    EXPECT_EQ(foglio.substr(foglio.find(tabella) + tabella.size() + righe.size(), 10), "\r\n</Table>");

    // "combapplicate.int": the numbers the texts read back as.
    EXPECT_EQ(fileScritto(*c),
              fileApplicate(2, 2,
                            {{1.00, -0.01, 5.37, -1851851.84, 2.67, -1234567.89, 0.12, 100.00, 0.16, 135.45, -0.01,
                              0.30},                               // SLU
                             {3.68, -1234567.90, 0.12, 100.30}})); // rare; the others empty
}

// A job whose lists hold no combination: every output has its headings and
// counts of zero.
TEST(CombiApplicate, NoCombinations)
{
    Lavoro j(2);
    const auto c = j.applica(2, 2, 2);
    EXPECT_EQ(c->testoTestoStato(CombiApplicate::GRIGLIA_SLU, "S.l.u."), "S.l.u.\nSezione   1\n\nSezione   2\n\n\n");
    EXPECT_EQ(c->testoMgx(0), "      2  Valori caratteristici"
                              "\n      0  Combinazioni SLU"
                              "\n      0  Combinazioni SLE Rare"
                              "\n      0  Combinazioni SLE Frequenti"
                              "\n      0  Combinazioni SLE Quasi Permanenti");
    const FoglioXml f = c->foglioXml(CombiApplicate::GRIGLIA_SLU, "S.l.u.");
    EXPECT_EQ(f.righe, 1);
    EXPECT_EQ(f.colonne, 2);
    EXPECT_EQ(fileScritto(*c), fileApplicate(2, 2, {}));
}

// A job without conditions has no value to apply: its combinations show
// empty cells, which the text export writes as blanks and the files as 0.
TEST(CombiApplicate, NoValuesToApply)
{
    LavoroGenerazione l(NTC2008, 2, STATI_LIMITE);
    Lavoro::aggiungi(l.m.combinazioni.lista(DatiCombiGlob::SLU), {});
    Lavoro::aggiungi(l.m.combinazioni.lista(DatiCombiGlob::SLU), {});
    GrigliaValoriCaratt valori;
    valori.costruisciGriglia(2, 1, "N,M");
    const auto c = creaCombiApplicate(valori, l.m, l.p.contesto, 2, 1, 2);
    const std::string bianco(14, ' ');
    EXPECT_EQ(c->testoTestoStato(CombiApplicate::GRIGLIA_SLU, "S.l.u."),
              "S.l.u.\nSezione   1\n" + bianco + bianco + "\n" + bianco + bianco + "\n\n\n");
    EXPECT_EQ(c->testoMgx(0), "      2  Valori caratteristici"
                              "\n      2  Combinazioni SLU"
                              "\n          0.00          0.00\n          0.00          0.00"
                              "\n      0  Combinazioni SLE Rare"
                              "\n      0  Combinazioni SLE Frequenti"
                              "\n      0  Combinazioni SLE Quasi Permanenti");
    const std::string vuota = "\r\n<Cell><Data ss:Type=\"String\"> </Data></Cell>";
    const std::string foglio = testoFoglioXml(c->foglioXml(CombiApplicate::GRIGLIA_SLU, "S.l.u."));
    EXPECT_NE(foglio.find("<Row>" + vuota + vuota + "\r\n</Row>\r\n<Row>" + vuota + vuota + "\r\n</Row>\r\n</Table>"),
              std::string::npos)
        << foglio;
    EXPECT_EQ(fileScritto(*c), fileApplicate(2, 1, {{0.0, 0.0, 0.0, 0.0}}));
}

// The text a value cell shows for a sum, as "%.*f" writes it, never with a
// sign on a zero; the files take the number that text reads back as.
TEST(CombiApplicate, CellTextsOfTheSums)
{
    const struct
    {
        double valore;
        int decimali;
        const char *testo;
    } casi[] = {
        {-0.004, 2, "0.00"},
        {-0.0, 3, "0.000"},
        {-0.005, 2, "-0.01"},
        {1.005, 2, "1.00"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {-7.5, 0, "-8"},
        {-1234567.891, 2, "-1234567.89"},
        {123456789.123456789, 6, "123456789.123457"},
        {1.0 / 3.0, 15, "0.333333333333333"},
        {1e20, 2, "100000000000000000000.00"},
        {-4503599627370497.0, 2, "-4503599627370497.00"},
    };
    for (const auto &caso : casi) {
        LavoroGenerazione l(NTC2008, 2, STATI_LIMITE);
        l.tipo("Perm", CARICO_PERM);
        l.condizione("G1", "Perm");
        l.m.condizioni.assegnaTipologie();
        Lavoro::aggiungi(l.m.combinazioni.slu(), {1});
        GrigliaValoriCaratt valori(l.m.condizioni.nomi());
        valori.costruisciGriglia(1, 1, "N");
        valori.azzeraValori(1, 1, 2);
        valori.scriviNumeroDato(valori.riga(0, 1), 2, caso.valore, 2);
        const auto c = creaCombiApplicate(valori, l.m, l.p.contesto, 1, 1, caso.decimali);
        EXPECT_EQ(c->testo(CombiApplicate::GRIGLIA_SLU, 1, 2), caso.testo) << caso.valore;
        const double letto = c->contenutoFile().valore(0, 0, 0, 0);
        EXPECT_EQ(formattaReale(letto, caso.decimali), caso.testo) << caso.valore;
        EXPECT_NE(c->testoMgx(0).find(formatta("\n  %12s\n", caso.testo)), std::string::npos) << caso.valore;
        EXPECT_NE(c->testoTesto().find(formatta("\n%14s\n", caso.testo)), std::string::npos) << caso.valore;
    }
}

// Two values of the text export never touch, whatever their width and
// decimals: a value that fills its 14 places gets a blank before it. Lines
// whose values fit are written as "%14.*f" writes them.
TEST(CombiApplicate, NeighbouringValuesOfTheTextExportNeverTouch)
{
    const struct
    {
        int decimali;
        double valori[2];
        const char *riga;
    } casi[] = {
        {2, {-335185.16, -123456789.25}, "    -335185.16 -123456789.25"},
        {2, {-335185.16, -12345678.25}, "    -335185.16  -12345678.25"}, // fits: as ever
        {4, {-335185.1589, -10795925.8525}, "  -335185.1589 -10795925.8525"},
        {6, {-123456.123456, -123456.123456}, "-123456.123456 -123456.123456"}, // the first begins its line
        {15, {1.5, -2.0}, "1.500000000000000 -2.000000000000000"},
        {2, {-1e9, 12.0}, "-1000000000.00         12.00"},
    };
    for (const auto &caso : casi) {
        LavoroGenerazione l(NTC2008, 2, STATI_LIMITE);
        l.tipo("Perm", CARICO_PERM);
        l.condizione("G1", "Perm");
        l.m.condizioni.assegnaTipologie();
        Lavoro::aggiungi(l.m.combinazioni.slu(), {1});
        GrigliaValoriCaratt valori(l.m.condizioni.nomi());
        valori.costruisciGriglia(2, 1, "N,M");
        valori.azzeraValori(2, 1, caso.decimali);
        for (int j = 0; j < 2; ++j)
            valori.scriviNumeroDato(valori.riga(0, 1), j + 2, caso.valori[j], caso.decimali);
        const auto c = creaCombiApplicate(valori, l.m, l.p.contesto, 2, 1, caso.decimali);
        EXPECT_EQ(c->testoTestoStato(CombiApplicate::GRIGLIA_SLU, "S.l.u."),
                  std::string("S.l.u.\nSezione   1\n") + caso.riga + "\n\n\n")
            << caso.riga;
        // The exchange file has two blanks before every value.
        EXPECT_NE(c->testoMgx(0).find(formatta("\n  %12.*f  %12.*f", caso.decimali, caso.valori[0], caso.decimali,
                                               caso.valori[1])),
                  std::string::npos);
    }
}

// The number kept for a sum is the one its text reads back as, for any
// value and any decimals the dialog takes.
TEST(CombiApplicate, KeptNumberIsTheTextReadBack)
{
    std::mt19937_64 caso(21);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> esponente(-8, 18), decimali(0, 15);
    for (int i = 0; i < 200000; ++i) {
        double v = std::ldexp(mantissa(caso), esponente(caso) * 3);
        if (i % 4 == 0) // a sum close to a half of the last decimal
            v = std::round(v * 1000.0) / 1000.0 + 0.0005;
        else if (i % 4 == 1) // a sum exactly on a half: printf rounds it to the even digit
            v = std::ldexp(std::round(std::ldexp(v, 10)), -10);
        const int d = decimali(caso);
        const double atteso = leggiNumero(formattaReale(v, d));
        const double kept = valoreMostrato(v, d);
        ASSERT_EQ(kept, atteso == 0.0 ? 0.0 : atteso) << formatta("%.17g", v) << " " << d;
        ASSERT_FALSE(std::signbit(kept) && kept == 0.0);
    }
}

// Lists that would give more values than a file of applied combinations
// that can be read back holds are refused before any memory is taken for
// them, with a message that says why.
TEST(CombiApplicate, MoreValuesThanTheFileHoldsAreRefused)
{
    Lavoro j(2);
    MessaggiRegistrati &msg = j.l.msg;
    // 5,400 combinations x 1000 sections x 50 values: 270 million values.
    j.liste({5400, 0, 0, 0, 0, 0});
    j.valori.costruisciGriglia(50, 1000, "N");
    msg.svuota();
    EXPECT_EQ(creaCombiApplicate(j.valori, j.l.m, j.l.p.contesto, 50, 1000, 2), nullptr);
    EXPECT_TRUE(msg.contiene("il file delle combinazioni applicate può contenere"));
    // A list that fits is applied.
    j.l.m.combinazioni.lista(DatiCombiGlob::SLU).eliminaTutti();
    j.liste({1, 0, 0, 0, 0, 0});
    msg.svuota();
    EXPECT_NE(creaCombiApplicate(j.valori, j.l.m, j.l.p.contesto, 50, 10, 2), nullptr);
    EXPECT_FALSE(msg.contiene("il file delle combinazioni applicate"));
}

// "combapplicate.int" is written from the grids' values where they are:
// the same bytes as the contents copied out of them, for values applied,
// zeroed as repeats, beyond any number, and for grids with nothing applied.
TEST(CombiApplicate, FileWrittenFromTheGridsIsTheContents)
{
    const auto comeVista = [](const CombiApplicate &c) {
        std::string b;
        EXPECT_TRUE(scriviCombinazioniApplicateAPezzi(c.vistaFile(), [&b](std::string_view pezzo) {
            b.append(pezzo);
            return true;
        }));
        return b;
    };
    const auto comeContenuto = [](const CombiApplicate &c) {
        std::string b;
        EXPECT_TRUE(scriviCombinazioniApplicate(c.contenutoFile(), b));
        return b;
    };
    for (const std::int32_t formula : {0, 2}) {
        SCOPED_TRACE(formula);
        Lavoro j(formula);
        j.liste({4, 2, 0, 3, 1, 2});
        Lavoro::aggiungi(j.l.m.combinazioni.slu(), {1, 0}); // repeats the first
        const auto c = j.applica(3, 2, 2);
        EXPECT_EQ(comeVista(*c), comeContenuto(*c));
        c->azzeraTutteIdentiche();
        EXPECT_EQ(comeVista(*c), comeContenuto(*c));
    }
    {
        SCOPED_TRACE("values that are no number");
        Lavoro j(2);
        j.liste({3, 0, 0, 0, 0, 0});
        const auto c = j.applica(1, 1, 2);
        ValoriApplicati t = c->tabella(CombiApplicate::GRIGLIA_SLU);
        t.valori[1] = std::numeric_limits<double>::infinity();
        t.valori[2] = std::numeric_limits<double>::quiet_NaN();
        c->sostituisciTabella(CombiApplicate::GRIGLIA_SLU, std::move(t));
        const std::string b = comeVista(*c);
        EXPECT_EQ(b, comeContenuto(*c));
        double valori[3] = {1, 1, 1};
        std::memcpy(valori, b.data() + 12, sizeof valori);
        EXPECT_EQ(valori[0], 10.0);
        EXPECT_EQ(valori[1], 0.0);
        EXPECT_EQ(valori[2], 0.0);
    }
    {
        SCOPED_TRACE("nothing applied");
        LavoroGenerazione l(NTC2008, 2, STATI_LIMITE);
        Lavoro::aggiungi(l.m.combinazioni.slu(), {});
        Lavoro::aggiungi(l.m.combinazioni.slu(), {});
        GrigliaValoriCaratt valori(l.m.condizioni.nomi());
        valori.costruisciGriglia(2, 3, "N,M");
        valori.azzeraValori(2, 3, 2);
        const auto c = creaCombiApplicate(valori, l.m, l.p.contesto, 2, 3, 2);
        ASSERT_FALSE(c->tabella(CombiApplicate::GRIGLIA_SLU).calcolati);
        const std::string b = comeVista(*c);
        EXPECT_EQ(b, comeContenuto(*c));
        EXPECT_EQ(b.size(), 8u + 6 * 4 + 2 * 3 * 2 * 8);
    }
}
