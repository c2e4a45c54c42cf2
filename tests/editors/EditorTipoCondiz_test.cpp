// The one-load-type editor's rules: the kind radio, what each kind shows
// under each method and code, and what OK checks and stores.
#include "editors/EditorTipoCondiz.h"
#include "model/ContestoProva.h"
#include "model/GestTipoCondiz.h"
#include "platform/Formato.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

namespace {

// In these tests metodo 1 means limit states and 0 allowable stresses. For normativa, 0 is D.M.
// 1996, 1 NTC 2005, 2 NTC 2008 and 3 NTC 2018, as the cases in WhatEachKindShows label them.
ParametriLavoro parametri(std::int32_t metodo, std::int32_t normativa)
{
    ParametriLavoro p;
    p.metodo = metodo;
    p.normativa = normativa;
    return p;
}

// The names run from campo1, so an error on field index c names "campo" followed by c+1. For
// example, CAMPO_PSI0 shows as campo7 in the decimal-comma message.
std::array<std::string, NUMERO_CAMPI_TIPO_CONDIZ> nomiCampi()
{
    std::array<std::string, NUMERO_CAMPI_TIPO_CONDIZ> n;
    for (int i = 0; i < NUMERO_CAMPI_TIPO_CONDIZ; ++i)
        n[std::size_t(i)] = formatta("campo%d", i + 1);
    return n;
}

// The controls as the editor fills them from a type.
DatiTipoCondiz datiDa(const TipoCondiz &t, const ParametriLavoro &p)
{
    // Fills the controls the way the editor does. The factor fields up to CAMPO_PSI0_DM96 come
    // from fattoreTipo and the next four from valoriGammaE. Then every field gets its text at two
    // decimals.
    DatiTipoCondiz d;
    d.nome = t.nome();
    d.descrizione = t.descrizione;
    d.indiceTipo = indiceRadioDaTipo(t.tipo);
    d.indiceSottoTipo = t.sottoTipo;
    d.indiceDurata = t.durata;
    d.esclusione = t.esclusione != 0;
    for (int c = 0; c <= CAMPO_PSI0_DM96; ++c)
        d.iniziali[std::size_t(c)] = fattoreTipo(t, c);
    const auto e = valoriGammaE(t, t.tipo, p);
    for (int c = 0; c < 4; ++c)
        d.iniziali[std::size_t(CAMPO_GAMMA_E_SLU + c)] = e[std::size_t(c)];
    for (int c = 0; c < NUMERO_CAMPI_TIPO_CONDIZ; ++c)
        d.testi[std::size_t(c)] = formattaReale(d.iniziali[std::size_t(c)], 2);
    return d;
}

// The members are built in declaration order: the list on the context, then the type on the list.
// Reordering them would hand each constructor an unbuilt member.
struct Tipi
{
    ContestoProva p;
    GestTipoCondiz lista{p.contesto};
    TipoCondiz variabile{&lista};
    Tipi()
    {
        variabile.setNome("Qab");
        variabile.descrizione = "Abitazioni";
        variabile.tipo = CARICO_VAR;
        variabile.sottoTipo = VAR_ALTRO;
        variabile.durata = DURATA_MEDIA;
        variabile.gammaSfavStr = 1.5;
        variabile.gammaSfavEqu = 1.5;
        variabile.gammaSfavGeo = 1.3;
        variabile.psi0 = 0.7;
        variabile.psi1 = 0.5;
        variabile.psi2 = 0.3;
        variabile.psi2Sismico = 0.25;
        variabile.psi0DM96 = 0.65;
    }
};

} // namespace

TEST(EditorTipoCondiz, KindRadioItems)
{
    MessaggiRegistrati m;
    // For kinds 0 to 9 the radio index and the kind are the same number. An unset kind of -1 shows
    // as index 4 and logs nothing.
    for (int k = 0; k <= 9; ++k) {
        EXPECT_EQ(indiceRadioDaTipo(k), k);
        EXPECT_EQ(tipoDaIndiceRadio(k), k);
    }
    // An unset kind shows as a variable load.
    EXPECT_EQ(indiceRadioDaTipo(-1), 4);
    EXPECT_TRUE(m.messaggi.empty());
    // Values out of range fall back to 1, and each fallback logs a warning naming the dialog's
    // function, two in all.
    EXPECT_EQ(indiceRadioDaTipo(10), 1);
    EXPECT_TRUE(m.contiene("TDlgTipoCondiz::setTipoDaRadioGroupTipo(int specie)"));
    EXPECT_EQ(tipoDaIndiceRadio(-1), 1);
    EXPECT_TRUE(m.contiene("TDlgTipoCondiz::getTipoDaRadioGroupTipo()"));
    EXPECT_EQ(m.conta(MessaggioRegistrato::Segnalazione), 2u);
}

TEST(EditorTipoCondiz, WhatEachKindShows)
{
    struct Caso
    {
        std::int32_t tipo, metodo, normativa;
        bool gamma, gammaGen, variabile, psi12, psi2Sism, etichette, tabelle, daCopia;
    };
    const Caso casi[] = {
        // limit states, NTC 2018 / 2008: psi2 serves in the seismic combination
        {CARICO_VAR, 1, 3, true, false, true, true, false, true, true, false},
        {CARICO_VAR, 1, 2, true, false, true, true, false, true, true, false},
        {CARICO_PERM, 1, 2, true, false, false, true, false, true, true, false},
        {CARICO_EX, 1, 3, false, false, false, true, false, true, true, false},
        // NTC 2005: the gammaE group, bound to the type
        {CARICO_VAR, 1, 1, true, true, true, true, true, false, true, true},
        {CARICO_PP, 1, 1, true, true, false, true, true, false, true, true},
        {CARICO_ETY, 1, 1, false, false, false, true, true, false, true, true},
        // D.M. 1996
        {CARICO_VAR, 1, 0, true, false, true, true, true, false, true, false},
        // allowable stresses: a variable shows psi0 alone
        {CARICO_VAR, 0, 1, false, false, true, false, false, false, false, false},
        {CARICO_PERM, 0, 3, false, false, false, false, false, false, false, false},
    };
    for (const Caso &c : casi) {
        // Each flag is compared against the row, and gruppoPsi is checked against the same
        // expectation as tipoVariabile.
        const AspettoTipoCondiz a = aspettoTipoCondiz(c.tipo, parametri(c.metodo, c.normativa));
        const std::string quale = formatta("kind %d, method %d, code %d", c.tipo, c.metodo, c.normativa);
        EXPECT_EQ(a.gruppoGamma, c.gamma) << quale;
        EXPECT_EQ(a.gruppoGammaGen, c.gammaGen) << quale;
        EXPECT_EQ(a.tipoVariabile, c.variabile) << quale;
        EXPECT_EQ(a.gruppoPsi, c.variabile) << quale;
        EXPECT_EQ(a.psi1Psi2, c.psi12) << quale;
        EXPECT_EQ(a.psi2Sismico, c.psi2Sism) << quale;
        EXPECT_EQ(a.etichettePsi2, c.etichette) << quale;
        EXPECT_EQ(a.bottoneTabelle, c.tabelle) << quale;
        EXPECT_EQ(a.gammaEDallaCopia, c.daCopia) << quale;
        // The psi0 DM96 field is hidden in every case of the table.
        EXPECT_FALSE(a.campoVisibile(CAMPO_PSI0_DM96)) << quale;
        EXPECT_EQ(a.campoVisibile(CAMPO_PSI0), c.variabile) << quale;
        // The seismic psi2 field shows only for a variable load where the seismic psi2 group is
        // shown.
        EXPECT_EQ(a.campoVisibile(CAMPO_PSI2_SISMICO), c.variabile && c.psi2Sism) << quale;
        EXPECT_EQ(a.campoVisibile(CAMPO_GAMMA_E_SLU), c.gammaGen) << quale;
        EXPECT_EQ(a.campoVisibile(CAMPO_GAMMA_SFAV_GEO), c.gamma) << quale;
    }
}

TEST(EditorTipoCondiz, GammaEFieldsAreTheTypesOnlyWithNTC2005)
{
    Tipi t;
    t.variabile.gammaESlu = 1.1;
    t.variabile.gammaESle = 1.2;
    t.variabile.gammaFavSle = 0.15;
    t.variabile.gammaSfavSle = 1.05;
    // Only under NTC 2005 are the four gammaE values read from the type. Under NTC 2018 a variable
    // gets 1, 1, 0, 1, and under DM96 a permanent load gets all ones.
    EXPECT_EQ(valoriGammaE(t.variabile, CARICO_VAR, parametri(1, 1)), (std::array<double, 4>{1.1, 1.2, 0.15, 1.05}));
    EXPECT_EQ(valoriGammaE(t.variabile, CARICO_VAR, parametri(1, 3)), (std::array<double, 4>{1.0, 1.0, 0.0, 1.0}));
    EXPECT_EQ(valoriGammaE(t.variabile, CARICO_PERM, parametri(1, 0)), (std::array<double, 4>{1.0, 1.0, 1.0, 1.0}));
}

TEST(EditorTipoCondiz, ANameToBeTypedMustBeValid)
{
    Tipi t;
    const ParametriLavoro p = parametri(1, 3);
    // The empty name, the hyphen, the accented letter and the 30-character name are each refused
    // when the name is editable. Each refusal gives one message.
    for (const char *nome : {"", "Q-ab", "Qàb", "123456789012345678901234567890"}) {
        MessaggiRegistrati m;
        DatiTipoCondiz d = datiDa(t.variabile, p);
        d.nome = nome;
        EXPECT_EQ(controllaTipoCondiz(d, true, p, nomiCampi()), ERRORE_NOME_TIPO) << nome;
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_EQ(m.messaggi[0].testo, "Nome non valido (Caratteri validi A-Z,a-z,0-9,_)");
        // Not editable: the name is not checked.
        m.svuota();
        // When the name is not editable it is not checked at all, so even these names pass.
        EXPECT_EQ(controllaTipoCondiz(d, false, p, nomiCampi()), TIPO_CONDIZ_VALIDO) << nome;
        EXPECT_TRUE(m.messaggi.empty());
    }
    MessaggiRegistrati m;
    DatiTipoCondiz d = datiDa(t.variabile, p);
    // A space is accepted, even though the message lists only letters, digits and the underscore.
    d.nome = "Q ab_1";
    EXPECT_EQ(controllaTipoCondiz(d, true, p, nomiCampi()), TIPO_CONDIZ_VALIDO);
}

TEST(EditorTipoCondiz, ADescriptionThatCannotBeStoredIsRefused)
{
    Tipi t;
    const ParametriLavoro p = parametri(1, 3);
    MessaggiRegistrati m;
    DatiTipoCondiz d = datiDa(t.variabile, p);
    // The arrow has no Windows-1252 byte, so the check refuses the description and shows one box.
    d.descrizione = "Carico \xE2\x86\x92 neve"; // an arrow: not in Windows-1252
    EXPECT_EQ(controllaTipoCondiz(d, false, p, nomiCampi()), ERRORE_DESCRIZIONE_TIPO);
    EXPECT_EQ(m.conta(MessaggioRegistrato::Box), 1u);
    // Accented letters are fine and are stored as Windows-1252.
    d.descrizione = "Città";
    EXPECT_EQ(controllaTipoCondiz(d, false, p, nomiCampi()), TIPO_CONDIZ_VALIDO);
    TipoCondiz copia(&t.lista);
    applicaTipoCondiz(d, p, copia);
    // The accented "à" is stored as its single Windows-1252 byte.
    EXPECT_EQ(copia.descrizione, "Citt\xE0");
}

TEST(EditorTipoCondiz, FactorsRunFromZeroToTwo)
{
    Tipi t;
    const ParametriLavoro p = parametri(1, 3);
    struct Caso
    {
        int campo;
        const char *testo;
        bool valido;
    };
    // The accepted range runs from 0 to 2 inclusive, so 2.50 and -0.1 fail while 2.00 and 0 pass.
    // A comma is refused, and an empty psi2 is accepted.
    const Caso casi[] = {
        {CAMPO_GAMMA_SFAV_STR, "2.50", false}, {CAMPO_GAMMA_SFAV_STR, "2.00", true},
        {CAMPO_PSI0, "-0.1", false},           {CAMPO_PSI1, "0,5", false},
        {CAMPO_GAMMA_FAV_GEO, "0", true},      {CAMPO_PSI2, "", true},
    };
    for (const Caso &c : casi) {
        MessaggiRegistrati m;
        DatiTipoCondiz d = datiDa(t.variabile, p);
        d.testi[std::size_t(c.campo)] = c.testo;
        const int esito = controllaTipoCondiz(d, false, p, nomiCampi());
        // A field's failure is reported as that field's index, with one message naming the field.
        EXPECT_EQ(esito, c.valido ? TIPO_CONDIZ_VALIDO : c.campo) << c.campo << " " << c.testo;
        EXPECT_EQ(m.messaggi.size(), c.valido ? 0u : 1u) << c.testo;
        if (!c.valido) {
            EXPECT_TRUE(m.contiene(formatta("campo%d", c.campo + 1))) << m.messaggi[0].testo;
        }
    }
}

TEST(EditorTipoCondiz, ADecimalCommaIsExplained)
{
    Tipi t;
    const ParametriLavoro p = parametri(1, 3);
    MessaggiRegistrati m;
    DatiTipoCondiz d = datiDa(t.variabile, p);
    d.testi[CAMPO_PSI0] = "0,6";
    EXPECT_EQ(controllaTipoCondiz(d, false, p, nomiCampi()), CAMPO_PSI0);
    ASSERT_EQ(m.messaggi.size(), 1u);
    // The message lists the accepted characters and rewrites the typed value with a dot in place
    // of the comma.
    EXPECT_EQ(m.messaggi[0].testo, "Nella casella  ''campo7'',\n"
                                   "possono essere inseriti solo i seguenti caratteri:  1234567890.Ee-+\n"
                                   "I decimali si separano con il punto: scrivere 0.6 invece di 0,6.");
}

TEST(EditorTipoCondiz, OnlyTheFirstFailureIsShown)
{
    Tipi t;
    const ParametriLavoro p = parametri(1, 3);
    MessaggiRegistrati m;
    DatiTipoCondiz d = datiDa(t.variabile, p);
    d.testi[CAMPO_PSI1] = "3";
    d.testi[CAMPO_GAMMA_FAV_EQU] = "9";
    d.indiceSottoTipo = -1;
    // Three faults are present, but the check stops at the first one it meets, the gamma field,
    // ahead of psi1 and the sub-kind. Only one message is shown.
    EXPECT_EQ(controllaTipoCondiz(d, false, p, nomiCampi()), CAMPO_GAMMA_FAV_EQU);
    EXPECT_EQ(m.messaggi.size(), 1u);
}

TEST(EditorTipoCondiz, HiddenFieldsAreNeitherCheckedNorRead)
{
    Tipi t;
    // A stored psi0 DM96 outside the fields' range (never visible) and a
    // psi2 seismic hidden under NTC 2008.
    t.variabile.psi0DM96 = 3.25;
    t.variabile.psi2Sismico = 0.125;
    const ParametriLavoro p = parametri(1, 2);
    MessaggiRegistrati m;
    DatiTipoCondiz d = datiDa(t.variabile, p);
    TipoCondiz copia(&t.lista);
    copia.copiaDa(t.variabile);
    // confermaTipoCondiz checks the controls and then writes them into the target type and the
    // job. The arguments are the editable flag, the field names, a working copy, the target type
    // and the context.
    EXPECT_EQ(confermaTipoCondiz(d, false, nomiCampi(), copia, t.variabile, t.p.contesto), TIPO_CONDIZ_VALIDO);
    EXPECT_TRUE(m.messaggi.empty());
    EXPECT_EQ(t.variabile.psi0DM96, 3.25);
    EXPECT_EQ(t.variabile.psi2Sismico, 0.125);
}

TEST(EditorTipoCondiz, AnUntouchedFieldKeepsItsExactValue)
{
    Tipi t;
    t.variabile.gammaSfavStr = 1.345;
    t.variabile.psi1 = 0.555;
    const ParametriLavoro p = parametri(1, 3);
    DatiTipoCondiz d = datiDa(t.variabile, p);
    // The text matches the rounded stored value, so this field counts as untouched.
    EXPECT_EQ(d.testi[CAMPO_GAMMA_SFAV_STR], "1.34");
    d.testi[CAMPO_PSI1] = "0.6";
    TipoCondiz copia(&t.lista);
    copia.copiaDa(t.variabile);
    applicaTipoCondiz(d, p, copia);
    EXPECT_EQ(copia.gammaSfavStr, 1.345);
    EXPECT_EQ(copia.psi1, 0.6);
    // valoreCampoFattore keeps the stored value when the text equals its two-decimal form, and
    // otherwise reads the text. So "1.34" keeps 1.345, while "1.35" gives 1.35.
    EXPECT_EQ(valoreCampoFattore("1.35", 1.345), 1.35);
    EXPECT_EQ(valoreCampoFattore("1.34", 1.345), 1.345);
}

TEST(EditorTipoCondiz, AVariableNeedsASubKind)
{
    Tipi t;
    const ParametriLavoro p = parametri(1, 3);
    MessaggiRegistrati m;
    DatiTipoCondiz d = datiDa(t.variabile, p);
    // A sub-kind of -1 means none is chosen, which is refused for a variable load with its own
    // message.
    d.indiceSottoTipo = -1;
    EXPECT_EQ(controllaTipoCondiz(d, false, p, nomiCampi()), ERRORE_SOTTOTIPO);
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].testo, "Selezionare il tipo di carico variabile.");
    // Another kind does without.
    m.svuota();
    // A permanent load needs no sub-kind, so the same data passes.
    d.indiceTipo = CARICO_PERM;
    EXPECT_EQ(controllaTipoCondiz(d, false, p, nomiCampi()), TIPO_CONDIZ_VALIDO);
}

TEST(EditorTipoCondiz, OkStoresTheControlsIntoTheType)
{
    Tipi t;
    // The id is set so the test can show that OK leaves it unchanged.
    t.variabile.setId(4);
    const ParametriLavoro p = parametri(1, 3);
    t.p.contesto.impostaParametri(p);
    DatiTipoCondiz d = datiDa(t.variabile, p);
    d.nome = "Altro";
    d.descrizione = "Neve";
    d.indiceSottoTipo = VAR_NEVE;
    d.indiceDurata = DURATA_BREVE;
    d.esclusione = true;
    d.testi[CAMPO_PSI0] = "0.5";
    d.testi[CAMPO_PSI1] = "0.2";
    d.testi[CAMPO_PSI2] = "0";
    // Fields 12 to 15 hold fixed values under NTC 2018 and are not stored.
    d.testi[CAMPO_GAMMA_E_SLU] = "1.9";
    TipoCondiz copia(&t.lista);
    copia.copiaDa(t.variabile);
    EXPECT_EQ(confermaTipoCondiz(d, false, nomiCampi(), copia, t.variabile, t.p.contesto), TIPO_CONDIZ_VALIDO);
    // The name was not editable, so the typed "Altro" is not stored.
    EXPECT_EQ(t.variabile.nome(), "Qab");
    EXPECT_EQ(t.variabile.id(), 4);
    EXPECT_EQ(t.variabile.descrizione, "Neve");
    EXPECT_EQ(t.variabile.sottoTipo, VAR_NEVE);
    EXPECT_EQ(t.variabile.durata, DURATA_BREVE);
    EXPECT_EQ(t.variabile.esclusione, 1);
    EXPECT_EQ(t.variabile.psi0, 0.5);
    EXPECT_EQ(t.variabile.psi1, 0.2);
    EXPECT_EQ(t.variabile.psi2, 0.0);
    // The typed 1.9 is ignored; gammaESlu reads 1.0.
    EXPECT_EQ(t.variabile.gammaESlu, 1.0);
    // A stored change marks the job as modified.
    EXPECT_TRUE(t.p.contesto.isDirty());
}

TEST(EditorTipoCondiz, WithNTC2005TheGammaEFieldsAreStored)
{
    Tipi t;
    const ParametriLavoro p = parametri(1, 1);
    t.p.contesto.impostaParametri(p);
    DatiTipoCondiz d = datiDa(t.variabile, p);
    // Under NTC 2005 the gammaE fields belong to the type, so the typed values reach it.
    d.testi[CAMPO_GAMMA_E_SLU] = "1.4";
    d.testi[CAMPO_GAMMA_E_SLE] = "1.1";
    d.testi[CAMPO_GAMMA_FAV_SLE] = "0.9";
    d.testi[CAMPO_GAMMA_SFAV_SLE] = "1.2";
    TipoCondiz copia(&t.lista);
    copia.copiaDa(t.variabile);
    EXPECT_EQ(confermaTipoCondiz(d, false, nomiCampi(), copia, t.variabile, t.p.contesto), TIPO_CONDIZ_VALIDO);
    EXPECT_EQ(t.variabile.gammaESlu, 1.4);
    EXPECT_EQ(t.variabile.gammaESle, 1.1);
    EXPECT_EQ(t.variabile.gammaFavSle, 0.9);
    EXPECT_EQ(t.variabile.gammaSfavSle, 1.2);
}

TEST(EditorTipoCondiz, AFailedCheckLeavesTheTypeAndTheJobAlone)
{
    Tipi t;
    MessaggiRegistrati m;
    DatiTipoCondiz d = datiDa(t.variabile, t.p.contesto.parametri());
    d.descrizione = "Altro";
    // psi0 of 2.5 is out of range, so the check returns that field's index. It stores nothing: the
    // typed description is dropped and the job is not marked modified.
    d.testi[CAMPO_PSI0] = "2.5";
    TipoCondiz copia(&t.lista);
    copia.copiaDa(t.variabile);
    EXPECT_EQ(confermaTipoCondiz(d, false, nomiCampi(), copia, t.variabile, t.p.contesto), CAMPO_PSI0);
    EXPECT_EQ(t.variabile.descrizione, "Abitazioni");
    EXPECT_FALSE(t.p.contesto.isDirty());
}
