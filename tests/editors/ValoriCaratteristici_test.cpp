// The characteristic-values file ".krt" ("current.krt"), against records
// made by hand from its layout.
#include "editors/ValoriCaratteristici.h"
#include "model/RecordAMano.h"
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>

namespace {

// Title "Travata", labels "N,M", n = 2, S = 2, 3 conditions, 2 decimals;
// value j of condition c in section s is 100 s + 10 c + j + 0.25.
std::string fileAMano()
{
    // A 1316-byte header is followed by 8-byte reals for 2 sections x 3 conditions x 2 values,
    // giving 1316 + 96 = 1412 bytes.
    RecordAMano r(1316 + 8 * 2 * 3 * 2);
    // The title field starts at 0 and the labels at 1000. Then come four 32-bit counts at 1300,
    // 1304, 1308 and 1312: values per condition, sections, conditions and decimals.
    r.testo(0, "Travata").testo(1000, "N,M").i32(1300, 2).i32(1304, 2).i32(1308, 3).i32(1312, 2);
    std::size_t off = 1316;
    // Values run section by section, within a section condition by condition, then value by value;
    // the file's reader depends on this order.
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 3; ++c)
            for (int j = 0; j < 2; ++j, off += 8)
                r.f64(off, 100 * s + 10 * c + j + 0.25);
    return r;
}

} // namespace

TEST(ValoriCaratteristici, ReadsAndWritesTheLayout)
{
    const std::string golden = fileAMano();
    ASSERT_EQ(golden.size(), 1412u);
    ValoriCaratteristici v;
    std::string errore;
    ASSERT_TRUE(leggiValoriCaratteristici(golden, v, &errore)) << errore;
    EXPECT_EQ(v.titolo, "Travata");
    EXPECT_EQ(v.etichette, "N,M");
    EXPECT_EQ(v.numCaratt, 2);
    EXPECT_EQ(v.numSezioni, 2);
    EXPECT_EQ(v.numCondizioni, 3);
    EXPECT_EQ(v.numDecimali, 2);
    // valore(s, c, j) for section 1, condition 2, value 1 is 100 + 20 + 1 + 0.25 = 121.25.
    EXPECT_EQ(v.valore(1, 2, 1), 121.25);
    EXPECT_EQ(v.valore(0, 1, 0), 10.25);
    std::string scritto;
    ASSERT_TRUE(scriviValoriCaratteristici(v, scritto));
    // Writing back what was read gives the same bytes, header padding included.
    EXPECT_EQ(scritto, golden);
}

TEST(ValoriCaratteristici, SizeOfAJobFile)
{
    ValoriCaratteristici v;
    v.titolo = ValoriCaratteristici::kTitoloPredefinito;
    v.etichette = ValoriCaratteristici::kEtichettePredefinite;
    v.numCaratt = 6;
    v.numSezioni = 8;
    v.numCondizioni = 3;
    v.numDecimali = 2;
    v.dimensiona();
    std::string b;
    ASSERT_TRUE(scriviValoriCaratteristici(v, b));
    // The size is 1316 + 8 x 6 values x 8 sections x 3 conditions = 1316 + 1152 = 2468 bytes.
    EXPECT_EQ(b.size(), 2468u);
}

TEST(ValoriCaratteristici, RefusesWhatTheFileCannotHold)
{
    const std::string golden = fileAMano();
    const struct
    {
        const char *nome;
        std::string dati;
    } casi[] = {
        {"empty", {}},
        {"head cut short", golden.substr(0, 1315)},
        {"one value missing", golden.substr(0, golden.size() - 8)},
        {"negative sections", RecordAMano(1316).i32(1300, 1).i32(1304, -1).i32(1308, 1)},
        {"counts beyond any file", RecordAMano(1316).i32(1300, 2147483647).i32(1304, 2147483647).i32(1308, 50)},
        {"one byte more", golden + std::string(1, '\0')},
        {"a value more", golden + std::string(8, '\0')},
        {"no values announced, some held", RecordAMano(1316 + 8).i32(1300, 0).i32(1304, 8).i32(1308, 3)},
    };
    // Each case fails with a message and leaves v as it was. The cases are: a head under 1316
    // bytes, fewer or more bytes than the counts call for, a negative count, and counts too large
    // for any file.
    for (const auto &c : casi) {
        ValoriCaratteristici v;
        v.titolo = "prima";
        std::string errore;
        EXPECT_FALSE(leggiValoriCaratteristici(c.dati, v, &errore)) << c.nome;
        EXPECT_FALSE(errore.empty()) << c.nome;
        EXPECT_EQ(v.titolo, "prima") << c.nome;
    }
}

// A file whose header announces fewer conditions than it holds is damaged:
// cut by its counts, the values would land under the wrong conditions.
TEST(ValoriCaratteristici, CountsThatDoNotMatchTheLengthAreDamage)
{
    // Seven conditions of six values in one section, announced as six.
    RecordAMano r(1316 + 8 * 7 * 6);
    // The header announces 6 values, 1 section and 6 conditions, which need 1316 + 8 x 36 = 1604
    // bytes, while the record holds 1316 + 8 x 42 = 1652.
    r.testo(0, "Pilastri").i32(1300, 6).i32(1304, 1).i32(1308, 6).i32(1312, 2);
    for (int k = 0; k < 7 * 6; ++k)
        r.f64(1316 + 8 * std::size_t(k), k + 1);
    ValoriCaratteristici v;
    v.titolo = "prima";
    std::string errore;
    EXPECT_FALSE(leggiValoriCaratteristici(r.byte(), v, &errore));
    EXPECT_EQ(errore, "il file \xC3\xA8 lungo 1652 byte, ma i numeri che annuncia (sezioni 1, condizioni 6, valori 6) "
                      "ne occupano 1604: il file \xC3\xA8 danneggiato");
    EXPECT_EQ(v.titolo, "prima");
}

TEST(ValoriCaratteristici, ToleratesWhatItCanRead)
{
    // A title filling its whole field (no NUL) reads 999 bytes; no values
    // at all is a valid file.
    RecordAMano r(1316);
    // Labels stop at their first NUL, so only "a" is read. Zero values per condition with 8
    // sections calls for no values, which matches a file of exactly 1316 bytes.
    r.testo(0, std::string(1000, 'T')).testo(1000, "a\0junk").i32(1300, 0).i32(1304, 8).i32(1308, 3);
    ValoriCaratteristici v;
    ASSERT_TRUE(leggiValoriCaratteristici(r.byte(), v));
    // A title with no NUL in its 1000-byte field is cut to 999 bytes.
    EXPECT_EQ(v.titolo, std::string(999, 'T'));
    EXPECT_EQ(v.etichette, "a");
    EXPECT_TRUE(v.valori.empty());
}

TEST(ValoriCaratteristici, WriterRefusesTextsLongerThanTheirFields)
{
    ValoriCaratteristici v;
    // The writer takes at most 999 title bytes and 299 label bytes; one byte more in either field
    // makes it refuse.
    v.titolo = std::string(1000, 'x');
    std::string b;
    EXPECT_FALSE(scriviValoriCaratteristici(v, b));
    v.titolo = std::string(999, 'x');
    v.etichette = std::string(300, 'y');
    EXPECT_FALSE(scriviValoriCaratteristici(v, b));
    v.etichette = std::string(299, 'y');
    EXPECT_TRUE(scriviValoriCaratteristici(v, b));
    // Values that do not match the counts.
    v.numCaratt = v.numSezioni = v.numCondizioni = 1;
    EXPECT_FALSE(scriviValoriCaratteristici(v, b));
}

TEST(ValoriCaratteristici, FilesAreReplacedSafely)
{
    CartellaTemporanea dir;
    ValoriCaratteristici v;
    ASSERT_TRUE(leggiValoriCaratteristici(fileAMano(), v));
    const std::string f = dir.file(kFileValoriCorrenti);
    // Writing and then reading the same path gives back the hand-made bytes and the same values.
    ASSERT_TRUE(scriviFileValoriCaratteristici(f, v));
    EXPECT_EQ(leggiFile(f), fileAMano());
    ValoriCaratteristici letto;
    ASSERT_TRUE(leggiFileValoriCaratteristici(f, letto));
    EXPECT_EQ(letto.valori, v.valori);
    std::string errore;
    // Reading a file that does not exist and writing into a directory that does not exist both
    // fail; the failed read also fills the error text.
    EXPECT_FALSE(leggiFileValoriCaratteristici(dir.file("manca.krt"), letto, &errore));
    EXPECT_FALSE(errore.empty());
    EXPECT_FALSE(scriviFileValoriCaratteristici(dir.file("manca/x.krt"), v, &errore));
}
