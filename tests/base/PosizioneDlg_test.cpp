// The correction of a remembered dialog geometry against the screens.
#include "base/PosizioneDlg.h"
#include "base/Suggerimenti.h"

#include <gtest/gtest.h>

namespace {

// AreaSchermo lists left, top, width and height. The second screen's left of 1920 places it just
// right of this one.
const std::vector<AreaSchermo> kUnoSchermo = {{0, 0, 1920, 1080}};
// A second screen to the right of the primary one.
const std::vector<AreaSchermo> kDueSchermi = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

// One row of the table: the name printed on failure, the screens, the geometry as read, and the
// geometry expected after correction. PosizioneDlg values are top, left, height and width.
struct Caso
{
    const char *nome;
    std::vector<AreaSchermo> schermi;
    PosizioneDlg letta, attesa;
};

} // namespace

TEST(PosizioneDlg, CorrectionTable)
{
    // Defaults: height 0.65 x 1080 = 702 at (1080 - 702) / 2 = 189;
    // width 0.75 x 1920 = 1440 at (1920 - 1440) / 2 = 240.
    const Caso casi[] = {
        {"new installation", kUnoSchermo, {-1, -1, -1, -1}, {189, 240, 702, 1440}},
        {"fits", kUnoSchermo, {10, 20, 500, 600}, {10, 20, 500, 600}},
        {"fills the screen exactly", kUnoSchermo, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
        {"below the screen: vertical only", kUnoSchermo, {900, 20, 500, 600}, {189, 20, 702, 600}},
        {"right of the screen: horizontal only", kUnoSchermo, {10, 1800, 500, 600}, {10, 240, 500, 1440}},
        {"above the screen", kUnoSchermo, {-5, 20, 500, 600}, {189, 20, 702, 600}},
        {"no size", kUnoSchermo, {10, 20, 0, 0}, {189, 240, 702, 1440}},
        {"negative size", kUnoSchermo, {10, 20, -300, 600}, {189, 20, 702, 600}},
        {"huge values do not overflow", kUnoSchermo, {2147483000, 20, 2147483000, 600}, {189, 20, 702, 600}},
        {"on the second screen", kDueSchermi, {100, 2000, 500, 600}, {100, 2000, 500, 600}},
        {"partly off the second screen", kDueSchermi, {100, 3000, 500, 600}, {100, 2080, 500, 960}},
        {"off every screen", kDueSchermi, {2000, 5000, 500, 600}, {189, 240, 702, 1440}},
    };
    // Each axis is corrected on its own. For example, in "partly off the second screen" the left
    // edge 3000 plus the width 600 passes that screen's right edge of 3200. The width becomes 0.75
    // x 1280 = 960, centred at 1920 + (1280 - 960) / 2 = 2080, while the top and height, which
    // fit, are kept.
    for (const auto &c : casi) {
        // The correction works in place on a copy, so the table row stays the reference.
        PosizioneDlg p = c.letta;
        correggiPosizioneDlg(p, c.schermi);
        EXPECT_EQ(p.top, c.attesa.top) << c.nome;
        EXPECT_EQ(p.left, c.attesa.left) << c.nome;
        EXPECT_EQ(p.height, c.attesa.height) << c.nome;
        EXPECT_EQ(p.width, c.attesa.width) << c.nome;
    }
}

TEST(PosizioneDlg, ScreenNotAtTheOrigin)
{
    // A primary screen whose area starts below a 30-pixel panel.
    PosizioneDlg p;
    // The defaults come from this area: height 0.65 x 1000 = 650, width 0.75 x 1000 = 750, and
    // left (1000 - 750) / 2 = 125. The top is shifted by the area's own top of 30.
    correggiPosizioneDlg(p, {{0, 30, 1000, 1000}});
    EXPECT_EQ(p.top, 30 + (1000 - 650) / 2);
    EXPECT_EQ(p.height, 650);
    EXPECT_EQ(p.width, 750);
    EXPECT_EQ(p.left, 125);
}

TEST(PosizioneDlg, NoScreenChangesNothing)
{
    // With an empty screen list there is nothing to measure against, so the values read are kept.
    PosizioneDlg p{1, 2, 3, 4};
    correggiPosizioneDlg(p, {});
    EXPECT_EQ(p.top, 1);
    EXPECT_EQ(p.width, 4);
}

TEST(Suggerimenti, ShortAndLongParts)
{
    // The text before the first "|" is the short hint and the rest is the long one. Without a "|"
    // both hints are the whole text, and any later "|" stays in the long part.
    EXPECT_EQ(suggerimentoLungo("Apri|Apri un lavoro esistente"), "Apri un lavoro esistente");
    EXPECT_EQ(suggerimentoBreve("Apri|Apri un lavoro esistente"), "Apri");
    EXPECT_EQ(suggerimentoLungo("Solo testo"), "Solo testo");
    EXPECT_EQ(suggerimentoBreve("Solo testo"), "Solo testo");
    EXPECT_EQ(suggerimentoLungo("a|b|c"), "b|c");
}
