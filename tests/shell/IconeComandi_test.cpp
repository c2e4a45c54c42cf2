#include "base/CartelleProgramma.h"
#include "shell/IconeComandi.h"
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>
#include <set>

// Every command with a tool button has an icon of its own, drawn by the
// program (installed in the share folder) for when the theme has none.
TEST(IconeComandi, EveryToolButtonHasItsOwnIcon)
{
    impostaCartellaRisorse(FULCRA_SHARE_DIR);
    const char *bottoni[] = {"ToolButtonNew", "ToolButtonOpen", "ToolButtonSave", "ToolButtonExit",
                             "ToolButtonDatiCalcSucc", "ToolButtonOpziSucc", "ToolButtonWebHome",
                             "ToolButtonHelpSomm", "ToolButtonDatiSucc", "ToolButtonDatiFormNorm",
                             "ToolButtonDatiCoefCombi", "ToolbuttonDatiCondiz", "ToolButtonElabCombi",
                             "ToolButtonElabEsporta", "ToolButtonElabApplica", "ToolButtonRisulInSucc",
                             "ToolButtonRis", "ToolButtonRelaz"};
    std::set<std::string> file, temi, contenuti;
    for (const char *b : bottoni) {
        SCOPED_TRACE(b);
        const IconaComando *i = iconaComando(b);
        ASSERT_NE(i, nullptr);
        EXPECT_TRUE(file.insert(i->file).second) << "shared drawing " << i->file;
        if (i->nomeTema) {
            EXPECT_TRUE(temi.insert(i->nomeTema).second) << "shared theme name " << i->nomeTema;
        }
        const std::string svg = leggiFile(percorsoIcona(*i));
        EXPECT_EQ(svg.rfind("<svg", 0), 0u) << percorsoIcona(*i);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
        EXPECT_TRUE(contenuti.insert(svg).second) << "the same drawing twice";
    }
    EXPECT_EQ(iconeComandi().size(), std::size(bottoni));
    // The menu item shows its tool button's icon; "In sequence" (F9) and
    // "Options in sequence" and the report are three different commands.
    EXPECT_EQ(iconaComando("MnRisulRelaz"), iconaComando("ToolButtonRelaz"));
    EXPECT_EQ(iconaComando("MnOpziSucc"), iconaComando("ToolButtonOpziSucc"));
    EXPECT_NE(iconaComando("ToolButtonOpziSucc")->file, std::string(iconaComando("ToolButtonRelaz")->file));
    EXPECT_EQ(iconaComando("MnFileSaveAs"), nullptr);
    EXPECT_EQ(iconaComando(""), nullptr);
}
