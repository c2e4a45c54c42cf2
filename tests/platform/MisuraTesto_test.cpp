#include "platform/MisuraTesto.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr std::uint8_t kGrassetto = 1;
}

TEST(MisuraTesto, NominalWidthsOfKnownFamilies)
{
    struct Caso { const char *font; int dimensione; std::uint8_t stile; const char *testo; long atteso; } casi[] = {
        {"Times New Roman", 10, 0, "1.30", 350},     // (3 x 500 + 250) / 1000 em of 10 pt = 17.5 pt
        {"Times New Roman", 8, 0, "-1.00", 334},    // 2084 / 1000 x 8 pt x 20, rounded up
        {"Arial", 10, 0, "0", 112},                  // 557 / 1000 x 200
        {"arial", 10, kGrassetto, "W", 189},    // bold W: 944
        {"Courier New", 10, 0, "abc", 362},          // 3 x 603
        {"Times New Roman", 10, 0, "", 0},
    };
    for (const Caso &k : casi) {
        const StileTesto s{k.font, k.dimensione, k.stile, 0};
        EXPECT_EQ(larghezzaTesto(k.testo, s, StimaTesto::Nominale), k.atteso)
            << k.font << " " << k.testo;
    }
}

// The prudent estimate is never below the nominal one, whatever the
// character, the family or the weight; an unknown family is measured
// prudently in both.
TEST(MisuraTesto, PrudentIsAtLeastNominal)
{
    for (const char *font : {"Times New Roman", "Arial", "Liberation Serif", "Courier New"})
        for (std::uint8_t stile : {std::uint8_t(0), std::uint8_t(kGrassetto)})
            for (char c = ' '; c < 127; ++c) {
                const StileTesto s{font, 10, stile, 0};
                const std::string t(1, c);
                EXPECT_GE(larghezzaTesto(t, s, StimaTesto::Prudente), larghezzaTesto(t, s, StimaTesto::Nominale))
                    << font << " " << c;
            }
    const StileTesto ignota{"Verdana", 9, 0, 0};
    EXPECT_EQ(larghezzaTesto("Mx 12.5", ignota, StimaTesto::Nominale),
              larghezzaTesto("Mx 12.5", ignota, StimaTesto::Prudente));
    // Bold is wider; accented and Greek letters count.
    const StileTesto t{"Times New Roman", 10, 0, 0}, b{"Times New Roman", 10, kGrassetto, 0};
    EXPECT_GT(larghezzaTesto("Gamma", b, StimaTesto::Prudente), larghezzaTesto("Gamma", t, StimaTesto::Prudente));
    EXPECT_EQ(larghezzaTesto("\xC3\xA0", t, StimaTesto::Prudente), larghezzaTesto("a", t, StimaTesto::Prudente));
    EXPECT_GT(larghezzaTesto("\xCF\x88", t, StimaTesto::Nominale), larghezzaTesto("y", t, StimaTesto::Nominale));
}
