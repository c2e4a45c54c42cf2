/*
 * Tests scriviDocumentoRtf and aggiungiTestoRtf by building DocumentoTesto values and reading the
 * output back with leggiRtf, and once against a stored golden file. The checks cover escaping,
 * Unicode with a one-byte fallback, font and colour tables, page size and margins, and table
 * geometry. That geometry means cell right boundaries in twips taken from the 9638-twip text
 * width, plus merges, borders, shading, padding and header rows. The checks also cover footers
 * with page-number fields, keep-with-next paragraphs and a bordered box written as paragraphs. The
 * helpers riga and larghezzeCelle pick table rows out of what the reader returns and turn their
 * boundaries into widths.
 */
#include "platform/Formato.h"
#include "platform/MisuraTesto.h"
#include "platform/ScrittoreRtf.h"
#include "support/CartellaTemporanea.h"
#include "support/LettoreRtf.h"

#include <gtest/gtest.h>

namespace {

// Returns the i-th element that is a table row, skipping paragraphs. When there are fewer rows it
// records a failure and returns a static empty element, so the caller reads defaults instead of a
// dangling reference.
const ElementoRtf &riga(const DocumentoLetto &d, std::size_t i)
{
    static const ElementoRtf vuoto;
    std::size_t n = 0;
    for (const auto &e : d.elementi)
        if (e.riga && n++ == i)
            return e;
    ADD_FAILURE() << "no table row " << i;
    return vuoto;
}

// Builds a one-segment paragraph whose mark style and segment style are both stile; alignment
// defaults to centre.
Paragrafo paragrafo(std::string testo, int stile, int allineamento = ALLINEA_CENTRO)
{
    Paragrafo p;
    p.allineamento = allineamento;
    p.stileMarca = stile;
    p.segmenti.push_back({std::move(testo), stile});
    return p;
}

} // namespace

// The whole output of a small document, against the file that
// tests/data/genera_rtf.py composes from the RTF format.
TEST(ScrittoreRtf, GoldenDocumentWithSpecialCharactersAndAMergedHeader)
{
    DocumentoTesto d;
    d.stili = {{"Times New Roman", 10, 0, 0}, {"SYMBOL", 11, 0, 0}, {"Arial", 8, 1, 0x0000FF}};
    d.nuovoParagrafo(ALLINEA_SINISTRA, 0);
    d.aggiungiTesto(" Citt\xC3\xA0 {x} \\ 5% \xE2\x82\xAC", 0);
    d.aggiungiTesto("y", 1);
    d.nuovoParagrafo(ALLINEA_CENTRO, 0);
    d.aggiungiTesto("    0", 0);
    // The byte is not valid UTF-8, so the writer takes it as Windows-1252; the reader returns it
    // as UTF-8, which is why the expected text below differs from this input.
    d.aggiungiTesto("Perch\xE8", 0); // an unconverted Windows-1252 text
    Tabella t(2, 3);
    t.larghezzeColonne = {50, 25, 25};
    for (int c = 0; c < 3; ++c)
        t.cella(0, c).sfondo = 0xC0C0C0;
    t.cella(0, 0).paragrafi.push_back(paragrafo("Gamma", 2));
    t.cella(0, 2).paragrafi.push_back(paragrafo("Psi", 2));
    t.cella(1, 0).paragrafi.push_back(paragrafo("a", 0, ALLINEA_SINISTRA));
    t.cella(1, 1).paragrafi.push_back(paragrafo("b", 0));
    // Arguments are row, column, columns spanned and rows spanned: row 0, columns 0 and 1 become
    // one cell, so the header row holds two cells, "Gamma" and "Psi".
    ASSERT_TRUE(t.unisciCelle(0, 0, 2, 1));
    d.aggiungiTabella(std::move(t));
    d.nuovoParagrafo(ALLINEA_SINISTRA, 0);
    d.aggiungiTesto(" fine", 0);

    const std::string rtf = scriviDocumentoRtf(d);
    // The output must match the golden file byte for byte, so any change to spacing, control words
    // or their order fails here; the reread below checks the content apart from layout.
    EXPECT_EQ(rtf, leggiFile(FULCRA_TEST_DATA "/rtf/documento.rtf"));

    const DocumentoLetto letto = leggiRtf(rtf);
    ASSERT_TRUE(letto.valido()) << letto.errore;
    // In the reader's text each paragraph ends with a newline, each table cell with "|" and each
    // row with a newline; the merged header gives two cells and the second row three.
    EXPECT_EQ(letto.testo(), " Citt\xC3\xA0 {x} \\ 5% \xE2\x82\xAC" "y\n"
                             "    0Perch\xC3\xA8\n"
                             "Gamma|Psi|\n"
                             "a|b||\n"
                             " fine\n");
}

TEST(ScrittoreRtf, TextCannotInjectMarkup)
{
    // Braces, backslashes and strings shaped like control words, which would open groups or
    // commands if copied raw.
    const std::string cattivi[] = {"}", "{", "\\par", "}}}{\\rtf1 x", "\\", "a\\'e0", "{\\*\\x}", "\\u65?"};
    for (const std::string &t : cattivi) {
        DocumentoTesto d;
        d.stili = {StileTesto{}};
        d.aggiungiTesto(t, 0);
        Tabella tab(1, 1);
        tab.cella(0, 0).paragrafi.push_back(paragrafo(t, 0));
        d.aggiungiTabella(std::move(tab));
        const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
        ASSERT_TRUE(letto.valido()) << t << ": " << letto.errore;
        // The text must come back unchanged both as a body paragraph and inside a cell, so every
        // special character was escaped in both places.
        EXPECT_EQ(letto.testo(), t + "\n" + t + "|\n") << t;
    }
}

TEST(ScrittoreRtf, CharactersAreWrittenAsUnicodeWithA1252Fallback)
{
    struct Caso { std::string testo; std::string atteso; } casi[] = {
        {"abc", "abc"},
        {"\xC3\xA8", "\\u232\\'e8"},              // è
        {"\xE2\x82\xAC", "\\u8364\\'80"},         // € (1252 byte 0x80)
        {"\xCF\x88", "\\u968?"},                  // ψ: 1252 has no byte for it
        {"\xEF\xBC\xA1", "\\u-223?"},             // U+FF21: above 32767, negative
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"}, // outside the BMP: a surrogate pair
        {"a\tb", "a\\tab b"},
        {"a\r\nb\nc\rd", "a\\line b\\line c\\line d"},
        {"a\x01" "b\x7F", "ab"},                  // control characters dropped
        {"\xC2\x81", ""},                         // a C1 control dropped
        {"  5", "  5"},                           // blanks kept
    };
    for (const Caso &k : casi) {
        std::string out;
        // aggiungiTestoRtf appends to out, which starts empty, so out holds only this case's
        // encoding.
        aggiungiTestoRtf(out, k.testo);
        EXPECT_EQ(out, k.atteso) << k.testo;
    }
    // What a reader sees.
    DocumentoTesto d;
    d.stili = {StileTesto{}};
    d.aggiungiTesto("\xCF\x88\xEF\xBC\xA1\xF0\x9F\x98\x80\xE2\x82\xAC", 0);
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    EXPECT_EQ(letto.testo(), "\xCF\x88\xEF\xBC\xA1\xF0\x9F\x98\x80\xE2\x82\xAC\n");
}

TEST(ScrittoreRtf, FontAndColourTablesFollowTheStyles)
{
    DocumentoTesto d;
    // Style 1 differs from style 0 in the letter case of the font name, in size, attributes and
    // colour. Style 3's name holds a semicolon and braces, which in a font table would end an
    // entry or open a group.
    d.stili = {{"Times New Roman", 10, 0, 0}, {"times new roman", 12, 15, 0x00FF00}, {"SYMBOL", 9, 0, 0x123456},
               {"Bad;{Name}", 8, 0, 0}};
    // One run per style, so run[s] below is written in style s.
    for (int s = 0; s < 4; ++s)
        d.aggiungiTesto(formatta("x%d", s), s);
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    ASSERT_EQ(letto.font.size(), 3u); // the same name in another case is one font
    EXPECT_EQ(letto.font[0].nome, "Times New Roman");
    EXPECT_EQ(letto.font[1].nome, "SYMBOL");
    // SYMBOL is declared with charset 2, the RTF symbol charset.
    EXPECT_EQ(letto.font[1].charset, 2);
    // The semicolon is dropped from the name while the braces survive escaped.
    EXPECT_EQ(letto.font[2].nome, "Bad{Name}");
    // Entry 0 is the one the reader reports as -1; after it each distinct style colour follows in
    // order of first use, style 3's black reusing entry 1.
    EXPECT_EQ(letto.colori, (std::vector<std::int32_t>{-1, 0, 0x00FF00, 0x123456}));
    const auto &run = letto.elementi[0].paragrafo.run;
    ASSERT_EQ(run.size(), 4u);
    EXPECT_EQ(run[1].font, 0);
    // Sizes are written in half points: style 1's 12 becomes 24 and style 2's 9 becomes 18.
    EXPECT_EQ(run[1].dimensione, 24);
    EXPECT_EQ(letto.colori[std::size_t(run[1].colore)], 0x00FF00);
    // Style 1's attribute value 15 turns on all four attributes; style 0's 0 turns on none.
    EXPECT_TRUE(run[1].grassetto && run[1].corsivo && run[1].sottolineato && run[1].barrato);
    EXPECT_FALSE(run[0].grassetto || run[0].corsivo || run[0].sottolineato || run[0].barrato);
    EXPECT_EQ(run[2].font, 1);
    EXPECT_EQ(run[2].dimensione, 18);
    EXPECT_EQ(letto.colori[std::size_t(run[2].colore)], 0x123456);
}

TEST(ScrittoreRtf, PageIsA4WithTwoCentimetreMargins)
{
    DocumentoTesto d;
    d.aggiungiTesto("x", 0);
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    // A4 in twips (1440 per inch) is 11906 by 16838, and 2 cm is 1134 twips. That leaves a text
    // width of 11906 − 2 × 1134 = 9638, the figure the table tests use.
    EXPECT_EQ(letto.larghezzaPagina, 11906);
    EXPECT_EQ(letto.altezzaPagina, 16838);
    EXPECT_EQ(letto.margineSinistro, 1134);
    EXPECT_EQ(letto.margineDestro, 1134);
}

TEST(ScrittoreRtf, CellBoundariesComeFromTheTextWidthAndTheColumnWidths)
{
    // Each case gives a width as a percentage of the text width, column widths, a column count and
    // the expected cumulative right boundaries, rounded. With {50, 25, 25} the boundaries are 50
    // %, 75 % and 100 % of 9638: 4819, 7228.5 rounded to 7229, and 9638. {10, 40} is scaled by
    // 1/50, so 9638 × 10 / 50 = 1927.6, giving 1928. In {20, 0, -5} the zero and negative widths
    // take the mean, 20, giving three equal columns.
    struct Caso { int larghezza; std::vector<int> colonne; int n; std::vector<long> attesi; } casi[] = {
        {100, {50, 25, 25}, 3, {4819, 7229, 9638}},
        {50, {50, 50}, 2, {2410, 4819}},                 // half the text width
        {100, {10, 40}, 2, {1928, 9638}},                // widths scaled to fill the table
        {100, {}, 4, {2410, 4819, 7229, 9638}},          // no widths: equal columns
        {100, {20, 0, -5}, 3, {3213, 6425, 9638}},       // missing widths take the mean
        {150, {1}, 1, {9638}},                           // wider than the page: the page
    };
    for (const Caso &k : casi) {
        DocumentoTesto d;
        // One row with no cell text, so only the widths decide the boundaries.
        Tabella t(1, k.n);
        t.larghezza = k.larghezza;
        t.larghezzeColonne = k.colonne;
        d.aggiungiTabella(std::move(t));
        const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
        ASSERT_TRUE(letto.valido()) << letto.errore;
        std::vector<long> bordi;
        for (const auto &c : riga(letto, 0).rigaTabella.celle)
            bordi.push_back(c.bordoDestro);
        EXPECT_EQ(bordi, k.attesi) << k.larghezza;
    }
}

TEST(ScrittoreRtf, ManyNarrowColumnsStillGrow)
{
    DocumentoTesto d;
    // 1000 columns over 9638 twips leave under 10 twips each, yet the reader must still find all
    // 1000 cells in the second row.
    Tabella t(2, 1000);
    d.aggiungiTabella(std::move(t));
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    EXPECT_EQ(riga(letto, 1).rigaTabella.celle.size(), 1000u);
}

TEST(ScrittoreRtf, ShadingBordersAndCentring)
{
    DocumentoTesto d;
    Tabella t(2, 2);
    // A table-wide background for every cell; cell (0, 1) below overrides it.
    t.sfondo = 0xEEEEEE;
    t.coloreLinee = 0x0000FF;
    t.centrata = false;
    t.cella(0, 1).sfondo = 0xC0C0C0;
    d.aggiungiTabella(std::move(t));
    Tabella s(1, 1);
    // The second table has no borders and keeps the default centring, both checked on s0.
    s.bordi = false;
    d.aggiungiTabella(std::move(s));
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    const RigaRtf &r0 = riga(letto, 0).rigaTabella;
    EXPECT_FALSE(r0.centrata);
    EXPECT_EQ(letto.colori[std::size_t(r0.celle[0].sfondo)], 0xEEEEEE);
    EXPECT_EQ(letto.colori[std::size_t(r0.celle[1].sfondo)], 0xC0C0C0);
    // The grid: every cell its top and left lines, the last column its
    // right one, the last row its bottom one (neighbours share a line).
    const RigaRtf &r1 = riga(letto, 1).rigaTabella;
    // Border counts: (0,0) top and left, 2; (0,1) adds the last column's right line, 3; (1,0) adds
    // the last row's bottom line, 3; (1,1) has all four.
    EXPECT_EQ(r0.celle[0].bordi, 2);
    EXPECT_EQ(r0.celle[1].bordi, 3);
    EXPECT_EQ(r1.celle[0].bordi, 3);
    EXPECT_EQ(r1.celle[1].bordi, 4);
    EXPECT_EQ(letto.colori[std::size_t(r0.celle[0].coloreBordo)], 0x0000FF);
    // riga counts rows across the whole document, so index 2 is the single row of the second
    // table.
    const RigaRtf &s0 = riga(letto, 2).rigaTabella;
    EXPECT_TRUE(s0.centrata);
    EXPECT_EQ(s0.celle[0].bordi, 0);
}

TEST(ScrittoreRtf, MergesAcrossColumnsAndRows)
{
    DocumentoTesto d;
    Tabella t(3, 4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            t.cella(r, c).paragrafi.push_back(paragrafo(std::to_string(r) + std::to_string(c), 0));
    ASSERT_TRUE(t.unisciCelle(0, 1, 3, 1)); // a header across three columns
    ASSERT_TRUE(t.unisciCelle(1, 0, 2, 2)); // a block of two by two
    d.aggiungiTabella(std::move(t));
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    const RigaRtf &r0 = riga(letto, 0).rigaTabella;
    const RigaRtf &r1 = riga(letto, 1).rigaTabella;
    const RigaRtf &r2 = riga(letto, 2).rigaTabella;
    // Row 0 keeps cell "00" and the merged header, whose right boundary is the table's edge.
    ASSERT_EQ(r0.celle.size(), 2u);
    EXPECT_EQ(r0.celle[0].testo(), "00");
    // A merged cell holds the paragraphs of every cell it covers, one per line, in row then column
    // order.
    EXPECT_EQ(r0.celle[1].testo(), "01\n02\n03");
    EXPECT_EQ(r0.celle[1].bordoDestro, 9638);
    ASSERT_EQ(r1.celle.size(), 3u);
    EXPECT_TRUE(r1.celle[0].primaUnione);
    // The top of the vertical merge is marked as its start and gathers the block's four texts; it
    // spans two of four equal columns, so its boundary is 4819.
    EXPECT_EQ(r1.celle[0].testo(), "10\n11\n20\n21");
    EXPECT_EQ(r1.celle[0].bordoDestro, 4819);
    ASSERT_EQ(r2.celle.size(), 3u);
    // The row below repeats the merged cell as an empty continuation with the same boundary, so
    // row 2 still has three cells.
    EXPECT_TRUE(r2.celle[0].continuaUnione);
    EXPECT_EQ(r2.celle[0].bordoDestro, 4819);
    EXPECT_EQ(r2.celle[0].testo(), "");
    EXPECT_EQ(r2.celle[2].testo(), "23");
}

TEST(ScrittoreRtf, EmptyDocumentIsStillAValidFile)
{
    DocumentoTesto d;
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    EXPECT_TRUE(letto.valido()) << letto.errore;
    EXPECT_TRUE(letto.elementi.empty());
}

// Cells have a small left and right padding, no row is split across pages
// and the header rows repeat on every page the table runs onto.
TEST(ScrittoreRtf, RowsKeptWholeHeadersRepeatedCellsPadded)
{
    DocumentoTesto d;
    Tabella t(4, 2);
    // The first two rows are headers; the 1×1 table after it adds a fifth row that is not a
    // header.
    t.righeIntestazione = 2;
    d.aggiungiTabella(std::move(t));
    Tabella box(1, 1);
    d.aggiungiTabella(std::move(box));
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    for (std::size_t i = 0; i < 5; ++i) {
        const RigaRtf &r = riga(letto, i).rigaTabella;
        EXPECT_TRUE(r.intera) << i;
        EXPECT_EQ(r.intestazione, i < 2) << i;
        EXPECT_EQ(r.gap, 28) << i;
        EXPECT_EQ(r.paddingSinistro, 28) << i;
        EXPECT_EQ(r.paddingDestro, 28) << i;
    }
}

TEST(ScrittoreRtf, FooterWithThePageNumberField)
{
    DocumentoTesto d;
    d.stili = {StileTesto{}};
    d.aggiungiTesto("corpo", 0);
    Paragrafo p;
    p.allineamento = ALLINEA_CENTRO;
    p.segmenti.push_back({"- ", 0});
    Segmento n{"7", 0};
    n.numeroPagina = true;
    // The segment's text "7" is what is shown. Marked as page number, it is written as a PAGE
    // field, so the reader sees run[1] as that field and still reads "- 7 -".
    p.segmenti.push_back(n);
    p.segmenti.push_back({" -", 0});
    d.piePagina.push_back(p);
    d.primaPagina = 7;
    const std::string rtf = scriviDocumentoRtf(d);
    // Numbering starts at primaPagina, restarts and is decimal, written right before the footer
    // group.
    EXPECT_NE(rtf.find("\\pgnstarts7\\pgnrestart\\pgndec\n{\\footer\n"), std::string::npos) << rtf;
    const DocumentoLetto letto = leggiRtf(rtf);
    ASSERT_TRUE(letto.valido()) << letto.errore;
    EXPECT_EQ(letto.primaPagina, 7);
    ASSERT_EQ(letto.piePagina.size(), 1u);
    EXPECT_EQ(letto.piePagina[0].testo(), "- 7 -");
    EXPECT_EQ(letto.piePagina[0].allineamento, 'c');
    ASSERT_EQ(letto.piePagina[0].run.size(), 3u);
    EXPECT_EQ(letto.piePagina[0].run[1].campo, "PAGE");
    EXPECT_EQ(letto.testo(), "corpo\n"); // the footer is not body text

    // No footer: no page numbering either.
    DocumentoTesto senza;
    senza.aggiungiTesto("x", 0);
    const std::string semplice = scriviDocumentoRtf(senza);
    // Without a footer paragraph neither the footer group nor the numbering start is written.
    EXPECT_EQ(semplice.find("\\footer"), std::string::npos);
    EXPECT_EQ(semplice.find("\\pgnstarts"), std::string::npos);
}

TEST(ScrittoreRtf, AParagraphKeptWithWhatFollows)
{
    DocumentoTesto d;
    // nuovoParagrafo returns the new paragraph, so keep-with-next is set on it before its text is
    // added.
    d.nuovoParagrafo(ALLINEA_SINISTRA).conSeguente = true;
    d.aggiungiTesto("titolo", 0);
    d.nuovoParagrafo(ALLINEA_SINISTRA);
    d.aggiungiTesto("testo", 0);
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    ASSERT_EQ(letto.elementi.size(), 2u);
    EXPECT_TRUE(letto.elementi[0].paragrafo.conSeguente);
    EXPECT_FALSE(letto.elementi[1].paragrafo.conSeguente);
}

namespace {

// The widths of a one-row table's cells, in twips.
std::vector<long> larghezzeCelle(const DocumentoLetto &d, std::size_t r)
{
    std::vector<long> l;
    long prima = 0;
    for (const auto &c : riga(d, r).rigaTabella.celle) {
        // Widths are differences between successive right boundaries, starting from 0: boundaries
        // 4819 and 9638 give 4819 and 4819.
        l.push_back(c.bordoDestro - prima);
        prima = c.bordoDestro;
    }
    return l;
}

} // namespace

// A column narrower than its texts is widened to hold them on one line,
// at the expense of the others, the widest giving the most; a description
// column needs room for its widest word only.
TEST(ScrittoreRtf, ColumnsAreWideEnoughForTheirTexts)
{
    DocumentoTesto d;
    d.stili = {{"Times New Roman", 8, 0, 0}};
    Tabella t(2, 4);
    // Columns 0, 2 and 3 get 10 % each, too narrow for their texts on one line. Column 1 is listed
    // in colonneACapo, so it only needs its widest word.
    t.larghezzeColonne = {10, 70, 10, 10};
    t.colonneACapo = {1};
    const std::string lunga = "Un testo descrittivo molto lungo che va a capo fra le parole senza problemi, "
                              "come ogni descrizione di una condizione di carico";
    const std::string numero = "-12345.678 kNm";
    t.cella(0, 0).paragrafi.push_back(paragrafo("Nome", 0));
    t.cella(1, 1).paragrafi.push_back(paragrafo(lunga, 0));
    t.cella(1, 2).paragrafi.push_back(paragrafo(numero, 0));
    d.aggiungiTabella(std::move(t));
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    const std::vector<long> l = larghezzeCelle(letto, 0);
    ASSERT_EQ(l.size(), 4u);
    // The prudent estimate of the number's width in the same style, the floor column 2 must clear.
    const long testo = larghezzaTesto(numero, d.stili[0], StimaTesto::Prudente);
    EXPECT_GT(l[2], testo);                // widened beyond its 10 %
    EXPECT_GT(l[2], 9638 / 10);
    EXPECT_LT(l[1], 9638 * 70 / 100);      // the description gave way
    EXPECT_LT(l[1], larghezzaTesto(lunga, d.stili[0], StimaTesto::Prudente));
    // Columns 0 and 3 start equal and column 2 took its room from column 1, so they stay equal
    // within a twip of rounding.
    EXPECT_NEAR(l[0], l[3], 1);            // the others keep their proportions
    // The widths add up to the whole text width.
    EXPECT_EQ(l[0] + l[1] + l[2] + l[3], 9638);
}

// Merged cells share what they need among the columns they span; when not
// even the texts' own metrics fit, each column gets its share by need.
TEST(ScrittoreRtf, MergedCellsAndTablesThatCannotFit)
{
    {
        DocumentoTesto d;
        d.stili = {{"Arial", 10, 0, 0}};
        Tabella t(1, 4);
        t.larghezzeColonne = {94, 2, 2, 2};
        // Column 0 may wrap and give way; the header merged over columns 1 to 3 needs its text
        // width shared among three columns of 2 % each.
        t.colonneACapo = {0};
        t.cella(0, 1).paragrafi.push_back(paragrafo("Coefficienti gamma", 0));
        ASSERT_TRUE(t.unisciCelle(0, 1, 3, 1));
        d.aggiungiTabella(std::move(t));
        const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
        ASSERT_TRUE(letto.valido()) << letto.errore;
        const auto l = larghezzeCelle(letto, 0);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_GT(l[1], larghezzaTesto("Coefficienti gamma", d.stili[0], StimaTesto::Prudente));
    }
    {
        DocumentoTesto d;
        d.stili = {{"Arial", 10, 0, 0}};
        Tabella t(1, 3);
        // 300 and 100 W's cannot both fit in 9638 twips, so each column gets its share by need.
        // That need is about 3 to 1 here, checked as more than double.
        t.larghezzeColonne = {10, 10, 80};
        const std::string a(300, 'W'), b(100, 'W');
        t.cella(0, 0).paragrafi.push_back(paragrafo(a, 0));
        t.cella(0, 1).paragrafi.push_back(paragrafo(b, 0));
        d.aggiungiTabella(std::move(t));
        const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
        ASSERT_TRUE(letto.valido()) << letto.errore;
        const auto l = larghezzeCelle(letto, 0);
        ASSERT_EQ(l.size(), 3u);
        EXPECT_LE(l[0] + l[1], 9638); // never wider than the page
        EXPECT_GT(l[0], 2 * l[1]);
        // Column 2 has no text, so despite its 80 % it keeps at most a twip.
        EXPECT_LE(l[2], 1); // an empty column needs nothing
    }
}

// A column is wide enough for its text and the cell's padding on both
// sides.
TEST(ScrittoreRtf, ColumnsMakeRoomForTheCellPadding)
{
    DocumentoTesto d;
    d.stili = {{"Arial", 10, 0, 0}};
    Tabella t(1, 2);
    // Column 0's 1 % is far narrower than the number, so it must grow to the text width plus the
    // padding on both sides.
    t.larghezzeColonne = {1, 99};
    const std::string numero = "-183833.66";
    t.cella(0, 0).paragrafi.push_back(paragrafo(numero, 0));
    d.aggiungiTabella(std::move(t));
    const DocumentoLetto letto = leggiRtf(scriviDocumentoRtf(d));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    const RigaRtf &r = riga(letto, 0).rigaTabella;
    const auto l = larghezzeCelle(letto, 0);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_GT(r.paddingSinistro, 0);
    EXPECT_GT(r.paddingDestro, 0);
    EXPECT_GE(l[0], larghezzaTesto(numero, d.stili[0], StimaTesto::Prudente) + r.paddingSinistro +
                        r.paddingDestro);
}

// A box (a title) is written as paragraphs with four borders and its
// background, each kept with what follows, so that it never stays alone
// at the foot of a page; the table after it stays a table of its own.
TEST(ScrittoreRtf, ABoxIsBorderedShadedParagraphsKeptWithWhatFollows)
{
    DocumentoTesto d;
    d.stili = {{"Arial", 10, 0, 0}};
    Tabella box(1, 1);
    // riquadro makes the single-cell table come out as bordered paragraphs instead of a row.
    box.riquadro = true;
    box.larghezza = 80;
    box.cella(0, 0).sfondo = 0xC0C0C0;
    for (const char *testo : {"STUDIO", "Titolo"}) {
        Paragrafo p = paragrafo(testo, 0);
        p.conSeguente = true;
        box.cella(0, 0).paragrafi.push_back(p);
    }
    d.aggiungiTabella(std::move(box));
    Tabella t(2, 2);
    t.cella(0, 0).paragrafi.push_back(paragrafo("a", 0));
    d.aggiungiTabella(std::move(t));
    // 80 % of 9638 leaves 1927.6 twips, 963.8 on each side, rounded to 964 for the left and right
    // indents.
    const std::string rtf = scriviDocumentoRtf(d);
    const DocumentoLetto letto = leggiRtf(rtf);
    ASSERT_TRUE(letto.valido()) << letto.errore;
    // Two box paragraphs, one spacer paragraph, then the two rows of the second table.
    ASSERT_EQ(letto.elementi.size(), 5u);
    for (std::size_t i = 0; i < 2; ++i) {
        const ElementoRtf &e = letto.elementi[i];
        ASSERT_FALSE(e.riga) << i;
        EXPECT_TRUE(e.paragrafo.conSeguente) << i;
        EXPECT_EQ(e.paragrafo.bordi, 4) << i;
        ASSERT_GT(e.paragrafo.sfondo, 0) << i;
        EXPECT_EQ(letto.colori.at(std::size_t(e.paragrafo.sfondo)), 0xC0C0C0) << i;
    }
    EXPECT_EQ(letto.elementi[0].paragrafo.testo(), "STUDIO");
    EXPECT_EQ(letto.elementi[1].paragrafo.testo(), "Titolo");
    // A small paragraph between the box and the table, kept with the
    // table, so that no reader joins them.
    ASSERT_FALSE(letto.elementi[2].riga);
    EXPECT_TRUE(letto.elementi[2].paragrafo.conSeguente);
    EXPECT_EQ(letto.elementi[2].paragrafo.bordi, 0);
    EXPECT_EQ(letto.elementi[2].paragrafo.testo(), "");
    EXPECT_TRUE(letto.elementi[3].riga);
    EXPECT_TRUE(letto.elementi[4].riga);
    // 80 % of the text width, centred.
    EXPECT_NE(rtf.find("\\li964\\ri964"), std::string::npos) << rtf;
}
