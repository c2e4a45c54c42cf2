/*
 * Tests writing a file by replacing it. scriviFileSicuro does it in one call, while SaveFile
 * splits it into write and commit. The tests count the folder's entries and reread the file to
 * show that no temporary stays behind and that a failure keeps the old data. One test watches the
 * disk through an OsservaDisco to check when the folder is flushed.
 */
#include "platform/SaveFile.h"
#include "support/CartellaTemporanea.h"
#include "support/OsservaDisco.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

TEST(SaveFile, ReplacesTheFileAndLeavesNoTemporary)
{
    CartellaTemporanea dir;
    const std::string path = dir.file("dati.cm2");
    scriviFile(path, "old");
    ASSERT_TRUE(scriviFileSicuro(path, "new content"));
    EXPECT_EQ(leggiFile(path), "new content");
    // One entry in the folder means the temporary used for the write is gone and only the target
    // remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SaveFile, DiscardedWriteLeavesTheOldFile)
{
    CartellaTemporanea dir;
    const std::string path = dir.file("dati.cm2");
    scriviFile(path, "old");
    {
        SaveFile f(path);
        ASSERT_TRUE(f.write("half"));
        // destroyed without commit, as when a writer stops half-way
    }
    EXPECT_EQ(leggiFile(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SaveFile, FailureInAReadOnlyFolderIsReportedAndKeepsTheOldFile)
{
    CartellaTemporanea dir;
    const std::string path = dir.file("dati.cm2");
    scriviFile(path, "old");
    ::chmod(dir.path().c_str(), 0555);
    const bool ok = eseguiSenzaPrivilegi([&] {
        std::string error;
        return !scriviFileSicuro(path, "new", &error) && !error.empty();
    });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leggiFile(path), "old");
}

TEST(SaveFile, FailureInAMissingFolderIsReported)
{
    CartellaTemporanea dir;
    std::string error;
    EXPECT_FALSE(scriviFileSicuro(dir.file("missing/dati.cm2"), "x", &error));
    EXPECT_FALSE(error.empty());
}

// The rename reaches the disk only with its folder: the folder is flushed
// after it, and a flush the system refuses is a failure that says so (the
// new content is in place all the same).
TEST(SaveFile, TheFolderIsFlushedAfterTheRename)
{
    CartellaTemporanea dir;
    const std::string path = dir.file("dati.cm2");
    scriviFile(path, "old");
    bool rinominato = false;
    std::vector<std::string> sincronizzate;
    struct Disco : OsservaDisco
    {
        bool *rinominato;
        std::vector<std::string> *sincronizzate;
        int erroreSincronizzazione(const std::string &cartella) override
        {
            // Only flushes after the target was modified are recorded, so a flush before the
            // rename does not count.
            if (*rinominato)
                sincronizzate->push_back(cartella);
            return guasto;
        }
    } disco;
    disco.rinominato = &rinominato;
    disco.sincronizzate = &sincronizzate;
    // Notes the rename once a modification of the target path is seen; it stays true after that.
    disco.alModificato = [&](const std::string &p) { rinominato = rinominato || p == path; };
    ASSERT_TRUE(scriviFileSicuro(path, "new"));
    EXPECT_EQ(sincronizzate.size(), 1u);

    rinominato = false;
    // From here each folder flush reports EIO, so commit must fail and its message must carry the
    // system's text for that error.
    disco.guasto = EIO;
    SaveFile f(path);
    ASSERT_TRUE(f.write("newer"));
    EXPECT_FALSE(f.commit());
    EXPECT_NE(f.errorString().find(std::strerror(EIO)), std::string::npos) << f.errorString();
    EXPECT_EQ(leggiFile(path), "newer");
}
