#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/RipristinoArchivio.h"
#include "jobs/ZippaLavoro.h"
#include "support/OsservaDisco.h"
#include "support/CartellaTemporanea.h"
#include "support/DialoghiArchivioFinti.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessoFiglio.h"
#include "support/ZipDiProva.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every path under a folder with what it is: a file's content, a link's
// target or a folder mark. Links are not followed.
std::map<std::string, std::string> fotografia(const std::string &radice)
{
    std::map<std::string, std::string> f;
    for (const auto &e : fs::recursive_directory_iterator(radice)) {
        const std::string p = e.path().string();
        if (e.is_symlink())
            f[p] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_directory())
            f[p] = "<dir>";
        else
            f[p] = leggiFile(p);
    }
    return f;
}

// Paths added or changed between two pictures, and paths gone.
std::vector<std::string> differenze(const std::map<std::string, std::string> &prima,
                                    const std::map<std::string, std::string> &dopo)
{
    std::vector<std::string> d;
    for (const auto &[p, v] : dopo) {
        const auto it = prima.find(p);
        if (it == prima.end() || it->second != v)
            d.push_back(p);
    }
    for (const auto &[p, v] : prima)
        if (!dopo.count(p))
            d.push_back(p);
    return d;
}

bool iniziaCon(const std::string &s, const std::string &prefisso)
{
    return s.compare(0, prefisso.size(), prefisso) == 0;
}

mode_t modoNuovo()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return 0666 & ~m;
}

// A program folder, a job "ponte" to archive, an empty destination and a
// folder outside everything with a file that must never change.
struct Ambiente
{
    CartellaTemporanea dir;
    std::string programma = dir.file("prog/");
    std::string destinazione = dir.file("dest/");
    std::string fuori = dir.file("fuori/");
    std::string archivi = dir.file("archivi/");
    std::string lavoro = destinazione + "ponte.lav/";
    std::string documento = destinazione + "ponte.cmb";

    MessaggiRegistrati m;
    DialoghiArchivioFinti d;
    LavoroFinto aperto;

    Ambiente()
    {
        for (const auto &c : {programma, destinazione, fuori, archivi})
            creaDir(c);
        scriviFile(programma + "Dati_cfg.cm2", "configuration");
        scriviFile(fuori + "sentinella", "keep");
        d.cartella = destinazione;
    }

    // Archives a job named `nome` (made in its own folder) with the code
    // under test, as the user would before restoring it.
    std::string archivioDelLavoro(const std::string &nome = "ponte")
    {
        const std::string origine = dir.file("origine/");
        const std::string cartella = origine + nome + ".lav/";
        creaDir(cartella + "Backup/");
        scriviFile(origine + nome + ".cmb", "");
        scriviFile(cartella + "dati.cm2", "job record");
        scriviFile(cartella + "dati.tcd", std::string(3000, 't'));
        scriviFile(cartella + "dati.nbk", std::string("\x04\x00\x00\x00", 4));
        scriviFile(cartella + "Backup/" + nome + "_0004.zip", "a backup");
        const std::string zip = archivi + nome + ".zip";
        EXPECT_TRUE(archiviaLavoro(zip, programma, cartella, origine + nome + ".cmb"));
        return zip;
    }

    // The job "ponte" there, open with unsaved changes ("old record"), and
    // an archive of "ponte" to restore over it.
    std::string archivioSulLavoroAperto()
    {
        const std::string zip = archivioDelLavoro();
        creaDir(lavoro);
        scriviFile(lavoro + "dati.cm2", "old record");
        aperto.cartella = lavoro;
        aperto.modificato = true;
        return zip;
    }

    int ripristina(const std::string &zip, const LimitiRipristino &limiti = {})
    {
        d.fileDaAprire = zip;
        return unZippaLavoro(programma, d, aperto, limiti);
    }

    std::size_t errori() const
    {
        std::size_t n = 0;
        for (const auto &x : m.messaggi)
            n += x.tipo == MessaggioRegistrato::Box && x.titolo == titoloErrore();
        return n;
    }
    std::size_t avvisi() const
    {
        std::size_t n = 0;
        for (const auto &x : m.messaggi)
            n += x.tipo == MessaggioRegistrato::Box && x.titolo == titoloAttenzione() && (x.flags & 0xF) == MB_OK;
        return n;
    }
    std::vector<std::string> voci(const std::string &cartella) const
    {
        std::vector<std::string> v;
        for (const auto &e : fs::directory_iterator(cartella))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
};

} // namespace

TEST(RipristinoArchivio, AnArchiveRestoredIntoAnEmptyFolderGivesTheSameFiles)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    EXPECT_EQ(a.ripristina(zip), 1);
    EXPECT_EQ(a.aperto.aperti, std::vector<std::string>{a.documento});
    EXPECT_TRUE(a.m.messaggi.empty());

    // The dialogs: the archive, then the destination, both from the program folder.
    ASSERT_EQ(a.d.chiamate.size(), 2u);
    EXPECT_EQ(a.d.chiamate[0].tipo, "apri");
    EXPECT_EQ(a.d.chiamate[0].titolo, "Apri archivio lavoro");
    EXPECT_EQ(a.d.chiamate[0].filtro, "Archivi compressi (*.zip)|*.ZIP");
    EXPECT_EQ(a.d.chiamate[0].estensione, "zip");
    EXPECT_EQ(a.d.chiamate[0].cartellaIniziale, a.programma);
    EXPECT_EQ(a.d.chiamate[1].tipo, "cartella");
    EXPECT_EQ(a.d.chiamate[1].titolo, "Cartella di destinazione");
    EXPECT_EQ(a.d.chiamate[1].cartellaIniziale, a.programma);
    EXPECT_EQ(a.d.attese, 1);
    EXPECT_FALSE(a.d.inAttesa);

    // The document is created empty; the work folder holds the job's files,
    // the configuration copy and the stray archived document, no backups.
    EXPECT_EQ(a.voci(a.destinazione), (std::vector<std::string>{"ponte.cmb", "ponte.lav"}));
    EXPECT_EQ(leggiFile(a.documento), "");
    EXPECT_EQ(a.voci(a.lavoro),
              (std::vector<std::string>{"Dati_cfg.cm2", "dati.cm2", "dati.nbk", "dati.tcd", "ponte.cmb"}));
    const std::string origine = a.dir.file("origine/ponte.lav/");
    for (const char *f : {"dati.cm2", "dati.nbk", "dati.tcd", "Dati_cfg.cm2"})
        EXPECT_EQ(leggiFile(a.lavoro + f), leggiFile(origine + f)) << f;
}

TEST(RipristinoArchivio, TheArchiveNameNamesTheJob)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    const std::string copia = a.archivi + "ponte_2020.zip";
    fs::copy_file(zip, copia);
    EXPECT_EQ(a.ripristina(copia), 1);
    EXPECT_EQ(a.aperto.aperti, std::vector<std::string>{a.destinazione + "ponte_2020.cmb"});
    EXPECT_TRUE(esisteFile(a.destinazione + "ponte_2020.lav/ponte.cmb")); // the stray document
    EXPECT_TRUE(esisteFile(a.destinazione + "ponte_2020.lav/dati.cm2"));
}

TEST(RipristinoArchivio, CancelInEitherDialogDoesNothing)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    a.d.cartella.reset();
    EXPECT_EQ(a.ripristina(zip), 0);
    a.d.fileDaAprire.reset();
    EXPECT_EQ(unZippaLavoro(a.programma, a.d, a.aperto), 0);
    EXPECT_TRUE(a.voci(a.destinazione).empty());
    EXPECT_TRUE(a.aperto.aperti.empty());
}

// The system does not confirm that the unpacked folder's names reached the
// disk: the restore stops before anything is replaced, and says so.
TEST(RipristinoArchivio, AnUnpackedFolderThatCannotBeFlushedReplacesNothing)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    creaDir(a.lavoro);
    scriviFile(a.documento, "");
    scriviFile(a.lavoro + "dati.cm2", "old record");
    a.m.rispondi(IDYES);
    int esito;
    {
        OsservaDisco disco;
        disco.alModificato = [&disco](const std::string &percorso) {
            // From the first entry unpacked on, every flush fails.
            if (percorso.find(".ripristino") != std::string::npos)
                disco.guasto = EIO;
        };
        esito = a.ripristina(zip);
    }
    EXPECT_EQ(esito, 0);
    EXPECT_EQ(a.errori(), 1u);
    EXPECT_TRUE(a.m.contiene(std::strerror(EIO)));
    EXPECT_EQ(leggiFile(a.lavoro + "dati.cm2"), "old record");
    EXPECT_EQ(a.voci(a.destinazione), (std::vector<std::string>{"ponte.cmb", "ponte.lav"}));
    EXPECT_FALSE(esisteFile(a.programma + "ripristino_in_corso"));
}

TEST(RipristinoArchivio, AnExistingJobIsOverwrittenOnlyWhenTheUserSaysYes)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    creaDir(a.lavoro);
    scriviFile(a.lavoro + "dati.cm2", "old record");
    scriviFile(a.lavoro + "extra.krt", "not in the archive");
    a.m.rispondi(IDYES);
    EXPECT_EQ(a.ripristina(zip), 1);
    ASSERT_EQ(a.m.messaggi.size(), 1u);
    EXPECT_EQ(a.m.messaggi[0].testo, testoStringa(10431));
    EXPECT_EQ(leggiFile(a.lavoro + "dati.cm2"), "job record"); // replaced
    // A replacement, not a merge: a file of the old job that the archive
    // lacks does not stay to be taken for the restored job's.
    EXPECT_FALSE(esisteFile(a.lavoro + "extra.krt"));
    EXPECT_EQ(a.voci(a.lavoro),
              (std::vector<std::string>{"Dati_cfg.cm2", "dati.cm2", "dati.nbk", "dati.tcd", "ponte.cmb"}));
}

TEST(RipristinoArchivio, TheNameLoopAsksUntilAFreeNameOrCancel)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    creaDir(a.lavoro);
    scriviFile(a.lavoro + "dati.cm2", "old record");
    scriviFile(a.destinazione + "altro.cmb", "");    // a job known by its document
    creaDir(a.destinazione + "terzo.lav/");           // and one known by its work folder only
    a.m.rispostaPredefinita = IDNO;
    a.d.nomi = {"altro", "terzo", std::nullopt};
    EXPECT_EQ(a.ripristina(zip), 0);
    // The question for the archive's name, then for each name typed.
    EXPECT_EQ(a.m.conta(MessaggioRegistrato::Box), 3u);
    ASSERT_EQ(a.d.chiamate.size(), 5u);
    EXPECT_EQ(a.d.chiamate[2].tipo, "nome");
    EXPECT_EQ(a.d.chiamate[2].titolo, "Input nome:");
    EXPECT_EQ(a.d.chiamate[2].filtro, "Inserire il nome e premere OK");
    EXPECT_EQ(a.d.chiamate[2].lunghezzaMassima, 260);
    EXPECT_EQ(a.d.chiamate[2].testo, "ponte"); // the edit starts with the archive's name
    // Cancel: nothing unpacked, nothing opened.
    EXPECT_EQ(leggiFile(a.lavoro + "dati.cm2"), "old record");
    EXPECT_FALSE(esisteFile(a.destinazione + "altro.lav"));
    EXPECT_TRUE(a.voci(a.destinazione + "terzo.lav/").empty());
    EXPECT_TRUE(a.aperto.aperti.empty());
    EXPECT_EQ(a.d.attese, 0);
}

TEST(RipristinoArchivio, ADocumentAloneAlsoCountsAsAnExistingJob)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    scriviFile(a.documento, "");
    a.m.rispostaPredefinita = IDNO;
    a.d.nomi = {"nuovo"};
    EXPECT_EQ(a.ripristina(zip), 1);
    EXPECT_EQ(a.m.conta(MessaggioRegistrato::Box), 1u); // question 10431
    EXPECT_EQ(a.aperto.aperti, std::vector<std::string>{a.destinazione + "nuovo.cmb"});
    EXPECT_FALSE(esisteFile(a.lavoro));
    EXPECT_TRUE(esisteFile(a.destinazione + "nuovo.lav/dati.cm2"));
}

TEST(RipristinoArchivio, ATypedNameMustBeAPlainFileName)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    creaDir(a.lavoro);
    a.m.rispostaPredefinita = IDNO;
    const std::vector<std::string> cattivi = {
        "", ".", "..", "a/b", "../fuori", "a\\b", "C:x", "x\ty", "Senzanome", "SENZANOME", std::string(251, 'n')};
    for (const auto &n : cattivi)
        a.d.nomi.push_back(n);
    a.d.nomi.push_back("buono");
    EXPECT_EQ(a.ripristina(zip), 1);
    EXPECT_EQ(a.errori(), cattivi.size());
    EXPECT_EQ(a.aperto.aperti, std::vector<std::string>{a.destinazione + "buono.cmb"});
    EXPECT_EQ(a.voci(a.destinazione), (std::vector<std::string>{"buono.cmb", "buono.lav", "ponte.lav"}));
    EXPECT_EQ(a.voci(a.fuori), std::vector<std::string>{"sentinella"});
}

TEST(RipristinoArchivio, JobNames)
{
    for (const std::string n : {"ponte", "ponte_2020", "Ponte 2", "viadotto.v2", "perché"})
        EXPECT_TRUE(nomeLavoroAccettabile(n)) << n;
    EXPECT_TRUE(nomeLavoroAccettabile(std::string(250, 'p')));
    EXPECT_FALSE(nomeLavoroAccettabile(std::string(251, 'p')));
    for (const std::string n : {"", ".", "..", "a/b", "a\\b", "C:", "x\ny", "senzanome", "Senzanome"})
        EXPECT_FALSE(nomeLavoroAccettabile(n)) << n;
}

TEST(RipristinoArchivio, AnArchiveNamedLikeTheUntitledJobAsksForAName)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro("Senzanome");
    a.d.nomi = {"ponte"};
    EXPECT_EQ(a.ripristina(zip), 1);
    EXPECT_EQ(a.errori(), 1u);
    EXPECT_EQ(a.aperto.aperti, std::vector<std::string>{a.documento});
}

TEST(RipristinoArchivio, EntryNamesAreReducedToPlainFileNames)
{
    const struct
    {
        const char *archiviato, *nome;
        bool sospetto;
    } casi[] = {
        {"dati.cm2", "dati.cm2", false},
        {"ponte.lav/dati.cm2", "dati.cm2", false},
        {"ponte.lav\\dati.cm2", "dati.cm2", false},
        {"../../etc/passwd", "passwd", true},
        {"..\\..\\win.ini", "win.ini", true},
        {"/etc/passwd", "passwd", true},
        {"\\\\server\\share\\x", "x", true},
        {"C:\\Windows\\x.dll", "x.dll", true},
        {"c:/x", "x", true},
        {"a/../b", "b", true},
        {"..", "", true},
        {"a/..", "", true},
        {"a/.", "", false},
        {"cartella/", "", false},
        {"", "", false},
        {"C:x", "", true},
        {"x:stream", "", true},
        {"dir/a:b", "", false},
        {"bad\x01name", "", false},
        {"bad\x7fname", "", false},
        {"..foo", "..foo", false},
        {"perché.txt", "perché.txt", false},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(nomeVoceSicuro(c.archiviato), c.nome) << c.archiviato;
        EXPECT_EQ(percorsoVoceSospetto(c.archiviato), c.sospetto) << c.archiviato;
    }
    EXPECT_EQ(nomeVoceSicuro(std::string(256, 'x')), "");
    EXPECT_EQ(nomeVoceSicuro(std::string(255, 'x')), std::string(255, 'x'));
}

TEST(RipristinoArchivio, AModifiedOpenJobIsSettledBeforeItsFolderIsOverwritten)
{
    Ambiente a;
    const std::string zip = a.archivioSulLavoroAperto();
    std::string allaDomanda;
    a.aperto.allaDomanda = [&] { allaDomanda = leggiFile(a.lavoro + "dati.cm2"); };
    a.m.rispondi(IDYES); // overwrite
    EXPECT_EQ(a.ripristina(zip), 1);
    EXPECT_EQ(a.aperto.domande, 1);
    EXPECT_EQ(allaDomanda, "old record"); // asked before anything was moved
    EXPECT_EQ(a.aperto.scarti, 1);        // so opening does not ask again
    EXPECT_EQ(leggiFile(a.lavoro + "dati.cm2"), "job record");
    EXPECT_EQ(a.aperto.aperti, std::vector<std::string>{a.documento});
}

TEST(RipristinoArchivio, CancelAtTheSaveQuestionStopsTheRestore)
{
    Ambiente a;
    const std::string zip = a.archivioSulLavoroAperto();
    a.aperto.rispostaSalvataggio = false;
    a.m.rispondi(IDYES);
    const auto prima = fotografia(a.dir.path());
    EXPECT_EQ(a.ripristina(zip), 0);
    EXPECT_TRUE(differenze(prima, fotografia(a.dir.path())).empty());
    EXPECT_EQ(a.aperto.scarti, 0);
    EXPECT_TRUE(a.aperto.aperti.empty());
}

TEST(RipristinoArchivio, TheSaveQuestionIsLeftToTheOpeningWhenTheOpenJobIsElsewhere)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    creaDir(a.dir.file("altrove/x.lav/"));
    a.aperto.cartella = a.dir.file("altrove/x.lav/");
    a.aperto.modificato = true;
    EXPECT_EQ(a.ripristina(zip), 1);
    EXPECT_EQ(a.aperto.domande, 0);
    // An unmodified open job over the restored folder is not asked either.
    LavoroFinto stesso;
    stesso.cartella = a.lavoro;
    a.m.rispondi(IDYES);
    a.d.fileDaAprire = zip;
    EXPECT_EQ(unZippaLavoro(a.programma, a.d, stesso), 1);
    EXPECT_EQ(stesso.domande, 0);
}

// Crafted archives: whatever they hold, nothing is written outside the
// restored job (its work folder and its document), and the problem is told.
TEST(RipristinoArchivio, CraftedArchives)
{
    using V = VoceDiProva;
    struct Caso
    {
        const char *descrizione;
        // Builds the archive at the given path; gets the test's folders.
        std::function<void(const std::string &zip, Ambiente &)> crea;
        std::function<void(Ambiente &)> prepara; // an existing job, links...
        LimitiRipristino limiti;
        bool riesce;                          // the job is restored and opened
        std::vector<std::string> attesi = {}; // files then in the work folder
        std::size_t avvisi = 1;               // warnings of entries skipped or stripped of their path
        const char *nelMessaggio = "";        // a part of the one message
    };
    const auto voci = [](std::vector<V> v) {
        return [v](const std::string &zip, Ambiente &) { creaZipDiProva(zip, v); };
    };
    const auto esistente = [](Ambiente &a) {
        creaDir(a.lavoro);
        scriviFile(a.lavoro + "dati.cm2", "old record");
        scriviFile(a.documento, "");
        a.m.rispostaPredefinita = IDYES; // overwrite it
    };
    const std::string datiGrandi(2 << 20, 'z');
    const Caso casi[] = {
        {"path traversal", voci({{V::File, "dati.cm2", "r"}, {V::File, "../../fuori/evil.txt", "evil"}}), {}, {},
         true, {"dati.cm2", "evil.txt"}, 1, "../../fuori/evil.txt (estratto come evil.txt)"},
        {"absolute path into the outside folder",
         [](const std::string &zip, Ambiente &a) {
             creaZipDiProva(zip, {{V::File, "dati.cm2", "r"}, {V::File, a.fuori + "abs.txt", "evil"}});
         },
         {}, {}, true, {"abs.txt", "dati.cm2"}},
        {"backslashes and a drive",
         voci({{V::File, "dati.cm2", "r"},
               {V::File, "..\\..\\fuori\\win.txt", "evil"},
               {V::File, "C:\\fuori\\drive.txt", "evil"}}),
         {}, {}, true, {"dati.cm2", "drive.txt", "win.txt"}},
        {"names refused",
         voci({{V::File, "dati.cm2", "r"},
               {V::File, "a/..", "x"},
               {V::File, "C:drive.txt", "x"},
               {V::File, "bad\x01.txt", "x"}}),
         {}, {}, true, {"dati.cm2"}},
        {"a link entry, then a file through it",
         [](const std::string &zip, Ambiente &a) {
             creaZipDiProva(zip, {{V::File, "dati.cm2", "r"},
                                  {V::Collegamento, "link", a.fuori},
                                  {V::File, "link/evil.txt", "evil"},
                                  {V::Collegamento, "dati.tcd", a.fuori + "sentinella"}});
         },
         {}, {}, true, {"dati.cm2", "evil.txt"}, 1, "link (collegamento simbolico)"},
        {"an existing link in the work folder",
         voci({{V::File, "dati.cm2", "new record"}}),
         [](Ambiente &a) {
             creaDir(a.lavoro);
             ::symlink((a.fuori + "sentinella").c_str(), (a.lavoro + "dati.cm2").c_str());
             a.m.rispostaPredefinita = IDYES;
         },
         {}, true, {"dati.cm2"}, 0},
        {"an entry named like a folder of the work folder",
         voci({{V::File, "dati.cm2", "r"}, {V::File, "Backup", "x"}}),
         [](Ambiente &a) {
             creaDir(a.lavoro + "Backup/");
             scriviFile(a.lavoro + "Backup/ponte_0001.zip", "backup");
             a.m.rispostaPredefinita = IDYES;
         },
         {}, true, {"Backup", "dati.cm2"}},
        {"a huge entry", voci({{V::File, "dati.cm2", "r"}, {V::File, "big", datiGrandi}}), esistente,
         {1 << 20, 10000}, false, {}, 0, "Nessun file è stato modificato"},
        {"too many entries", voci({{V::File, "a", "1"}, {V::File, "b", "2"}, {V::File, "c", "3"}}), esistente,
         {1 << 20, 2}, false},
        {"a truncated file",
         [](const std::string &zip, Ambiente &) {
             creaZipDiProva(zip, {{V::File, "dati.cm2", std::string(50000, 'r')}});
             const std::string b = leggiFile(zip);
             scriviFile(zip, b.substr(0, b.size() - 30));
         },
         esistente, {}, false},
        {"damaged data after a good entry",
         [](const std::string &zip, Ambiente &) {
             std::string vari(30000, '\0');
             std::uint32_t x = 7;
             for (auto &c : vari)
                 c = char((x = x * 1103515245u + 12345u) >> 24);
             creaZipDiProva(zip, {{V::File, "dati.cm2", "good"}, {V::File, "dati.tcd", vari}});
             std::string b = leggiFile(zip);
             const auto pos = b.find("dati.tcd"); // the second local header's name
             for (std::size_t i = pos + 10000; i < pos + 10100; ++i)
                 b[i] = char(b[i] ^ 0x5A);
             scriviFile(zip, b);
         },
         esistente, {}, false},
        {"not an archive", [](const std::string &zip, Ambiente &) { scriviFile(zip, "plain text"); }, esistente, {},
         false},
        {"only folders", voci({{V::Cartella, "sotto", ""}}), {}, {}, false},
    };

    for (const auto &c : casi) {
        SCOPED_TRACE(c.descrizione);
        Ambiente a;
        const std::string zip = a.archivi + "ponte.zip";
        c.crea(zip, a);
        if (c.prepara)
            c.prepara(a);
        const auto prima = fotografia(a.dir.path());
        const int r = a.ripristina(zip, c.limiti);
        EXPECT_TRUE(a.m.contiene(c.nelMessaggio));

        for (const auto &p : differenze(prima, fotografia(a.dir.path())))
            EXPECT_TRUE(iniziaCon(p, a.lavoro) || p + "/" == a.lavoro || p == a.documento) << p;
        EXPECT_EQ(leggiFile(a.fuori + "sentinella"), "keep");
        EXPECT_EQ(a.voci(a.fuori), std::vector<std::string>{"sentinella"});
        if (c.riesce) {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(a.aperto.aperti, std::vector<std::string>{a.documento});
            EXPECT_EQ(a.voci(a.lavoro), c.attesi);
            EXPECT_EQ(a.errori(), 0u);
            EXPECT_EQ(a.avvisi(), c.avvisi);
            struct stat st;
            for (const auto &f : c.attesi) {
                if (::lstat((a.lavoro + f).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
                    EXPECT_TRUE(S_ISREG(st.st_mode)) << f;
                }
            }
        } else {
            EXPECT_EQ(r, 0);
            EXPECT_TRUE(a.aperto.aperti.empty());
            EXPECT_EQ(a.errori(), 1u);
            EXPECT_TRUE(differenze(prima, fotografia(a.dir.path())).empty()); // the old job as it was
        }
        // No temporary folder is left beside the work folder.
        for (const auto &n : a.voci(a.destinazione))
            EXPECT_TRUE(n == "ponte.lav" || n == "ponte.cmb") << n;
    }
}

// Two entries of one name: different contents leave no way to tell which
// is the job's (a later one silently taking the place of a valid one made a
// job that no longer opened), so the archive is refused, naming the entry,
// and nothing changes; the same bytes twice are one file. An entry named
// like the lock of an open job is no part of it.
TEST(RipristinoArchivio, TwoEntriesOfOneName)
{
    using V = VoceDiProva;
    // libzip will not write two entries of one name: the second is written
    // under a stand-in of the same length, whose bytes (in the local header
    // and in the central directory; no checksum covers a name) are then
    // changed to the name.
    const auto conDoppi = [](std::vector<V> voci) {
        return [voci](const std::string &zip) {
            std::vector<V> scritte = voci;
            std::vector<std::pair<std::string, std::string>> doppi;
            std::set<std::string> visti;
            for (auto &v : scritte)
                if (!visti.insert(v.nome).second) {
                    const std::string vero = v.nome;
                    v.nome.back() = '#';
                    doppi.emplace_back(v.nome, vero);
                }
            creaZipDiProva(zip, scritte);
            std::string b = leggiFile(zip);
            for (const auto &[finto, vero] : doppi)
                for (auto pos = b.find(finto); pos != std::string::npos; pos = b.find(finto, pos))
                    b.replace(pos, finto.size(), vero);
            scriviFile(zip, b);
        };
    };
    const std::string record(84, 'r');
    const struct
    {
        const char *descrizione;
        std::vector<V> voci;
        const char *doppia; // the entry named in the refusal; nullptr: restored
        std::vector<std::string> attesi = {};
    } casi[] = {
        {"a second, short record", {{V::File, "dati.cm2", record}, {V::File, "dati.tcd", "t"},
                                    {V::File, "dati.cm2", std::string(24, 'x')}}, "dati.cm2"},
        {"the same name under another folder", {{V::File, "ponte.lav/dati.cnd", "a"}, {V::File, "dati.cnd", "b"}},
         "dati.cnd"},
        {"the same bytes twice", {{V::File, "ponte.cmb", ""}, {V::File, "dati.cm2", record},
                                  {V::File, "ponte.cmb", ""}}, nullptr, {"dati.cm2", "ponte.cmb"}},
        {"a lock file", {{V::File, "dati.cm2", record}, {V::File, ".lavoro.lock", "1\nx\n/y/\n"}}, nullptr,
         {"dati.cm2"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.descrizione);
        Ambiente a;
        creaDir(a.lavoro);
        scriviFile(a.lavoro + "dati.cm2", "old record");
        scriviFile(a.documento, "");
        a.m.rispostaPredefinita = IDYES; // overwrite it
        const std::string zip = a.archivi + "ponte.zip";
        conDoppi(c.voci)(zip);
        const auto prima = fotografia(a.dir.path());
        const int r = a.ripristina(zip);
        if (c.doppia) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(a.errori(), 1u);
            EXPECT_TRUE(a.m.contiene(std::string("l'archivio contiene più voci diverse con il nome ") + c.doppia));
            EXPECT_TRUE(differenze(prima, fotografia(a.dir.path())).empty());
            EXPECT_TRUE(a.aperto.aperti.empty());
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(a.errori(), 0u);
            EXPECT_EQ(a.voci(a.lavoro), c.attesi);
            EXPECT_EQ(leggiFile(a.lavoro + "dati.cm2"), record);
        }
        for (const auto &n : a.voci(a.destinazione))
            EXPECT_TRUE(n == "ponte.lav" || n == "ponte.cmb") << n;
    }
}

// A job that another copy of the program has open is not restored over.
TEST(RipristinoArchivio, AJobOpenInAnotherCopyIsNotRestoredOver)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    creaDir(a.lavoro);
    scriviFile(a.lavoro + "dati.cm2", "old record");
    a.aperto.inUsoAltrove = true;
    a.m.rispostaPredefinita = IDYES;
    const auto prima = fotografia(a.dir.path());
    EXPECT_EQ(a.ripristina(zip), 0);
    EXPECT_EQ(a.aperto.controlliUso, std::vector<std::string>{a.documento});
    EXPECT_TRUE(differenze(prima, fotografia(a.dir.path())).empty());
    EXPECT_TRUE(a.aperto.aperti.empty());
}

TEST(RipristinoArchivio, StoredPermissionsAreIgnored)
{
    Ambiente a;
    creaZipDiProva(a.archivi + "ponte.zip", {{VoceDiProva::File, "dati.cm2", "r", 04777},
                                              {VoceDiProva::File, "ro.txt", "r", 0400}});
    EXPECT_EQ(a.ripristina(a.archivi + "ponte.zip"), 1);
    for (const char *f : {"dati.cm2", "ro.txt"}) {
        struct stat st;
        ASSERT_EQ(::stat((a.lavoro + f).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, modoNuovo()) << f;
    }
}

TEST(RipristinoArchivio, ADirectoryPathInAnEntryIsNotReported)
{
    // Archives made by other tools keep the job's folder in the names.
    Ambiente a;
    creaZipDiProva(a.archivi + "ponte.zip", {{VoceDiProva::Cartella, "ponte.lav", ""},
                                              {VoceDiProva::File, "ponte.lav/dati.cm2", "r"},
                                              {VoceDiProva::FileDos, "ponte.lav\\dati.tcd", "t"}});
    EXPECT_EQ(a.ripristina(a.archivi + "ponte.zip"), 1);
    EXPECT_TRUE(a.m.messaggi.empty());
    EXPECT_EQ(a.voci(a.lavoro), (std::vector<std::string>{"dati.cm2", "dati.tcd"}));
}

TEST(RipristinoArchivio, ADocumentThatCannotBeWrittenIsReportedAndOpensNothing)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    creaDir(a.documento + "/"); // a folder where the document should be
    scriviFile(a.documento + "/x", "x");
    a.m.rispostaPredefinita = IDYES;
    EXPECT_EQ(a.ripristina(zip), 0);
    EXPECT_EQ(a.errori(), 1u);
    EXPECT_TRUE(a.m.contiene("Impossibile scrivere il file: " + a.documento));
    EXPECT_TRUE(a.aperto.aperti.empty());
}

// The restore replaces the old work folder: its files go, also those the
// archive lacks (another job's values and contemporaneity matrix) and the
// journal and temporary files of a save cut short, which the next opening
// would otherwise have rolled forward over the restored files. Its
// sub-folders (the backups, a folder of the user's) stay; a link in it is
// removed, never followed.
TEST(RipristinoArchivio, TheRestoreReplacesTheWorkFolderAndKeepsItsSubFolders)
{
    Ambiente a;
    const std::string zip = a.archivioDelLavoro();
    creaDir(a.lavoro + "Backup/");
    creaDir(a.lavoro + "disegni/");
    scriviFile(a.documento, "");
    scriviFile(a.lavoro + "dati.cm2", "old record");
    scriviFile(a.lavoro + "current.krt", "values of the old job");
    scriviFile(a.lavoro + "indiceCont.din", "matrix of the old job");
    scriviFile(a.lavoro + "dati.cnd.tmpAbC123", "conditions of a save cut short");
    scriviFile(a.lavoro + "salvataggio_in_corso", "fulcra salvataggio 1\ndati.cnd.tmpAbC123\tdati.cnd\n");
    scriviFile(a.lavoro + "Backup/ponte_0003.zip", "a backup");
    scriviFile(a.lavoro + "disegni/pianta.dxf", "a drawing");
    // Another job kept inside the work folder: its document and its folder.
    scriviFile(a.lavoro + "dentro.cmb", "");
    creaDir(a.lavoro + "dentro.lav/");
    scriviFile(a.lavoro + "dentro.lav/dati.cm2", "the other job's record");
    ASSERT_EQ(::symlink((a.fuori + "sentinella").c_str(), (a.lavoro + "collegamento").c_str()), 0);
    a.m.rispondi(IDYES);
    EXPECT_EQ(a.ripristina(zip), 1);
    EXPECT_EQ(a.errori(), 0u);
    EXPECT_EQ(a.voci(a.lavoro), (std::vector<std::string>{"Backup", "Dati_cfg.cm2", "dati.cm2", "dati.nbk", "dati.tcd",
                                                         "dentro.cmb", "dentro.lav", "disegni", "ponte.cmb"}));
    EXPECT_EQ(leggiFile(a.lavoro + "dentro.lav/dati.cm2"), "the other job's record");
    EXPECT_EQ(leggiFile(a.lavoro + "dati.cm2"), "job record");
    EXPECT_EQ(leggiFile(a.lavoro + "Backup/ponte_0003.zip"), "a backup");
    EXPECT_EQ(leggiFile(a.lavoro + "disegni/pianta.dxf"), "a drawing");
    EXPECT_EQ(leggiFile(a.fuori + "sentinella"), "keep");
    EXPECT_EQ(a.voci(a.destinazione), (std::vector<std::string>{"ponte.cmb", "ponte.lav"}));
    EXPECT_FALSE(esisteFile(a.programma + "ripristino_in_corso"));
}

// A save journal, a lock and temporary files inside an archive are no part
// of the job: the restore leaves them out (a journal naming the lock as a
// target would otherwise be rolled forward at the opening).
TEST(RipristinoArchivio, JournalsLocksAndTemporariesInAnArchiveAreLeftOut)
{
    using V = VoceDiProva;
    Ambiente a;
    creaZipDiProva(a.archivi + "ponte.zip",
                   {{V::File, "dati.cm2", "r"},
                    {V::File, "salvataggio_in_corso", "fulcra salvataggio 1\n.lavoro.lock.tmpAAAAAA\t.lavoro.lock\n"},
                    {V::File, ".lavoro.lock.tmpAAAAAA", "1\nx\n/y/\n"},
                    {V::File, ".lavoro.lock", "1\nx\n/y/\n"},
                    {V::File, "dati.cnd.tmpBbBbBb", "half a save"},
                    {V::File, "ponte.lav/dati.tcd.tmpCcCcCc", "half a save"},
                    {V::File, "dati.tcd", "t"}});
    EXPECT_EQ(a.ripristina(a.archivi + "ponte.zip"), 1);
    EXPECT_EQ(a.voci(a.lavoro), (std::vector<std::string>{"dati.cm2", "dati.tcd"}));
    EXPECT_EQ(a.errori(), 0u);
}

// Entries whose Unix mode holds permissions but no file type (Python's
// zipfile.writestr writes 0600 so) are files, as unzip takes them.
TEST(RipristinoArchivio, EntriesWithoutAFileTypeAreRestoredAsFiles)
{
    using V = VoceDiProva;
    Ambiente a;
    creaZipDiProva(a.archivi + "ponte.zip", {{V::FileSenzaTipo, "dati.cm2", "job record", 0600},
                                              {V::FileSenzaTipo, "dati.tcd", "load types", 0600}});
    EXPECT_EQ(a.ripristina(a.archivi + "ponte.zip"), 1);
    EXPECT_TRUE(a.m.messaggi.empty());
    EXPECT_EQ(a.voci(a.lavoro), (std::vector<std::string>{"dati.cm2", "dati.tcd"}));
    EXPECT_EQ(leggiFile(a.lavoro + "dati.cm2"), "job record");
}

// An archive refused because of its entries names the entry (or the entries)
// at fault.
TEST(RipristinoArchivio, ARefusalNamesTheEntry)
{
    using V = VoceDiProva;
    const struct
    {
        const char *descrizione;
        std::vector<V> voci;
        LimitiRipristino limiti;
        std::vector<std::string> nominate;
    } casi[] = {
        {"an entry larger than allowed", {{V::File, "dati.cm2", "r"}, {V::File, "enorme.bin", std::string(5000, 'z')}},
         {4096, 100}, {"\"enorme.bin\""}},
        {"entries larger than allowed together",
         {{V::File, "primo.bin", std::string(3000, 'z')}, {V::File, "secondo.bin", std::string(3000, 'z')}},
         {4096, 100}, {"\"secondo.bin\""}},
        {"no regular file", {{V::FifoUnix, "tubo", ""}, {V::Cartella, "sotto", ""}}, {}, {"tubo", "sotto"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.descrizione);
        Ambiente a;
        creaZipDiProva(a.archivi + "ponte.zip", c.voci);
        EXPECT_EQ(a.ripristina(a.archivi + "ponte.zip", c.limiti), 0);
        ASSERT_EQ(a.errori(), 1u);
        for (const auto &n : c.nominate)
            EXPECT_TRUE(a.m.contiene(n)) << n << "\n" << a.m.messaggi[0].testo;
        EXPECT_EQ(a.voci(a.destinazione), std::vector<std::string>{});
    }
}

namespace {

int g_passoFatale = 0;
int g_passi = 0;
std::vector<std::string> *g_nomiPassi = nullptr;

// Each change on the disk is a step, named by the entry changed.
void contaPasso(const std::string &percorso)
{
    if (g_nomiPassi)
        g_nomiPassi->push_back(percorso.substr(percorso.rfind('/') + 1));
    if (++g_passi == g_passoFatale)
        ::_exit(9);
}

} // namespace

// The program killed after each step of a restore, over an existing job and
// into a new name: the next start (and the opening of the job) finds either
// the old job whole or the restored one whole, with its document, and no
// folder of the restore beside it. From the moment the archive was unpacked
// whole, the restore is the one finished.
TEST(RipristinoArchivio, ARestoreCutShortAtAnyStepIsFinishedOrUndoneAtTheNextStart)
{
    for (const bool esistente : {true, false}) {
        SCOPED_TRACE(esistente ? "over an existing job" : "into a new name");
        // The steps of a whole restore, counted once.
        std::vector<std::string> passi;
        {
            Ambiente a;
            const std::string zip = a.archivioDelLavoro();
            if (esistente) {
                creaDir(a.lavoro + "Backup/");
                scriviFile(a.documento, "");
                scriviFile(a.lavoro + "dati.cm2", "old record");
                scriviFile(a.lavoro + "current.krt", "old values");
                scriviFile(a.lavoro + "Backup/ponte_0001.zip", "a backup");
                a.m.rispostaPredefinita = IDYES;
            }
            g_nomiPassi = &passi;
            g_passoFatale = 0;
            g_passi = 0;
            {
                OsservaDisco disco(&contaPasso);
                EXPECT_EQ(a.ripristina(zip), 1);
            }
            g_nomiPassi = nullptr;
        }
        ASSERT_GT(passi.size(), 6u);
        // Unpacked whole: "<work folder>.ripristino" made.
        const auto pronta = std::find(passi.begin(), passi.end(), "ponte.lav.ripristino");
        ASSERT_NE(pronta, passi.end());
        const int primoNuovo = int(pronta - passi.begin()) + 1;

        const std::vector<std::string> nuovi = {"Dati_cfg.cm2", "dati.cm2", "dati.nbk", "dati.tcd", "ponte.cmb"};
        for (int k = 1; k <= int(passi.size()); ++k) {
            SCOPED_TRACE("killed after " + passi[std::size_t(k - 1)]);
            Ambiente a;
            const std::string zip = a.archivioDelLavoro();
            std::vector<std::string> vecchi;
            if (esistente) {
                creaDir(a.lavoro + "Backup/");
                scriviFile(a.documento, "");
                scriviFile(a.lavoro + "dati.cm2", "old record");
                scriviFile(a.lavoro + "current.krt", "old values");
                scriviFile(a.lavoro + "Backup/ponte_0001.zip", "a backup");
                a.m.rispostaPredefinita = IDYES;
                vecchi = {"Backup", "current.krt", "dati.cm2"};
            }
            const int esito = eseguiInProcessoFiglio([&] {
                g_passoFatale = k;
                g_passi = 0;
                OsservaDisco disco(&contaPasso);
                a.ripristina(zip);
                return true;
            });
            ASSERT_EQ(esito, 9);

            // The next start, then the opening of the job.
            EXPECT_TRUE(completaRipristinoRegistrato(a.programma));
            EXPECT_TRUE(completaRipristinoInterrotto(a.lavoro));
            EXPECT_EQ(a.errori(), 0u);
            EXPECT_FALSE(esisteFile(a.programma + "ripristino_in_corso"));
            if (k >= primoNuovo) {
                std::vector<std::string> attesi = nuovi;
                if (esistente)
                    attesi.insert(attesi.begin(), "Backup");
                EXPECT_EQ(a.voci(a.lavoro), attesi);
                EXPECT_EQ(leggiFile(a.lavoro + "dati.cm2"), "job record");
                EXPECT_EQ(a.voci(a.destinazione), (std::vector<std::string>{"ponte.cmb", "ponte.lav"}));
            } else if (esistente) {
                EXPECT_EQ(a.voci(a.lavoro), vecchi);
                EXPECT_EQ(leggiFile(a.lavoro + "dati.cm2"), "old record");
                EXPECT_EQ(a.voci(a.destinazione), (std::vector<std::string>{"ponte.cmb", "ponte.lav"}));
            } else {
                EXPECT_EQ(a.voci(a.destinazione), std::vector<std::string>{});
            }
            if (esistente)
                EXPECT_EQ(leggiFile(a.lavoro + "Backup/ponte_0001.zip"), "a backup");
        }
    }
}
