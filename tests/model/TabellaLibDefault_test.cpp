/*
 * Tests the reader of the pipe-separated load-type table, the decimal-comma formatting of
 * coefficients, the HTML page built from the rows, and the fixed-size library records written from
 * them. Each test parses kTabella with leggiTabellaLibDefault first, then feeds the resulting rows
 * to paginaTabelleNormativa or recordLibDefault. righePagina reads a generated page back into
 * name-to-numbers maps so the page can be compared with the rows. The last test ties the shipped
 * help page, the shipped library file and the source table together, so changing any one of them
 * alone fails it.
 */
#include "ContestoProva.h"
#include "base/CartelleProgramma.h"
#include "model/GestTipoCondiz.h"
#include "model/ModelloLavoro.h"
#include "model/TabellaLibDefault.h"
#include "platform/Cp1252.h"
#include "platform/Numeri.h"
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Covers the reader's edge cases: a comment line, a blank line, a row ending in CRLF, padding
// around fields that must be trimmed ("Peso proprio"), HTML-special and non-ASCII text in a
// description, a seismic kind 5, and a last row with no newline.
const std::string kTabella = "# commento\n"
                             "\n"
                             "G1  | 0 | -1 | Peso proprio            | 0.9 | 1.1 | 1.0 | 1.3 | 1.0 | 1.0 | 0 | 0 | 0\r\n"
                             "Qr1 | 4 |  0 | Rimesse (veicoli <= 30 kN) & più | 0 | 1.5 | 0 | 1.5 | 0 | 1.3 | 0.7 | 0.75 | 0.6\n"
                             "Ex  | 5 | -1 | Sisma X | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0";

// The rows of the page's tables: the name, then the numbers read back.
std::map<std::string, std::vector<double>> righePagina(const std::string &pagina, const std::string &titolo)
{
    std::map<std::string, std::vector<double>> righe;
    // A title that is missing gives npos, and find from npos also gives npos, so the single check
    // below covers both lookups.
    const auto inizio = pagina.find(titolo);
    const auto fine = pagina.find("</table>", inizio);
    if (inizio == std::string::npos || fine == std::string::npos)
        return righe;
    const std::string tabella = pagina.substr(inizio, fine - inizio);
    // Only rows whose first cell opens right after "<tr>" with a bare "<td>" are taken, so a row
    // built any other way is left out.
    for (auto r = tabella.find("<tr><td>"); r != std::string::npos; r = tabella.find("<tr><td>", r + 1)) {
        const std::string riga = tabella.substr(r, tabella.find("</tr>", r) - r);
        std::vector<std::string> celle;
        // Matching "<td" rather than "<td>" also catches cells that carry attributes; the cell
        // text starts after the next '>'.
        for (auto c = riga.find("<td"); c != std::string::npos; c = riga.find("<td", c + 1)) {
            const auto a = riga.find('>', c) + 1;
            celle.push_back(riga.substr(a, riga.find("</td>", a) - a));
        }
        std::vector<double> numeri;
        // The first cell is the key and the second is skipped, so only the cells from the third
        // onwards are read as numbers.
        for (std::size_t i = 2; i < celle.size(); ++i) {
            std::string t = celle[i];
            // The page writes decimal commas (see coefficienteTesto), and leggiReale is given
            // dots.
            for (char &ch : t)
                if (ch == ',')
                    ch = '.';
            // Starts at -99 so that a cell that fails to parse shows up as a visible wrong value
            // beside the failed expectation.
            double v = -99;
            EXPECT_TRUE(leggiReale(t, v)) << celle[i];
            numeri.push_back(v);
        }
        // Rows are keyed by name, so a name that appears twice keeps only its last row.
        righe[celle.at(0)] = numeri;
    }
    return righe;
}

} // namespace

TEST(TabellaLibDefault, ReadsTheRowsOfTheTable)
{
    std::vector<RigaLibDefault> righe;
    std::string errore;
    ASSERT_TRUE(leggiTabellaLibDefault(kTabella, righe, errore)) << errore;
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].nome, "G1");
    EXPECT_EQ(righe[0].descrizione, "Peso proprio");
    EXPECT_EQ(righe[0].tipo, 0);
    EXPECT_EQ(righe[0].sottoTipo, -1);
    // The nine numbers come in the order equFav, equSfav, strFav, strSfav, geoFav, geoSfav, psi0,
    // psi1, psi2: 0.9 is the first and 1.3 the fourth.
    EXPECT_EQ(righe[0].equFav, 0.9);
    EXPECT_EQ(righe[0].strSfav, 1.3);
    EXPECT_EQ(righe[1].descrizione, "Rimesse (veicoli <= 30 kN) & più");
    EXPECT_EQ(righe[1].psi1, 0.75);
    EXPECT_EQ(righe[2].tipo, 5);

    struct Caso
    {
        std::string tabella, errore;
    } errati[] = {
        {"\n# x\nG1 | 0 | -1 | a | 1 | 1 | 1 | 1 | 1 | 1 | 0 | 0\n", "line 3: 13 fields expected"},
        {"G1 | 0 | -1 | a | 1 | x | 1 | 1 | 1 | 1 | 0 | 0 | 0", "line 1: not a number: x"},
        {"G1 | 0 | -1 | a | 1 |  | 1 | 1 | 1 | 1 | 0 | 0 | 0", "line 1: not a number: "},
        {" | 0 | -1 | a | 1 | 1 | 1 | 1 | 1 | 1 | 0 | 0 | 0", "line 1: name: empty"},
        {"G1 | 12 | -1 | a | 1 | 1 | 1 | 1 | 1 | 1 | 0 | 0 | 0", "line 1: kind out of range: 12"},
        {std::string(31, 'N') + " | 0 | -1 | a | 1 | 1 | 1 | 1 | 1 | 1 | 0 | 0 | 0", "line 1: name: "},
        {"G1 | 0 | -1 | ok\nG2 | 0 | -1 | \xE2\x82\xAC\xF0\x9F\x98\x80 | 1 | 1 | 1 | 1 | 1 | 1 | 0 | 0 | 0",
         "line 1: 13 fields expected"},
        {"G2 | 0 | -1 | \xF0\x9F\x98\x80 | 1 | 1 | 1 | 1 | 1 | 1 | 0 | 0 | 0", "line 1: description: "},
    };
    // righe and errore are reused, so each case also shows that a failed read reports its own
    // message.
    for (const Caso &c : errati) {
        EXPECT_FALSE(leggiTabellaLibDefault(c.tabella, righe, errore)) << c.tabella;
        // rfind(prefix, 0) == 0 checks only that the message starts with the expected text, so
        // details after it may vary.
        EXPECT_EQ(errore.rfind(c.errore, 0), 0u) << errore;
    }
}

TEST(TabellaLibDefault, CoefficientsWithTheDecimalComma)
{
    // Each value keeps its own decimals but at least one; -0.0 prints with no minus sign, and
    // 10,125 shows that no rounding to two places happens.
    const std::pair<double, const char *> casi[] = {{0.9, "0,9"}, {1.0, "1,0"}, {0.0, "0,0"}, {0.75, "0,75"},
                                                    {1.35, "1,35"}, {-0.0, "0,0"}, {10.125, "10,125"}};
    for (const auto &[v, t] : casi)
        EXPECT_EQ(coefficienteTesto(v), t) << v;
}

TEST(TabellaLibDefault, ThePageShowsTheTablesOfTheRows)
{
    std::vector<RigaLibDefault> righe;
    std::string errore, pagina;
    ASSERT_TRUE(leggiTabellaLibDefault(kTabella, righe, errore));
    // A template without the @TABELLE@ placeholder is refused.
    EXPECT_FALSE(paginaTabelleNormativa("<html>senza segnaposto</html>", righe, pagina));
    ASSERT_TRUE(paginaTabelleNormativa("<body>\n@TABELLE@\n<p>fine</p></body>", righe, pagina));
    // The placeholder is replaced in place, so the text before it stays at the start of the page.
    EXPECT_EQ(pagina.rfind("<body>\n<h2>Coefficienti parziali per le azioni (NTC 2018, Tab. 2.6.I)</h2>", 0), 0u);
    EXPECT_NE(pagina.find("\n<p>fine</p></body>"), std::string::npos);
    EXPECT_EQ(pagina.find("@TABELLE@"), std::string::npos);
    // The text is escaped for HTML.
    EXPECT_NE(pagina.find("<td>Rimesse (veicoli &lt;= 30 kN) &amp; più</td>"), std::string::npos);
    // "Tab. 2.6.I" also occurs in the h2 title, and righePagina reads up to the first </table>
    // after it.
    const auto parziali = righePagina(pagina, "Tab. 2.6.I");
    ASSERT_EQ(parziali.size(), 2u); // no seismic row
    EXPECT_EQ(parziali.at("G1"), (std::vector<double>{0.9, 1.1, 1.0, 1.3, 1.0, 1.0}));
    EXPECT_EQ(parziali.at("Qr1"), (std::vector<double>{0, 1.5, 0, 1.5, 0, 1.3}));
    const auto combinazione = righePagina(pagina, "Tab. 2.5.I");
    ASSERT_EQ(combinazione.size(), 1u); // the variable actions only
    EXPECT_EQ(combinazione.at("Qr1"), (std::vector<double>{0.7, 0.75, 0.6}));
    EXPECT_NE(pagina.find("<p>Le tipologie sismiche (Ex) non hanno coefficienti propri.</p>"), std::string::npos);
}

TEST(TabellaLibDefault, TheRecordsOfTheLibrary)
{
    std::vector<RigaLibDefault> righe;
    std::string errore;
    ASSERT_TRUE(leggiTabellaLibDefault(kTabella, righe, errore));
    // One fixed 222-byte record per row: 3 rows give 666 bytes.
    const std::string r = recordLibDefault(righe);
    ASSERT_EQ(r.size(), 3u * 222);
    // Version 129, then ID 1, then the name in its 30-byte field.
    EXPECT_EQ(r.substr(0, 10), std::string("\x81\0\0\0\x01\0\0\0G1", 10));
    // The second record starts at byte 222 and its ID sits 4 bytes in: IDs are given by row
    // position, starting at 1.
    EXPECT_EQ(r.substr(222 + 4, 4), std::string("\x02\0\0\0", 4));
    // "più" is stored in Windows-1252.
    EXPECT_NE(r.find(std::string("& pi\xF9", 6)), std::string::npos);
}

// The page shipped with the program shows the coefficients of the library
// shipped with it: both come from the same table.
TEST(TabellaLibDefault, TheShippedPageShowsTheShippedLibrary)
{
    impostaCartellaRisorse(FULCRA_SHARE_DIR);
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    // Loads the library shipped in the share folder, the same folder the help page is read from
    // below.
    ASSERT_EQ(m.tipologie.caricaLibDefault(), 1);
    const std::string pagina = leggiFile(std::string(FULCRA_SHARE_DIR) + "/help/tabelle-normativa.html");
    const auto parziali = righePagina(pagina, "Tab. 2.6.I");
    const auto combinazione = righePagina(pagina, "Tab. 2.5.I");
    std::size_t variabili = 0, nonSismiche = 0;
    // Walks the IDs 1 to the count, so a gap in the numbering fails the ASSERT_NE below.
    for (int i = 1; i <= m.tipologie.contaElementi(); ++i) {
        const TipoCondiz *t = m.tipologie.tipoID(i);
        ASSERT_NE(t, nullptr);
        // Library names are stored in Windows-1252 and the page is UTF-8, so each name is
        // converted before it is looked up.
        const std::string nome = cp1252ToUtf8(t->nome());
        SCOPED_TRACE(nome);
        // Seismic kinds (5 and above) must have no row among the partial factors, yet their name
        // must still appear somewhere on the page.
        if (t->tipo >= 5) {
            EXPECT_EQ(parziali.count(nome), 0u);
            EXPECT_NE(pagina.find(nome), std::string::npos);
            continue;
        }
        ++nonSismiche;
        ASSERT_EQ(parziali.count(nome), 1u);
        EXPECT_EQ(parziali.at(nome), (std::vector<double>{t->gammaFavEqu, t->gammaSfavEqu, t->gammaFavStr,
                                                          t->gammaSfavStr, t->gammaFavGeo, t->gammaSfavGeo}));
        if (t->tipo == 4) {
            ++variabili;
            ASSERT_EQ(combinazione.count(nome), 1u);
            EXPECT_EQ(combinazione.at(nome), (std::vector<double>{t->psi0, t->psi1, t->psi2}));
        }
    }
    // Equal counts mean the page has no extra rows beyond those of the library.
    EXPECT_EQ(parziali.size(), nonSismiche);
    EXPECT_EQ(combinazione.size(), variabili);
    // Guards against both the page and the library having come out nearly empty, which would
    // satisfy the equalities above.
    EXPECT_GT(variabili, 10u);
    // The library itself is what the table gives.
    std::vector<RigaLibDefault> righe;
    std::string errore;
    ASSERT_TRUE(leggiTabellaLibDefault(leggiFile(std::string(FULCRA_TEST_DATA) + "/../../resources/library/LibDefault.txt"),
                                       righe, errore));
    // The shipped .tcd must be exactly what recordLibDefault makes from the source table.
    EXPECT_EQ(recordLibDefault(righe), leggiFile(std::string(FULCRA_SHARE_DIR) + "/Library/LibDefault.tcd"));
}
