/*
 * Tests ContestoLavoro: the values a new job resets, the marker file isdirty.cm2 that records
 * unsaved changes in the job folder, the notice of each change of that state, and how folder and
 * file names are formed. Each marker test uses its own temporary folder, so no state passes
 * between tests. The tests in which the marker cannot be written check two things: the job still
 * counts as modified, and the failure is shown once through the recorded messages.
 */
#include "base/ContestoLavoro.h"
#include "support/CartellaTemporanea.h"
#include "support/MessaggiRegistrati.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(ContestoLavoro, NewJobTakesCodeAndMethodButKeepsGammasAndOptions)
{
    ParametriLavoro p;
    p.normativa = DM96;
    p.formulaSismica = 1;
    p.metodo = TENSIONI_AMMISSIBILI;
    p.gammaSismicoDM96 = 1.2;
    p.opzioneAnnullaVariabili = 0;
    p.opzioneG1G2Insieme = 1;
    // Only the code, the seismic formula and the method are reset; the DM96 gamma and the two
    // options set above must survive the call.
    p.valoriNuovoLavoro();
    EXPECT_EQ(p.normativa, NTC2018);
    EXPECT_EQ(p.formulaSismica, 7);
    EXPECT_EQ(p.metodo, STATI_LIMITE);
    EXPECT_EQ(p.gammaSismicoDM96, 1.2);
    EXPECT_EQ(p.opzioneAnnullaVariabili, 0);
    EXPECT_EQ(p.opzioneG1G2Insieme, 1);
}

TEST(ContestoLavoro, DirtyMarkerOutlivesTheProgram)
{
    CartellaTemporanea dir;
    {
        // This context lives only inside the braces, so the next one can learn the state only from
        // what the file system kept.
        ContestoLavoro c;
        c.impostaCartellaLavoro(dir.path());
        EXPECT_FALSE(c.isDirty());
        c.setDirty();
        EXPECT_TRUE(esisteFile(dir.file("isdirty.cm2")));
    }
    // A fresh object reads the state from the folder, not from memory: the marker written above
    // makes it dirty.
    ContestoLavoro restarted;
    restarted.impostaCartellaLavoro(dir.path());
    EXPECT_TRUE(restarted.isDirty());
    restarted.clearDirty();
    EXPECT_FALSE(restarted.isDirty());
    EXPECT_FALSE(esisteFile(dir.file("isdirty.cm2")));
}

// The window hears of every turn of the unsaved-changes state, once.
TEST(ContestoLavoro, EveryTurnOfTheChangesIsTold)
{
    struct Contesto : ContestoLavoro
    {
        std::vector<bool> turni;
        void modificatoCambiato(bool m) override { turni.push_back(m); }
    };
    CartellaTemporanea dir;
    Contesto c;
    c.impostaCartellaLavoro(dir.path());
    c.setDirty();
    // A second setDirty is no turn, so it adds nothing to turni; the second clearDirty adds
    // nothing either.
    c.setDirty();
    EXPECT_TRUE(c.isDirty());
    c.clearDirty();
    c.clearDirty();
    EXPECT_EQ(c.turni, (std::vector<bool>{true, false}));
    // A marker left by an earlier run counts when it is found.
    scriviFile(dir.file("isdirty.cm2"), "");
    // isDirty finds the marker written behind the object's back and reports that turn to true,
    // giving the third entry.
    EXPECT_TRUE(c.isDirty());
    EXPECT_EQ(c.turni, (std::vector<bool>{true, false, true}));
}

// The marker is an empty file: one left with contents is emptied.
TEST(ContestoLavoro, DirtyMarkerIsAnEmptyFile)
{
    CartellaTemporanea dir;
    scriviFile(dir.file("isdirty.cm2"), "vecchio");
    ContestoLavoro c;
    c.impostaCartellaLavoro(dir.path());
    // setDirty rewrites the marker, so the old contents are gone after the call.
    c.setDirty();
    EXPECT_TRUE(esisteFile(dir.file("isdirty.cm2")));
    EXPECT_EQ(leggiFile(dir.file("isdirty.cm2")), "");
    c.clearDirty();
    EXPECT_FALSE(esisteFile(dir.file("isdirty.cm2")));
}

// The marker cannot be created: the job still counts as modified and the
// failure is reported once.
TEST(ContestoLavoro, DirtyWhereTheMarkerCannotBeCreated)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    ContestoLavoro c;
    // The folder "gone/" inside the temporary one is never created, so the marker's write fails.
    c.impostaCartellaLavoro(dir.file("gone/")); // the folder does not exist
    c.setDirty();
    // The repeated call must not report again: one box in all.
    c.setDirty();
    EXPECT_TRUE(c.isDirty());
    EXPECT_EQ(m.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(m.contiene("Impossibile scrivere il file: " + dir.file("gone/isdirty.cm2")));
}

TEST(ContestoLavoro, DirtyInAReadOnlyFolder)
{
    CartellaTemporanea dir;
    ::chmod(dir.path().c_str(), 0555);
    // The folder is read-only at this point. The check runs without privileges because a
    // privileged user could still write there. The permissions are restored before the assertion
    // so that the temporary folder can be removed.
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        ContestoLavoro c;
        c.impostaCartellaLavoro(dir.path());
        c.setDirty();
        return c.isDirty() && m.conta(MessaggioRegistrato::Box) == 1 && !esisteFile(dir.file("isdirty.cm2"));
    });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_TRUE(ok);
}

TEST(ContestoLavoro, NomeFileLavoro)
{
    ContestoLavoro c;
    c.impostaCartellaLavoro("/lavori/ponte.lav/");
    // A negative index adds nothing to the name; index 2 is appended as "2".
    EXPECT_EQ(c.nomeFileLavoro("coeffCombSLU.im", -1), "/lavori/ponte.lav/coeffCombSLU.im");
    EXPECT_EQ(c.nomeFileLavoro("x", 2), "/lavori/ponte.lav/x2");
}

TEST(ContestoLavoro, TheUntitledJobInAnyLetterCase)
{
    ContestoLavoro c;
    for (const char *nome : {"Senzanome", "SENZANOME", "senzaNome"}) {
        c.impostaNomeLavoro(nome);
        EXPECT_TRUE(c.lavoroSenzaNome()) << nome;
    }
    // The match ignores case but is otherwise exact: an empty name, an added suffix or a missing
    // letter is not the untitled job.
    for (const char *nome : {"", "Senzanome2", "ponte", "Senzanom"}) {
        c.impostaNomeLavoro(nome);
        EXPECT_FALSE(c.lavoroSenzaNome()) << nome;
    }
}

// A folder set without its final "/" gets it; an empty one stays empty
// (no folder), and one with it is kept as it is.
TEST(ContestoLavoro, AFolderSetEndsInASlash)
{
    const struct
    {
        const char *data, *tenuta;
    } casi[] = {
        {"/lavori/ponte.lav", "/lavori/ponte.lav/"},
        {"/lavori/ponte.lav/", "/lavori/ponte.lav/"},
        {"", ""},
    };
    // Each of the three folder setters gets the same input and must give the same result.
    for (const auto &k : casi) {
        SCOPED_TRACE(k.data);
        ContestoLavoro c;
        c.impostaCartellaProgramma(k.data);
        c.impostaCartellaLavoro(k.data);
        c.impostaCartellaLibreria(k.data);
        EXPECT_EQ(c.cartellaProgramma(), k.tenuta);
        EXPECT_EQ(c.cartellaLavoro(), k.tenuta);
        EXPECT_EQ(c.cartellaLibreria(), k.tenuta);
    }
    ContestoLavoro c;
    c.impostaCartellaLavoro("/lavori/ponte.lav");
    EXPECT_EQ(c.nomeFileLavoro("dati.cm2", -1), "/lavori/ponte.lav/dati.cm2");
}
