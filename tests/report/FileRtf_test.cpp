/*
 * Tests for FileRtf, which turns report-writing calls (lines, title boxes, tables with shaded
 * header rows, a page-number footer) into an in-memory DocumentoTesto of paragraphs, tables and
 * ten styles, and salvaFile writes it out as RTF. Most tests look straight at the document's
 * elements and segment styles through the helpers below. The saving tests read the file back with
 * leggiRtf or compare it byte for byte with a reference file. salvaFile returns 1 when it writes
 * and 0 when it cannot, reporting the failure as a message, and the document is left empty in both
 * cases.
 */
#include "report/FileRtf.h"
#include "support/CartellaTemporanea.h"
#include "support/LettoreRtf.h"
#include "support/MessaggiRegistrati.h"
#include "support/SenzaPrivilegi.h"
#include "support/TabelleDocumento.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Tests that use this name only build documents in memory and never call salvaFile, so the missing
// folder is never touched.
const std::string kNomeFile = "/nowhere/Relaz.rtf";

// The texts of the document's paragraphs; a table shows as "[tag]".
std::vector<std::string> righe(const FileRtf &f)
{
    // One string per element, in document order, so a whole document can be compared with a single
    // vector.
    std::vector<std::string> out;
    for (const auto &e : f.documento().elementi()) {
        if (const auto *p = std::get_if<Paragrafo>(&e)) {
            std::string t;
            for (const auto &s : p->segmenti)
                t += s.testo;
            out.push_back(t);
        } else {
            // std::get throws std::bad_variant_access if the element is not a Tabella, which fails
            // the test instead of hiding it.
            out.push_back("[" + std::get<Tabella>(e).tag + "]");
        }
    }
    return out;
}

// Precondition: the document is not empty and ends with a paragraph; back() on an empty list is
// undefined and std::get throws on a table.
const Paragrafo &ultimoParagrafo(const FileRtf &f)
{
    return std::get<Paragrafo>(f.documento().elementi().back());
}

// Same precondition as ultimoParagrafo, for a document that ends with a table.
const Tabella &ultimaTabella(const FileRtf &f)
{
    return std::get<Tabella>(f.documento().elementi().back());
}

} // namespace

// The expected list fixes the style order: text, titles, tables and table headers, two text-font
// styles with their own colours, three escaped-character styles copying text, blue text and
// header, and a last title-font style with its flags set to 4.
TEST(FileRtf, TenStylesFromTheReportFonts)
{
    OpzioniProgramma o;
    o.fontRelazione[FONT_TESTO] = {"Arial", 11, STILE_GRASSETTO, 0x112233};
    o.fontRelazione[FONT_TITOLI] = {"Georgia", 14, STILE_CORSIVO, 0x445566};
    o.fontRelazione[FONT_TABELLE] = {"Verdana", 7, 0, 0x778899};
    // The expected entry at index 3 shows the single 1252 byte turned into its two-byte UTF-8
    // form.
    o.fontRelazione[FONT_INTESTAZIONI_TABELLE] = {"Caf\xE9", 9, STILE_BARRATO, 0xAABBCC}; // 1252 name
    FileRtf f(o, kNomeFile);
    const auto &s = f.documento().stili;
    ASSERT_EQ(s.size(), 10u);
    struct Atteso { std::string font; int dim; int stile; std::int32_t colore; } attesi[] = {
        {"Arial", 11, 1, 0x112233},        {"Georgia", 14, 2, 0x445566}, {"Verdana", 7, 0, 0x778899},
        {"Caf\xC3\xA9", 9, 8, 0xAABBCC},   {"Arial", 11, 1, 0x0000FF},   {"Arial", 11, 1, 0x008000},
        // The escaped characters' styles are their text's: no Symbol font.
        {"Arial", 11, 1, 0x112233},        {"Arial", 11, 1, 0x0000FF},   {"Caf\xC3\xA9", 9, 8, 0xAABBCC},
        {"Georgia", 14, 4, 0x445566},
    };
    // Every field of every style is checked, so a swapped index shows up as a failure.
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(s[i].font, attesi[i].font) << i;
        EXPECT_EQ(s[i].dimensione, attesi[i].dim) << i;
        EXPECT_EQ(s[i].stile, attesi[i].stile) << i;
        EXPECT_EQ(s[i].colore, attesi[i].colore) << i;
    }
}

// The first argument of scriviRiga is the number of new paragraphs to open, each starting with one
// blank, and the text goes into the last one: 2 gives " " and " Metodo...", 0 continues the same
// paragraph.
TEST(FileRtf, LinesBreakAndContinue)
{
    OpzioniProgramma o;
    FileRtf f(o, kNomeFile);
    f.scriviRiga(2, "Metodo adottato: Stati limite");
    f.scriviRiga(1, "Normativa adottata: ");
    f.scriviRiga(0, "Norme Tecniche per le Costruzioni 2018 (D.M. 17/01/18)");
    f.scriviRiga(2, " ");
    // The argument is written as it is: its own format specifiers are not expanded again.
    f.scriviRiga(1, "%s", "50%d %s");
    f.scriviRiga(1, "%5d|%5.2f|%5s", 7, 1.3, "0");
    EXPECT_EQ(righe(f), (std::vector<std::string>{
                            " ",
                            " Metodo adottato: Stati limite",
                            " Normativa adottata: Norme Tecniche per le Costruzioni 2018 (D.M. 17/01/18)",
                            " ",
                            "  ",
                            " 50%d %s",
                            "     7| 1.30|    0",
                        }));
    // std::get throws if any element is not a paragraph, so this also checks that scriviRiga makes
    // no tables.
    for (const auto &e : f.documento().elementi()) {
        const auto &p = std::get<Paragrafo>(e);
        EXPECT_EQ(p.allineamento, FileRtf::PARAGRAFO_SINISTRA);
        for (const auto &s : p.segmenti)
            EXPECT_EQ(s.stile, FileRtf::STILE_TESTO);
    }
    // The count is one more than the paragraphs opened by the first arguments: 2+1+0+2+1+1 = 7
    // gives 8.
    EXPECT_EQ(f.contaRighe(), 8);
}

TEST(FileRtf, ABadFormatIsReportedAndWritesNoText)
{
    MessaggiRegistrati m;
    OpzioniProgramma o;
    FileRtf f(o, kNomeFile);
    // Formats written in the code are checked while compiling; a format
    // known only at run time goes through scriviRigaV.
    f.scriviRigaV(1, "%d", {ArgFormato("text")});
    EXPECT_EQ(righe(f), std::vector<std::string>{" "});
    EXPECT_EQ(m.conta(MessaggioRegistrato::Segnalazione), 1u);
}

// The line count knows nothing of tables, so pages are numbered by a
// page-number field in the footer of every page, in the options' style.
TEST(FileRtf, PageNumbersAreAFieldInTheFooterOfEveryPage)
{
    OpzioniProgramma o;
    // The footer here has blanks equal to the fifth argument minus the sixth: 47 - 3 = 44,
    // matching the check below; the third argument is the first page's number.
    FileRtf f(o, kNomeFile, 3, 64, true, 47, 3);
    for (int k = 0; k < 200; ++k)
        f.scriviRiga(1, "riga");
    // No number among the lines, however many there are.
    for (const auto &t : righe(f))
        EXPECT_EQ(t, " riga");
    const DocumentoTesto &d = f.documento();
    EXPECT_EQ(d.primaPagina, 3);
    ASSERT_EQ(d.piePagina.size(), 1u);
    const auto &s = d.piePagina[0].segmenti;
    ASSERT_EQ(s.size(), 3u);
    // 44 blanks after the leading one, then the dash before the number field.
    EXPECT_EQ(s[0].testo, " " + std::string(44, ' ') + "- ");
    EXPECT_TRUE(s[1].numeroPagina);
    // The field's shown text is the first page's number, not a count of written lines.
    EXPECT_EQ(s[1].testo, "3");
    EXPECT_EQ(s[2].testo, " -");
    for (const auto &x : s)
        EXPECT_EQ(x.stile, FileRtf::STILE_TESTO);
    // 200 lines do not move the page number, since the footer field does the numbering.
    EXPECT_EQ(f.numeroPagina(), 3);

    // The saved file: the field in the footer, numbered from the first page.
    CartellaTemporanea dir;
    FileRtf g(o, dir.file("Relaz.rtf"), 3, 64, true, 47, 3);
    g.scriviRiga(1, "testo");
    ASSERT_EQ(g.salvaFile(), 1);
    const DocumentoLetto letto = leggiRtf(leggiFile(dir.file("Relaz.rtf")));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    EXPECT_EQ(letto.primaPagina, 3);
    // The reader sees the numbering restarted, so the first printed page shows 3 and not 1.
    EXPECT_TRUE(letto.ripartePagine);
    ASSERT_EQ(letto.piePagina.size(), 1u);
    EXPECT_EQ(letto.piePagina[0].testo(), " " + std::string(44, ' ') + "- 3 -");
    bool campo = false;
    // The number must be a real PAGE field, not plain text that would repeat 3 on every page.
    for (const RunRtf &r : letto.piePagina[0].run)
        campo = campo || (r.campo == "PAGE" && r.testo == "3");
    EXPECT_TRUE(campo);
    EXPECT_EQ(letto.testo(), " testo\n");
}

TEST(FileRtf, NoPageNumberWithoutNumberingOrWithoutPaging)
{
    struct Caso { int prima, righe; bool numera; } casi[] = {
        {1, 1000, true},  // no paging
        {1, 64, false},   // numbering off
        {0, 64, true},    // first page 0: no number
    };
    for (const Caso &k : casi) {
        OpzioniProgramma o;
        FileRtf f(o, kNomeFile, k.prima, k.righe, k.numera, 47, 3);
        for (int i = 0; i < 300; ++i)
            f.scriviRiga(1, "x");
        for (const auto &t : righe(f))
            EXPECT_EQ(t.find('-'), std::string::npos) << k.righe << " " << k.numera;
        EXPECT_TRUE(f.documento().piePagina.empty()) << k.righe << " " << k.numera;
        // The page number reported is the first page even when no footer is written.
        EXPECT_EQ(f.numeroPagina(), k.prima);
    }
}

TEST(FileRtf, SmallPageNumberMarginWritesNoNegativeBlanks)
{
    OpzioniProgramma o;
    FileRtf f(o, kNomeFile, 5, 10, true, 1, 3);
    ASSERT_EQ(f.documento().piePagina.size(), 1u);
    // 1 - 3 would be -2 blanks; the count stops at zero, leaving only the leading blank and the
    // dash.
    EXPECT_EQ(f.documento().piePagina[0].segmenti.at(0).testo, " - ");
}

TEST(FileRtf, EscapeWritesTheNextCharacterAsTheSymbolFontShowsIt)
{
    // The escape is U+00A5 in UTF-8 or the bare byte A5 read as 1252; the character after it goes
    // into style 6, the escaped-text style of the first test, and a doubled escape or an escape at
    // the end adds no extra segment.
    struct Caso { std::string testo; std::vector<std::pair<std::string, int>> attesi; } casi[] = {
        {"a\xC2\xA5yb", {{" ", 0}, {"a", 0}, {"\xCF\x88", 6}, {"b", 0}}},    // y: psi
        {"\xA5g=1", {{" ", 0}, {"\xCE\xB3", 6}, {"=1", 0}}},              // the 1252 byte; g: gamma
        {"\xC2\xA5\xC3\xA0x", {{" ", 0}, {"\xC3\xA0", 6}, {"x", 0}}},   // a whole two-byte character, as it is
        {"\xC2\xA5\xC2\xA5y", {{" ", 0}, {"\xCF\x88", 6}}},            // an escape after an escape
        {"\xC2\xA5" "1", {{" ", 0}, {"1", 6}}},                          // a digit is itself
        {"ab\xC2\xA5", {{" ", 0}, {"ab", 0}}},                          // nothing to escape at the end
    };
    for (const Caso &k : casi) {
        OpzioniProgramma o;
        FileRtf f(o, kNomeFile);
        f.scriviRiga(1, "%s", k.testo);
        std::vector<std::pair<std::string, int>> letti;
        for (const auto &s : ultimoParagrafo(f).segmenti)
            letti.push_back({s.testo, s.stile});
        // The leading " " segment in style 0 comes from the paragraph's opening blank, not from
        // the input.
        EXPECT_EQ(letti, k.attesi) << k.testo;
    }
}

// The Latin-to-Greek layout of the Symbol font, both cases, as Unicode in
// the text font of lines and of header cells.
TEST(FileRtf, EscapedLettersAreTheirGreekLetters)
{
    // 52 entries, every ASCII letter in both cases.
    const std::pair<char, const char *> tabella[] = {
        {'a', "\u03B1"}, {'b', "\u03B2"}, {'c', "\u03C7"}, {'d', "\u03B4"}, {'e', "\u03B5"}, {'f', "\u03C6"},
        {'g', "\u03B3"}, {'h', "\u03B7"}, {'i', "\u03B9"}, {'j', "\u03D5"}, {'k', "\u03BA"}, {'l', "\u03BB"},
        {'m', "\u03BC"}, {'n', "\u03BD"}, {'o', "\u03BF"}, {'p', "\u03C0"}, {'q', "\u03B8"}, {'r', "\u03C1"},
        {'s', "\u03C3"}, {'t', "\u03C4"}, {'u', "\u03C5"}, {'v', "\u03D6"}, {'w', "\u03C9"}, {'x', "\u03BE"},
        {'y', "\u03C8"}, {'z', "\u03B6"},
        {'A', "\u0391"}, {'B', "\u0392"}, {'C', "\u03A7"}, {'D', "\u0394"}, {'E', "\u0395"}, {'F', "\u03A6"},
        {'G', "\u0393"}, {'H', "\u0397"}, {'I', "\u0399"}, {'J', "\u03D1"}, {'K', "\u039A"}, {'L', "\u039B"},
        {'M', "\u039C"}, {'N', "\u039D"}, {'O', "\u039F"}, {'P', "\u03A0"}, {'Q', "\u0398"}, {'R', "\u03A1"},
        {'S', "\u03A3"}, {'T', "\u03A4"}, {'U', "\u03A5"}, {'V', "\u03C2"}, {'W', "\u03A9"}, {'X', "\u039E"},
        {'Y', "\u03A8"}, {'Z', "\u0396"},
    };
    OpzioniProgramma o;
    o.fontRelazione[FONT_TESTO] = {"Arial", 11, 0, 0};
    o.fontRelazione[FONT_INTESTAZIONI_TABELLE] = {"Verdana", 9, STILE_GRASSETTO, 0};
    for (const auto &[lettera, greca] : tabella) {
        // A new FileRtf for each letter so ultimoParagrafo and the table see only that letter.
        FileRtf f(o, kNomeFile);
        const std::string testo = std::string("\xC2\xA5") + lettera;
        f.scriviRiga(1, "%s", testo);
        const Segmento &s = ultimoParagrafo(f).segmenti.back();
        EXPECT_EQ(s.testo, greca) << lettera;
        // The Greek letter stays in the line's text font, so the reader never needs a Symbol font
        // installed.
        EXPECT_EQ(f.documento().stili.at(std::size_t(s.stile)).font, "Arial") << lettera;
        MatriceTesti testi = {{testo}};
        Tabella t(1, 1);
        // Header rows 0 to 0 put the same escaped text in the header style, so it takes the header
        // font and size, not the text font.
        f.scriviTabella(t, 100, {100}, nullptr, testi, 0, 0);
        const Segmento &h = t.cella(0, 0).paragrafi.at(0).segmenti.at(0);
        EXPECT_EQ(h.testo, greca) << lettera;
        EXPECT_EQ(f.documento().stili.at(std::size_t(h.stile)).font, "Verdana") << lettera;
        EXPECT_EQ(f.documento().stili.at(std::size_t(h.stile)).dimensione, 9) << lettera;
    }
}

TEST(FileRtf, AByteA5InsideACharacterIsNoEscape)
{
    OpzioniProgramma o;
    FileRtf f(o, kNomeFile);
    // The A5 here is a continuation byte, so a byte-wise check for A5 would wrongly escape the
    // next character.
    f.scriviRiga(1, "%s", "V\xC3\xA5ge \xC5\xA5"); // å and ť both end in the byte A5
    ASSERT_EQ(ultimoParagrafo(f).segmenti.size(), 2u);
    EXPECT_EQ(ultimoParagrafo(f).segmenti[1].testo, "V\xC3\xA5ge \xC5\xA5");
    // The whole text is one segment in style 0 after the opening blank: no escape was found.
    EXPECT_EQ(ultimoParagrafo(f).segmenti[1].stile, 0);
}

TEST(FileRtf, LineFeedsAndReturnsInALineWithEscapes)
{
    OpzioniProgramma o;
    FileRtf f(o, kNomeFile);
    // A carriage return also ends the paragraph, and the trailing one opens a last paragraph that
    // holds only its blank.
    f.scriviRiga(1, "%s", "a\nb\n\n\xC2\xA5p\nc\rd\r");
    // A line feed right after an escaped character finds no pending run and
    // is ignored, as is the second of two line feeds.
    EXPECT_EQ(righe(f), (std::vector<std::string>{" a", " b", " \xCF\x80" "c", " d", " "})); // p: pi
    // scriviRiga(1, ...) gives 2, as in the test above; the breaks inside the text add nothing to
    // it.
    EXPECT_EQ(f.contaRighe(), 2); // breaks inside a line are not counted
}

TEST(FileRtf, TitleBlockFullAndShort)
{
    OpzioniProgramma o;
    o.coloreLineeTabelle = 0x0000FF;
    o.centraTabelle = 0;
    FileRtf f(o, kNomeFile);
    // Empty entries of the ten are skipped, so the box holds three firm lines, the title and the
    // software line: five paragraphs.
    std::vector<std::string> testate = {"STUDIO", "Via", "", "----", "", "", "", "", "", ""};
    f.scriviIntestazione("Combinazioni: ponte", testate, 120, true);
    const Tabella &t = ultimaTabella(f);
    EXPECT_EQ(t.tag, "Titolo4");
    EXPECT_TRUE(t.riquadro); // written as a box of paragraphs that stays with what follows
    // A width of 120 was asked for and the box comes out 100 wide.
    EXPECT_EQ(t.larghezza, 100);
    EXPECT_EQ(t.coloreLinee, 0); // boxes have black lines
    EXPECT_FALSE(t.centrata);
    ASSERT_EQ(t.righe(), 1);
    const Cella &c = t.cella(0, 0);
    EXPECT_EQ(c.sfondo, 0xFFFFFF);
    ASSERT_EQ(c.paragrafi.size(), 5u);
    const char *testi[] = {"STUDIO", "Via", "----", "Combinazioni: ponte", "Software: Fulcra "};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(c.paragrafi[i].segmenti.at(0).testo, testi[i]);
        // The firm lines and the title use style 1 and alignment 1 (centred); the software line
        // uses style 2, left.
        EXPECT_EQ(c.paragrafi[i].segmenti[0].stile, i < 4 ? 1 : 2);
        EXPECT_EQ(c.paragrafi[i].allineamento, i < 4 ? 1 : 0);
    }
    f.scriviTitolo("Tipologie di carico e coefficienti", 100, false);
    ASSERT_EQ(ultimaTabella(f).cella(0, 0).paragrafi.size(), 1u);
    EXPECT_EQ(testoCella(ultimaTabella(f).cella(0, 0)), "Tipologie di carico e coefficienti");
    // The black box lines are set on the table alone and do not change the options it was built
    // from.
    EXPECT_EQ(o.coloreLineeTabelle, 0x0000FF); // the option keeps its value

    // The software line names the maker's web host when one is given, else
    // the program and its version.
    struct Caso { const char *host, *programma, *riga; } casi[] = {
        {"www.studio-rossi.it", "Fulcra Ver.1.0.0.0", "Software: www.studio-rossi.it "},
        {"", "Fulcra Ver.1.0.0.0", "Software: Fulcra Ver.1.0.0.0 "},
        {"", "", "Software: Fulcra "},
    };
    for (const Caso &k : casi) {
        // An empty host falls back to the program text, and when both are empty the line keeps
        // only the fixed program name.
        f.impostaSoftware(k.host, k.programma);
        f.scriviIntestazione("Combinazioni: ponte", testate, 100, true);
        EXPECT_EQ(ultimaTabella(f).cella(0, 0).paragrafi.back().segmenti.at(0).testo, k.riga) << k.host;
    }
}

TEST(FileRtf, BlockTitleColour)
{
    OpzioniProgramma o;
    FileRtf f(o, kNomeFile);
    f.scriviTitoloSezione("Combinazioni SLU: 3", 100, 0);
    // A background of 0 gives a white cell, not a black one.
    EXPECT_EQ(ultimaTabella(f).cella(0, 0).sfondo, 0xFFFFFF);
    EXPECT_EQ(ultimaTabella(f).tag, "Tit5");
    EXPECT_TRUE(ultimaTabella(f).riquadro);
    // Any other value is used as the cell's background as it is.
    f.scriviTitoloSezione("x", 100, 0xC0C0C0);
    EXPECT_EQ(ultimaTabella(f).cella(0, 0).sfondo, 0xC0C0C0);
    EXPECT_TRUE(ultimaTabella(f).centrata);
    const Paragrafo &p = ultimaTabella(f).cella(0, 0).paragrafi.at(0);
    EXPECT_EQ(p.allineamento, 1);
    EXPECT_EQ(p.segmenti.at(0).stile, 1);
}

TEST(FileRtf, HeaderRowsAreShaded)
{
    // Rows from the fourth to the fifth argument are shaded; a last row below the first, as in {0,
    // -1}, shades none.
    struct Caso { int prima, ultima; int ombreggiate; } casi[] = {{0, -1, 0}, {0, 2, 3}, {1, 1, 1}, {0, 0, 1}};
    for (const Caso &k : casi) {
        OpzioniProgramma o;
        o.coloreSfondoIntestazioni = 0x00C0FF;
        o.coloreSfondoTabelle = 0xEEEEEE;
        o.coloreLineeTabelle = 0x808080;
        FileRtf f(o, kNomeFile);
        // The text matrix has more rows than the table; the extra rows are not used.
        MatriceTesti testi = FileRtf::creaMatriceTesti(4 + 10, 3);
        testi[0][0] = "Nome";
        Tabella t(4, 3);
        f.scriviTabella(t, 100, {20, 40, 40}, nullptr, testi, k.prima, k.ultima);
        EXPECT_EQ(t.sfondo, 0xEEEEEE);
        EXPECT_EQ(t.coloreLinee, 0x808080);
        EXPECT_EQ(t.larghezzeColonne, (std::vector<int>{20, 40, 40}));
        int ombreggiate = 0;
        for (int r = 0; r < 4; ++r) {
            const bool intestazione = t.cella(r, 0).sfondo == 0x00C0FF;
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(t.cella(r, c).sfondo, intestazione ? 0x00C0FF : kNessunColore);
            ombreggiate += intestazione;
        }
        EXPECT_EQ(ombreggiate, k.ombreggiate) << k.prima << " " << k.ultima;
        if (k.ombreggiate) {
            // Shading depends only on the row range, so an empty header cell is still shaded.
            EXPECT_EQ(testoCella(t.cella(k.prima, 1)), ""); // shaded but empty
        }
    }
}

TEST(FileRtf, CellStylesAndAlignment)
{
    OpzioniProgramma o;
    FileRtf f(o, kNomeFile);
    MatriceTesti testi = FileRtf::creaMatriceTesti(3, 3);
    testi[0] = {"N.ro", "\xC2\xA5y", "sez"};
    testi[1] = {"PP", "1.30", ""};
    testi[2] = {"Ex", "--", "x"};

    // Without per-column styles: column 0 in the header style, left; the others table text, centred.
    Tabella a(3, 3);
    f.scriviTabella(a, 100, {10, 45, 45}, nullptr, testi, 0, 0);
    const Paragrafo &h = a.cella(0, 1).paragrafi.at(0);
    ASSERT_EQ(h.segmenti.size(), 1u);
    EXPECT_EQ(h.segmenti[0].testo, "\xCF\x88");
    // A header cell with an escaped letter uses the header symbol style, not the body's style 6.
    EXPECT_EQ(h.segmenti[0].stile, FileRtf::STILE_SIMBOLO_INTESTAZIONI);
    EXPECT_EQ(h.allineamento, 1);
    EXPECT_EQ(a.cella(1, 0).paragrafi.at(0).segmenti.at(0).stile, FileRtf::STILE_INTESTAZIONI);
    EXPECT_EQ(a.cella(1, 0).paragrafi[0].allineamento, 0);
    EXPECT_EQ(a.cella(1, 1).paragrafi.at(0).segmenti.at(0).stile, FileRtf::STILE_TABELLE);
    EXPECT_EQ(a.cella(1, 1).paragrafi[0].allineamento, 1);

    // With them: every body cell in table text, aligned by its column.
    const std::vector<int> stili = {0, 1, 0};
    Tabella b(3, 3);
    // With per-column values, 1 makes a body cell centred and 0 left, as the alignments below show
    // for {0, 1, 0}.
    f.scriviTabella(b, 80, {10, 45, 45}, &stili, testi, 0, 0);
    EXPECT_EQ(b.larghezza, 80);
    EXPECT_EQ(b.cella(2, 0).paragrafi.at(0).segmenti.at(0).stile, FileRtf::STILE_TABELLE);
    EXPECT_EQ(b.cella(2, 0).paragrafi[0].allineamento, 0);
    EXPECT_EQ(b.cella(2, 1).paragrafi[0].allineamento, 1);
    EXPECT_EQ(b.cella(2, 2).paragrafi[0].allineamento, 0);
    // The per-column values apply only to body rows; header row 0 is centred in every column.
    EXPECT_EQ(b.cella(0, 0).paragrafi[0].allineamento, 1); // header cells always centred
}

TEST(FileRtf, ShortMatrixLeavesCellsEmpty)
{
    OpzioniProgramma o;
    FileRtf f(o, kNomeFile);
    MatriceTesti testi = {{"a"}};
    Tabella t(2, 2);
    // An empty width list and a matrix smaller than the table are both accepted; cells with no
    // text stay empty.
    f.scriviTabella(t, 100, {}, nullptr, testi, 1, 0);
    EXPECT_EQ(testoCella(t.cella(0, 0)), "a");
    EXPECT_EQ(testoCella(t.cella(1, 1)), "");
    // creaVettoreInteri fills every entry with 1.
    EXPECT_EQ(FileRtf::creaVettoreInteri(3), (std::vector<int>{1, 1, 1}));
}

// A small report written whole and compared with the file that
// tests/data/genera_rtf.py composes from the RTF format.
TEST(FileRtf, GoldenReportWithAMergedHeaderRow)
{
    MessaggiRegistrati m;
    CartellaTemporanea dir;
    OpzioniProgramma o; // the default style
    // Numbering is off, so the reference file has no footer field.
    FileRtf f(o, dir.file("Relaz.rtf"), 1, 64, false, 47, 3);
    f.scriviTitoloSezione("Combinazioni SLU: 2", 100, o.coloreSfondoIntestazioni);
    f.scriviRiga(1, "Coefficiente \xC2\xA5g: %5.2f", 1.3);
    MatriceTesti testi = FileRtf::creaMatriceTesti(3 + 10, 3);
    testi[0][1] = "Gamma";
    testi[1] = {"Nome", "sfav", "fav"};
    testi[2] = {"Perm {G2}", " 1.50", "    0"};
    Tabella t(3, 3);
    f.scriviTabella(t, 100, {50, 25, 25}, nullptr, testi, 0, 1);
    // The arguments are row, first column, columns spanned and rows spanned: "Gamma" spans columns
    // 1 and 2 of row 0.
    ASSERT_TRUE(t.unisciCelle(0, 1, 2, 1));
    f.aggiungiTabella(std::move(t), "TipCoeff");
    f.scriviRiga(1, " ");
    ASSERT_EQ(f.salvaFile(), 1);
    EXPECT_TRUE(m.messaggi.empty());
    // salvaFile empties the document after writing it.
    EXPECT_TRUE(f.documento().vuoto());
    const std::string rtf = leggiFile(dir.file("Relaz.rtf"));
    // Byte for byte: any change in how styles, tables or braces are written breaks this
    // comparison.
    EXPECT_EQ(rtf, leggiFile(FULCRA_TEST_DATA "/rtf/relazione.rtf"));
    const DocumentoLetto letto = leggiRtf(rtf);
    ASSERT_TRUE(letto.valido()) << letto.errore;
    // The braces in "Perm {G2}" come back intact, so they were escaped in the RTF, and the merged
    // row reads as one empty cell and one "Gamma".
    EXPECT_EQ(letto.testo(), "Combinazioni SLU: 2\n"
                             " Coefficiente \xCE\xB3:  1.30\n"
                             "|Gamma|\n"
                             "Nome|sfav|fav|\n"
                             "Perm {G2}| 1.50|    0|\n"
                             "  \n");
}

TEST(FileRtf, SaveFailureShowsTheErrorAndKeepsTheOldReport)
{
    MessaggiRegistrati m;
    OpzioniProgramma o;
    FileRtf f(o, "/nonexistent-folder/Relaz.rtf");
    f.scriviRiga(1, "x");
    // 0 means nothing was written; the message below names the path.
    EXPECT_EQ(f.salvaFile(), 0);
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].testo,
              "Impossibile scrivere il file: /nonexistent-folder/Relaz.rtf. Controllare che il file non sia gi\xC3\xA0 "
              "aperto, il disco non sia pieno o che l'antivirus non blocchi la scrittura.");
    EXPECT_EQ(m.messaggi[0].titolo, "Errore");
    // The document is emptied even though the save failed.
    EXPECT_TRUE(f.documento().vuoto());
}

TEST(FileRtf, SaveInAReadOnlyFolderLeavesThePreviousReport)
{
    CartellaTemporanea dir;
    const std::string cartella = dir.file("lavoro.lav");
    ::mkdir(cartella.c_str(), 0755);
    const std::string percorso = cartella + "/Relaz.rtf";
    scriviFile(percorso, "old report");
    ::chmod(cartella.c_str(), 0555);
    ::chmod(dir.path().c_str(), 0755);
    // Run without privileges, since root ignores folder modes and the save would succeed.
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        OpzioniProgramma o;
        FileRtf f(o, percorso);
        f.scriviRiga(1, "new");
        // Besides the 0 return and one message naming the path, the old file must be untouched: a
        // failing save may not truncate it first.
        return f.salvaFile() == 0 && m.messaggi.size() == 1 && m.contiene(percorso) &&
               leggiFile(percorso) == "old report";
    });
    ::chmod(cartella.c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leggiFile(percorso), "old report");
}

TEST(FileRtf, SaveReplacesTheOldReport)
{
    CartellaTemporanea dir;
    scriviFile(dir.file("Relaz.rtf"), "old report");
    OpzioniProgramma o;
    FileRtf f(o, dir.file("Relaz.rtf"));
    f.scriviRiga(1, "nuova");
    ASSERT_EQ(f.salvaFile(), 1);
    const DocumentoLetto letto = leggiRtf(leggiFile(dir.file("Relaz.rtf")));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    // The reader sees only the new text, so the old bytes were replaced, not appended to.
    EXPECT_EQ(letto.testo(), " nuova\n");
}
