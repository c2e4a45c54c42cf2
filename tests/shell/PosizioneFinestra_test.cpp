// The main window's saved geometry against the screens.
#include "shell/PosizioneFinestra.h"

#include <gtest/gtest.h>

namespace {
// Two screens side by side: the primary starts at x 0 and is 1920 by 1080, and the second starts
// at x 1920 and is 1280 by 1024.
const std::vector<AreaSchermo> kSchermi = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
}

TEST(PosizioneFinestra, Cases)
{
    struct Caso
    {
        const char *nome;
        PosizioneDlg letta, attesa;
    };
    // PosizioneDlg is top, left, height, width.
    const PosizioneDlg centrata{189, 240, 702, 1440};
    // Every case with no usable size, or lying off every screen, falls back to a 1440 by 702
    // window centred on the primary screen: (1920 - 1440) / 2 = 240 and (1080 - 702) / 2 = 189. In
    // "spills over the bottom", 800 + 600 passes 1080, so only top and height take the centred
    // values while left and width stay.
    const Caso casi[] = {
        {"fits the primary screen", {100, 200, 600, 800}, {100, 200, 600, 800}},
        {"fits the second screen", {10, 2000, 500, 700}, {10, 2000, 500, 700}},
        {"never saved", {-1, -1, -1, -1}, centrata},
        {"no width", {100, 200, 600, 0}, centrata},
        {"no height", {100, 200, 0, 800}, centrata},
        {"negative size", {100, 200, -600, -800}, centrata},
        {"far right of every screen", {100, 9000, 600, 800}, centrata},
        {"far above", {-5000, 100, 600, 800}, centrata},
        {"far left and below", {3000, -3000, 600, 800}, centrata},
        // Partly visible: corrected direction by direction on its screen.
        {"spills over the bottom", {800, 200, 600, 800}, {189, 200, 702, 800}},
        {"huge values", {2147483000, 2147483000, 2147483000, 2147483000}, centrata},
    };
    for (const Caso &c : casi) {
        PosizioneDlg p = c.letta;
        correggiPosizioneFinestra(p, kSchermi);
        EXPECT_EQ(p.top, c.attesa.top) << c.nome;
        EXPECT_EQ(p.left, c.attesa.left) << c.nome;
        EXPECT_EQ(p.height, c.attesa.height) << c.nome;
        EXPECT_EQ(p.width, c.attesa.width) << c.nome;
    }
}

// With an empty screen list the geometry is left untouched, even when it is invalid.
TEST(PosizioneFinestra, NoScreenChangesNothing)
{
    PosizioneDlg p{-5, -5, 0, 0};
    correggiPosizioneFinestra(p, {});
    EXPECT_EQ(p.top, -5);
    EXPECT_EQ(p.width, 0);
}

// States 0, 1 and 2 pass unchanged, and any other value is replaced by the second argument, so 3
// gives 2 and -1 gives 0.
TEST(PosizioneFinestra, States)
{
    EXPECT_EQ(statoFinestraValido(0, 2), 0);
    EXPECT_EQ(statoFinestraValido(1, 2), 1);
    EXPECT_EQ(statoFinestraValido(2, 0), 2);
    EXPECT_EQ(statoFinestraValido(3, 2), 2);
    EXPECT_EQ(statoFinestraValido(-1, 0), 0);
}
