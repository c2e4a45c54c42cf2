// A Save as, a Delete and an archive that the program does not finish
// (killed after any change it makes on the disk) leave every job whole or
// absent, never a job of mixed files; what they leave outside the jobs is
// finished or removed at the next start, and only that. A save whose folder
// the system does not flush is not reported as done.
#include "CartelleDiProva.h"
#include "ModelloDiProva.h"
#include "base/Percorsi.h"
#include "jobs/CartellaLavoro.h"
#include "jobs/LavoroFulcra.h"
#include "jobs/RegistroTemporanei.h"
#include "platform/FileSistema.h"
#include "platform/SalvataggioGruppo.h"
#include "support/OsservaDisco.h"
#include "support/CartellaTemporanea.h"
#include "support/DialoghiArchivioFinti.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessoFiglio.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The change at which the child process dies (0: none), and a check run
// before each change is counted.
int g_passi = 0;
int g_passoFatale = 0;
bool g_contando = true; // false: changes are not counted
std::function<void(const std::string &)> g_primaDelPasso;

void contaPasso(const std::string &percorso)
{
    if (!g_contando)
        return;
    if (g_primaDelPasso)
        g_primaDelPasso(percorso);
    if (++g_passi == g_passoFatale)
        ::_exit(9);
}

// Every file under a folder, by its path inside it, with its size and a
// hash of its bytes; the lock and the unsaved-changes mark of a copy that
// had the job open are left out.
std::map<std::string, std::string> albero(const std::string &cartella)
{
    std::map<std::string, std::string> file;
    for (const auto &e : fs::recursive_directory_iterator(cartella)) {
        const std::string relativo = fs::relative(e.path(), cartella).string();
        if (relativo == BloccoLavoro::kNomeFile || relativo == "isdirty.cm2")
            continue;
        if (e.is_directory()) {
            file[relativo + "/"] = "";
            continue;
        }
        const std::string byte = leggiFile(e.path().string());
        file[relativo] = std::to_string(byte.size()) + ":" + std::to_string(std::hash<std::string>{}(byte));
    }
    return file;
}

class InterruzioniLavoro : public ::testing::Test, protected CartelleDiProva
{
protected:
    InterruzioniLavoro()
    {
        // Two jobs, each with a file of its own and a backup.
        LavoroFulcra p{&finestre};
        p.impostaCartellaProgramma(prog());
        p.avvio();
        for (const auto &[nome, variante] : {std::pair{"altro", 3}, std::pair{"ponte", 2}}) {
            riempiModello(p.modello(), variante);
            p.contesto().setDirty();
            finestre.fileDaSalvare.push_back(lavoro(nome));
            EXPECT_TRUE(p.salvaLavoroConNome(false));
            modelli[nome] = descrizioneModello(p.modello());
            scriviFile(cartella(nome) + "current.krt", std::string("valori di ") + nome);
            ::mkdir((cartella(nome) + "Backup").c_str(), 0755);
            scriviFile(cartella(nome) + "Backup/" + nome + "_0001.zip", "zip");
        }
        p.chiusura();
        riempiModello(p.modello(), 5);
        modelli["nuovo"] = descrizioneModello(p.modello());
        for (const char *nome : {"altro", "ponte"})
            prima[nome] = albero(cartella(nome));
        fs::create_directory(radice.file("iniziale"));
        fs::copy(prog(), radice.file("iniziale/prog"), fs::copy_options::recursive);
        fs::copy(lavori(), radice.file("iniziale/lavori"), fs::copy_options::recursive);
    }

    // Both folders as they were after the constructor.
    void ripristina()
    {
        fs::remove_all(prog());
        fs::remove_all(lavori());
        fs::copy(radice.file("iniziale/prog"), prog(), fs::copy_options::recursive);
        fs::copy(radice.file("iniziale/lavori"), lavori(), fs::copy_options::recursive);
    }


    // Runs `comando` in a child process that dies at its change number
    // `passo`: 9 when it died there, 0 when the command ended first.
    int interrompi(int passo, const std::function<bool(LavoroFulcra &, InterfacciaLavoroFinta &)> &comando)
    {
        return eseguiInProcessoFiglio([&] {
            InterfacciaLavoroFinta f;
            MessaggiRegistrati m;
            for (int i = 0; i < 4; ++i)
                m.rispondi(IDYES);
            LavoroFulcra l{&f};
            l.impostaCartellaProgramma(prog());
            g_passi = 0;
            g_passoFatale = passo;
            g_contando = true;
            OsservaDisco disco(&contaPasso);
            return comando(l, f);
        });
    }

    // The next start of the program on that program folder.
    void prossimoAvvio()
    {
        LavoroFulcra s;
        s.impostaCartellaProgramma(prog());
        s.avvio();
        s.chiusura();
    }

    // The model of the job `nome`, opened as the user would; "" when it
    // does not open.
    std::string modelloDi(const std::string &nome)
    {
        LavoroFulcra l;
        l.impostaCartellaProgramma(prog());
        if (l.apriLavoro(lavoro(nome)) != 1)
            return {};
        const std::string m = descrizioneModello(l.modello());
        l.chiusura();
        return m;
    }

    MessaggiRegistrati messaggi;
    InterfacciaLavoroFinta finestre;
    std::map<std::string, std::string> modelli;
    std::map<std::string, std::map<std::string, std::string>> prima;
};

// Opens "ponte", changes it and saves it as `nome`.
std::function<bool(LavoroFulcra &, InterfacciaLavoroFinta &)> salvaPonteCome(const std::string &documento)
{
    return [documento](LavoroFulcra &l, InterfacciaLavoroFinta &f) {
        g_contando = false;
        if (l.apriLavoro(fs::path(documento).parent_path().string() + "/ponte.cmb") != 1)
            return false;
        riempiModello(l.modello(), 5);
        l.contesto().setDirty();
        f.fileDaSalvare.push_back(documento);
        g_contando = true;
        return l.salvaLavoroConNome(false);
    };
}

} // namespace

// Save as to a new name, killed after each of its changes: a document is
// never there without its work folder; after the next start the new job is
// there whole (with the new model and the old job's other files) or not at
// all, nothing else is left beside, and the job saved from is as it was.
TEST_F(InterruzioniLavoro, SaveAsToANewNameKilledAtEveryStepLeavesTheJobWholeOrAbsent)
{
    int intero = 0, assente = 0;
    for (int passo = 1;; ++passo) {
        ASSERT_LT(passo, 400);
        SCOPED_TRACE("killed at change " + std::to_string(passo));
        ripristina();
        const int esito = interrompi(passo, salvaPonteCome(lavoro("nuovo")));
        ASSERT_TRUE(esito == 9 || esito == 0) << esito;
        if (esiste(lavoro("nuovo"), Collegamenti::NonSeguire)) {
            EXPECT_TRUE(eCartella(cartella("nuovo"), Collegamenti::NonSeguire));
        }
        messaggi.svuota();
        prossimoAvvio();
        EXPECT_FALSE(messaggi.contiene("Dati mancanti"));
        const auto dopo = contenuto(lavori());
        if (esiste(lavoro("nuovo"), Collegamenti::NonSeguire)) {
            ++intero;
            EXPECT_EQ(dopo, (std::vector<std::string>{"altro.cmb", "altro.lav/", "nuovo.cmb", "nuovo.lav/",
                                                      "ponte.cmb", "ponte.lav/"}));
            EXPECT_EQ(modelloDi("nuovo"), modelli["nuovo"]);
            EXPECT_EQ(leggiFile(cartella("nuovo") + "current.krt"), "valori di ponte");
            EXPECT_FALSE(esiste(cartella("nuovo") + kCantiereCompleto, Collegamenti::NonSeguire));
        } else {
            ++assente;
            EXPECT_EQ(dopo, (std::vector<std::string>{"altro.cmb", "altro.lav/", "ponte.cmb", "ponte.lav/"}));
        }
        EXPECT_EQ(albero(cartella("ponte")), prima["ponte"]);
        EXPECT_EQ(modelloDi("ponte"), modelli["ponte"]);
        EXPECT_FALSE(esiste(prog() + kRegistroTemporanei, Collegamenti::NonSeguire));
        if (esito == 0)
            break;
    }
    EXPECT_GT(intero, 1);
    EXPECT_GT(assente, 1);
}

// Save as over another job, killed after each of its changes: the job of
// that name is the old one or the new one, whole, with its backups either
// way; nothing is left beside it after the next start.
TEST_F(InterruzioniLavoro, SaveAsOverAJobKilledAtEveryStepLeavesOneJobWhole)
{
    int vecchio = 0, nuovo = 0;
    for (int passo = 1;; ++passo) {
        ASSERT_LT(passo, 400);
        SCOPED_TRACE("killed at change " + std::to_string(passo));
        ripristina();
        const int esito = interrompi(passo, salvaPonteCome(lavoro("altro")));
        ASSERT_TRUE(esito == 9 || esito == 0) << esito;
        prossimoAvvio();
        EXPECT_EQ(contenuto(lavori()), (std::vector<std::string>{"altro.cmb", "altro.lav/", "ponte.cmb", "ponte.lav/"}));
        const std::string m = modelloDi("altro");
        if (m == modelli["altro"]) {
            ++vecchio;
            EXPECT_EQ(albero(cartella("altro")), prima["altro"]);
        } else {
            ++nuovo;
            EXPECT_EQ(m, modelli["nuovo"]);
            EXPECT_EQ(leggiFile(cartella("altro") + "current.krt"), "valori di ponte");
        }
        EXPECT_EQ(leggiFile(cartella("altro") + "Backup/altro_0001.zip"), "zip");
        EXPECT_EQ(albero(cartella("ponte")), prima["ponte"]);
        if (esito == 0)
            break;
    }
    EXPECT_GT(vecchio, 1);
    EXPECT_GT(nuovo, 1);
}

// Delete, killed after each of its changes: the job is there with every
// file it had, or it is not there at all (no document); the next start
// removes what is left of its work folder. The other job is untouched.
TEST_F(InterruzioniLavoro, DeleteKilledAtEveryStepLeavesTheJobWholeOrAbsent)
{
    int intero = 0, assente = 0;
    for (int passo = 1;; ++passo) {
        ASSERT_LT(passo, 400);
        SCOPED_TRACE("killed at change " + std::to_string(passo));
        ripristina();
        const int esito = interrompi(passo, [&](LavoroFulcra &l, InterfacciaLavoroFinta &f) {
            g_contando = false;
            if (l.apriLavoro(lavoro("altro")) != 1)
                return false;
            f.fileDaAprire.push_back(lavoro("ponte"));
            g_contando = true;
            l.eliminaLavoro();
            return true;
        });
        ASSERT_TRUE(esito == 9 || esito == 0) << esito;
        if (esiste(lavoro("ponte"), Collegamenti::NonSeguire)) {
            ++intero;
            EXPECT_EQ(albero(cartella("ponte")), prima["ponte"]);
            EXPECT_EQ(modelloDi("ponte"), modelli["ponte"]);
        } else {
            ++assente;
            messaggi.svuota();
            prossimoAvvio();
            EXPECT_EQ(contenuto(lavori()), (std::vector<std::string>{"altro.cmb", "altro.lav/"}));
        }
        EXPECT_EQ(albero(cartella("altro")), prima["altro"]);
        if (esito == 0)
            break;
    }
    EXPECT_GE(intero, 1);
    EXPECT_GT(assente, 1);
}

// An opening that finds the Save as folder complete for a document whose
// work folder is missing finishes the Save as (and says so) rather than
// throwing the finished copy away.
TEST_F(InterruzioniLavoro, AnOpeningFinishesACompleteSaveAsWhoseWorkFolderIsMissing)
{
    const std::string costruita = lavori() + "nuovo.lav.salvaconnomeAb12Cd";
    fs::copy(cartella("ponte"), costruita, fs::copy_options::recursive);
    fs::remove_all(costruita + "/Backup");
    scriviFile(costruita + "/" + kCantiereCompleto, "nuovo.cmb");
    scriviFile(lavoro("nuovo"), "");
    messaggi.svuota();
    EXPECT_EQ(modelloDi("nuovo"), modelli["ponte"]);
    EXPECT_FALSE(messaggi.contiene("Dati mancanti"));
    EXPECT_TRUE(messaggi.contiene("era stato interrotto ed è stato completato"));
    EXPECT_EQ(contenuto(lavori()), (std::vector<std::string>{"altro.cmb", "altro.lav/", "nuovo.cmb", "nuovo.lav/",
                                                             "ponte.cmb", "ponte.lav/"}));
    EXPECT_FALSE(esiste(cartella("nuovo") + kCantiereCompleto, Collegamenti::NonSeguire));

    // A folder built that is not complete is no job: it goes, and the
    // document without a work folder is told as such.
    const std::string mezza = lavori() + "mezzo.lav.salvaconnomeZz99Yy";
    fs::copy(cartella("ponte"), mezza, fs::copy_options::recursive);
    fs::remove_all(mezza + "/Backup");
    scriviFile(lavoro("mezzo"), "");
    messaggi.svuota();
    EXPECT_EQ(modelloDi("mezzo"), "");
    EXPECT_TRUE(messaggi.contiene("Dati mancanti"));
    EXPECT_FALSE(esiste(mezza, Collegamenti::NonSeguire));

    // A complete folder that cannot be put in place (a folder the user may
    // not write) is told, and kept.
    const std::string bloccata = lavori() + "fermo.lav.salvaconnomeQq11Ww";
    fs::copy(cartella("ponte"), bloccata, fs::copy_options::recursive);
    fs::remove_all(bloccata + "/Backup");
    scriviFile(bloccata + "/" + kCantiereCompleto, "fermo.cmb");
    scriviFile(lavoro("fermo"), "");
    ::chmod(prog().c_str(), 0777);
    ::chmod(lavori().c_str(), 0555);
    EXPECT_TRUE(eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        LavoroFulcra l;
        l.impostaCartellaProgramma(prog());
        return l.apriLavoro(lavoro("fermo")) == 0 && m.contiene("non può essere completato") &&
               m.contiene(bloccata) && eCartella(bloccata, Collegamenti::NonSeguire);
    }));
    ::chmod(lavori().c_str(), 0755);
}

// The temporary files of an archive cut short (its own and libzip's) and a
// Save as folder cut short go at the next start; a file merely named like
// them, which this program did not note, stays.
TEST_F(InterruzioniLavoro, TheNextStartRemovesTheTemporariesLeftOutsideTheJobs)
{
    const std::string altrove = radice.file("altrove/");
    ::mkdir(altrove.c_str(), 0755);
    scriviFile(altrove + "y.zip.tmpQw12Er", "di un'altra copia");
    scriviFile(lavori() + "w.zip.tmpAs34Df", "non annotato");

    // An archive killed while being written, libzip's file beside it.
    const int esito = eseguiInProcessoFiglio([&] {
        MessaggiRegistrati m;
        LavoroFulcra l;
        l.impostaCartellaProgramma(prog());
        if (l.apriLavoro(lavoro("ponte")) != 1)
            return false;
        DialoghiArchivioFinti d;
        d.fileDaSalvare = altrove + "x.zip";
        g_passi = 0;
        g_passoFatale = -1;
        g_primaDelPasso = [&](const std::string &percorso) {
            if (percorso.find("x.zip.tmp") != std::string::npos) {
                scriviFile(percorso + ".Zx81Cv", "libzip");
                ::_exit(9);
            }
        };
        OsservaDisco disco(&contaPasso);
        l.zippaLavoro(d);
        return false;
    });
    g_primaDelPasso = nullptr;
    ASSERT_EQ(esito, 9);
    ASSERT_EQ(contenuto(altrove).size(), 3u);

    // A Save as killed while it copies the job into the folder it builds.
    ASSERT_EQ(eseguiInProcessoFiglio([&] {
                  InterfacciaLavoroFinta f;
                  MessaggiRegistrati m;
                  LavoroFulcra l{&f};
                  l.impostaCartellaProgramma(prog());
                  g_passi = 0;
                  g_passoFatale = -1;
                  g_primaDelPasso = [](const std::string &percorso) {
                      if (percorso.find(".salvaconnome") != std::string::npos &&
                          percorso.find("current.krt") != std::string::npos)
                          ::_exit(9);
                  };
                  OsservaDisco disco(&contaPasso);
                  return salvaPonteCome(lavoro("nuovo"))(l, f);
              }),
              9);
    g_primaDelPasso = nullptr;
    EXPECT_EQ(contenuto(lavori()).size(), 6u);

    prossimoAvvio();
    EXPECT_EQ(contenuto(altrove), (std::vector<std::string>{"y.zip.tmpQw12Er"}));
    EXPECT_EQ(contenuto(lavori()),
              (std::vector<std::string>{"altro.cmb", "altro.lav/", "ponte.cmb", "ponte.lav/", "w.zip.tmpAs34Df"}));
    EXPECT_EQ(modelloDi("ponte"), modelli["ponte"]);
    EXPECT_FALSE(esiste(prog() + kRegistroTemporanei, Collegamenti::NonSeguire));
}

// The system does not confirm that the renames of a save reached the disk:
// the user is told, the save is not reported as done and the job stays
// marked as modified.
TEST_F(InterruzioniLavoro, ASaveWhoseFolderCannotBeFlushedIsToldAndNotDone)
{
    LavoroFulcra l{&finestre};
    l.impostaCartellaProgramma(prog());
    ASSERT_EQ(l.apriLavoro(lavoro("ponte")), 1);
    riempiModello(l.modello(), 7);
    l.contesto().setDirty();
    messaggi.svuota();
    // The flush fails only once the files are being put in place.
    bool salvato;
    {
        FileDelGruppo delGruppo;
        OsservaDisco disco;
        disco.alModificato = [&disco, &delGruppo](const std::string &percorso) {
            if (delGruppo(percorso))
                disco.guasto = EIO;
        };
        salvato = l.salvaLavoro();
    }
    EXPECT_FALSE(salvato);
    EXPECT_TRUE(messaggi.contiene("non è confermato"));
    EXPECT_TRUE(l.contesto().isDirty());
    EXPECT_FALSE(esiste(cartella("ponte") + SalvataggioGruppo::kGiornale, Collegamenti::NonSeguire));
    // Saved again once the disk answers.
    messaggi.svuota();
    EXPECT_TRUE(l.salvaLavoro());
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Box), 0u);
    l.chiusura();
}
