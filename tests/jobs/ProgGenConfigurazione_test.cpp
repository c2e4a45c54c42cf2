// The configuration at start-up and through the options dialogs.
#include "jobs/FileConfigurazione.h"
#include "jobs/ProgGen.h"
#include "support/CartellaTemporanea.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

namespace {

// ProgGen with a recording view, so tests see each application of the configuration and the
// options in effect then.
class ProgGenProva : public ProgGen
{
public:
    // The view is installed on construction, so every call ProgGen makes through it reaches the
    // recorder.
    explicit ProgGenProva(InterfacciaLavoro *interfaccia = nullptr) : ProgGen(interfaccia) { impostaVista(&vista); }
    // Cleared in the destructor body, before the member vista is destroyed and before ProgGen's
    // destructor runs.
    ~ProgGenProva() override { impostaVista(nullptr); }
    // One entry per call to applicaConfigurazione: the autosave minutes at that moment.
    std::vector<int> applicata;

private:
    struct VistaRegistrata : VistaLavoro
    {
        explicit VistaRegistrata(ProgGenProva &p) : prog(p) {}
        void applicaConfigurazione() override { prog.applicata.push_back(prog.contesto().opzioni().minutiSalvataggio); }
        ProgGenProva &prog;
    } vista{*this};
};

std::string golden(const std::string &nome)
{
    // Reference files are read from FULCRA_TEST_DATA's configurazione folder.
    return leggiFile(std::string(FULCRA_TEST_DATA) + "/configurazione/" + nome);
}

} // namespace

TEST(ProgGenConfigurazione, ANewInstallationShowsBothDialogsAndWritesTheFile)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    InterfacciaLavoroFinta finestre; // both dialogs cancelled
    ProgGenProva p(&finestre);
    p.impostaCartellaProgramma(dir.path());
    EXPECT_EQ(p.contesto().cartellaLibreria(), dir.file("Library/"));
    p.avvioConfigurazione();
    // Both dialogs are shown, general options before report options.
    EXPECT_EQ(finestre.chiamate, (std::vector<std::string>{"opzioniGenerali", "opzioniRelazione"}));
    EXPECT_EQ(leggiFile(dir.file("Dati_cfg.cm2")).size(), kDimensioneConfigurazione);
    // Applied once, with the default of 10 minutes, since both dialogs were cancelled.
    EXPECT_EQ(p.applicata, std::vector<int>{10});
    EXPECT_TRUE(m.messaggi.empty());
}

TEST(ProgGenConfigurazione, DialogAnswersAtStartUpReachTheFile)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    InterfacciaLavoroFinta finestre;
    finestre.modificaGenerali = [](OpzioniProgramma &o) { o.minutiSalvataggio = 0; };
    finestre.modificaRelazione = [](OpzioniProgramma &o) { o.stampaCondizioni = 0; };
    ProgGenProva p(&finestre);
    p.impostaCartellaProgramma(dir.path());
    p.avvioConfigurazione();
    OpzioniProgramma letto;
    // leggiFileConfigurazione returns 1 when the file is read.
    ASSERT_EQ(leggiFileConfigurazione(dir.file("Dati_cfg.cm2"), letto), 1);
    EXPECT_EQ(letto.minutiSalvataggio, 0);
    EXPECT_EQ(letto.stampaCondizioni, 0);
    // Applied once by the general options dialog and once at the end.
    EXPECT_EQ(p.applicata, (std::vector<int>{0, 0}));
}

TEST(ProgGenConfigurazione, AReadableFileShowsNoDialog)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    InterfacciaLavoroFinta finestre;
    // An older configuration file: it is read, and written back afterwards.
    scriviFile(dir.file("Dati_cfg.cm2"), golden("Dati_cfg_131.cm2"));
    ProgGenProva p(&finestre);
    p.impostaCartellaProgramma(dir.path());
    p.avvioConfigurazione();
    EXPECT_TRUE(finestre.chiamate.empty());
    EXPECT_EQ(p.contesto().opzioni().minutiSalvataggio, 15);
    EXPECT_EQ(p.contesto().opzioni().limiteCombinazioni, 8000);
    EXPECT_EQ(p.applicata, std::vector<int>{15});
    // Written back at the current version.
    EXPECT_EQ(leggiFile(dir.file("Dati_cfg.cm2")).size(), kDimensioneConfigurazione);
}

TEST(ProgGenConfigurazione, AnUnreadableFileGivesDefaultsAndTheDialogs)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    InterfacciaLavoroFinta finestre;
    // A job data file in the configuration's place cannot be read as configuration: defaults (64
    // rows, 5000 combinations) and both dialogs follow.
    scriviFile(dir.file("Dati_cfg.cm2"), golden("Dati_cfg_dati_lavoro_2.cm2"));
    ProgGenProva p(&finestre);
    p.impostaCartellaProgramma(dir.path());
    p.avvioConfigurazione();
    EXPECT_EQ(finestre.chiamate.size(), 2u);
    EXPECT_EQ(p.contesto().opzioni().righePerPagina, 64);
    EXPECT_EQ(p.contesto().opzioni().limiteCombinazioni, 5000);
    OpzioniProgramma letto;
    EXPECT_EQ(leggiFileConfigurazione(dir.file("Dati_cfg.cm2"), letto), 1);
}

TEST(ProgGenConfigurazione, CancelledDialogsChangeNothingAndWriteNothing)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    InterfacciaLavoroFinta finestre;
    ProgGenProva p(&finestre);
    p.impostaCartellaProgramma(dir.path());
    // Cancelled, the general dialog returns false and the report dialog 0; no file is written and
    // nothing is applied.
    EXPECT_FALSE(p.inputOpzioniGenerali());
    EXPECT_EQ(p.inputOpzioniRelazione(), 0);
    EXPECT_FALSE(esisteFile(dir.file("Dati_cfg.cm2")));
    EXPECT_TRUE(p.applicata.empty());

    finestre.modificaRelazione = [](OpzioniProgramma &o) { o.righeIntestazione[0] = "STUDIO"; };
    // Confirmed, the report dialog writes the file but does not apply the configuration, so
    // applicata stays empty.
    EXPECT_EQ(p.inputOpzioniRelazione(), 1);
    EXPECT_EQ(p.contesto().opzioni().righeIntestazione[0], "STUDIO");
    EXPECT_TRUE(esisteFile(dir.file("Dati_cfg.cm2")));
    EXPECT_TRUE(p.applicata.empty());

    finestre.modificaGenerali = [](OpzioniProgramma &o) { o.minutiSalvataggio = 3; };
    // Confirmed, the general dialog applies the configuration, here with its 3 minutes.
    EXPECT_TRUE(p.inputOpzioniGenerali());
    EXPECT_EQ(p.applicata, std::vector<int>{3});
}
