/*
 * Tests the message layer: texts fetched by number from the program's string table and formatted
 * with arguments, the boxes for errors, warnings and questions, and the reports raised when a text
 * is missing or does not take its arguments. MessaggiRegistrati records each box and report
 * instead of showing it, and hands scripted answers to questions. The file also checks the error
 * report's mail link and explanations, the parser of the string table's text format, and the table
 * shipped with the program.
 */
#include "base/Messaggi.h"
#include "base/SegnalazioneErrore.h"
#include "base/TabellaStringhe.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

namespace {
// The program table holds no text for this number (checked in ProgramTableIsWellFormed), so every
// lookup of it takes the missing-text path.
constexpr std::uint16_t kMancante = 12345;
}

TEST(Messaggi, MissingTextIsReportedAndGivesNotAssigned)
{
    MessaggiRegistrati m;
    // The arguments go unused: the result is the fixed placeholder, and the report names only the
    // key.
    EXPECT_EQ(caricaStringa(kMancante, 1, "x"), "Not Assigned");
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].tipo, MessaggioRegistrato::Segnalazione);
    // Kind 2 is the missing-string report, the kind that spiegazioneSegnalazione(2) explains
    // further down.
    EXPECT_EQ(m.messaggi[0].flags, 2u);
    EXPECT_EQ(m.messaggi[0].testo, "Key=12345");
}

TEST(Messaggi, MissingQuestionAnswersNoWithoutAsking)
{
    MessaggiRegistrati m;
    m.rispondi(IDYES);
    // A missing question answers IDNO without any box, so the scripted IDYES stays queued. Each of
    // the two reports names the section its function looks in.
    EXPECT_EQ(domandaId(kMancante), IDNO);
    EXPECT_EQ(domandaErroreId(kMancante), IDNO);
    ASSERT_EQ(m.messaggi.size(), 2u);
    EXPECT_EQ(m.messaggi[0].testo, "Section=Warnings; Key=12345");
    EXPECT_EQ(m.messaggi[1].testo, "Section=Errors; Key=12345");
    EXPECT_EQ(m.conta(MessaggioRegistrato::Box), 0u);
    EXPECT_EQ(m.risposte.size(), 1u); // the scripted answer was not used
}

TEST(Messaggi, MissingErrorShowsOnlyTheReport)
{
    MessaggiRegistrati m;
    msgErroreId(kMancante);
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].tipo, MessaggioRegistrato::Segnalazione);
    EXPECT_EQ(m.messaggi[0].testo, "Section=Errors; Key=12345");
}

TEST(Messaggi, BoxesByNumberHaveTheirCaptionIconAndButtons)
{
    MessaggiRegistrati m;
    m.rispondi(IDYES);
    // 10327 takes one text argument, and the four calls show that same text in four kinds of box.
    msgErroreId(10327, "/a/b");
    msgAttenzioneId(10327, "/a/b");
    // The single scripted answer goes to the first question; the second question, with none left,
    // gets IDNO.
    EXPECT_EQ(domandaId(10327, "/a/b"), IDYES);
    EXPECT_EQ(domandaErroreId(10327, "/a/b"), IDNO);
    ASSERT_EQ(m.messaggi.size(), 4u);
    EXPECT_EQ(m.messaggi[0].testo, "Impossibile creare la directory: /a/b");
    EXPECT_EQ(m.messaggi[0].titolo, "Errore");
    // Each kind has its own flags. The two question boxes borrow their captions from warning and
    // error but carry flags of their own.
    EXPECT_EQ(m.messaggi[0].flags, 0x10u);
    EXPECT_EQ(m.messaggi[1].titolo, "Attenzione");
    EXPECT_EQ(m.messaggi[1].flags, 0x30u);
    EXPECT_EQ(m.messaggi[2].flags, 0x24u);
    EXPECT_EQ(m.messaggi[2].titolo, "Attenzione");
    EXPECT_EQ(m.messaggi[3].flags, 0x14u);
    EXPECT_EQ(m.messaggi[3].titolo, "Errore");
}

TEST(Messaggi, TextThatDoesNotTakeTheArgumentsIsReportedNotCrashed)
{
    MessaggiRegistrati m;
    // 10327 wants a text; an integer (or nothing) is refused.
    EXPECT_EQ(caricaStringa(10327, 5), "Not Assigned");
    EXPECT_EQ(caricaStringa(10327), "Not Assigned");
    EXPECT_EQ(domandaId(10327), IDNO);
    EXPECT_EQ(m.conta(MessaggioRegistrato::Segnalazione), 3u);
    EXPECT_EQ(m.conta(MessaggioRegistrato::Box), 0u);
}

TEST(Messaggi, TextWithoutDirectivesIgnoresArguments)
{
    MessaggiRegistrati m;
    // 10316 has no directive, so the extra arguments are ignored and nothing is reported.
    EXPECT_EQ(caricaStringa(10316, 1, "x"), "Errore");
    EXPECT_TRUE(m.messaggi.empty());
}

TEST(Messaggi, UserTextIsNeverAFormat)
{
    MessaggiRegistrati m;
    // The caller's text goes in as the argument of %s, so its own percent signs come out
    // unchanged.
    msgErrore("%s", "100% %d %s");
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].testo, "100% %d %s");
}

TEST(Messaggi, VirtualFunctionReport)
{
    MessaggiRegistrati m;
    segnalaFunzioneVirtuale("GestElemBase2::creaElemento");
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].tipo, MessaggioRegistrato::Segnalazione);
    EXPECT_EQ(m.messaggi[0].flags, 0u);
    EXPECT_EQ(m.messaggi[0].testo, "Virtual function called: GestElemBase2::creaElemento");
}

TEST(SegnalazioneErrore, MailLinkKeepsTheTemplateAndEncodesTheValues)
{
    // The values are percent-encoded as UTF-8 (space %20, & %26, = %3D, ? %3F, è %C3%A8) while the
    // template around them is kept. Checking rfind at position 0 means the link must begin with
    // the expected prefix.
    const std::string link = componiMailSegnalazione("info@fulcra.example", "Fulcra", "Ver.1.0.0.0",
                                                     "a&b=c d?è");
    EXPECT_EQ(link.rfind("mailto:info@fulcra.example?subject=Segnalazione%20%20errore&body=%20%20Program=Fulcra"
                         "%20%20Ver.1.0.0.0;%20%20a%26b%3Dc%20d%3F%C3%A8.%20%20",
                         0),
              0u)
        << link;
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_NE(link.find("Per%20meglio%20rintracciare"), std::string::npos);
}

TEST(SegnalazioneErrore, ExplanationsByKind)
{
    EXPECT_EQ(spiegazioneSegnalazione(2), "Stringa mancante. Segnalaci l'errore per avere la versione corretta.");
    EXPECT_EQ(spiegazioneSegnalazione(0), spiegazioneSegnalazione(1));
    EXPECT_NE(spiegazioneSegnalazione(0).find("errore matematico"), std::string::npos);
}

TEST(TabellaStringhe, ParsesEscapesAndSkipsBadLines)
{
    int bad = 0;
    const auto t = TabellaStringhe::leggi("# comment\n10\tuno\\ndue\\\\tre\\t!\nx\tbad\n\n20\t\n70000\ttoo big\n30\tok\r\n", &bad);
    ASSERT_NE(t.testo(10), nullptr);
    EXPECT_EQ(*t.testo(10), "uno\ndue\\tre\t!");
    EXPECT_EQ(t.testo(20), nullptr); // empty is missing
    EXPECT_EQ(*t.testo(30), "ok");
    EXPECT_EQ(bad, 2);
}

TEST(TabellaStringhe, ProgramTableIsWellFormed)
{
    const auto &t = TabellaStringhe::programma();
    EXPECT_EQ(t.testo(kMancante), nullptr);
    // Every text is a valid format for some arguments: no stray "%" at the end
    // and no conversions the formatter does not know.
    std::size_t numeroTesti = 0;
    // Walks every 16-bit key. At each '%' it skips flags, width, precision and length letters,
    // then requires a known conversion letter. So "%%" passes, and a '%' at the very end fails the
    // ASSERT_LT.
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
        const std::string *testo = t.testo(std::uint16_t(id));
        if (!testo)
            continue;
        ++numeroTesti;
        const std::string &text = *testo;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%')
                continue;
            std::size_t j = i + 1;
            while (j < text.size() && std::string_view("-+ #0123456789.*hlL").find(text[j]) != std::string_view::npos)
                ++j;
            ASSERT_LT(j, text.size()) << id << ": " << text;
            EXPECT_NE(std::string_view("diuxXocfFeEgGs%").find(text[j]), std::string_view::npos)
                << id << ": " << text;
            i = j;
        }
    }
    // A floor on the count, so that a table that loaded almost nothing cannot pass the loop above
    // with no texts to check.
    EXPECT_GT(numeroTesti, 400u);
}

// Texts as an Italian reader expects them: spelling, agreement, accents,
// abbreviations and one capitalisation for the same command.
TEST(TabellaStringhe, TextsReadAsWritten)
{
    const std::pair<std::uint16_t, const char *> attesi[] = {
        {20424, "Quando il carico variabile principale è nullo (perché a favore della sicurezza), annulla anche gli "
                "altri carichi variabili."},
        {20047, "Non può esservi più di una condizione del tipo Ex, Ey, Ez, Etx o Ety."},
        {10441, "Il numero di combinazioni ha superato il limite di %d (modificabile in configurazione); il calcolo "
                "potrebbe essere molto lungo e richiedere tanta memoria da bloccare il computer. Vuoi fermare il "
                "calcolo?"},
        {20025, "Verranno eliminati eventuali dati presenti. Vuoi continuare?"},
        {20471, "Elimina le combinazioni selezionate %s"},
        {20050, "Il file di importazione contiene degli errori. Vedere il manuale per l'esatta compilazione."},
        {20028, "Non sono presenti combinazioni."},
        {10651, "Pagina con la normativa tecnica da visualizzare, scaricare e/o stampare"},
        {10340, "Nome non valido (Caratteri validi A-Z,a-z,0-9,_(spazio))"},
        {10352, "Nome non valido (Caratteri validi A-Z,a-z,0-9,_)"},
        {20450, "Stati limite ultimi (S.L.U. e S.L.V.)"},
        {20112, "In &successione"},
    };
    const auto &t = TabellaStringhe::programma();
    for (const auto &[id, testo] : attesi) {
        ASSERT_NE(t.testo(id), nullptr) << id;
        EXPECT_EQ(*t.testo(id), testo) << id;
    }
    // The same command reads the same in its caption and in its hint.
    EXPECT_EQ(t.testo(20113)->substr(0, 15), "In successione|");
}
