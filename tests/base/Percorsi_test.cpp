/*
 * Exercises the path helpers inside one temporary folder. The helpers create nested folders level
 * by level, empty folder trees without following symbolic links, copy files byte for byte, split
 * path strings, and resolve real folder paths and their nesting. Every path is built through
 * CartellaTemporanea's file(). MessaggiRegistrati collects the messages the helpers report, so
 * each test can check whether anything was reported and what.
 */
#include "base/Percorsi.h"
#include "support/CartellaTemporanea.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(Percorsi, CreaDirMakesEveryLevel)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    // creaDir returns 1 for a path with a trailing slash and makes every level. esisteDir then
    // finds the deepest level without the slash, and assicuraDir on a folder that already exists
    // also returns 1.
    EXPECT_EQ(creaDir(dir.file("A/B/C/")), 1);
    EXPECT_EQ(esisteDir(dir.file("A/B/C")), 1);
    EXPECT_EQ(assicuraDir(dir.file("A/B/C/")), 1);
    // No level failed, so the collected message list stays empty.
    EXPECT_TRUE(m.messaggi.empty());
}

TEST(Percorsi, CreaDirReportsTheFirstLevelThatFails)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    scriviFile(dir.file("file"), "x"); // a file where a folder should be
    // Creation stops at the first level, because a regular file already holds that name. creaDir
    // returns -1 and reports exactly that level, not the deeper B or C.
    EXPECT_EQ(creaDir(dir.file("file/B/C/")), -1);
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].testo, "Impossibile creare la directory: " + dir.file("file"));
    // assicuraDir also gives -1 when its path runs through a file.
    EXPECT_EQ(assicuraDir(dir.file("file/B")), -1);
}

TEST(Percorsi, CancellaAlberoEmptiesNestedFoldersAndKeepsTheTop)
{
    CartellaTemporanea dir;
    creaDir(dir.file("lav/a/b/"));
    scriviFile(dir.file("lav/x.cm2"), "1");
    scriviFile(dir.file("lav/noext"), "1");
    scriviFile(dir.file("lav/a/y"), "1");
    scriviFile(dir.file("lav/a/b/z.tcd"), "1");
    // With "*.*", every file and every nested folder is removed at any depth and the call returns
    // 0. The named folder itself is kept.
    EXPECT_EQ(cancellaAlbero(dir.file("lav/"), "*.*"), 0);
    EXPECT_EQ(esisteDir(dir.file("lav")), 1);
    // The subfolder a goes entirely, together with b and z.tcd inside it.
    EXPECT_FALSE(esisteFile(dir.file("lav/a")));
    EXPECT_FALSE(esisteFile(dir.file("lav/x.cm2")));
    EXPECT_FALSE(esisteFile(dir.file("lav/noext"))); // "*.*" means every file
}

TEST(Percorsi, CancellaAlberoRemovesLinksNotWhatTheyPointTo)
{
    CartellaTemporanea dir;
    creaDir(dir.file("lav/"));
    creaDir(dir.file("precious/"));
    scriviFile(dir.file("precious/keep.txt"), "keep");
    // Two links inside lav, one to a folder and one to a file, both pointing outside the tree
    // being emptied.
    ASSERT_EQ(::symlink(dir.file("precious").c_str(), dir.file("lav/link").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("precious/keep.txt").c_str(), dir.file("lav/filelink").c_str()), 0);
    cancellaAlbero(dir.file("lav/"), "*.*");
    EXPECT_FALSE(esisteFile(dir.file("lav/link")));
    EXPECT_FALSE(esisteFile(dir.file("lav/filelink")));
    // Only the links are removed. The file they reached keeps its content.
    EXPECT_EQ(leggiFile(dir.file("precious/keep.txt")), "keep");
}

// The folder named is itself a link (a work folder "ponte.lav" pointing at
// another job's): nothing is deleted, with or without the final "/".
TEST(Percorsi, CancellaAlberoDoesNotFollowALinkInPlaceOfTheFolder)
{
    CartellaTemporanea dir;
    creaDir(dir.file("precious/sub/"));
    scriviFile(dir.file("precious/keep.txt"), "keep");
    scriviFile(dir.file("precious/sub/keep2.txt"), "keep");
    ASSERT_EQ(::symlink(dir.file("precious").c_str(), dir.file("ponte.lav").c_str()), 0);
    // For each spelling, both the plain call and the call that spares Backup are tried, so neither
    // path through cancellaAlbero may follow the link.
    for (const char *nome : {"ponte.lav/", "ponte.lav"}) {
        cancellaAlbero(dir.file(nome), "*.*");
        cancellaAlbero(dir.file(nome), "*.*", "Backup");
    }
    // The target's files at both depths keep their contents.
    EXPECT_EQ(leggiFile(dir.file("precious/keep.txt")), "keep");
    EXPECT_EQ(leggiFile(dir.file("precious/sub/keep2.txt")), "keep");
}

TEST(Percorsi, CancellaAlberoCanSpareOneSubFolder)
{
    CartellaTemporanea dir;
    creaDir(dir.file("lav/Backup/"));
    scriviFile(dir.file("lav/Backup/b_0001.zip"), "z");
    scriviFile(dir.file("lav/dati.cm2"), "d");
    // The third argument names a subfolder that is left in place with its contents while the rest
    // of lav is emptied.
    cancellaAlbero(dir.file("lav/"), "*.*", "Backup");
    EXPECT_TRUE(esisteFile(dir.file("lav/Backup/b_0001.zip")));
    EXPECT_FALSE(esisteFile(dir.file("lav/dati.cm2")));
}

TEST(Percorsi, CopiaFile)
{
    CartellaTemporanea dir;
    // The content holds a zero byte, so its length of 10 is given explicitly. A copy that stopped
    // at the zero would fail the comparison.
    scriviFile(dir.file("a"), std::string("bytes\0more", 10));
    EXPECT_EQ(copiaFile(dir.file("a"), dir.file("b")), 1);
    EXPECT_EQ(leggiFile(dir.file("b")), std::string("bytes\0more", 10));

    std::string err;
    scriviFile(dir.file("dest"), "keep");
    // A missing source returns 0 and leaves an existing destination untouched, with its old
    // content still readable.
    EXPECT_EQ(copiaFile(dir.file("missing"), dir.file("dest"), &err), 0);
    EXPECT_EQ(leggiFile(dir.file("dest")), "keep"); // not truncated
    EXPECT_FALSE(esisteFile(dir.file("never")));
    // Without the error pointer the call fails the same way and creates no destination file.
    EXPECT_EQ(copiaFile(dir.file("missing"), dir.file("never")), 0);
    EXPECT_FALSE(esisteFile(dir.file("never")));

    // Copying a file onto itself returns 0 and the content stays whole.
    EXPECT_EQ(copiaFile(dir.file("a"), dir.file("a"), &err), 0); // onto itself
    EXPECT_EQ(leggiFile(dir.file("a")), std::string("bytes\0more", 10));
    // A destination whose folder does not exist returns 0 and fills the error text.
    EXPECT_EQ(copiaFile(dir.file("a"), dir.file("nofolder/b"), &err), 0);
    EXPECT_FALSE(err.empty());
}

TEST(Percorsi, SplitsPaths)
{
    // estraiPercorso keeps the trailing slash, estraiNome drops both the folder and the extension,
    // and estraiEstensione keeps the dot.
    EXPECT_EQ(estraiPercorso("/lavori/ponte.cmb"), "/lavori/");
    EXPECT_EQ(estraiNome("/lavori/ponte.cmb"), "ponte");
    EXPECT_EQ(estraiEstensione("/lavori/ponte.cmb"), ".cmb");
    EXPECT_EQ(estraiEstensione("/lavori/ponte"), "");
    // Only the last dot starts the extension, so "archivio.tar.zip" gives the name "archivio.tar".
    EXPECT_EQ(estraiNome("archivio.tar.zip"), "archivio.tar");
    // A dot in a folder name is not taken as an extension when the file name has none.
    EXPECT_EQ(estraiEstensione("/a.b/ponte"), "");
    EXPECT_EQ(conBarraFinale("/a"), "/a/");
    // Several trailing slashes collapse into one.
    EXPECT_EQ(conBarraFinale("/a//"), "/a/");
}

TEST(Percorsi, CartellaDentroResolvesLinksAndDots)
{
    CartellaTemporanea dir;
    creaDir(dir.file("prog/Library/"));
    creaDir(dir.file("prog2/"));
    ASSERT_EQ(::symlink(dir.file("prog").c_str(), dir.file("collegamento").c_str()), 0);
    // The resolved path of the real folder is the reference that every other spelling must match.
    const std::string reale = cartellaReale(dir.file("prog"));
    // A link to the folder and a path through ".." both resolve to the same folder.
    EXPECT_EQ(cartellaReale(dir.file("collegamento/")), reale);
    EXPECT_EQ(cartellaReale(dir.file("prog2/../prog")), reale);
    // A folder that does not exist comes back as given, with a trailing slash added. An empty path
    // stays empty.
    EXPECT_EQ(cartellaReale(dir.file("manca")), dir.file("manca/"));
    EXPECT_EQ(cartellaReale(""), "");
    struct Caso
    {
        std::string interna, esterna;
        bool dentro;
    } casi[] = {
        {dir.file("prog"), dir.file("prog/"), true},
        {dir.file("prog/Library"), dir.file("prog"), true},
        {dir.file("collegamento/Library/"), dir.file("prog"), true},
        {dir.file("prog2/../prog/Library"), dir.file("collegamento"), true},
        {dir.file("prog2"), dir.file("prog"), false}, // a name that only begins the same
        {dir.file("prog"), dir.file("prog/Library"), false},
        {"", dir.file("prog"), false},
        {dir.file("prog"), "", false},
    };
    // cartellaDentro is true when the first folder is the second or lies beneath it, after both
    // are resolved. The prog2 case shows the comparison uses whole path components, not a text
    // prefix. An empty path on either side is never inside.
    for (const Caso &c : casi)
        EXPECT_EQ(cartellaDentro(c.interna, c.esterna), c.dentro) << c.interna << " in " << c.esterna;
}
