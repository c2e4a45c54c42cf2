/*
 * Tests job archiving. archiviaLavoro writes a zip holding the job document, the files of the work
 * folder and the configuration taken from the program folder. zippaLavoro wraps that call in a
 * save dialog and a message. Each test builds a fresh Ambiente tree, runs one call and reads the
 * zip back through leggiZipDiProva, comparing entry names as sets so that entry order does not
 * matter. The last test also checks contenutoLavoro, the list a backup is made from, against the
 * same exclusions.
 */
#include "base/Percorsi.h"
#include "jobs/ZippaLavoro.h"
#include "support/CartellaTemporanea.h"
#include "support/DialoghiArchivioFinti.h"
#include "support/MessaggiRegistrati.h"
#include "support/ZipDiProva.h"

#include <gtest/gtest.h>
#include <set>

namespace {

struct Ambiente
{
    CartellaTemporanea dir;
    // Default member initializers run in declaration order, so dir must stay declared first. A
    // trailing slash marks a folder path.
    std::string programma = dir.file("prog/");
    std::string documento = dir.file("lavori/ponte.cmb");
    std::string cartella = dir.file("lavori/ponte.lav/");

    Ambiente()
    {
        creaDir(programma);
        creaDir(cartella + "Backup/");
        scriviFile(programma + "Dati_cfg.cm2", "configuration");
        scriviFile(documento, "");
        scriviFile(cartella + "dati.cm2", "job record");
        scriviFile(cartella + "dati.cnd", "conditions");
        // This backup zip sits in a subfolder and is absent from every expected set, so the
        // subfolders of the work folder stay out of the archive.
        scriviFile(cartella + "Backup/ponte_0001.zip", "a backup");
    }
};

// Keeps only the map keys, the entry names, so tests compare contents without depending on entry
// order or data.
std::set<std::string> nomi(const std::map<std::string, VoceLetta> &voci)
{
    std::set<std::string> s;
    for (const auto &[n, v] : voci)
        s.insert(n);
    return s;
}

} // namespace

TEST(ZippaLavoro, TheArchiveHoldsTheDocumentTheWorkFilesAndTheConfiguration)
{
    Ambiente a;
    std::string errore;
    ASSERT_TRUE(archiviaLavoro(a.dir.file("ponte.zip"), a.programma, a.cartella, a.documento, &errore)) << errore;
    const auto voci = leggiZipDiProva(a.dir.file("ponte.zip"));
    // Entries carry bare names with no folder prefix, whether they came from the program folder,
    // the work folder or the document path.
    EXPECT_EQ(nomi(voci), (std::set<std::string>{"ponte.cmb", "dati.cm2", "dati.cnd", "Dati_cfg.cm2"}));
    EXPECT_EQ(voci.at("Dati_cfg.cm2").dati, "configuration");
    EXPECT_EQ(voci.at("dati.cnd").dati, "conditions");
    // Method 8 is deflate in the zip format, so every entry must be compressed, even the empty
    // document.
    for (const auto &[n, v] : voci)
        EXPECT_EQ(v.metodo, 8) << n;
    // The copy of the configuration stays in the work folder.
    EXPECT_EQ(leggiFile(a.cartella + "Dati_cfg.cm2"), "configuration");
}

TEST(ZippaLavoro, AnArchiveWrittenInsideTheWorkFolderDoesNotHoldItself)
{
    Ambiente a;
    // The first run leaves ponte.zip in the work folder, so the second run finds it there and must
    // skip the archive it is writing.
    ASSERT_TRUE(archiviaLavoro(a.cartella + "ponte.zip", a.programma, a.cartella, a.documento));
    ASSERT_TRUE(archiviaLavoro(a.cartella + "ponte.zip", a.programma, a.cartella, a.documento));
    EXPECT_EQ(nomi(leggiZipDiProva(a.cartella + "ponte.zip")),
              (std::set<std::string>{"ponte.cmb", "dati.cm2", "dati.cnd", "Dati_cfg.cm2"}));
}

TEST(ZippaLavoro, TheCommandProposesTheJobNameInTheProgramFolder)
{
    Ambiente a;
    MessaggiRegistrati m;
    DialoghiArchivioFinti d;
    // Without fileDaSalvare the fake dialog acts as a cancel, which CancelDoesNothing relies on.
    d.fileDaSalvare = a.dir.file("scelto.zip");
    EXPECT_TRUE(zippaLavoro(a.programma, a.cartella, a.documento, "ponte", d));
    ASSERT_EQ(d.chiamate.size(), 1u);
    EXPECT_EQ(d.chiamate[0].tipo, "salva");
    EXPECT_EQ(d.chiamate[0].titolo, "Archivia lavoro");
    EXPECT_EQ(d.chiamate[0].filtro, "Archivi compressi (*.zip)|*.ZIP");
    EXPECT_EQ(d.chiamate[0].estensione, "zip");
    // The dialog opens in the program folder and proposes the job name argument with .zip
    // appended.
    EXPECT_EQ(d.chiamate[0].cartellaIniziale, a.programma);
    EXPECT_EQ(d.chiamate[0].testo, "ponte.zip");
    // Exactly one wait is entered, and none is left open when the command returns.
    EXPECT_EQ(d.attese, 1);
    EXPECT_FALSE(d.inAttesa);
    // The user is told where the archive went, without a box to close.
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].tipo, MessaggioRegistrato::Stato);
    // The message names the path chosen in the dialog, not the proposed one.
    EXPECT_EQ(m.messaggi[0].testo, "Lavoro archiviato nel file " + a.dir.file("scelto.zip"));
    EXPECT_EQ(leggiZipDiProva(a.dir.file("scelto.zip")).size(), 4u);
}

TEST(ZippaLavoro, CancelDoesNothing)
{
    Ambiente a;
    DialoghiArchivioFinti d;
    EXPECT_FALSE(zippaLavoro(a.programma, a.cartella, a.documento, "ponte", d));
    // On cancel the configuration copy is not made in the work folder, unlike after a completed
    // archive.
    EXPECT_FALSE(esisteFile(a.cartella + "Dati_cfg.cm2"));
}

TEST(ZippaLavoro, AFailureIsReportedAndLeavesWhatWasThere)
{
    Ambiente a;
    MessaggiRegistrati m;
    DialoghiArchivioFinti d;
    // A folder with something in it under the chosen name cannot be replaced.
    creaDir(a.dir.file("scelto.zip/"));
    scriviFile(a.dir.file("scelto.zip/keep"), "keep");
    d.fileDaSalvare = a.dir.file("scelto.zip");
    EXPECT_FALSE(zippaLavoro(a.programma, a.cartella, a.documento, "ponte", d));
    // The failure shows exactly one box and no status message, the opposite of the successful run.
    ASSERT_EQ(m.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_EQ(m.conta(MessaggioRegistrato::Stato), 0u);
    EXPECT_TRUE(m.contiene("Impossibile scrivere il file: " + a.dir.file("scelto.zip")));
    // The file inside the blocking folder survives the failed write.
    EXPECT_EQ(leggiFile(a.dir.file("scelto.zip/keep")), "keep");
    EXPECT_FALSE(d.inAttesa);
}

// What a write in progress leaves in the work folder (the journal of a save
// cut short and its temporary files, the temporary file of a counter, a
// lock) is no part of the job: neither an archive nor a backup carries it,
// while files of the job with such words in their names still go in.
TEST(ZippaLavoro, NoJournalTemporaryOrLockGoesIntoAnArchive)
{
    Ambiente a;
    // Six characters after .tmp mark a temporary file, whether alone or followed by more text. The
    // journal name and the lock are left out as well.
    for (const char *f : {"salvataggio_in_corso", "salvataggio_in_corso.tmpAbC123", "dati.cnd.tmpQwErTy",
                          "dati.nbk.tmp0a1B2c", ".lavoro.lock", ".lavoro.lock.tmpAAAAAA",
                          "ponte.zip.tmpAbCdEf.Gh1jK2"})
        scriviFile(a.cartella + f, "transient");
    // These stay in: note.tmp has nothing after .tmp, dati.cnd.tmpQwE has three characters after
    // it and relazione.tmp1234567 has seven.
    for (const char *f : {"note.tmp", "dati.cnd.tmpQwE", "relazione.tmp1234567"})
        scriviFile(a.cartella + f, "kept");
    ASSERT_TRUE(archiviaLavoro(a.dir.file("ponte.zip"), a.programma, a.cartella, a.documento));
    EXPECT_EQ(nomi(leggiZipDiProva(a.dir.file("ponte.zip"))),
              (std::set<std::string>{"ponte.cmb", "dati.cm2", "dati.cnd", "Dati_cfg.cm2", "note.tmp",
                                     "dati.cnd.tmpQwE", "relazione.tmp1234567"}));
    std::set<std::string> inBackup;
    // contenutoLavoro gives the list a backup is made from, and its names must match the archive's
    // exactly.
    for (const auto &f : contenutoLavoro(a.cartella, a.documento))
        inBackup.insert(f.nome);
    EXPECT_EQ(inBackup, (std::set<std::string>{"ponte.cmb", "dati.cm2", "dati.cnd", "Dati_cfg.cm2", "note.tmp",
                                               "dati.cnd.tmpQwE", "relazione.tmp1234567"}));
}
