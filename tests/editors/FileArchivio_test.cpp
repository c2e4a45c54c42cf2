// The archive manager's file commands: export, import, open, save as and
// save as default, on archive files made by hand.
#include "GestoreArchivioDiProva.h"
#include "editors/FileArchivio.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>

namespace {

using Nomi = std::vector<std::string>;

struct Gestore : GestoreArchivioDiProva
{
    using GestoreArchivioDiProva::GestoreArchivioDiProva;
    // The import's second manager: what it is shown, then the script.
    std::vector<std::string> mostrati;
    std::function<int(GestElemArcBaseNew &, std::vector<std::string> &)> secondo;
    FileArchivio file{comandi, [this](GestElemArcBaseNew &s, const std::string &percorso, std::vector<std::string> &n) {
                          mostrati.push_back(percorso);
                          return secondo ? secondo(s, n) : 2;
                      }};

    std::string libreria(const char *nome) const { return p.contesto.cartellaLibreria() + nome; }
};

const char *const kFiltro = "File Archivio Tipologie di carico e coefficienti combinazioni (*.tcd)|*.tcd";

} // namespace

TEST(FileArchivio, TheFileDialogsOpenInTheLibrary)
{
    Gestore g({"A"});
    EXPECT_EQ(g.file.filtro(), kFiltro);
    EXPECT_FALSE(g.file.esporta({1}));
    EXPECT_FALSE(g.file.importa());
    EXPECT_FALSE(g.file.apri());
    EXPECT_FALSE(g.file.salvaConNome());
    ASSERT_EQ(g.dialoghi.chiamate.size(), 4u);
    const char *const tipi[] = {"apri", "apri", "apri", "salva"};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto &c = g.dialoghi.chiamate[i];
        EXPECT_EQ(c.tipo, tipi[i]);
        EXPECT_EQ(c.titolo, i < 3 ? "Selezionare l'archivio" : "Inserire il nome dell'archivio");
        EXPECT_EQ(c.filtro, kFiltro);
        EXPECT_EQ(c.estensione, "tcd");
        EXPECT_EQ(c.cartellaIniziale, g.p.contesto.cartellaLibreria());
    }
    // Cancelled dialogs change nothing.
    EXPECT_EQ(nomiLista(g.tipi), Nomi{"A"});
    EXPECT_FALSE(g.p.contesto.isDirty());
    EXPECT_TRUE(g.m.messaggi.empty());
}

TEST(FileArchivio, ExportAppendsToTheFileAndKeepsItsOwnTypes)
{
    Gestore g({"A", "B", "C"});
    const std::string f = g.libreria("mio.tcd");
    scriviFile(f, recordTipo(1, "X", "primo") + recordTipo(2, "Y", "secondo", CARICO_VAR));
    g.dialoghi.fileDaAprire = f;
    EXPECT_FALSE(g.file.esporta({1, 3}));
    EXPECT_EQ(leggiFile(f), recordTipo(1, "X", "primo") + recordTipo(2, "Y", "secondo", CARICO_VAR) +
                                recordTipo(3, "A", "descr A") + recordTipo(4, "C", "descr C"));
    // The job's load types stay as they were.
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B", "C"}));
    EXPECT_FALSE(g.p.contesto.isDirty());
}

TEST(FileArchivio, ExportAsksANewNameForANameTheFileHolds)
{
    Gestore g({"A", "B"});
    const std::string f = g.libreria("mio.tcd");
    scriviFile(f, recordTipo(1, "a", "nel file"));
    g.dialoghi.fileDaAprire = f;
    // The name input cancelled: only that type is skipped.
    g.dialoghi.nomi.push_back(std::nullopt);
    g.file.esporta({1, 2});
    EXPECT_TRUE(g.m.contiene("Il nome A esiste già nell'archivio. Inserire un nuovo nome."));
    EXPECT_EQ(leggiFile(f), recordTipo(1, "a", "nel file") + recordTipo(2, "B", "descr B"));
    EXPECT_FALSE(g.p.contesto.isDirty());
    // A new name: exported under it, and the job is marked.
    g.dialoghi.nomi.push_back(std::string("A2"));
    g.file.esporta({1});
    EXPECT_EQ(leggiFile(f), recordTipo(1, "a", "nel file") + recordTipo(2, "B", "descr B") +
                                recordTipo(3, "A2", "descr A"));
    EXPECT_EQ(g.dialoghi.chiamate.back().testo, "A");
    EXPECT_TRUE(g.p.contesto.isDirty());
}

// The name asked anew is compared with the file being written: a name
// that the file holds asks before its load type is replaced.
TEST(FileArchivio, ExportComparesTheNewNameWithTheFile)
{
    Gestore g({"A"});
    const std::string f = g.libreria("mio.tcd");
    scriviFile(f, recordTipo(1, "A", "uno") + recordTipo(2, "Z", "due"));
    g.dialoghi.fileDaAprire = f;
    g.dialoghi.nomi.push_back(std::string("Z"));
    g.m.rispondi(IDNO); // keep Z: ask again
    g.dialoghi.nomi.push_back(std::string("Z"));
    g.m.rispondi(IDYES);
    g.file.esporta({1});
    EXPECT_EQ(g.dialoghi.chiamate.size(), 3u); // the file dialog, the name twice
    EXPECT_EQ(leggiFile(f), recordTipo(1, "A", "uno") + recordTipo(2, "Z", "descr A"));
}

TEST(FileArchivio, ExportAndImportLeaveAFileTheyCannotReadWhole)
{
    const std::string guasti[] = {
        recordTipo(1, "X", "primo") + std::string("\x81\x00\x00", 3), // a cut record after a whole one
        std::string("testo qualsiasi, non un archivio"),
    };
    for (const std::string &contenuto : guasti) {
        Gestore g({"A"});
        const std::string f = g.libreria("guasto.tcd");
        scriviFile(f, contenuto);
        g.dialoghi.fileDaAprire = f;
        EXPECT_FALSE(g.file.esporta({1}));
        EXPECT_EQ(leggiFile(f), contenuto);
        EXPECT_TRUE(g.m.contiene("non contiene un archivio di tipologie di carico leggibile per intero"));
        g.m.svuota();
        EXPECT_FALSE(g.file.importa());
        EXPECT_TRUE(g.mostrati.empty());
        EXPECT_EQ(leggiFile(f), contenuto);
        EXPECT_TRUE(g.m.contiene("non contiene un archivio di tipologie di carico leggibile per intero"));
        EXPECT_EQ(nomiLista(g.tipi), Nomi{"A"});
    }
}

TEST(FileArchivio, ExportReportsAFileThatCannotBeRead)
{
    Gestore g({"A"});
    const std::string f = g.libreria("chiuso.tcd");
    scriviFile(f, recordTipo(1, "X", ""));
    ::chmod(f.c_str(), 0);
    ::chmod(g.p.dir.path().c_str(), 0755);
    ::chmod(g.p.contesto.cartellaLibreria().c_str(), 0777);
    g.dialoghi.fileDaAprire = f;
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        g.file.esporta({1});
        return m.contiene("Impossibile leggere l'archivio " + f);
    });
    ::chmod(f.c_str(), 0644);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leggiFile(f), recordTipo(1, "X", ""));
}

// An archive whose load type carries the largest ID a file holds: the
// load types exported into it take IDs that no load type holds, so the
// file written reads back whole, with every load type.
TEST(FileArchivio, ExportIntoAnArchiveAtTheLargestIdLosesNothing)
{
    Gestore g({"A", "B", "C"});
    const std::string f = g.libreria("pieno.tcd");
    const std::int32_t ultimo = ListaFile::kIDMassimoFile;
    scriviFile(f, recordTipo(ultimo, "X", "ultimo"));
    g.dialoghi.fileDaAprire = f;
    EXPECT_FALSE(g.file.esporta({1, 3}));
    EXPECT_EQ(leggiFile(f), recordTipo(ultimo, "X", "ultimo") + recordTipo(1, "A", "descr A") +
                                recordTipo(2, "C", "descr C"));
    GestTipoCondiz letta(g.p.contesto);
    std::string errore;
    EXPECT_TRUE(FileArchivio::leggiArchivioIntero(letta, f, errore)) << errore;
    EXPECT_EQ(nomiLista(letta), (Nomi{"A", "C", "X"}));
    EXPECT_EQ(letta.esitoStream(), ListaFile::EsitoStream::intero);
    EXPECT_TRUE(g.m.messaggi.empty());
}

TEST(FileArchivio, ImportAppendsTheSelectedTypesAndRewritesTheFile)
{
    Gestore g({"A"});
    const std::string f = g.libreria("altro.tcd");
    scriviFile(f, recordTipo(1, "P", "pi") + recordTipo(2, "Q", "qu") + recordTipo(3, "R", "erre"));
    g.dialoghi.fileDaAprire = f;
    g.secondo = [](GestElemArcBaseNew &s, std::vector<std::string> &nomi) {
        EXPECT_EQ(nomiLista(s), (Nomi{"P", "Q", "R"}));
        // Edited in the second manager, then imported.
        static_cast<GestTipoCondiz &>(s).cercaTipo("R")->descrizione = "modificata";
        nomi = {"R", "P"};
        return 1;
    };
    EXPECT_TRUE(g.file.importa());
    EXPECT_EQ(g.mostrati, Nomi{f});
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "R", "P"}));
    EXPECT_EQ(g.tipi.cercaTipo("R")->descrizione, "modificata");
    EXPECT_TRUE(g.p.contesto.isDirty());
    EXPECT_EQ(leggiFile(f), recordTipo(1, "P", "pi") + recordTipo(2, "Q", "qu") + recordTipo(3, "R", "modificata"));
}

TEST(FileArchivio, ImportAsksANewNameForANameTheJobHolds)
{
    Gestore g({"A", "P"});
    const std::string f = g.libreria("altro.tcd");
    scriviFile(f, recordTipo(1, "P", "dal file"));
    g.dialoghi.fileDaAprire = f;
    g.secondo = [](GestElemArcBaseNew &, std::vector<std::string> &nomi) {
        nomi = {"P"};
        return 1;
    };
    g.dialoghi.nomi.push_back(std::string("P2"));
    EXPECT_TRUE(g.file.importa());
    EXPECT_TRUE(g.m.contiene("Il nome P esiste già nell'archivio. Inserire un nuovo nome."));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "P", "P2"}));
    EXPECT_EQ(g.tipi.cercaTipo("P")->descrizione, "descr P");
    EXPECT_EQ(g.tipi.cercaTipo("P2")->descrizione, "dal file");
}

// Cancel in the second manager writes nothing: a load type deleted or
// changed there is still in the file.
TEST(FileArchivio, ACancelledImportLeavesTheFileAsItWas)
{
    Gestore g({"A"});
    const std::string f = g.libreria("altro.tcd");
    const std::string contenuto = recordTipo(1, "P", "pi") + recordTipo(2, "Q", "qu");
    scriviFile(f, contenuto);
    g.dialoghi.fileDaAprire = f;
    g.secondo = [](GestElemArcBaseNew &s, std::vector<std::string> &nomi) {
        s.eliminaNome("P");
        static_cast<GestTipoCondiz &>(s).cercaTipo("Q")->descrizione = "cambiata";
        nomi = {"Q"};
        return 2;
    };
    EXPECT_FALSE(g.file.importa());
    EXPECT_EQ(nomiLista(g.tipi), Nomi{"A"});
    EXPECT_FALSE(g.p.contesto.isDirty());
    EXPECT_EQ(leggiFile(f), contenuto);
}

TEST(FileArchivio, OpenReplacesTheJobsTypesAndKeepsTheConditionsNames)
{
    Gestore g({"A", "B"});
    auto k = g.modello.condizioni.nuovaCondizione();
    k->setId(1);
    k->setNome("C1");
    k->nomeTipo = "Y";
    const auto *c1 = static_cast<const Condizione2 *>(g.modello.condizioni.insertEl(std::move(k)));
    ASSERT_NE(c1, nullptr);
    g.modello.condizioni.assegnaTipologie();
    EXPECT_EQ(c1->tipo(), nullptr);
    const std::string f = g.libreria("altro.tcd");
    scriviFile(f, recordTipo(1, "X", "ics") + recordTipo(2, "Y", "ipsilon", CARICO_VAR));
    g.dialoghi.fileDaAprire = f;
    EXPECT_TRUE(g.file.apri());
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"X", "Y"}));
    EXPECT_TRUE(g.p.contesto.isDirty());
    EXPECT_EQ(c1->nomeTipo, "Y");
    ASSERT_NE(c1->tipo(), nullptr);
    EXPECT_EQ(c1->tipo()->descrizione, "ipsilon");
    EXPECT_EQ(leggiFile(f), recordTipo(1, "X", "ics") + recordTipo(2, "Y", "ipsilon", CARICO_VAR));
}

TEST(FileArchivio, OpenOfAnEmptyFileEmptiesTheArchive)
{
    Gestore g({"A"});
    const std::string f = g.libreria("vuoto.tcd");
    scriviFile(f, "");
    g.dialoghi.fileDaAprire = f;
    EXPECT_TRUE(g.file.apri());
    EXPECT_TRUE(g.tipi.isVuota());
}

TEST(FileArchivio, OpenLeavesTheJobsTypesWhenTheFileGivesNone)
{
    Gestore g({"A", "B"});
    g.tipi.cercaTipo("B")->psi0 = 0.6;
    const std::string f = g.libreria("guasto.tcd");
    scriviFile(f, "non un archivio");
    g.dialoghi.fileDaAprire = f;
    EXPECT_FALSE(g.file.apri());
    EXPECT_TRUE(g.m.contiene("non contiene un archivio di tipologie di carico leggibile per intero"));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B"}));
    EXPECT_EQ(g.tipi.cercaTipo("B")->psi0, 0.6);
    EXPECT_TRUE(g.tipi.verificaCoerenza());
    EXPECT_FALSE(g.p.contesto.isDirty());
    // A path that is not there: nothing at all.
    g.m.svuota();
    g.dialoghi.fileDaAprire = g.libreria("manca.tcd");
    EXPECT_FALSE(g.file.apri());
    EXPECT_TRUE(g.m.messaggi.empty());
    EXPECT_EQ(g.tipi.contaElementi(), 2);
}

// Open takes only whole load-type records with values in their ranges:
// the job's conditions file opened by mistake, one good record followed
// by stray bytes, a kind or a factor out of range are refused, naming the
// file, and the job's load types stay as they were.
TEST(FileArchivio, OpenRefusesAFileThatIsNotWholeLoadTypeRecords)
{
    auto condizione = [](std::int32_t id, const char *nome, const char *tipo) {
        return RecordAMano(122).i32(0, 130).i32(4, id).testo(8, nome).testo(38, "descrizione").testo(89, tipo)
            .u8(119, 1).u8(120, 0).u8(121, 1).byte();
    };
    auto conTipo = [](std::int32_t tipo) { return recordTipo(1, "X", "", tipo); };
    std::string fattoreFuori = recordTipo(1, "X", ""); // psi0 at offset 157
    fattoreFuori.replace(157, 8, RecordAMano(8).f64(0, 7e-310).byte());
    std::string negativo = recordTipo(1, "X", "");
    negativo.replace(109, 8, RecordAMano(8).f64(0, -1.0).byte());
    struct Caso
    {
        const char *nome;
        std::string contenuto;
    };
    const Caso casi[] = {
        {"dati.cnd", condizione(1, "G1", "A") + condizione(2, "Q1", "Qab") + condizione(3, "E", "Ex")},
        {"stray bytes", recordTipo(1, "X", "ics") + std::string(40, '\x7f')},
        {"kind 65", conTipo(65)},
        {"factor 7e-310", fattoreFuori},
        {"negative factor", negativo},
        {"no name", recordTipo(1, "", "senza nome")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Gestore g({"A", "B", "C"});
        g.tipi.cercaTipo("B")->psi0 = 0.6;
        const std::string f = g.libreria("dati.cnd");
        scriviFile(f, c.contenuto);
        g.dialoghi.fileDaAprire = f;
        EXPECT_FALSE(g.file.apri());
        EXPECT_TRUE(g.m.contiene("Il file " + f + " non contiene un archivio di tipologie di carico leggibile per "
                                                  "intero"));
        EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B", "C"}));
        EXPECT_EQ(g.tipi.cercaTipo("B")->psi0, 0.6);
        EXPECT_TRUE(g.tipi.verificaCoerenza());
        EXPECT_FALSE(g.p.contesto.isDirty());
        EXPECT_EQ(leggiFile(f), c.contenuto);
    }
    // The values a load type may hold at their ends are taken.
    Gestore g({"A"});
    std::string estremi = recordTipo(1, "X", "ics", CARICO_ETY);
    estremi.replace(93, 4, RecordAMano(4).i32(0, VAR_TERMICO).byte());
    estremi.replace(97, 4, RecordAMano(4).i32(0, DURATA_ISTANTANEA).byte());
    estremi.replace(117, 8, RecordAMano(8).f64(0, 10.0).byte());
    estremi.replace(221, 1, std::string(1, '\x01'));
    const std::string f = g.libreria("estremi.tcd");
    scriviFile(f, estremi + recordTipo(2, "Y", "", CARICO_NON_DEFINITO));
    g.dialoghi.fileDaAprire = f;
    EXPECT_TRUE(g.file.apri());
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"X", "Y"}));
    EXPECT_EQ(g.tipi.cercaTipo("X")->gammaSfavStr, 10.0);
}

TEST(FileArchivio, SaveAsWritesTheJobsTypesWithoutMarkingTheJob)
{
    Gestore g({"A", "B"});
    const std::string f = g.libreria("copia.tcd");
    g.dialoghi.fileDaSalvare = f;
    EXPECT_TRUE(g.file.salvaConNome());
    EXPECT_EQ(leggiFile(f), recordTipo(1, "A", "descr A") + recordTipo(2, "B", "descr B"));
    EXPECT_FALSE(g.p.contesto.isDirty());
    EXPECT_EQ(g.dialoghi.chiamate.at(0).testo, ""); // no name proposed
}

TEST(FileArchivio, AFileThatCannotBeWrittenIsReportedAndKept)
{
    Gestore g({"A"});
    const std::string f = g.libreria("copia.tcd");
    scriviFile(f, "vecchio");
    ::chmod(g.p.dir.path().c_str(), 0755);
    ::chmod(g.p.contesto.cartellaLibreria().c_str(), 0555);
    ::chmod(f.c_str(), 0444);
    g.dialoghi.fileDaSalvare = f;
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        m.rispostaPredefinita = IDYES;
        return !g.file.salvaConNome() && !g.file.salvaPredefinito() &&
               m.contiene("Impossibile scrivere il file: " + f) &&
               m.contiene("Impossibile scrivere il file: " + g.libreria("LibDefault.tcd"));
    });
    ::chmod(g.p.contesto.cartellaLibreria().c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leggiFile(f), "vecchio");
}

// The default library is replaced only after a question that names it;
// No leaves the library as it was.
TEST(FileArchivio, SaveAsDefaultAsksThenWritesTheLibrary)
{
    Gestore g({"A"});
    const std::string libreria = g.libreria("LibDefault.tcd");
    scriviFile(libreria, recordTipo(1, "Vecchia", "libreria"));
    g.m.rispondi(IDNO);
    EXPECT_FALSE(g.file.salvaPredefinito());
    ASSERT_EQ(g.m.messaggi.size(), 1u);
    EXPECT_EQ(g.m.messaggi[0].testo, "L'archivio predefinito " + libreria +
                                         ", dal quale ogni nuovo lavoro prende le sue tipologie di carico, verrà "
                                         "sostituito con le tipologie di questo archivio. Vuoi continuare?");
    EXPECT_EQ(g.m.messaggi[0].flags & 0xF, unsigned(MB_YESNO));
    EXPECT_EQ(leggiFile(libreria), recordTipo(1, "Vecchia", "libreria"));
    g.m.rispondi(IDYES);
    EXPECT_TRUE(g.file.salvaPredefinito());
    EXPECT_EQ(leggiFile(libreria), recordTipo(1, "A", "descr A"));
    EXPECT_TRUE(g.dialoghi.chiamate.empty());
    EXPECT_FALSE(g.p.contesto.isDirty());
    // An empty archive gives a library without load types; a missing
    // library folder is made.
    Gestore vuoto;
    ::rmdir(vuoto.p.contesto.cartellaLibreria().c_str());
    vuoto.m.rispondi(IDYES);
    EXPECT_TRUE(vuoto.file.salvaPredefinito());
    EXPECT_TRUE(esisteFile(vuoto.libreria("LibDefault.tcd")));
    EXPECT_EQ(leggiFile(vuoto.libreria("LibDefault.tcd")), "");
}

namespace {
// An archive of another kind than the load types.
class AltroArchivio : public GestTipoCondiz
{
public:
    explicit AltroArchivio(ContestoLavoro &c) : GestTipoCondiz(c) { setEstensione("arc"); }
};
} // namespace

TEST(FileArchivio, OnlyLoadTypeArchivesAreImportedOrExported)
{
    ContestoProva p;
    AltroArchivio altro(p.contesto);
    aggiungiTipo(altro, "A");
    DialoghiArchivioFinti dialoghi;
    MessaggiRegistrati m;
    ComandiArchivio comandi(altro, dialoghi);
    bool mostrato = false;
    FileArchivio file(comandi, [&](GestElemArcBaseNew &, const std::string &, std::vector<std::string> &) {
        mostrato = true;
        return 1;
    });
    const std::string f = p.contesto.cartellaLibreria() + "x.tcd";
    scriviFile(f, recordTipo(1, "X", ""));
    dialoghi.fileDaAprire = f;
    file.esporta({1});
    file.importa();
    EXPECT_TRUE(m.contiene("ErDlgArc TDlgArchiviNew::ButtonEspClick() arc"));
    EXPECT_TRUE(m.contiene("ErDlgArc TDlgArchiviNew::ButtonImpClick() arc"));
    EXPECT_EQ(m.conta(MessaggioRegistrato::Segnalazione), 2u);
    EXPECT_FALSE(mostrato);
    EXPECT_EQ(leggiFile(f), recordTipo(1, "X", ""));
}

// The job's load types and the archive files follow one rule for factors:
// one that is not a number, infinite, negative, above 10 or a stray tiny
// value is no factor the program wrote. The archive refuses the whole file
// and leaves the job's load types; the job's own file keeps the load types
// before that record and is told as damaged. Both say why. (The archive
// also refuses kinds and names out of range, telling why.)
TEST(FileArchivio, TheJobAndTheArchiveRefuseTheSameLoadTypes)
{
    auto fattore = [](double x) { // psi0 at offset 157
        std::string r = recordTipo(2, "X", "ics");
        r.replace(157, 8, RecordAMano(8).f64(0, x).byte());
        return r;
    };
    const std::string tipo = "la tipologia di carico X ha un coefficiente non valido (";
    struct Caso
    {
        const char *nome;
        std::string record;
        std::string motivo;
    };
    const Caso casi[] = {
        {"NaN", fattore(std::numeric_limits<double>::quiet_NaN()), tipo + "nan)"},
        {"infinity", fattore(std::numeric_limits<double>::infinity()), tipo + "inf)"},
        {"1e300", fattore(1e300), tipo + "1e+300)"},
        {"negative", fattore(-1.0), tipo + "-1)"},
        {"7e-310", fattore(7e-310), tipo + "7e-310)"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Gestore g({"A", "B"});
        const std::string file = recordTipo(1, "G", "") + c.record + recordTipo(3, "H", "");

        // The job's own file.
        GestTipoCondiz lavoro(g.p.contesto);
        const std::string tcd = g.p.lavoro("dati.tcd");
        scriviFile(tcd, file);
        EXPECT_EQ(lavoro.leggiFileNew(), 1);
        EXPECT_EQ(nomiLista(lavoro), (Nomi{"G"}));
        EXPECT_EQ(lavoro.statoFile(tcd), ListaFile::StatoFile::danneggiato);
        ASSERT_EQ(g.m.messaggi.size(), 1u);
        EXPECT_TRUE(g.m.contiene("Il file " + tcd + " è danneggiato o incompleto"));
        EXPECT_TRUE(g.m.contiene(c.motivo));

        // The same bytes as an archive file.
        g.m.svuota();
        const std::string f = g.libreria("archivio.tcd");
        scriviFile(f, file);
        g.dialoghi.fileDaAprire = f;
        EXPECT_FALSE(g.file.apri());
        ASSERT_EQ(g.m.messaggi.size(), 1u);
        EXPECT_TRUE(g.m.contiene("Il file " + f + " non contiene un archivio di tipologie di carico"));
        EXPECT_TRUE(g.m.contiene(c.motivo));
        EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B"}));
        EXPECT_FALSE(g.p.contesto.isDirty());
    }
    const Caso estranei[] = {
        {"kind 65", recordTipo(2, "X", "ics", 65),
         "Il primo elemento non letto comincia al byte 222: la tipologia di carico X ha un tipo, un sottotipo, una "
         "classe di durata o un indicatore non valido."},
        {"no name", recordTipo(2, "", "senza nome"),
         "Il primo elemento non letto comincia al byte 222: una tipologia di carico ha un nome vuoto o un testo "
         "con caratteri di controllo."},
    };
    for (const Caso &c : estranei) {
        SCOPED_TRACE(c.nome);
        Gestore g({"A"});
        const std::string f = g.libreria("archivio.tcd");
        scriviFile(f, recordTipo(1, "G", "") + c.record);
        g.dialoghi.fileDaAprire = f;
        EXPECT_FALSE(g.file.apri());
        EXPECT_TRUE(g.m.contiene(c.motivo));
    }
}

// An archive file larger than any the program writes (100,000 load types
// of 222 bytes) is refused by every command without being read, naming the
// file and why, and left as it is.
TEST(FileArchivio, AnArchiveLargerThanAnyTheProgramWritesIsRefusedUnread)
{
    for (std::uintmax_t n : {std::uintmax_t(100000) * 222 + 1, std::uintmax_t(1) << 31}) {
        SCOPED_TRACE(n);
        Gestore g({"A", "B"});
        const std::string f = g.libreria("grande.tcd");
        scriviFile(f, "");
        std::filesystem::resize_file(f, n); // sparse: nothing written
        g.dialoghi.fileDaAprire = f;
        const std::string atteso = "Il file " + f + " non è stato usato né modificato: è più grande di qualsiasi "
                                   "archivio di tipologie di carico che il programma possa scrivere (100000 "
                                   "tipologie, al massimo 22200000 byte).";
        EXPECT_FALSE(g.file.apri());
        EXPECT_TRUE(g.m.contiene(atteso));
        g.m.svuota();
        EXPECT_FALSE(g.file.importa());
        EXPECT_TRUE(g.m.contiene(atteso));
        g.m.svuota();
        EXPECT_FALSE(g.file.esporta({1}));
        EXPECT_TRUE(g.m.contiene(atteso));
        EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B"}));
        EXPECT_EQ(std::filesystem::file_size(f), n);
    }
}
