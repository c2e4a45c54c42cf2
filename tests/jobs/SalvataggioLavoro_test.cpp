// The job's files as a whole: a save replaces all of them or none (a full
// disk, a program killed half-way through), and opening a job whose files
// cannot be read, are cut short or stand on a pipe tells it and loses
// nothing at the next save.
#include "CartelleDiProva.h"
#include "ModelloDiProva.h"
#include "jobs/LavoroFulcra.h"
#include "platform/SalvataggioGruppo.h"
#include "support/OsservaDisco.h"
#include "support/CartellaTemporanea.h"
#include "support/DiscoPieno.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessoFiglio.h"
#include "support/ZipDiProva.h"
#include "jobs/BackupLavoro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::vector<std::string> kFileLavoro = {"dati.cm2", "dati.cnd", "dati.dau", "dati.tcd", "dati.xed",
                                              "dati.xee", "dati.xef", "dati.xeq", "dati.xer", "dati.xeu"};

// The first line where two model descriptions differ (empty: none), so that
// a failure does not print thousands of combinations.
std::string differenza(const std::string &a, const std::string &b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return {};
    const std::size_t inizio = a.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t da = inizio == std::string::npos ? 0 : inizio + 1;
    return "<" + a.substr(da, a.find('\n', i) - da) + "> / <" + b.substr(da, b.find('\n', i) - da) + ">";
}

class SalvataggioLavoroTest : public ::testing::Test, protected CartelleDiProva
{
protected:
    std::string documento() const { return lavori() + "ponte.cmb"; }
    std::string cartella() const { return lavori() + "ponte.lav/"; }

    // A program started afresh with its own windows and the job "ponte"
    // opened; with `svuota` the messages are those of the opening on. Null
    // when the job does not open.
    struct ProgrammaAvviato
    {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
    };
    std::unique_ptr<ProgrammaAvviato> apriPonte(bool svuota = true)
    {
        auto p = std::make_unique<ProgrammaAvviato>();
        avvia(p->l, p->finestre);
        if (svuota)
            messaggi.svuota();
        if (p->l.apriLavoro(documento()) != 1)
            return nullptr;
        return p;
    }

    // A started program; `l` gets the job "ponte" opened.
    void avvia(LavoroFulcra &l, InterfacciaLavoroFinta &finestre)
    {
        l.impostaInterfaccia(&finestre);
        l.impostaCartellaProgramma(prog());
        l.avvio();
    }

    // The job "ponte": 8 load conditions, a large SLU list and
    // small other lists, saved.
    void creaLavoro()
    {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        ModelloLavoro &m = l.modello();
        const std::string tipo = m.tipologie.elementoInPosizione(1)->nome();
        std::vector<DatiCondizione> c;
        for (int i = 1; i <= 8; ++i)
            c.push_back({formatta("C%d", i), tipo, formatta("Condizione %d", i), 1, 1, 0});
        ASSERT_TRUE(m.condizioni.sostituisciCondizioni(c));
        m.condizioni.assegnaTipologie();
        for (int l2 = 0; l2 < DatiCombiGlob::kNumeroListe; ++l2) {
            GestCombinazioni2 &lista = m.combinazioni.lista(l2);
            const int quante = l2 == DatiCombiGlob::SLU ? 3000 : 10;
            for (int k = 1; k <= quante; ++k) {
                const Combinazione2 x = lista.combinazione(lista.inserisci(k));
                for (int i = 0; i < 8; ++i)
                    x.setCoeff(i, (k + i) % 4 == 0 ? 0.0 : 1.0 + 0.05 * ((k * 7 + i) % 11));
            }
        }
        finestre.fileDaSalvare.push_back(documento());
        ASSERT_TRUE(l.salvaLavoroConNome(false));
        ASSERT_FALSE(l.contesto().isDirty());
        modelloSalvato = descrizioneModello(m);
    }

    // Two more conditions, as the conditions editor adds them: every list
    // takes their coefficients by name (0).
    static void aggiungiDueCondizioni(LavoroFulcra &l)
    {
        std::vector<DatiCondizione> c = l.modello().condizioni.datiCondizioni();
        c.push_back({"N1", c.front().nomeTipo, "Nuova 1", 1, 1, 0});
        c.insert(c.begin() + 3, {"N2", c.front().nomeTipo, "Nuova 2", 1, 0, 1});
        l.modello().condizioni.sostituisciCondizioni(c);
        l.modello().condizioni.assegnaTipologie();
        l.modello().combinazioni.slu().combinazione(0).setCoeff(8, 0.75);
    }

    std::map<std::string, std::string> fileDelLavoro() const
    {
        std::map<std::string, std::string> f;
        for (const std::string &n : kFileLavoro)
            f[n] = leggiFile(cartella() + n);
        return f;
    }

    std::vector<std::string> contenuto() const
    {
        std::vector<std::string> nomi;
        for (const auto &e : std::filesystem::directory_iterator(cartella()))
            nomi.push_back(e.path().filename().string());
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }

    // A fresh program that opens the job; its model.
    std::string riapri(int atteso = 1)
    {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        EXPECT_EQ(l.apriLavoro(documento()), atteso);
        return descrizioneModello(l.modello());
    }

    MessaggiRegistrati messaggi;
    std::string modelloSalvato;
};

} // namespace

// A full disk: two conditions added, then a save on a disk that
// can take the small files but not the large SLU list. The save fails and
// says so; no file of the job changed (before, "dati.cnd" and five lists
// had been replaced while "dati.xeu" kept its records of 8 conditions, and
// the next opening read it wrong); the job reopens as it was saved.
TEST_F(SalvataggioLavoroTest, ASaveOnAFullDiskLeavesEveryFileOfTheJob)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    ASSERT_GT(prima.at("dati.xeu").size(), 200000u);
    auto ponte = apriPonte(false);
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    aggiungiDueCondizioni(l);
    messaggi.svuota();
    bool salvato;
    {
        DiscoPieno pieno(100000);
        salvato = l.comandoSalva();
    }
    EXPECT_FALSE(salvato);
    EXPECT_TRUE(l.contesto().isDirty());
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Avviso), 0u);
    EXPECT_TRUE(messaggi.contiene("Impossibile scrivere il file: " + cartella() + "dati.xeu"));
    EXPECT_EQ(fileDelLavoro(), prima);
    // The job is still open here, so its lock is there too.
    const std::vector<std::string> attesi = {".lavoro.lock", "dati.cm2", "dati.cnd", "dati.dau",
                                             "dati.tcd",     "dati.xed", "dati.xee", "dati.xef",
                                             "dati.xeq",     "dati.xer", "dati.xeu", "isdirty.cm2"};
    EXPECT_EQ(contenuto(), attesi);

    // With room again the same save goes through whole.
    const std::string nuovo = descrizioneModello(l.modello());
    ASSERT_TRUE(l.comandoSalva());
    l.chiusura(); // the job's lock goes, so that another program may open it
    EXPECT_EQ(differenza(riapri(), nuovo), "");
}

// The torsion mode of the lists is saved with them in "torsione.cm2" and
// read back with the job; a job saved without that file has none recorded.
TEST_F(SalvataggioLavoroTest, TheTorsionModeOfTheListsIsSavedWithThem)
{
    creaLavoro();
    EXPECT_FALSE(esisteFile(cartella() + "torsione.cm2")); // none recorded
    {
        auto ponte = apriPonte(false);
        ASSERT_TRUE(ponte);
        LavoroFulcra &l = ponte->l;
        EXPECT_EQ(l.modello().combinazioni.modoTorsione(), ModoTorsione::NON_REGISTRATO);
        l.modello().combinazioni.impostaModoTorsione(ModoTorsione::NEI_COEFFICIENTI);
        l.contesto().setDirty();
        ASSERT_TRUE(l.comandoSalva());
        l.chiusura();
    }
    EXPECT_EQ(leggiFile(cartella() + "torsione.cm2"), std::string("\x01\0\0\0\x02\0\0\0", 8));
    {
        auto ponte = apriPonte(false);
        ASSERT_TRUE(ponte);
        LavoroFulcra &l = ponte->l;
        EXPECT_EQ(l.modello().combinazioni.modoTorsione(), ModoTorsione::NEI_COEFFICIENTI);
        l.chiusura();
    }
    {
        // Lists emptied: the file stays, recording none.
        auto ponte = apriPonte(false);
        ASSERT_TRUE(ponte);
        LavoroFulcra &l = ponte->l;
        l.modello().combinazioni.impostaModoTorsione(ModoTorsione::NON_REGISTRATO);
        l.contesto().setDirty();
        ASSERT_TRUE(l.comandoSalva());
        l.chiusura();
    }
    EXPECT_EQ(leggiFile(cartella() + "torsione.cm2"), std::string("\x01\0\0\0\0\0\0\0", 8));
    ::unlink((cartella() + "torsione.cm2").c_str());
    auto ponte = apriPonte(false);
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    EXPECT_EQ(l.modello().combinazioni.modoTorsione(), ModoTorsione::NON_REGISTRATO);
}

// What the lists were made for goes with the job as its torsion mode does:
// written in its save only once recorded (a job that records nothing keeps
// its files as they were), read at the opening, and carried by Save as and
// by the backups.
TEST_F(SalvataggioLavoroTest, TheChoiceTheListsWereMadeForTravelsWithTheJob)
{
    creaLavoro();
    EXPECT_FALSE(esisteFile(cartella() + "metodoliste.cm2"));
    const std::string registrata = std::string("\x01\0\0\0\x01\0\0\0\x02\0\0\0\x02\0\0\0", 16);
    {
        auto ponte = apriPonte(false);
        ASSERT_TRUE(ponte);
        LavoroFulcra &l = ponte->l;
        InterfacciaLavoroFinta &finestre = ponte->finestre;
        EXPECT_FALSE(l.modello().combinazioni.origineListe());
        EXPECT_FALSE(l.modello().combinazioni.listeDiAltraScelta());
        // Kept across a change to allowable stresses.
        l.modello().combinazioni.impostaOrigineListe(SceltaCombinazioni{STATI_LIMITE, NTC2008, 2});
        {
            ParametriLavoro nuoviParametri = l.contesto().parametri();
            nuoviParametri.metodo = TENSIONI_AMMISSIBILI;
            l.contesto().impostaParametri(nuoviParametri);
        }
        l.contesto().setDirty();
        ASSERT_TRUE(l.comandoSalva());
        EXPECT_EQ(leggiFile(cartella() + "metodoliste.cm2"), registrata);
        // The backup holds it as it is.
        l.attendiBackup();
        ASSERT_TRUE(backupLavoro(cartella(), documento(), "ponte", 10));
        std::string zip;
        for (const auto &e : std::filesystem::directory_iterator(cartella() + "Backup/"))
            if (e.path().extension() == ".zip")
                zip = std::max(zip, e.path().string()); // the newest
        ASSERT_FALSE(zip.empty());
        EXPECT_EQ(leggiZipDiProva(zip).at("metodoliste.cm2").dati, registrata);
        // Save as carries it into the new work folder.
        finestre.fileDaSalvare.push_back(lavori() + "viadotto.cmb");
        ASSERT_TRUE(l.salvaLavoroConNome(false));
        l.chiusura();
    }
    EXPECT_EQ(leggiFile(lavori() + "viadotto.lav/metodoliste.cm2"), registrata);
    for (const std::string &lavoro : {documento(), lavori() + "viadotto.cmb"}) {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        ASSERT_EQ(l.apriLavoro(lavoro), 1) << lavoro;
        ASSERT_TRUE(l.modello().combinazioni.origineListe()) << lavoro;
        EXPECT_EQ(*l.modello().combinazioni.origineListe(), (SceltaCombinazioni{STATI_LIMITE, NTC2008, 2}));
        EXPECT_TRUE(l.modello().combinazioni.listeDiAltraScelta());
        l.chiusura();
    }
}

// The program dies between two renames of a save: the next opening finishes
// that save, so the job opens whole with the new conditions and lists, never
// with half of them.
TEST_F(SalvataggioLavoroTest, ASaveCutShortIsFinishedWhenTheJobIsOpened)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    std::string atteso;
    {
        auto ponte = apriPonte(false);
        ASSERT_TRUE(ponte);
        LavoroFulcra &l = ponte->l;
        aggiungiDueCondizioni(l);
        atteso = descrizioneModello(l.modello());
    }
    const int esito = eseguiInProcessoFiglio([&] {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        if (l.apriLavoro(documento()) != 1)
            return false;
        aggiungiDueCondizioni(l);
        FileDelGruppo delGruppo;
        int rinominati = 0;
        OsservaDisco disco([&](const std::string &percorso) {
            if (delGruppo(percorso) && ++rinominati == 4)
                ::_exit(9); // killed after "dati.cm2", "dati.tcd", "dati.cnd", "dati.xeu"
        });
        l.comandoSalva();
        return false;
    });
    ASSERT_EQ(esito, 9);
    // Half new, half old on disk, with the journal.
    const auto dopo = fileDelLavoro();
    EXPECT_NE(dopo.at("dati.cnd"), prima.at("dati.cnd"));
    EXPECT_NE(dopo.at("dati.xeu"), prima.at("dati.xeu"));
    EXPECT_EQ(dopo.at("dati.xer"), prima.at("dati.xer"));
    EXPECT_TRUE(esisteFile(cartella() + SalvataggioGruppo::kGiornale));

    EXPECT_EQ(differenza(riapri(), atteso), "");
    EXPECT_FALSE(esisteFile(cartella() + SalvataggioGruppo::kGiornale));
    for (const auto &nome : contenuto())
        EXPECT_EQ(nome.find(".tmp"), std::string::npos) << nome;
}

// A folder named "dati.cnd" no longer passes for a missing file: the job
// opens telling it, its conditions and lists are not read, and a save keeps
// the folder and the list files as they are.
TEST_F(SalvataggioLavoroTest, AFolderInThePlaceOfTheConditionsIsToldAndNothingIsLost)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    ::unlink((cartella() + "dati.cnd").c_str());
    ::mkdir((cartella() + "dati.cnd").c_str(), 0755);
    auto ponte = apriPonte();
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    EXPECT_TRUE(messaggi.contiene("Impossibile leggere il file: " + cartella() + "dati.cnd"));
    EXPECT_TRUE(messaggi.contiene(testoStringa(20026) + "\n" + cartella() + "dati.xeu"));
    EXPECT_TRUE(l.modello().condizioni.isVuota());
    ASSERT_TRUE(l.comandoSalva());
    const auto dopo = fileDelLavoro();
    for (const char *f : {"dati.xeu", "dati.xer", "dati.xef", "dati.xeq", "dati.xed", "dati.xee", "dati.tcd"})
        EXPECT_EQ(dopo.at(f), prima.at(f)) << f;
    struct stat st;
    EXPECT_TRUE(::lstat((cartella() + "dati.cnd").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// A list file cut short: the job opens with its whole records, telling it,
// and its first save keeps the cut file beside it.
TEST_F(SalvataggioLavoroTest, ACutListIsKeptAsideByTheJobsSave)
{
    creaLavoro();
    const std::string intero = leggiFile(cartella() + "dati.xeu");
    const std::string tagliato = intero.substr(0, intero.size() - 30);
    scriviFile(cartella() + "dati.xeu", tagliato);
    auto ponte = apriPonte();
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    EXPECT_EQ(l.modello().combinazioni.slu().contaElementi(), 2999);
    EXPECT_TRUE(messaggi.contiene("Il file " + cartella() + "dati.xeu è danneggiato o incompleto"));
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_EQ(leggiFile(cartella() + "dati.xeu.danneggiato"), tagliato);
    EXPECT_EQ(leggiFile(cartella() + "dati.xeu"), intero.substr(0, intero.size() - 81));
}

// A pipe in the place of a job file used to stop the program for ever at
// the opening (the check of the files, or the reader, waited for a writer).
// Now the opening goes on: a pipe in the place of a model file or of the
// creation data is told like any file that cannot be read; one in the
// place of the job record makes the job one that cannot be read.
TEST_F(SalvataggioLavoroTest, APipeInThePlaceOfAJobFileDoesNotHangTheOpening)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    const struct
    {
        const char *file;
        int aperto;
    } casi[] = {{"dati.xeu", 1}, {"dati.tcd", 1}, {"dati.dau", 1}, {"dati.cm2", 0}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.file);
        const std::string f = cartella() + k.file;
        ::unlink(f.c_str());
        ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
        const int esito = eseguiInProcessoFiglio(
            [&] {
                MessaggiRegistrati msg;
                InterfacciaLavoroFinta finestre;
                LavoroFulcra l;
                avvia(l, finestre);
                return l.apriLavoro(documento()) == k.aperto &&
                       (msg.contiene("Impossibile leggere il file: " + f) ||
                        msg.contiene("Dati mancanti o impossibili da leggere"));
            },
            20);
        EXPECT_EQ(esito, 0);
        ::unlink(f.c_str());
        scriviFile(f, prima.at(k.file));
    }
}

// Writes cut short leave temporary files: of a save before its journal, of
// the journal itself, of the backup counter, of a backup, of the document,
// a restore's unpacking folder, and of the program folder's files. The next
// start and opening of the job remove every one of them, and nothing else:
// files of other names, of other jobs and of the user stay.
TEST_F(SalvataggioLavoroTest, TheNextOpeningRemovesTheProgramsOwnTemporariesAndNothingElse)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    ::mkdir((cartella() + "Backup").c_str(), 0755);
    const std::vector<std::string> temporanei = {
        cartella() + "dati.xeu.tmpAbC123",          cartella() + "salvataggio_in_corso.tmpXyZ789",
        cartella() + "dati.nbk.tmp0a1B2c",          cartella() + "current.krt.tmpQwErTy",
        cartella() + "Backup/ponte_0002.zip.tmpAAAAAA", cartella() + "Backup/ponte_0002.zip.tmpAAAAAA.B1b2C3",
        lavori() + "ponte.cmb.tmpCCCCCC",           lavori() + "ponte.lav.ripristinoDdDdDd/dati.cm2",
        prog() + "Prec_nom.cm2.tmpEeEeEe",          prog() + "Dati_cfg.cm2.tmpFfFfFf"};
    const std::vector<std::string> altri = {
        cartella() + "note.tmpABCDEF",    cartella() + "dati.xeu.tmp",          cartella() + "dati.xeu.tmpAB",
        cartella() + "Backup/altro_0001.zip.tmpAAAAAA", lavori() + "altro.cmb.tmpCCCCCC",
        lavori() + "altro.lav.ripristinoDdDdDd/dati.cm2", cartella() + "Backup/ponte_0001.zip",
        prog() + "appunti.txt.tmpEeEeEe"};
    ::mkdir((lavori() + "ponte.lav.ripristinoDdDdDd").c_str(), 0700);
    ::mkdir((lavori() + "altro.lav.ripristinoDdDdDd").c_str(), 0700);
    for (const auto &f : temporanei)
        scriviFile(f, "left by a write cut short");
    for (const auto &f : altri)
        scriviFile(f, "not the program's");

    riapri();
    for (const auto &f : temporanei)
        EXPECT_FALSE(esisteFile(f)) << f;
    EXPECT_FALSE(esisteFile(lavori() + "ponte.lav.ripristinoDdDdDd"));
    for (const auto &f : altri)
        EXPECT_EQ(leggiFile(f), "not the program's") << f;
    EXPECT_EQ(fileDelLavoro(), prima);
}

// Save as copies the job's files, never what a write in progress left in
// its work folder (a journal, temporary files) nor its lock.
TEST_F(SalvataggioLavoroTest, SaveAsCarriesNoJournalTemporaryOrLock)
{
    creaLavoro();
    auto ponte = apriPonte(false);
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    InterfacciaLavoroFinta &finestre = ponte->finestre;
    for (const char *f : {"salvataggio_in_corso.tmpXyZ789", "dati.nbk.tmp0a1B2c", "current.krt.tmpQwErTy",
                          ".lavoro.lock.tmpAAAAAA"})
        scriviFile(cartella() + f, "left by a write cut short");
    scriviFile(cartella() + "current.krt", "values");
    finestre.fileDaSalvare.push_back(lavori() + "copia.cmb");
    ASSERT_TRUE(l.salvaLavoroConNome(false));
    std::vector<std::string> nomi;
    for (const auto &e : std::filesystem::directory_iterator(lavori() + "copia.lav/"))
        nomi.push_back(e.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    const std::vector<std::string> attesi = {".lavoro.lock", "current.krt", "dati.cm2", "dati.cnd", "dati.dau",
                                             "dati.tcd",     "dati.xed",    "dati.xee", "dati.xef", "dati.xeq",
                                             "dati.xer",     "dati.xeu"};
    EXPECT_EQ(nomi, attesi);
}

// One flipped byte in the version of record 2000 of the 3000 of "dati.xeu"
// used to refuse the whole list as written for another number of
// conditions (20026, the wrong cause); one combination added and a save
// then cut the file from 243,000 to 81 bytes with no copy. Now the file is
// told as damaged, naming it, its 1999 records before the damage are kept,
// and the save keeps the damaged file beside it first.
TEST_F(SalvataggioLavoroTest, ADamagedRecordKeepsTheRecordsBeforeItAndTheFile)
{
    creaLavoro();
    std::string danneggiato = leggiFile(cartella() + "dati.xeu");
    ASSERT_EQ(danneggiato.size(), 243000u);
    danneggiato[1999 * 81] ^= 0x40; // the version of record 2000
    scriviFile(cartella() + "dati.xeu", danneggiato);
    auto ponte = apriPonte();
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    EXPECT_FALSE(messaggi.contiene(testoStringa(20026)));
    EXPECT_TRUE(messaggi.contiene("Il file " + cartella() +
                                  "dati.xeu è danneggiato o incompleto: ne sono stati recuperati i primi 1999 "
                                  "elementi"));
    GestCombinazioni2 &slu = l.modello().combinazioni.slu();
    ASSERT_EQ(slu.contaElementi(), 1999);
    const Combinazione2 x = slu.combinazione(slu.inserisci(5000));
    x.setCoeff(0, 1.5);
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_EQ(leggiFile(cartella() + "dati.xeu.danneggiato"), danneggiato);
    const std::string salvato = leggiFile(cartella() + "dati.xeu");
    ASSERT_EQ(salvato.size(), 2000u * 81);
    EXPECT_EQ(salvato.substr(0, 1999 * 81), danneggiato.substr(0, 1999 * 81));
}

// A list cut to the length of exactly one record of another number of
// conditions (17 + 8k bytes: 1,000 coefficients, or 3 within the first
// record, where the job's records are 81 bytes) was taken for a list of k
// conditions and refused whole (20026); now it is a cut list: its whole
// records are kept and the cut file is kept beside it at the save.
TEST_F(SalvataggioLavoroTest, AListCutToTheLengthOfOneRecordOfAnotherSizeIsOnlyCut)
{
    const struct
    {
        const char *file;
        std::size_t lunghezza;
        int interi;
        GestCombinazioni2 &(DatiCombiGlob::*lista)();
    } casi[] = {
        {"dati.xeu", 17 + 8 * 1000, 98, &DatiCombiGlob::slu},
        {"dati.xef", 17 + 8 * 3, 0, &DatiCombiGlob::frequente},
    };
    creaLavoro();
    std::vector<std::string> interi, tagliati;
    for (const auto &c : casi) {
        interi.push_back(leggiFile(cartella() + c.file));
        tagliati.push_back(interi.back().substr(0, c.lunghezza));
        scriviFile(cartella() + c.file, tagliati.back());
    }
    auto ponte = apriPonte();
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    EXPECT_FALSE(messaggi.contiene(testoStringa(20026)));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(messaggi.contiene("Il file " + cartella() + c.file + " è danneggiato o incompleto"));
        EXPECT_EQ((l.modello().combinazioni.*c.lista)().contaElementi(), c.interi);
    }
    ASSERT_TRUE(l.comandoSalva());
    for (std::size_t k = 0; k < std::size(casi); ++k) {
        SCOPED_TRACE(casi[k].file);
        EXPECT_EQ(leggiFile(cartella() + casi[k].file + ".danneggiato"), tagliati[k]);
        EXPECT_EQ(leggiFile(cartella() + casi[k].file), interi[k].substr(0, std::size_t(casi[k].interi) * 81));
    }
}

// "dati.cnd" cut from 8 to 6 records at a record boundary opened as 6
// conditions, every list refused, and the save wrote the 6 conditions: the
// lists never fitted again. Now the opening says that the conditions file
// looks cut, and the save keeps it as it was beside it; the lists are kept.
TEST_F(SalvataggioLavoroTest, ConditionsCutAtARecordBoundaryAreToldAndKept)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    const std::string cnd = prima.at("dati.cnd");
    ASSERT_EQ(cnd.size() % 8, 0u);
    const std::string tagliato = cnd.substr(0, cnd.size() / 8 * 6);
    scriviFile(cartella() + "dati.cnd", tagliato);
    {
        auto ponte = apriPonte();
        ASSERT_TRUE(ponte);
        LavoroFulcra &l = ponte->l;
        EXPECT_EQ(l.modello().condizioni.contaElementi(), 6);
        EXPECT_TRUE(messaggi.contiene(testoStringa(20026)));
        EXPECT_TRUE(messaggi.contiene("Le combinazioni sono state scritte per 8 condizioni, ma il file " + cartella() +
                                      "dati.cnd ne contiene 6: il file delle condizioni sembra tagliato."));
        EXPECT_TRUE(messaggi.contiene(cartella() + "dati.cnd.danneggiato"));
        ASSERT_TRUE(l.comandoSalva());
        EXPECT_EQ(leggiFile(cartella() + "dati.cnd.danneggiato"), tagliato);
        const auto dopo = fileDelLavoro();
        for (const char *f : {"dati.xeu", "dati.xer", "dati.xef", "dati.xeq", "dati.xed", "dati.xee"})
            EXPECT_EQ(dopo.at(f), prima.at(f)) << f;
        // Once written, the file is the job's own: no second copy.
        ASSERT_TRUE(l.comandoSalva());
        EXPECT_FALSE(esisteFile(cartella() + "dati.cnd.danneggiato2"));
    }
    // Opened again, the lists still disagree and it is told again; the
    // save does not copy the same file a second time.
    auto ponte2 = apriPonte();
    ASSERT_TRUE(ponte2);
    LavoroFulcra &l2 = ponte2->l;
    EXPECT_TRUE(messaggi.contiene("il file delle condizioni sembra tagliato"));
    EXPECT_TRUE(messaggi.contiene("com'è ora: " + cartella() + "dati.cnd.danneggiato"));
    EXPECT_FALSE(messaggi.contiene("dati.cnd.danneggiato2"));
    ASSERT_TRUE(l2.comandoSalva());
    EXPECT_FALSE(esisteFile(cartella() + "dati.cnd.danneggiato2"));
}

// A job whose lists all fit its conditions says nothing of them, and one
// list of another number among lists that fit is only that list's refusal.
TEST_F(SalvataggioLavoroTest, OneListOfAnotherSizeDoesNotMakeTheConditionsLookCut)
{
    creaLavoro();
    // Three records of 10 conditions (97 bytes), coefficients 0.
    std::string xer;
    for (std::int32_t k = 1; k <= 3; ++k) {
        std::string r(97, '\0');
        const std::int32_t versione = 125;
        std::memcpy(r.data(), &versione, 4);
        std::memcpy(r.data() + 4, &k, 4);
        xer += r;
    }
    scriviFile(cartella() + "dati.xer", xer);
    auto ponte = apriPonte();
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    EXPECT_TRUE(messaggi.contiene(testoStringa(20026) + "\n" + cartella() + "dati.xer"));
    EXPECT_FALSE(messaggi.contiene("sembra tagliato"));
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_FALSE(esisteFile(cartella() + "dati.cnd.danneggiato"));
}

// "dati.dau" cut short (600 bytes: the author and most of the notes there)
// was read as no creation data and the next save wrote them away. Now what
// is before the cut is kept, the user is told, and the save keeps the cut
// file beside it.
TEST_F(SalvataggioLavoroTest, CreationDataCutShortKeepWhatIsThere)
{
    creaLavoro();
    const std::string note(700, 'n');
    std::string dau(1152, '\0');
    const std::int32_t numeri[13] = {17, 3, 2009, 2, 5, 0, 41, 2011, 11, 4, 16, 45, 30};
    std::memcpy(dau.data(), numeri, sizeof numeri);
    std::memcpy(dau.data() + 52, "Ing. Mario Rossi", 16);
    std::memcpy(dau.data() + 152, note.data(), note.size());
    const std::string tagliato = dau.substr(0, 600);
    scriviFile(cartella() + "dati.dau", tagliato);
    auto ponte = apriPonte();
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    EXPECT_EQ(l.datiCreazione().autore, "Ing. Mario Rossi");
    EXPECT_EQ(l.datiCreazione().note, note.substr(0, 600 - 152));
    EXPECT_TRUE(messaggi.contiene("Il file " + cartella() + "dati.dau è danneggiato o incompleto"));
    EXPECT_TRUE(messaggi.contiene(cartella() + "dati.dau.danneggiato"));
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_EQ(leggiFile(cartella() + "dati.dau.danneggiato"), tagliato);
    DatiCreazione riletti;
    EXPECT_FALSE(leggiFileDatiCreazione(cartella(), riletti));
    EXPECT_EQ(riletti.autore, "Ing. Mario Rossi");
    EXPECT_EQ(riletti.note, note.substr(0, 600 - 152));
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_FALSE(esisteFile(cartella() + "dati.dau.danneggiato2"));
}

// Combinations with equal IDs (a list put together by hand or by an older
// program) swapped places at every save and opening, so that a
// combination's number changed. Now a save followed by an opening gives
// back the model that was in memory, and again after a second round.
TEST_F(SalvataggioLavoroTest, EqualIdsKeepTheirOrderThroughSaveAndOpen)
{
    creaLavoro();
    std::string xer;
    const std::string primo = leggiFile(cartella() + "dati.xer").substr(0, 81);
    for (int k = 0; k < 4; ++k) {
        std::string r = primo;
        const std::int32_t id = k < 2 ? 3 : 1;
        const double c = 1.0 + k;
        std::memcpy(r.data() + 4, &id, 4);
        std::memcpy(r.data() + 8, &c, 8);
        xer += r;
    }
    scriviFile(cartella() + "dati.xer", xer);
    const std::string letto = riapri();
    for (int giro = 0; giro < 2; ++giro) {
        auto ponte = apriPonte(false);
        ASSERT_TRUE(ponte);
        LavoroFulcra &l = ponte->l;
        EXPECT_EQ(differenza(descrizioneModello(l.modello()), letto), "");
        ASSERT_TRUE(l.comandoSalva());
    }
    EXPECT_EQ(differenza(riapri(), letto), "");
    // The file order: IDs 1, 1, 3, 3, each pair as it was in the file.
    std::vector<double> ordine;
    const std::string salvato = leggiFile(cartella() + "dati.xer");
    for (std::size_t k = 0; k + 81 <= salvato.size(); k += 81) {
        double c;
        std::memcpy(&c, salvato.data() + k + 8, 8);
        ordine.push_back(c);
    }
    EXPECT_EQ(ordine, (std::vector<double>{3.0, 4.0, 1.0, 2.0}));
}

// "dati.cm2" with bytes after its record: over 1 MiB the job could not be
// opened (10399), below that the bytes were ignored without a word and the
// next save wrote over them. Now the job opens with its record, the rest is
// told as a damage, and the first save keeps the file beside it.
TEST_F(SalvataggioLavoroTest, BytesAfterTheJobRecordAreToldAndKeptAside)
{
    creaLavoro();
    for (const std::size_t inPiu : {std::size_t(40), std::size_t(3) << 20}) {
        SCOPED_TRACE(inPiu);
        const std::string record = leggiFile(cartella() + "dati.cm2");
        ASSERT_EQ(record.size(), 84u);
        const std::string danneggiato = record + std::string(inPiu, '\x11');
        scriviFile(cartella() + "dati.cm2", danneggiato);
        ::unlink((cartella() + "dati.cm2.danneggiato").c_str());
        {
            auto ponte = apriPonte();
            ASSERT_TRUE(ponte);
            LavoroFulcra &l = ponte->l;
            EXPECT_EQ(differenza(descrizioneModello(l.modello()), modelloSalvato), "");
            EXPECT_FALSE(messaggi.contiene(testoStringa(10399)));
            ASSERT_EQ(messaggi.messaggi.size(), 1u);
            EXPECT_TRUE(messaggi.contiene(formatta("Il file %sdati.cm2 è danneggiato: dopo i dati del lavoro contiene "
                                                   "altri %d byte, che sono stati ignorati.",
                                                   cartella(), int(inPiu))));
            EXPECT_TRUE(messaggi.contiene("com'è ora: " + cartella() + "dati.cm2.danneggiato"));
            l.contesto().setDirty();
            ASSERT_TRUE(l.comandoSalva());
            EXPECT_TRUE(leggiFile(cartella() + "dati.cm2.danneggiato") == danneggiato);
            EXPECT_EQ(leggiFile(cartella() + "dati.cm2"), record);
            ASSERT_TRUE(l.comandoSalva());
            EXPECT_FALSE(esisteFile(cartella() + "dati.cm2.danneggiato2"));
            l.chiusura();
        }
        messaggi.svuota();
        EXPECT_EQ(differenza(riapri(), modelloSalvato), "");
        EXPECT_FALSE(messaggi.contiene("danneggiato"));
    }
}

// A damaged "torsione.cm2" (here a mode of 7) was read as no mode without a
// word and written over at the next save. The job opens telling it, and the
// save keeps the file beside it before writing the mode.
TEST_F(SalvataggioLavoroTest, ADamagedTorsionModeIsToldAndKeptAside)
{
    creaLavoro();
    const std::string sette("\x01\0\0\0\x07\0\0\0", 8);
    scriviFile(cartella() + "torsione.cm2", sette);
    auto ponte = apriPonte();
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    EXPECT_EQ(l.modello().combinazioni.modoTorsione(), ModoTorsione::NON_REGISTRATO);
    EXPECT_TRUE(messaggi.contiene("Il file " + cartella() + "torsione.cm2 è danneggiato"));
    EXPECT_TRUE(messaggi.contiene("com'è ora: " + cartella() + "torsione.cm2.danneggiato"));
    l.modello().combinazioni.impostaModoTorsione(ModoTorsione::SEPARATA);
    l.contesto().setDirty();
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_EQ(leggiFile(cartella() + "torsione.cm2.danneggiato"), sette);
    EXPECT_EQ(leggiFile(cartella() + "torsione.cm2"), std::string("\x01\0\0\0\x01\0\0\0", 8));
}

// A list of more than 100,000 combinations whose largest ID is above their
// number (100,001 combinations, the first deleted) was saved with the
// positions as IDs while the job kept its own: reopened, every combination
// after the gap had another number. A save followed by an opening now gives
// back the model that was in memory after the save, and the save says that
// the list was renumbered.
TEST_F(SalvataggioLavoroTest, ASaveAndAnOpeningGiveBackTheModelInMemory)
{
    creaLavoro();
    auto ponte = apriPonte(false);
    ASSERT_TRUE(ponte);
    LavoroFulcra &l = ponte->l;
    GestCombinazioni2 &sld = l.modello().combinazioni.sld();
    sld.eliminaTutti();
    for (int k = 1; k <= 100001; ++k)
        sld.combinazione(sld.accoda(k)).setCoeff(k % 8, 0.5 + k % 5);
    sld.elimina(0);
    ASSERT_EQ(sld.posizioneID(50000), 49998);
    l.contesto().setDirty();
    messaggi.svuota();
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_TRUE(messaggi.contiene("Le combinazioni del file " + cartella() +
                                  "dati.xed erano numerate fino a 100001"));
    EXPECT_EQ(sld.posizioneID(49999), 49998);
    const std::string inMemoria = descrizioneModello(l.modello());
    l.chiusura();
    EXPECT_EQ(differenza(riapri(), inMemoria), "");
}
