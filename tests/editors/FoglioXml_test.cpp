// The SpreadsheetML workbook written from the template.
#include "editors/FoglioXml.h"
#include "support/CartellaTemporanea.h"
#include "support/MessaggiRegistrati.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace {

// The options every sheet ends with, as the layout gives them.
const std::string kOpzioni =
    "\r\n<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">"
    "\r\n<PageSetup>"
    "\r\n<PageMargins x:Bottom=\"0.984251969\" x:Left=\"0.78740157499999996\" x:Right=\"0.78740157499999996\" "
    "x:Top=\"0.984251969\"/>"
    "\r\n</PageSetup>"
    "\r\n<Panes>"
    "\r\n<Pane>"
    "\r\n<Number>3</Number>"
    "\r\n<ActiveRow>0</ActiveRow>"
    "\r\n<ActiveCol>0</ActiveCol>"
    "\r\n</Pane>"
    "\r\n</Panes>"
    "\r\n<ProtectObjects>False</ProtectObjects>"
    "\r\n<ProtectScenarios>False</ProtectScenarios>"
    "\r\n</WorksheetOptions>";

// The opening Table tag the writer puts in each sheet, with its column and row counts.
std::string tabella(int colonne, int righe)
{
    return "\r\n<Table ss:ExpandedColumnCount=\"" + std::to_string(colonne) + "\" ss:ExpandedRowCount=\"" +
           std::to_string(righe) + "\" x:FullColumns=\"1\" x:FullRows=\"1\">";
}

FoglioXml foglio(const std::string &nome, int colonne, int righe, std::vector<CellaXml> celle)
{
    // Cells are copied into the callback and read row by row, index r * colonne + c; with 0
    // columns the vector can stay empty, and the sheet's rows have no cells.
    return {nome, colonne, righe, [celle, colonne](int r, int c) { return celle[std::size_t(r * colonne + c)]; }};
}

} // namespace

TEST(FoglioXml, OneSheetAsTheLayoutGivesIt)
{
    // Two conditions, one combination: 1.35 and an excluded condition (0).
    // A coefficient of -0 is written as 0.
    const FoglioXml f = foglio("S.l.u.", 1, 3, {CellaXml::numero(1.35), CellaXml::numero(0), CellaXml::numero(-0.0)});
    const std::string riga = "\r\n<Row>\r\n<Cell ss:StyleID=\"Decimali6\"><Data ss:Type=\"Number\">";
    // A number without a decimal count gets six decimals and the Decimali6 style, so 1.35 is
    // written 1.350000, and 0 and -0 both 0.000000.
    EXPECT_EQ(testoFoglioXml(f), "<Worksheet ss:Name=\"S.l.u.\">" + tabella(1, 3) + riga +
                                     "1.350000</Data></Cell>\r\n</Row>" + riga + "0.000000</Data></Cell>\r\n</Row>" +
                                     riga + "0.000000</Data></Cell>\r\n</Row>" + "\r\n</Table>" +
                                     kOpzioni + "</Worksheet>");
}

TEST(FoglioXml, BlankCellsAndDecimals)
{
    const FoglioXml f = foglio("S.l.e. Rare", 3, 1, {CellaXml::numero(-2.345, 2), CellaXml::vuota(),
                                                     CellaXml::numero(7, 0)});
    // The decimal count picks both the digits and the style: -2.345 with two gives -2.35 under
    // Decimali2, 7 with none gives 7 under Decimali0; a blank cell is a String holding one space
    // and no style.
    EXPECT_EQ(testoFoglioXml(f), "<Worksheet ss:Name=\"S.l.e. Rare\">" + tabella(3, 1) +
                                     "\r\n<Row>"
                                     "\r\n<Cell ss:StyleID=\"Decimali2\"><Data ss:Type=\"Number\">-2.35</Data></Cell>"
                                     "\r\n<Cell><Data ss:Type=\"String\"> </Data></Cell>"
                                     "\r\n<Cell ss:StyleID=\"Decimali0\"><Data ss:Type=\"Number\">7</Data></Cell>"
                                     "\r\n</Row>\r\n</Table>" +
                                     kOpzioni + "</Worksheet>");
}

TEST(FoglioXml, TextsAreEscapedAndNumbersAlwaysValid)
{
    // The five XML special characters become entities, the control byte 0x01 is dropped and the
    // tab is kept.
    EXPECT_EQ(testoXml("a<b>&\"c\"'d'\x01\te"), "a&lt;b&gt;&amp;&quot;c&quot;&apos;d&apos;\te");
    const FoglioXml f = foglio("<T&A>", 3, 1,
                               {CellaXml::numero(std::numeric_limits<double>::infinity()),
                                CellaXml::numero(std::nan("")), CellaXml::numero(1e301)});
    const std::string t = testoFoglioXml(f);
    EXPECT_NE(t.find("<Worksheet ss:Name=\"&lt;T&amp;A&gt;\">"), std::string::npos);
    // No cell of this sheet is a Number: infinity, NaN and 1e301 all go out as String cells
    // without a style, the first two as inf and nan.
    EXPECT_EQ(t.find("ss:Type=\"Number\""), std::string::npos) << t;
    EXPECT_NE(t.find("<Cell><Data ss:Type=\"String\">inf</Data></Cell>"), std::string::npos);
    EXPECT_NE(t.find("<Cell><Data ss:Type=\"String\">nan</Data></Cell>"), std::string::npos);
}

TEST(FoglioXml, TheMarkerLineTakesTheSheets)
{
    CartellaTemporanea dir;
    const std::string modello = dir.file("base.xml");
    // LF, CRLF and a last line without a line break; the marker line also
    // holds other text, which goes with it.
    scriviFile(modello, "<Workbook>\n<Styles/>\r\nprima inputdati dopo\n</Workbook>");
    // Two sheets of two empty rows each; with no cells, no decimal style is needed, so the
    // template's empty Styles element stays as it is.
    std::vector<FoglioXml> fogli;
    for (const char *nome : {"S.l.u.", "S.l.e. Frequenti"})
        fogli.push_back(foglio(nome, 0, 2, {}));
    const std::string uscita = dir.file("uscita.xml");
    ASSERT_EQ(esportaFogliXml(modello, uscita, fogli), EsitoEsportazioneXml::Scritto);
    const std::string righeVuote = "\r\n<Row>\r\n</Row>\r\n<Row>\r\n</Row>";
    // Every template line ends in CRLF in the output; the whole marker line, its other text too,
    // is replaced by the sheets, which follow one another with no break, and the last line keeps
    // having none.
    EXPECT_EQ(leggiFile(uscita), "<Workbook>\r\n<Styles/>\r\n"
                                 "<Worksheet ss:Name=\"S.l.u.\">" +
                                     tabella(0, 2) + righeVuote + "\r\n</Table>" + kOpzioni +
                                     "</Worksheet><Worksheet ss:Name=\"S.l.e. Frequenti\">" + tabella(0, 2) +
                                     righeVuote + "\r\n</Table>" + kOpzioni + "</Worksheet></Workbook>");
}

// The number format of "<Style ss:ID=\"<id>\">" in `t`, or "" without one.
static std::string formatoStile(const std::string &t, const std::string &id)
{
    // The style's own NumberFormat is taken only if it comes before the first </Style> after the
    // style, so a later style's format is not returned.
    const auto stile = t.find("<Style ss:ID=\"" + id + "\">");
    if (stile == std::string::npos)
        return {};
    const std::string attributo = "<NumberFormat ss:Format=\"";
    const auto formato = t.find(attributo, stile);
    if (formato == std::string::npos || formato > t.find("</Style>", stile))
        return {};
    const auto inizio = formato + attributo.size();
    // The value runs from just after the opening quote to the next quote.
    return t.substr(inizio, t.find('"', inizio) - inizio);
}

TEST(FoglioXml, NumberCellsShowTheDecimalsWritten)
{
    // A spreadsheet shows "-185826.70" as -185826.7 and "1.300000" as 1.3
    // unless the cell's style has a format with the decimals: each count of
    // decimals used gets one style in the template's Styles element.
    CartellaTemporanea dir;
    const std::string modello = dir.file("base.xml");
    // A template whose Styles element already holds one style, indented, with LF line ends.
    scriviFile(modello, "<Workbook>\n <Styles>\n  <Style ss:ID=\"Default\" ss:Name=\"Normal\"/>\n </Styles>\n"
                        "inputdati\n</Workbook>\n");
    // Decimal counts 2 and 6 in the first sheet, 0 in the second; the blank cell adds no count.
    const std::vector<FoglioXml> fogli = {
        foglio("S.l.u.", 2, 1, {CellaXml::numero(-185826.7, 2), CellaXml::numero(1.3)}),
        foglio("S.l.e. Rare", 2, 1, {CellaXml::numero(4, 0), CellaXml::vuota()}),
    };
    const std::string uscita = dir.file("uscita.xml");
    ASSERT_EQ(esportaFogliXml(modello, uscita, fogli), EsitoEsportazioneXml::Scritto);
    const std::string t = leggiFile(uscita);
    // Numbers keep their trailing zeros in the text; the style's format is what makes the
    // spreadsheet show them.
    EXPECT_NE(t.find("<Cell ss:StyleID=\"Decimali2\"><Data ss:Type=\"Number\">-185826.70</Data></Cell>"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("<Cell ss:StyleID=\"Decimali6\"><Data ss:Type=\"Number\">1.300000</Data></Cell>"),
              std::string::npos);
    EXPECT_NE(t.find("<Cell ss:StyleID=\"Decimali0\"><Data ss:Type=\"Number\">4</Data></Cell>"),
              std::string::npos);
    // The format has as many zeros after the point as the style's count, and none and no point for
    // 0.
    EXPECT_EQ(formatoStile(t, "Decimali2"), "0.00");
    EXPECT_EQ(formatoStile(t, "Decimali6"), "0.000000");
    EXPECT_EQ(formatoStile(t, "Decimali0"), "0");
    // Only the counts used, inside the template's Styles, after its own.
    EXPECT_EQ(t.find("Decimali1\""), std::string::npos);
    // One Styles element only: the new styles go into the template's, not into a second one.
    EXPECT_EQ(t.find("<Styles>"), t.rfind("<Styles>"));
    EXPECT_LT(t.find("ss:ID=\"Default\""), t.find("<Style ss:ID=\"Decimali0\">"));
    EXPECT_LT(t.find("<Style ss:ID=\"Decimali6\">"), t.find("</Styles>"));
    // The new styles start right where the template's </Styles> stood, after its leading space,
    // ordered 0, 2, 6 here.
    EXPECT_EQ(t.substr(0, t.find("<Style ss:ID=\"Decimali0\">")),
              "<Workbook>\r\n <Styles>\r\n  <Style ss:ID=\"Default\" ss:Name=\"Normal\"/>\r\n ");
    // After the last new style a CRLF and the same one space come back before </Styles>, then the
    // line break that followed it.
    EXPECT_NE(t.find(" </Style>\r\n </Styles>\r\n<Worksheet ss:Name=\"S.l.u.\">"), std::string::npos) << t;
}

TEST(FoglioXml, TemplatesWithoutStylesGetThem)
{
    CartellaTemporanea dir;
    const std::vector<FoglioXml> fogli = {foglio("S.l.u.", 1, 1, {CellaXml::numero(1.3, 3)})};
    const std::string uscita = dir.file("uscita.xml");
    // The one style a single three-decimal cell needs, as it is written with its indentation.
    const std::string stile = "<Style ss:ID=\"Decimali3\">\r\n  <NumberFormat ss:Format=\"0.000\"/>\r\n </Style>";
    struct Caso
    {
        const char *modello;
        std::string attesa;
    };
    // A self-closing Styles is opened up to hold the style; without any Styles element one is
    // written right before the first Worksheet, with no line break between them.
    const Caso casi[] = {
        // An empty Styles element is filled.
        {"<Workbook>\n<Styles/>\ninputdati\n</Workbook>",
         "<Workbook>\r\n<Styles>\r\n " + stile + "\r\n</Styles>\r\n<Worksheet "},
        // No Styles element: one goes ahead of the sheets.
        {"<Workbook>\ninputdati\n</Workbook>", "<Workbook>\r\n<Styles>\r\n " + stile + "\r\n</Styles><Worksheet "},
    };
    for (const Caso &c : casi) {
        const std::string modello = dir.file("base.xml");
        scriviFile(modello, c.modello);
        ASSERT_EQ(esportaFogliXml(modello, uscita, fogli), EsitoEsportazioneXml::Scritto);
        const std::string t = leggiFile(uscita);
        EXPECT_EQ(t.substr(0, c.attesa.size()), c.attesa) << c.modello;
        // Each case must end with one Styles element only.
        EXPECT_EQ(t.find("<Styles>"), t.rfind("<Styles>")) << c.modello;
    }
}

TEST(FoglioXml, TheShippedTemplateHasOneMarkerAndBothPrefixes)
{
    // The template installed with the program, read from the shared data directory the build
    // names.
    const std::string t = leggiFile(std::string(FULCRA_SHARE_DIR) + "/base.xml");
    ASSERT_FALSE(t.empty());
    const auto primo = t.find(kMarcatoreModelloXml);
    ASSERT_NE(primo, std::string::npos);
    // Only one marker, so the sheets are written only once.
    EXPECT_EQ(t.find(kMarcatoreModelloXml, primo + 1), std::string::npos);
    // The written sheets use the ss and x prefixes, so the template's root must declare both
    // namespaces.
    EXPECT_NE(t.find("xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""), std::string::npos);
    EXPECT_NE(t.find("xmlns:x=\"urn:schemas-microsoft-com:office:excel\""), std::string::npos);
    // The sheets go after the styles and before the end of the workbook.
    EXPECT_LT(t.find("</Styles>"), primo);
    EXPECT_GT(t.find("</Workbook>"), primo);
}

TEST(FoglioXml, FailuresLeaveFilesAsTheyWere)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    const std::string modello = dir.file("base.xml");
    scriviFile(modello, "a\ninputdati\nb\n");
    // The template chosen as the output: untouched, no message.
    EXPECT_EQ(esportaFogliXml(modello, modello, {}), EsitoEsportazioneXml::UscitaUgualeModello);
    // The same file written as dir/./base.xml is still told apart as the template, so the path is
    // not compared as plain text.
    EXPECT_FALSE(esportaFogliXmlSegnalando(modello, dir.path() + "./base.xml", {}));
    // Neither call touched the template.
    EXPECT_EQ(leggiFile(modello), "a\ninputdati\nb\n");
    EXPECT_TRUE(m.messaggi.empty());
    // A missing template: 20051, nothing written.
    const std::string uscita = dir.file("uscita.xml");
    EXPECT_FALSE(esportaFogliXmlSegnalando(dir.file("manca.xml"), uscita, {}));
    // The message names base.xml whatever the template's actual file name is.
    EXPECT_TRUE(m.contiene("Impossibile leggere il file base.xml: reinstallare il programma."));
    // A failed read creates no output at all.
    EXPECT_FALSE(esisteFile(uscita));
    // An output that cannot be written: 10317 with its path; the old file stays.
    m.svuota();
    // A directory holding an old output, made read-only below so that writing into it fails.
    const std::string sola = dir.file("sola/");
    ::mkdir(sola.c_str(), 0755);
    scriviFile(sola + "vecchio.xml", "vecchio");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(sola.c_str(), 0555);
    // Run without privileges, since a privileged process could write into a read-only directory;
    // the parent is opened to 0755 so the unprivileged run can reach it.
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m2;
        // The recorder is built inside the callable so it sees the messages of the run done there,
        // and the callable returns both checks as one bool.
        return !esportaFogliXmlSegnalando(modello, sola + "vecchio.xml", {}) &&
               m2.contiene("Impossibile scrivere il file: " + sola + "vecchio.xml.");
    });
    ::chmod(sola.c_str(), 0755);
    EXPECT_TRUE(ok);
    // The failed write leaves the old file's content in place.
    EXPECT_EQ(leggiFile(sola + "vecchio.xml"), "vecchio");
}
