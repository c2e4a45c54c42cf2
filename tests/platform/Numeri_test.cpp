// Number reading and formatting, run under the C locale and under a
// comma-decimal locale: the results must not change.
#include "platform/Formato.h"
#include "platform/Numeri.h"

#include <gtest/gtest.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>
#include <limits>

namespace {

// Each test runs once under each locale given as parameter, and the locale in force before it is
// put back afterwards.
class SottoLocale : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // The string that setlocale returns may be overwritten by a later setlocale call, so it is
        // copied before the locale is changed.
        m_before = std::setlocale(LC_ALL, nullptr);
        // A missing locale skips the test instead of failing it, so the comma-decimal run depends
        // on the host having it installed.
        if (!std::setlocale(LC_ALL, GetParam()))
            GTEST_SKIP() << "locale " << GetParam() << " is not installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_before.c_str()); }
    std::string m_before;
};

// Test names take only letters, digits and underscores, so "it_IT.UTF-8" is named "it_IT". A
// parameter starting with 'C' is named "C".
INSTANTIATE_TEST_SUITE_P(Locali, SottoLocale, ::testing::Values("C", "it_IT.UTF-8"),
                         [](const auto &info) { return std::string(info.param[0] == 'C' ? "C" : "it_IT"); });

// Each case holds the text, the value expected and how many characters the read must take.
struct Lettura { const char *testo; double valore; std::size_t usati; };

TEST_P(SottoLocale, LeggiNumeroTakesTheLongestLeadingNumber)
{
    // "1e" and "1e+" take only the "1", since an exponent with no digits is not part of the
    // number. "3,5" stops at the comma even under it_IT. "  +2" counts its leading spaces, so 4
    // are used. "1e999" gives the largest double and takes all 5 characters.
    const Lettura casi[] = {
        {"3.5", 3.5, 3},  {"1e3", 1000, 3},     {"12a", 12, 2},    {"5-3", 5, 1},
        {"", 0, 0},       {"abc", 0, 0},        {"-7.9", -7.9, 4}, {"  +2", 2, 4},
        {".5", 0.5, 2},   {"3.", 3, 2},         {"1e", 1, 1},      {"1e+", 1, 1},
        {"2E-2x", 0.02, 4}, {"3,5", 3, 1},      {"-", 0, 0},       {".", 0, 0},
        {"1e999", std::numeric_limits<double>::max(), 5},
    };
    for (const auto &c : casi) {
        // The count starts at 99 so that a call which never sets it fails even the cases that
        // expect 0.
        std::size_t used = 99;
        EXPECT_DOUBLE_EQ(leggiNumero(c.testo, &used), c.valore) << c.testo;
        EXPECT_EQ(used, c.usati) << c.testo;
    }
}

TEST_P(SottoLocale, LeggiRealeWantsTheWholeText)
{
    // The value starts at -1 so that the empty-text case proves 0.0 is written.
    double v = -1;
    EXPECT_TRUE(leggiReale("3.5", v));
    EXPECT_EQ(v, 3.5);
    EXPECT_FALSE(leggiReale("3.5x", v));
    EXPECT_TRUE(leggiReale("", v));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(leggiReale("3,5", v));
}

TEST_P(SottoLocale, FormatsWithAPointAlways)
{
    EXPECT_EQ(formatta("%.3f", 1.5), "1.500");
    EXPECT_EQ(formatta("%5.2f", 3.14159), " 3.14");
    // With "%.*f" the int argument is the precision and comes before the value.
    EXPECT_EQ(formatta("%.*f", 2, 0.005), "0.01");
    EXPECT_EQ(formatta("%14.*f", 3, -12.5), "       -12.500");
    EXPECT_EQ(formatta("%7.3f", 0.0), "  0.000");
    EXPECT_EQ(formatta("%d", -42), "-42");
    EXPECT_EQ(formatta("%5d", 42), "   42");
    EXPECT_EQ(formatta("%-5d|", 42), "42   |");
    EXPECT_EQ(formatta("%05d", -42), "-0042");
    EXPECT_EQ(formatta("%s e %s", "a", std::string("b")), "a e b");
    EXPECT_EQ(formatta("100%%"), "100%");
    EXPECT_EQ(formatta("%04d", 7), "0007");
    EXPECT_EQ(formatta("%e", 1234.5), "1.234500e+03");
    EXPECT_EQ(formatta("%g", 0.0001), "0.0001");
    EXPECT_EQ(formatta("%.3f", -0.0004), "-0.000"); // as printf
    EXPECT_EQ(formatta("%f", 2), "2.000000");       // an integer is taken as a real
    EXPECT_EQ(formatta("%.2s", "abc"), "ab");
    EXPECT_EQ(formatta("%x", 255), "ff");
}

TEST_P(SottoLocale, TruncatesTowardZeroAndClamps)
{
    // Truncation goes toward zero, values outside int32 are clamped to its limits, and NaN gives
    // 0.
    EXPECT_EQ(troncaIntero(7.9), 7);
    EXPECT_EQ(troncaIntero(-7.9), -7);
    EXPECT_EQ(troncaIntero(1e20), 2147483647);
    EXPECT_EQ(troncaIntero(-1e20), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(troncaIntero(std::nan("")), 0);
}

} // namespace

// The minus sign goes only when every printed digit is zero. -0.0004 gives "0.000" with 3 decimals
// but keeps its sign as "-0.0004" with 4.
TEST(Formato, AZeroHasNoSign)
{
    const struct
    {
        double v;
        int decimali;
        const char *testo;
    } casi[] = {
        {-0.0, 3, "0.000"},   {-0.0004, 3, "0.000"}, {-0.0004, 4, "-0.0004"}, {0.0, 2, "0.00"},
        {-0.0, 0, "0"},       {-1.5, 2, "-1.50"},    {-0.001, 3, "-0.001"},   {-10.0, 1, "-10.0"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(formattaRealeSenzaSegnoZero(c.v, c.decimali), c.testo) << c.v << " " << c.decimali;
    // A NaN passes through unchanged, giving what formattaReale gives.
    EXPECT_EQ(formattaRealeSenzaSegnoZero(-std::nan(""), 2), formattaReale(-std::nan(""), 2));
}

// A real with a given number of decimals is what the C library's "%.*f"
// gives, ties and values next to them included, for small and large
// values, every count of decimals and both signs.
TEST(Formato, RealsWithDecimalsAreThoseOfPrintf)
{
    std::vector<double> valori = {0.0,    0.125,   0.375,  2.5,    1.005, 0.045, 1.0 / 3,  2.675,   0.5,
                                  1.5,    999.995, 1e-7,   123456.789, 1099511627775.5, 1099511627776.5,
                                  4.35,   0.0005,  9.9999995, 1e14 + 0.5, 7e-5};
    // A fixed xorshift seed makes every run test the same values.
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // Thousandths from 0 to 2000. Even i scales them by 10^-4 through 10^7, since (x >> 40) %
        // 12 gives 0 to 11 and 4 is taken away.
        const double base = double(x % 2000001) / 1000.0; // many exact ties in binary
        valori.push_back(i % 2 ? base : base * std::pow(10.0, int(x >> 40) % 12 - 4));
    }
    char atteso[512];
    for (double v : valori)
        for (double segno : {1.0, -1.0})
            for (int decimali = 0; decimali <= 8; ++decimali) {
                // This test has no locale parameter, so snprintf runs under the process's default
                // C locale and gives the reference text.
                std::snprintf(atteso, sizeof atteso, "%.*f", decimali, segno * v);
                ASSERT_EQ(formattaReale(segno * v, decimali), atteso) << segno * v << " " << decimali;
            }
}

TEST(Formato, WrongOrMissingArgumentsFailInsteadOfReadingGarbage)
{
    // The output starts as "x" to show that a failure empties it.
    std::string out = "x";
    EXPECT_FALSE(formattaArgs("%d", {}, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(formattaArgs("%s", {ArgFormato(3)}, out));
    EXPECT_FALSE(formattaArgs("%d", {ArgFormato("x")}, out));
    EXPECT_FALSE(formattaArgs("%d", {ArgFormato(2.5)}, out));
    // The precision for "*" must be an int, so a double there fails.
    EXPECT_FALSE(formattaArgs("%.*f", {ArgFormato(1.0), ArgFormato(2)}, out));
    EXPECT_FALSE(formattaArgs("%n", {ArgFormato(1)}, out));
    EXPECT_FALSE(formattaArgs("abc %", {}, out));
    // A width this large fails instead of producing a huge text.
    EXPECT_FALSE(formattaArgs("%99999d", {ArgFormato(1)}, out));
    // Extra arguments are ignored; a text without directives ignores them all.
    EXPECT_TRUE(formattaArgs("no directives", {ArgFormato(1), ArgFormato("x")}, out));
    EXPECT_EQ(out, "no directives");
}

TEST(Formato, UserTextAsArgumentIsNotInterpreted)
{
    EXPECT_EQ(formatta("Nome: %s", "%s%n%d"), "Nome: %s%n%d");
}
