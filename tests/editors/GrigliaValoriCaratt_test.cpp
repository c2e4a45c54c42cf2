// The rules of the characteristic-values dialog: the grid, the file
// contents, the text import, the column factor and the application of the
// combinations.
#include "editors/GrigliaValoriCaratt.h"
#include "model/LavoroGenerazione.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

const std::string kCondizione = "<P align=\"left\"> <FONT  color=\"clGreen\">Condizione</P></FONT>";
const std::string kSez = "<P align=\"left\"> <FONT  color=\"clRed\">Sez</P></FONT>";
std::string intestazione(const std::string &t)
{
    return "<P align=\"center\"> <FONT  color=\"clBlack\">" + t + "</P></FONT>";
}
std::string nome(const std::string &t) { return "<P align=\"left\"> <FONT  color=\"clGreen\">" + t + "</P></FONT>"; }
std::string sezione(const char *t) { return std::string("<P align=\"left\"> <FONT  color=\"clRed\">") + t + "</P></FONT>"; }

// The value texts of a row, columns 2..
std::vector<std::string> valoriRiga(const GrigliaValoriCaratt &g, int r)
{
    std::vector<std::string> v;
    for (int c = 2; c < g.griglia().colonne; ++c)
        v.push_back(g.griglia().cella(r, c));
    return v;
}

} // namespace

// Puts into a cell a text that no operation of the grid writes.
struct ProvaGrigliaValoriCaratt
{
    static std::string &cella(GrigliaValoriCaratt &g, int r, int c) { return g.m_griglia.cella(r, c); }
};

TEST(GrigliaValoriCaratt, LayoutOfSectionsAndConditions)
{
    GrigliaValoriCaratt g({"G1", "Q<1>"});
    g.costruisciGriglia(6, 3, "N,Mx, My,Tx, Ty, Mt");
    ASSERT_EQ(g.griglia().righe, 9);
    ASSERT_EQ(g.griglia().colonne, 8);
    EXPECT_EQ(g.griglia().righeFisse, 1);
    EXPECT_EQ(g.griglia().colonneFisse, 2);
    EXPECT_EQ(g.griglia().cella(0, 0), kCondizione);
    EXPECT_EQ(g.griglia().cella(0, 1), kSez);
    EXPECT_EQ(g.griglia().cella(0, 2), intestazione("N"));
    EXPECT_EQ(g.griglia().cella(0, 7), intestazione("Mt"));
    // Conditions in rows 1-2, 4-5, 7-8; rows 3 and 6 separate the sections.
    EXPECT_EQ(g.griglia().cella(1, 0), nome("G1"));
    EXPECT_EQ(g.griglia().cella(2, 0), nome("Q&lt;1&gt;"));
    EXPECT_EQ(g.griglia().cella(1, 1), sezione("  1"));
    EXPECT_EQ(g.griglia().cella(8, 1), sezione("  3"));
    EXPECT_EQ(g.griglia().cella(7, 0), nome("G1"));
    for (int r : {3, 6})
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(g.griglia().cella(r, c), "") << r << "," << c;
    EXPECT_EQ(g.riga(2, 1), 7);
    EXPECT_TRUE(g.rigaCondizione(5));
    EXPECT_FALSE(g.rigaCondizione(6));
    EXPECT_FALSE(g.rigaCondizione(0));
    g.azzeraValori(6, 3, 2);
    EXPECT_EQ(valoriRiga(g, 8), std::vector<std::string>(6, "0.00"));
    EXPECT_EQ(valoriRiga(g, 3), std::vector<std::string>(6, ""));
}

// "A&pplica" with other numbers keeps the values of the sections and
// columns that stay; only a value other than 0 in a section or a column
// that goes counts as lost.
TEST(GrigliaValoriCaratt, ApplyKeepsTheValuesThatStay)
{
    GrigliaValoriCaratt g({"G1", "Q1"});
    g.costruisciGriglia(3, 2, "N Mx My");
    g.azzeraValori(3, 2, 2);
    EXPECT_EQ(g.numValori(), 3);
    EXPECT_EQ(g.numSezioni(), 2);
    ProvaGrigliaValoriCaratt::cella(g, g.riga(0, 1), 2) = "1.5";
    ProvaGrigliaValoriCaratt::cella(g, g.riga(0, 2), 3) = "-2.125";
    ProvaGrigliaValoriCaratt::cella(g, g.riga(1, 2), 4) = "abc"; // reads 0
    struct Caso
    {
        int n, s;
        bool scarta;
    };
    const Caso casi[] = {{3, 2, false}, {4, 3, false}, {3, 1, false}, {2, 2, false}, {1, 2, true}, {3, 0, true}};
    for (const Caso &c : casi)
        EXPECT_EQ(g.scartaValori(c.n, c.s), c.scarta) << c.n << " " << c.s;
    ProvaGrigliaValoriCaratt::cella(g, g.riga(1, 2), 4) = "0.5";
    EXPECT_TRUE(g.scartaValori(3, 1));
    EXPECT_TRUE(g.scartaValori(2, 2));

    g.applica(4, 3, "N Mx My Mt", 3);
    EXPECT_EQ(g.numValori(), 4);
    EXPECT_EQ(g.numSezioni(), 3);
    EXPECT_EQ(g.griglia().cella(0, 5), intestazione("Mt"));
    EXPECT_EQ(valoriRiga(g, g.riga(0, 1)), (std::vector<std::string>{"1.500", "0.000", "0.000", "0.000"}));
    // Three decimals would change -2.125 not at all, but a value typed with
    // more decimals than shown stays as typed.
    EXPECT_EQ(valoriRiga(g, g.riga(0, 2)), (std::vector<std::string>{"0.000", "-2.125", "0.000", "0.000"}));
    EXPECT_EQ(valoriRiga(g, g.riga(1, 2)), (std::vector<std::string>{"0.000", "0.000", "0.500", "0.000"}));
    EXPECT_EQ(valoriRiga(g, g.riga(2, 1)), std::vector<std::string>(4, "0.000"));
    EXPECT_EQ(g.griglia().cella(g.riga(2, 1), 0), nome("G1"));
    g.applica(2, 1, "N Mx", 1);
    EXPECT_EQ(valoriRiga(g, 1), (std::vector<std::string>{"1.5", "0.0"}));
    EXPECT_EQ(valoriRiga(g, 2), (std::vector<std::string>{"0.0", "-2.125"}));
    EXPECT_EQ(g.griglia().righe, 3);
}

TEST(GrigliaValoriCaratt, LabelTokens)
{
    EXPECT_EQ(dividiEtichette("N,,Mx;  My"), (std::vector<std::string>{"N", "Mx", "My"}));
    EXPECT_EQ(dividiEtichette(" ;, "), std::vector<std::string>{});
    GrigliaValoriCaratt g({"A"});
    g.costruisciGriglia(2, 1, "N,,Mx;  My");
    EXPECT_EQ(g.intestazioni(), (std::vector<std::string>{"N", "Mx"}));
    EXPECT_EQ(g.griglia().colonne, 4);
    g.costruisciGriglia(3, 1, "N");
    EXPECT_EQ(g.intestazioni(), (std::vector<std::string>{"N", "", ""}));
    EXPECT_EQ(g.griglia().cella(0, 4), intestazione(""));
}

TEST(GrigliaValoriCaratt, FieldLimits)
{
    const struct
    {
        CampiValoriCaratt campi;
        bool valido;
    } casi[] = {
        {{6, 8, 2}, true},   {{1, 1, 0}, true},   {{50, 1000, 15}, true}, {{0, 8, 2}, false},
        {{51, 8, 2}, false}, {{6, 0, 2}, false},  {{6, 1001, 2}, false},  {{6, 8, -1}, false},
        {{6, 8, 16}, false},
    };
    for (const auto &c : casi) {
        std::string errore;
        EXPECT_EQ(c.campi.controlla(errore), c.valido)
            << c.campi.numCaratt << " " << c.campi.numSezioni << " " << c.campi.numDecimali;
        EXPECT_EQ(errore.empty(), c.valido);
    }
}

// The three counts are whole numbers as typed: "8,5" or "1.5" is refused
// and the counts stay, never read as 8 or 1.
TEST(GrigliaValoriCaratt, FieldsAreWholeNumbersAsTyped)
{
    const struct
    {
        const char *n, *s, *d;
        std::int32_t attesi[3]; // 0 0 0: refused
        const char *errore;
    } casi[] = {
        {"6", "8", "2", {6, 8, 2}, ""},
        {" 12 ", "+3", "0", {12, 3, 0}, ""},
        {"6", "8,5", "2", {0, 0, 0}, "Il numero di sezioni (\"8,5\") deve essere un numero intero."},
        {"1.5", "8", "2", {0, 0, 0}, "Il numero di valori caratteristici (\"1.5\") deve essere un numero intero."},
        {"6", "8", "", {0, 0, 0}, "Il numero di decimali (\"\") deve essere un numero intero."},
        {"6", "8", "2a", {0, 0, 0}, "Il numero di decimali (\"2a\") deve essere un numero intero."},
        {"6", "8", "99999999999", {0, 0, 0}, "Il numero di decimali (\"99999999999\") deve essere un numero intero."},
        {"0", "8", "2", {0, 0, 0}, "Il numero di valori caratteristici deve essere compreso tra 1 e 50."},
        {"6", "-1", "2", {0, 0, 0}, "Il numero di sezioni deve essere compreso tra 1 e 1000."},
    };
    for (const auto &c : casi) {
        CampiValoriCaratt campi{4, 5, 3};
        std::string errore;
        const bool letto = campi.leggi(c.n, c.s, c.d, errore);
        EXPECT_EQ(errore, c.errore) << c.n << "|" << c.s << "|" << c.d;
        EXPECT_EQ(letto, *c.errore == '\0');
        if (letto) {
            EXPECT_EQ(campi.numCaratt, c.attesi[0]);
            EXPECT_EQ(campi.numSezioni, c.attesi[1]);
            EXPECT_EQ(campi.numDecimali, c.attesi[2]);
        } else {
            EXPECT_EQ(campi.numCaratt, 4); // nothing changed
            EXPECT_EQ(campi.numSezioni, 5);
            EXPECT_EQ(campi.numDecimali, 3);
        }
    }
}

// Every count a file holds is taken, also beyond what the fields let the
// user type (files of more than 1000 sections exist); only a file with no
// value to show, or a value no text shows, is refused.
TEST(GrigliaValoriCaratt, AFileIsTakenWithEveryCountItHolds)
{
    const struct
    {
        std::int32_t n, s, condizioni, decimali;
        const char *errore;
    } casi[] = {
        {6, 8, 2, 2, ""},
        {50, 1000, 50, 15, ""},
        {1, 1, 0, 0, ""},
        {0, 8, 2, 2, "il file contiene 0 valori per 8 sezioni: nessun valore da mostrare."},
        {6, 0, 2, 2, "il file contiene 6 valori per 0 sezioni: nessun valore da mostrare."},
        {6, 1001, 2, 2, ""},
        {6, 1500, 3, 2, ""},
        {60, 2, 2, 2, ""},
        {6, 8, 2, 16, ""},
        // More conditions than a job has: those beyond the job's are passed over.
        {1, 1, 51, 2, ""},
        // No condition, so no value to bound the counts by: a file of a few
        // bytes must not make the dialog size a grid of 2^31 rows.
        {2147483647, 2147483647, 0, 2,
         "il file contiene 2147483647 valori per 2147483647 sezioni ma nessuna condizione: nessun valore da mostrare."},
    };
    for (const auto &c : casi) {
        ValoriCaratteristici v;
        v.numCaratt = c.n;
        v.numSezioni = c.s;
        v.numCondizioni = c.condizioni;
        v.numDecimali = c.decimali;
        v.dimensiona();
        std::string errore;
        EXPECT_EQ(controllaValoriCaratteristici(v, errore), *c.errore == '\0') << c.s;
        EXPECT_EQ(errore, c.errore);
    }
    EXPECT_EQ(decimaliMostrati(16), 15);
    EXPECT_EQ(decimaliMostrati(-1), 0);
    EXPECT_EQ(decimaliMostrati(3), 3);
}

// The fields take the counts of a file read, so that its values can be
// kept; what the user types beyond them is still refused.
TEST(GrigliaValoriCaratt, TheFieldsTakeTheCountsOfAFileRead)
{
    ValoriCaratteristici v;
    v.numCaratt = 60;
    v.numSezioni = 1500;
    CampiValoriCaratt campi;
    std::string errore;
    EXPECT_FALSE(campi.leggi("6", "1500", "2", errore));
    campi.ammetti(v);
    EXPECT_TRUE(campi.leggi("60", "1500", "2", errore)) << errore;
    EXPECT_EQ(campi.numSezioni, 1500);
    EXPECT_FALSE(campi.leggi("6", "1501", "2", errore));
    EXPECT_EQ(errore, "Il numero di sezioni deve essere compreso tra 1 e 1500.");
}

TEST(GrigliaValoriCaratt, FileContentsFromTheGridAndBack)
{
    GrigliaValoriCaratt g({"A", "B", "C"});
    g.costruisciGriglia(6, 8, "N,Mx");
    g.azzeraValori(6, 8, 2);
    ProvaGrigliaValoriCaratt::cella(g, g.riga(1, 3), 4) = "12.5abc"; // strtod rule: 12.5
    ProvaGrigliaValoriCaratt::cella(g, g.riga(0, 1), 2) = "x";       // not a number: 0
    const ValoriCaratteristici v = g.valori("Titolo", "N,Mx", 6, 8, 3);
    EXPECT_EQ(v.numCondizioni, 3);
    EXPECT_EQ(v.valori.size(), 8u * 3u * 6u);
    EXPECT_EQ(v.valore(1, 2, 2), 12.5);
    EXPECT_EQ(v.valore(0, 0, 0), 0.0);
    std::string b;
    ASSERT_TRUE(scriviValoriCaratteristici(v, b));
    EXPECT_EQ(b.size(), 2468u);
    // Fields larger than the grid: the cells outside read 0.
    const ValoriCaratteristici w = g.valori("", "", 7, 9, 2);
    EXPECT_EQ(w.valore(8, 2, 6), 0.0);
    EXPECT_EQ(w.valore(1, 2, 2), 12.5);

    GrigliaValoriCaratt h({"A", "B", "C"});
    h.caricaValori(v);
    EXPECT_EQ(h.griglia().righe, 32);
    EXPECT_EQ(h.griglia().cella(h.riga(1, 3), 4), "12.500");
    EXPECT_EQ(h.intestazioni()[1], "Mx");
}

TEST(GrigliaValoriCaratt, AFileOfAnotherConditionCountKeepsTheSectionsAligned)
{
    // Written for 3 conditions: value = 10 s + c.
    ValoriCaratteristici v;
    v.numCaratt = 1;
    v.numSezioni = 2;
    v.numCondizioni = 3;
    v.numDecimali = 1;
    v.dimensiona();
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 3; ++c)
            v.valore(s, c, 0) = 10 * s + c + 1;
    // The job has 2: the third condition's values are passed over.
    GrigliaValoriCaratt due({"A", "B"});
    due.caricaValori(v);
    EXPECT_EQ(due.griglia().righe, 6);
    EXPECT_EQ(valoriRiga(due, 1), std::vector<std::string>{"1.0"});
    EXPECT_EQ(valoriRiga(due, 2), std::vector<std::string>{"2.0"});
    EXPECT_EQ(valoriRiga(due, 3), std::vector<std::string>{""});
    EXPECT_EQ(valoriRiga(due, 4), std::vector<std::string>{"11.0"});
    EXPECT_EQ(valoriRiga(due, 5), std::vector<std::string>{"12.0"});
    // The job has 4: the fourth condition's rows stay empty (they read 0).
    GrigliaValoriCaratt quattro({"A", "B", "C", "D"});
    quattro.caricaValori(v);
    EXPECT_EQ(valoriRiga(quattro, 3), std::vector<std::string>{"3.0"});
    EXPECT_EQ(valoriRiga(quattro, 4), std::vector<std::string>{""});
    EXPECT_EQ(valoriRiga(quattro, 8), std::vector<std::string>{"13.0"});
}

TEST(GrigliaValoriCaratt, NumbersOfALine)
{
    MessaggiRegistrati m;
    const struct
    {
        const char *riga;
        bool esito;
        std::vector<double> attesi; // every number read (up to the fault)
    } casi[] = {
        {"  ;;7\t\t8 ;\r\n", true, {7, 8}},
        {"1.5;2 3\n", true, {1.5, 2, 3}},
        {"-1.5e1 +2E-1 .5", true, {-15, 0.2, 0.5}},
        {"4 5", true, {4, 5}}, // the last line without a line break keeps its last number
        {"1\r2\r", true, {1, 2}},
        {"", true, {}},
        // A word is no number to pass over: it would shift every later
        // value into the wrong column.
        {"1.5;2 abc 3\n", false, {1.5, 2}},
        {"1.5 2.5 x\n", false, {1.5, 2.5}},
        {"x1 -3e1\n", false, {}},
        {"1 2 INF 4 5 6\n", false, {1, 2}},
        {"nan 1 2 3 4 5\n", false, {}},
        {"-inf 1\n", false, {}},
        {"1a2 -3e1\n", false, {}},
        {"12,50\t-3,25\t100\n", false, {}}, // an Italian spreadsheet: no 1250, -325
        {"7 1.250,5\n", false, {7}},         // no 1.25
        {"1.2.3 4\n", false, {}},
        {"5 1.2.3 4\n", false, {5}},
        {"1 1e300\n", false, {1}}, // no text with decimals shows it
    };
    for (const auto &c : casi) {
        m.svuota();
        std::vector<double> numeri{99.0};
        EXPECT_EQ(leggiNumeriRiga(numeri, c.riga), c.esito) << c.riga;
        EXPECT_EQ(numeri, c.attesi) << c.riga;
        EXPECT_EQ(m.conta(MessaggioRegistrato::Box), c.esito ? 0u : 1u) << c.riga;
    }
    // The number as it stands in the line.
    for (const char *testo : {"1.2.3", "1a2", "12,50", "1.250,5", "abc", "INF", "nan", "-inf", "x1", "1e300"}) {
        m.svuota();
        std::vector<double> numeri;
        EXPECT_FALSE(leggiNumeriRiga(numeri, std::string("1 ") + testo + " 2\n"));
        EXPECT_TRUE(m.contiene(std::string("Il valore '") + testo + "' da importare non \xC3\xA8 valido.")) << testo;
    }
    // Every number of a long line is read.
    std::string lunga;
    for (int i = 1; i <= 60; ++i)
        lunga += std::to_string(i) + " ";
    std::vector<double> numeri;
    EXPECT_TRUE(leggiNumeriRiga(numeri, lunga));
    ASSERT_EQ(numeri.size(), 60u);
    EXPECT_EQ(numeri[59], 60.0);
}

TEST(GrigliaValoriCaratt, ImportOfATextFile)
{
    const struct
    {
        const char *nome;
        std::string testo;
        bool esito;
        std::vector<std::string> righe; // values of rows 1, 2, 4, 5 (n = 3, 2 conditions, S = 2)
        std::size_t errori;
    } casi[] = {
        {"two sections, LF", "1.5;2 3\n4 5 6\n\n7 8 9\n1 1 1\nignored\n", true,
         {"1.50 2.00 3.00", "4.00 5.00 6.00", "7.00 8.00 9.00", "1.00 1.00 1.00"}, 0},
        {"CRLF and a separator of blanks", "1 2 3\r\n4 5 6\r\n ; \r\n7 8 9\r\n1 1 1", true,
         {"1.00 2.00 3.00", "4.00 5.00 6.00", "7.00 8.00 9.00", "1.00 1.00 1.00"}, 0},
        {"CR only", "1 2 3\r4 5 6\r\r7 8 9\r1 1 1\r", true,
         {"1.00 2.00 3.00", "4.00 5.00 6.00", "7.00 8.00 9.00", "1.00 1.00 1.00"}, 0},
        {"a line of two significant characters is refused", "1 2\n4 5 6\n", false,
         {"0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00"}, 1},
        {"the file ends early: nothing imported", "1 2 3\n4 5 6\n\n7 8 9\n", false,
         {"0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00"}, 1},
        {"a separator holding data: nothing imported", "1 2 3\n4 5 6\n7 8 9\n1 1 1\n", false,
         {"0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00"}, 1},
        {"an invalid number imports nothing", "1.2.3 4 5\n4 5 6\n\n7 8 9\n1 1 1\n", false,
         {"0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00"}, 1},
        {"decimal commas import nothing, wherever they are", "1 2 3\n4 5 6\n\n7 8 9\n12,50\t-3,25\t100\n", false,
         {"0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00"}, 1},
        {"fewer numbers than values import nothing", "1 25\t\n4;5;6\n\n7 8 9\n1 1 1\n", false,
         {"0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00"}, 1},
        {"more numbers than values import nothing", "1 2 3\n4;5;6;7\n\n7 8 9\n1 1 1\n", false,
         {"0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00"}, 1},
        {"a word among the numbers imports nothing", "1 2 3\n4 5 6\n\n7 INF 9\n1 1 1\n", false,
         {"0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00"}, 1},
        {"more decimals than the grid's are kept", "1.2345 2 3\n4 5 6\n\n7 8 9\n1 1 -0.125\n", true,
         {"1.2345 2.00 3.00", "4.00 5.00 6.00", "7.00 8.00 9.00", "1.00 1.00 -0.125"}, 0},
        {"a long line is one line", std::string(300, ' ') + "1 2 3\n4 5 6\n\n7 8 9\n1 1 1\n", true,
         {"1.00 2.00 3.00", "4.00 5.00 6.00", "7.00 8.00 9.00", "1.00 1.00 1.00"}, 0},
        {"a value no text shows imports nothing", "1 2 3\n4 5 6\n\n7 8 9\n1 1e300 1\n", false,
         {"0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00"}, 1},
    };
    for (const auto &c : casi) {
        MessaggiRegistrati m;
        GrigliaValoriCaratt g({"A", "B"});
        g.costruisciGriglia(3, 2, "N,M,T");
        g.azzeraValori(3, 2, 2);
        EXPECT_EQ(g.importaTesto(c.testo, 3, 2, 2), c.esito) << c.nome;
        std::vector<std::string> righe;
        for (int r : {1, 2, 4, 5}) {
            std::string t;
            for (const auto &v : valoriRiga(g, r))
                t += (t.empty() ? "" : " ") + v;
            righe.push_back(t);
        }
        EXPECT_EQ(righe, c.righe) << c.nome;
        EXPECT_EQ(m.conta(MessaggioRegistrato::Box), c.errori) << c.nome;
        if (!c.esito) {
            EXPECT_TRUE(m.contiene("Il file di importazione contiene degli errori.") ||
                        m.contiene("da importare non \xC3\xA8 valido.") ||
                        m.contiene("del file di importazione:"))
                << c.nome;
        }
    }
}

TEST(GrigliaValoriCaratt, ATypedValueIsANumberOrIsRefused)
{
    const struct
    {
        const char *testo;
        const char *cella; // what the cell holds afterwards ("" for refused: the value before, 4.00)
    } casi[] = {
        {"12.5", "12.50"},   {"-3", "-3.00"},   {" 7.126 ", "7.126"}, {"1e3", "1000.00"},
        {"+.5", "0.50"},     {"", "0.00"},      {"12,5", ""},        {"1.000,5", ""},
        {"abc", ""},         {"12a", ""},       {"5-3", ""},         {"1.2.3", ""},
        {"inf", ""},         {"1 2", ""},         {"0.1", "0.10"},     {"-0.125", "-0.125"},
        // No text with decimals shows these: they would be saved as 0.
        {"1e300", ""},       {"-1e305", ""},
    };
    for (const auto &c : casi) {
        GrigliaValoriCaratt g({"G1", "Q"});
        g.costruisciGriglia(2, 2, "N,Mx");
        g.azzeraValori(2, 2, 2);
        ProvaGrigliaValoriCaratt::cella(g, 5, 3) = "4.00";
        std::string errore;
        const bool preso = g.impostaTesto(5, 3, c.testo, 2, errore);
        const bool atteso = *c.cella != '\0';
        EXPECT_EQ(preso, atteso) << c.testo;
        EXPECT_EQ(g.griglia().cella(5, 3), atteso ? c.cella : "4.00") << c.testo;
        EXPECT_EQ(errore.empty(), atteso) << c.testo;
    }
    // The message names the cell and says how decimals are typed.
    GrigliaValoriCaratt g({"G1", "Q"});
    g.costruisciGriglia(3, 2, "N,Mx");
    std::string errore;
    EXPECT_FALSE(g.impostaTesto(5, 3, "12,5", 2, errore));
    EXPECT_EQ(errore, "Il valore \"12,5\" della colonna 2 (Mx), condizione Q, sezione 2, non \xC3\xA8 un numero "
                      "valido: i decimali si separano con il punto (ad esempio 12.5), senza separatore delle "
                      "migliaia.\nLa cella mantiene il valore precedente.");
    EXPECT_FALSE(g.impostaTesto(1, 4, "x", 2, errore));
    EXPECT_NE(errore.find("della colonna 3, condizione G1, sezione 1,"), std::string::npos) << errore;
    // Only value cells take a value.
    for (const auto &[r, c] : {std::pair{0, 2}, {1, 0}, {1, 1}, {3, 2}, {1, 5}, {6, 2}})
        EXPECT_FALSE(g.impostaTesto(r, c, "1", 2, errore)) << r << "," << c;
}

TEST(GrigliaValoriCaratt, MultiplyingAColumn)
{
    GrigliaValoriCaratt g({"A", "B"});
    g.costruisciGriglia(2, 2, "N,M");
    ProvaGrigliaValoriCaratt::cella(g, 1, 2) = "1.5";
    ProvaGrigliaValoriCaratt::cella(g, 5, 2) = "-2";
    ProvaGrigliaValoriCaratt::cella(g, 1, 3) = "7";
    const auto prima = g.griglia().celle;
    EXPECT_FALSE(g.moltiplicaColonna(2, 1.0, 2)); // factor 1: texts untouched
    EXPECT_FALSE(g.moltiplicaColonna(1, 2.0, 2)); // not a value column
    EXPECT_FALSE(g.moltiplicaColonna(0, 2.0, 2));
    EXPECT_FALSE(g.moltiplicaColonna(4, 2.0, 2)); // beyond the grid
    EXPECT_EQ(g.griglia().celle, prima);
    EXPECT_TRUE(g.moltiplicaColonna(2, 2.0, 3));
    EXPECT_EQ(g.griglia().cella(1, 2), "3.000");
    EXPECT_EQ(g.griglia().cella(2, 2), "0.000");
    EXPECT_EQ(g.griglia().cella(5, 2), "-4.000");
    EXPECT_EQ(g.griglia().cella(3, 2), ""); // the separator stays empty
    EXPECT_EQ(g.griglia().cella(1, 3), "7");
}

TEST(GrigliaValoriCaratt, SignAndUnfavourableSum)
{
    EXPECT_EQ(segno(3), 1.0);
    EXPECT_EQ(segno(-3), -1.0);
    EXPECT_EQ(segno(0), 1.0);
    EXPECT_EQ(segno(-1e-10), 1.0);
    const struct
    {
        double v, w, atteso;
    } casi[] = {{10, -2, 12}, {10, 0, 10}, {0, 2, 2}, {-10, 2, -12}, {10, 2, 12}, {0, -2, -2}};
    for (const auto &c : casi) {
        double v = c.v;
        sommaSfavorevole(v, c.w);
        EXPECT_EQ(v, c.atteso) << c.v << " " << c.w;
    }
}

namespace {

// A job of five conditions: G, Ex, Ey, Ez, Etx (positions 1..5), and one
// SLU combination with the given coefficients; values per condition.
struct LavoroApplicato
{
    LavoroGenerazione l;
    GrigliaValoriCaratt g;

    LavoroApplicato(std::int32_t formula, std::int32_t metodo = STATI_LIMITE) : l(NTC2008, formula, metodo)
    {
        l.tipo("Perm", CARICO_PERM);
        l.tipo("SismaX", CARICO_EX);
        l.tipo("SismaY", CARICO_EY);
        l.tipo("SismaZ", CARICO_EZ);
        l.tipo("TorsX", CARICO_ETX);
        for (const char *t : {"Perm", "SismaX", "SismaY", "SismaZ", "TorsX"})
            l.condizione(t, t);
        l.m.condizioni.assegnaTipologie();
        g = GrigliaValoriCaratt(l.m.condizioni.nomi());
        g.costruisciGriglia(1, 1, "N");
        g.azzeraValori(1, 1, 2);
    }
    void valori(std::vector<double> v)
    {
        for (std::size_t c = 0; c < v.size(); ++c)
            g.scriviNumero(g.riga(0, int(c) + 1), 2, v[c], 3);
    }
    // The applied value of one combination.
    std::string applica(std::vector<double> coeff, bool torsioneNeiCoefficienti = true)
    {
        GestCombinazioni2 lista(l.p.contesto, &l.m.condizioni, LISTA_SLU);
        const Combinazione2 k = lista.combinazione(lista.inserisci(1));
        for (std::size_t i = 0; i < coeff.size(); ++i)
            k.setCoeff(int(i), coeff[i]);
        ValoriApplicati r;
        const IndiciSisma indici = indiciSismaLavoro(l.m.condizioni, l.m.combinazioni.metodo(),
                                                     l.p.contesto.getFormulaSismica());
        g.applicaCombinazioni(r, lista, 1, 1, 2, indici, torsioneNeiCoefficienti);
        return r.testo(0, 0, 0);
    }
};

} // namespace

TEST(GrigliaValoriCaratt, ApplyingSkipsCoefficientsBelowOneThousandth)
{
    LavoroApplicato a(2);
    a.valori({100, 0, 0, 0, 0});
    EXPECT_EQ(a.applica({0.0009}), "0.00");
    EXPECT_EQ(a.applica({0.001}), "0.10");
    EXPECT_EQ(a.applica({-0.001}), "-0.10");
    EXPECT_EQ(a.applica({1.35}), "135.00");
}

TEST(GrigliaValoriCaratt, SeismicCompositions)
{
    const struct
    {
        const char *nome;
        std::int32_t formula, metodo;
        std::vector<double> valori; // G, Ex, Ey, Ez, Etx
        std::vector<double> coeff;
        bool torsioneNeiCoefficienti;
        const char *atteso;
    } casi[] = {
        {"Ex with Ez, variant 0", 0, STATI_LIMITE, {0, 3, 0, 4, 0}, {0, 1}, true, "5.00"},
        {"negative Ex with Ez", 0, STATI_LIMITE, {0, -3, 0, 4, 0}, {0, 1}, true, "-5.00"},
        {"Ex of 0 with Ez", 0, STATI_LIMITE, {0, 0, 0, 4, 0}, {0, 1}, true, "4.00"},
        {"Ey with Ez", 0, STATI_LIMITE, {0, 0, -3, 4, 0}, {0, 0, 0.3}, true, "-1.50"},
        {"Ez also adds its own term", 0, STATI_LIMITE, {0, 3, 0, 4, 0}, {0, 1, 0, 0.3}, true, "6.20"},
        {"allowable stresses compose too", 2, TENSIONI_AMMISSIBILI, {0, 3, 0, 4, 0}, {0, 1}, true, "5.00"},
        {"variant 2: no composition", 2, STATI_LIMITE, {0, 3, 0, 4, 0}, {0, 1}, true, "3.00"},
        {"torsion: the unfavourable sum", 2, STATI_LIMITE, {0, 10, 0, 0, -2}, {0, 1}, false, "12.00"},
        {"torsion of 0", 2, STATI_LIMITE, {0, 10, 0, 0, 0}, {0, 1}, false, "10.00"},
        {"torsion on a tie", 2, STATI_LIMITE, {0, 0, 0, 0, 2}, {0, 1}, false, "2.00"},
        {"torsion in the coefficients", 2, STATI_LIMITE, {0, 10, 0, 0, -2}, {0, 1}, true, "10.00"},
        {"Etx adds its own term", 2, STATI_LIMITE, {0, 10, 0, 0, -2}, {0, 1, 0, 0, 1}, false, "10.00"},
        {"torsion after Ez", 0, STATI_LIMITE, {0, 3, 0, 4, 1}, {0, 1}, false, "6.00"},
        {"Ey without Ety", 2, STATI_LIMITE, {0, 0, 5, 0, 3}, {0, 0, 1}, false, "5.00"},
    };
    for (const auto &c : casi) {
        LavoroApplicato a(c.formula, c.metodo);
        a.valori(c.valori);
        EXPECT_EQ(a.applica(c.coeff, c.torsioneNeiCoefficienti), c.atteso) << c.nome;
    }
}

// A text import is checked whole before anything changes: a line missing
// or one too many (20050) leaves the values as they were, as an invalid
// number does.
TEST(GrigliaValoriCaratt, AnImportRefusedLeavesTheValuesAsTheyWere)
{
    const struct
    {
        const char *nome;
        const char *testo;
    } casi[] = {
        {"a data line missing", "1 2 3\n4 5 6\n\n7 8 9\n"},
        {"a data line too many", "1 2 3\n4 5 6\n4 5 6\n\n7 8 9\n1 1 1\n"},
        {"the separator missing", "1 2 3\n4 5 6\n7 8 9\n1 1 1\n"},
        {"a line too short", "1 2 3\n4 5 6\n\n7 8 9\n1 2\n"},
    };
    for (const auto &c : casi) {
        MessaggiRegistrati m;
        GrigliaValoriCaratt g({"A", "B"});
        g.costruisciGriglia(3, 2, "N,M,T");
        g.azzeraValori(3, 2, 2);
        for (int r : {1, 2, 4, 5})
            for (int j = 2; j < 5; ++j)
                g.scriviNumero(r, j, 9.5, 2);
        const GrigliaTesti prima = g.griglia();
        EXPECT_FALSE(g.importaTesto(c.testo, 3, 2, 2)) << c.nome;
        EXPECT_TRUE(m.contiene("Il file di importazione contiene degli errori.")) << c.nome;
        for (int r : {1, 2, 4, 5})
            EXPECT_EQ(valoriRiga(g, r), (std::vector<std::string>{"9.50", "9.50", "9.50"})) << c.nome << " " << r;
        EXPECT_EQ(g.griglia().righe, prima.righe);
    }
}

// Every data line holds exactly one number per value: a word among the
// numbers, a short line or a long one is refused naming the line, and
// nothing changes (no value moves to another column, none is made up).
TEST(GrigliaValoriCaratt, ALineHoldsOneNumberPerValue)
{
    const struct
    {
        const char *testo;
        const char *messaggio;
    } casi[] = {
        {"1 2 INF 4 5 6\n", "Il valore 'INF' da importare non \xC3\xA8 valido."},
        {"nan 1 2 3 4 5\n", "Il valore 'nan' da importare non \xC3\xA8 valido."},
        {"1 2 3 4 5 6 N\n", "Il valore 'N' da importare non \xC3\xA8 valido."},
        {"1 2 3\n", "Numeri nella riga 5 del file di importazione: 3. Ne servono 6, uno per ogni valore "
                    "caratteristico: il file non \xC3\xA8 stato importato e i valori restano quelli di prima."},
        {"1;2;3;4;5;6;7", "Numeri nella riga 5 del file di importazione: 7. Ne servono 6"},
    };
    for (const auto &c : casi) {
        MessaggiRegistrati m;
        GrigliaValoriCaratt g({"A", "B"});
        g.costruisciGriglia(6, 2, "N,Mx,My,Tx,Ty,Mt");
        g.azzeraValori(6, 2, 2);
        g.scriviNumero(1, 2, 9.5, 2);
        const GrigliaTesti prima = g.griglia();
        // The line under test is the second section's last.
        const std::string testo = std::string("1 2 3 4 5 6\n1 2 3 4 5 6\n\n1 2 3 4 5 6\n") + c.testo;
        EXPECT_FALSE(g.importaTesto(testo, 6, 2, 2)) << c.testo;
        EXPECT_EQ(m.conta(MessaggioRegistrato::Box), 1u) << c.testo;
        EXPECT_TRUE(m.contiene(c.messaggio)) << c.testo;
        EXPECT_EQ(g.griglia().celle, prima.celle) << c.testo;
    }
    // The same line with its six numbers is taken.
    MessaggiRegistrati m;
    GrigliaValoriCaratt g({"A"});
    g.costruisciGriglia(6, 1, "N");
    EXPECT_TRUE(g.importaTesto("1 2 3 4 5 6\n", 6, 1, 2));
    EXPECT_EQ(valoriRiga(g, 1), (std::vector<std::string>{"1.00", "2.00", "3.00", "4.00", "5.00", "6.00"}));
    EXPECT_TRUE(m.messaggi.empty());
}

// A value of 1e300 or more (or not finite) has no text with decimals:
// shown as "inf", it would be saved as 0. A file holding one is refused
// naming it, and a factor that would make one leaves the column as it was.
TEST(GrigliaValoriCaratt, ValuesNoTextShowsAreRefusedNeverZeroed)
{
    EXPECT_TRUE(valoreAmmesso(9.99e299));
    EXPECT_TRUE(valoreAmmesso(-12.5));
    EXPECT_FALSE(valoreAmmesso(1e300));
    EXPECT_FALSE(valoreAmmesso(-1e308));
    EXPECT_FALSE(valoreAmmesso(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(valoreAmmesso(std::numeric_limits<double>::quiet_NaN()));

    ValoriCaratteristici v;
    v.numCaratt = 2;
    v.numSezioni = 2;
    v.numCondizioni = 2;
    v.numDecimali = 2;
    v.dimensiona();
    v.valore(1, 0, 1) = 1e300;
    std::string errore;
    EXPECT_FALSE(controllaValoriCaratteristici(v, errore));
    EXPECT_EQ(errore, "il valore 1e+300 (sezione 2, condizione 1, colonna 2) non \xC3\xA8 utilizzabile.");

    MessaggiRegistrati m;
    GrigliaValoriCaratt g({"A", "B"});
    g.costruisciGriglia(2, 1, "N,M");
    g.azzeraValori(2, 1, 2);
    g.scriviNumero(1, 2, 1e298, 2);
    g.scriviNumero(2, 2, 3, 2);
    const GrigliaTesti prima = g.griglia();
    EXPECT_FALSE(g.moltiplicaColonna(2, 1000.0, 2));
    EXPECT_EQ(g.griglia().cella(2, 2), "3.00");
    EXPECT_EQ(g.griglia().cella(1, 2), prima.cella(1, 2));
    EXPECT_EQ(g.numero(1, 2), 1e298);
    EXPECT_EQ(m.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(g.moltiplicaColonna(2, 2.0, 2));
    EXPECT_EQ(g.griglia().cella(2, 2), "6.00");
    // Typed: refused, saying why.
    EXPECT_FALSE(g.impostaTesto(2, 3, "1e300", 2, errore));
    EXPECT_EQ(errore, "Il valore \"1e300\" della colonna 2 (M), condizione B, sezione 1, \xC3\xA8 troppo grande per "
                      "essere usato (in valore assoluto deve essere minore di 1e300).\n"
                      "La cella mantiene il valore precedente.");
    EXPECT_EQ(g.griglia().cella(2, 3), "0.00");
}

// A value is shown with the grid's decimals, or with more when those would
// change it; the same rule for values typed, imported, read from a file
// and printed in the report.
TEST(GrigliaValoriCaratt, ValuesKeepTheirDecimals)
{
    const struct
    {
        double v;
        int decimali;
        const char *testo;
    } casi[] = {
        {7.126, 2, "7.126"}, {7.13, 2, "7.13"},   {7.0, 2, "7.00"}, {-0.125, 2, "-0.125"},
        {-0.0, 2, "0.00"},   {-0.001, 2, "-0.001"}, {12.5, 0, "12.5"}, {0.1, 2, "0.10"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(testoValoreDato(c.v, c.decimali), c.testo) << c.v;

    // A file's value with more decimals than the file's shows them all, and
    // so is what OK keeps.
    ValoriCaratteristici v;
    v.numCaratt = 1;
    v.numSezioni = 1;
    v.numCondizioni = 2;
    v.numDecimali = 2;
    v.valori = {7.126, 3};
    GrigliaValoriCaratt g({"A", "B"});
    g.caricaValori(v);
    EXPECT_EQ(g.griglia().cella(1, 2), "7.126");
    EXPECT_EQ(g.griglia().cella(2, 2), "3.00");
    EXPECT_EQ(g.valori(v.titolo, v.etichette, 1, 1, 2), v);
}
