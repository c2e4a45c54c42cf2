// The job lifecycle on temporary folders: start-up, new, open, save, save
// as, delete, the save question, the recent list and the window title.
#include "CartelleDiProva.h"
#include "ModelloDiProva.h"
#include "base/CartelleProgramma.h"
#include "base/Percorsi.h"
#include "editors/FileContemporaneita.h"
#include "editors/ValoriLavoro.h"
#include "jobs/CartellaLavoro.h"
#include "jobs/FileUltimoLavoro.h"
#include "jobs/LavoroFulcra.h"
#include "model/RecordAMano.h"
#include "support/CartellaTemporanea.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessoFiglio.h"
#include "support/SenzaPrivilegi.h"

#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string golden(const std::string &nome)
{
    return leggiFile(std::string(FULCRA_TEST_DATA) + "/lavoro/" + nome);
}

// The program with its model; the window's hooks are recorded, and the
// model's files can be made to fail.
class LavoroProva : public LavoroFulcra
{
public:
    explicit LavoroProva(InterfacciaLavoro *interfaccia = nullptr) : LavoroFulcra(interfaccia) { impostaVista(&vista); }
    ~LavoroProva() override { impostaVista(nullptr); }

    bool scriviModello(SalvataggioGruppo &salvataggio) override
    {
        if (guastoModello) {
            msgErroreId(10317, contesto().cartellaLavoro() + "dati.tcd");
            return false;
        }
        return LavoroFulcra::scriviModello(salvataggio);
    }
    bool backupLavoro() override
    {
        ++backup;
        return true;
    }

    bool guastoModello = false;
    int backup = 0;
    int riapri = 0;
    std::vector<std::string> titoli;

private:
    struct VistaRegistrata : VistaLavoro
    {
        explicit VistaRegistrata(LavoroProva &l) : lavoro(l) {}
        void aggiornaRiapri() override { ++lavoro.riapri; }
        void impostaTitoloFinestra(const std::string &t) override { lavoro.titoli.push_back(t); }
        LavoroProva &lavoro;
    } vista{*this};
};

class ProgGenTest : public ::testing::Test, protected CartelleDiProva
{
protected:
    ProgGenTest() { p.impostaCartellaProgramma(prog()); }

    std::string senzanome() const { return prog() + "Senzanome.cmb"; }

    // A started program with a named job "nome" saved and open.
    void avviaConLavoro(LavoroProva &l, const std::string &nome)
    {
        l.avvio();
        finestre.fileDaSalvare.push_back(lavoro(nome));
        ASSERT_TRUE(l.salvaLavoroConNome(false));
        ASSERT_EQ(l.percorsoDocumento(), lavoro(nome));
    }

    // The job "telaio" with one condition, saved and open: the path of its
    // file `nome`.
    std::string telaioSalvato(const char *nome)
    {
        avviaConLavoro(p, "telaio");
        riempiModello(p.modello(), 1);
        EXPECT_TRUE(p.salvaLavoro());
        return cartella("telaio") + nome;
    }

    // Saved again with nothing else changed: the file `f` is left as it is.
    void salvatoDiNuovoLascia(const std::string &f)
    {
        const std::string dopo = leggiFile(f);
        p.contesto().setDirty();
        ASSERT_TRUE(p.salvaLavoro());
        EXPECT_EQ(leggiFile(f), dopo);
    }

    // The job "interno" inside the work folder of "esterno" (Save as no
    // longer makes one there; an older version did), open.
    void apriLavoroAnnidato()
    {
        finestre.fileDaSalvare.push_back(lavoro("interno"));
        ASSERT_TRUE(p.salvaLavoroConNome(false));
        p.nuovoLavoro();
        ASSERT_EQ(::rename(lavoro("interno").c_str(), (cartella("esterno") + "interno.cmb").c_str()), 0);
        ASSERT_EQ(::rename(cartella("interno").c_str(), (cartella("esterno") + "interno.lav").c_str()), 0);
        ASSERT_EQ(p.apriLavoro(cartella("esterno") + "interno.cmb"), 1);
    }

    MessaggiRegistrati messaggi;
    InterfacciaLavoroFinta finestre;
    LavoroProva p{&finestre};
};

ParametriLavoro parametriProva()
{
    ParametriLavoro par;
    par.normativa = DM96;
    par.formulaSismica = 1;
    par.metodo = TENSIONI_AMMISSIBILI;
    par.gammaSismicoDM96 = 1.3;
    par.gammaSismicoOrd = 1.1;
    par.opzioneAnnullaVariabili = 0;
    par.opzioneOmettiFavorevoli = 1;
    par.opzioneG1G2Insieme = 1;
    return par;
}

// The job parameters, with the method handed to the combination data as
// the method dialog does.
void impostaParametri(LavoroFulcra &l, const ParametriLavoro &par)
{
    l.contesto().impostaParametri(par);
    l.impostaMetodoModello(par.metodo);
}

// The files every saved job holds.
const std::vector<std::string> kFileLavoro = {"dati.cm2", "dati.cnd", "dati.dau", "dati.tcd", "dati.xed",
                                              "dati.xee", "dati.xef", "dati.xeq", "dati.xer", "dati.xeu"};

std::vector<std::string> con(std::vector<std::string> v, std::initializer_list<const char *> altri)
{
    v.insert(v.end(), altri.begin(), altri.end());
    std::sort(v.begin(), v.end());
    return v;
}

// The model of a new job.
std::string modelloNuovo(const std::string &cartellaProgramma)
{
    LavoroFulcra l;
    l.impostaCartellaProgramma(cartellaProgramma);
    l.inizializzaLavoro();
    return descrizioneModello(l.modello());
}

} // namespace

TEST_F(ProgGenTest, TheProgramFolderIsTheUsersDataFolder)
{
    LavoroFulcra l;
    EXPECT_EQ(l.contesto().cartellaProgramma(), cartellaDatiUtente());
    EXPECT_EQ(l.contesto().cartellaLibreria(), cartellaDatiUtente() + "Library/");
    EXPECT_EQ(l.percorsoLavoroSenzaNome(), cartellaDatiUtente() + "Senzanome.cmb");
}

TEST_F(ProgGenTest, FirstStartCreatesTheUntitledJobOnDisk)
{
    p.avvio();
    EXPECT_TRUE(p.avviato());
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());
    EXPECT_EQ(p.percorsoDocumento(), senzanome());
    EXPECT_EQ(p.contesto().cartellaLavoro(), prog() + "Senzanome.lav/");
    EXPECT_EQ(p.cartellaDocumento(), prog());
    EXPECT_EQ(contenuto(p.contesto().cartellaLavoro()), con(kFileLavoro, {".lavoro.lock"}));
    // The default load types of the library.
    EXPECT_GT(p.modello().tipologie.contaElementi(), 2);
    EXPECT_TRUE(esisteFile(prog() + "Library/LibDefault.tcd"));
    EXPECT_EQ(leggiFile(senzanome()), "");
    // During start-up the creation data stay empty.
    EXPECT_EQ(leggiFile(p.contesto().cartellaLavoro() + "dati.dau"), "");
    EXPECT_EQ(leggiFile(p.contesto().cartellaLavoro() + "dati.cm2").size(), 84u);
    EXPECT_TRUE(esisteFile(prog() + "chiusura.ok"));
    EXPECT_TRUE(esisteFile(prog() + "Dati_cfg.cm2"));
    EXPECT_TRUE(esisteDir(prog() + "Library/"));
    // The title set at the end of start-up names the untitled job, not its
    // folder inside the program's own.
    ASSERT_FALSE(p.titoli.empty());
    EXPECT_EQ(p.titoli.back().rfind("Senzanome[*] - FULCRA - Ver. ", 0), 0u) << p.titoli.back();
    EXPECT_EQ(p.titoli.back().find(prog()), std::string::npos);
    EXPECT_EQ(p.recenti().numRecenti(), 0);
    EXPECT_FALSE(p.contesto().isDirty());
    p.chiusura();
    EXPECT_FALSE(esisteFile(prog() + "chiusura.ok"));
}

TEST_F(ProgGenTest, CreateSaveReopenAndCompare)
{
    p.avvio();
    impostaParametri(p, parametriProva());
    riempiModello(p.modello(), 1);
    p.contesto().setDirty();
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    EXPECT_TRUE(p.comandoSalva());
    EXPECT_EQ(p.percorsoDocumento(), lavoro("ponte"));
    EXPECT_EQ(p.contesto().nomeLavoro(), "ponte");
    EXPECT_EQ(p.contesto().cartellaLavoro(), cartella("ponte"));
    EXPECT_FALSE(p.contesto().isDirty());
    EXPECT_EQ(p.backup, 1);
    ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Avviso), 1u);
    EXPECT_EQ(messaggi.messaggi.back().testo, "Salvataggio e backup effettuati.");
    EXPECT_EQ(messaggi.messaggi.back().flags, 500u);
    EXPECT_EQ(leggiFile(cartella("ponte") + "dati.dau").size(), kDimensioneDatiCreazione);
    std::string ultimo;
    EXPECT_EQ(leggiPrecNom(prog(), ultimo), 1);
    EXPECT_EQ(ultimo, lavoro("ponte"));
    EXPECT_EQ(p.recenti().voci(), std::vector<std::string>{lavoro("ponte")});
    EXPECT_EQ(p.titolo().rfind("ponte[*] (" + lavori().substr(0, lavori().size() - 1) + ") - FULCRA - Ver. 1.", 0), 0u)
        << p.titolo();
    // The untitled job's files are gone.
    EXPECT_FALSE(esisteFile(senzanome()));
    EXPECT_TRUE(contenuto(prog() + "Senzanome.lav/").empty());
    p.chiusura();

    LavoroProva riaperto(&finestre);
    riaperto.impostaCartellaProgramma(prog());
    ASSERT_EQ(riaperto.apriLavoro(lavoro("ponte")), 1);
    EXPECT_EQ(codificaDatiLavoro(riaperto.contesto().parametri()), codificaDatiLavoro(parametriProva()));
    EXPECT_EQ(riaperto.modello().combinazioni.metodo(), TENSIONI_AMMISSIBILI);
    EXPECT_EQ(riaperto.modello().combinazioni.slu().codiceLista, LISTA_TENSIONI_AMMISSIBILI);
    EXPECT_EQ(descrizioneModello(riaperto.modello()), descrizioneModello(p.modello()));
    EXPECT_EQ(riaperto.modello().condizioni.contaElementi(), 2);
    EXPECT_EQ(riaperto.modello().combinazioni.slu().contaElementi(), 2);
    EXPECT_EQ(riaperto.datiCreazione(), p.datiCreazione());
    EXPECT_GT(riaperto.datiCreazione().dataUltimaModifica[0], 2000);
    EXPECT_FALSE(riaperto.contesto().isDirty());
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Box), 0u);
}

TEST_F(ProgGenTest, SaveAsFromTheUntitledJobCopiesAndRenamesItsFiles)
{
    p.avvio();
    const std::string vecchia = p.contesto().cartellaLavoro();
    scriviFile(vecchia + "current.krt", "valori");
    scriviFile(vecchia + "Senzanome.cmb", "dall'archivio");
    scriviFile(vecchia + "SENZANOME.txt", "nota");
    ::mkdir((vecchia + "Backup").c_str(), 0755);
    scriviFile(vecchia + "Backup/Senzanome_0001.zip", "zip");
    riempiModello(p.modello(), 2);
    p.contesto().setDirty();
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    ASSERT_TRUE(p.salvaLavoro());
    EXPECT_EQ(contenuto(cartella("ponte")),
              con(kFileLavoro, {".lavoro.lock", "current.krt", "ponte.cmb", "ponte.txt"}));
    EXPECT_EQ(leggiFile(cartella("ponte") + "current.krt"), "valori");
    EXPECT_EQ(leggiFile(cartella("ponte") + "ponte.cmb"), "dall'archivio");
    p.chiusura();
    LavoroProva riletto;
    riletto.impostaCartellaProgramma(prog());
    ASSERT_EQ(riletto.apriLavoro(lavoro("ponte")), 1);
    EXPECT_EQ(descrizioneModello(riletto.modello()), descrizioneModello(p.modello()));
    EXPECT_FALSE(esisteFile(cartella("ponte") + "isdirty.cm2"));
    EXPECT_TRUE(esisteFile(lavoro("ponte")));
    // Gone: the untitled document and everything in its work folder.
    EXPECT_FALSE(esisteFile(senzanome()));
    EXPECT_TRUE(contenuto(vecchia).empty());
    // The dialog proposed no name for the untitled job and opened on the
    // program folder.
    ASSERT_EQ(finestre.salvataggi.size(), 1u);
    EXPECT_EQ(finestre.salvataggi[0].nomeFile, "");
    EXPECT_EQ(finestre.salvataggi[0].cartellaIniziale, prog());
    EXPECT_EQ(finestre.salvataggi[0].titolo, "Salva con Nome");
    EXPECT_EQ(finestre.salvataggi[0].descrizioneFiltro, "File Fulcra (*.cmb)");
    EXPECT_EQ(finestre.salvataggi[0].maschera, "*.cmb");
    EXPECT_EQ(finestre.salvataggi[0].estensione, "cmb");
}

// Save as of a named job carries the files that are not the model's (the
// characteristic values, the applied combinations, the report, the backup
// counter) into the new work folder; the backups stay with the old job,
// which keeps all its files.
TEST_F(ProgGenTest, SaveAsOfANamedJobCarriesEveryFileOfItsWorkFolder)
{
    avviaConLavoro(p, "ponte");
    riempiModello(p.modello(), 3);
    ASSERT_TRUE(p.salvaLavoro());
    const std::map<std::string, std::string> altri = {{"current.krt", "valori"},
                                                      {"combapplicate.int", "applicate"},
                                                      {"Relaz.rtf", "{\\rtf1 relazione}"},
                                                      {"dati.nbk", std::string("\x07\0\0\0", 4)}};
    for (const auto &[nome, dati] : altri)
        scriviFile(cartella("ponte") + nome, dati);
    ::mkdir((cartella("ponte") + "Backup").c_str(), 0755);
    scriviFile(cartella("ponte") + "Backup/ponte_0007.zip", "zip");
    const std::string modello = descrizioneModello(p.modello());
    finestre.fileDaSalvare.push_back(lavori() + "ponte2"); // the extension is added
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    EXPECT_EQ(p.percorsoDocumento(), lavoro("ponte2"));
    EXPECT_EQ(contenuto(cartella("ponte2")),
              con(kFileLavoro, {".lavoro.lock", "Relaz.rtf", "combapplicate.int", "current.krt", "dati.nbk"}));
    for (const auto &[nome, dati] : altri) {
        EXPECT_EQ(leggiFile(cartella("ponte2") + nome), dati) << nome;
        EXPECT_EQ(leggiFile(cartella("ponte") + nome), dati) << nome;
    }
    EXPECT_TRUE(esisteFile(cartella("ponte") + "Backup/ponte_0007.zip"));
    EXPECT_TRUE(esisteFile(lavoro("ponte")));
    // The new job reopens with its model.
    p.chiusura();
    LavoroProva riletto;
    riletto.impostaCartellaProgramma(prog());
    ASSERT_EQ(riletto.apriLavoro(lavoro("ponte2")), 1);
    EXPECT_EQ(descrizioneModello(riletto.modello()), modello);
    EXPECT_EQ(finestre.salvataggi.back().nomeFile, "ponte");
    EXPECT_EQ(finestre.salvataggi.back().cartellaIniziale, lavori());
    EXPECT_EQ(p.recenti().voci(), (std::vector<std::string>{lavoro("ponte2"), lavoro("ponte")}));
}

// A job named like one of the program's work files ("current") keeps that
// file under its name when saved as another job; a file named like the job
// of the user's own takes the new name.
TEST_F(ProgGenTest, SaveAsKeepsTheNamesOfTheProgramsOwnFiles)
{
    avviaConLavoro(p, "current");
    riempiModello(p.modello(), 1);
    ASSERT_TRUE(p.salvaLavoro());
    scriviFile(cartella("current") + "current.krt", "valori");
    scriviFile(cartella("current") + "current.txt", "note");
    finestre.fileDaSalvare.push_back(lavori() + "ponte");
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    EXPECT_EQ(leggiFile(cartella("ponte") + "current.krt"), "valori");
    EXPECT_FALSE(esisteFile(cartella("ponte") + "ponte.krt"));
    EXPECT_EQ(leggiFile(cartella("ponte") + "ponte.txt"), "note");
}

// Saving over another job asks first; on Yes its work folder is emptied
// (its backups kept): none of its values survive beside the new job's.
TEST_F(ProgGenTest, SaveAsOverAnExistingJob)
{
    avviaConLavoro(p, "altro");
    scriviFile(cartella("altro") + "current.krt", "valori di altro");
    ::mkdir((cartella("altro") + "Backup").c_str(), 0755);
    scriviFile(cartella("altro") + "Backup/altro_0001.zip", "zip");
    p.nuovoLavoro();
    impostaParametri(p, parametriProva());
    riempiModello(p.modello(), 3);
    messaggi.svuota();
    messaggi.rispondi(IDYES);
    finestre.fileDaSalvare.push_back(lavoro("altro"));
    ASSERT_TRUE(p.salvaLavoro());
    ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo,
              "Il lavoro esiste già. Vuoi sovrascrivere i dati? Premere NO, per salvare con un altro nome.");
    EXPECT_EQ(contenuto(cartella("altro")), con(kFileLavoro, {".lavoro.lock", "Backup/"}));
    EXPECT_EQ(leggiFile(cartella("altro") + "Backup/altro_0001.zip"), "zip");
    p.chiusura();
    LavoroProva riletto;
    riletto.impostaCartellaProgramma(prog());
    ASSERT_EQ(riletto.apriLavoro(lavoro("altro")), 1);
    EXPECT_EQ(descrizioneModello(riletto.modello()), descrizioneModello(p.modello()));
    EXPECT_EQ(leggiFile(cartella("altro") + "dati.cm2"), codificaDatiLavoro(parametriProva()));
}

TEST_F(ProgGenTest, TheReservedNameIsRefusedInAnyCase)
{
    p.avvio();
    for (const char *nome : {"Senzanome", "SENZANOME", "senzaNome"}) {
        SCOPED_TRACE(nome);
        messaggi.svuota();
        finestre.fileDaSalvare.push_back(lavori() + nome + ".cmb");
        EXPECT_FALSE(p.salvaLavoroConNome(false)); // then Cancel
        ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Box), 1u);
        EXPECT_TRUE(messaggi.contiene(std::string("Il nome \"") + nome + "\" è riservato"));
        EXPECT_TRUE(p.contesto().lavoroSenzaNome());
        EXPECT_FALSE(esisteFile(lavori() + nome + ".cmb"));
        EXPECT_FALSE(esisteDir(lavori() + nome + ".lav"));
    }
    // The dialog comes back until a name is accepted.
    finestre.fileDaSalvare = {prog() + "Senzanome.cmb", lavoro("ponte")};
    EXPECT_TRUE(p.salvaLavoroConNome(false));
    EXPECT_EQ(p.percorsoDocumento(), lavoro("ponte"));
}

TEST_F(ProgGenTest, ACopyOntoTheJobItselfIsRefused)
{
    avviaConLavoro(p, "ponte");
    scriviFile(cartella("ponte") + "current.krt", "valori");
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    EXPECT_FALSE(p.salvaLavoroConNome(true));
    EXPECT_TRUE(messaggi.contiene("non può essere copiato su se stesso"));
    EXPECT_TRUE(esisteFile(cartella("ponte") + "current.krt"));
    // Save as of a named job onto itself is a plain save: nothing is lost.
    messaggi.svuota();
    p.contesto().setDirty();
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    EXPECT_TRUE(p.salvaLavoroConNome(false));
    EXPECT_TRUE(esisteFile(cartella("ponte") + "current.krt"));
    EXPECT_FALSE(p.contesto().isDirty());
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// A job whose work folder holds the open job cannot be the target: emptying
// it would delete the open job.
TEST_F(ProgGenTest, SaveAsOntoAFolderHoldingTheOpenJobIsRefused)
{
    p.avvio();
    ::mkdir(cartella("esterno").c_str(), 0755);
    apriLavoroAnnidato();
    scriviFile(p.contesto().cartellaLavoro() + "current.krt", "valori");
    finestre.fileDaSalvare.push_back(lavoro("esterno"));
    EXPECT_FALSE(p.salvaLavoroConNome(false));
    EXPECT_TRUE(messaggi.contiene("Il lavoro aperto si trova nella cartella di lavoro"));
    EXPECT_TRUE(esisteFile(cartella("esterno") + "interno.lav/current.krt"));
    EXPECT_EQ(p.contesto().nomeLavoro(), "interno");
}

TEST_F(ProgGenTest, APathTooLongForItsFieldsIsRefused)
{
    p.avvio();
    const std::string lungo = lavori() + std::string(260 - lavori().size(), 'a') + ".cmb";
    finestre.fileDaSalvare.push_back(lungo);
    EXPECT_FALSE(p.salvaLavoroConNome(false));
    EXPECT_TRUE(messaggi.contiene("Il percorso del lavoro è troppo lungo"));
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());
    messaggi.svuota();
    EXPECT_EQ(p.apriLavoro(lungo), 0);
    EXPECT_TRUE(messaggi.contiene("Il percorso del lavoro è troppo lungo"));
}

// A save that cannot write reports the failure: the marker stays, no backup
// and no notice follow, the question does not let the program close, and
// the files saved before are intact.
TEST_F(ProgGenTest, ASaveIntoAReadOnlyFolderFails)
{
    avviaConLavoro(p, "ponte");
    const std::string prima = leggiFile(cartella("ponte") + "dati.cm2");
    const std::string primaCondizioni = leggiFile(cartella("ponte") + "dati.cnd");
    impostaParametri(p, parametriProva());
    riempiModello(p.modello(), 4);
    p.contesto().setDirty();
    ::chmod(prog().c_str(), 0777);
    ::chmod(lavori().c_str(), 0555);
    ::chmod(cartella("ponte").c_str(), 0555);
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        m.rispondi(IDYES);
        const bool salvato = p.comandoSalva();
        const bool esce = p.chiediSalvataggio(); // Yes: the save fails again
        return !salvato && !esce && p.backup == 0 && m.conta(MessaggioRegistrato::Avviso) == 0 &&
               m.contiene("Impossibile scrivere il file: " + cartella("ponte") + "dati.cm2") && p.contesto().isDirty() &&
               esisteFile(cartella("ponte") + "isdirty.cm2");
    });
    ::chmod(cartella("ponte").c_str(), 0755);
    ::chmod(lavori().c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leggiFile(cartella("ponte") + "dati.cm2"), prima);
    EXPECT_EQ(leggiFile(cartella("ponte") + "dati.cnd"), primaCondizioni);
    EXPECT_TRUE(esisteFile(cartella("ponte") + "isdirty.cm2"));
    for (const auto &nome : contenuto(cartella("ponte")))
        EXPECT_EQ(nome.find(".tmp"), std::string::npos) << nome;
}

TEST_F(ProgGenTest, TheMarkerIsClearedOnlyWhenEveryFileWasWritten)
{
    avviaConLavoro(p, "ponte");
    const std::string prima = leggiFile(cartella("ponte") + "dati.cm2");
    impostaParametri(p, parametriProva());
    p.contesto().setDirty();
    p.guastoModello = true;
    EXPECT_FALSE(p.comandoSalva());
    EXPECT_TRUE(esisteFile(cartella("ponte") + "isdirty.cm2"));
    EXPECT_TRUE(p.contesto().isDirty());
    EXPECT_EQ(p.backup, 0);
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Avviso), 0u);
    // The job's files go together: none of them was replaced.
    EXPECT_EQ(leggiFile(cartella("ponte") + "dati.cm2"), prima);
    p.guastoModello = false;
    EXPECT_TRUE(p.comandoSalva());
    EXPECT_FALSE(esisteFile(cartella("ponte") + "isdirty.cm2"));
    EXPECT_EQ(p.backup, 1);
}

// A model file that cannot be replaced (here a folder stands in its way):
// that file is reported, no file of the job is replaced, and the job stays
// marked as modified.
TEST_F(ProgGenTest, AModelFileThatCannotBeWrittenFailsTheSave)
{
    avviaConLavoro(p, "ponte");
    riempiModello(p.modello(), 8);
    p.contesto().setDirty();
    ::unlink((cartella("ponte") + "dati.xer").c_str());
    ::mkdir((cartella("ponte") + "dati.xer").c_str(), 0755);
    scriviFile(cartella("ponte") + "dati.xer/dentro", "x");
    std::map<std::string, std::string> prima;
    for (const std::string &f : kFileLavoro)
        if (f != "dati.xer")
            prima[f] = leggiFile(cartella("ponte") + f);
    EXPECT_FALSE(p.comandoSalva());
    EXPECT_TRUE(messaggi.contiene("Impossibile scrivere il file: " + cartella("ponte") + "dati.xer"));
    EXPECT_TRUE(p.contesto().isDirty());
    EXPECT_EQ(p.backup, 0);
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Avviso), 0u);
    // Neither the files before it in the order nor those after it changed.
    for (const auto &[f, contenuto] : prima)
        EXPECT_EQ(leggiFile(cartella("ponte") + f), contenuto) << f;
    for (const auto &nome : contenuto(cartella("ponte")))
        EXPECT_EQ(nome.find(".tmp"), std::string::npos) << nome;
}

// The untitled job is deleted only once the new job was written: a save as
// that fails keeps it, open and intact.
TEST_F(ProgGenTest, AFailedSaveAsKeepsTheUntitledJob)
{
    p.avvio();
    scriviFile(p.contesto().cartellaLavoro() + "current.krt", "valori");
    p.contesto().setDirty();
    p.guastoModello = true;
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    EXPECT_FALSE(p.salvaLavoro());
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());
    EXPECT_EQ(p.contesto().cartellaLavoro(), prog() + "Senzanome.lav/");
    EXPECT_TRUE(esisteFile(senzanome()));
    EXPECT_TRUE(esisteFile(p.contesto().cartellaLavoro() + "current.krt"));
    EXPECT_TRUE(p.contesto().isDirty());
    EXPECT_EQ(p.recenti().numRecenti(), 0);
    std::string ultimo;
    EXPECT_EQ(leggiPrecNom(prog(), ultimo), 0);
}

TEST_F(ProgGenTest, AJobThatCannotBeReadKeepsThePreviousOne)
{
    avviaConLavoro(p, "ponte");
    impostaParametri(p, parametriProva());
    riempiModello(p.modello(), 5);
    ASSERT_TRUE(p.salvaLavoro());
    const std::string delPonte = descrizioneModello(p.modello());
    const struct
    {
        const char *file; // nullptr: no "dati.cm2"
        const char *messaggio;
    } casi[] = {
        {nullptr, "Dati mancanti o impossibili da leggere."},
        {"dati_versione_1_5.cm2", "Dati appartenenti ad una versione successiva."},
        {"dati_83_byte.cm2", "Dati non validi od appartenenti ad una versione precedente"},
        {"dati_normativa_4.cm2", "Dati non validi od appartenenti ad una versione precedente"},
    };
    ::mkdir(cartella("rotto").c_str(), 0755);
    scriviFile(lavoro("rotto"), "");
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file ? c.file : "missing");
        messaggi.svuota();
        ::unlink((cartella("rotto") + "dati.cm2").c_str());
        if (c.file)
            scriviFile(cartella("rotto") + "dati.cm2", golden(c.file));
        EXPECT_EQ(p.apriLavoro(lavoro("rotto")), 0);
        ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Box), 1u);
        EXPECT_TRUE(messaggi.contiene(c.messaggio));
        EXPECT_EQ(p.percorsoDocumento(), lavoro("ponte"));
        EXPECT_EQ(p.contesto().cartellaLavoro(), cartella("ponte"));
        EXPECT_EQ(codificaDatiLavoro(p.contesto().parametri()), codificaDatiLavoro(parametriProva()));
        EXPECT_EQ(descrizioneModello(p.modello()), delPonte);
    }
    EXPECT_EQ(p.recenti().voci(), std::vector<std::string>{lavoro("ponte")});
}

// A model file that is there but cannot be read is not taken for a missing
// one (which the next save would replace): the job does not open.
TEST_F(ProgGenTest, AJobWithAnUnreadableFileDoesNotOpen)
{
    avviaConLavoro(p, "ponte");
    riempiModello(p.modello(), 2);
    ASSERT_TRUE(p.salvaLavoro());
    finestre.fileDaSalvare.push_back(lavoro("chiuso"));
    ASSERT_TRUE(p.salvaLavoroConNome(true));
    ASSERT_EQ(p.apriLavoro(lavoro("ponte")), 1);
    const std::string delPonte = descrizioneModello(p.modello());
    ::chmod(prog().c_str(), 0777);
    ::chmod(cartella("ponte").c_str(), 0777);
    for (const char *nome : {"dati.cnd", "dati.tcd", "dati.xeu", "dati.dau"}) {
        SCOPED_TRACE(nome);
        const std::string file = cartella("chiuso") + nome;
        const std::string prima = leggiFile(file);
        ::chmod(file.c_str(), 0);
        const bool ok = eseguiSenzaPrivilegi([&] {
            MessaggiRegistrati m;
            return p.apriLavoro(lavoro("chiuso")) == 0 && m.conta(MessaggioRegistrato::Box) == 1 &&
                   m.contiene("Dati mancanti o impossibili da leggere.") && p.percorsoDocumento() == lavoro("ponte") &&
                   descrizioneModello(p.modello()) == delPonte;
        });
        ::chmod(file.c_str(), 0644);
        EXPECT_TRUE(ok);
        EXPECT_EQ(leggiFile(file), prima);
    }
    ::chmod(cartella("ponte").c_str(), 0755);
    ::chmod(prog().c_str(), 0755);
}

// When the job open before can no longer be read either, a clean untitled
// job follows instead of a mix of two jobs.
TEST_F(ProgGenTest, AFailedOpenFallsBackToACleanUntitledJob)
{
    avviaConLavoro(p, "ponte");
    impostaParametri(p, parametriProva());
    riempiModello(p.modello(), 5);
    ASSERT_TRUE(p.salvaLavoro());
    ::unlink((cartella("ponte") + "dati.cm2").c_str()); // removed behind the program's back
    EXPECT_EQ(p.apriLavoro(lavoro("manca")), 0);
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());
    EXPECT_EQ(p.percorsoDocumento(), senzanome());
    EXPECT_TRUE(esisteDir(p.contesto().cartellaLavoro()));
    EXPECT_EQ(p.contesto().parametri().normativa, NTC2018);
    EXPECT_EQ(p.contesto().parametri().formulaSismica, 7);
    EXPECT_EQ(descrizioneModello(p.modello()), modelloNuovo(prog()));
    EXPECT_FALSE(p.contesto().isDirty());
    EXPECT_EQ(p.titoli.back().rfind("Senzanome[*] - FULCRA - Ver. ", 0), 0u) << p.titoli.back();
}

// Leaving the untitled job deletes its files; when the job chosen then
// cannot be read, the untitled job starts again clean.
TEST_F(ProgGenTest, AFailedOpenFromTheUntitledJob)
{
    p.avvio();
    riempiModello(p.modello(), 6);
    p.contesto().setDirty();
    messaggi.rispondi(IDNO);
    EXPECT_EQ(p.apriLavoro(lavoro("manca")), 0);
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());
    EXPECT_EQ(descrizioneModello(p.modello()), modelloNuovo(prog()));
    EXPECT_FALSE(p.contesto().isDirty());
    EXPECT_TRUE(esisteDir(p.contesto().cartellaLavoro()));
}

TEST_F(ProgGenTest, OpenThroughTheDialogRemembersItsFolder)
{
    avviaConLavoro(p, "ponte");
    p.nuovoLavoro();
    // Cancel: nothing happens.
    EXPECT_EQ(p.apriLavoro(), 0);
    ASSERT_EQ(finestre.aperture.size(), 1u);
    EXPECT_EQ(finestre.aperture[0].cartellaIniziale, prog());
    EXPECT_EQ(finestre.aperture[0].titolo, "Apri lavoro");
    EXPECT_EQ(finestre.aperture[0].descrizioneFiltro, "File Fulcra (*.cmb)");
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());
    // A job that cannot be read shows the dialog again.
    finestre.fileDaAprire = {lavoro("manca"), lavoro("ponte")};
    EXPECT_EQ(p.apriLavoro(), 1);
    EXPECT_EQ(finestre.aperture.size(), 3u);
    EXPECT_EQ(finestre.aperture[2].cartellaIniziale, lavori());
    EXPECT_EQ(p.percorsoDocumento(), lavoro("ponte"));
    EXPECT_EQ(leggiDirOpen(prog()), lavori());
}

TEST_F(ProgGenTest, ANewJobKeepsGammasAndOptionsOfThePreviousOne)
{
    avviaConLavoro(p, "ponte");
    impostaParametri(p, parametriProva());
    DatiCreazione dati = p.datiCreazione();
    dati.autore = "Rossi";
    p.impostaDatiCreazione(dati);
    riempiModello(p.modello(), 7);
    p.nuovoLavoro();
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());
    EXPECT_EQ(p.contesto().parametri().normativa, NTC2018);
    EXPECT_EQ(p.contesto().parametri().formulaSismica, 7);
    EXPECT_EQ(p.contesto().parametri().metodo, STATI_LIMITE);
    EXPECT_EQ(p.modello().combinazioni.metodo(), STATI_LIMITE);
    EXPECT_EQ(p.contesto().parametri().gammaSismicoDM96, 1.3);
    EXPECT_EQ(p.contesto().parametri().gammaSismicoOrd, 1.1);
    EXPECT_EQ(p.contesto().parametri().opzioneAnnullaVariabili, 0);
    EXPECT_EQ(p.contesto().parametri().opzioneOmettiFavorevoli, 1);
    EXPECT_EQ(p.contesto().parametri().opzioneG1G2Insieme, 1);
    EXPECT_EQ(p.datiCreazione(), DatiCreazione());
    // The default load types, no conditions, six empty lists.
    EXPECT_EQ(descrizioneModello(p.modello()), modelloNuovo(prog()));
    EXPECT_EQ(p.modello().condizioni.contaElementi(), 0);
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        EXPECT_EQ(p.modello().combinazioni.lista(l).contaElementi(), 0);
    // Not on disk until saved.
    EXPECT_FALSE(esisteFile(senzanome()));
}

TEST_F(ProgGenTest, TheSaveQuestion)
{
    avviaConLavoro(p, "ponte");
    // Not modified: no question.
    EXPECT_TRUE(p.chiediSalvataggio());
    EXPECT_TRUE(messaggi.messaggi.empty());
    p.contesto().setDirty();
    messaggi.rispondi(IDCANCEL);
    EXPECT_FALSE(p.chiediSalvataggio());
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Dati modificati. Vuoi salvare le modifiche?");
    EXPECT_EQ(messaggi.messaggi[0].flags, 0x23u);
    EXPECT_EQ(messaggi.messaggi[0].titolo, "Attenzione");
    messaggi.rispondi(IDYES);
    EXPECT_TRUE(p.chiediSalvataggio());
    EXPECT_FALSE(p.contesto().isDirty());
    EXPECT_EQ(p.backup, 1);
    // No on the untitled job: the question deletes nothing (the command
    // may still be cancelled); the files go when another job takes its
    // place, here a new one.
    p.nuovoLavoro();
    ASSERT_TRUE(p.scriviDati());
    scriviFile(p.contesto().cartellaLavoro() + "current.krt", "valori");
    p.contesto().setDirty();
    messaggi.rispondi(IDNO);
    EXPECT_TRUE(p.chiediSalvataggio());
    EXPECT_TRUE(esisteFile(senzanome()));
    EXPECT_TRUE(esisteFile(p.contesto().cartellaLavoro() + "current.krt"));
    messaggi.rispondi(IDNO);
    p.nuovoLavoro();
    EXPECT_FALSE(esisteFile(senzanome()));
    EXPECT_EQ(contenuto(prog() + "Senzanome.lav/"), std::vector<std::string>{".lavoro.lock"});
    // Cancel in the Save-as dialog of the untitled job: the caller stops.
    p.contesto().setDirty();
    messaggi.rispondi(IDYES);
    EXPECT_FALSE(p.chiediSalvataggio());
    EXPECT_EQ(p.backup, 1);
}

TEST_F(ProgGenTest, CancellingTheQuestionAbandonsNewAndOpen)
{
    avviaConLavoro(p, "ponte");
    finestre.fileDaSalvare.push_back(lavoro("altro"));
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    p.contesto().setDirty();
    messaggi.rispondi(IDCANCEL);
    p.nuovoLavoro();
    EXPECT_EQ(p.contesto().nomeLavoro(), "altro");
    messaggi.rispondi(IDCANCEL);
    EXPECT_EQ(p.apriLavoro(lavoro("ponte")), 0);
    EXPECT_EQ(p.contesto().nomeLavoro(), "altro");
    EXPECT_TRUE(p.contesto().isDirty());
}

TEST_F(ProgGenTest, RecentJobsFollowOpenSaveAsAndReopen)
{
    avviaConLavoro(p, "a");
    for (const char *nome : {"b", "c", "d"}) {
        finestre.fileDaSalvare.push_back(lavoro(nome));
        ASSERT_TRUE(p.salvaLavoroConNome(false));
    }
    EXPECT_EQ(p.recenti().voci(), (std::vector<std::string>{lavoro("d"), lavoro("c"), lavoro("b"), lavoro("a")}));
    EXPECT_EQ(leggiFile(prog() + "List_Prec.cm2").size(), 2u + 4 * 256);
    // The reopen items skip the open job.
    const auto voci = p.vociRiapri();
    EXPECT_FALSE(voci[0].visibile);
    EXPECT_EQ(voci[1].testo, "&1) " + lavoro("c"));
    ASSERT_EQ(p.riapriLavoro(4), 1);
    EXPECT_EQ(p.percorsoDocumento(), lavoro("a"));
    EXPECT_EQ(p.recenti().voci(), (std::vector<std::string>{lavoro("a"), lavoro("d"), lavoro("c"), lavoro("b")}));
    EXPECT_EQ(p.riapriLavoro(9), 0);
    // Read back at the next start, without the jobs deleted meanwhile.
    ::unlink(lavoro("c").c_str());
    LavoroProva altro(&finestre);
    altro.impostaCartellaProgramma(prog());
    altro.leggiListPrec();
    EXPECT_EQ(altro.recenti().voci(), (std::vector<std::string>{lavoro("a"), lavoro("d"), lavoro("b")}));
}

TEST_F(ProgGenTest, StartUpReopensTheLastJob)
{
    avviaConLavoro(p, "ponte");
    impostaParametri(p, parametriProva());
    ASSERT_TRUE(p.salvaLavoro());
    p.chiusura();

    {
        LavoroProva dopo(&finestre);
        dopo.impostaCartellaProgramma(prog());
        dopo.avvio();
        EXPECT_EQ(dopo.percorsoDocumento(), lavoro("ponte"));
        EXPECT_EQ(codificaDatiLavoro(dopo.contesto().parametri()), codificaDatiLavoro(parametriProva()));
        // The title of start-up has the form of every other title.
        EXPECT_EQ(dopo.titoli.back().rfind("ponte[*] (" + lavori().substr(0, lavori().size() - 1) + ") - FULCRA - Ver. ",
                                           0),
                  0u)
            << dopo.titoli.back();
        // It ends without chiusura(), as a crash would end it.
    }

    // A run that did not end normally: a new untitled job instead.
    LavoroProva dopoCrash(&finestre);
    dopoCrash.impostaCartellaProgramma(prog());
    dopoCrash.avvio();
    EXPECT_TRUE(dopoCrash.contesto().lavoroSenzaNome());
    EXPECT_TRUE(esisteFile(senzanome()));
    dopoCrash.chiusura();

    // The document of the command line comes before the last job.
    finestre.fileDaSalvare.push_back(lavoro("altro"));
    LavoroProva terzo(&finestre);
    terzo.impostaCartellaProgramma(prog());
    terzo.avvio();
    ASSERT_TRUE(terzo.salvaLavoroConNome(false));
    terzo.chiusura();
    std::string ultimo;
    ASSERT_EQ(leggiPrecNom(prog(), ultimo), 1);
    ASSERT_EQ(ultimo, lavoro("altro"));
    LavoroProva quarto(&finestre);
    quarto.impostaCartellaProgramma(prog());
    quarto.avvio(lavoro("ponte"));
    EXPECT_EQ(quarto.percorsoDocumento(), lavoro("ponte"));
    quarto.chiusura();
    // A command-line document that does not exist: a new untitled job, no message.
    messaggi.svuota();
    LavoroProva quinto(&finestre);
    quinto.impostaCartellaProgramma(prog());
    quinto.avvio(lavoro("manca"));
    EXPECT_TRUE(quinto.contesto().lavoroSenzaNome());
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// After a run that did not end normally (its marker "chiusura.ok" left) the
// last job is not reopened by itself, and the user is told which; a job the
// user names opens as after any other run.
TEST_F(ProgGenTest, AfterARunThatDidNotEndNormallyOnlyTheLastJobWaits)
{
    avviaConLavoro(p, "ponte");
    finestre.fileDaSalvare.push_back(lavoro("trave"));
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    ASSERT_EQ(p.apriLavoro(lavoro("ponte")), 1);
    p.chiusura();
    std::string ultimo;
    ASSERT_EQ(leggiPrecNom(prog(), ultimo), 1);
    ASSERT_EQ(ultimo, lavoro("ponte"));

    const std::string avviso = "L'ultima esecuzione del programma non si è conclusa normalmente: il lavoro " +
                               lavoro("ponte") + " non è stato riaperto.";
    const struct
    {
        const char *caso;
        bool marcatore;
        std::string documento; // named on the command line
        std::string aperto;
        bool avvisato;
    } casi[] = {
        {"normal end", false, "", lavoro("ponte"), false},
        {"last job", true, "", senzanome(), true},
        {"the last job named", true, lavoro("ponte"), lavoro("ponte"), false},
        {"another job named", true, lavoro("trave"), lavoro("trave"), false},
        {"a job that does not exist named", true, lavoro("manca"), senzanome(), false},
    };
    for (const auto &c : casi) {
        if (c.marcatore)
            scriviFile(prog() + "chiusura.ok", "");
        messaggi.svuota();
        LavoroProva dopo(&finestre);
        dopo.impostaCartellaProgramma(prog());
        dopo.avvio(c.documento);
        EXPECT_EQ(dopo.percorsoDocumento(), c.aperto) << c.caso;
        EXPECT_TRUE(esisteFile(prog() + "chiusura.ok")) << c.caso;
        if (c.avvisato) {
            ASSERT_EQ(messaggi.messaggi.size(), 1u) << c.caso;
            EXPECT_EQ(messaggi.messaggi[0].titolo, "Attenzione");
            EXPECT_EQ(messaggi.messaggi[0].testo.rfind(avviso, 0), 0u) << messaggi.messaggi[0].testo;
            // The job is left as it was, for the user to open.
            EXPECT_TRUE(esisteFile(cartella("ponte") + "dati.cm2"));
        } else {
            EXPECT_TRUE(messaggi.messaggi.empty()) << c.caso;
        }
        // The last job stays "ponte" for the next start.
        if (dopo.percorsoDocumento() != lavoro("ponte") && dopo.percorsoDocumento() != senzanome()) {
            ASSERT_EQ(dopo.apriLavoro(lavoro("ponte")), 1) << c.caso;
        }
        dopo.chiusura();
        EXPECT_FALSE(esisteFile(prog() + "chiusura.ok")) << c.caso;
    }
}

// The marker of a run under way cannot be written (a read-only program
// folder): the start says so, as for any file it cannot write.
TEST_F(ProgGenTest, AStartThatCannotWriteItsMarkerSaysSo)
{
    avviaConLavoro(p, "ponte");
    p.chiusura();
    ::chmod(prog().c_str(), 0555);
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        LavoroProva dopo(&finestre);
        dopo.impostaCartellaProgramma(prog());
        dopo.avvio();
        return m.contiene("Impossibile scrivere il file: " + prog() + "chiusura.ok");
    });
    ::chmod(prog().c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(esisteFile(prog() + "chiusura.ok"));
}

TEST_F(ProgGenTest, StartUpWithALastJobThatCannotBeRead)
{
    avviaConLavoro(p, "ponte");
    p.chiusura();
    scriviFile(cartella("ponte") + "dati.cm2", golden("dati_versione_1_5.cm2"));
    LavoroProva dopo(&finestre);
    dopo.impostaCartellaProgramma(prog());
    dopo.avvio();
    EXPECT_TRUE(messaggi.contiene("Dati appartenenti ad una versione successiva."));
    EXPECT_TRUE(dopo.contesto().lavoroSenzaNome());
    EXPECT_TRUE(esisteFile(senzanome()));
    EXPECT_TRUE(esisteFile(prog() + "Senzanome.lav/dati.cm2"));
    // The job that could not be read is left as it was.
    EXPECT_EQ(leggiFile(cartella("ponte") + "dati.cm2"), golden("dati_versione_1_5.cm2"));
}

namespace {

// Model records from their layouts (load type version 129, 222 bytes; load
// condition version 130, 122 bytes, and version 129, 88 bytes; combination
// version 125, 17 + 8n bytes, and version 124, 17 + 4n bytes).
struct TipoAMano
{
    std::int32_t id;
    const char *nome, *descrizione;
    std::int32_t tipo, sottoTipo, durata;
    double gamma[15]; // gammaE SLU, fav/unfav STR, EQU, GEO, psi0, psi1, psi2, psi2 sism., psi0 DM96, gammaE/fav/unfav SLE
    std::uint8_t esclusione;
};

std::string recordTipo(const TipoAMano &t)
{
    RecordAMano r(222);
    r.i32(0, 129).i32(4, t.id).testo(8, t.nome).testo(38, t.descrizione).i32(89, t.tipo).i32(93, t.sottoTipo);
    r.i32(97, t.durata);
    for (std::size_t i = 0; i < 15; ++i)
        r.f64(101 + 8 * i, t.gamma[i]);
    return r.u8(221, t.esclusione);
}

std::string recordCondizione130(std::int32_t id, const char *nome, const char *descrizione, const char *tipo,
                                std::uint8_t fs, std::uint8_t segno, std::uint8_t att)
{
    return RecordAMano(122).i32(0, 130).i32(4, id).testo(8, nome).testo(38, descrizione).testo(89, tipo)
        .u8(119, fs).u8(120, segno).u8(121, att);
}

std::string recordCondizione129(std::int32_t id, const char *nome, const char *descrizione, const char *tipo,
                                std::uint8_t fs, std::uint8_t segno, std::uint8_t att)
{
    return RecordAMano(88).i32(0, 129).i32(4, id).testo(8, nome).testo(21, descrizione).testo(72, tipo)
        .u8(85, fs).u8(86, segno).u8(87, att);
}

std::string recordCombinazione(std::int32_t versione, std::int32_t id, std::vector<double> c, std::uint8_t sismica)
{
    const std::size_t w = versione == 124 ? 4 : 8, fine = 8 + w * c.size();
    RecordAMano r(fine + 9);
    r.i32(0, versione).i32(4, id);
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (versione == 124)
            r.f32(8 + 4 * i, float(c[i]));
        else
            r.f64(8 + 8 * i, c[i]);
    }
    return r.u8(fine + 1, sismica).u8(fine + 4, sismica);
}

void scriviLavoroAMano(const std::string &documento, const std::string &cartella)
{
    ::mkdir(cartella.c_str(), 0755);
    scriviFile(documento, "");
    scriviFile(cartella + "dati.cm2", golden("dati_125_dm96.cm2"));
    scriviFile(cartella + "dati.dau", golden("dati.dau"));
    scriviFile(cartella + "dati.tcd",
               recordTipo({1, "G1", "Peso proprio", 0, -1, 0,
                           {1.0, 1.0, 1.4, 0.9, 1.1, 1.0, 1.3, 0, 0, 0, 0, 0, 1.0, 1.0, 1.0}, 0}) +
                   recordTipo({2, "Qve", "Vento", 4, 1, 4,
                               {1.0, 0, 1.5, 0, 1.5, 0, 1.3, 0.6, 0.2, 0, 0, 0.7, 1.0, 0, 1.0}, 1}));
    scriviFile(cartella + "dati.cnd", recordCondizione130(1, "Peso", "Peso proprio travi", "G1", 1, 0, 1) +
                                          recordCondizione129(2, "Vento X", "Vento da ovest", "Qve", 0, 1, 0));
    scriviFile(cartella + "dati.xeu",
               recordCombinazione(125, 1, {1.4, 1.5}, 0) + recordCombinazione(125, 2, {1.0, 0.9}, 1));
    scriviFile(cartella + "dati.xer", recordCombinazione(124, 1, {1.0, 0.6}, 0));
}

} // namespace

// A job folder written by hand from the layouts, as a save leaves it,
// opens with every value intact; the lists whose files are
// missing are empty, whatever the job open before held.
TEST_F(ProgGenTest, AJobFolderWrittenByHandOpens)
{
    avviaConLavoro(p, "pieno");
    riempiModello(p.modello(), 1);
    ASSERT_TRUE(p.salvaLavoro());
    ASSERT_EQ(p.modello().combinazioni.sld().contaElementi(), 1);
    scriviLavoroAMano(lavoro("mano"), cartella("mano"));
    ASSERT_EQ(p.apriLavoro(lavoro("mano")), 1);

    EXPECT_EQ(p.contesto().parametri().normativa, DM96);
    EXPECT_EQ(p.contesto().parametri().formulaSismica, 1);
    EXPECT_EQ(p.contesto().parametri().metodo, STATI_LIMITE);
    EXPECT_EQ(p.contesto().parametri().gammaSismicoDM96, 1.25);
    EXPECT_EQ(p.contesto().parametri().gammaSismicoOrd, 1.0);
    EXPECT_EQ(p.contesto().parametri().opzioneAnnullaVariabili, 1);
    EXPECT_EQ(p.contesto().parametri().opzioneOmettiFavorevoli, 0);
    EXPECT_EQ(p.contesto().parametri().opzioneG1G2Insieme, 0);
    EXPECT_EQ(p.datiCreazione().autore, "Ing. Mario Rossi");
    EXPECT_EQ(p.datiCreazione().versioneProgramma, (std::array<std::int32_t, 4>{2, 5, 0, 41}));
    EXPECT_EQ(p.datiCreazione().dataUltimaModifica, (std::array<std::int32_t, 6>{2011, 11, 4, 16, 45, 30}));

    EXPECT_EQ(descrizioneModello(p.modello()),
              "T 1 G1|Peso proprio|0 -1 0|1 1 1.4 0.9 1.1 1 1.3|0 0 0 0 0|1 1 1|0\n"
              "T 2 Qve|Vento|4 1 4|1 0 1.5 0 1.5 0 1.3|0.6 0.2 0 0 0.7|1 0 1|1\n"
              "C 1 Peso|Peso proprio travi|G1|1 0 1|0\n"
              "C 2 Vento X|Vento da ovest|Qve|0 1 0|4\n"
              "K 0 1 0 1.4 1.5\n"
              "K 0 2 1 1 0.9\n"
              "K 1 1 0 1 " + formatta("%.9g", double(0.6f)) + "\n");
    EXPECT_EQ(p.modello().combinazioni.sld().contaElementi(), 0);
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_FALSE(p.contesto().isDirty());
}

// Conditions of the oldest records take their load types from the old
// codes, with a warning to check them.
TEST_F(ProgGenTest, OldConditionsAreConvertedWithAWarning)
{
    p.avvio();
    scriviLavoroAMano(lavoro("vecchio"), cartella("vecchio"));
    scriviFile(cartella("vecchio") + "dati.cnd",
               RecordAMano(76).i32(0, 126).i32(4, 1).testo(8, "Vento").testo(21, "Vento da est").i32(72, 11).byte());
    ::unlink((cartella("vecchio") + "dati.xeu").c_str());
    ::unlink((cartella("vecchio") + "dati.xer").c_str());
    ASSERT_EQ(p.apriLavoro(lavoro("vecchio")), 1);
    EXPECT_TRUE(messaggi.contiene("Le tipologie di carico sono state adattate alla nuova versione"));
    ASSERT_EQ(p.modello().condizioni.contaElementi(), 1);
    const Condizione2 *c = p.modello().condizioni.condizioneID(1);
    EXPECT_EQ(c->nomeTipo, "Qve");
    EXPECT_EQ(c->tipoCarico(), 4);
}

// More than 50 conditions (a file larger than any the program writes, or
// one that holds more than 50): the job opens without conditions and
// combinations, and saving it leaves their files as they were.
TEST_F(ProgGenTest, SavingAJobWithRefusedConditionsKeepsTheirFiles)
{
    p.avvio();
    scriviLavoroAMano(lavoro("troppe"), cartella("troppe"));
    std::string cnd;
    for (int i = 1; i <= 600; ++i)
        cnd += recordCondizione130(i, "C", "", "G1", 1, 0, 1);
    scriviFile(cartella("troppe") + "dati.cnd", cnd);
    const std::string xeu = leggiFile(cartella("troppe") + "dati.xeu");
    ASSERT_EQ(p.apriLavoro(lavoro("troppe")), 1);
    EXPECT_TRUE(messaggi.contiene("non è stato caricato: è più grande di qualsiasi file di condizioni che il "
                                  "programma possa scrivere (50 condizioni, al massimo 6100 byte)."));
    EXPECT_TRUE(p.modello().condizioni.isVuota());
    EXPECT_TRUE(p.modello().combinazioni.slu().isVuota());
    ASSERT_TRUE(p.salvaLavoro());
    EXPECT_EQ(leggiFile(cartella("troppe") + "dati.cnd"), cnd);
    EXPECT_EQ(leggiFile(cartella("troppe") + "dati.xeu"), xeu);
}

// The contemporaneity file goes by condition position. When the
// conditions move, the file follows them when the job is saved (with the
// conditions' file), not before: until then it still matches the saved
// conditions, also for a job left without saving.
TEST_F(ProgGenTest, SavingAJobWhoseConditionsMovedRewritesTheContemporaneityFile)
{
    const std::string f = telaioSalvato("indiceCont.din");
    MatriceContemporaneita m = matriceTutteContemporanee();
    m[0][0] = 0;
    m[0][1] = m[1][0] = 0;
    m[0][5] = m[5][0] = 0;
    ASSERT_TRUE(scriviMatriceContemporaneita(f, m));
    const std::string prima = leggiFile(f);
    std::vector<DatiCondizione> v = p.modello().condizioni.datiCondizioni();
    v[0].nome = "Peso";
    ASSERT_TRUE(p.modello().condizioni.sostituisciCondizioni({v[1], v[0]}));
    EXPECT_EQ(leggiFile(f), prima);
    ASSERT_TRUE(p.salvaLavoro());
    MatriceContemporaneita letta{};
    ASSERT_TRUE(leggiMatriceContemporaneita(f, letta));
    EXPECT_EQ(letta[1][1], 0);
    EXPECT_EQ(letta[0][1], 0);
    EXPECT_EQ(letta[1][0], 0);
    EXPECT_EQ(letta[0][0], 1);
    EXPECT_EQ(letta[0][5], 1) << "no condition of the job stands at 5";
    EXPECT_TRUE(p.modello().condizioni.posizioniContemporaneita().empty());
    salvatoDiNuovoLascia(f);
}

// A matrix a generation left waiting (the conditions had changed) is
// written with the job, in the same save as the conditions; the file stays
// as it was until then.
TEST_F(ProgGenTest, AWaitingContemporaneityMatrixIsWrittenWithTheJob)
{
    const std::string f = telaioSalvato("indiceCont.din");
    ASSERT_TRUE(scriviMatriceContemporaneita(f, matriceTutteContemporanee()));
    const std::string prima = leggiFile(f);
    std::vector<DatiCondizione> v = p.modello().condizioni.datiCondizioni();
    ASSERT_TRUE(p.modello().condizioni.sostituisciCondizioni({v[1], v[0]}));
    MatriceContemporaneita scelta = matriceTutteContemporanee();
    scelta[0][1] = scelta[1][0] = 0;
    p.modello().condizioni.impostaMatriceInAttesa(scelta);
    EXPECT_EQ(leggiFile(f), prima);
    ASSERT_TRUE(p.salvaLavoro());
    MatriceContemporaneita letta{};
    ASSERT_TRUE(leggiMatriceContemporaneita(f, letta));
    EXPECT_EQ(letta[0][1], 0);
    EXPECT_EQ(letta[1][0], 0);
    EXPECT_EQ(letta[0][2], 1);
    EXPECT_EQ(p.modello().condizioni.matriceInAttesa(), nullptr);
}

// A contemporaneity file that is there but cannot be read, or a pipe in
// its place, when the conditions moved: the save fails naming it (a pipe
// no longer stops it), rather than put the conditions in their new places
// and leave the file by the old ones, where the next generation would pair
// the wrong conditions. Once it can be read again the save goes through and
// realigns it.
TEST_F(ProgGenTest, AContemporaneityFileThatCannotBeReadFailsTheSaveOfMovedConditions)
{
    const std::string f = telaioSalvato("indiceCont.din");
    MatriceContemporaneita m = matriceTutteContemporanee();
    m[0][0] = 0; // the first condition's own entry shows where it went
    ASSERT_TRUE(scriviMatriceContemporaneita(f, m));
    const std::string matrice = leggiFile(f);
    const std::string condizioni = leggiFile(cartella("telaio") + "dati.cnd");
    std::vector<DatiCondizione> v = p.modello().condizioni.datiCondizioni();
    ASSERT_TRUE(p.modello().condizioni.sostituisciCondizioni({v[1], v[0]}));
    p.contesto().setDirty();
    auto salvataggioRifiutato = [&] {
        MessaggiRegistrati msg;
        return !p.salvaLavoro() && msg.contiene("Impossibile scrivere il file: " + f) && p.contesto().isDirty();
    };

    ::chmod(cartella("telaio").c_str(), 0777);
    ::chmod(f.c_str(), 0);
    EXPECT_TRUE(eseguiSenzaPrivilegi(salvataggioRifiutato)) << "unreadable";
    ::chmod(f.c_str(), 0644);
    ::chmod(cartella("telaio").c_str(), 0755);
    EXPECT_EQ(leggiFile(f), matrice);
    EXPECT_EQ(leggiFile(cartella("telaio") + "dati.cnd"), condizioni);

    ::unlink(f.c_str());
    ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
    EXPECT_EQ(eseguiInProcessoFiglio(salvataggioRifiutato, 20), 0) << "pipe";
    ::unlink(f.c_str());
    scriviFile(f, matrice);
    EXPECT_EQ(leggiFile(cartella("telaio") + "dati.cnd"), condizioni);

    ASSERT_TRUE(p.salvaLavoro());
    MatriceContemporaneita letta{};
    ASSERT_TRUE(leggiMatriceContemporaneita(f, letta));
    EXPECT_EQ(letta[1][1], 0);
    EXPECT_EQ(letta[0][0], 1);
}

namespace {

// Characteristic values by hand: one value per condition and section, one
// section, two decimals; the value of the condition at position c is
// `valori[c]`.
std::string valoriAMano(const std::vector<double> &valori, int sezioni = 1)
{
    const int n = int(valori.size());
    RecordAMano r(1316 + std::size_t(8 * sezioni * n));
    r.testo(0, "Azioni").testo(1000, "N").i32(1300, 1).i32(1304, sezioni).i32(1308, n).i32(1312, 2);
    std::size_t off = 1316;
    for (int s = 0; s < sezioni; ++s)
        for (double v : valori) {
            r.f64(off, v + s);
            off += 8;
        }
    return r;
}

// The values of the file by condition, section 1.
std::vector<double> valoriFile(const std::string &percorso)
{
    ValoriCaratteristici v;
    if (!leggiFileValoriCaratteristici(percorso, v))
        return {};
    std::vector<double> r;
    for (int c = 0; c < v.numCondizioni; ++c)
        r.push_back(v.valore(0, c, 0));
    return r;
}

} // namespace

// The characteristic values belong to conditions: moved in the conditions
// editor, each condition keeps its own, for the dialog and the report at
// once and in "current.krt" from the job's save (not before: until then
// the file matches the saved conditions, also for a job left without
// saving).
TEST_F(ProgGenTest, CharacteristicValuesFollowMovedConditionsAndAreWrittenWithTheJob)
{
    const std::string f = telaioSalvato("current.krt");
    scriviFile(f, valoriAMano({10, 20}));
    const std::string prima = leggiFile(f);
    std::vector<DatiCondizione> v = p.modello().condizioni.datiCondizioni();
    v[0].nome = "Peso";
    ASSERT_TRUE(p.modello().condizioni.sostituisciCondizioni({v[1], v[0]}));

    ValoriCaratteristici correnti;
    std::string errore;
    ASSERT_EQ(valoriLavoro(p.contesto(), p.modello().condizioni, correnti, errore), StatoValori::letti);
    ASSERT_EQ(correnti.numCondizioni, 2);
    EXPECT_EQ(correnti.valore(0, 0, 0), 20.0) << "Q11, now first, keeps its 20";
    EXPECT_EQ(correnti.valore(0, 1, 0), 10.0) << "G11, renamed Peso, keeps its 10";
    EXPECT_EQ(leggiFile(f), prima);

    ASSERT_TRUE(p.salvaLavoro());
    EXPECT_EQ(valoriFile(f), (std::vector<double>{20, 10}));
    EXPECT_TRUE(p.modello().condizioni.posizioniValori().empty());
    salvatoDiNuovoLascia(f);
}

// Values the dialog accepted wait for the job's save; a job closed with
// "No" keeps "current.krt" as it was, in step with its saved conditions.
TEST_F(ProgGenTest, AcceptedCharacteristicValuesWaitForTheJobsSave)
{
    const std::string f = telaioSalvato("current.krt");
    scriviFile(f, valoriAMano({10, 20}));
    const std::string prima = leggiFile(f);

    ValoriCaratteristici nuovi;
    std::string errore;
    ASSERT_EQ(valoriLavoro(p.contesto(), p.modello().condizioni, nuovi, errore), StatoValori::letti);
    nuovi.valore(0, 1, 0) = 25;
    ASSERT_TRUE(accettaValori(p.modello().condizioni, nuovi));
    p.contesto().setDirty();
    EXPECT_EQ(leggiFile(f), prima);
    ValoriCaratteristici correnti;
    ASSERT_EQ(valoriLavoro(p.contesto(), p.modello().condizioni, correnti, errore), StatoValori::letti);
    EXPECT_EQ(correnti.valore(0, 1, 0), 25.0) << "the report and the dialog see them at once";

    // Closed without saving: the values go with the job's other changes.
    {
        MessaggiRegistrati msg;
        msg.rispostaPredefinita = IDNO;
        ASSERT_EQ(p.apriLavoro(lavoro("telaio")), 1);
    }
    EXPECT_EQ(p.modello().condizioni.valoriInAttesa(), nullptr);
    EXPECT_EQ(leggiFile(f), prima);

    ASSERT_TRUE(accettaValori(p.modello().condizioni, nuovi));
    p.contesto().setDirty();
    ASSERT_TRUE(p.salvaLavoro());
    EXPECT_EQ(valoriFile(f), (std::vector<double>{10, 25}));
    EXPECT_EQ(p.modello().condizioni.valoriInAttesa(), nullptr);
}

// A deleted condition's values go with it, and the user is told which.
TEST_F(ProgGenTest, ADeletedConditionsCharacteristicValuesGoAndTheUserIsTold)
{
    const std::string f = telaioSalvato("current.krt");
    scriviFile(f, valoriAMano({10, 20}));
    std::vector<DatiCondizione> v = p.modello().condizioni.datiCondizioni();
    {
        MessaggiRegistrati msg;
        ASSERT_TRUE(p.modello().condizioni.sostituisciCondizioni({v[1]}));
        EXPECT_TRUE(msg.contiene("I valori caratteristici delle condizioni eliminate (G11) sono stati tolti."));
    }
    ASSERT_TRUE(p.salvaLavoro());
    EXPECT_EQ(valoriFile(f), (std::vector<double>{20}));

    // A condition whose values are all 0 goes without that word.
    scriviFile(f, valoriAMano({20, 0}));
    v = p.modello().condizioni.datiCondizioni();
    v.push_back(v[0]);
    v[1].nome = "Q2";
    v[1].origine = -1;
    ASSERT_TRUE(p.modello().condizioni.sostituisciCondizioni(v));
    ASSERT_TRUE(p.salvaLavoro());
    MessaggiRegistrati msg;
    ASSERT_TRUE(p.modello().condizioni.sostituisciCondizioni({v[0]}));
    EXPECT_FALSE(msg.contiene("I valori caratteristici"));
}

// "current.krt" of more than 1000 sections (the dialog's limit for what
// the user types) is read whole; one that cannot be read is never written
// over without a copy of it, "current.krt.danneggiato".
TEST_F(ProgGenTest, CharacteristicValuesOfAnyCountAreReadAndADamagedFileIsKeptBeforeItIsReplaced)
{
    const std::string f = telaioSalvato("current.krt");
    scriviFile(f, valoriAMano({10, 20}, 1500));
    ValoriCaratteristici v;
    std::string errore;
    ASSERT_EQ(valoriLavoro(p.contesto(), p.modello().condizioni, v, errore), StatoValori::letti) << errore;
    EXPECT_EQ(v.numSezioni, 1500);
    EXPECT_EQ(v.valore(1499, 1, 0), 20.0 + 1499);

    const std::string danneggiato = valoriAMano({10, 20}).substr(0, 1320);
    scriviFile(f, danneggiato);
    EXPECT_EQ(valoriLavoro(p.contesto(), p.modello().condizioni, v, errore), StatoValori::illeggibili);
    // Moved conditions leave it as it is: it has no values to move.
    std::vector<DatiCondizione> c = p.modello().condizioni.datiCondizioni();
    ASSERT_TRUE(p.modello().condizioni.sostituisciCondizioni({c[1], c[0]}));
    ASSERT_TRUE(p.salvaLavoro());
    EXPECT_EQ(leggiFile(f), danneggiato);
    struct stat st;
    EXPECT_NE(::stat((f + ".danneggiato").c_str(), &st), 0);

    // Values given in its place: the copy first, in the same save.
    ValoriCaratteristici nuovi;
    nuovi.titolo = "Azioni";
    nuovi.etichette = "N";
    nuovi.numCaratt = 1;
    nuovi.numSezioni = 1;
    nuovi.numCondizioni = 2;
    nuovi.numDecimali = 2;
    nuovi.valori = {5, 6};
    ASSERT_TRUE(accettaValori(p.modello().condizioni, nuovi));
    p.contesto().setDirty();
    ASSERT_TRUE(p.salvaLavoro());
    EXPECT_EQ(leggiFile(f + ".danneggiato"), danneggiato);
    EXPECT_EQ(valoriFile(f), (std::vector<double>{5, 6}));
}

TEST_F(ProgGenTest, DeletingAnotherJob)
{
    avviaConLavoro(p, "a");
    finestre.fileDaSalvare.push_back(lavoro("b"));
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    // The open job cannot be deleted.
    finestre.fileDaAprire.push_back(lavoro("b"));
    p.eliminaLavoro();
    EXPECT_TRUE(messaggi.contiene("Impossibile eliminare il lavoro corrente"));
    EXPECT_TRUE(esisteFile(lavoro("b")));
    ASSERT_EQ(finestre.aperture.size(), 1u);
    EXPECT_EQ(finestre.aperture[0].titolo, "Elimina lavoro");
    EXPECT_EQ(finestre.aperture[0].descrizioneFiltro, "File lavoro Fulcra (*.CMB)");
    EXPECT_EQ(finestre.aperture[0].maschera, "*.cmb");
    // No: the files stay, the entry leaves the recent list anyway.
    messaggi.svuota();
    messaggi.rispondi(IDNO);
    finestre.fileDaAprire.push_back(lavoro("a"));
    p.eliminaLavoro();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Vuoi veramente eliminare il lavoro: " + lavoro("a") + " ?");
    EXPECT_EQ(messaggi.messaggi[0].flags, 0x134u);
    EXPECT_TRUE(esisteFile(cartella("a") + "dati.cm2"));
    EXPECT_EQ(p.recenti().voci(), std::vector<std::string>{lavoro("b")});
    // Yes: the job's files go.
    messaggi.rispondi(IDYES);
    finestre.fileDaAprire.push_back(lavoro("a"));
    p.eliminaLavoro();
    EXPECT_FALSE(esisteFile(lavoro("a")));
    // Nothing of it is left behind, not even its emptied work folder.
    struct stat st;
    EXPECT_NE(::lstat(cartella("a").c_str(), &st), 0);
    EXPECT_FALSE(messaggi.contiene("Impossibile eliminare il lavoro: "));
}

// A job that could not be deleted is not left to pass for deleted.
TEST_F(ProgGenTest, AJobThatCannotBeDeletedIsReported)
{
    avviaConLavoro(p, "a");
    finestre.fileDaSalvare.push_back(lavoro("b"));
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    ::chmod(prog().c_str(), 0777);
    ::chmod(lavori().c_str(), 0555);
    ::chmod(cartella("b").c_str(), 0777);
    ::chmod(cartella("a").c_str(), 0555);
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        m.rispondi(IDYES);
        finestre.fileDaAprire.push_back(lavoro("a"));
        p.eliminaLavoro();
        return m.contiene("Impossibile eliminare il lavoro: " + lavoro("a"));
    });
    ::chmod(cartella("a").c_str(), 0755);
    ::chmod(lavori().c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(esisteFile(lavoro("a")));
    EXPECT_TRUE(esisteFile(cartella("a") + "dati.cm2"));
}

// A job whose work folder holds the open job is the open job's too.
TEST_F(ProgGenTest, DeletingAJobThatHoldsTheOpenOneIsRefused)
{
    p.avvio();
    ::mkdir(cartella("esterno").c_str(), 0755);
    scriviFile(lavoro("esterno"), "");
    apriLavoroAnnidato();
    finestre.fileDaAprire.push_back(lavoro("esterno"));
    p.eliminaLavoro();
    EXPECT_TRUE(messaggi.contiene("Impossibile eliminare il lavoro corrente"));
    EXPECT_TRUE(esisteFile(cartella("esterno") + "interno.lav/dati.cm2"));
    EXPECT_TRUE(esisteFile(lavoro("esterno")));
}

TEST_F(ProgGenTest, JobInformation)
{
    avviaConLavoro(p, "ponte");
    DatiCreazione dati = p.datiCreazione();
    dati.autore = "Ing. Rossi";
    dati.note = "Nota";
    p.impostaDatiCreazione(dati);
    finestre.confermaDatiCreazione = true;
    finestre.nuovoAutore = "ING. ROSSI";
    finestre.nuoveNote = "nota";
    p.datiCreazLavoro();
    EXPECT_FALSE(p.contesto().isDirty());
    EXPECT_EQ(p.datiCreazione().autore, "Ing. Rossi");
    finestre.nuovoAutore = std::string(120, 'b');
    p.datiCreazLavoro();
    EXPECT_TRUE(p.contesto().isDirty());
    EXPECT_EQ(p.datiCreazione().autore, std::string(99, 'b'));
    EXPECT_EQ(p.datiCreazione().note, "nota");
    ASSERT_TRUE(p.salvaLavoro());
    DatiCreazione letti;
    leggiFileDatiCreazione(cartella("ponte"), letti);
    EXPECT_EQ(letti.autore, std::string(99, 'b'));
}

TEST_F(ProgGenTest, AutoSaveOnlyWhenModified)
{
    avviaConLavoro(p, "ponte");
    EXPECT_FALSE(p.salvataggioAutomatico());
    EXPECT_EQ(p.backup, 0);
    p.contesto().setDirty();
    EXPECT_TRUE(p.salvataggioAutomatico());
    EXPECT_EQ(p.backup, 1);
    EXPECT_FALSE(p.contesto().isDirty());
}

TEST_F(ProgGenTest, TheUntitledJobIsDeletedWhenLeft)
{
    p.avvio();
    ASSERT_TRUE(esisteFile(senzanome()));
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    p.nuovoLavoro();
    ASSERT_TRUE(p.scriviDati());
    ASSERT_TRUE(esisteFile(senzanome()));
    EXPECT_EQ(p.apriLavoro(lavoro("ponte")), 1);
    EXPECT_FALSE(esisteFile(senzanome()));
    EXPECT_TRUE(contenuto(prog() + "Senzanome.lav/").empty());
}

TEST_F(ProgGenTest, Launches)
{
    p.avvio();
    {
        OpzioniProgramma nuoveOpzioni = p.contesto().opzioni();
        nuoveOpzioni.percorsoEditor = radice.file("manca/editor");
        p.contesto().impostaOpzioni(nuoveOpzioni);
    }
    p.apriConEditor(p.contesto().cartellaLavoro() + "dati.cm2");
    EXPECT_TRUE(messaggi.contiene("Editor non trovato nella directory indicata."));
    scriviFile(radice.file("editor"), "");
    {
        OpzioniProgramma nuoveOpzioni = p.contesto().opzioni();
        nuoveOpzioni.percorsoEditor = radice.file("editor");
        p.contesto().impostaOpzioni(nuoveOpzioni);
    }
    messaggi.svuota();
    p.apriConEditor(p.contesto().cartellaLavoro() + "Relaz.rtf");
    EXPECT_TRUE(messaggi.contiene("Il file richiesto non è stato trovato"));
    p.apriConEditor(p.contesto().cartellaLavoro() + "dati.cm2");
    p.apriDirLav();
    p.apriDirInst();
    EXPECT_EQ(finestre.avvii, (std::vector<std::string>{radice.file("editor") + " [" + p.contesto().cartellaLavoro() + "dati.cm2]",
                                                        "apri " + p.contesto().cartellaLavoro(), "apri " + prog()}));
}

// An editor that is there but does not start: the user learns it, with the
// full path of the file to open by hand.
TEST_F(ProgGenTest, AnEditorThatDoesNotStartIsTold)
{
    p.avvio();
    scriviFile(radice.file("editor"), "");
    {
        OpzioniProgramma nuoveOpzioni = p.contesto().opzioni();
        nuoveOpzioni.percorsoEditor = radice.file("editor");
        p.contesto().impostaOpzioni(nuoveOpzioni);
    }
    finestre.avvioRiesce = false;
    messaggi.svuota();
    p.apriConEditor(p.contesto().cartellaLavoro() + "dati.cm2");
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].titolo, "Errore");
    EXPECT_TRUE(messaggi.contiene(radice.file("editor")));
    EXPECT_TRUE(messaggi.contiene(p.contesto().cartellaLavoro() + "dati.cm2"));
}

// The editor command on an empty page says when there is no editor to
// start, or when it does not start, instead of doing nothing.
TEST_F(ProgGenTest, TheEditorCommandTellsAnEditorThatCannotStart)
{
    p.avvio();
    {
        OpzioniProgramma nuoveOpzioni = p.contesto().opzioni();
        nuoveOpzioni.tipoEditor = 2;
        nuoveOpzioni.percorsoEditor.clear();
        p.contesto().impostaOpzioni(nuoveOpzioni);
    }
    messaggi.svuota();
    p.apriEditor();
    EXPECT_TRUE(messaggi.contiene("Editor non trovato nella directory indicata."));
    {
        OpzioniProgramma nuoveOpzioni = p.contesto().opzioni();
        nuoveOpzioni.percorsoEditor = radice.file("editor");
        p.contesto().impostaOpzioni(nuoveOpzioni);
    }
    finestre.avvioRiesce = false;
    messaggi.svuota();
    p.apriEditor();
    EXPECT_TRUE(messaggi.contiene("Impossibile avviare l'editor " + radice.file("editor")));
    finestre.avvioRiesce = true;
    messaggi.svuota();
    p.apriEditor();
    EXPECT_TRUE(messaggi.messaggi.empty());
}

TEST_F(ProgGenTest, ResultFilesAreDeleted)
{
    p.avvio();
    for (const char *nome : {"Relaz.rtf", "Ris.rtf", "risult.ris", "Distinta.rtf", "current.krt"})
        scriviFile(p.contesto().cartellaLavoro() + nome, "x");
    p.cancellaRisultati();
    EXPECT_EQ(contenuto(p.contesto().cartellaLavoro()), con(kFileLavoro, {".lavoro.lock", "current.krt"}));
}

// Without an override the backup after a save is the rolling zip backup.
TEST_F(ProgGenTest, TheSaveCommandMakesTheRollingBackup)
{
    class SenzaFinestra : public LavoroFulcra
    {
    public:
        using LavoroFulcra::LavoroFulcra;
    } l(&finestre);
    l.impostaCartellaProgramma(prog());
    l.avvio();
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_TRUE(esisteFile(cartella("ponte") + "Backup/ponte_0001.zip"));
    l.contesto().setDirty();
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_TRUE(esisteFile(cartella("ponte") + "Backup/ponte_0002.zip"));
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Box), 0u);
}

// ---- saving and opening jobs on disk ----

namespace {

// The program with the real rolling backup.
class LavoroConBackup : public LavoroFulcra
{
public:
    using LavoroFulcra::LavoroFulcra;
};

} // namespace

// The name is completed with ".cmb" before anything is checked, so a name
// with a dot ("Edificio 2.0", which the file dialog takes for a name with
// an extension) meets the overwrite question; so does a work folder left
// without its document. No keeps every file and shows the dialog again.
TEST_F(ProgGenTest, SaveAsAsksBeforeWritingOverAJobOfTheCompletedName)
{
    p.avvio();
    const struct
    {
        const char *nome;
        bool documento, cartella;
    } casi[] = {{"Edificio 2.0", true, true}, {"Ponte km 12.5", true, false}, {"orfano", false, true}};
    for (const auto &c : casi) {
        if (c.cartella) {
            ::mkdir(cartella(c.nome).c_str(), 0755);
            scriviFile(cartella(c.nome) + "dati.cm2", "record di prima");
            scriviFile(cartella(c.nome) + "current.krt", "valori di prima");
        }
        if (c.documento)
            scriviFile(lavoro(c.nome), "");
    }
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.svuota();
        finestre.salvataggi.clear();
        finestre.fileDaSalvare.push_back(lavori() + c.nome); // as the dialog gives it back
        messaggi.rispondi(IDNO);
        EXPECT_FALSE(p.salvaLavoroConNome(false)); // No, then Cancel
        ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Box), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo,
                  "Il lavoro esiste già. Vuoi sovrascrivere i dati? Premere NO, per salvare con un altro nome.");
        EXPECT_EQ(finestre.salvataggi.size(), 2u); // the dialog came back
        EXPECT_TRUE(p.contesto().lavoroSenzaNome());
        EXPECT_EQ(esisteFile(lavoro(c.nome)), c.documento);
        if (c.cartella) {
            EXPECT_EQ(leggiFile(cartella(c.nome) + "dati.cm2"), "record di prima");
            EXPECT_EQ(leggiFile(cartella(c.nome) + "current.krt"), "valori di prima");
        }
        EXPECT_FALSE(esisteFile(lavori() + c.nome));
    }
    // Yes writes the job over the old one.
    messaggi.svuota();
    riempiModello(p.modello(), 4);
    finestre.fileDaSalvare.push_back(lavori() + "Edificio 2.0");
    messaggi.rispondi(IDYES);
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    EXPECT_EQ(p.percorsoDocumento(), lavoro("Edificio 2.0"));
    EXPECT_EQ(p.contesto().nomeLavoro(), "Edificio 2.0");
    EXPECT_FALSE(esisteFile(cartella("Edificio 2.0") + "current.krt"));
    EXPECT_EQ(leggiFile(cartella("Edificio 2.0") + "dati.cm2").size(), 84u);
    // A new name asks nothing.
    messaggi.svuota();
    finestre.fileDaSalvare.push_back(lavori() + "nuovo");
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// Only "<name>.cmb" is a job document: any other file beside a work folder
// of its name is refused by Open (a path or the dialog), the command line
// and Delete job, and nothing is touched; a path given is refused before
// the save question.
TEST_F(ProgGenTest, OnlyACmbFileIsAJobDocument)
{
    const struct
    {
        const char *percorso;
        bool documento;
    } nomi[] = {{"/l/ponte.cmb", true},  {"/l/PONTE.CMB", true},     {"ponte.cmb", true},
                {"/l/a.b.cmb", true},    {"/l/ponte.rtf", false},    {"/l/.cmb", false},
                {"/l/ponte", false},     {"/l/ponte.cmb.rtf", false}, {"/l/ponte.lav", false},
                {"/l/x.cmb/", false},    {"", false}};
    for (const auto &n : nomi)
        EXPECT_EQ(documentoLavoro(n.percorso), n.documento) << n.percorso;

    avviaConLavoro(p, "ponte");
    finestre.fileDaSalvare.push_back(lavoro("viadotto"));
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    scriviFile(lavori() + "ponte.rtf", "relazione");
    const std::vector<std::string> delPonte = contenuto(cartella("ponte"));
    p.contesto().setDirty();

    messaggi.svuota();
    EXPECT_EQ(p.apriLavoro(lavori() + "ponte.rtf"), 0);
    ASSERT_EQ(messaggi.messaggi.size(), 1u); // no save question
    EXPECT_EQ(messaggi.messaggi[0].testo, "Impossibile aprire il lavoro: " + lavori() +
                                              "ponte.rtf non è un file di lavoro (*.cmb).");
    EXPECT_EQ(p.percorsoDocumento(), lavoro("viadotto"));
    EXPECT_TRUE(p.contesto().isDirty());

    // Through the dialog: refused, and the dialog comes back.
    messaggi.svuota();
    messaggi.rispondi(IDNO);
    finestre.aperture.clear();
    finestre.fileDaAprire.push_back(lavori() + "ponte.rtf");
    EXPECT_EQ(p.apriLavoro(), 0);
    EXPECT_EQ(finestre.aperture.size(), 2u);
    EXPECT_TRUE(messaggi.contiene("non è un file di lavoro"));
    EXPECT_EQ(p.percorsoDocumento(), lavoro("viadotto"));

    messaggi.svuota();
    messaggi.rispondi(IDYES);
    finestre.fileDaAprire.push_back(lavori() + "ponte.rtf");
    p.eliminaLavoro();
    ASSERT_EQ(messaggi.messaggi.size(), 1u); // no question either
    EXPECT_EQ(messaggi.messaggi[0].testo, "Impossibile eliminare il lavoro: " + lavori() +
                                              "ponte.rtf non è un file di lavoro (*.cmb).");
    messaggi.risposte.clear();

    p.contesto().clearDirty();
    p.chiusura();
    LavoroProva dopo(&finestre);
    dopo.impostaCartellaProgramma(prog());
    messaggi.svuota();
    dopo.avvio(lavori() + "ponte.rtf");
    EXPECT_TRUE(dopo.contesto().lavoroSenzaNome());
    EXPECT_TRUE(messaggi.contiene("ponte.rtf non è un file di lavoro"));

    EXPECT_EQ(leggiFile(lavori() + "ponte.rtf"), "relazione");
    EXPECT_EQ(contenuto(cartella("ponte")), delPonte);
    EXPECT_TRUE(esisteFile(lavoro("ponte")));
}

// A name typed with "/" names a folder that does not exist: refused, and
// no folder is made.
TEST_F(ProgGenTest, SaveAsIntoAFolderThatDoesNotExistIsRefused)
{
    p.avvio();
    finestre.fileDaSalvare.push_back(lavori() + "Edificio 3/4");
    EXPECT_FALSE(p.salvaLavoroConNome(false)); // refused, then Cancel
    ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo,
              "Impossibile salvare il lavoro: la cartella " + lavori() + "Edificio 3/ non esiste.");
    EXPECT_EQ(finestre.salvataggi.size(), 2u);
    EXPECT_FALSE(esisteDir(lavori() + "Edificio 3"));
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());
    EXPECT_EQ(contenuto(lavori()), std::vector<std::string>{});
}

// No to the save question, then Cancel in the Open dialog: the untitled job
// stays as it was, its files, its data and its changes.
TEST_F(ProgGenTest, CancelInTheOpenDialogKeepsTheUntitledJob)
{
    p.avvio();
    scriviFile(p.contesto().cartellaLavoro() + "current.krt", "valori");
    riempiModello(p.modello(), 5);
    const std::string modello = descrizioneModello(p.modello());
    p.contesto().setDirty();
    messaggi.rispondi(IDNO);
    EXPECT_EQ(p.apriLavoro(), 0);
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());
    EXPECT_TRUE(esisteFile(senzanome()));
    EXPECT_EQ(leggiFile(p.contesto().cartellaLavoro() + "current.krt"), "valori");
    EXPECT_EQ(leggiFile(p.contesto().cartellaLavoro() + "dati.cm2").size(), 84u);
    EXPECT_EQ(descrizioneModello(p.modello()), modello);
    EXPECT_TRUE(p.contesto().isDirty());
    // Once another job is open the untitled one goes.
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    LavoroProva altro(&finestre);
    altro.impostaCartellaProgramma(radice.file("altro/"));
    altro.avvio();
    ASSERT_TRUE(altro.salvaLavoroConNome(false));
    altro.chiusura();
    messaggi.rispondi(IDNO);
    EXPECT_EQ(p.apriLavoro(lavoro("ponte")), 1);
    EXPECT_FALSE(esisteFile(senzanome()));
    EXPECT_TRUE(contenuto(prog() + "Senzanome.lav/").empty());
}

// Save as over a job whose counter was lost with its files: the backups
// go on after the highest number already in "Backup/".
TEST_F(ProgGenTest, BackupNumbersGoOnAfterSaveAsOverAJob)
{
    LavoroConBackup l(&finestre);
    l.impostaCartellaProgramma(prog());
    l.avvio();
    finestre.fileDaSalvare.push_back(lavoro("altro"));
    ASSERT_TRUE(l.comandoSalva());
    for (int i = 0; i < 4; ++i) {
        l.contesto().setDirty();
        ASSERT_TRUE(l.comandoSalva());
    }
    ASSERT_TRUE(esisteFile(cartella("altro") + "Backup/altro_0005.zip"));
    l.nuovoLavoro();
    messaggi.rispondi(IDYES);
    finestre.fileDaSalvare.push_back(lavoro("altro"));
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_TRUE(esisteFile(cartella("altro") + "Backup/altro_0006.zip"));
    for (int n = 1; n <= 5; ++n)
        EXPECT_GT(leggiFile(cartella("altro") + formatta("Backup/altro_%04d.zip", n)).size(), 0u) << n;
    EXPECT_EQ(leggiFile(cartella("altro") + "dati.nbk"), std::string("\x06\0\0\0", 4));
}

// A backup that fails says so once, and the notice of a successful save
// and backup is not shown.
TEST_F(ProgGenTest, AFailedBackupSaysSoOnceWithoutTheNotice)
{
    LavoroConBackup l(&finestre);
    l.impostaCartellaProgramma(prog());
    l.avvio();
    finestre.fileDaSalvare.push_back(lavoro("ponte"));
    ASSERT_TRUE(l.comandoSalva());
    ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Avviso), 1u);
    cancellaAlbero(cartella("ponte") + "Backup/", "*.*");
    ::rmdir((cartella("ponte") + "Backup").c_str());
    scriviFile(cartella("ponte") + "Backup", "a file in the folder's place");
    messaggi.svuota();
    l.contesto().setDirty();
    EXPECT_TRUE(l.comandoSalva()); // the save itself succeeded
    EXPECT_FALSE(l.contesto().isDirty());
    ASSERT_EQ(messaggi.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(messaggi.contiene("Impossibile creare la directory: " + cartella("ponte") + "Backup"));
    EXPECT_EQ(messaggi.conta(MessaggioRegistrato::Avviso), 0u);
}

// A work folder that is a symbolic link is refused for Save as and Delete
// job: emptying it would empty what it points to.
TEST_F(ProgGenTest, AWorkFolderThatIsALinkIsRefused)
{
    avviaConLavoro(p, "vero");
    scriviFile(cartella("vero") + "current.krt", "valori");
    p.nuovoLavoro();
    ASSERT_EQ(::symlink(cartella("vero").c_str(), (lavori() + "collegato.lav").c_str()), 0);
    scriviFile(lavoro("collegato"), "");
    const std::vector<std::string> delVero = contenuto(cartella("vero"));

    messaggi.rispostaPredefinita = IDYES;
    finestre.fileDaSalvare.push_back(lavoro("collegato"));
    EXPECT_FALSE(p.salvaLavoroConNome(false)); // refused, then Cancel
    EXPECT_TRUE(messaggi.contiene("Impossibile salvare il lavoro: la cartella di lavoro " + lavori() +
                                  "collegato.lav/ è un collegamento simbolico."));
    EXPECT_TRUE(p.contesto().lavoroSenzaNome());

    messaggi.svuota();
    finestre.fileDaAprire.push_back(lavoro("collegato"));
    p.eliminaLavoro();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Impossibile eliminare il lavoro: la cartella di lavoro " + lavori() +
                                              "collegato.lav/ è un collegamento simbolico.");
    EXPECT_EQ(contenuto(cartella("vero")), delVero);
    EXPECT_EQ(leggiFile(cartella("vero") + "current.krt"), "valori");
    EXPECT_TRUE(esisteFile(lavoro("collegato")));
}

// Two copies of the program with different data folders: the job one of
// them has open is not opened, saved over, deleted or given on the command
// line in the other, and the other cannot touch its dirty marker. The lock
// goes with the job: when the first copy opens another job, or ends, the
// second may open it.
TEST_F(ProgGenTest, AJobOpenInAnotherCopyIsNotUsedThere)
{
    avviaConLavoro(p, "ponte");
    riempiModello(p.modello(), 2);
    ASSERT_TRUE(p.salvaLavoro());
    p.contesto().setDirty();
    const std::string lock = cartella("ponte") + ".lavoro.lock";
    ASSERT_TRUE(esisteFile(lock));
    const std::string prima = leggiFile(cartella("ponte") + "dati.cnd");

    InterfacciaLavoroFinta finestre2;
    LavoroProva seconda(&finestre2);
    seconda.impostaCartellaProgramma(radice.file("prog2/"));
    seconda.avvio();
    messaggi.svuota();
    const std::string inUso = "Il lavoro " + lavoro("ponte") + " è aperto in un'altra copia di Fulcra (processo " +
                              std::to_string(::getpid());

    EXPECT_EQ(seconda.apriLavoro(lavoro("ponte")), 0);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo.substr(0, inUso.size()), inUso);
    EXPECT_TRUE(messaggi.contiene("cartella dei dati " + prog()));
    EXPECT_TRUE(seconda.contesto().lavoroSenzaNome());

    messaggi.svuota();
    messaggi.rispostaPredefinita = IDYES;
    finestre2.fileDaSalvare.push_back(lavoro("ponte"));
    EXPECT_FALSE(seconda.salvaLavoroConNome(false));
    EXPECT_TRUE(messaggi.contiene(inUso));
    EXPECT_FALSE(messaggi.contiene("Il lavoro esiste già"));

    messaggi.svuota();
    finestre2.fileDaAprire.push_back(lavoro("ponte"));
    seconda.eliminaLavoro();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.contiene(inUso));
    seconda.chiusura();

    messaggi.svuota();
    LavoroProva terza(&finestre2);
    terza.impostaCartellaProgramma(radice.file("prog2/"));
    terza.avvio(lavoro("ponte"));
    EXPECT_TRUE(terza.contesto().lavoroSenzaNome());
    EXPECT_TRUE(messaggi.contiene(inUso));

    // Nothing of the first copy's job was touched.
    EXPECT_TRUE(esisteFile(cartella("ponte") + "isdirty.cm2"));
    EXPECT_TRUE(p.contesto().isDirty());
    EXPECT_EQ(leggiFile(cartella("ponte") + "dati.cnd"), prima);
    EXPECT_TRUE(esisteFile(lock));

    // The first copy opens another job: "ponte" is free.
    messaggi.rispostaPredefinita = IDNO;
    finestre.fileDaSalvare.push_back(lavoro("trave"));
    LavoroProva trave(&finestre);
    trave.impostaCartellaProgramma(radice.file("prog3/"));
    trave.avvio();
    ASSERT_TRUE(trave.salvaLavoroConNome(false));
    trave.chiusura();
    ASSERT_EQ(p.apriLavoro(lavoro("trave")), 1);
    EXPECT_FALSE(esisteFile(lock));
    messaggi.svuota();
    ASSERT_EQ(terza.apriLavoro(lavoro("ponte")), 1);
    EXPECT_TRUE(messaggi.messaggi.empty());
    // Now the first copy is the second opener.
    EXPECT_EQ(p.apriLavoro(lavoro("ponte")), 0);
    EXPECT_TRUE(messaggi.contiene("cartella dei dati " + radice.file("prog2/")));
    EXPECT_EQ(p.percorsoDocumento(), lavoro("trave"));
    // At the end of the second copy the lock goes.
    terza.chiusura();
    EXPECT_FALSE(esisteFile(lock));
    EXPECT_EQ(p.apriLavoro(lavoro("ponte")), 1);
}

// A lock left by a copy that no longer runs (a crash) is taken over.
TEST_F(ProgGenTest, AStaleLockIsTakenOver)
{
    avviaConLavoro(p, "ponte");
    p.chiusura();
    char computer[256] = {};
    ::gethostname(computer, sizeof computer - 1);
    scriviFile(cartella("ponte") + ".lavoro.lock",
               std::string("999999999\n") + computer + "\n/home/x/.local/share/fulcra/\n");
    LavoroProva dopo(&finestre);
    dopo.impostaCartellaProgramma(prog());
    EXPECT_EQ(dopo.apriLavoro(lavoro("ponte")), 1);
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_EQ(leggiFile(cartella("ponte") + ".lavoro.lock").substr(0, std::to_string(::getpid()).size() + 1),
              std::to_string(::getpid()) + "\n");
}

// The folder that holds the document is never made: when it is gone (a
// removed stick), the save fails and says so; only a missing work folder
// itself is made again.
TEST_F(ProgGenTest, ASaveNeverMakesTheFolderOfTheDocument)
{
    p.avvio();
    ::mkdir(radice.file("chiavetta/").c_str(), 0755);
    finestre.fileDaSalvare.push_back(radice.file("chiavetta/ponte.cmb"));
    ASSERT_TRUE(p.salvaLavoroConNome(false));
    std::filesystem::remove_all(radice.file("chiavetta"));
    messaggi.svuota();
    p.contesto().setDirty();
    EXPECT_FALSE(p.comandoSalva());
    EXPECT_TRUE(messaggi.contiene("Impossibile creare la directory: " + radice.file("chiavetta/ponte.lav")));
    EXPECT_FALSE(esisteDir(radice.file("chiavetta")));
    EXPECT_TRUE(p.contesto().modificato());

    ::mkdir(radice.file("chiavetta/").c_str(), 0755);
    EXPECT_TRUE(p.comandoSalva());
    EXPECT_TRUE(esisteFile(radice.file("chiavetta/ponte.lav/dati.cm2")));
}
