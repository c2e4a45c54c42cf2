// The CRC-32 of zip and PNG, whichever path computes it: the standard check
// value, and zlib's own value for every length, start and split of a
// content.
#include "platform/Crc32.h"

#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

namespace {

std::string contenutoDiProva(std::size_t n)
{
    // Same generator as elsewhere, with a fixed seed so every run checks the same content.
    std::string s(n, '\0');
    std::uint32_t x = 12345;
    for (char &c : s) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 23);
    }
    return s;
}

std::uint32_t diZlib(std::uint32_t crc, const std::string &s, std::size_t da, std::size_t n)
{
    // zlib's crc32_z is the reference every result is compared with.
    return std::uint32_t(crc32_z(crc, reinterpret_cast<const Bytef *>(s.data() + da), n));
}

} // namespace

TEST(Crc32, TheCheckValueAndTheEmptyContent)
{
    EXPECT_EQ(aggiornaCrc32(0, "123456789", 9), 0xcbf43926u);
    // Empty input leaves the running value as it was, whatever that value is.
    EXPECT_EQ(aggiornaCrc32(0, "", 0), 0u);
    EXPECT_EQ(aggiornaCrc32(0xdeadbeefu, "", 0), 0xdeadbeefu);
    // 1 MiB of zeros, worked out apart (Python's zlib.crc32).
    const std::string zeri(1 << 20, '\0');
    EXPECT_EQ(aggiornaCrc32(0, zeri.data(), zeri.size()), 0xa738ea1cu);
}

TEST(Crc32, EveryLengthAndStartGivesZlibsValue)
{
    const std::string s = contenutoDiProva(3000);
    for (std::size_t da = 0; da < 16; ++da)
        for (std::size_t n = 0; da + n <= s.size(); n += (n < 600 ? 1 : 37)) {
            ASSERT_EQ(aggiornaCrc32(0, s.data() + da, n), diZlib(0, s, da, n)) << da << " " << n;
            // A nonzero starting CRC shows that the value carries on from an earlier part.
            ASSERT_EQ(aggiornaCrc32(0x9abcdef0u, s.data() + da, n), diZlib(0x9abcdef0u, s, da, n)) << da << " " << n;
        }
}

TEST(Crc32, AContentInPiecesGivesTheCrcOfTheWhole)
{
    const std::string s = contenutoDiProva(5000000);
    const std::uint32_t intero = diZlib(0, s, 0, s.size());
    EXPECT_EQ(aggiornaCrc32(0, s.data(), s.size()), intero);
    // Piece sizes on either side of 64 and 256, plus odd ones, so the cuts fall at many different
    // positions.
    for (std::size_t passo : {1u, 63u, 64u, 255u, 256u, 417u, 4096u, 1000003u}) {
        std::uint32_t crc = 0;
        for (std::size_t da = 0; da < s.size(); da += passo)
            crc = aggiornaCrc32(crc, s.data() + da, std::min(passo, s.size() - da));
        EXPECT_EQ(crc, intero) << passo;
    }
}
