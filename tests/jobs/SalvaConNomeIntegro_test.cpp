// Save as and Delete leave every job whole: a Save as that fails leaves the
// job it would have replaced as it was and nothing of the new one; a job
// found inside another job's work folder outlives that job; one failure
// is told once.
#include "CartelleDiProva.h"
#include "ModelloDiProva.h"
#include "base/Percorsi.h"
#include "jobs/CartellaLavoro.h"
#include "jobs/FileUltimoLavoro.h"
#include "jobs/LavoroFulcra.h"
#include "support/OsservaDisco.h"
#include "support/CartellaTemporanea.h"
#include "support/DiscoPieno.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessoFiglio.h"
#include "platform/SalvataggioGruppo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class LavoroGuastabile : public LavoroFulcra
{
public:
    using LavoroFulcra::LavoroFulcra;
    bool scriviModello(SalvataggioGruppo &salvataggio) override
    {
        if (guastoModello) {
            msgErroreId(10317, contesto().cartellaLavoro() + "dati.tcd");
            return false;
        }
        return LavoroFulcra::scriviModello(salvataggio);
    }
    bool backupLavoro() override { return true; }
    bool guastoModello = false;
};

// Every file under a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> albero(const std::string &cartella)
{
    std::map<std::string, std::string> file;
    for (const auto &e : std::filesystem::recursive_directory_iterator(cartella)) {
        const std::string relativo = std::filesystem::relative(e.path(), cartella).string();
        file[relativo + (e.is_directory() ? "/" : "")] = e.is_directory() ? "" : leggiFile(e.path().string());
    }
    return file;
}

class SalvaConNomeIntegro : public ::testing::Test, protected CartelleDiProva
{
protected:
    SalvaConNomeIntegro()
    {
        p.impostaCartellaProgramma(prog());
        p.avvio();
    }


    // A job "nome" saved with the model `variante` and open.
    void salvaCome(const std::string &nome, int variante)
    {
        riempiModello(p.modello(), variante);
        p.contesto().setDirty();
        finestre.fileDaSalvare.push_back(lavoro(nome));
        messaggi.rispondi(IDYES); // over a job of that name, if any
        ASSERT_TRUE(p.salvaLavoroConNome(false));
        ASSERT_EQ(p.percorsoDocumento(), lavoro(nome));
    }

    std::string modelloDi(const std::string &nome)
    {
        LavoroFulcra l;
        l.impostaCartellaProgramma(prog());
        EXPECT_EQ(l.apriLavoro(lavoro(nome)), 1) << nome;
        const std::string m = descrizioneModello(l.modello());
        l.chiusura();
        return m;
    }

    MessaggiRegistrati messaggi;
    InterfacciaLavoroFinta finestre;
    LavoroGuastabile p{&finestre};
};

} // namespace

// A disk that fills while the copy is made, or a model file that cannot be
// written: the job saved over keeps every file, its backups and its model;
// the open job stays open and modified; nothing is left beside.
TEST_F(SalvaConNomeIntegro, AFailedSaveAsOverAJobLeavesItAsItWas)
{
    salvaCome("altro", 3);
    scriviFile(cartella("altro") + "current.krt", "valori di altro");
    ::mkdir((cartella("altro") + "Backup").c_str(), 0755);
    scriviFile(cartella("altro") + "Backup/altro_0001.zip", "zip");
    const std::string modelloAltro = descrizioneModello(p.modello());
    p.chiusura();
    LavoroGuastabile q{&finestre};
    q.impostaCartellaProgramma(prog());
    ASSERT_EQ(q.apriLavoro(lavoro("altro")), 1);
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    ASSERT_TRUE(q.salvaLavoroConNome(false));
    scriviFile(cartella("ponte") + "current.krt", std::string(300000, 'v'));
    q.chiusura();

    const auto prima = albero(cartella("altro"));
    for (const bool discoPieno : {true, false}) {
        SCOPED_TRACE(discoPieno ? "disk full" : "model file");
        LavoroGuastabile l{&finestre};
        l.impostaCartellaProgramma(prog());
        ASSERT_EQ(l.apriLavoro(lavoro("ponte")), 1);
        riempiModello(l.modello(), 5);
        l.contesto().setDirty();
        const std::string modelloPonte = descrizioneModello(l.modello());
        messaggi.svuota();
        messaggi.rispondi(IDYES);
        finestre.fileDaSalvare.push_back(lavoro("altro"));
        l.guastoModello = !discoPieno;
        {
            std::unique_ptr<DiscoPieno> pieno;
            if (discoPieno)
                pieno = std::make_unique<DiscoPieno>(100000);
            EXPECT_FALSE(l.salvaLavoroConNome(false));
        }
        EXPECT_EQ(albero(cartella("altro")), prima);
        EXPECT_EQ(contenuto(lavori()), (std::vector<std::string>{"altro.cmb", "altro.lav/", "ponte.cmb", "ponte.lav/"}));
        EXPECT_EQ(l.percorsoDocumento(), lavoro("ponte"));
        EXPECT_TRUE(l.contesto().isDirty());
        EXPECT_TRUE(esisteFile(cartella("ponte") + "isdirty.cm2"));
        EXPECT_EQ(descrizioneModello(l.modello()), modelloPonte);
        l.chiusura();
        EXPECT_EQ(modelloDi("altro"), modelloAltro);
    }
}

// A Save as to a new name that fails leaves no document and no work folder
// of that name: no half job that would open.
TEST_F(SalvaConNomeIntegro, AFailedSaveAsToANewNameLeavesNothing)
{
    salvaCome("ponte", 2);
    scriviFile(cartella("ponte") + "current.krt", std::string(300000, 'v'));
    for (const bool discoPieno : {true, false}) {
        SCOPED_TRACE(discoPieno ? "disk full" : "model file");
        finestre.fileDaSalvare.push_back(lavoro("nuovo"));
        p.guastoModello = !discoPieno;
        {
            std::unique_ptr<DiscoPieno> pieno;
            if (discoPieno)
                pieno = std::make_unique<DiscoPieno>(100000);
            EXPECT_FALSE(p.salvaLavoroConNome(false));
        }
        EXPECT_EQ(contenuto(lavori()), (std::vector<std::string>{"ponte.cmb", "ponte.lav/"}));
        EXPECT_EQ(p.percorsoDocumento(), lavoro("ponte"));
    }
    p.guastoModello = false;
    // The same Save as with room enough.
    finestre.fileDaSalvare.push_back(lavoro("nuovo"));
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    EXPECT_EQ(contenuto(lavori()),
              (std::vector<std::string>{"nuovo.cmb", "nuovo.lav/", "ponte.cmb", "ponte.lav/"}));
    EXPECT_EQ(leggiFile(cartella("nuovo") + "current.krt"), std::string(300000, 'v'));
}

// A copy that cannot write its files tells it once, naming the file, not
// once for every file of the job.
TEST_F(SalvaConNomeIntegro, OneFailureIsToldOnce)
{
    salvaCome("ponte", 2);
    for (const char *nome : {"current.krt", "combapplicate.int", "Relaz.rtf", "Relaz2.rtf"})
        scriviFile(cartella("ponte") + nome, std::string(20000, 'x'));
    messaggi.svuota();
    finestre.fileDaSalvare.push_back(lavoro("nuovo"));
    {
        DiscoPieno pieno(10000);
        EXPECT_FALSE(p.salvaLavoroConNome(false));
    }
    ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(messaggi.contiene("Impossibile scrivere il file: "));
    EXPECT_TRUE(messaggi.contiene("nuovo.lav"));
}

// A job's document is never made inside a work folder, the open job's or
// any other: deleting or saving over that job would take it along.
TEST_F(SalvaConNomeIntegro, SaveAsInsideAWorkFolderIsRefused)
{
    salvaCome("ponte", 2);
    ::mkdir(cartella("vuota").c_str(), 0755);
    ::mkdir((cartella("ponte") + "sotto").c_str(), 0755);
    ASSERT_EQ(::symlink(cartella("ponte").c_str(), (lavori() + "scorciatoia").c_str()), 0);
    for (const std::string &dentro : {cartella("ponte") + "dentro.cmb", cartella("ponte") + "sotto/dentro.cmb",
                                      cartella("vuota") + "dentro.cmb", lavori() + "scorciatoia/dentro.cmb"}) {
        SCOPED_TRACE(dentro);
        messaggi.svuota();
        finestre.fileDaSalvare.push_back(dentro);
        EXPECT_FALSE(p.salvaLavoroConNome(false)); // refused, then Cancel
        EXPECT_TRUE(messaggi.contiene("dentro la cartella di lavoro di un altro lavoro"));
        EXPECT_FALSE(esisteFile(dentro));
        EXPECT_FALSE(esisteDir(estraiPercorso(dentro) + "dentro.lav"));
        EXPECT_EQ(p.percorsoDocumento(), lavoro("ponte"));
    }
}

// A job found inside another job's work folder (made there by hand or by
// an older version) outlives the Delete and the Save as over that job; the
// empty copy of the document and the configuration that an archive leaves
// in a work folder are no jobs and go with it.
TEST_F(SalvaConNomeIntegro, AJobInsideAWorkFolderOutlivesItsDeleteAndSaveAs)
{
    salvaCome("dentro", 4);
    const std::string modelloDentro = descrizioneModello(p.modello());
    salvaCome("ponte", 2);
    p.nuovoLavoro();
    auto annida = [&] {
        ASSERT_EQ(::rename(lavoro("dentro").c_str(), (cartella("ponte") + "dentro.cmb").c_str()), 0);
        ASSERT_EQ(::rename(cartella("dentro").c_str(), (cartella("ponte") + "dentro.lav").c_str()), 0);
        scriviFile(cartella("ponte") + "ponte.cmb", "");
        scriviFile(cartella("ponte") + "Dati_cfg.cm2", "configurazione");
    };
    annida();
    EXPECT_TRUE(contieneLavori(cartella("ponte")));
    EXPECT_FALSE(lavoroCompleto(cartella("ponte") + "ponte.cmb"));

    // Save as over "ponte": the new job's files, with the job inside kept.
    salvaCome("ponte", 3);
    EXPECT_TRUE(esisteFile(cartella("ponte") + "dentro.cmb"));
    EXPECT_FALSE(esisteFile(cartella("ponte") + "ponte.cmb"));
    EXPECT_FALSE(esisteFile(cartella("ponte") + "Dati_cfg.cm2"));
    p.nuovoLavoro();
    {
        LavoroFulcra l;
        l.impostaCartellaProgramma(prog());
        ASSERT_EQ(l.apriLavoro(cartella("ponte") + "dentro.cmb"), 1);
        EXPECT_EQ(descrizioneModello(l.modello()), modelloDentro);
        l.chiusura();
    }

    // Delete "ponte": its files go, the job inside stays and the user is told.
    scriviFile(cartella("ponte") + "ponte.cmb", "");
    scriviFile(cartella("ponte") + "Dati_cfg.cm2", "configurazione");
    messaggi.svuota();
    messaggi.rispondi(IDYES);
    finestre.fileDaAprire.push_back(lavoro("ponte"));
    p.eliminaLavoro();
    EXPECT_FALSE(esisteFile(lavoro("ponte")));
    EXPECT_EQ(contenuto(cartella("ponte")), (std::vector<std::string>{"dentro.cmb", "dentro.lav/"}));
    EXPECT_TRUE(messaggi.contiene("contiene altri lavori, che sono stati conservati"));
    // The job is gone: its deletion is not told as failed.
    EXPECT_FALSE(messaggi.contiene("Impossibile eliminare il lavoro"));
    LavoroFulcra l;
    l.impostaCartellaProgramma(prog());
    ASSERT_EQ(l.apriLavoro(cartella("ponte") + "dentro.cmb"), 1);
    EXPECT_EQ(descrizioneModello(l.modello()), modelloDentro);
}

// What a Save as cut short left beside the work folder goes at the next
// Save as of that name; the backups it held come back to the job.
TEST_F(SalvaConNomeIntegro, WhatAnInterruptedSaveAsLeftIsCleanedUp)
{
    salvaCome("altro", 3);
    salvaCome("ponte", 2);
    ::mkdir((lavori() + "altro.lav.salvaconnomeAb12Cd").c_str(), 0700);
    ::mkdir((lavori() + "altro.lav.salvaconnomeAb12Cd/Backup").c_str(), 0755);
    scriviFile(lavori() + "altro.lav.salvaconnomeAb12Cd/Backup/altro_0003.zip", "zip");
    scriviFile(lavori() + "altro.lav.salvaconnomeAb12Cd/dati.cm2", "mezzo");
    finestre.fileDaSalvare.push_back(lavoro("altro"));
    messaggi.rispondi(IDYES);
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    EXPECT_EQ(contenuto(lavori()),
              (std::vector<std::string>{"altro.cmb", "altro.lav/", "ponte.cmb", "ponte.lav/"}));
    EXPECT_EQ(leggiFile(cartella("altro") + "Backup/altro_0003.zip"), "zip");
}

// The folder of a file dialog is remembered only once the command did its
// work there: a job that could not be opened, or a Save as that failed,
// leaves the folder remembered before.
TEST_F(SalvaConNomeIntegro, AFolderIsRememberedOnlyAfterTheCommandSucceeded)
{
    salvaCome("ponte", 2);
    EXPECT_EQ(finestre.scelteRiuscite, 1);
    p.nuovoLavoro();
    finestre.fileDaAprire.push_back(lavoro("ponte"));
    ASSERT_EQ(p.apriLavoro(), 1);
    EXPECT_EQ(leggiDirOpen(prog()), lavori());
    EXPECT_EQ(finestre.scelteRiuscite, 2);

    const std::string altrove = radice.file("altrove/");
    ::mkdir(altrove.c_str(), 0755);
    scriviFile(altrove + "rotto.cmb", ""); // no work folder: cannot be read
    finestre.fileDaAprire.push_back(altrove + "rotto.cmb");
    EXPECT_EQ(p.apriLavoro(), 0); // not read, then Cancel
    EXPECT_EQ(leggiDirOpen(prog()), lavori());
    EXPECT_EQ(finestre.scelteRiuscite, 2);

    scriviFile(cartella("ponte") + "current.krt", std::string(300000, 'v'));
    finestre.fileDaSalvare.push_back(altrove + "nuovo.cmb");
    {
        DiscoPieno pieno(100000);
        EXPECT_FALSE(p.salvaLavoroConNome(false));
    }
    EXPECT_EQ(finestre.scelteRiuscite, 2);
    finestre.fileDaSalvare.push_back(altrove + "nuovo.cmb");
    EXPECT_TRUE(p.salvaLavoroConNome(false));
    EXPECT_EQ(finestre.scelteRiuscite, 3);
}

// The program dies half-way through writing the job in the folder built
// beside: the job that was there is as it was, and its next opening clears
// what was left.
TEST_F(SalvaConNomeIntegro, ASaveAsCutShortLeavesTheJobThereWhole)
{
    salvaCome("altro", 3);
    const std::string modelloAltro = descrizioneModello(p.modello());
    ::mkdir((cartella("altro") + "Backup").c_str(), 0755);
    scriviFile(cartella("altro") + "Backup/altro_0001.zip", "zip");
    salvaCome("ponte", 2);
    p.chiusura();
    const auto prima = albero(cartella("altro"));
    const int esito = eseguiInProcessoFiglio([&] {
        InterfacciaLavoroFinta f;
        MessaggiRegistrati m;
        m.rispondi(IDYES);
        LavoroFulcra l{&f};
        l.impostaCartellaProgramma(prog());
        if (l.apriLavoro(lavoro("ponte")) != 1)
            return false;
        riempiModello(l.modello(), 5);
        l.contesto().setDirty();
        FileDelGruppo delGruppo;
        int rinominati = 0;
        OsservaDisco disco([&](const std::string &percorso) {
            if (delGruppo(percorso) && ++rinominati == 3)
                ::_exit(9);
        });
        f.fileDaSalvare.push_back(lavoro("altro"));
        l.salvaLavoroConNome(false);
        return false;
    });
    ASSERT_EQ(esito, 9);
    // Only the lock that the copy killed held is new there.
    auto dopo = albero(cartella("altro"));
    dopo.erase(".lavoro.lock");
    EXPECT_EQ(dopo, prima);
    EXPECT_EQ(contenuto(lavori()).size(), 5u); // the folder built, left beside
    // Opening the job clears it.
    EXPECT_EQ(modelloDi("altro"), modelloAltro);
    EXPECT_EQ(contenuto(lavori()), (std::vector<std::string>{"altro.cmb", "altro.lav/", "ponte.cmb", "ponte.lav/"}));

    LavoroGuastabile l{&finestre};
    l.impostaCartellaProgramma(prog());
    ASSERT_EQ(l.apriLavoro(lavoro("ponte")), 1);
    finestre.fileDaSalvare.push_back(lavoro("altro"));
    messaggi.rispondi(IDYES);
    ASSERT_TRUE(l.salvaLavoroConNome(false));
    EXPECT_EQ(contenuto(lavori()), (std::vector<std::string>{"altro.cmb", "altro.lav/", "ponte.cmb", "ponte.lav/"}));
    EXPECT_EQ(leggiFile(cartella("altro") + "Backup/altro_0001.zip"), "zip");
}
