// The grids of the combination editor: the coefficient text, reading a
// cell back, and the column operations.
#include "LavoroEditor.h"
#include "editors/AccessoListe.h"
#include "editors/GrigliaCombinazioni.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

// Coefficients are shown with three decimals, then one trailing zero is dropped: 1.0 is 1.000,
// shown 1.00, while 0.123 keeps all three; -0.0004 rounds to zero and shows no minus sign.
TEST(TestoCoefficiente, ThreeDecimalsLessOneTrailingZero)
{
    const struct
    {
        double v;
        const char *testo;
    } casi[] = {
        {1.35, "1.35"},  {1.0, "1.00"},   {0.123, "0.123"}, {0.0, "0.00"},     {-1.5, "-1.50"},
        {10.0, "10.00"}, {0.1, "0.10"},   {0.001, "0.001"}, {1.2346, "1.235"}, {0.0004, "0.00"},
        {-0.0004, "0.00"}, {-0.0, "0.00"}, {-0.001, "-0.001"}, {1.3, "1.30"},
        {100.25, "100.25"}, {1e6, "1000000.00"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(testoCoefficiente(c.v), c.testo) << c.v;
}

// A cell reads its leading number as strtod would: spaces are skipped, text after the number is
// ignored, and text with no number reads 0.
TEST(LeggiCella, EmptyReadsZeroAndTextReadsItsLeadingNumber)
{
    const struct
    {
        const char *testo;
        double v;
    } casi[] = {
        {"", 0.0}, {"1.35", 1.35}, {"  2.5x", 2.5}, {"abc", 0.0}, {"-1e2", -100.0}, {"-0.00", 0.0}, {".5", 0.5},
    };
    for (const auto &c : casi)
        EXPECT_DOUBLE_EQ(leggiCella(c.testo), c.v) << c.testo;
}

TEST(ValoreMostrato, IsWhatTheTextReadsBack)
{
    // For each value the shown value is exactly what the shown text reads back as; the list covers
    // rounding halves such as 2.675, tiny and huge magnitudes, infinities and NaN.
    for (double v : {0.0, -0.0, 1.2345, 1.2346, -1.2346, 0.0004, -0.0004, 0.0005, 2.675, 1e6 + 0.0015, 123456789.123456,
                     1e-300, 1e299, 1e300, -1e305, 1.0 / 3.0, std::nan(""), HUGE_VAL, -HUGE_VAL})
        EXPECT_EQ(valoreMostrato(v), leggiCella(testoCoefficiente(v))) << v;
}

TEST(GrigliaCombinazioni, CellsShowTheirTextAndReadItBack)
{
    // One row per named condition and no columns; columns and rows are numbered from 1, and cells
    // are addressed column first.
    GrigliaCombinazioni g({"C1", "C2"});
    EXPECT_EQ(g.righe(), 2);
    EXPECT_EQ(g.colonne(), 0);
    EXPECT_TRUE(g.isVuota());
    EXPECT_EQ(g.aggiungiColonna(), 1);
    // A new column is empty.
    EXPECT_TRUE(g.cellaVuota(1, 1));
    EXPECT_EQ(g.testo(1, 1), "");
    EXPECT_EQ(g.valore(1, 1), 0.0);
    // Setting 0.0 makes a cell non-empty and shows 0.00, unlike a cleared cell, which shows
    // nothing.
    g.impostaValore(1, 1, 1.2346);
    g.impostaValore(1, 2, 0.0);
    EXPECT_EQ(g.testo(1, 1), "1.235");
    EXPECT_DOUBLE_EQ(g.valore(1, 1), 1.235);
    // valore gives the value the text shows, 1.235, while valoreGrezzo keeps what was set, 1.2346.
    EXPECT_DOUBLE_EQ(g.valoreGrezzo(1, 1), 1.2346);
    EXPECT_EQ(g.testo(1, 2), "0.00");
    EXPECT_FALSE(g.cellaVuota(1, 2));
    g.svuotaCella(1, 1);
    EXPECT_TRUE(g.cellaVuota(1, 1));
    EXPECT_EQ(g.valore(1, 1), 0.0);
    // Header numbers are right-aligned to five characters; longer ones are not cut.
    EXPECT_EQ(GrigliaCombinazioni::intestazione(7), "    7");
    EXPECT_EQ(GrigliaCombinazioni::intestazione(123456), "123456");
}

namespace {
// A grid of two rows whose column c holds c in row 1 and -c in row 2.
GrigliaCombinazioni numerata(int colonne)
{
    // Rows A and B; each column c gets c in row 1 and -c in row 2, so a column's values show where
    // it went.
    GrigliaCombinazioni g({"A", "B"});
    for (int c = 1; c <= colonne; ++c) {
        g.aggiungiColonna();
        g.impostaValore(c, 1, c);
        g.impostaValore(c, 2, -c);
    }
    return g;
}
std::vector<double> riga1(const GrigliaCombinazioni &g)
{
    std::vector<double> v;
    for (int c = 1; c <= g.colonne(); ++c) {
        // Row 2 must still be the negative of row 1, proving an operation moved whole columns.
        EXPECT_EQ(g.valore(c, 2), -g.valore(c, 1)) << "the rows of a column stay together";
        v.push_back(g.valore(c, 1));
    }
    return v;
}
} // namespace

TEST(GrigliaCombinazioni, ColumnOperations)
{
    using V = std::vector<double>;
    const struct
    {
        const char *caso;
        void (*operazione)(GrigliaCombinazioni &);
        V atteso;
    } casi[] = {
        {"swap", [](GrigliaCombinazioni &g) { g.scambiaColonne(2, 4); }, V{1, 4, 3, 2, 5}},
        {"swap out of range", [](GrigliaCombinazioni &g) { g.scambiaColonne(0, 6); }, V{1, 2, 3, 4, 5}},
        {"move left", [](GrigliaCombinazioni &g) { g.spostaColonna(5, 2); }, V{1, 5, 2, 3, 4}},
        {"move right", [](GrigliaCombinazioni &g) { g.spostaColonna(1, 4); }, V{2, 3, 4, 1, 5}},
        {"move in place", [](GrigliaCombinazioni &g) { g.spostaColonna(3, 3); }, V{1, 2, 3, 4, 5}},
        {"remove middle", [](GrigliaCombinazioni &g) { g.rimuoviColonne(2, 3); }, V{1, 4, 5}},
        {"remove past the end", [](GrigliaCombinazioni &g) { g.rimuoviColonne(4, 9); }, V{1, 2, 3}},
        {"remove nothing", [](GrigliaCombinazioni &g) { g.rimuoviColonne(3, 2); }, V{1, 2, 3, 4, 5}},
        {"empty", [](GrigliaCombinazioni &g) { g.svuota(); }, V{}},
    };
    for (const auto &c : casi) {
        GrigliaCombinazioni g = numerata(5);
        c.operazione(g);
        EXPECT_EQ(riga1(g), c.atteso) << c.caso;
        EXPECT_EQ(g.colonne(), int(c.atteso.size())) << c.caso;
    }
}

TEST(GrigliaCombinazioni, EmptyCellsMoveWithTheirColumn)
{
    // The empty mark belongs to the cell and travels with its column through moves, swaps and
    // removals.
    GrigliaCombinazioni g = numerata(3);
    g.svuotaCella(1, 2);
    g.spostaColonna(1, 3);
    EXPECT_TRUE(g.cellaVuota(3, 2));
    EXPECT_FALSE(g.cellaVuota(1, 2));
    g.scambiaColonne(3, 1);
    EXPECT_TRUE(g.cellaVuota(1, 2));
    g.rimuoviColonne(1, 1);
    for (int c = 1; c <= g.colonne(); ++c)
        EXPECT_FALSE(g.cellaVuota(c, 2));
}

TEST(GrigliaCombinazioni, AListIsReadWhereItIsAndAChangedColumnGetsItsOwnCells)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("Sx", "Ex");
    l.combinazione(DatiCombiGlob::RARA, {1.3499999, 0.4});
    l.combinazione(DatiCombiGlob::RARA, {2.0, 0.0});
    GrigliaCombinazioni g({"C1", "Sx"});
    // The Rare list is shown as read, so the grid is marked as matching it until a change.
    g.mostraLista(std::make_shared<const LetturaLista>(l.m.combinazioni.rara()), {0, 1});
    EXPECT_TRUE(g.comeLaLista());
    EXPECT_EQ(g.colonne(), 2);
    EXPECT_EQ(g.testo(1, 1), "1.35");
    EXPECT_EQ(g.valore(1, 1), 1.35);
    // 1.3499999 shows as 1.35, valore gives 1.35, and valoreScritto keeps the list's own value.
    EXPECT_EQ(g.valoreScritto(1, 1), 1.3499999) << "a value read from the list is kept as it is";
    // A 0.0 coefficient read from the list shows as an empty cell, and valoreScritto gives 0.0.
    EXPECT_TRUE(g.cellaVuota(1, 2));
    EXPECT_EQ(g.valoreScritto(1, 2), 0.0);
    // Only combination 0 is listed: its 1.3499999 differs from its text 1.35, while combination 1
    // holds only 2.0 and 0.0.
    EXPECT_EQ(g.combinazioniConValoriFuori(), std::vector<std::int32_t>{0});

    // Changing a cell unlinks only its column from the list combination; column 1 still maps to
    // combination 0.
    g.impostaValore(2, 1, 1.2346);
    EXPECT_FALSE(g.comeLaLista());
    EXPECT_EQ(g.combinazioneDellaLista(1), 0);
    EXPECT_EQ(g.combinazioneDellaLista(2), -1);
    // An edited cell keeps the value its text reads, 1.235, not 1.2346.
    EXPECT_EQ(g.valoreScritto(2, 1), 1.235) << "a value put in is kept as its text reads";
    EXPECT_EQ(g.testo(2, 2), "") << "the rest of the column as it was";
    // The link to the list combination moves with its column.
    g.scambiaColonne(1, 2);
    EXPECT_EQ(g.combinazioneDellaLista(2), 0);
    EXPECT_EQ(g.testo(2, 1), "1.35");
    EXPECT_EQ(g.testo(1, 1), "1.235");
    // The list itself is not touched.
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.rara(), 2), (std::vector<std::vector<double>>{{1.3499999, 0.4}, {2.0, 0.0}}));
}
