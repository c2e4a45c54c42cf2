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

std::string tabella(int colonne, int righe)
{
    return "\r\n<Table ss:ExpandedColumnCount=\"" + std::to_string(colonne) + "\" ss:ExpandedRowCount=\"" +
           std::to_string(righe) + "\" x:FullColumns=\"1\" x:FullRows=\"1\">";
}

FoglioXml foglio(const std::string &nome, int colonne, int righe, std::vector<CellaXml> celle)
{
    return {nome, colonne, righe, [celle, colonne](int r, int c) { return celle[std::size_t(r * colonne + c)]; }};
}

} // namespace

TEST(FoglioXml, OneSheetAsTheLayoutGivesIt)
{
    // Two conditions, one combination: 1.35 and an excluded condition (0).
    // A coefficient of -0 is written as 0.
    const FoglioXml f = foglio("S.l.u.", 1, 3, {CellaXml::numero(1.35), CellaXml::numero(0), CellaXml::numero(-0.0)});
    EXPECT_EQ(testoFoglioXml(f), "<Worksheet ss:Name=\"S.l.u.\">" + tabella(1, 3) +
                                     "\r\n<Row>\r\n<Cell><Data ss:Type=\"Number\">1.350000</Data></Cell>\r\n</Row>"
                                     "\r\n<Row>\r\n<Cell><Data ss:Type=\"Number\">0.000000</Data></Cell>\r\n</Row>"
                                     "\r\n<Row>\r\n<Cell><Data ss:Type=\"Number\">0.000000</Data></Cell>\r\n</Row>"
                                     "\r\n</Table>" +
                                     kOpzioni + "</Worksheet>");
}

TEST(FoglioXml, BlankCellsAndDecimals)
{
    const FoglioXml f = foglio("S.l.e. Rare", 3, 1, {CellaXml::numero(-2.345, 2), CellaXml::vuota(),
                                                     CellaXml::numero(7, 0)});
    EXPECT_EQ(testoFoglioXml(f), "<Worksheet ss:Name=\"S.l.e. Rare\">" + tabella(3, 1) +
                                     "\r\n<Row>"
                                     "\r\n<Cell><Data ss:Type=\"Number\">-2.35</Data></Cell>"
                                     "\r\n<Cell><Data ss:Type=\"String\"> </Data></Cell>"
                                     "\r\n<Cell><Data ss:Type=\"Number\">7</Data></Cell>"
                                     "\r\n</Row>\r\n</Table>" +
                                     kOpzioni + "</Worksheet>");
}

TEST(FoglioXml, TextsAreEscapedAndNumbersAlwaysValid)
{
    EXPECT_EQ(testoXml("a<b>&\"c\"'d'\x01\te"), "a&lt;b&gt;&amp;&quot;c&quot;&apos;d&apos;\te");
    const FoglioXml f = foglio("<T&A>", 3, 1,
                               {CellaXml::numero(std::numeric_limits<double>::infinity()),
                                CellaXml::numero(std::nan("")), CellaXml::numero(1e301)});
    const std::string t = testoFoglioXml(f);
    EXPECT_NE(t.find("<Worksheet ss:Name=\"&lt;T&amp;A&gt;\">"), std::string::npos);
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
    std::vector<FoglioXml> fogli;
    for (const char *nome : {"S.l.u.", "S.l.e. Frequenti"})
        fogli.push_back(foglio(nome, 0, 2, {}));
    const std::string uscita = dir.file("uscita.xml");
    ASSERT_EQ(esportaFogliXml(modello, uscita, fogli), EsitoEsportazioneXml::Scritto);
    const std::string righeVuote = "\r\n<Row>\r\n</Row>\r\n<Row>\r\n</Row>";
    EXPECT_EQ(leggiFile(uscita), "<Workbook>\r\n<Styles/>\r\n"
                                 "<Worksheet ss:Name=\"S.l.u.\">" +
                                     tabella(0, 2) + righeVuote + "\r\n</Table>" + kOpzioni +
                                     "</Worksheet><Worksheet ss:Name=\"S.l.e. Frequenti\">" + tabella(0, 2) +
                                     righeVuote + "\r\n</Table>" + kOpzioni + "</Worksheet></Workbook>");
}

TEST(FoglioXml, TheShippedTemplateHasOneMarkerAndBothPrefixes)
{
    const std::string t = leggiFile(std::string(FULCRA_SHARE_DIR) + "/base.xml");
    ASSERT_FALSE(t.empty());
    const auto primo = t.find(kMarcatoreModelloXml);
    ASSERT_NE(primo, std::string::npos);
    EXPECT_EQ(t.find(kMarcatoreModelloXml, primo + 1), std::string::npos);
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
    EXPECT_FALSE(esportaFogliXmlSegnalando(modello, dir.path() + "./base.xml", {}));
    EXPECT_EQ(leggiFile(modello), "a\ninputdati\nb\n");
    EXPECT_TRUE(m.messaggi.empty());
    // A missing template: 20051, nothing written.
    const std::string uscita = dir.file("uscita.xml");
    EXPECT_FALSE(esportaFogliXmlSegnalando(dir.file("manca.xml"), uscita, {}));
    EXPECT_TRUE(m.contiene("Impossibile leggere il file base.xml: reinstallare il programma."));
    EXPECT_FALSE(esisteFile(uscita));
    // An output that cannot be written: 10317 with its path; the old file stays.
    m.svuota();
    const std::string sola = dir.file("sola/");
    ::mkdir(sola.c_str(), 0755);
    scriviFile(sola + "vecchio.xml", "vecchio");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(sola.c_str(), 0555);
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m2;
        return !esportaFogliXmlSegnalando(modello, sola + "vecchio.xml", {}) &&
               m2.contiene("Impossibile scrivere il file: " + sola + "vecchio.xml.");
    });
    ::chmod(sola.c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leggiFile(sola + "vecchio.xml"), "vecchio");
}
