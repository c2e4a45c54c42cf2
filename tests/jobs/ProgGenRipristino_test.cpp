// The job framework as the archive and restore commands see it: the open
// job's folder, its changes, and the restored job opened in its place.
#include "ModelloDiProva.h"
#include "base/Percorsi.h"
#include "jobs/LavoroFulcra.h"
#include "jobs/RipristinoArchivio.h"
#include "platform/SalvataggioGruppo.h"
#include "support/OsservaDisco.h"
#include "support/CartellaTemporanea.h"
#include "support/DialoghiArchivioFinti.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessoFiglio.h"
#include "support/ZipDiProva.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class ProgGenRipristino : public ::testing::Test
{
protected:
    ProgGenRipristino()
    {
        creaDir(prog);
        creaDir(lavori);
        creaDir(altrove);
        l.impostaCartellaProgramma(prog);
        l.avvio();
        finestre.fileDaSalvare.push_back(lavori + "ponte.cmb");
        EXPECT_TRUE(l.salvaLavoroConNome(false));
        messaggi.svuota();
    }

    CartellaTemporanea dir;
    std::string prog = dir.file("prog/");
    std::string lavori = dir.file("lavori/");
    std::string altrove = dir.file("altrove/");
    MessaggiRegistrati messaggi;
    InterfacciaLavoroFinta finestre;
    DialoghiArchivioFinti dialoghi;
    LavoroFulcra l{&finestre};
};

} // namespace

TEST_F(ProgGenRipristino, TheOpenJobAsTheRestoreSeesIt)
{
    LavoroPerRipristino &r = l;
    EXPECT_EQ(r.cartellaLavoroAperta(), lavori + "ponte.lav/");
    EXPECT_FALSE(r.lavoroApertoModificato());
    l.contesto().setDirty();
    EXPECT_TRUE(r.lavoroApertoModificato());
    EXPECT_TRUE(esisteFile(lavori + "ponte.lav/isdirty.cm2"));
    r.scartaModifiche();
    EXPECT_FALSE(r.lavoroApertoModificato());
    EXPECT_FALSE(esisteFile(lavori + "ponte.lav/isdirty.cm2"));
    // The save question is the framework's own: a modified job, No.
    l.contesto().setDirty();
    messaggi.rispondi(IDNO);
    EXPECT_TRUE(r.chiediSalvataggio());
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Box), 1u);
}

TEST_F(ProgGenRipristino, ArchiveThenRestoreElsewhereOpensTheRestoredJob)
{
    riempiModello(l.modello(), 2);
    EXPECT_TRUE(l.salvaLavoro());
    const std::string modello = descrizioneModello(l.modello());
    scriviFile(prog + "Dati_cfg.cm2", "configuration");

    dialoghi.fileDaSalvare = dir.file("ponte.zip");
    EXPECT_TRUE(l.zippaLavoro(dialoghi));
    const auto voci = leggiZipDiProva(dir.file("ponte.zip"));
    EXPECT_TRUE(voci.count("ponte.cmb"));
    EXPECT_TRUE(voci.count("dati.cm2"));
    EXPECT_TRUE(voci.count("Dati_cfg.cm2"));

    dialoghi.fileDaAprire = dir.file("ponte.zip");
    dialoghi.cartella = altrove;
    EXPECT_EQ(l.unZippaLavoro(dialoghi), 1);
    EXPECT_EQ(l.percorsoDocumento(), altrove + "ponte.cmb");
    EXPECT_EQ(l.contesto().cartellaLavoro(), altrove + "ponte.lav/");
    EXPECT_EQ(descrizioneModello(l.modello()), modello);
    EXPECT_EQ(l.recenti().voce(1), altrove + "ponte.cmb");
    EXPECT_FALSE(l.contesto().isDirty());
}

// What the lists were made for goes into the archive and comes back with
// the restored job.
TEST_F(ProgGenRipristino, TheChoiceTheListsWereMadeForIsArchivedAndRestored)
{
    riempiModello(l.modello(), 2);
    l.modello().combinazioni.impostaOrigineListe(SceltaCombinazioni{TENSIONI_AMMISSIBILI, DM96, 0});
    l.contesto().setDirty();
    ASSERT_TRUE(l.salvaLavoro());
    const std::string registrata = leggiFile(lavori + "ponte.lav/metodoliste.cm2");
    ASSERT_EQ(registrata.size(), 16u);
    dialoghi.fileDaSalvare = dir.file("ponte.zip");
    ASSERT_TRUE(l.zippaLavoro(dialoghi));
    EXPECT_EQ(leggiZipDiProva(dir.file("ponte.zip")).at("metodoliste.cm2").dati, registrata);

    l.modello().combinazioni.impostaOrigineListe(std::nullopt);
    dialoghi.fileDaAprire = dir.file("ponte.zip");
    dialoghi.cartella = altrove;
    ASSERT_EQ(l.unZippaLavoro(dialoghi), 1);
    EXPECT_EQ(leggiFile(altrove + "ponte.lav/metodoliste.cm2"), registrata);
    ASSERT_TRUE(l.modello().combinazioni.origineListe());
    EXPECT_EQ(*l.modello().combinazioni.origineListe(), (SceltaCombinazioni{TENSIONI_AMMISSIBILI, DM96, 0}));
}

TEST_F(ProgGenRipristino, RestoringOverTheModifiedOpenJobAsksOnceAndLoadsTheArchive)
{
    EXPECT_TRUE(l.salvaLavoro());
    dialoghi.fileDaSalvare = dir.file("ponte.zip");
    ASSERT_TRUE(l.zippaLavoro(dialoghi));
    const std::string archiviato = descrizioneModello(l.modello());

    riempiModello(l.modello(), 3);
    l.contesto().setDirty();
    dialoghi.fileDaAprire = dir.file("ponte.zip");
    dialoghi.cartella = lavori;
    messaggi.rispondi(IDYES); // overwrite the job of that name
    messaggi.rispondi(IDNO);  // do not save the changes first
    EXPECT_EQ(l.unZippaLavoro(dialoghi), 1);
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Box), 2u);
    EXPECT_EQ(l.percorsoDocumento(), lavori + "ponte.cmb");
    EXPECT_EQ(descrizioneModello(l.modello()), archiviato);
    EXPECT_FALSE(l.contesto().isDirty());
}

TEST_F(ProgGenRipristino, CancelInTheArchiveDialogWritesNothing)
{
    EXPECT_FALSE(l.zippaLavoro(dialoghi));
    EXPECT_EQ(l.unZippaLavoro(dialoghi), 0);
    EXPECT_EQ(l.percorsoDocumento(), lavori + "ponte.cmb");
}

// A save of the job cut short between two renames leaves its journal and
// the new files it had not yet put in place. Restoring an archive over that
// job discards them with the old job: the job opens as archived, not with
// the archive's job record beside the conditions and lists of the dead save.
TEST_F(ProgGenRipristino, RestoringOverASaveCutShortOpensTheArchiveAlone)
{
    riempiModello(l.modello(), 2);
    ASSERT_TRUE(l.salvaLavoro());
    const std::string archiviato = descrizioneModello(l.modello());
    dialoghi.fileDaSalvare = dir.file("ponte.zip");
    ASSERT_TRUE(l.zippaLavoro(dialoghi));

    const int esito = eseguiInProcessoFiglio([&] {
        riempiModello(l.modello(), 3);
        l.contesto().setDirty();
        FileDelGruppo delGruppo;
        int rinominati = 0;
        OsservaDisco disco([&](const std::string &percorso) {
            if (delGruppo(percorso) && ++rinominati == 2)
                ::_exit(9);
        });
        l.salvaLavoro();
        return false;
    });
    ASSERT_EQ(esito, 9);
    ASSERT_TRUE(esisteFile(lavori + "ponte.lav/" + SalvataggioGruppo::kGiornale));

    dialoghi.fileDaAprire = dir.file("ponte.zip");
    dialoghi.cartella = lavori;
    messaggi.rispondi(IDYES); // overwrite the job of that name
    EXPECT_EQ(l.unZippaLavoro(dialoghi), 1);
    EXPECT_EQ(descrizioneModello(l.modello()), archiviato);
    EXPECT_FALSE(esisteFile(lavori + "ponte.lav/" + SalvataggioGruppo::kGiornale));

    // And so it stays for a program started afresh.
    l.chiusura();
    InterfacciaLavoroFinta altre;
    LavoroFulcra nuovo{&altre};
    nuovo.impostaCartellaProgramma(prog);
    nuovo.avvio();
    EXPECT_EQ(nuovo.apriLavoro(lavori + "ponte.cmb"), 1);
    EXPECT_EQ(descrizioneModello(nuovo.modello()), archiviato);
}

// The program killed once the archive was unpacked whole and put in place,
// before the document of the new job was written: the next start finishes
// the restore, the document included, and the job opens as archived.
TEST_F(ProgGenRipristino, ARestoreCutShortBeforeItsDocumentIsFinishedAtTheNextStart)
{
    riempiModello(l.modello(), 2);
    ASSERT_TRUE(l.salvaLavoro());
    const std::string archiviato = descrizioneModello(l.modello());
    dialoghi.fileDaSalvare = dir.file("ponte.zip");
    ASSERT_TRUE(l.zippaLavoro(dialoghi));

    dialoghi.fileDaAprire = dir.file("ponte.zip");
    dialoghi.cartella = altrove;
    const int esito = eseguiInProcessoFiglio([&] {
        // Killed once the unpacked folder took the work folder's name.
        OsservaDisco disco([&](const std::string &percorso) {
            if (percorso == altrove + "ponte.lav")
                ::_exit(9);
        });
        l.unZippaLavoro(dialoghi);
        return false;
    });
    ASSERT_EQ(esito, 9);
    EXPECT_FALSE(esisteFile(altrove + "ponte.cmb"));

    l.chiusura();
    InterfacciaLavoroFinta altre;
    LavoroFulcra nuovo{&altre};
    nuovo.impostaCartellaProgramma(prog);
    nuovo.avvio();
    EXPECT_TRUE(esisteFile(altrove + "ponte.cmb"));
    EXPECT_EQ(nuovo.apriLavoro(altrove + "ponte.cmb"), 1);
    EXPECT_EQ(descrizioneModello(nuovo.modello()), archiviato);
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Box), 0u);
}
