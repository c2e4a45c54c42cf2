/*
 * Checks the status-bar sentence that testoEsportazioneScritta builds from the written paths (file
 * name, count, folder) and that segnalaEsportazione posts it as a single status message.
 */
#include "editors/EsitoEsportazione.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

TEST(EsitoEsportazione, TheStatusBarNamesTheFilesAndTheirFolder)
{
    // No paths give an empty text.
    EXPECT_EQ(testoEsportazioneScritta({}), "");
    EXPECT_EQ(testoEsportazioneScritta({"/lavori/ponte.txt"}),
              "Esportazione completata: scritto il file ponte.txt nella cartella /lavori/");
    EXPECT_EQ(testoEsportazioneScritta({"/lavori/ponte_1.mgx", "/lavori/ponte_2.mgx"}),
              "Esportazione completata: scritti 2 file (ponte_1.mgx, ponte_2.mgx) nella cartella /lavori/");
    // With three or more files only the first and last names are shown, joined by "...".
    EXPECT_EQ(testoEsportazioneScritta({"/l/t_1.mgx", "/l/t_2.mgx", "/l/t_3.mgx"}),
              "Esportazione completata: scritti 3 file (t_1.mgx ... t_3.mgx) nella cartella /l/");
    // A name with a printf sign stays as it is.
    EXPECT_EQ(testoEsportazioneScritta({"/a%d/100%.xml"}),
              "Esportazione completata: scritto il file 100%.xml nella cartella /a%d/");

    // m collects the messages posted from here on, so each step below is checked against it.
    MessaggiRegistrati m;
    // An empty list posts no message at all.
    segnalaEsportazione({});
    EXPECT_TRUE(m.messaggi.empty());
    segnalaEsportazione({"/lavori/ponte.xml"});
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].tipo, MessaggioRegistrato::Stato);
    EXPECT_EQ(m.messaggi[0].testo, "Esportazione completata: scritto il file ponte.xml nella cartella /lavori/");
}
