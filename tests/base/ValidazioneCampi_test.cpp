// The rules of numeric and name fields.
#include "base/Messaggi.h"
#include "base/ValidazioneCampi.h"
#include "support/MessaggiRegistrati.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The field name used in most cases, and the first two lines that erroreCampoReale builds around
// it. The name sits between two pairs of single quotes after a double space.
const std::string kLimite = "Limite massimo delle combinazioni:";
const std::string kRigaLimite = "Nella casella  ''Limite massimo delle combinazioni:'',";
const std::string kCaratteri = "possono essere inseriti solo i seguenti caratteri:  1234567890.Ee-+";

// One numeric case: the text typed, the range, the decimals shown in the range text, and the
// family of message expected.
struct CasoCampo
{
    const char *testo;
    double minimo, massimo;
    int decimali;
    enum { Valido, Carattere, Virgola, Migliaia, Intervallo } esito;
};

} // namespace

TEST(ValidazioneCampi, RangeTextHasTheDivisionSignAndTheDecimals)
{
    // Both bounds are printed with the given number of decimals, after a leading space.
    EXPECT_EQ(testoIntervallo(2, 0, 2), " (0.00 \xC3\xB7 2.00)");
    EXPECT_EQ(testoIntervallo(0, 100, 1000000), " (100 \xC3\xB7 1000000)");
    EXPECT_EQ(testoIntervallo(1, -5, 5), " (-5.0 \xC3\xB7 5.0)");
}

TEST(ValidazioneCampi, NumericFieldCases)
{
    // When every character is allowed, the text is read only as far as it forms a number, and that
    // value alone is checked against the range. So "5-3" reads 5 and "E" reads 0.
    const CasoCampo casi[] = {
        {"99", 100, 1000000, 0, CasoCampo::Intervallo},
        {"1e3", 100, 1000000, 0, CasoCampo::Valido},
        {"12a", 100, 1000000, 0, CasoCampo::Carattere},
        {"", 100, 1000000, 0, CasoCampo::Intervallo},   // an empty text reads 0
        {"100", 100, 1000000, 0, CasoCampo::Valido},    // the minimum itself
        {"1000000", 100, 1000000, 0, CasoCampo::Valido}, // the maximum itself
        {"1000000.01", 100, 1000000, 0, CasoCampo::Intervallo},
        {"5-3", 0, 10, 0, CasoCampo::Valido},           // reads 5
        {"12-3", 0, 50, 0, CasoCampo::Valido},          // reads 12
        {"-3", 0, 50, 0, CasoCampo::Intervallo},
        {"3,5", 0, 50, 0, CasoCampo::Virgola},          // a comma is no decimal point
        {"1.234,5", 0, 50, 0, CasoCampo::Migliaia},     // thousands and decimals, Italian style
        {"1,234,5", 0, 50, 0, CasoCampo::Migliaia},
        {"3,5a", 0, 50, 0, CasoCampo::Carattere},       // more than the comma is wrong
        {",", 0, 50, 0, CasoCampo::Migliaia},            // no number to show it on
        {" 5", 0, 50, 0, CasoCampo::Carattere},         // nor is a blank allowed
        {"\xC3\xA8", 0, 50, 0, CasoCampo::Carattere},   // è
        {"E", 0, 50, 0, CasoCampo::Valido},             // only allowed characters: reads 0
        {"1e999", 0, 1e9, 0, CasoCampo::Intervallo},    // huge
        {"0", 1, 1000, 0, CasoCampo::Intervallo},       // backups 0
        {"12.7", 0, 50, 0, CasoCampo::Valido},
    };
    for (const auto &c : casi) {
        // The message repeats the range text passed in, so each case builds that text from its own
        // limits.
        const std::string err =
            erroreCampoReale(c.testo, c.minimo, c.massimo, testoIntervallo(c.decimali, c.minimo, c.massimo), kLimite);
        switch (c.esito) {
        case CasoCampo::Valido:
            EXPECT_EQ(err, "") << c.testo;
            break;
        case CasoCampo::Carattere:
            EXPECT_EQ(err, kRigaLimite + "\n" + kCaratteri) << c.testo;
            break;
        // A single comma between digits adds a hint that quotes the text with the comma turned
        // into a point; for example, "3,5" suggests "3.5".
        case CasoCampo::Virgola: {
            std::string punto = c.testo;
            std::replace(punto.begin(), punto.end(), ',', '.');
            EXPECT_EQ(err, kRigaLimite + "\n" + kCaratteri + "\nI decimali si separano con il punto: scrivere " +
                               punto + " invece di " + c.testo + ".")
                << c.testo;
            break;
        }
        // A point together with a comma, several commas, or a comma alone get a general hint with
        // an example instead of a rewritten value.
        case CasoCampo::Migliaia:
            EXPECT_EQ(err, kRigaLimite + "\n" + kCaratteri +
                               "\nI decimali si separano con il punto, senza separatore delle migliaia (ad esempio "
                               "1234.5).")
                << c.testo;
            break;
        // A range error is one sentence after the field line, with no character line before it.
        case CasoCampo::Intervallo:
            EXPECT_EQ(err, kRigaLimite + "\nil valore deve essere compreso nell'intervallo" +
                               testoIntervallo(c.decimali, c.minimo, c.massimo) + ".")
                << c.testo;
            break;
        }
    }
}

TEST(ValidazioneCampi, LimitOf99GivesTheDocumentedMessage)
{
    EXPECT_EQ(erroreCampoReale("99", 100, 1000000, testoIntervallo(0, 100, 1000000), kLimite),
              "Nella casella  ''Limite massimo delle combinazioni:'',\n"
              "il valore deve essere compreso nell'intervallo (100 \xC3\xB7 1000000).");
}

TEST(ValidazioneCampi, OnlyTheFirstAmpersandOfTheFieldNameGoes)
{
    // Only the first "&" is removed from the name, and "&&" stays as written. Only the message's
    // first line is compared.
    const std::string err = erroreCampoReale("x", 0, 1, " (0 \xC3\xB7 1)", nomeCampo("&Salvataggio && backup"));
    EXPECT_EQ(err.substr(0, err.find('\n')), "Nella casella  ''Salvataggio && backup'',");
    // The caption control's text follows the label's.
    EXPECT_EQ(nomeCampo("&Coefficiente:", " (kN)"), "&Coefficiente: (kN)");
}

TEST(ValidazioneCampi, FieldNameIsAnArgumentNotAFormat)
{
    // Percent signs in the name come through unchanged, because the name is passed as an argument,
    // not as a format.
    const std::string err = erroreCampoReale("x", 0, 1, "", "Valore %s %d");
    EXPECT_EQ(err.substr(0, err.find('\n')), "Nella casella  ''Valore %s %d'',");
}

TEST(ValidazioneCampi, OnlyTheFirst255CharactersCount)
{
    // 255 digits read as a huge number, which is why the upper bound is 1e300: it keeps the value
    // in range.
    std::string lungo(255, '1');
    lungo += "x";
    // The bad character lies beyond what the field holds.
    EXPECT_EQ(erroreCampoReale(lungo, 0, 1e300, "", "a"), "");
}

TEST(ValidazioneCampi, FailureShowsOneErrorBox)
{
    MessaggiRegistrati m;
    // controllaCampoReale returns false and shows the error as one box titled "Errore" with the
    // hand icon.
    EXPECT_FALSE(controllaCampoReale("99", 100, 1000000, testoIntervallo(0, 100, 1000000), kLimite));
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].tipo, MessaggioRegistrato::Box);
    EXPECT_EQ(m.messaggi[0].titolo, "Errore");
    EXPECT_EQ(m.messaggi[0].flags, unsigned(MB_ICONHAND));
    // A valid text returns true and adds no message.
    EXPECT_TRUE(controllaCampoReale("1e3", 100, 1000000, testoIntervallo(0, 100, 1000000), kLimite));
    EXPECT_EQ(m.messaggi.size(), 1u);
}

TEST(ValidazioneCampi, Names)
{
    // Letters, digits, blanks, underscores and the empty name pass; a hyphen, a point or a
    // non-ASCII letter fail.
    struct { const char *testo; bool valido; } casi[] = {
        {"Carico 1_a", true}, {"", true}, {"a-b", false}, {"\xC3\xA8", false}, {"a.b", false}, {"Z9 _", true},
    };
    for (const auto &c : casi)
        EXPECT_EQ(nomeValido(c.testo), c.valido) << c.testo;
    // caratteriValidi is true when every character of the first text is in the second, so an empty
    // text passes.
    EXPECT_TRUE(caratteriValidi("", "abc"));
    EXPECT_TRUE(caratteriValidi("cab", "abc"));
    EXPECT_FALSE(caratteriValidi("abd", "abc"));
}
