/*
 * Checks how RigheTesto splits a text into lines and how conFineRigaWindows turns each LF into
 * CRLF. The helper `righe` joins each line to its break with "|", so a single string shows both
 * the line and the break that ended it.
 */
#include "platform/RigheTesto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each line followed by its break, as "riga|a capo".
std::vector<std::string> righe(std::string_view testo)
{
    std::vector<std::string> out;
    RigheTesto r(testo);
    // aCapo gives the break of the line just read by prossima, and is empty for a last line that
    // has none, as in "a" giving "a|".
    for (std::string_view riga; r.prossima(riga);)
        out.push_back(std::string(riga) + "|" + std::string(r.aCapo()));
    return out;
}

} // namespace

TEST(RigheTesto, EveryLineBreakEndsALine)
{
    const struct
    {
        const char *testo;
        std::vector<std::string> righe;
    } casi[] = {
        {"", {}},
        {"a", {"a|"}},
        {"a\n", {"a|\n"}},
        {"a\nb", {"a|\n", "b|"}},
        {"a\r\nb\r\n", {"a|\r\n", "b|\r\n"}},
        {"a\rb\r", {"a|\r", "b|\r"}},
        {"a\n\rb", {"a|\n", "|\r", "b|"}},      // LF then CR: two breaks
        {"a\r\r\nb", {"a|\r", "|\r\n", "b|"}}, // CR then CRLF
        {"\n\n", {"|\n", "|\n"}},
        {"a\r", {"a|\r"}},
    };
    // A lone CR is a break of its own, and CR followed by LF is one break, so "a\r\r\nb" gives
    // three lines.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(righe(c.testo), c.righe);
    }
}

TEST(RigheTesto, ExportsWriteCrLf)
{
    EXPECT_EQ(kFineRigaWindows, "\r\n");
    EXPECT_EQ(conFineRigaWindows(""), "");
    EXPECT_EQ(conFineRigaWindows("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(conFineRigaWindows("\n\n"), "\r\n\r\n");
    EXPECT_EQ(conFineRigaWindows("senza"), "senza");
}
