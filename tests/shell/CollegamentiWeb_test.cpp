// Links to the maker's site, the tracking query and the prepared mails;
// the help menu's commands by Tag; the help pages by context.
#include "base/CartelleProgramma.h"
#include "base/Guida.h"
#include "base/SegnalazioneErrore.h"
#include "shell/AzioneMenuHelp.h"
#include "shell/CollegamentiWeb.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {
// Expected query tail for year 2019, with %s where the utm_term key goes.
const std::string kTraccia2019 =
    "?utm_source=Fulcra&utm_medium=Programma2019&utm_term=%s&utm_content=MenuHelp&utm_campaign=Software_Brevalto_com";

std::string traccia(const std::string &chiave)
{
    std::string t = kTraccia2019;
    // Puts the key in place of the first "%s", replacing those two characters.
    t.replace(t.find("%s"), 2, chiave);
    return t;
}
} // namespace

// The year becomes the utm_medium value after "Programma", and the content argument becomes
// utm_content. In the second case "&" turns into %26, "=" into %3D and a space into %20.
TEST(CollegamentiWeb, TrackedLink)
{
    EXPECT_EQ(creaUrlTracciato("http://www.fulcra.example/index.htm", "pag_Home", "MenuHelp", 2019),
              "http://www.fulcra.example/index.htm" + traccia("pag_Home"));
    // Every value is encoded.
    EXPECT_EQ(creaUrlTracciato("http://h", "a&b=c", "x y", 2020),
              "http://h?utm_source=Fulcra&utm_medium=Programma2020&utm_term=a%26b%3Dc&utm_content=x%20y"
              "&utm_campaign=Software_Brevalto_com");
}

// Each help-menu Tag from 1 to 20 maps to a kind of action, a link and a help context. Tags 2, 8,
// 11, 14 and 20 do nothing, and only Tag 13 carries a context, 107.
TEST(CollegamentiWeb, HelpMenuByTag)
{
    struct { int tag; AzioneMenuHelp::Tipo tipo; std::string collegamento; int contesto; } casi[] = {
        {1, AzioneMenuHelp::Sommario, "", 0},
        {2, AzioneMenuHelp::Nessuna, "", 0},
        {3, AzioneMenuHelp::Manuale, "", 0},
        {4, AzioneMenuHelp::Informazioni, "", 0},
        {5, AzioneMenuHelp::Collegamento, "http://www.fulcra.example/index.htm" + traccia("pag_Home"), 0},
        {6, AzioneMenuHelp::Collegamento, "http://www.fulcra.example/modfulcra.htm" + traccia("pag_Modifiche"), 0},
        {7, AzioneMenuHelp::Collegamento, "http://www.fulcra.example/downloads.htm" + traccia("pag_downloads"), 0},
        {8, AzioneMenuHelp::Nessuna, "", 0},
        {9, AzioneMenuHelp::Collegamento,
         "http://www.fulcra.example/ordine-ingegneri-architetti-geometri.htm" + traccia("pag_ordiniProfes"), 0},
        {10, AzioneMenuHelp::Collegamento,
         "http://www.fulcra.example/normativa-tecnica-ingegneria-civile.htm" + traccia("pag_normativa"), 0},
        {11, AzioneMenuHelp::Nessuna, "", 0},
        {12, AzioneMenuHelp::Segnalazione, "mailto:info@fulcra.example?Subject=%20Fulcra%20-%20Segnalazione", 0},
        {13, AzioneMenuHelp::Guida, "", 107},
        {14, AzioneMenuHelp::Nessuna, "", 0},
        {15, AzioneMenuHelp::Mail,
         "mailto:?subject=Segnalazione%20programma&body=Ciao%2C%20sto%20lavorando%20col%20seguente%20"
         "programma%20per%20il%20calcolo%20strutturale%20Fulcra%3B%20puoi%20scaricarlo%20anche%20tu%20"
         "dalla%20pagina%20http%3A%2F%2Fwww.fulcra.example%2Fdownloads.htm",
         0},
        {16, AzioneMenuHelp::Collegamento, "https://www.facebook.com/", 0},
        {17, AzioneMenuHelp::Collegamento, "https://twitter.com/", 0},
        {18, AzioneMenuHelp::Collegamento, "https://www.linkedin.com/", 0},
        {19, AzioneMenuHelp::Collegamento, "https://www.youtube.com/", 0},
        {20, AzioneMenuHelp::Nessuna, "", 0},
    };
    for (const auto &c : casi) {
        // The third argument becomes the encoded mail subject, as Tag 12's expected link shows.
        const AzioneMenuHelp a = azioneMenuHelp(c.tag, 2019, "Segnalazione");
        EXPECT_EQ(a.tipo, c.tipo) << c.tag;
        EXPECT_EQ(a.collegamento, c.collegamento) << c.tag;
        EXPECT_EQ(a.contesto, c.contesto) << c.tag;
    }
}

// Changes the global site settings for the test and then puts them back; EXPECT failures do not
// stop the test, so the restore at the end always runs.
TEST(CollegamentiWeb, SettingsReachTheLinks)
{
    const SitoProduttore prima = sitoProduttore();
    const std::string mailPrima = indirizzoAssistenza();
    SitoProduttore prova = prima;
    prova.host = "esempio.it:8080";
    prova.mail = "a.b+c@esempio.it";
    impostaSitoProduttore(prova);
    // rfind with position 0 returning 0 is a prefix test: the link must start with the new host
    // and port.
    EXPECT_EQ(azioneMenuHelp(7, 2021, "S").collegamento.rfind("http://esempio.it:8080/downloads.htm?", 0), 0u);
    // The "+" in the address becomes %2B, and the subject "S e &" is encoded like every other
    // value.
    EXPECT_EQ(azioneMenuHelp(12, 2021, "S e &").collegamento,
              "mailto:a.b%2Bc@esempio.it?Subject=%20Fulcra%20-%20S%20e%20%26");
    EXPECT_EQ(mailInformazioni("a.b+c@esempio.it"), "mailto:a.b%2Bc@esempio.it?subject=info");
    EXPECT_EQ(indirizzoSito("esempio.it:8080"), "http://esempio.it:8080");
    impostaSitoProduttore(prima);
    EXPECT_EQ(indirizzoAssistenza(), mailPrima);
}

// Each string goes through all three validators; in every row at most one of them accepts it.
TEST(CollegamentiWeb, Validators)
{
    struct { const char *v; bool host, mail, web; } casi[] = {
        {"www.fulcra.example", true, false, false},
        {"esempio.it:8080", true, false, false},
        {"esempio.it:", false, false, false},
        {"-esempio.it", false, false, false},
        {"a b.it", false, false, false},
        {"a/b", false, false, false},
        {"", false, false, false},
        {"info@fulcra.example", false, true, false},
        {"a@b@c", false, false, false},
        {"@b.it", false, false, false},
        {"a\"b@c.it", false, false, false},
        {"a@b.it:25", false, false, false},
        {"https://www.facebook.com/fulcra", false, false, true},
        {"http://h.it/p?q=1#x", false, false, true},
        {"ftp://h.it/", false, false, false},
        {"https://h.it/a b", false, false, false},
        {"javascript:alert(1)", false, false, false},
        {"https:///x", false, false, false},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(hostValido(c.v), c.host) << c.v;
        EXPECT_EQ(indirizzoMailValido(c.v), c.mail) << c.v;
        EXPECT_EQ(indirizzoWebValido(c.v), c.web) << c.v;
    }
}

// Each entry of the help table must have a context and a file used once only, be found again by
// paginaGuida, and point to a file whose <h1> matches its title.
TEST(Guida, EveryContextHasItsPageInTheShareFolder)
{
    const std::string cartella = std::string(FULCRA_SHARE_DIR) + "/help/";
    const std::set<int> attesi = {100, 101, 102, 103, 104, 105, 106, 107, 113, 115, 116, 117, 123,
                                  126, 127, 128, 136, 153, 159, 162, 163, 164, 165, 166, 167};
    std::set<int> trovati;
    std::set<std::string> file;
    for (const PaginaGuida &p : pagineGuida()) {
        EXPECT_TRUE(trovati.insert(p.contesto).second) << "context twice: " << p.contesto;
        EXPECT_TRUE(file.insert(p.file).second) << "page twice: " << p.file;
        EXPECT_EQ(paginaGuida(p.contesto), &p);
        std::ifstream in(cartella + p.file);
        // ASSERT ends the test on a missing file, since the reads below would otherwise work on an
        // empty stream.
        ASSERT_TRUE(in) << p.file;
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_NE(ss.str().find(std::string("<h1>") + p.titolo + "</h1>"), std::string::npos) << p.file;
    }
    EXPECT_EQ(trovati, attesi);
    // Every page in the folder is reached from the table or is the contents.
    std::stringstream indice;
    indice << std::ifstream(cartella + kSommarioGuida).rdbuf();
    // The other direction: every .html file except the contents page must be in the table and
    // linked from the contents.
    for (const auto &e : std::filesystem::directory_iterator(cartella)) {
        const std::string nome = e.path().filename().string();
        if (e.path().extension() != ".html" || nome == kSommarioGuida)
            continue;
        EXPECT_TRUE(file.count(nome)) << "page without context: " << nome;
        EXPECT_NE(indice.str().find("href=\"" + nome + "\""), std::string::npos) << "not in the contents: " << nome;
    }
    // Context 0 is unknown, so there is no table entry and the path is empty.
    EXPECT_EQ(paginaGuida(0), nullptr);
    EXPECT_EQ(percorsoGuida(0), "");
    EXPECT_EQ(percorsoGuida(128), cartellaRisorse() + "help/opzioni-generali.html");
    EXPECT_EQ(percorsoManuale(), cartellaRisorse() + "manual_fulcra.pdf");
}

TEST(Guida, TheGenerationPageAgreesWithItsSubject)
{
    std::stringstream pagina;
    pagina << std::ifstream(std::string(FULCRA_SHARE_DIR) + "/help/generazione-automatica.html").rdbuf();
    EXPECT_NE(pagina.str().find("si prepara e si avvia la generazione automatica"), std::string::npos);
}
