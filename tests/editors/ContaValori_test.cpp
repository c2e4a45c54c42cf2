// The count of values a file announces, checked against its bytes.
#include "editors/ContaValori.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(ContaValori, TheProductOfTheCountsWhenTheBytesHoldIt)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct
    {
        std::int32_t a, b, c;
        std::size_t byte;
        bool valido;
        std::size_t conta;
    } casi[] = {
        {2, 3, 4, 192, true, 24},
        {2, 3, 4, 199, true, 24},
        {2, 3, 4, 191, false, 0},         // one double short
        {0, kMax, kMax, 0, true, 0},      // a zero count announces nothing
        {kMax, kMax, 0, 8, true, 0},
        {-1, 1, 1, 1000, false, 0},       // a negative count is no count
        {1, 1, -5, 1000, false, 0},
        {kMax, kMax, kMax, std::size_t(1) << 40, false, 0}, // no overflow
        {1, 1, 1, 8, true, 1},
    };
    for (const auto &c : casi) {
        std::size_t conta = 99;
        EXPECT_EQ(contaValori({c.a, c.b, c.c}, c.byte, conta), c.valido) << c.a << " " << c.b << " " << c.c;
        if (c.valido) {
            EXPECT_EQ(conta, c.conta) << c.a << " " << c.b << " " << c.c;
        }
    }
}
