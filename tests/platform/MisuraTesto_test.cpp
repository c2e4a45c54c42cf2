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

// Lines of a wrapped text, in a font whose every character is 603 twips
// wide (Courier, 50 pt): words wrap between blanks, a word wider than the
// column breaks at the border, a line feed starts a line.
TEST(MisuraTesto, LinesOfAWrappedText)
{
    const StileTesto courier{"Courier New", 50, 0, 0};
    const long c = 603;
    struct Caso { const char *testo; long larghezza; int righe; } casi[] = {
        {"", 10 * c, 1},
        {"abc", 10 * c, 1},
        {"aaaa bbbb cccc", 9 * c, 2},
        {"aaaa bbbb cccc", 9 * c - 1, 3},
        {"aaaa bbbb cccc dddd eeee", 9 * c, 3},
        {"aaaa  bbbb", 9 * c, 2},
        {"aaaaaaaaaaaa", 4 * c, 3},
        {"aaaaaaaaaaaa", 4 * c - 1, 4},
        {"xx aaaaaaaaaaaa", 4 * c, 4},
        {"a\nb\nc", 10 * c, 3},
        {"a\n\nb", 10 * c, 3},
        {"abc\n", 10 * c, 2},
        {"abc", 0, 3},
    };
    for (const Caso &k : casi)
        EXPECT_EQ(righeTesto(k.testo, courier, k.larghezza, StimaTesto::Nominale), k.righe)
            << "\"" << k.testo << "\" in " << k.larghezza;
}

// Measured prudently a text never takes fewer lines than at its font's
// own metrics.
TEST(MisuraTesto, PrudentLinesAreAtLeastNominal)
{
    const std::string testo = "Carico variabile di esercizio sui solai dei piani abitabili, categoria A, "
                              "con tramezzi distribuiti e impianti";
    for (const char *font : {"Times New Roman", "Arial"})
        for (long larghezza = 400; larghezza < 12000; larghezza += 373) {
            const StileTesto s{font, 10, 0, 0};
            EXPECT_GE(righeTesto(testo, s, larghezza, StimaTesto::Prudente),
                      righeTesto(testo, s, larghezza, StimaTesto::Nominale))
                << font << " " << larghezza;
        }
}
