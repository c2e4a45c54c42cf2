// The rules of the general options dialog.
#include "jobs/OpzioniGenerali.h"

#include <gtest/gtest.h>

TEST(OpzioniGenerali, RangesInTheOrderOfTheCheck)
{
    const struct { CampoOpzioniGenerali campo; double min, max; int lunghezza; bool nascosto; } attesi[] = {
        {CAMPO_MARGINE_SINISTRO, 0, 50, 2, true},
        {CAMPO_RIGHE_PAGINA, 0, 1000, 4, true},
        {CAMPO_PRIMA_PAGINA, 0, 1000, 4, true},
        {CAMPO_MARGINE_NUMERO_PAGINA, 0, 1000, 3, true},
        {CAMPO_MINUTI_SALVATAGGIO, 0, 10000, 5, false},
        {CAMPO_NUM_MAX_BACKUP, 1, 1000, 5, false},
        {CAMPO_LIMITE_COMBINAZIONI, 100, 1000000, 7, false},
    };
    int ordine = 0;
    for (const auto &a : attesi) {
        EXPECT_EQ(a.campo, ordine++);
        const LimitiCampo &l = limitiCampoOpzioni(a.campo);
        EXPECT_EQ(l.minimo, a.min) << a.campo;
        EXPECT_EQ(l.massimo, a.max) << a.campo;
        EXPECT_EQ(l.lunghezzaMassima, a.lunghezza) << a.campo;
        EXPECT_EQ(campoOpzioniNascosto(a.campo), a.nascosto) << a.campo;
    }
}

TEST(OpzioniGenerali, FieldsReadAndWriteTheirOption)
{
    OpzioniProgramma o;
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
    o.margineSinistro = 80;
    o.righePerPagina = -3;
    o.limiteCombinazioni = 50; // visible: shown as it is, the check tells the user
    EXPECT_EQ(valoreCampoOpzioni(o, CAMPO_MARGINE_SINISTRO), 50);
    EXPECT_EQ(valoreCampoOpzioni(o, CAMPO_RIGHE_PAGINA), 0);
    EXPECT_EQ(valoreCampoOpzioni(o, CAMPO_LIMITE_COMBINAZIONI), 50);
}

TEST(OpzioniGenerali, ChoicesFromAndToTheOptions)
{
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
    EXPECT_EQ(intervalloSalvataggioMs(10), 600000);
    EXPECT_EQ(intervalloSalvataggioMs(10000), 600000000);
    EXPECT_EQ(intervalloSalvataggioMs(-5), 0);
}

TEST(OpzioniGenerali, EditorPathMustFitItsField)
{
    std::string errore;
    EXPECT_TRUE(percorsoEditorValido(std::string(255, 'a'), errore));
    EXPECT_FALSE(percorsoEditorValido(std::string(256, 'a'), errore));
    EXPECT_NE(errore.find("255"), std::string::npos);
    // 128 "è" are 128 characters but 256 bytes.
    std::string accentate;
    for (int i = 0; i < 128; ++i)
        accentate += "\xC3\xA8";
    EXPECT_FALSE(percorsoEditorValido(accentate, errore));
}
