/*
 * Tests the zip writer and reader through real files in a temporary folder. scriviArchivioZip
 * builds an archive from source paths and entry names, and apriFileDaZippare can open those
 * sources ahead of time so later changes on disk do not reach the archive. LettoreZip is the
 * reading side: apri loads the entry list, voci returns it, and estrai writes one entry to a new
 * file under a byte limit. Archives are checked with the support helpers leggiZipDiProva and
 * creaZipDiProva, and with the unzip tool when it is installed.
 */
#include "platform/ArchivioZip.h"
#include "support/CartellaTemporanea.h"
#include "support/ZipDiProva.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::size_t contaVoci(const std::string &cartella)
{
    // directory_iterator skips "." and "..", so this counts every real entry of the folder,
    // subfolders included; tests compare it with the files they made to show no temporary file is
    // left behind.
    return std::size_t(std::distance(std::filesystem::directory_iterator(cartella), {}));
}

// Text that deflate cannot shrink much, so its compressed data is long.
std::string datiVari(std::size_t n)
{
    // The seed is fixed, so two calls with the same n give the same bytes; the tests rely on this
    // when they rebuild the expected content to compare with what was unpacked.
    std::string s(n, '\0');
    std::uint32_t x = 12345;
    for (auto &c : s) {
        x = x * 1103515245u + 12345u;
        // A linear congruential step; only the top byte of each state is kept, because the low
        // bits of such a generator repeat with short periods.
        c = char(x >> 24);
    }
    return s;
}

mode_t modoNuovo()
{
    // umask can only be read by setting it, so it is set to 0 and put back at once; the result is
    // the mode a new file created with 0666 gets, for example 0644 under a umask of 022.
    const mode_t m = ::umask(0);
    ::umask(m);
    return 0666 & ~m;
}

} // namespace

TEST(ArchivioZip, WritesDeflatedEntriesUnderTheGivenNames)
{
    CartellaTemporanea dir;
    scriviFile(dir.file("ponte.cmb"), "");
    scriviFile(dir.file("dati.cm2"), std::string(5000, 'x'));
    scriviFile(dir.file("dati.tcd"), datiVari(3000));
    const std::string zip = dir.file("out.zip");
    std::string errore;
    // Level 6; the third entry is stored under a name different from its source file's.
    ASSERT_TRUE(scriviArchivioZip(zip,
                                  {{dir.file("ponte.cmb"), "ponte.cmb"},
                                   {dir.file("dati.cm2"), "dati.cm2"},
                                   {dir.file("dati.tcd"), "altro.tcd"}},
                                  6, &errore))
        << errore;
    const auto voci = leggiZipDiProva(zip);
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(voci.at("ponte.cmb").dati, "");
    EXPECT_EQ(voci.at("dati.cm2").dati, std::string(5000, 'x'));
    EXPECT_EQ(voci.at("altro.tcd").dati, datiVari(3000));
    // Even the empty source is stored with method 8, not as an uncompressed entry.
    for (const auto &[nome, v] : voci)
        EXPECT_EQ(v.metodo, 8) << nome; // deflate
    // Three sources plus out.zip.
    EXPECT_EQ(contaVoci(dir.path()), 4u); // no temporary file left
}

// Files opened beforehand are zipped as they were then: a new file renamed
// over one, or one deleted, since changes nothing of the archive.
TEST(ArchivioZip, FilesOpenedBeforehandAreZippedAsTheyWereThen)
{
    CartellaTemporanea dir;
    scriviFile(dir.file("a"), "first a");
    scriviFile(dir.file("b"), "first b");
    std::vector<FileDaZippare> file = {{dir.file("a"), "a"}, {dir.file("b"), "b"}};
    std::string errore;
    // The files are opened here; what happens on disk after this point must not reach the archive.
    ASSERT_TRUE(apriFileDaZippare(file, &errore)) << errore;
    scriviFile(dir.file("nuovo"), "second a, longer");
    // rename puts a new file under the name "a", and the unlink removes "b", yet the archive still
    // gets both first contents.
    ASSERT_EQ(std::rename(dir.file("nuovo").c_str(), dir.file("a").c_str()), 0);
    ASSERT_EQ(::unlink(dir.file("b").c_str()), 0);
    ASSERT_TRUE(scriviArchivioZip(dir.file("z.zip"), file, 1, &errore)) << errore;
    const auto voci = leggiZipDiProva(dir.file("z.zip"));
    EXPECT_EQ(voci.at("a").dati, "first a");
    EXPECT_EQ(voci.at("b").dati, "first b");

    // Only plain files are opened.
    std::vector<FileDaZippare> cartella = {{dir.path(), "d"}};
    // A folder given as a source is refused, and errore is filled.
    EXPECT_FALSE(apriFileDaZippare(cartella, &errore));
    EXPECT_FALSE(errore.empty());
}

// A large file is deflated in pieces on several threads: the entry is
// still one deflate stream that unpacks to the same bytes with the right
// checksum, beside small entries deflated as usual.
TEST(ArchivioZip, ALargeFileUnpacksToTheSameBytes)
{
    CartellaTemporanea dir;
    // 3,000,000 + 7,000,000 + 1,234,567 = 11,234,567 bytes: hard-to-compress data on both sides of
    // a long run of 'x', so the pieces deflated apart differ in how well they compress.
    std::string grande = datiVari(3'000'000) + std::string(7'000'000, 'x') + datiVari(1'234'567);
    scriviFile(dir.file("grande"), grande);
    scriviFile(dir.file("piccolo"), "small");
    std::vector<FileDaZippare> file = {{dir.file("piccolo"), "piccolo"}, {dir.file("grande"), "grande"}};
    // The error argument can be left out.
    ASSERT_TRUE(apriFileDaZippare(file));
    std::string errore;
    ASSERT_TRUE(scriviArchivioZip(dir.file("z.zip"), file, 1, &errore)) << errore;
    const auto voci = leggiZipDiProva(dir.file("z.zip"));
    EXPECT_EQ(voci.at("grande").metodo, 8);
    // EXPECT_TRUE on the comparison instead of EXPECT_EQ, so a failure does not print two strings
    // of eleven million bytes.
    EXPECT_TRUE(voci.at("grande").dati == grande);
    // The long run of 'x' is what makes the compressed entry smaller than the file.
    EXPECT_LT(voci.at("grande").compressa, grande.size());
    EXPECT_EQ(voci.at("piccolo").dati, "small");
    // The check by an outside tool runs only when unzip can be found; -tqq tests every entry and
    // exits with 0 only if all are good.
    if (std::system("command -v unzip >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("unzip -tqq '" + dir.file("z.zip") + "' >/dev/null 2>&1").c_str()), 0);
    }
}

TEST(ArchivioZip, UnzipAcceptsTheArchive)
{
    // Without unzip the test is skipped, not failed.
    if (std::system("command -v unzip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unzip is not installed";
    CartellaTemporanea dir;
    scriviFile(dir.file("dati.cm2"), "abc");
    ASSERT_TRUE(scriviArchivioZip(dir.file("a.zip"), {{dir.file("dati.cm2"), "dati.cm2"}}, 6));
    EXPECT_EQ(std::system(("unzip -tqq '" + dir.file("a.zip") + "' >/dev/null 2>&1").c_str()), 0);
}

TEST(ArchivioZip, ReplacesAnOlderArchive)
{
    CartellaTemporanea dir;
    scriviFile(dir.file("a"), "new");
    scriviFile(dir.file("a.zip"), "old archive");
    // The destination already holds a file that is not a zip at all; it is replaced, not read.
    ASSERT_TRUE(scriviArchivioZip(dir.file("a.zip"), {{dir.file("a"), "a"}}, 6));
    EXPECT_EQ(leggiZipDiProva(dir.file("a.zip")).at("a").dati, "new");
}

TEST(ArchivioZip, AFailureKeepsTheOlderArchiveAndLeavesNoTemporary)
{
    CartellaTemporanea dir;
    scriviFile(dir.file("a"), "a");
    scriviFile(dir.file("a.zip"), "old archive");
    std::string errore;
    // The second source does not exist, so the whole archive fails even though the first source is
    // readable.
    EXPECT_FALSE(scriviArchivioZip(dir.file("a.zip"), {{dir.file("a"), "a"}, {dir.file("missing"), "missing"}}, 6,
                                   &errore));
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(leggiFile(dir.file("a.zip")), "old archive");
    // Only "a" and the old "a.zip" remain, so no partial or temporary archive is left.
    EXPECT_EQ(contaVoci(dir.path()), 2u);
}

TEST(ArchivioZip, RefusesAnEmptyListAndTwoEntriesOfOneName)
{
    CartellaTemporanea dir;
    scriviFile(dir.file("a"), "a");
    std::string errore;
    EXPECT_FALSE(scriviArchivioZip(dir.file("a.zip"), {}, 6, &errore));
    EXPECT_FALSE(errore.empty());
    // Two entries named "x" are refused, even though both come from the same source file.
    EXPECT_FALSE(scriviArchivioZip(dir.file("a.zip"), {{dir.file("a"), "x"}, {dir.file("a"), "x"}}, 6, &errore));
    // Neither failed call leaves an archive behind.
    EXPECT_FALSE(esisteFile(dir.file("a.zip")));
}

TEST(ArchivioZip, ListsEntriesWithTheirKinds)
{
    CartellaTemporanea dir;
    // Entries of every kind the reader tells apart, both with Unix and with DOS attributes.
    creaZipDiProva(dir.file("k.zip"), {
                                          {VoceDiProva::File, "dati.cm2", "12345"},
                                          {VoceDiProva::Cartella, "sotto", ""},
                                          {VoceDiProva::Collegamento, "link", "/etc/passwd"},
                                          {VoceDiProva::FileDos, "dos.txt", "ab"},
                                          {VoceDiProva::CartellaDos, "dosdir", ""},
                                          {VoceDiProva::FileDos, "slash\\", ""},
                                      });
    LettoreZip z;
    ASSERT_TRUE(z.apri(dir.file("k.zip"))) << z.errorString();
    const auto &v = z.voci();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].nome, "dati.cm2");
    EXPECT_EQ(v[0].dimensione, 5u);
    EXPECT_EQ(v[0].tipo, TipoVoceZip::File);
    // The folder created as "sotto" is listed with a trailing slash.
    EXPECT_EQ(v[1].nome, "sotto/");
    EXPECT_EQ(v[1].tipo, TipoVoceZip::Cartella);
    EXPECT_EQ(v[2].tipo, TipoVoceZip::Collegamento);
    EXPECT_EQ(v[3].tipo, TipoVoceZip::File);
    EXPECT_EQ(v[4].tipo, TipoVoceZip::Cartella);
    // A DOS entry marked as a file whose name ends in a backslash is still listed as a folder.
    EXPECT_EQ(v[5].tipo, TipoVoceZip::Cartella);
}

// A Unix mode that carries permissions but no file type (0600, as Python's
// zipfile.writestr stores it) is a regular file, as unzip takes it; a real
// type other than file, folder or link stays something else.
TEST(ArchivioZip, AUnixModeWithoutAFileTypeIsAFile)
{
    CartellaTemporanea dir;
    creaZipDiProva(dir.file("k.zip"), {
                                          {VoceDiProva::FileSenzaTipo, "dati.cm2", "12345", 0600},
                                          {VoceDiProva::FileSenzaTipo, "zero", "x", 0},
                                          {VoceDiProva::FifoUnix, "pipe", ""},
                                      });
    LettoreZip z;
    ASSERT_TRUE(z.apri(dir.file("k.zip"))) << z.errorString();
    const auto &v = z.voci();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].tipo, TipoVoceZip::File);
    EXPECT_EQ(v[1].tipo, TipoVoceZip::File);
    // A FIFO has a real Unix type that is none of file, folder or link, so it is Altro.
    EXPECT_EQ(v[2].tipo, TipoVoceZip::Altro);
    // 1000 is the byte limit; the entry holds 5.
    ASSERT_TRUE(z.estrai(v[0], dir.file("dati.cm2"), 1000)) << z.errorString();
    EXPECT_EQ(leggiFile(dir.file("dati.cm2")), "12345");
}

TEST(ArchivioZip, ExtractsIntoANewFileWithTheOrdinaryMode)
{
    CartellaTemporanea dir;
    // The stored mode has the set-uid bit and every permission bit set.
    VoceDiProva v{VoceDiProva::File, "run.sh", "#!/bin/sh\n", 04777};
    creaZipDiProva(dir.file("p.zip"), {v});
    LettoreZip z;
    ASSERT_TRUE(z.apri(dir.file("p.zip")));
    std::uint64_t scritti = 0;
    // The fourth argument receives the number of bytes written: "#!/bin/sh\n" is 10.
    ASSERT_TRUE(z.estrai(z.voci()[0], dir.file("run.sh"), 1000, &scritti)) << z.errorString();
    EXPECT_EQ(scritti, 10u);
    EXPECT_EQ(leggiFile(dir.file("run.sh")), "#!/bin/sh\n");
    struct stat st;
    ASSERT_EQ(::stat(dir.file("run.sh").c_str(), &st), 0);
    // The file gets 0666 masked by the umask, as a newly created file would.
    EXPECT_EQ(st.st_mode & 07777, modoNuovo()); // stored set-uid and execute bits ignored
}

TEST(ArchivioZip, NeverWritesThroughAnExistingName)
{
    CartellaTemporanea dir;
    creaZipDiProva(dir.file("p.zip"), {{VoceDiProva::File, "dati.cm2", "evil"}});
    scriviFile(dir.file("fuori.txt"), "keep");
    // "link" points to a file that exists, and "dangling" to one that does not; following either
    // of them would write outside the chosen name.
    ASSERT_EQ(::symlink(dir.file("fuori.txt").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("nuovo.txt").c_str(), dir.file("dangling").c_str()), 0);
    scriviFile(dir.file("esistente"), "old");
    LettoreZip z;
    ASSERT_TRUE(z.apri(dir.file("p.zip")));
    // Each of the three names already exists, as a symlink or as a regular file, and each
    // extraction is refused with an error.
    for (const char *nome : {"link", "dangling", "esistente"}) {
        EXPECT_FALSE(z.estrai(z.voci()[0], dir.file(nome), 1000)) << nome;
        EXPECT_FALSE(z.errorString().empty());
    }
    EXPECT_EQ(leggiFile(dir.file("fuori.txt")), "keep");
    // The dangling link was not followed, so its target was never created.
    EXPECT_FALSE(esisteFile(dir.file("nuovo.txt")));
    EXPECT_EQ(leggiFile(dir.file("esistente")), "old");
}

TEST(ArchivioZip, StopsAtTheLimitAndRemovesThePartialFile)
{
    CartellaTemporanea dir;
    creaZipDiProva(dir.file("p.zip"), {{VoceDiProva::File, "big", std::string(200000, 'z')}});
    LettoreZip z;
    ASSERT_TRUE(z.apri(dir.file("p.zip")));
    // 200,000 bytes over a limit of 100,000: extraction fails and the partial file is deleted.
    EXPECT_FALSE(z.estrai(z.voci()[0], dir.file("big"), 100000));
    EXPECT_FALSE(esisteFile(dir.file("big")));
    // The same size as the limit is allowed, so the limit counts as inclusive.
    EXPECT_TRUE(z.estrai(z.voci()[0], dir.file("big"), 200000));
}

TEST(ArchivioZip, DamagedDataFailsTheEntry)
{
    CartellaTemporanea dir;
    creaZipDiProva(dir.file("p.zip"), {{VoceDiProva::File, "dati.cm2", datiVari(20000)}});
    std::string bytes = leggiFile(dir.file("p.zip"));
    // The data begins after the local header (30 bytes, the name, the extra field).
    const std::size_t inizio = 30 + std::size_t(std::uint8_t(bytes[26]) | std::uint8_t(bytes[27]) << 8)
                               + std::size_t(std::uint8_t(bytes[28]) | std::uint8_t(bytes[29]) << 8);
    // Data that hardly compresses is longer than 5100 bytes once deflated, so these 100 bytes lie
    // inside the entry's data, well past its start.
    for (std::size_t i = inizio + 5000; i < inizio + 5100; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    scriviFile(dir.file("p.zip"), bytes);
    LettoreZip z;
    // Only the entry data was changed; the central directory is untouched, so the list still
    // loads.
    ASSERT_TRUE(z.apri(dir.file("p.zip"))); // the directory is intact
    EXPECT_FALSE(z.estrai(z.voci()[0], dir.file("dati.cm2"), 1 << 20));
    EXPECT_FALSE(z.errorString().empty());
    // The failed entry leaves no file behind.
    EXPECT_FALSE(esisteFile(dir.file("dati.cm2")));
}

TEST(ArchivioZip, TruncatedOrForeignFilesDoNotOpen)
{
    CartellaTemporanea dir;
    creaZipDiProva(dir.file("p.zip"), {{VoceDiProva::File, "dati.cm2", datiVari(20000)}});
    const std::string bytes = leggiFile(dir.file("p.zip"));
    // Keeping only the first half of the file drops the end-of-central-directory record, which a
    // zip keeps at its end.
    scriviFile(dir.file("half.zip"), bytes.substr(0, bytes.size() / 2));
    scriviFile(dir.file("text.zip"), "not an archive at all");
    LettoreZip z;
    for (const char *nome : {"half.zip", "text.zip", "missing.zip"}) {
        EXPECT_FALSE(z.apri(dir.file(nome))) << nome;
        EXPECT_FALSE(z.errorString().empty());
        // One reader is reused for all three files, and after each failure its list is empty.
        EXPECT_TRUE(z.voci().empty());
    }
}
