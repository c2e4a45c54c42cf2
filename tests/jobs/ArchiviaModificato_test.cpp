// "Archivia lavoro" of a job with unsaved changes: the user chooses first
// whether they go in, and learns which state the archive holds.
#include "ModelloDiProva.h"
#include "base/Percorsi.h"
#include "jobs/LavoroFulcra.h"
#include "support/CartellaTemporanea.h"
#include "support/DialoghiArchivioFinti.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/ZipDiProva.h"

#include <gtest/gtest.h>

namespace {

class ArchiviaModificato : public ::testing::Test
{
protected:
    // Builds a job that was saved once with a model filled by 2 and then changed in memory by a
    // fill with 5, so the disk and the model differ when each test starts.
    ArchiviaModificato()
    {
        creaDir(prog);
        creaDir(lavori);
        l.impostaCartellaProgramma(prog);
        l.avvio();
        riempiModello(l.modello(), 2);
        // The faked save-as dialog answers with this path, so salvaLavoroConNome writes the job
        // "ponte" into the jobs folder without asking anything.
        finestre.fileDaSalvare.push_back(lavori + "ponte.cmb");
        EXPECT_TRUE(l.salvaLavoroConNome(false));
        // Keeps the conditions file as that first save wrote it, so each test can tell whether the
        // archive holds the saved state or the changed one.
        salvato = leggiFile(lavori + "ponte.lav/dati.cnd");
        riempiModello(l.modello(), 5);
        // Only the flag makes zippaLavoro see unsaved changes; refilling the model alone does not
        // mark it.
        l.contesto().setDirty();
        // Drops the messages of the save, so index 0 in the tests is the first message zippaLavoro
        // shows.
        messaggi.svuota();
        dialoghi.fileDaSalvare = dir.file("ponte.zip");
    }

    CartellaTemporanea dir;
    // Built from dir, so dir must stay declared above; members are initialised in declaration
    // order.
    std::string prog = dir.file("prog/");
    std::string lavori = dir.file("lavori/");
    MessaggiRegistrati messaggi;
    InterfacciaLavoroFinta finestre;
    DialoghiArchivioFinti dialoghi;
    // Declared after finestre, which it receives by pointer, so finestre already exists when l is
    // built.
    LavoroFulcra l{&finestre};
    std::string salvato; // the conditions file of the last save
};

const char *kDomanda = "Dati modificati. Vuoi salvare le modifiche prima di archiviare il lavoro?";

} // namespace

TEST_F(ArchiviaModificato, YesSavesAndArchivesTheJobAsItStands)
{
    messaggi.rispondi(IDYES);
    ASSERT_TRUE(l.zippaLavoro(dialoghi));
    ASSERT_GE(messaggi.messaggi.size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the question and allows more text after it.
    EXPECT_EQ(messaggi.messaggi[0].testo.rfind(kDomanda, 0), 0u);
    // The low four bits of Win32 message-box flags choose the buttons; this checks that Yes, No
    // and Cancel are offered.
    EXPECT_EQ(messaggi.messaggi[0].flags & 0xF, unsigned(MB_YESNOCANCEL));
    EXPECT_FALSE(l.contesto().isDirty());
    const auto voci = leggiZipDiProva(dir.file("ponte.zip"));
    ASSERT_TRUE(voci.count("dati.cnd"));
    // The entry differs from the earlier save and equals the file now on disk, which shows that
    // Yes saved the changes before archiving.
    EXPECT_NE(voci.at("dati.cnd").dati, salvato);
    EXPECT_EQ(voci.at("dati.cnd").dati, leggiFile(lavori + "ponte.lav/dati.cnd"));
    EXPECT_FALSE(voci.count("isdirty.cm2"));
}

TEST_F(ArchiviaModificato, NoArchivesTheLastSavedStateAndSaysSo)
{
    messaggi.rispondi(IDNO);
    ASSERT_TRUE(l.zippaLavoro(dialoghi));
    EXPECT_TRUE(l.contesto().isDirty());
    const auto voci = leggiZipDiProva(dir.file("ponte.zip"));
    ASSERT_TRUE(voci.count("dati.cnd"));
    EXPECT_EQ(voci.at("dati.cnd").dati, salvato);
    // Two boxes: the question and the notice that only the saved state went into the archive.
    ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Box), 2u);
    EXPECT_EQ(messaggi.messaggi[0].testo.rfind(kDomanda, 0), 0u);
    EXPECT_TRUE(messaggi.contiene("È stato archiviato l'ultimo stato salvato del lavoro (salvato il "));
    EXPECT_TRUE(messaggi.contiene("le modifiche non salvate non sono nell'archivio"));
}

TEST_F(ArchiviaModificato, CancelArchivesNothing)
{
    messaggi.rispondi(IDCANCEL);
    EXPECT_FALSE(l.zippaLavoro(dialoghi));
    // Cancel returns before the file dialog is ever opened.
    EXPECT_TRUE(dialoghi.chiamate.empty());
    EXPECT_FALSE(esisteFile(dir.file("ponte.zip")));
    EXPECT_TRUE(l.contesto().isDirty());
}

// A job without changes is archived without a question.
TEST_F(ArchiviaModificato, AnUnmodifiedJobIsArchivedAtOnce)
{
    // Saving clears the dirty flag, so the question is not asked.
    ASSERT_TRUE(l.salvaLavoro());
    messaggi.svuota();
    ASSERT_TRUE(l.zippaLavoro(dialoghi));
    EXPECT_FALSE(messaggi.contiene(kDomanda));
    EXPECT_TRUE(esisteFile(dir.file("ponte.zip")));
}

// The folder of the archive is remembered only once the archive was
// written there.
TEST_F(ArchiviaModificato, TheFolderOfAFailedArchiveIsNotRemembered)
{
    ASSERT_TRUE(l.salvaLavoro());
    // The folder "manca" is never created, so writing the archive there fails.
    dialoghi.fileDaSalvare = dir.file("manca/ponte.zip");
    EXPECT_FALSE(l.zippaLavoro(dialoghi));
    // The fake's count of remembered choices stays at 0 after the failure and becomes 1 only after
    // the archive is written.
    EXPECT_EQ(dialoghi.scelteRiuscite, 0);
    dialoghi.fileDaSalvare = dir.file("ponte.zip");
    EXPECT_TRUE(l.zippaLavoro(dialoghi));
    EXPECT_EQ(dialoghi.scelteRiuscite, 1);
}
