// "indiceCont.din": 2500 little-endian int32, row by row, against bytes
// laid out by hand.
#include "base/ContestoLavoro.h"
#include "editors/FileContemporaneita.h"
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// The 10000 bytes of a matrix of 1 except the entries given (row, column).
std::string byteMatrice(std::initializer_list<std::pair<int, int>> zeri)
{
    std::string b;
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 50; ++j) {
            bool zero = false;
            for (const auto &z : zeri)
                zero = zero || (z.first == i && z.second == j);
            b += zero ? std::string("\x00\x00\x00\x00", 4) : std::string("\x01\x00\x00\x00", 4);
        }
    return b;
}
int zeri(const MatriceContemporaneita &m)
{
    int n = 0;
    for (const auto &r : m)
        for (std::int32_t v : r)
            n += v == 0;
    return n;
}
} // namespace

TEST(FileContemporaneita, PathInTheWorkFolder)
{
    ContestoLavoro c;
    c.impostaCartellaLavoro("/lavori/ponte.lav/");
    EXPECT_EQ(percorsoContemporaneita(c), "/lavori/ponte.lav/indiceCont.din");
}

TEST(FileContemporaneita, ReadsAndWritesTheBytesOfTheLayout)
{
    CartellaTemporanea dir;
    const std::string p = dir.file("indiceCont.din");
    const std::string attesi = byteMatrice({{0, 3}, {3, 0}, {49, 48}});
    ASSERT_EQ(attesi.size(), 10000u);
    scriviFile(p, attesi);
    MatriceContemporaneita m{};
    EXPECT_TRUE(leggiMatriceContemporaneita(p, m));
    EXPECT_EQ(m[0][3], 0);
    EXPECT_EQ(m[3][0], 0);
    EXPECT_EQ(m[49][48], 0);
    EXPECT_EQ(m[48][49], 1);
    EXPECT_EQ(zeri(m), 3);

    const std::string q = dir.file("scritto.din");
    std::string errore;
    EXPECT_TRUE(scriviMatriceContemporaneita(q, m, &errore)) << errore;
    EXPECT_EQ(leggiFile(q), attesi);
}

TEST(FileContemporaneita, MissingShortLongAndOddFiles)
{
    CartellaTemporanea dir;
    MatriceContemporaneita m{};
    // Missing: every pair contemporaneous.
    EXPECT_FALSE(leggiMatriceContemporaneita(dir.file("manca.din"), m));
    EXPECT_EQ(zeri(m), 0);
    // Short: the whole entries it holds, 1 for the rest (and for a cut one).
    scriviFile(dir.file("corto.din"), std::string("\x00\x00\x00\x00\x07\x00\x00\x00\x00\x00", 10));
    EXPECT_TRUE(leggiMatriceContemporaneita(dir.file("corto.din"), m));
    EXPECT_EQ(m[0][0], 0);
    EXPECT_EQ(m[0][1], 1) << "7 reads as 1";
    EXPECT_EQ(m[0][2], 1) << "a cut entry";
    EXPECT_EQ(zeri(m), 1);
    // Long: what follows the 10000th byte is not read.
    scriviFile(dir.file("lungo.din"), byteMatrice({{5, 5}}) + std::string(400, '\0'));
    EXPECT_TRUE(leggiMatriceContemporaneita(dir.file("lungo.din"), m));
    EXPECT_EQ(zeri(m), 1);
    EXPECT_EQ(m[5][5], 0);
    // Written back, every value is 0 or 1.
    m[1][2] = -5;
    EXPECT_TRUE(scriviMatriceContemporaneita(dir.file("norm.din"), m));
    EXPECT_EQ(leggiFile(dir.file("norm.din")), byteMatrice({{5, 5}}));
}

// A file that is there but cannot be read is told apart from a missing
// one: its reason comes back, and every pair reads contemporaneous.
TEST(FileContemporaneita, AFileThatCannotBeReadIsNotAMissingOne)
{
    CartellaTemporanea dir;
    MatriceContemporaneita m{};
    std::string errore;
    EXPECT_FALSE(leggiMatriceContemporaneita(dir.file("manca.din"), m, &errore));
    EXPECT_TRUE(errore.empty()) << errore;
    const std::string cartella = dir.file("cartella.din");
    ASSERT_EQ(::mkdir(cartella.c_str(), 0755), 0);
    EXPECT_FALSE(leggiMatriceContemporaneita(cartella, m, &errore));
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(zeri(m), 0);
    // Far larger than a matrix: no matrix file.
    errore.clear();
    scriviFile(dir.file("enorme.din"), std::string((std::size_t(1) << 20) + 1, '\0'));
    EXPECT_FALSE(leggiMatriceContemporaneita(dir.file("enorme.din"), m, &errore));
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(zeri(m), 0);
}

TEST(FileContemporaneita, AFailedWriteIsReported)
{
    CartellaTemporanea dir;
    const std::string p = dir.file("manca/indiceCont.din");
    std::string errore;
    EXPECT_FALSE(scriviMatriceContemporaneita(p, matriceTutteContemporanee(), &errore));
    EXPECT_FALSE(errore.empty());
}

// After the conditions moved, the matrix by their new positions: the old
// position 0 is now 2, the old 1 is now 0, the condition at 1 is new.
TEST(FileContemporaneita, TheMatrixFollowsItsConditions)
{
    MatriceContemporaneita m = matriceTutteContemporanee();
    m[0][1] = m[1][0] = 0; // old 0 and old 1 apart
    m[2][2] = 0;
    m[1][3] = m[3][1] = 0; // old 1 and old 3 (deleted) apart
    MatriceContemporaneita r = m;
    riallineaMatrice(r, {1, -1, 0});
    EXPECT_EQ(r[2][0], 0);
    EXPECT_EQ(r[0][2], 0);
    EXPECT_EQ(zeri(r), 2) << "nothing of the deleted condition, nothing for the new one";
    // No map: as it was.
    r = m;
    riallineaMatrice(r, {});
    EXPECT_EQ(r, m);
}
