// The configuration file against golden files written from its layout by
// tests/data/genera_configurazione.py.
#include "base/TabellaStringhe.h"
#include "jobs/FileConfigurazione.h"
#include "platform/Cp1252.h"
#include "support/CartellaTemporanea.h"
#include "support/MessaggiRegistrati.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string golden(const std::string &nome)
{
    // Reads a golden file from the test data folder as raw bytes, so tests compare whole encoded
    // files with string equality; any differing byte fails.
    return leggiFile(std::string(FULCRA_TEST_DATA) + "/configurazione/" + nome);
}

// PATH pointed at a folder of the test for its lifetime.
class PathTemporaneo
{
public:
    // Saves the current PATH and replaces it. If PATH was unset, the saved value is the empty
    // string, and that empty string is what the destructor sets back.
    explicit PathTemporaneo(const std::string &valore)
    {
        const char *p = std::getenv("PATH");
        m_vecchio = p ? p : "";
        ::setenv("PATH", valore.c_str(), 1);
    }
    // Restoring in the destructor puts PATH back even when an ASSERT leaves the scope early.
    ~PathTemporaneo() { ::setenv("PATH", m_vecchio.c_str(), 1); }

private:
    std::string m_vecchio;
};

// A shell script with mode 0755 is enough to count as a runnable file for the editor search
// checked in DefaultEditorIsTheFirstWriterOnThePath.
void creaEseguibile(const std::string &path)
{
    scriviFile(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), 0755);
}

// PATH points at an empty temporary folder, so configurazioneDefault finds no editor and the
// defaults do not depend on what the machine has installed. The folder is declared before the PATH
// guard, so PATH is restored before the folder is removed.
OpzioniProgramma predefinite()
{
    CartellaTemporanea vuota;
    PathTemporaneo path(vuota.path());
    OpzioniProgramma o;
    configurazioneDefault(o);
    return o;
}

// The values genera_configurazione.py writes.
void controllaValoriFile(const OpzioniProgramma &o)
{
    EXPECT_EQ(o.percorsoEditor, "/usr/bin/editor-prova");
    EXPECT_EQ(o.cartellaDocumento, "/lavori/citt\xC3\xA0/"); // paths are UTF-8
    EXPECT_EQ(o.righePerPagina, 60);
    EXPECT_EQ(o.margineNumeroPagina, 40);
    EXPECT_EQ(o.numeraPagine, 1);
    EXPECT_EQ(o.primaPagina, 5);
    EXPECT_EQ(o.margineSinistro, 7);
    EXPECT_EQ(o.tipoEditor, 2);
    EXPECT_EQ(o.cartellaImport, "/import/");
    EXPECT_EQ(o.unitaForza, 0);
    // The eleven reserved fields hold 101 to 111 in order, e.g. riservati[0] is 101 and
    // riservati[10] is 111.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(o.riservati[std::size_t(i)], 101 + i);
    EXPECT_EQ(o.righeIntestazione[0], "RIGA UNO");
    EXPECT_EQ(o.righeIntestazione[1], "Via Citt\xE0 3"); // headings are Windows-1252
    EXPECT_EQ(o.righeIntestazione[2], "Riga tre");
    EXPECT_EQ(o.righeIntestazione[3], "Riga quattro");
    EXPECT_EQ(o.stampaIntestazione, 0);
    EXPECT_EQ(o.stampaTipologie, 1);
    EXPECT_EQ(o.stampaCondizioni, 0);
    EXPECT_EQ(o.stampaCoefficienti, 1);
    EXPECT_EQ(o.stampaCombApplicate, 0);
    EXPECT_EQ(o.unitaTensioni, 1);
    EXPECT_EQ(o.tema, 2);
}

// The style fields the generator writes. In the version table below, only files of version 136 and
// later are expected to carry them.
void controllaStileFile(const OpzioniProgramma &o)
{
    const char *nomi[] = {"Arial", "Courier New", "Verdana", "Tahoma"};
    const int dimensioni[] = {11, 14, 9, 7};
    const int stili[] = {1, 2, 4, 8};
    const int colori[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(o.fontRelazione[i].nome, nomi[i]);
        EXPECT_EQ(o.fontRelazione[i].dimensione, dimensioni[i]);
        EXPECT_EQ(o.fontRelazione[i].stile, stili[i]);
        EXPECT_EQ(o.fontRelazione[i].colore, colori[i]);
    }
    EXPECT_EQ(o.coloreSfondoIntestazioni, 0xDDDDDD);
    EXPECT_EQ(o.coloreSfondoTabelle, 0xEEEEEE);
    EXPECT_EQ(o.coloreLineeTabelle, 0x111111);
    EXPECT_EQ(o.centraTabelle, 0);
}

// The style that configurazioneDefault sets. Files older than 136 must leave it as predefinite()
// gave it.
void controllaStilePredefinito(const OpzioniProgramma &o)
{
    const int dimensioni[] = {10, 12, 8, 8};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(o.fontRelazione[i].nome, "Times New Roman");
        EXPECT_EQ(o.fontRelazione[i].dimensione, dimensioni[i]);
        EXPECT_EQ(o.fontRelazione[i].stile, 0);
        EXPECT_EQ(o.fontRelazione[i].colore, 0);
    }
    EXPECT_EQ(o.coloreSfondoIntestazioni, 0xC0C0C0);
    EXPECT_EQ(o.coloreSfondoTabelle, 0xFFFFFF);
    EXPECT_EQ(o.coloreLineeTabelle, 0);
    EXPECT_EQ(o.centraTabelle, 1);
}

} // namespace

TEST(FileConfigurazione, DefaultEditorIsTheFirstWriterOnThePath)
{
    CartellaTemporanea dir;
    ::mkdir(dir.file("a").c_str(), 0755);
    ::mkdir(dir.file("b").c_str(), 0755);
    {
        // Each configurazioneDefault call repeats the search against the files present at that
        // moment. With both folders still empty, the editor path comes back empty.
        PathTemporaneo path(dir.file("a") + ":" + dir.file("b"));
        OpzioniProgramma o;
        configurazioneDefault(o);
        EXPECT_EQ(o.percorsoEditor, "");
        creaEseguibile(dir.file("a/abiword"));
        configurazioneDefault(o);
        EXPECT_EQ(o.percorsoEditor, dir.file("a/abiword"));
        // lowriter comes first in the list, whatever the PATH order.
        creaEseguibile(dir.file("b/lowriter"));
        configurazioneDefault(o);
        EXPECT_EQ(o.percorsoEditor, dir.file("b/lowriter"));
        // A file that cannot run does not count.
        scriviFile(dir.file("a/libreoffice"), "x");
        ::chmod(dir.file("b/lowriter").c_str(), 0644);
        configurazioneDefault(o);
        EXPECT_EQ(o.percorsoEditor, dir.file("a/abiword"));
    }
}

TEST(FileConfigurazione, DefaultsTakeTheHeadingLinesFromTheStringTable)
{
    const OpzioniProgramma o = predefinite();
    for (std::size_t i = 0; i < 4; ++i) {
        std::string atteso;
        // For i from 0 to 3, this reads string-table entries 10884 to 10887. Each is converted
        // from UTF-8 to Windows-1252 before comparing, because the heading lines are kept in
        // Windows-1252.
        ASSERT_TRUE(utf8ToCp1252(*TabellaStringhe::programma().testo(std::uint16_t(10884 + i)), atteso));
        EXPECT_EQ(o.righeIntestazione[i], atteso);
    }
    EXPECT_EQ(o.limiteCombinazioni, 5000);
    EXPECT_EQ(o.tipoEditor, 3);
    EXPECT_EQ(o.numMaxBackup, 10);
    EXPECT_EQ(o.minutiSalvataggio, 10);
    controllaStilePredefinito(o);
}

TEST(FileConfigurazione, DefaultsLeaveStressUnitImportFolderAndReservedValues)
{
    // Fields are preset to non-default values to show which ones configurazioneDefault keeps. The
    // stress unit, import folder and reserved values survive, while the document folder is reset
    // to empty.
    OpzioniProgramma o;
    o.unitaTensioni = 1;
    o.cartellaImport = "/import/";
    o.riservati[3] = 42;
    o.cartellaDocumento = "/lavori/";
    configurazioneDefault(o);
    EXPECT_EQ(o.unitaTensioni, 1);
    EXPECT_EQ(o.cartellaImport, "/import/");
    EXPECT_EQ(o.riservati[3], 42);
    EXPECT_EQ(o.cartellaDocumento, "");
}

TEST(FileConfigurazione, DefaultsWriteTheGoldenFile)
{
    std::string dati;
    // The encoded defaults must have the current fixed size and match the golden file byte for
    // byte.
    ASSERT_TRUE(codificaConfigurazione(predefinite(), dati));
    EXPECT_EQ(dati.size(), kDimensioneConfigurazione);
    EXPECT_EQ(dati, golden("Dati_cfg_predefinito.cm2"));
}

TEST(FileConfigurazione, Version138ReadsEveryFieldAndWritesBackTheSameBytes)
{
    const std::string file = golden("Dati_cfg_138.cm2");
    // 1760 bytes is the size the version table gives for versions 135 to 138. Decoding and
    // re-encoding this version must reproduce the file exactly.
    ASSERT_EQ(file.size(), 1760u);
    OpzioniProgramma o = predefinite();
    ASSERT_EQ(decodificaConfigurazione(file, o), 1);
    controllaValoriFile(o);
    controllaStileFile(o);
    EXPECT_EQ(o.stampaValoriCaratt, 0);
    EXPECT_EQ(o.limiteCombinazioni, 25000);
    EXPECT_EQ(o.minutiSalvataggio, 15);
    EXPECT_EQ(o.numMaxBackup, 20);
    EXPECT_EQ(o.coeffTorsione, 1);
    std::string scritto;
    ASSERT_TRUE(codificaConfigurazione(o, scritto));
    EXPECT_EQ(scritto, file);
}

// The bytes that carry no meaning (the two after the section switches, the
// constant 345, the three after the characteristic-values switch, the
// reserved fields after the limit) change nothing when read.
TEST(FileConfigurazione, BytesWithoutMeaningAreIgnored)
{
    OpzioniProgramma pulito = predefinite(), sporco = predefinite();
    ASSERT_EQ(decodificaConfigurazione(golden("Dati_cfg_138.cm2"), pulito), 1);
    ASSERT_EQ(decodificaConfigurazione(golden("Dati_cfg_138_sporco.cm2"), sporco), 1);
    std::string a, b;
    // Comparing the two encodings, rather than a few fields, shows that the meaningless bytes left
    // no trace in any field that gets written back.
    ASSERT_TRUE(codificaConfigurazione(pulito, a));
    ASSERT_TRUE(codificaConfigurazione(sporco, b));
    EXPECT_EQ(a, b);
    // The byte after the characteristic-values switch is 7 in the dirty
    // file; the applied-combinations switch still comes from offset 1177.
    EXPECT_EQ(sporco.stampaCombApplicate, 0);
    EXPECT_EQ(sporco.righeIntestazione[0], "RIGA UNO");
}

struct VersioneAttesa
{
    int versione;
    std::size_t dimensione;
    int valoriCaratt, minuti, backup, torsione, limite;
    bool stileDalFile;
};

TEST(FileConfigurazione, EveryOlderVersionIsUpgraded)
{
    // Each row gives a version, its file size and the values expected for the fields that vary by
    // version. Defaults from predefinite() have a limit of 5000, yet every row before 138 expects
    // 8000, so an old file gets an upgrade value rather than the default. Up to 130, minutes and
    // backups stay 10 and 10, which equal the defaults; from 132 they are 15 and 20.
    const VersioneAttesa casi[] = {
        {100, 1190, 1, 10, 10, 0, 8000, false},
        {128, 1190, 1, 10, 10, 0, 8000, false},
        {129, 1194, 0, 10, 10, 0, 8000, false},
        {130, 1302, 0, 10, 10, 0, 8000, false},
        {131, 1306, 0, 15, 10, 0, 8000, false},
        {132, 1310, 0, 15, 20, 0, 8000, false},
        {133, 1311, 0, 15, 20, 1, 8000, false},
        {134, 1311, 0, 15, 20, 1, 8000, false},
        {135, 1760, 0, 15, 20, 1, 8000, false},
        {136, 1760, 0, 15, 20, 1, 8000, true},
        {137, 1760, 0, 15, 20, 1, 8000, true},
        {138, 1760, 0, 15, 20, 1, 25000, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.versione);
        const std::string file = golden("Dati_cfg_" + std::to_string(c.versione) + ".cm2");
        ASSERT_EQ(file.size(), c.dimensione);
        OpzioniProgramma o = predefinite();
        ASSERT_EQ(decodificaConfigurazione(file, o), 1);
        controllaValoriFile(o);
        EXPECT_EQ(o.stampaValoriCaratt, c.valoriCaratt);
        EXPECT_EQ(o.minutiSalvataggio, c.minuti);
        EXPECT_EQ(o.numMaxBackup, c.backup);
        EXPECT_EQ(o.coeffTorsione, c.torsione);
        EXPECT_EQ(o.limiteCombinazioni, c.limite);
        if (c.stileDalFile)
            controllaStileFile(o);
        else
            controllaStilePredefinito(o);
        // Written back at the current version.
        std::string scritto;
        // The upgraded options are written at the current size. Decoding and re-encoding that
        // output must give the same bytes, so it is stable after one pass.
        ASSERT_TRUE(codificaConfigurazione(o, scritto));
        EXPECT_EQ(scritto.size(), kDimensioneConfigurazione);
        OpzioniProgramma riletto = predefinite();
        ASSERT_EQ(decodificaConfigurazione(scritto, riletto), 1);
        std::string ancora;
        ASSERT_TRUE(codificaConfigurazione(riletto, ancora));
        EXPECT_EQ(ancora, scritto);
    }
}

TEST(FileConfigurazione, UnreadableFilesChangeNoOption)
{
    const char *casi[] = {"Dati_cfg_dati_lavoro_2.cm2", "Dati_cfg_dati_cfg_1_5.cm2", "Dati_cfg_senza_fine.cm2",
                          "Dati_cfg_corto.cm2"};
    for (const char *nome : casi) {
        SCOPED_TRACE(nome);
        // Each refused file must return 0 and leave every encoded field equal to the defaults it
        // started from.
        const OpzioniProgramma prima = predefinite();
        OpzioniProgramma o = prima;
        EXPECT_EQ(decodificaConfigurazione(golden(nome), o), 0);
        std::string a, b;
        ASSERT_TRUE(codificaConfigurazione(prima, a));
        ASSERT_TRUE(codificaConfigurazione(o, b));
        EXPECT_EQ(a, b);
    }
    OpzioniProgramma o;
    // Here only the result is checked: an empty input is refused.
    EXPECT_EQ(decodificaConfigurazione("", o), 0);
    // A file cut anywhere is refused.
    const std::string intero = golden("Dati_cfg_138.cm2");
    // With a step of 97, n takes the values 0, 97, and so on up to 1746, which is 19 cuts. All of
    // them are below 1760, so every one is a true prefix of the file.
    for (std::size_t n = 0; n < intero.size(); n += 97)
        EXPECT_EQ(decodificaConfigurazione(intero.substr(0, n), o), 0) << n;
}

TEST(FileConfigurazione, NumbersAreBroughtIntoTheirDialogRanges)
{
    OpzioniProgramma o = predefinite();
    // The generator writes values outside their ranges. Expected results are the range ends, e.g.
    // 1000 lines per page and 10000 minutes. The three table colours and the centring flag come
    // back equal to the default style checked in controllaStilePredefinito.
    ASSERT_EQ(decodificaConfigurazione(golden("Dati_cfg_fuori_limite.cm2"), o), 1);
    EXPECT_EQ(o.righePerPagina, 1000);
    EXPECT_EQ(o.margineNumeroPagina, 0);
    EXPECT_EQ(o.numeraPagine, 1);
    EXPECT_EQ(o.primaPagina, 1000);
    EXPECT_EQ(o.margineSinistro, 50);
    EXPECT_EQ(o.tipoEditor, 3);
    EXPECT_EQ(o.unitaForza, 0);
    EXPECT_EQ(o.stampaIntestazione, 1);
    EXPECT_EQ(o.stampaCombApplicate, 1);
    EXPECT_EQ(o.stampaValoriCaratt, 1);
    EXPECT_EQ(o.unitaTensioni, 1);
    EXPECT_EQ(o.tema, 3);
    EXPECT_EQ(o.limiteCombinazioni, 100);
    EXPECT_EQ(o.minutiSalvataggio, 10000);
    EXPECT_EQ(o.numMaxBackup, 1);
    EXPECT_EQ(o.coeffTorsione, 1);
    EXPECT_EQ(o.fontRelazione[0].dimensione, 1);
    EXPECT_EQ(o.fontRelazione[1].dimensione, 1);
    EXPECT_EQ(o.fontRelazione[2].dimensione, 1638);
    EXPECT_EQ(o.fontRelazione[3].dimensione, 12);
    EXPECT_EQ(o.fontRelazione[0].stile, 0x0F);
    EXPECT_EQ(o.fontRelazione[1].stile, 0);
    EXPECT_EQ(o.fontRelazione[2].stile, 3);
    EXPECT_EQ(o.fontRelazione[0].colore, 0);
    EXPECT_EQ(o.fontRelazione[1].colore, 0);
    EXPECT_EQ(o.fontRelazione[2].colore, 0xABCDEF);
    EXPECT_EQ(o.fontRelazione[3].colore, 5);
    EXPECT_EQ(o.coloreSfondoIntestazioni, 0xC0C0C0);
    EXPECT_EQ(o.coloreSfondoTabelle, 0xFFFFFF);
    EXPECT_EQ(o.coloreLineeTabelle, 0);
    EXPECT_EQ(o.centraTabelle, 1);
}

TEST(FileConfigurazione, WriteAndReadBackThroughTheFile)
{
    CartellaTemporanea dir;
    // Captures the messages shown during the test. The empty list at the end shows that neither
    // the write nor the read of a missing file (result 0) reported anything.
    MessaggiRegistrati m;
    OpzioniProgramma o = predefinite();
    ASSERT_EQ(decodificaConfigurazione(golden("Dati_cfg_138.cm2"), o), 1);
    const std::string path = dir.file("Dati_cfg.cm2");
    ASSERT_TRUE(scriviFileConfigurazione(path, o));
    EXPECT_EQ(leggiFile(path), golden("Dati_cfg_138.cm2"));
    OpzioniProgramma letto = predefinite();
    EXPECT_EQ(leggiFileConfigurazione(path, letto), 1);
    controllaValoriFile(letto);
    EXPECT_EQ(leggiFileConfigurazione(dir.file("manca.cm2"), letto), 0);
    EXPECT_TRUE(m.messaggi.empty());
}

// A path longer than its 256-byte field is refused, not cut: the file is
// not written and the old one stays.
TEST(FileConfigurazione, APathTooLongForItsFieldIsNotCut)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    const std::string path = dir.file("Dati_cfg.cm2");
    scriviFile(path, "vecchio");
    OpzioniProgramma o = predefinite();
    // A slash plus 255 letters is 256 bytes, leaving no room for the terminator in the 256-byte
    // field.
    o.cartellaImport = "/" + std::string(255, 'a');
    // Refusal happens before the file is touched, so "vecchio" stays and exactly one Box message
    // names the path.
    EXPECT_FALSE(scriviFileConfigurazione(path, o));
    EXPECT_EQ(leggiFile(path), "vecchio");
    ASSERT_EQ(m.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(m.contiene("Impossibile scrivere il file: " + path + "."));
    o.cartellaImport = std::string(255, 'a'); // 255 bytes and the terminator fit
    EXPECT_TRUE(scriviFileConfigurazione(path, o));
}

TEST(FileConfigurazione, AFolderThatCannotBeWrittenReports10317)
{
    CartellaTemporanea dir;
    const std::string path = dir.file("Dati_cfg.cm2");
    scriviFile(path, "vecchio");
    ::chmod(dir.path().c_str(), 0555);
    const OpzioniProgramma o = predefinite();
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        // The message is matched only up to the path, unlike the too-long-path case, which also
        // matches the closing full stop.
        return !scriviFileConfigurazione(path, o) && m.conta(MessaggioRegistrato::Box) == 1 &&
               m.contiene("Impossibile scrivere il file: " + path);
    });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_TRUE(ok);
    // The failed write must leave the old file's content unchanged.
    EXPECT_EQ(leggiFile(path), "vecchio");
}
