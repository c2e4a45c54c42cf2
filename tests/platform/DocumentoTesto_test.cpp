#include "platform/Cp1252.h"
#include "platform/DocumentoTesto.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

TEST(DocumentoTesto, TextContinuesTheLastParagraphOrStartsOneAfterATable)
{
    DocumentoTesto d;
    d.aggiungiTesto("a", 0); // empty document: a paragraph is started
    d.aggiungiTesto("b", 1);
    d.aggiungiTabella(Tabella(1, 1));
    d.aggiungiTesto("c", 0);
    ASSERT_EQ(d.elementi().size(), 3u);
    const auto &p = std::get<Paragrafo>(d.elementi()[0]);
    ASSERT_EQ(p.segmenti.size(), 2u);
    EXPECT_EQ(p.segmenti[1].testo, "b");
    EXPECT_EQ(p.segmenti[1].stile, 1);
    EXPECT_TRUE(std::holds_alternative<Tabella>(d.elementi()[1]));
    EXPECT_EQ(std::get<Paragrafo>(d.elementi()[2]).segmenti[0].testo, "c");
    d.svuota();
    EXPECT_TRUE(d.vuoto());
}

TEST(DocumentoTesto, MergingMarksTheCoveredCellsAndKeepsTheirText)
{
    Tabella t(3, 4);
    t.cella(0, 1).paragrafi.push_back({ALLINEA_CENTRO, 0, {{"x", 0}}});
    t.cella(0, 2).paragrafi.push_back({ALLINEA_CENTRO, 0, {{"", 0}}}); // empty: dropped
    ASSERT_TRUE(t.unisciCelle(0, 1, 3, 2));
    const Cella &o = t.cella(0, 1);
    EXPECT_EQ(o.spanColonne, 3);
    EXPECT_EQ(o.spanRighe, 2);
    EXPECT_FALSE(o.coperta);
    ASSERT_EQ(o.paragrafi.size(), 1u);
    EXPECT_EQ(o.paragrafi[0].segmenti[0].testo, "x");
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < 4; ++c) {
            if (r == 0 && c == 1)
                continue;
            EXPECT_TRUE(t.cella(r, c).coperta) << r << "," << c;
            EXPECT_EQ(t.cella(r, c).rigaOrigine, 0);
            EXPECT_EQ(t.cella(r, c).colonnaOrigine, 1);
        }
    EXPECT_FALSE(t.cella(2, 1).coperta);
    EXPECT_FALSE(t.cella(0, 0).coperta);
}

TEST(DocumentoTesto, BadMergesChangeNothing)
{
    struct Caso { int r, c, sc, sr; } casi[] = {
        {0, 0, 1, 1},  // a single cell
        {0, 0, 5, 1},  // leaves the table on the right
        {2, 0, 1, 2},  // leaves it at the bottom
        {-1, 0, 2, 1}, // outside
        {0, 0, 0, 1},  // no span
        {0, 1, 2, 1},  // overlaps the merge made below
    };
    Tabella t(3, 4);
    ASSERT_TRUE(t.unisciCelle(0, 2, 2, 1));
    for (const Caso &k : casi) {
        EXPECT_FALSE(t.unisciCelle(k.r, k.c, k.sc, k.sr)) << k.r << "," << k.c << "," << k.sc << "," << k.sr;
    }
    EXPECT_FALSE(t.cella(0, 1).coperta);
    EXPECT_EQ(t.cella(0, 0).spanColonne, 1);
    EXPECT_EQ(t.cella(0, 2).spanColonne, 2);
}

TEST(Utf8, ReadsUtf8AndStrayBytesAsWindows1252)
{
    struct Caso { std::string testo; std::vector<char32_t> attesi; } casi[] = {
        {"a\xC3\xA0", {U'a', 0xE0}},                    // "aà" in UTF-8
        {"\xE0z", {0xE0, U'z'}},                        // "àz" in 1252: E0 begins no valid sequence here
        {"\x80", {0x20AC}},                             // euro sign in 1252
        {"\xC2\xA5y", {0xA5, U'y'}},                    // the escape in UTF-8
        {"\xA5y", {0xA5, U'y'}},                        // the escape as a 1252 byte
        {"\xC3\xA5", {0xE5}},                           // "å": A5 inside a character
        {"\xE2\x82\xAC", {0x20AC}},                     // euro in UTF-8
        {"\xF0\x9F\x98\x80", {0x1F600}},                // outside the BMP
        {"\xED\xA0\x80", {0xED, 0xA0, 0x20AC}},         // a surrogate is not UTF-8
        {"\xC0\xAF", {0xC0, 0xAF}},                     // overlong
        {"\xE2\x82", {0xE2, 0x201A}},                   // cut short
    };
    for (const Caso &k : casi) {
        std::vector<char32_t> letti;
        for (std::size_t i = 0; i < k.testo.size();)
            letti.push_back(leggiCarattere(k.testo, i));
        EXPECT_EQ(letti, k.attesi) << k.testo;
    }
    EXPECT_EQ(byteCp1252(0xE0), 0xE0);
    EXPECT_EQ(byteCp1252(0x20AC), 0x80);
    EXPECT_EQ(byteCp1252(0x3C8), -1);
}
