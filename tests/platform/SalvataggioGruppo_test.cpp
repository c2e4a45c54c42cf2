// A set of files replaced together or not at all: every failure before the
// journal leaves every old file, a program that dies between two renames
// leaves a journal that the next completion finishes.
#include "platform/FileSistema.h"
#include "platform/SalvataggioGruppo.h"
#include "support/CartellaTemporanea.h"
#include "support/DiscoPieno.h"
#include "support/OsservaDisco.h"
#include "support/ProcessoFiglio.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kNomi[] = {"dati.cm2", "dati.cnd", "dati.xeu", "dati.xer"};

// The names a journal of these tests may put files onto.
bool nomeDelGruppo(const std::string &nome)
{
    return std::find(std::begin(kNomi), std::end(kNomi), nome) != std::end(kNomi);
}

// True for a change on the disk that put a file of the group in place.
bool messoAlPosto(const std::string &percorso)
{
    return nomeDelGruppo(percorso.substr(percorso.rfind('/') + 1));
}

// The folder's file names, sorted.
std::vector<std::string> contenuto(const std::string &dir)
{
    std::vector<std::string> nomi;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        nomi.push_back(e.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

// Four old files "vecchio <name>".
void fileVecchi(const CartellaTemporanea &dir)
{
    for (const char *n : kNomi)
        scriviFile(dir.file(n), std::string("vecchio ") + n);
}

void controllaVecchi(const CartellaTemporanea &dir)
{
    for (const char *n : kNomi)
        EXPECT_EQ(leggiFile(dir.file(n)), std::string("vecchio ") + n) << n;
    EXPECT_EQ(contenuto(dir.path()), (std::vector<std::string>{"dati.cm2", "dati.cnd", "dati.xer", "dati.xeu"}));
}

// The new content of each file; "dati.xeu" is the large one.
std::string nuovo(const char *nome)
{
    std::string s = std::string("nuovo ") + nome;
    if (std::string(nome) == "dati.xeu")
        s += std::string(100000, 'x');
    return s;
}

bool scriviTutti(SalvataggioGruppo &g, const CartellaTemporanea &dir)
{
    for (const char *n : kNomi)
        if (!g.scrivi(dir.file(n), nuovo(n)))
            return false;
    return true;
}

} // namespace

TEST(SalvataggioGruppo, EveryFileIsReplacedAndNothingIsLeftBeside)
{
    CartellaTemporanea dir;
    fileVecchi(dir);
    SalvataggioGruppo g(dir.path());
    ASSERT_TRUE(scriviTutti(g, dir));
    // Nothing is in place before the confirmation.
    for (const char *n : kNomi)
        EXPECT_EQ(leggiFile(dir.file(n)), std::string("vecchio ") + n);
    ASSERT_TRUE(g.conferma());
    for (const char *n : kNomi)
        EXPECT_EQ(leggiFile(dir.file(n)), nuovo(n)) << n;
    EXPECT_EQ(contenuto(dir.path()), (std::vector<std::string>{"dati.cm2", "dati.cnd", "dati.xer", "dati.xeu"}));
}

// Each way a save can fail before anything is put in place leaves every
// old file as it was, no temporary file, and names the file that failed.
TEST(SalvataggioGruppo, AFailureBeforeTheRenamesChangesNoFile)
{
    {
        SCOPED_TRACE("a full disk while the large file is written");
        CartellaTemporanea dir;
        fileVecchi(dir);
        SalvataggioGruppo g(dir.path());
        bool scritti;
        {
            DiscoPieno pieno(50000);
            scritti = scriviTutti(g, dir);
        }
        EXPECT_FALSE(scritti);
        EXPECT_FALSE(g.conferma());
        EXPECT_EQ(g.fileFallito(), dir.file("dati.xeu"));
        EXPECT_FALSE(g.errore().empty());
        controllaVecchi(dir);
    }
    {
        SCOPED_TRACE("a folder in the place of the last file");
        CartellaTemporanea dir;
        fileVecchi(dir);
        ::unlink(dir.file("dati.xer").c_str());
        ::mkdir(dir.file("dati.xer").c_str(), 0755);
        SalvataggioGruppo g(dir.path());
        EXPECT_FALSE(scriviTutti(g, dir));
        EXPECT_FALSE(g.conferma());
        EXPECT_EQ(g.fileFallito(), dir.file("dati.xer"));
        for (const char *n : {"dati.cm2", "dati.cnd", "dati.xeu"})
            EXPECT_EQ(leggiFile(dir.file(n)), std::string("vecchio ") + n) << n;
        EXPECT_EQ(contenuto(dir.path()), (std::vector<std::string>{"dati.cm2", "dati.cnd", "dati.xer", "dati.xeu"}));
    }
    {
        SCOPED_TRACE("a folder that cannot be written");
        CartellaTemporanea dir;
        fileVecchi(dir);
        ::chmod(dir.path().c_str(), 0555);
        const bool ok = eseguiSenzaPrivilegi([&] {
            SalvataggioGruppo g(dir.path());
            return !scriviTutti(g, dir) && !g.conferma() && g.fileFallito() == dir.file("dati.cm2");
        });
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_TRUE(ok);
        controllaVecchi(dir);
    }
    {
        SCOPED_TRACE("a group given up");
        CartellaTemporanea dir;
        fileVecchi(dir);
        {
            SalvataggioGruppo g(dir.path());
            ASSERT_TRUE(scriviTutti(g, dir));
        }
        controllaVecchi(dir);
    }
    {
        SCOPED_TRACE("a file of another folder");
        CartellaTemporanea dir;
        fileVecchi(dir);
        SalvataggioGruppo g(dir.file("dentro/"));
        EXPECT_FALSE(g.scrivi(dir.file("dati.cm2"), "x"));
        EXPECT_FALSE(g.conferma());
        controllaVecchi(dir);
    }
}

// The program dies after the second rename: half the files are new, the
// journal is there; completing the folder gives the whole new set.
TEST(SalvataggioGruppo, ASaveCutShortBetweenTwoRenamesIsFinishedByTheNextCompletion)
{
    CartellaTemporanea dir;
    fileVecchi(dir);
    const int esito = eseguiInProcessoFiglio([&] {
        int rinominati = 0;
        OsservaDisco disco([&](const std::string &percorso) {
            if (messoAlPosto(percorso) && ++rinominati == 2)
                ::_exit(7); // killed right here
        });
        SalvataggioGruppo g(dir.path());
        return scriviTutti(g, dir) && g.conferma();
    });
    ASSERT_EQ(esito, 7);
    EXPECT_EQ(leggiFile(dir.file("dati.cm2")), nuovo("dati.cm2"));
    EXPECT_EQ(leggiFile(dir.file("dati.cnd")), nuovo("dati.cnd"));
    EXPECT_EQ(leggiFile(dir.file("dati.xeu")), "vecchio dati.xeu");
    EXPECT_TRUE(esisteFile(dir.file(SalvataggioGruppo::kGiornale)));

    std::string errore;
    ASSERT_TRUE(SalvataggioGruppo::completaInterrotto(dir.path(), nomeDelGruppo, &errore)) << errore;
    for (const char *n : kNomi)
        EXPECT_EQ(leggiFile(dir.file(n)), nuovo(n)) << n;
    EXPECT_EQ(contenuto(dir.path()), (std::vector<std::string>{"dati.cm2", "dati.cnd", "dati.xer", "dati.xeu"}));
    // Nothing left to do a second time.
    EXPECT_TRUE(SalvataggioGruppo::completaInterrotto(dir.path(), nomeDelGruppo, &errore));
}

// The journal as a save leaves it, written by hand: its first line, then
// "<temporary>\t<target>" a file. A later save in the folder finishes it
// first, so its own files are the last to be put in place.
TEST(SalvataggioGruppo, AJournalWrittenByHandIsFinishedFirst)
{
    CartellaTemporanea dir;
    fileVecchi(dir);
    scriviFile(dir.file("dati.cnd.tmpAb12Cd"), "interrotto cnd");
    scriviFile(dir.file("dati.xeu.tmpZZ99zz"), "interrotto xeu");
    // dati.cm2 had been renamed already: its temporary is gone.
    scriviFile(dir.file(SalvataggioGruppo::kGiornale), "fulcra salvataggio 1\n"
                                                       "dati.cm2.tmpQwErTy\tdati.cm2\n"
                                                       "dati.cnd.tmpAb12Cd\tdati.cnd\n"
                                                       "dati.xeu.tmpZZ99zz\tdati.xeu\n");
    SalvataggioGruppo g(dir.path(), nomeDelGruppo);
    ASSERT_TRUE(g.scrivi(dir.file("dati.xeu"), "ultimo xeu"));
    ASSERT_TRUE(g.scrivi(dir.file("dati.xer"), "ultimo xer"));
    ASSERT_TRUE(g.conferma());
    EXPECT_EQ(leggiFile(dir.file("dati.cm2")), "vecchio dati.cm2");
    EXPECT_EQ(leggiFile(dir.file("dati.cnd")), "interrotto cnd");
    EXPECT_EQ(leggiFile(dir.file("dati.xeu")), "ultimo xeu");
    EXPECT_EQ(leggiFile(dir.file("dati.xer")), "ultimo xer");
    EXPECT_EQ(contenuto(dir.path()), (std::vector<std::string>{"dati.cm2", "dati.cnd", "dati.xer", "dati.xeu"}));
}

// A save of one file (no journal of its own) finishes a journal left in the
// folder first too: otherwise the next completion would put the older file
// the journal names over the one just saved.
TEST(SalvataggioGruppo, ASaveOfOneFileFinishesAJournalFirst)
{
    CartellaTemporanea dir;
    fileVecchi(dir);
    scriviFile(dir.file("dati.xeu.tmpZZ99zz"), "interrotto xeu");
    scriviFile(dir.file(SalvataggioGruppo::kGiornale), "fulcra salvataggio 1\n"
                                                       "dati.xeu.tmpZZ99zz\tdati.xeu\n");
    SalvataggioGruppo g(dir.path());
    ASSERT_TRUE(g.scrivi(dir.file("dati.xeu"), "ultimo xeu"));
    ASSERT_TRUE(g.conferma());
    EXPECT_EQ(leggiFile(dir.file("dati.xeu")), "ultimo xeu");
    std::string errore;
    ASSERT_TRUE(SalvataggioGruppo::completaInterrotto(dir.path(), nomeDelGruppo, &errore)) << errore;
    EXPECT_EQ(leggiFile(dir.file("dati.xeu")), "ultimo xeu");
    EXPECT_EQ(contenuto(dir.path()), (std::vector<std::string>{"dati.cm2", "dati.cnd", "dati.xer", "dati.xeu"}));
}

// A journal that is not one this program writes renames nothing (not even
// its well-formed lines) and says why; it never reaches outside the folder.
TEST(SalvataggioGruppo, AJournalThatIsNotOneRenamesNothing)
{
    const struct
    {
        const char *perche;
        std::string testo;
    } casi[] = {
        {"another first line", "altro\ndati.cnd.tmpAb12Cd\tdati.cnd\n"},
        {"a target outside the folder", "fulcra salvataggio 1\ndati.cnd.tmpAb12Cd\tdati.cnd\n"
                                         "..%2Fx.tmpAb12Cd\t../x\n"},
        {"a temporary that is not the target's", "fulcra salvataggio 1\ndati.cnd.tmpAb12Cd\tdati.cnd\n"
                                                  "dati.cm2\tdati.xeu\n"},
        {"a line cut short", "fulcra salvataggio 1\ndati.cnd.tmpAb12Cd\tdati.cnd\ndati.xeu.tmp"},
        {"an empty file", ""},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        CartellaTemporanea dir;
        fileVecchi(dir);
        scriviFile(dir.file("dati.cnd.tmpAb12Cd"), "interrotto cnd");
        scriviFile(dir.file(SalvataggioGruppo::kGiornale), k.testo);
        std::string errore;
        EXPECT_FALSE(SalvataggioGruppo::completaInterrotto(dir.path(), nomeDelGruppo, &errore));
        EXPECT_FALSE(errore.empty());
        EXPECT_EQ(leggiFile(dir.file("dati.cnd")), "vecchio dati.cnd");
        EXPECT_TRUE(esisteFile(dir.file(SalvataggioGruppo::kGiornale)));
        // A save in that folder does not go on over it.
        SalvataggioGruppo g(dir.path());
        ASSERT_TRUE(g.scrivi(dir.file("dati.xeu"), "a"));
        ASSERT_TRUE(g.scrivi(dir.file("dati.xer"), "b"));
        EXPECT_FALSE(g.conferma());
        EXPECT_EQ(leggiFile(dir.file("dati.xeu")), "vecchio dati.xeu");
    }
}

// Temporary files of a save cut short before its journal: those beside the
// files named go, nothing else does.
TEST(SalvataggioGruppo, LeftoverTemporariesOfTheNamedFilesAreRemoved)
{
    CartellaTemporanea dir;
    fileVecchi(dir);
    scriviFile(dir.file("dati.xeu.tmpAb12Cd"), "resto");
    scriviFile(dir.file("dati.xer.tmp123456"), "resto");
    scriviFile(dir.file("relazione.rtf.tmpAb12Cd"), "d'altri");
    scriviFile(dir.file("dati.xeu.tmpAb12C"), "non è un temporaneo");
    SalvataggioGruppo::rimuoviTemporanei(dir.path(), {"dati.xeu", "dati.xer"});
    EXPECT_EQ(contenuto(dir.path()), (std::vector<std::string>{"dati.cm2", "dati.cnd", "dati.xer", "dati.xeu",
                                                               "dati.xeu.tmpAb12C", "relazione.rtf.tmpAb12Cd"}));
}

namespace {

// A save of the four files killed after `rinomine` renames.
void salvataggioInterrotto(const CartellaTemporanea &dir, int rinomine)
{
    const int esito = eseguiInProcessoFiglio([&] {
        int rinominati = 0;
        OsservaDisco disco([&](const std::string &percorso) {
            if (messoAlPosto(percorso) && ++rinominati == rinomine)
                ::_exit(7);
        });
        SalvataggioGruppo g(dir.path());
        return scriviTutti(g, dir) && g.conferma();
    });
    ASSERT_EQ(esito, 7);
}

std::string temporaneoDi(const CartellaTemporanea &dir, const std::string &nome)
{
    for (const std::string &n : contenuto(dir.path()))
        if (n.rfind(nome + ".tmp", 0) == 0)
            return dir.file(n);
    return {};
}

using Esito = SalvataggioGruppo::Ripresa::Esito;

} // namespace

// The journal names, for each file, its size and CRC-32, and ends with the
// number of files, so that a journal cut at a line's end is known for one.
TEST(SalvataggioGruppo, TheJournalGivesSizeAndChecksumOfEachFile)
{
    CartellaTemporanea dir;
    fileVecchi(dir);
    salvataggioInterrotto(dir, 1);
    const std::string g = leggiFile(dir.file(SalvataggioGruppo::kGiornale));
    EXPECT_EQ(g.substr(0, g.find('\n')), "fulcra salvataggio 2");
    // The CRC-32 of "nuovo dati.cm2", worked out apart (Python's zlib.crc32).
    EXPECT_NE(g.find("\tdati.cm2\t14\tb063808b\n"), std::string::npos) << g;
    EXPECT_NE(g.find("\tdati.xeu\t100014\t"), std::string::npos) << g;
    EXPECT_EQ(g.substr(g.size() - 7), "fine\t4\n");
}

// The CRC of each file does not depend on how its content was cut into
// pieces: the standard check value, and a large content written in pieces
// of every length, against CRC-32 values worked out apart (Python's
// zlib.crc32).
TEST(SalvataggioGruppo, TheJournalsChecksumIsTheCrc32OfTheWholeContent)
{
    CartellaTemporanea dir;
    fileVecchi(dir);
    std::string grande(3000000, '\0');
    for (std::size_t i = 0; i < grande.size(); ++i)
        grande[i] = char((i * 7 + 3) % 251);
    const int esito = eseguiInProcessoFiglio([&] {
        OsservaDisco disco([](const std::string &percorso) {
            if (messoAlPosto(percorso))
                ::_exit(7);
        });
        SalvataggioGruppo g(dir.path());
        const bool piccolo = g.scriviAPezzi(dir.file("dati.cm2"), [](const SalvataggioGruppo::Pezzo &pezzo) {
            return pezzo("1") && pezzo("") && pezzo("2345678") && pezzo("9");
        });
        const bool largo = g.scriviAPezzi(dir.file("dati.xeu"), [&](const SalvataggioGruppo::Pezzo &pezzo) {
            std::string_view resto = grande;
            for (std::size_t n = 1; !resto.empty(); n = n * 3 + 1) {
                if (!pezzo(resto.substr(0, n)))
                    return false;
                resto.remove_prefix(std::min(n, resto.size()));
            }
            return true;
        });
        return piccolo && largo && g.conferma();
    });
    ASSERT_EQ(esito, 7);
    const std::string g = leggiFile(dir.file(SalvataggioGruppo::kGiornale));
    EXPECT_NE(g.find("\tdati.cm2\t9\tcbf43926\n"), std::string::npos) << g;
    EXPECT_NE(g.find("\tdati.xeu\t3000000\t321d480f\n"), std::string::npos) << g;
}

// A temporary file deleted by hand is not taken for one put in place: the
// file there is not the save's. The all-or-nothing completion of a save
// refuses and renames nothing; the opening's puts the rest in place and
// tells that file.
TEST(SalvataggioGruppo, AMissingTemporaryIsToldWhenTheFileIsNotTheSaves)
{
    for (const bool apertura : {false, true}) {
        SCOPED_TRACE(apertura ? "opening" : "save");
        CartellaTemporanea dir;
        fileVecchi(dir);
        salvataggioInterrotto(dir, 1);
        ASSERT_EQ(::unlink(temporaneoDi(dir, "dati.xeu").c_str()), 0);
        if (!apertura) {
            std::string errore;
            EXPECT_FALSE(SalvataggioGruppo::completaInterrotto(dir.path(), nomeDelGruppo, &errore));
            EXPECT_NE(errore.find("dati.xeu"), std::string::npos) << errore;
            EXPECT_EQ(leggiFile(dir.file("dati.cnd")), "vecchio dati.cnd");
            EXPECT_TRUE(esisteFile(dir.file(SalvataggioGruppo::kGiornale)));
            continue;
        }
        const SalvataggioGruppo::Ripresa r = SalvataggioGruppo::riprendiInterrotto(dir.path(), nomeDelGruppo);
        EXPECT_EQ(r.esito, Esito::parziale);
        EXPECT_EQ(r.file, std::vector<std::string>{"dati.xeu"});
        EXPECT_EQ(leggiFile(dir.file("dati.cm2")), nuovo("dati.cm2"));
        EXPECT_EQ(leggiFile(dir.file("dati.cnd")), nuovo("dati.cnd"));
        EXPECT_EQ(leggiFile(dir.file("dati.xer")), nuovo("dati.xer"));
        EXPECT_EQ(leggiFile(dir.file("dati.xeu")), "vecchio dati.xeu");
        EXPECT_EQ(contenuto(dir.path()), (std::vector<std::string>{"dati.cm2", "dati.cnd", "dati.xer", "dati.xeu"}));
    }
}

// What the opening makes of each journal.
TEST(SalvataggioGruppo, TheOpeningFinishesWhatItCanAndTellsTheRest)
{
    const struct
    {
        const char *perche;
        std::string giornale;
        Esito esito;
        std::vector<std::string> file;
        const char *cnd; // "dati.cnd" after
    } casi[] = {
        {"a whole journal of earlier saves, dati.cm2 put in place already",
         "fulcra salvataggio 1\ndati.cm2.tmpQwErTy\tdati.cm2\ndati.cnd.tmpAb12Cd\tdati.cnd\n", Esito::completata, {},
         "interrotto cnd"},
        {"a journal of earlier saves whose renames are out of order",
         "fulcra salvataggio 1\ndati.cnd.tmpAb12Cd\tdati.cnd\ndati.cm2.tmpQwErTy\tdati.cm2\n", Esito::parziale,
         {"dati.cm2"}, "interrotto cnd"},
        {"a journal cut short",
         "fulcra salvataggio 1\ndati.cm2.tmpQwErTy\tdati.cm2\ndati.cnd.tmpAb12Cd\tdati.c", Esito::danneggiata,
         {"dati.cm2"}, "vecchio dati.cnd"},
        {"a journal cut at the end of a line",
         "fulcra salvataggio 2\ndati.cnd.tmpAb12Cd\tdati.cnd\t14\t00000000\n", Esito::danneggiata, {},
         "vecchio dati.cnd"},
        {"a target a save does not write",
         "fulcra salvataggio 1\ndati.cnd.tmpAb12Cd\tdati.cnd\n.lavoro.lock.tmpAb12Cd\t.lavoro.lock\n",
         Esito::danneggiata, {}, "vecchio dati.cnd"},
        {"not a journal", "altro\n", Esito::danneggiata, {}, "vecchio dati.cnd"},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        CartellaTemporanea dir;
        fileVecchi(dir);
        scriviFile(dir.file("dati.cnd.tmpAb12Cd"), "interrotto cnd");
        scriviFile(dir.file(SalvataggioGruppo::kGiornale), k.giornale);
        const SalvataggioGruppo::Ripresa r = SalvataggioGruppo::riprendiInterrotto(dir.path(), nomeDelGruppo);
        EXPECT_EQ(r.esito, k.esito);
        EXPECT_EQ(r.file, k.file);
        EXPECT_EQ(leggiFile(dir.file("dati.cnd")), k.cnd);
        EXPECT_FALSE(esisteFile(dir.file(SalvataggioGruppo::kGiornale)));
        if (k.esito == Esito::danneggiata) {
            EXPECT_EQ(r.giornaleConservato, dir.file("salvataggio_in_corso.danneggiato"));
            EXPECT_EQ(leggiFile(r.giornaleConservato), k.giornale);
        }
        EXPECT_FALSE(esisteFile(dir.file(".lavoro.lock")));
    }
}

// A content given piece by piece is written as the same bytes; one whose
// pieces stop half-way (the producer fails, or the disk fills on a later
// piece) fails the group and leaves every old file, with no temporary one.
TEST(SalvataggioGruppo, AContentInPiecesIsAllOrNothing)
{
    const std::string pezzo(300000, 'p');
    auto treVolte = [&](const SalvataggioGruppo::Pezzo &scrivi) {
        return scrivi(pezzo) && scrivi(pezzo) && scrivi(pezzo);
    };
    {
        CartellaTemporanea dir;
        fileVecchi(dir);
        SalvataggioGruppo g(dir.path());
        ASSERT_TRUE(g.scriviAPezzi(dir.file("dati.xeu"), treVolte));
        ASSERT_TRUE(g.conferma());
        EXPECT_EQ(leggiFile(dir.file("dati.xeu")), pezzo + pezzo + pezzo);
    }
    {
        SCOPED_TRACE("the producer stops after the first piece");
        CartellaTemporanea dir;
        fileVecchi(dir);
        SalvataggioGruppo g(dir.path());
        EXPECT_TRUE(g.scrivi(dir.file("dati.cm2"), "nuovo"));
        EXPECT_FALSE(g.scriviAPezzi(dir.file("dati.xeu"), [&](const SalvataggioGruppo::Pezzo &scrivi) {
            return scrivi(pezzo) && false;
        }));
        EXPECT_FALSE(g.conferma());
        EXPECT_EQ(g.fileFallito(), dir.file("dati.xeu"));
        controllaVecchi(dir);
    }
    {
        SCOPED_TRACE("the disk fills while the second piece is written");
        CartellaTemporanea dir;
        fileVecchi(dir);
        SalvataggioGruppo g(dir.path());
        bool scritto;
        {
            DiscoPieno pieno(400000);
            scritto = g.scriviAPezzi(dir.file("dati.xeu"), treVolte);
        }
        EXPECT_FALSE(scritto);
        EXPECT_FALSE(g.conferma());
        controllaVecchi(dir);
    }
}

// A flush of the folder that the system refuses: before the renames no file
// is replaced and nothing is left beside; after them every file is in place
// but the save is not confirmed, and says which folder and why.
TEST(SalvataggioGruppo, AFolderThatCannotBeFlushedIsNoConfirmedSave)
{
    {
        SCOPED_TRACE("before the renames");
        CartellaTemporanea dir;
        fileVecchi(dir);
        SalvataggioGruppo g(dir.path());
        ASSERT_TRUE(scriviTutti(g, dir));
        OsservaDisco disco;
        disco.guasto = EIO;
        const bool confermato = g.conferma();
        EXPECT_FALSE(confermato);
        EXPECT_TRUE(g.fallito());
        EXPECT_FALSE(g.nonConfermato());
        controllaVecchi(dir);
    }
    {
        SCOPED_TRACE("after the renames");
        CartellaTemporanea dir;
        fileVecchi(dir);
        SalvataggioGruppo g(dir.path());
        ASSERT_TRUE(scriviTutti(g, dir));
        OsservaDisco disco;
        disco.alModificato = [&disco](const std::string &percorso) {
            if (messoAlPosto(percorso))
                disco.guasto = EIO;
        };
        const bool confermato = g.conferma();
        EXPECT_FALSE(confermato);
        EXPECT_TRUE(g.nonConfermato());
        EXPECT_EQ(g.fileFallito(), dir.path());
        EXPECT_EQ(g.errore(), std::strerror(EIO));
        for (const char *n : kNomi)
            EXPECT_EQ(leggiFile(dir.file(n)), nuovo(n)) << n;
        EXPECT_EQ(contenuto(dir.path()), (std::vector<std::string>{"dati.cm2", "dati.cnd", "dati.xer", "dati.xeu"}));
    }
}
