// "combapplicate.int", against files made by hand from its layout.
#include "base/ContestoLavoro.h"
#include "editors/CombinazioniApplicate.h"
#include "model/DatiCombiGlob.h"
#include "model/RecordAMano.h"
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>

namespace {

// n = 6, S = 2 and blocks of 4, 0, 0, 2 and 1 combinations (limit states,
// formula variant 0: SLU, rare, frequent, quasi-permanent, accidental);
// each value is 1000 b + 100 s + 10 k + j.
std::string fileAMano()
{
    const int conte[] = {4, 0, 0, 2, 1};
    std::size_t dimensione = 8;
    for (int c : conte)
        dimensione += 4 + 8 * std::size_t(c) * 2 * 6;
    RecordAMano r(dimensione);
    r.i32(0, 6).i32(4, 2);
    std::size_t off = 8;
    for (int b = 0; b < 5; ++b) {
        r.i32(off, conte[b]);
        off += 4;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < conte[b]; ++k)
                for (int j = 0; j < 6; ++j, off += 8)
                    r.f64(off, 1000 * b + 100 * s + 10 * k + j);
    }
    return r;
}

} // namespace

TEST(CombinazioniApplicate, ReadsAndWritesTheLayout)
{
    const std::string golden = fileAMano();
    ASSERT_EQ(golden.size(), 700u);
    CombinazioniApplicate c;
    std::string errore;
    ASSERT_TRUE(leggiCombinazioniApplicate(golden, c, &errore)) << errore;
    EXPECT_EQ(c.numCaratt, 6);
    EXPECT_EQ(c.numSezioni, 2);
    ASSERT_EQ(c.blocchi.size(), 5u);
    EXPECT_EQ(c.blocchi[0].conta, 4);
    EXPECT_EQ(c.blocchi[0].valori.size(), 48u);
    EXPECT_EQ(c.blocchi[1].conta, 0);
    EXPECT_EQ(c.valore(3, 1, 1, 5), 3115.0);
    EXPECT_EQ(c.valore(4, 1, 0, 2), 4102.0);
    std::string scritto;
    ASSERT_TRUE(scriviCombinazioniApplicate(c, scritto));
    EXPECT_EQ(scritto, golden);
}

TEST(CombinazioniApplicate, BlocksByMethodAndFormulaVariant)
{
    using D = DatiCombiGlob;
    EXPECT_EQ(blocchiCombinazioniApplicate(STATI_LIMITE, 7),
              (std::vector<int>{D::SLU, D::RARA, D::FREQUENTE, D::QUASI_PERMANENTE, D::SLD, D::ECCEZIONALE}));
    EXPECT_EQ(blocchiCombinazioniApplicate(STATI_LIMITE, 0),
              (std::vector<int>{D::SLU, D::RARA, D::FREQUENTE, D::QUASI_PERMANENTE, D::ECCEZIONALE}));
    EXPECT_EQ(blocchiCombinazioniApplicate(TENSIONI_AMMISSIBILI, 1),
              (std::vector<int>{D::SLU, D::RARA, D::FREQUENTE, D::QUASI_PERMANENTE}));
}

TEST(CombinazioniApplicate, RefusesDamagedFiles)
{
    const std::string golden = fileAMano();
    const struct
    {
        const char *nome;
        std::string dati;
    } casi[] = {
        {"head cut short", golden.substr(0, 7)},
        {"last block cut short", golden.substr(0, golden.size() - 1)},
        {"a count cut short", golden.substr(0, 8 + 4 + 384 + 2)},
        {"negative values per combination", RecordAMano(8).i32(0, -6).i32(4, 2)},
        {"negative count", RecordAMano(12).i32(0, 6).i32(4, 2).i32(8, -1)},
        {"count beyond the file", RecordAMano(12).i32(0, 6).i32(4, 2).i32(8, 2147483647)},
        // Every 4 bytes would be a block of its own: more blocks than any
        // method writes.
        {"seven blocks", RecordAMano(8 + 7 * 4).i32(0, 6).i32(4, 2)},
        {"a megabyte of empty blocks", RecordAMano(8 + (1 << 20)).i32(0, 6).i32(4, 2)},
    };
    for (const auto &c : casi) {
        CombinazioniApplicate a;
        a.numCaratt = 99;
        std::string errore;
        EXPECT_FALSE(leggiCombinazioniApplicate(c.dati, a, &errore)) << c.nome;
        EXPECT_FALSE(errore.empty()) << c.nome;
        EXPECT_EQ(a.numCaratt, 99) << c.nome;
    }
    // No block at all is a valid file.
    CombinazioniApplicate a;
    EXPECT_TRUE(leggiCombinazioniApplicate(golden.substr(0, 8), a));
    EXPECT_TRUE(a.blocchi.empty());
    // Six empty blocks, as many as limit states with a seismic variant give.
    EXPECT_TRUE(leggiCombinazioniApplicate(RecordAMano(8 + 6 * 4).i32(0, 6).i32(4, 2).byte(), a));
    EXPECT_EQ(a.blocchi.size(), 6u);
}

TEST(CombinazioniApplicate, FilesAreReplacedSafely)
{
    CartellaTemporanea dir;
    CombinazioniApplicate c;
    ASSERT_TRUE(leggiCombinazioniApplicate(fileAMano(), c));
    const std::string f = dir.file(kFileCombinazioniApplicate);
    ASSERT_TRUE(scriviFileCombinazioniApplicate(f, c));
    EXPECT_EQ(leggiFile(f), fileAMano());
    CombinazioniApplicate letto;
    ASSERT_TRUE(leggiFileCombinazioniApplicate(f, letto));
    EXPECT_EQ(letto.blocchi.size(), 5u);
    c.blocchi[0].valori.pop_back();
    std::string errore;
    EXPECT_FALSE(scriviFileCombinazioniApplicate(f, c, &errore));
    EXPECT_EQ(leggiFile(f), fileAMano());
}
