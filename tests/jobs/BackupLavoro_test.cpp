/*
 * Checks the numbered backups of a job: each call zips the document and the files that lie
 * directly in the work folder into Backup/ponte_NNNN.zip and records its number as four
 * little-endian bytes in dati.nbk. The tests cover which older backups are deleted for a kept
 * number N, how a counter out of step with the backups present is corrected, the clamp on N, how
 * the counter file is read, and how failures are reported through recorded message boxes. Lavoro
 * builds a fresh job on disk for each case, and int32 encodes counter values the same way.
 */
#include "base/Percorsi.h"
#include "jobs/BackupLavoro.h"
#include "support/CartellaTemporanea.h"
#include "support/MessaggiRegistrati.h"
#include "support/ZipDiProva.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <optional>
#include <set>
#include <unistd.h>

namespace {

// A job "ponte" on disk: its empty document and a work folder with two data
// files, a sub-folder and a link, which stay out of the backups.
struct Lavoro
{
    CartellaTemporanea dir;
    std::string documento = dir.file("ponte.cmb");
    std::string cartella = dir.file("ponte.lav/");
    std::string backup = dir.file("ponte.lav/Backup/");

    // Adds a sub-folder and a link to an outside file; the backups must contain neither, only
    // plain files lying directly in the work folder.
    Lavoro()
    {
        creaDir(cartella + "sotto/");
        scriviFile(documento, "");
        scriviFile(cartella + "dati.cm2", "job record");
        scriviFile(cartella + "dati.tcd", "load types");
        scriviFile(cartella + "sotto/interno.txt", "inside");
        scriviFile(dir.file("fuori.txt"), "outside");
        ::symlink(dir.file("fuori.txt").c_str(), (cartella + "link").c_str());
    }
    bool backup_(int n = 10) { return backupLavoro(cartella, documento, "ponte", n); }
    // Lists the file names in the backup folder; directory_iterator throws if the folder does not
    // exist.
    std::set<std::string> zip() const
    {
        std::set<std::string> s;
        for (const auto &e : std::filesystem::directory_iterator(backup))
            s.insert(e.path().filename().string());
        return s;
    }
    // Creates placeholder backups with the given numbers and the content "old".
    void finti(std::initializer_list<int> numeri)
    {
        creaDir(backup);
        for (int n : numeri)
            scriviFile(nomeFileBackup(backup, "ponte", n), "old");
    }
};

// Encodes v as four little-endian bytes; for example 3 becomes "\x03\x00\x00\x00", the form
// dati.nbk uses.
std::string int32(std::uint32_t v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

} // namespace

TEST(BackupLavoro, ThreeSavesLeaveThreeNumberedBackups)
{
    Lavoro l;
    MessaggiRegistrati m;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(l.backup_());
    EXPECT_EQ(l.zip(), (std::set<std::string>{"ponte_0001.zip", "ponte_0002.zip", "ponte_0003.zip"}));
    // After three backups the counter holds 3.
    EXPECT_EQ(leggiFile(l.cartella + "dati.nbk"), std::string("\x03\x00\x00\x00", 4));
    EXPECT_TRUE(m.messaggi.empty());

    // Each backup holds the document and the files lying directly in the
    // work folder, by file name alone, with the counter it was made under.
    for (std::uint32_t n = 1; n <= 3; ++n) {
        const auto voci = leggiZipDiProva(nomeFileBackup(l.backup, "ponte", std::int32_t(n)));
        std::set<std::string> nomi;
        for (const auto &[nome, v] : voci) {
            nomi.insert(nome);
            EXPECT_EQ(v.metodo, 8) << nome;
        }
        EXPECT_EQ(nomi, (std::set<std::string>{"ponte.cmb", "dati.cm2", "dati.tcd", "dati.nbk"}));
        EXPECT_EQ(voci.at("dati.cm2").dati, "job record");
        EXPECT_EQ(voci.at("ponte.cmb").dati, "");
        EXPECT_EQ(voci.at("dati.nbk").dati, int32(n));
    }
}

// The newest N backups remain: a save deletes only the backups the new one
// pushes past N, whatever the counter said; a counter out of step with the
// backups present is set by them, so the numbers never go back.
TEST(BackupLavoro, OnlyTheNewestRemain)
{
    struct Caso
    {
        const char *descrizione;
        std::vector<int> esistenti;          // backups already there
        std::optional<std::int32_t> contatore; // counter before the backup; none: no "dati.nbk"
        int n;                               // number kept
        std::set<int> restano;
        std::int32_t dopo; // the counter after it
    };
    std::vector<int> milleUno;
    for (int i = 1; i <= 1001; ++i)
        milleUno.push_back(i);
    std::set<int> ultimiMille;
    for (int i = 3; i <= 1002; ++i)
        ultimiMille.insert(i);
    // Example, first case: counter 12 gives the new backup 13, and keeping N 10 leaves 4 to 13, so
    // 0 to 3 are deleted. In the case with gaps, backups 2 and 7 with counter 9 give 10, and N 2
    // keeps 7 and 10. A counter of 2147483646 with backups up to 5 is out of step, so it is set to
    // 5 and the new backup is 6.
    const Caso casi[] = {
        {"N 10, counter 12: 13 made, 3 down to 0 deleted", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, 10,
         {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 13},
        {"fewer than N: nothing deleted", {1, 2, 3}, 3, 10, {1, 2, 3, 4}, 4},
        {"N lowered from 10 to 3", {1, 2, 3, 4, 5}, 5, 3, {4, 5, 6}, 6},
        {"N 0 is taken as 1", {1, 2}, 2, 0, {3}, 3},
        {"N above 1000 is taken as 1000", milleUno, 1001, 5000, ultimiMille, 1002},
        {"gaps in the numbers: only the oldest is pushed past N", {2, 7}, 9, 2, {7, 10}, 10},
        {"counter 9999: the next is numbered with five digits", {9998, 9999}, 9999, 2, {9999, 10000}, 10000},
        {"a failed zip left the counter one ahead", {1, 2}, 3, 10, {1, 2, 4}, 4},
        {"no counter (saved over with its files): after the newest", {3, 4, 5}, std::nullopt, 10, {3, 4, 5, 6}, 6},
        {"counter behind the backups present", {3, 4, 5}, 1, 10, {3, 4, 5, 6}, 6},
        {"counter from a restored archive, no backups yet", {}, 57, 10, {1}, 1},
        {"a damaged counter near the largest int32 keeps every backup", {1, 2, 3, 4, 5}, 2147483646, 10,
         {1, 2, 3, 4, 5, 6}, 6},
        {"a damaged counter, N 1", {1, 2, 3, 4, 5}, 2147483646, 1, {6}, 6},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.descrizione);
        Lavoro l;
        MessaggiRegistrati m;
        creaDir(l.backup);
        for (int n : c.esistenti)
            scriviFile(nomeFileBackup(l.backup, "ponte", n), "old");
        if (c.contatore)
            scriviFile(l.cartella + "dati.nbk", int32(std::uint32_t(*c.contatore)));
        ASSERT_TRUE(l.backup_(c.n));
        std::set<std::string> attesi;
        for (int n : c.restano)
            attesi.insert(std::filesystem::path(nomeFileBackup(l.backup, "ponte", n)).filename().string());
        EXPECT_EQ(l.zip(), attesi);
        // The counter file ends up holding the number of the backup just made.
        EXPECT_EQ(leggiFile(l.cartella + "dati.nbk"), int32(std::uint32_t(c.dopo)));
        EXPECT_TRUE(m.messaggi.empty());
    }
}

// By the table, the counter stays when it is not below the newest backup present and at most N
// above it; 7 and 15 stay with newest 5 and N 10. Otherwise it is replaced by the newest number:
// 16, 4 and 0 all become 5.
TEST(BackupLavoro, ACounterInStepGoesOnAndOneOutOfStepIsSetByTheBackups)
{
    const struct
    {
        std::int32_t contatore, ultimo;
        int n;
        std::int32_t atteso;
    } casi[] = {
        {5, 5, 10, 5},   {7, 5, 10, 7},           {15, 5, 10, 15},         {16, 5, 10, 5},
        {0, 5, 10, 5},   {4, 5, 10, 5},           {57, 0, 10, 0},          {10, 0, 10, 10},
        {2147483646, 5, 1000, 5}, {2147483646, 2147483646, 10, 2147483646},
    };
    for (const auto &c : casi)
        EXPECT_EQ(contatoreInPasso(c.contatore, c.ultimo, c.n), c.atteso) << c.contatore << " " << c.ultimo;
}

TEST(BackupLavoro, FilesOfOtherNamesInTheBackupFolderStay)
{
    Lavoro l;
    creaDir(l.backup);
    // Only names of exactly the form ponte_NNNN.zip count as backups; other prefixes, digit
    // counts, suffixes or letter case are left alone.
    const char *altri[] = {"ponte_2020_0001.zip", "pontex_0001.zip", "ponte_1.zip", "ponte_00001.zip",
                           "ponte_0001.zip.bak", "Ponte_0001.zip"};
    for (const char *n : altri)
        scriviFile(l.backup + n, "other");
    scriviFile(l.backup + "ponte_0020.zip", "old");
    scriviFile(l.cartella + "dati.nbk", int32(20));
    // The counter 20 is in step with backup 20, so the new one is 21, and with N 1 backup 20 is
    // deleted.
    ASSERT_TRUE(l.backup_(1));
    for (const char *n : altri)
        EXPECT_TRUE(esisteFile(l.backup + n)) << n;
    EXPECT_FALSE(esisteFile(l.backup + "ponte_0020.zip"));
    EXPECT_TRUE(esisteFile(l.backup + "ponte_0021.zip"));
}

TEST(BackupLavoro, TheKeptNumberIsClamped)
{
    // N is clamped to the range 1 to 1000.
    EXPECT_EQ(limitaNumMaxBackup(-5), 1);
    EXPECT_EQ(limitaNumMaxBackup(0), 1);
    EXPECT_EQ(limitaNumMaxBackup(1), 1);
    EXPECT_EQ(limitaNumMaxBackup(10), 10);
    EXPECT_EQ(limitaNumMaxBackup(1000), 1000);
    EXPECT_EQ(limitaNumMaxBackup(1001), 1000);
}

TEST(BackupLavoro, CounterFileReading)
{
    CartellaTemporanea dir;
    const struct
    {
        const char *descrizione;
        std::string bytes;
        std::int32_t atteso;
    } casi[] = {
        {"five", std::string("\x05\x00\x00\x00", 4), 5},
        {"little-endian", std::string("\x01\x02\x00\x00", 4), 0x201},
        {"short file", std::string("\x05\x00", 2), 0},
        {"empty file", "", 0},
        {"negative", std::string("\xFF\xFF\xFF\xFF", 4), 0},
        {"largest int32 cannot grow", std::string("\xFF\xFF\xFF\x7F", 4), 0},
        {"bytes after the value", std::string("\x07\x00\x00\x00junk", 8), 7},
    };
    for (const auto &c : casi) {
        scriviFile(dir.file("dati.nbk"), c.bytes);
        EXPECT_EQ(leggiContatoreBackup(dir.file("dati.nbk")), c.atteso) << c.descrizione;
    }
    EXPECT_EQ(leggiContatoreBackup(dir.file("missing.nbk")), 0);
}

TEST(BackupLavoro, ACounterThatCannotBeWrittenIsReported)
{
    Lavoro l;
    MessaggiRegistrati m;
    creaDir(l.cartella + "dati.nbk/"); // a folder where the counter should be
    scriviFile(l.cartella + "dati.nbk/x", "x");
    // A counter that cannot be written is reported, but the backup still counts as made.
    EXPECT_TRUE(l.backup_());
    ASSERT_EQ(m.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(m.contiene("Impossibile scrivere il file: " + l.cartella + "dati.nbk"));
    EXPECT_TRUE(esisteFile(l.backup + "ponte_0001.zip")); // the backup is still made
}

TEST(BackupLavoro, AFailedZipIsReportedAndCostsNoOlderBackup)
{
    Lavoro l;
    MessaggiRegistrati m;
    ASSERT_TRUE(l.backup_(2));
    ASSERT_TRUE(l.backup_(2));
    // Something that is not a file blocks the name of backup 3.
    creaDir(l.backup + "ponte_0003.zip/");
    scriviFile(l.backup + "ponte_0003.zip/x", "x");
    // The failed zip returns false, and deleting the backup that N 2 would push out does not
    // happen, so 1 and 2 both remain.
    EXPECT_FALSE(l.backup_(2));
    ASSERT_EQ(m.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(m.contiene("Impossibile scrivere il file: " + l.backup + "ponte_0003.zip"));
    EXPECT_EQ(l.zip(), (std::set<std::string>{"ponte_0001.zip", "ponte_0002.zip", "ponte_0003.zip"}));
    EXPECT_NO_THROW(leggiZipDiProva(l.backup + "ponte_0001.zip"));
}

TEST(BackupLavoro, ABackupFolderThatCannotBeCreatedIsReported)
{
    Lavoro l;
    MessaggiRegistrati m;
    scriviFile(l.cartella + "Backup", "a file where the folder should be");
    EXPECT_FALSE(l.backup_());
    ASSERT_EQ(m.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(m.contiene("Impossibile creare la directory"));
    // When the backup folder cannot be created, the counter is not written either.
    EXPECT_FALSE(esisteFile(l.cartella + "dati.nbk"));
}
