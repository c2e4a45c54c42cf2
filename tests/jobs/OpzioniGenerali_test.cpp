// The rules of the general options dialog.
#include "jobs/OpzioniGenerali.h"

#include "base/ValidazioneCampi.h"
#include "jobs/FileConfigurazione.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// Each numeric field as the user meets it: OK accepts the ends of its
// range and refuses what lies past them, the largest value of a field in
// sight can be typed whole, a hidden field shows a value past an end at
// that end, and a configuration holding such a value is read back at that
// end.
TEST(OpzioniGenerali, EachFieldAcceptsItsRangeAndRefusesWhatLiesPast)
{
    // One row per numeric field: the field, the option it edits, its accepted range and whether it
    // is hidden.
    const struct
    {
        CampoOpzioniGenerali campo;
        // A pointer to member lets one loop write and read the option field that belongs to each
        // row.
        std::int32_t OpzioniProgramma::*opzione;
        std::int32_t minimo, massimo;
        bool nascosto;
    } casi[] = {
        {CAMPO_MARGINE_SINISTRO, &OpzioniProgramma::margineSinistro, 0, 50, true},
        {CAMPO_RIGHE_PAGINA, &OpzioniProgramma::righePerPagina, 0, 1000, true},
        {CAMPO_PRIMA_PAGINA, &OpzioniProgramma::primaPagina, 0, 1000, true},
        {CAMPO_MARGINE_NUMERO_PAGINA, &OpzioniProgramma::margineNumeroPagina, 0, 1000, true},
        {CAMPO_MINUTI_SALVATAGGIO, &OpzioniProgramma::minutiSalvataggio, 0, 10000, false},
        {CAMPO_NUM_MAX_BACKUP, &OpzioniProgramma::numMaxBackup, 1, 1000, false},
        {CAMPO_LIMITE_COMBINAZIONI, &OpzioniProgramma::limiteCombinazioni, 100, 1000000, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.campo));
        const LimitiCampo &l = limitiCampoOpzioni(c.campo);
        auto accetta = [&](std::int32_t v) {
            // The check runs on the limits limitiCampoOpzioni returns, so each row compares the
            // table's range with them; an empty error text means the value is accepted.
            return erroreCampoReale(std::to_string(v), l.minimo, l.massimo, "0..", "campo").empty();
        };
        EXPECT_TRUE(accetta(c.minimo));
        EXPECT_TRUE(accetta(c.massimo));
        EXPECT_FALSE(accetta(c.minimo - 1));
        EXPECT_FALSE(accetta(c.massimo + 1));
        if (!c.nascosto)
            EXPECT_LE(std::to_string(c.massimo).size(), std::size_t(l.lunghezzaMassima));
        // Past each end: the value written, the value the user is shown.
        const std::pair<std::int32_t, std::int32_t> oltre[] = {{c.minimo - 1, c.minimo}, {c.massimo + 1, c.massimo}};
        for (const auto &[scritto, letto] : oltre) {
            OpzioniProgramma o;
            o.*c.opzione = scritto;
            // A visible field shows the out-of-range value unchanged, so OK can refuse it; a
            // hidden one shows the clamped value.
            EXPECT_EQ(valoreCampoOpzioni(o, c.campo), c.nascosto ? letto : scritto);
            limitaOpzioni(o);
            // limitaOpzioni clamps every field, hidden or visible, to its nearest end.
            EXPECT_EQ(o.*c.opzione, letto);
        }
    }
}

TEST(OpzioniGenerali, FieldsReadAndWriteTheirOption)
{
    OpzioniProgramma o;
    // The cast assumes the field enum runs from 0 to NUM_CAMPI_OPZIONI_GENERALI - 1 in the order
    // checked below; distinct values 10 + c make any swapped mapping show.
    for (int c = 0; c < NUM_CAMPI_OPZIONI_GENERALI; ++c)
        impostaCampoOpzioni(o, CampoOpzioniGenerali(c), 10 + c);
    EXPECT_EQ(o.margineSinistro, 10);
    EXPECT_EQ(o.righePerPagina, 11);
    EXPECT_EQ(o.primaPagina, 12);
    EXPECT_EQ(o.margineNumeroPagina, 13);
    EXPECT_EQ(o.minutiSalvataggio, 14);
    EXPECT_EQ(o.numMaxBackup, 15);
    EXPECT_EQ(o.limiteCombinazioni, 16);
    for (int c = 0; c < NUM_CAMPI_OPZIONI_GENERALI; ++c)
        EXPECT_EQ(valoreCampoOpzioni(o, CampoOpzioniGenerali(c)), 10 + c);
}

TEST(OpzioniGenerali, HiddenFieldsShowAValueInRange)
{
    OpzioniProgramma o;
    // 80 lies past the left margin's 50 and -3 below the row count's 0, so they show as 50 and 0.
    o.margineSinistro = 80;
    o.righePerPagina = -3;
    o.limiteCombinazioni = 50; // visible: shown as it is, the check tells the user
    EXPECT_EQ(valoreCampoOpzioni(o, CAMPO_MARGINE_SINISTRO), 50);
    EXPECT_EQ(valoreCampoOpzioni(o, CAMPO_RIGHE_PAGINA), 0);
    EXPECT_EQ(valoreCampoOpzioni(o, CAMPO_LIMITE_COMBINAZIONI), 50);
}

TEST(OpzioniGenerali, ChoicesFromAndToTheOptions)
{
    // Each row gives option values and the dialog indices they map to: force unit 1 gives index 0
    // and 0 gives 1; editor kind 3 gives 0 and 2 gives 1.
    const struct { std::int32_t forza, tensioni, editor; std::uint8_t pagine; int iForza, iTens, iEd, iPag; } casi[] = {
        {1, 0, 3, 0, 0, 0, 0, 0},
        {0, 1, 2, 1, 1, 1, 1, 1},
        {0, 7, 5, 1, 1, 1, 1, 1}, // any other editor kind is "Altro", any other stress unit MPa
    };
    for (const auto &c : casi) {
        OpzioniProgramma o;
        o.unitaForza = c.forza;
        o.unitaTensioni = c.tensioni;
        o.tipoEditor = c.editor;
        o.numeraPagine = c.pagine;
        o.coeffTorsione = 1;
        o.percorsoEditor = "/usr/bin/lowriter";
        const SceltaOpzioniGenerali s = sceltaDaOpzioni(o);
        EXPECT_EQ(s.indiceUnita, c.iForza);
        EXPECT_EQ(s.indiceUnitaTensioni, c.iTens);
        EXPECT_EQ(s.indiceEditor, c.iEd);
        EXPECT_EQ(s.indicePagine, c.iPag);
        EXPECT_TRUE(s.coeffTorsione);
        EXPECT_EQ(s.percorsoEditor, "/usr/bin/lowriter");
    }
    const struct { int iForza, iTens, iEd, iPag; std::int32_t forza, tensioni, editor; std::uint8_t pagine; } indietro[] = {
        {0, 0, 0, 0, 1, 0, 3, 0},
        {1, 1, 1, 1, 0, 1, 2, 1},
        {-1, -1, -1, -1, 0, 1, 2, 1}, // no item selected
    };
    for (const auto &c : indietro) {
        OpzioniProgramma o;
        SceltaOpzioniGenerali s;
        s.indiceUnita = c.iForza;
        s.indiceUnitaTensioni = c.iTens;
        s.indiceEditor = c.iEd;
        s.indicePagine = c.iPag;
        s.percorsoEditor = "x";
        opzioniDaScelta(s, o);
        EXPECT_EQ(o.unitaForza, c.forza);
        EXPECT_EQ(o.unitaTensioni, c.tensioni);
        EXPECT_EQ(o.tipoEditor, c.editor);
        EXPECT_EQ(o.numeraPagine, c.pagine);
        EXPECT_EQ(o.coeffTorsione, 0);
        EXPECT_EQ(o.percorsoEditor, "x");
    }
}

TEST(OpzioniGenerali, EnablingAndTimer)
{
    EXPECT_FALSE(percorsoEditorAbilitato(0));
    EXPECT_TRUE(percorsoEditorAbilitato(1));
    EXPECT_FALSE(unitaTensioniAbilitata(0));
    EXPECT_TRUE(unitaTensioniAbilitata(1));
    EXPECT_FALSE(campiPaginaAbilitati(0));
    EXPECT_TRUE(campiPaginaAbilitati(1));
    EXPECT_EQ(intervalloSalvataggioMs(0), 0);
    // Minutes become milliseconds: 10 × 60000 = 600000.
    EXPECT_EQ(intervalloSalvataggioMs(10), 600000);
    // The largest accepted value, 10000 minutes, gives 600000000 ms, within the int32 range.
    EXPECT_EQ(intervalloSalvataggioMs(10000), 600000000);
    // A negative interval gives 0, the same as 0 minutes.
    EXPECT_EQ(intervalloSalvataggioMs(-5), 0);
}

TEST(OpzioniGenerali, EditorPathMustFitItsField)
{
    std::string errore;
    EXPECT_TRUE(percorsoEditorValido(std::string(255, 'a'), errore));
    // The limit is 255, and the error text names it.
    EXPECT_FALSE(percorsoEditorValido(std::string(256, 'a'), errore));
    EXPECT_NE(errore.find("255"), std::string::npos);
    // 128 "è" are 128 characters but 256 bytes.
    std::string accentate;
    for (int i = 0; i < 128; ++i)
        accentate += "\xC3\xA8";
    // The length is counted in bytes: 128 two-byte characters make 256, one past the limit.
    EXPECT_FALSE(percorsoEditorValido(accentate, errore));
}
