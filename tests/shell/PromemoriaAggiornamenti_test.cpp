// The 30-day update reminder with a clock given by the test.
#include "platform/RecordCodec.h"
#include "shell/PromemoriaAggiornamenti.h"
#include "support/CartellaTemporanea.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <time.h>

namespace {

// 8 little-endian bytes of a double, put together by hand.
std::string otto(double v)
{
    // The bit pattern goes through an integer and is written lowest byte first, so the bytes do
    // not depend on the host's byte order.
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    std::string s;
    for (int i = 0; i < 8; ++i)
        s += char((u >> (8 * i)) & 0xFF);
    return s;
}

double dataNelFile(const std::string &file)
{
    // The file must hold exactly one double, decoded through RecordReader rather than by reversing
    // otto, so the two encodings are checked against each other.
    const std::string b = leggiFile(file);
    EXPECT_EQ(b.size(), 8u);
    RecordReader r(b);
    return r.float64();
}

// Sets the time zone for the life of the object.
class FusoOrario
{
public:
    explicit FusoOrario(const char *tz)
    {
        // The earlier TZ, or its absence, is kept so that the destructor restores exactly that;
        // tzset makes each change reach local-time conversions.
        if (const char *v = std::getenv("TZ"))
            m_vecchio = v;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~FusoOrario()
    {
        if (m_vecchio)
            ::setenv("TZ", m_vecchio->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_vecchio;
};

// The whole part counts days and the fraction is the time of day, so every age below is measured
// in days.
constexpr double kOggi = 45000.5; // 15 March 2023, noon

} // namespace

TEST(PromemoriaAggiornamenti, DaysSince1899InLocalTime)
{
    {
        FusoOrario utc("UTC0");
        // Time 0 in UTC is day 25569; 86400 + 43200 seconds is a day and a half, giving 25570.5.
        EXPECT_DOUBLE_EQ(giorniDa30Dicembre1899(0), 25569.0);
        EXPECT_DOUBLE_EQ(giorniDa30Dicembre1899(86400 + 43200), 25570.5);
    }
    {
        FusoOrario roma("CET-1");
        // In CET, one hour ahead, the same instant is 01:00 local time, that is 1/24 of a day
        // later.
        EXPECT_DOUBLE_EQ(giorniDa30Dicembre1899(0), 25569.0 + 1.0 / 24.0);
    }
}

TEST(PromemoriaAggiornamenti, DecisionTable)
{
    struct Caso
    {
        const char *nome;
        std::optional<std::string> file;
        DecisionePromemoria attesa;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each expected pair reads {ask, rewrite the date}, as the later tests bear out. Only an age
    // over 30 days asks: 45000.5 - 30 = 44970.5 is exactly 30 and does not. A missing file, NaN,
    // and any value at or beyond ±1000000 are rewritten without asking. An empty or short file
    // reads as day 0, which is long overdue.
    const Caso casi[] = {
        {"no file", std::nullopt, {false, true}},
        {"31 days old", otto(kOggi - 31), {true, true}},
        {"30 days and a minute old", otto(kOggi - 30 - 1.0 / 1440), {true, true}},
        {"exactly 30 days old", otto(kOggi - 30), {false, false}},
        {"29 days old", otto(kOggi - 29), {false, false}},
        {"today", otto(kOggi), {false, false}},
        {"in the future", otto(kOggi + 100), {false, false}},
        {"out of range high", otto(2000000.0), {false, true}},
        {"out of range low", otto(-2000000.0), {false, true}},
        {"at the upper bound", otto(1000000.0), {false, true}},
        {"at the lower bound", otto(-1000000.0), {false, true}},
        {"just inside the bound", otto(999999.0), {false, false}},
        {"not a number", otto(nan), {false, true}},
        {"empty file (reads 0.0)", std::string(), {true, true}},
        {"short file (reads 0.0)", std::string("\x01\x02\x03", 3), {true, true}},
        {"longer file: the first 8 bytes count", otto(kOggi - 1) + "xyz", {false, false}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(decidiPromemoria(c.file, kOggi), c.attesa) << c.nome;
}

TEST(PromemoriaAggiornamenti, FirstRunCreatesTheFileWithoutAsking)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    int aperture = 0;
    // The callback opens the update page; counting its calls shows that a first run opens nothing.
    EXPECT_EQ(ControllaAggiornamenti(dir.path(), kOggi, "www.fulcra.example", 2024,
                                     [&](const std::string &) { ++aperture; }),
              1);
    EXPECT_TRUE(m.messaggi.empty());
    EXPECT_EQ(aperture, 0);
    EXPECT_DOUBLE_EQ(dataNelFile(dir.file("Prec_agg.cm2")), kOggi);
}

TEST(PromemoriaAggiornamenti, ADueReminderAsksAndMovesTheDateOnWhateverTheAnswer)
{
    // Both answers are tried because the date moves to today either way; only a yes opens the
    // page.
    for (int risposta : {IDYES, IDNO}) {
        CartellaTemporanea dir;
        MessaggiRegistrati m;
        m.rispondi(risposta);
        scriviFile(dir.file("Prec_agg.cm2"), otto(kOggi - 31));
        std::vector<std::string> pagine;
        ControllaAggiornamenti(dir.path(), kOggi, "www.fulcra.example", 2024,
                               [&](const std::string &u) { pagine.push_back(u); });
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_EQ(m.messaggi[0].testo, "Sono passati oltre 30 giorni dall'ultimo controllo; vuoi vedere se il "
                                       "programma è stato aggiornato?");
        // The low four bits hold the button set, so the other style flags are masked off before
        // comparing with MB_YESNO.
        EXPECT_EQ(m.messaggi[0].flags & 0xF, unsigned(MB_YESNO));
        EXPECT_DOUBLE_EQ(dataNelFile(dir.file("Prec_agg.cm2")), kOggi);
        if (risposta == IDYES) {
            ASSERT_EQ(pagine.size(), 1u);
            // The address is built from the host passed in; only its start and two markers in its
            // query are checked.
            EXPECT_EQ(pagine[0].rfind("http://www.fulcra.example/modfulcra.htm?utm_source=", 0), 0u) << pagine[0];
            EXPECT_NE(pagine[0].find("pag_modifiche"), std::string::npos);
            EXPECT_NE(pagine[0].find("ControllaAggiornamenti"), std::string::npos);
        } else {
            EXPECT_TRUE(pagine.empty());
        }
        // The same day again: nothing is asked.
        m.svuota();
        // A tenth of a day later the stored date is today's, so nothing is due.
        ControllaAggiornamenti(dir.path(), kOggi + 0.1, "www.fulcra.example", 2024, nullptr);
        EXPECT_TRUE(m.messaggi.empty());
    }
}

TEST(PromemoriaAggiornamenti, ANotYetDueDateKeepsTheFileAsItIs)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    scriviFile(dir.file("Prec_agg.cm2"), otto(kOggi - 29));
    // After 29 days nothing is due, and the file must keep its old date rather than today's.
    ControllaAggiornamenti(dir.path(), kOggi, "h", 2024, nullptr);
    EXPECT_TRUE(m.messaggi.empty());
    EXPECT_DOUBLE_EQ(dataNelFile(dir.file("Prec_agg.cm2")), kOggi - 29);
}

TEST(PromemoriaAggiornamenti, AnOutOfRangeDateIsRewrittenWithoutAsking)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    // 2000000 lies beyond the ±1000000 bound, so today's date replaces it without a question.
    scriviFile(dir.file("Prec_agg.cm2"), otto(2000000.0));
    ControllaAggiornamenti(dir.path(), kOggi, "h", 2024, nullptr);
    EXPECT_TRUE(m.messaggi.empty());
    EXPECT_DOUBLE_EQ(dataNelFile(dir.file("Prec_agg.cm2")), kOggi);
}

TEST(PromemoriaAggiornamenti, AFolderThatCannotBeWrittenIsSkippedSilently)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    // A folder that does not exist stands for one that cannot be written: no message appears and
    // no file is created.
    ControllaAggiornamenti(dir.file("manca/"), kOggi, "h", 2024, nullptr);
    EXPECT_TRUE(m.messaggi.empty());
    EXPECT_FALSE(esisteFile(dir.file("manca/Prec_agg.cm2")));
}
