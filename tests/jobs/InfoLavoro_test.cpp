// The information lines of the job-information dialog and the About box,
// and the conversion of the job's author and notes.
#include "jobs/InfoLavoro.h"

#include <gtest/gtest.h>

namespace {
// Builds a save record fixed at 12/11/2019-style date parts, time 14:03:00, version 2.0.1 and file
// date 5/6/2019; only the day and the build vary between cases.
UltimoSalvataggio salvataggio(int giorno, int build)
{
    UltimoSalvataggio s;
    s.giorno = giorno; s.mese = 11; s.anno = 2019; s.ora = 14; s.minuto = 3; s.secondo = 0;
    s.major = 2; s.minor = 0; s.release = 1; s.build = build;
    s.giornoFile = 5; s.meseFile = 6; s.annoFile = 2019;
    return s;
}
} // namespace

TEST(InfoLavoro, LinesByDayAndBuild)
{
    // Build 2 or more names the version and build, while build 1 or 0 gives only the file date.
    // Day 0 gives the "created before" line and an empty second line. Day -1 blanks both lines.
    struct { int giorno, build; const char *riga1, *riga2; } casi[] = {
        {12, 7, "Ultima modifica: 12/11/2019 - 14:03:00", "Con la versione 2.0.1  Build 7 - 5/6/2019"},
        {12, 2, "Ultima modifica: 12/11/2019 - 14:03:00", "Con la versione 2.0.1  Build 2 - 5/6/2019"},
        {12, 1, "Ultima modifica: 12/11/2019 - 14:03:00", "Con la versione del 5/6/2019"},
        {12, 0, "Ultima modifica: 12/11/2019 - 14:03:00", "Con la versione del 5/6/2019"},
        {0, 7, "Lavoro creato prima del 6/10/2003", ""},
        {-1, 7, "", ""},
    };
    for (const auto &c : casi) {
        const UltimoSalvataggio s = salvataggio(c.giorno, c.build);
        // Streaming day/build tags each failure with the case that produced it.
        EXPECT_EQ(rigaUltimaModifica(s), c.riga1) << c.giorno << "/" << c.build;
        EXPECT_EQ(rigaVersioneLavoro(s), c.riga2) << c.giorno << "/" << c.build;
    }
}

TEST(InfoLavoro, AboutVersionLine)
{
    // Arguments are major, minor, release and build, then the program's day, month and year.
    EXPECT_EQ(rigaVersioneProgramma(1, 0, 0, 0, 9, 3, 2025), "Versione: 1.0.0  Build 0 - 9/3/2025");
}

TEST(InfoLavoro, LineEnds)
{
    // Both conversions turn a lone CR, LF or CRLF into one break: LF for the window, CRLF for the
    // job.
    EXPECT_EQ(aCapoFinestra("a\r\nb\rc\nd"), "a\nb\nc\nd");
    EXPECT_EQ(aCapoLavoro("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(aCapoLavoro(""), "");
}

TEST(InfoLavoro, TextsMustFitTheirFields)
{
    std::string autore, note, errore;
    // Author fits up to 99 bytes and notes up to 999 bytes; one more byte fails.
    EXPECT_TRUE(testiInfoLavoro(std::string(99, 'a'), std::string(999, 'b'), autore, note, errore));
    EXPECT_EQ(autore.size(), 99u);
    EXPECT_EQ(note.size(), 999u);
    EXPECT_FALSE(testiInfoLavoro(std::string(100, 'a'), "", autore, note, errore));
    EXPECT_EQ(errore.rfind("Autore/i: ", 0), 0u) << errore;
    // A line break is two bytes in the job.
    EXPECT_FALSE(testiInfoLavoro("", std::string(500, '\n'), autore, note, errore));
    EXPECT_EQ(errore.rfind("Note: ", 0), 0u) << errore;
    EXPECT_TRUE(testiInfoLavoro("", std::string(499, '\n'), autore, note, errore));
    EXPECT_EQ(note.size(), 998u);
    // "è" is one byte in the job.
    EXPECT_TRUE(testiInfoLavoro("\xC3\xA8", "", autore, note, errore));
    EXPECT_EQ(autore, "\xE8");
    // A character with no one-byte form makes the call return false.
    EXPECT_FALSE(testiInfoLavoro("\xCE\xA9", "", autore, note, errore)); // Omega
}
