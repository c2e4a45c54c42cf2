#include "platform/RecordCodec.h"
#include "support/CartellaTemporanea.h"
#include "support/ProcessoFiglio.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(RecordCodec, WritesLittleEndianFieldsAndReadsThemBack)
{
    RecordWriter w;
    w.int32(0x01020304);
    w.int16(-2);
    w.uint8(0xAB);
    w.float32(1.5f);
    w.float64(-0.25);
    EXPECT_TRUE(w.text("abc", 6));
    const std::string expected("\x04\x03\x02\x01" "\xFE\xFF" "\xAB" "\x00\x00\xC0\x3F"
                               "\x00\x00\x00\x00\x00\x00\xD0\xBF" "abc\0\0\0", 4 + 2 + 1 + 4 + 8 + 6);
    EXPECT_EQ(w.data(), expected);

    RecordReader r(w.data());
    EXPECT_EQ(r.int32(), 0x01020304);
    EXPECT_EQ(r.int16(), -2);
    EXPECT_EQ(r.uint8(), 0xAB);
    EXPECT_EQ(r.float32(), 1.5f);
    EXPECT_EQ(r.float64(), -0.25);
    EXPECT_EQ(r.text(6), "abc");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordCodec, TextThatFillsItsFieldIsRefusedOnWriting)
{
    RecordWriter w;
    EXPECT_FALSE(w.text("abcdef", 6)); // no room for the terminator
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(w.size(), 0u);
}

TEST(RecordCodec, UnterminatedTextFieldIsCutAtItsLastByte)
{
    RecordReader r(std::string_view("abcdef", 6));
    EXPECT_EQ(r.text(6), "abcde");
    EXPECT_TRUE(r.ok());
}

TEST(RecordCodec, BytesAfterTheTerminatorAreIgnored)
{
    RecordReader r(std::string_view("ab\0zz\0", 6));
    EXPECT_EQ(r.text(6), "ab");
}

TEST(RecordCodec, ShortReadFailsAndYieldsZeroNotGarbage)
{
    RecordReader r(std::string_view("\x01\x02\x03", 3));
    EXPECT_EQ(r.int32(), 0);
    EXPECT_FALSE(r.ok());
    // The failure is sticky: later reads fail too even if bytes remain.
    EXPECT_EQ(r.uint8(), 0);
    EXPECT_EQ(r.text(2), "");
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(RecordCodec, ShortTextFieldFails)
{
    RecordReader r(std::string_view("abc", 3));
    EXPECT_EQ(r.text(256), "");
    EXPECT_FALSE(r.ok());
}

TEST(RecordCodec, HugeSkipDoesNotWrap)
{
    RecordReader r(std::string_view("abcd", 4));
    r.int16();
    r.skip(std::size_t(-1));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.int16(), 0);
}

// Reading a whole file tells a missing file from one that is there but
// cannot be read; only a regular file is read, and a pipe in a file's place
// never makes the reader wait for a writer (it used to hang the program).
TEST(RecordCodec, AWholeFileIsReadOnlyFromARegularFile)
{
    CartellaTemporanea dir;
    scriviFile(dir.file("file"), std::string(70000, 'a') + "fine");
    ::mkdir(dir.file("cartella").c_str(), 0755);
    ::mkfifo(dir.file("tubo").c_str(), 0644);
    scriviFile(dir.file("vuoto"), "");
    const struct
    {
        std::string percorso;
        LetturaFile atteso;
        std::size_t byte;
    } casi[] = {
        {dir.file("file"), LetturaFile::letto, 70004},
        {dir.file("vuoto"), LetturaFile::letto, 0},
        {dir.file("manca"), LetturaFile::assente, 0},
        {dir.file("manca/sotto"), LetturaFile::assente, 0},
        {dir.file("cartella"), LetturaFile::illeggibile, 0},
        {dir.file("tubo"), LetturaFile::illeggibile, 0},
        {"/dev/zero", LetturaFile::illeggibile, 0},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.percorso);
        // In a child process: a reader that waits is stopped and fails.
        const int esito = eseguiInProcessoFiglio([&] {
            std::string dati = "prima", errore;
            const LetturaFile l = leggiFileEsistente(k.percorso, dati, &errore);
            return l == k.atteso && dati.size() == k.byte && (l == LetturaFile::letto) == errore.empty() &&
                   readWholeFile(k.percorso, dati) == (l == LetturaFile::letto);
        }, 10);
        EXPECT_EQ(esito, 0);
    }
    std::string dati, errore;
    EXPECT_EQ(leggiFileEsistente(dir.file("file"), dati, &errore, 1000), LetturaFile::illeggibile);
    EXPECT_TRUE(dati.empty());
    EXPECT_EQ(errore, "file troppo grande");

    ::chmod(dir.file("file").c_str(), 0);
    EXPECT_TRUE(eseguiSenzaPrivilegi([&] {
        std::string d, e;
        return leggiFileEsistente(dir.file("file"), d, &e) == LetturaFile::illeggibile && !e.empty();
    }));
}

// A file larger than allowed is refused by its size, before any room is
// made for it: reading a 1 GiB file (sparse, so it takes no disk) with a
// bound of 256 MiB neither allocates nor reads those 256 MiB.
TEST(RecordCodec, AFileTooLargeIsRefusedByItsSizeBeforeItIsRead)
{
    CartellaTemporanea dir;
    const std::string file = dir.file("grande");
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    scriviFile(file, "");
    ASSERT_EQ(::truncate(file.c_str(), off_t(1024 * kMiB)), 0);
    // In a child process, whose peak memory is its own.
    const int esito = eseguiInProcessoFiglio([&] {
        rusage prima{}, dopo{};
        ::getrusage(RUSAGE_SELF, &prima);
        std::string dati, errore;
        const LetturaFile l = leggiFileEsistente(file, dati, &errore, 256 * kMiB);
        ::getrusage(RUSAGE_SELF, &dopo);
        const long crescitaKiB = dopo.ru_maxrss - prima.ru_maxrss;
        return l == LetturaFile::illeggibile && errore == "file troppo grande" && dati.empty() &&
               crescitaKiB < long(64 * 1024);
    });
    EXPECT_EQ(esito, 0);
}
