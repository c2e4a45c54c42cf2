// Combinations kept across a change of the method, the code or the seismic
// variant: the method and code dialog asks whether to delete them, and a
// job that keeps them says they were made for another choice in the
// combination editor and when they are applied; new combinations are never
// mixed with them without a word.
#include "LavoroEditor.h"
#include "editors/CombiApplicate.h"
#include "editors/EditorCombinazioni.h"
#include "editors/GrigliaValoriCaratt.h"
#include "editors/ImportaCombinazioni.h"
#include "editors/InputCombinazioni.h"
#include "editors/OpzioniGenerazione.h"
#include "editors/SceltaMetodoNormativa.h"
#include "editors/SelezElimina.h"

#include <gtest/gtest.h>

using P = EditorCombinazioni;

namespace {

const char *const kNTC2018 = "Stati limite - Norme Tecniche per le Costruzioni 2018";
const char *const kNTC2008 = "Stati limite - Norme Tecniche per le Costruzioni 2008";
const char *const kTA = "Tensioni ammissibili";

// A job of two conditions (G1, Q) with `conta` SLU combinations of the
// given factors, made under its choice.
struct LavoroConCombinazioni : LavoroEditor
{
    LavoroConCombinazioni(std::int32_t metodo, std::int32_t normativa, std::int32_t variante, int conta,
                          double g, double q)
        : LavoroEditor(metodo, normativa, variante)
    {
        condizione("G1", "G1");
        condizione("Q", "Q");
        for (int k = 0; k < conta; ++k)
            combinazione(DatiCombiGlob::SLU, {g, q});
        contesto().clearDirty();
    }
    // The method and code dialog, choosing `scelta` and pressing OK.
    void cambia(SceltaNormativa scelta, bool ordinanza = false)
    {
        SceltaMetodoNormativa s(contesto().parametri());
        s.scegli(scelta, contesto().parametri());
        s.impostaOrdinanza(ordinanza);
        s.conferma(contesto(), m.combinazioni);
        m.combinazioni.setMetodo(contesto().parametri().metodo);
    }
    std::string domanda(int conta, const char *fatte, const char *nuova) const
    {
        return formatta("Le combinazioni di carico del lavoro (%d) sono state create per: %s.\nLa nuova scelta è: "
                        "%s.\nI loro coefficienti sono quelli della scelta precedente: se conservate, non sono "
                        "combinazioni della nuova scelta e il programma lo segnalerà dove sono mostrate, applicate "
                        "e riportate in relazione.\n\nEliminare le combinazioni presenti?",
                        conta, fatte, nuova);
    }
    std::string avvisoEditor(const char *fatte, const char *ora) const
    {
        return formatta("Le combinazioni di carico del lavoro sono state create per: %s, non per la scelta attuale "
                        "(%s).\nI loro coefficienti sono quelli di quella scelta: per avere le combinazioni della "
                        "scelta attuale eliminarle (\"Elimina tutte\") e generarle di nuovo.",
                        fatte, ora);
    }
    // The editor with `azione` in place of its window, closed with OK.
    void editor(const std::function<void(P &)> &azione)
    {
        inputCombinazioni(m, 0, [&](P &e) {
            azione(e);
            return true;
        });
    }
};

PassiGenerazione soloStr()
{
    PassiGenerazione p;
    p.str = true;
    return p;
}

} // namespace

// Both ways of the fault: limit-state combinations (1.30/1.50) taken to
// allowable stresses, and allowable-stress ones (1.00) taken to limit
// states. Yes deletes them; the job's new choice then has no combination.
TEST(CambioMetodo, AChangeOfMethodWithCombinationsAsksWhetherToDeleteThem)
{
    struct Caso
    {
        std::int32_t metodo;
        double g, q;
        SceltaNormativa nuova;
        const char *fatte, *scelta;
    };
    const Caso casi[] = {
        {STATI_LIMITE, 1.3, 1.5, SCELTA_TA, kNTC2018, kTA},
        {TENSIONI_AMMISSIBILI, 1.0, 1.0, SCELTA_NTC2018, kTA, kNTC2018},
    };
    for (const Caso &c : casi) {
        LavoroConCombinazioni l(c.metodo, NTC2018, 7, 4, c.g, c.q);
        l.msg.rispondi(IDYES);
        l.cambia(c.nuova);
        ASSERT_EQ(l.msg.messaggi.size(), 1u) << c.fatte;
        EXPECT_EQ(l.msg.messaggi[0].testo, l.domanda(4, c.fatte, c.scelta));
        EXPECT_EQ(l.msg.messaggi[0].flags & 0xF, unsigned(MB_YESNO));
        for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista)
            EXPECT_TRUE(l.m.combinazioni.lista(lista).isVuota());
        EXPECT_FALSE(l.m.combinazioni.origineListe());
        EXPECT_FALSE(l.m.combinazioni.listeDiAltraScelta());
        EXPECT_TRUE(l.contesto().isDirty());
    }
}

// No keeps them, and the job remembers what they were made for: the
// editor says it when it opens; going back to that choice needs no
// question and no notice; another change asks again, naming the choice
// they were made for, not the one in between.
TEST(CambioMetodo, CombinationsKeptRememberTheChoiceTheyWereMadeFor)
{
    LavoroConCombinazioni l(STATI_LIMITE, NTC2018, 7, 3, 1.3, 1.5);
    l.msg.rispondi(IDNO);
    l.cambia(SCELTA_TA);
    EXPECT_EQ(l.msg.messaggi.size(), 1u);
    EXPECT_EQ(l.m.combinazioni.slu().contaElementi(), 3);
    ASSERT_TRUE(l.m.combinazioni.origineListe());
    EXPECT_EQ(*l.m.combinazioni.origineListe(), (SceltaCombinazioni{STATI_LIMITE, NTC2018, 7}));
    EXPECT_TRUE(l.m.combinazioni.listeDiAltraScelta());

    l.msg.svuota();
    bool aperto = false;
    l.editor([&](P &) { aperto = true; });
    EXPECT_TRUE(aperto);
    ASSERT_EQ(l.msg.messaggi.size(), 1u);
    EXPECT_EQ(l.msg.messaggi[0].testo, l.avvisoEditor(kNTC2018, kTA));
    // OK with nothing changed keeps what they were made for.
    ASSERT_TRUE(l.m.combinazioni.origineListe());
    EXPECT_EQ(l.m.combinazioni.origineListe()->metodo, STATI_LIMITE);

    l.msg.svuota();
    l.msg.rispondi(IDYES); // would delete them: no question is expected
    l.cambia(SCELTA_NTC2008);
    EXPECT_EQ(l.msg.messaggi.size(), 1u);
    EXPECT_TRUE(l.msg.contiene(l.domanda(3, kNTC2018, kNTC2008)));
    EXPECT_TRUE(l.m.combinazioni.slu().isVuota());

    // Kept again, then back to the choice they were made for: nothing to say.
    LavoroConCombinazioni k(STATI_LIMITE, NTC2018, 7, 2, 1.3, 1.5);
    k.cambia(SCELTA_NTC2008); // answered No by default
    k.msg.svuota();
    k.cambia(SCELTA_NTC2018);
    EXPECT_TRUE(k.msg.messaggi.empty());
    EXPECT_FALSE(k.m.combinazioni.listeDiAltraScelta());
    k.editor([](P &) {});
    EXPECT_TRUE(k.msg.messaggi.empty());
}

// The code and the seismic variant count as the method does; a change
// that keeps the choice the lists were made for, or a job without
// combinations, asks nothing.
TEST(CambioMetodo, TheCodeAndTheVariantCountAsTheMethodDoes)
{
    struct Caso
    {
        std::int32_t normativa, variante;
        int conta;
        SceltaNormativa nuova;
        bool ordinanza;
        bool domanda;
    };
    const Caso casi[] = {
        {NTC2018, 7, 2, SCELTA_NTC2008, false, true},
        {NTC2008, 2, 2, SCELTA_NTC2005, false, true},
        {DM96, 0, 2, SCELTA_DM96, true, true},   // the Ordinanza box alone
        {DM96, 1, 2, SCELTA_DM96, false, true},
        {NTC2018, 7, 2, SCELTA_NTC2018, false, false}, // no change
        {NTC2018, 7, 0, SCELTA_TA, false, false},      // no combinations
    };
    for (const Caso &c : casi) {
        LavoroConCombinazioni l(STATI_LIMITE, c.normativa, c.variante, c.conta, 1.3, 1.5);
        l.cambia(c.nuova, c.ordinanza);
        EXPECT_EQ(l.msg.messaggi.size(), c.domanda ? 1u : 0u) << c.normativa << " " << c.nuova;
        EXPECT_EQ(l.m.combinazioni.listeDiAltraScelta(), c.domanda);
        EXPECT_EQ(l.m.combinazioni.slu().contaElementi(), c.conta);
    }
    // Allowable stresses keep the code for later; coming back to them from
    // limit states with the lists made at allowable stresses is no change.
    LavoroConCombinazioni l(TENSIONI_AMMISSIBILI, DM96, 0, 2, 1.0, 1.0);
    l.cambia(SCELTA_NTC2018);
    ASSERT_EQ(l.msg.messaggi.size(), 1u);
    l.msg.svuota();
    l.cambia(SCELTA_TA);
    EXPECT_TRUE(l.msg.messaggi.empty());
    EXPECT_FALSE(l.m.combinazioni.listeDiAltraScelta());
}

// Generating beside combinations made for another choice would mix two
// kinds in one list: nothing is generated, and the user is told how. Once
// every combination is deleted the generated ones are the current
// choice's, and the job takes that on OK.
TEST(CambioMetodo, NewCombinationsAreNotMixedWithThoseOfAnotherChoice)
{
    LavoroConCombinazioni l(STATI_LIMITE, NTC2018, 7, 3, 1.3, 1.5);
    l.cambia(SCELTA_NTC2008);
    l.msg.svuota();
    int generate = -1;
    l.editor([&](P &e) {
        OpzioniGenerazione o(e);
        l.msg.svuota();
        const OpzioniGenerazione::Esito esito = o.genera(1.0, o.opzioniLavoro(), soloStr());
        EXPECT_FALSE(esito.completa);
        EXPECT_EQ(e.griglia(P::PAGINA_SLU).colonne(), 3);
        ASSERT_EQ(l.msg.messaggi.size(), 1u);
        EXPECT_EQ(l.msg.messaggi[0].testo,
                  formatta("Le combinazioni presenti sono state create per: %s, non per la scelta attuale (%s): le "
                           "nuove combinazioni non vengono generate, per non mescolarle con quelle.\nPer generarle "
                           "eliminare prima le combinazioni presenti (\"Elimina tutte\").",
                           kNTC2018, kNTC2008));
        eliminaCombinazioni(e, P::PAGINA_SLU, ELIMINA_TUTTE, 0, 0);
        EXPECT_FALSE(e.qualcheCombinazione());
        o.genera(1.0, o.opzioniLavoro(), soloStr());
        generate = e.griglia(P::PAGINA_SLU).colonne();
    });
    EXPECT_GT(generate, 0);
    ASSERT_TRUE(l.m.combinazioni.origineListe());
    EXPECT_EQ(*l.m.combinazioni.origineListe(), (SceltaCombinazioni{STATI_LIMITE, NTC2008, 2}));
    EXPECT_FALSE(l.m.combinazioni.listeDiAltraScelta());
}

// Combinations imported or typed into an editor whose grids were all
// emptied are the current choice's; added beside kept ones they leave the
// lists those of the old choice, which is still told.
TEST(CambioMetodo, ImportedOrTypedCombinationsFollowWhatTheGridsHeld)
{
    TabellaImport tabella;
    ASSERT_TRUE(leggiTestoImport("1 1\n", 2, tabella));
    for (const bool svuotate : {true, false}) {
        LavoroConCombinazioni l(STATI_LIMITE, NTC2018, 7, 2, 1.3, 1.5);
        l.cambia(SCELTA_TA);
        l.editor([&](P &e) {
            if (svuotate)
                eliminaCombinazioni(e, P::PAGINA_SLU, ELIMINA_SCHEDA, 0, 0);
            importaCombinazioni(e, tabella, P::PAGINA_SLU);
        });
        EXPECT_EQ(l.m.combinazioni.listeDiAltraScelta(), !svuotate) << svuotate;
        EXPECT_EQ(l.m.combinazioni.slu().contaElementi(), svuotate ? 1 : 3);

        LavoroConCombinazioni t(STATI_LIMITE, NTC2018, 7, 1, 1.3, 1.5);
        t.cambia(SCELTA_TA);
        t.editor([&](P &e) {
            if (svuotate)
                eliminaCombinazioni(e, P::PAGINA_SLU, ELIMINA_SCHEDA, 0, 0);
            InputCombinazione in;
            in.totali = {std::string("1"), std::string("1")};
            e.aggiungiManuale(P::PAGINA_SLU, in, 0);
        });
        EXPECT_EQ(t.m.combinazioni.listeDiAltraScelta(), !svuotate) << svuotate;
    }
    // Every combination deleted: the empty lists are the job's choice's.
    LavoroConCombinazioni l(STATI_LIMITE, NTC2018, 7, 2, 1.3, 1.5);
    l.cambia(SCELTA_TA);
    l.editor([](P &e) { eliminaCombinazioni(e, P::PAGINA_SLU, ELIMINA_SCHEDA, 0, 0); });
    EXPECT_TRUE(l.m.combinazioni.slu().isVuota());
    EXPECT_FALSE(l.m.combinazioni.origineListe());
}

// Applying combinations kept from another choice says so.
TEST(CambioMetodo, ApplyingCombinationsOfAnotherChoiceSaysSo)
{
    for (const bool altra : {false, true}) {
        LavoroConCombinazioni l(STATI_LIMITE, NTC2018, 7, 2, 1.3, 1.5);
        if (altra)
            l.cambia(SCELTA_TA);
        l.msg.svuota();
        GrigliaValoriCaratt valori(l.m.condizioni.nomi());
        valori.costruisciGriglia(1, 1, "N");
        valori.azzeraValori(1, 1, 2);
        ASSERT_TRUE(creaCombiApplicate(valori, l.m, l.contesto(), 1, 1, 2));
        if (!altra) {
            EXPECT_TRUE(l.msg.messaggi.empty());
            continue;
        }
        ASSERT_EQ(l.msg.messaggi.size(), 1u);
        EXPECT_EQ(l.msg.messaggi[0].testo,
                  formatta("Le combinazioni di carico del lavoro sono state create per: %s, non per la scelta attuale "
                           "(%s).\nVengono applicate con i coefficienti di quella scelta.",
                           kNTC2018, kTA));
    }
}
