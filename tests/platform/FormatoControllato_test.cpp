// Formats written in the code are checked against their arguments while
// compiling; what only the run can show stops a debug build loudly.
#include "platform/Formato.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The check itself, as the compiler runs it for every call of formatta.
static_assert(formatoAdattoA<int>("%d"));
static_assert(formatoAdattoA<int, double>("%.*f"));
static_assert(formatoAdattoA<int, int, double>("%*.*f"));
static_assert(formatoAdattoA<const char *, std::string>("%s e %-10s"));
static_assert(formatoAdattoA<char>("%c"));
static_assert(formatoAdattoA<int>("%f"));   // an integer is taken as a real
static_assert(formatoAdattoA<>("100%%"));
static_assert(formatoAdattoA<long long, unsigned>("%lld %5u"));

static_assert(!formatoAdattoA<const char *>("%d"));    // a text for an integer
static_assert(!formatoAdattoA<double>("%d"));          // a real for an integer
static_assert(!formatoAdattoA<int>("%s"));             // an integer for a text
static_assert(!formatoAdattoA<double, int>("%.*f"));   // the precision is no integer
static_assert(!formatoAdattoA<>("%d"));                // an argument missing
static_assert(!formatoAdattoA<int, int>("%d"));        // one argument too many
static_assert(!formatoAdattoA<int>("%n"));             // no such conversion
static_assert(!formatoAdattoA<>("abc %"));             // a directive cut short
static_assert(!formatoAdattoA<int>("%99999d"));        // a width beyond the limit
static_assert(!formatoAdattoA<double>("%.301f"));      // a precision beyond the limit
static_assert(!formatoAdattoA<int>("%5%"));            // "%%" with a width

} // namespace

TEST(FormatoControllato, CheckedFormatsKeepTheirOutput)
{
    EXPECT_EQ(formatta("%*.*f|", 9, 2, 3.14159), "     3.14|");
    EXPECT_EQ(formatta("%-*d|", 4, 7), "7   |");
    EXPECT_EQ(formatta("%*d|", -4, 7), "7   |");
    EXPECT_EQ(formatta("%.*f", -1, 0.5), "0.500000");
    EXPECT_EQ(formatta("%c%c", 'o', 'k'), "ok");
}

// A width or precision from an argument beyond the limits is the one
// failure the compiler cannot see: a debug build stops there, naming the
// format, instead of giving an empty text.
TEST(FormatoControllatoDeathTest, AWidthBeyondTheLimitsStopsADebugBuild)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEBUG_DEATH(formatta("%.*f", 400, 1.0), "%\\.\\*f");
    EXPECT_DEBUG_DEATH(formatta("%*d", 5000, 1), "%\\*d");
}
