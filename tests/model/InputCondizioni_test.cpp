// The conditions editor's road through the model: the editor is asked for
// only with load types; on OK the list is rebuilt from what it hands back,
// and a change marks the job, warns and moves every stored combination's
// coefficients to their conditions' new places by name.
#include "ContestoProva.h"
#include "editors/ModelloCondizioni.h"
#include "platform/RecordCodec.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

const char *const kAvviso =
    "Le condizioni di carico sono state modificate: è necessario ricontrollare le combinazioni esistenti.";

struct Lavoro
{
    Lavoro()
    {
        tipiUsuali(m);
        aggiungiCondizione(m, "A", "G1", "Peso proprio travi", true, true, false);
        aggiungiCondizione(m, "B", "G2", "Massetto", true, false, false);
        aggiungiCondizione(m, "C", "Qab", "Folla", false, true, true);
        m.condizioni.assegnaTipologie();
        p.contesto.clearDirty();
    }

    // Every list of the job gets one combination 1, 2, 3 (times the list's
    // number), with a favourable flag on C.
    void combinazioni()
    {
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l) {
            const Combinazione2 k = m.combinazioni.lista(l).combinazione(m.combinazioni.lista(l).inserisci(1));
            for (int i = 0; i < 3; ++i)
                k.setCoeff(i, (i + 1) * (l + 1));
            k.setFavorevole(2, 1);
        }
    }
    std::vector<double> coefficienti(int l, int n) const
    {
        const VistaCombinazione k = std::as_const(m.combinazioni.lista(l)).combinazione(0);
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(k.coeff(i));
        return v;
    }
    // The editor hands back `nuove` (OK) or nothing (close box).
    void editore(std::vector<DatiCondizione> nuove, bool ok = true)
    {
        m.condizioni.impostaEditorCondizioni([this, nuove, ok](GestCondizioni2 &c, std::vector<DatiCondizione> &out) {
            ++aperture;
            // The types are resolved when the editor opens.
            tipoAllApertura = c.condizioni().begin() != c.condizioni().end() &&
                              (*c.condizioni().begin())->tipo() != nullptr;
            if (ok)
                out = nuove;
            return ok;
        });
    }

    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m{p.contesto};
    int aperture = 0;
    bool tipoAllApertura = false;
};

} // namespace

TEST(InputCondizioni, WithoutLoadTypesNothingOpens)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    bool aperto = false;
    m.condizioni.impostaEditorCondizioni([&](GestCondizioni2 &, std::vector<DatiCondizione> &) {
        aperto = true;
        return true;
    });
    m.condizioni.inputCondizioni();
    EXPECT_FALSE(aperto);
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_EQ(msg.messaggi[0].testo, "Non sono presenti tipologie di carico, inserirne almeno una.");
    EXPECT_EQ(msg.messaggi[0].titolo, "Errore");
}

// Each job opens the editor installed on its own conditions, and only its
// conditions take what the editor hands back; a job without one keeps its
// conditions.
TEST(InputCondizioni, EachJobOpensItsOwnEditor)
{
    Lavoro senza;
    const auto primaSenza = senza.m.condizioni.datiCondizioni();
    Lavoro con;
    con.editore({{"X", "G1", "Nuova", 1, 1, 0}});
    EXPECT_TRUE(con.m.condizioni.haEditorCondizioni());
    EXPECT_FALSE(senza.m.condizioni.haEditorCondizioni());

    senza.m.condizioni.inputCondizioni();
    EXPECT_EQ(con.aperture, 0);
    EXPECT_EQ(senza.m.condizioni.datiCondizioni(), primaSenza);
    EXPECT_FALSE(senza.p.contesto.isDirty());

    con.m.condizioni.inputCondizioni();
    EXPECT_EQ(con.aperture, 1);
    EXPECT_EQ(con.m.condizioni.nomi(), (std::vector<std::string>{"X"}));
    EXPECT_TRUE(con.p.contesto.isDirty());
    EXPECT_EQ(senza.m.condizioni.datiCondizioni(), primaSenza);
}

TEST(InputCondizioni, CloseBoxChangesNothing)
{
    Lavoro l;
    l.combinazioni();
    const auto prima = l.m.condizioni.datiCondizioni();
    l.editore({{"X", "G1", "", 1, 1, 0}}, false);
    l.m.condizioni.inputCondizioni();
    EXPECT_EQ(l.aperture, 1);
    EXPECT_TRUE(l.tipoAllApertura);
    EXPECT_EQ(l.m.condizioni.datiCondizioni(), prima);
    EXPECT_FALSE(l.p.contesto.isDirty());
    EXPECT_TRUE(l.msg.messaggi.empty());
    EXPECT_EQ(l.coefficienti(0, 3), (std::vector<double>{1, 2, 3}));
}

TEST(InputCondizioni, OkWithoutChangesLeavesTheJobAsItWas)
{
    Lavoro l;
    l.combinazioni();
    Condizione2 *primaA = l.m.condizioni.condizioneID(1);
    l.editore(l.m.condizioni.datiCondizioni());
    l.m.condizioni.inputCondizioni();
    EXPECT_FALSE(l.p.contesto.isDirty());
    EXPECT_TRUE(l.msg.messaggi.empty());
    // The list was rebuilt all the same: new conditions, IDs 1..n, types resolved.
    EXPECT_NE(l.m.condizioni.condizioneID(1), primaA);
    EXPECT_EQ(l.m.condizioni.condizioneID(3)->tipo(), l.m.tipologie.cercaTipo("Qab"));
    EXPECT_EQ(l.coefficienti(0, 3), (std::vector<double>{1, 2, 3}));
}

TEST(InputCondizioni, AnyDifferenceIsAChange)
{
    struct Caso
    {
        const char *nome;
        void (*cambia)(std::vector<DatiCondizione> &);
    };
    const Caso casi[] = {
        {"description", [](auto &v) { v[1].descrizione = "Massetto e pavimento"; }},
        {"description case", [](auto &v) { v[1].descrizione = "massetto"; }},
        {"type name case", [](auto &v) { v[0].nomeTipo = "g1"; }},
        {"active", [](auto &v) { v[2].attiva = 1; }},
        {"favourable", [](auto &v) { v[1].favSfav = 1; }},
        {"sign", [](auto &v) { v[0].cambioSegno = 1; }},
        {"one more", [](auto &v) { v.push_back({"D", "G1", "", 1, 1, 0}); }},
        {"one less", [](auto &v) { v.pop_back(); }},
        {"order", [](auto &v) { std::swap(v[0], v[1]); }},
    };
    for (const Caso &c : casi)
        for (const bool conCombinazioni : {true, false}) {
            Lavoro l;
            if (conCombinazioni)
                l.combinazioni();
            std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
            c.cambia(v);
            l.editore(v);
            l.m.condizioni.inputCondizioni();
            EXPECT_TRUE(l.p.contesto.isDirty()) << c.nome;
            EXPECT_EQ(l.m.condizioni.datiCondizioni(), v) << c.nome;
            // A job without combinations has none to check again.
            if (!conCombinazioni) {
                EXPECT_TRUE(l.msg.messaggi.empty()) << c.nome;
                continue;
            }
            // (A deleted condition's coefficients are told after it.)
            ASSERT_EQ(l.msg.messaggi.size(), 1u) << c.nome;
            EXPECT_EQ(l.msg.messaggi[0].testo.substr(0, std::string(kAvviso).size()), kAvviso) << c.nome;
            EXPECT_EQ(l.msg.messaggi[0].titolo, "Attenzione") << c.nome;
        }
}

// One combination in one list is enough for the warning.
TEST(InputCondizioni, OneCombinationAnywhereBringsTheWarning)
{
    for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista) {
        Lavoro l;
        l.m.combinazioni.lista(lista).inserisci(1);
        std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
        v[0].descrizione = "altro";
        l.editore(v);
        l.m.condizioni.inputCondizioni();
        ASSERT_EQ(l.msg.messaggi.size(), 1u) << lista;
        EXPECT_EQ(l.msg.messaggi[0].testo, kAvviso) << lista;
    }
}

TEST(InputCondizioni, CoefficientsFollowTheirConditionsByName)
{
    Lavoro l;
    l.combinazioni();
    // A, B, C become C, A and a new D.
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    l.editore({v[2], v[0], {"D", "G1", "", 1, 1, 0}});
    l.m.condizioni.inputCondizioni();
    for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista) {
        const double f = lista + 1;
        EXPECT_EQ(l.coefficienti(lista, 3), (std::vector<double>{3 * f, 1 * f, 0})) << lista;
        const VistaCombinazione k = std::as_const(l.m.combinazioni.lista(lista)).combinazione(0);
        EXPECT_EQ(k.favorevole(0), 1) << lista; // C's flag went with it
    }
    EXPECT_EQ(l.m.condizioni.nomi(), (std::vector<std::string>{"C", "A", "D"}));
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(l.m.condizioni.condizioneID(id)->id(), id);
}

// A renamed condition is the same condition: it keeps its coefficients in
// every list (a Q_neve at 1.5 stays at 1.5), and the warning is the plain
// one, since nothing was lost.
TEST(InputCondizioni, ARenamedConditionKeepsItsCoefficients)
{
    Lavoro l;
    l.combinazioni();
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    v[1].nome = "Q_neve";
    l.editore(v);
    l.m.condizioni.inputCondizioni();
    for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista) {
        const double f = lista + 1;
        EXPECT_EQ(l.coefficienti(lista, 3), (std::vector<double>{1 * f, 2 * f, 3 * f})) << lista;
    }
    EXPECT_EQ(l.m.condizioni.nomi(), (std::vector<std::string>{"A", "Q_neve", "C"}));
    ASSERT_EQ(l.msg.messaggi.size(), 1u);
    EXPECT_EQ(l.msg.messaggi[0].testo, kAvviso);
}

// Renamed and moved conditions keep theirs; a deleted condition's go, and
// the warning names the lists in which coefficients other than 0 went.
TEST(InputCondizioni, OnlyADeletedConditionLosesItsCoefficients)
{
    Lavoro l;
    l.m.combinazioni.setMetodo(STATI_LIMITE);
    l.combinazioni();
    // B is 0 in every combination of the quasi-permanent list.
    l.m.combinazioni.quasiPermanente().combinazione(0).setCoeff(1, 0.0);
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    v[2].nome = "C2";
    l.editore({v[2], v[0]}); // B deleted, C renamed and moved up
    l.m.condizioni.inputCondizioni();
    for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista) {
        const double f = lista + 1;
        EXPECT_EQ(l.coefficienti(lista, 2), (std::vector<double>{3 * f, 1 * f})) << lista;
        const VistaCombinazione k = std::as_const(l.m.combinazioni.lista(lista)).combinazione(0);
        EXPECT_EQ(k.favorevole(0), 1) << lista;
    }
    ASSERT_EQ(l.msg.messaggi.size(), 1u);
    EXPECT_EQ(l.msg.messaggi[0].testo,
              std::string(kAvviso) + "\nI coefficienti delle condizioni eliminate sono stati tolti dalle "
                                     "combinazioni di: Stati limite ultimi (S.L.U. e S.L.V.), S.L.E. rare, "
                                     "S.L.E. frequenti, S.L.E. di danno (S.L.D.), S.L.U. eccezionali.");
    EXPECT_EQ(l.msg.messaggi[0].titolo, "Attenzione");

    // Under allowable stresses the first list is named as its tab.
    Lavoro t;
    t.m.combinazioni.setMetodo(TENSIONI_AMMISSIBILI);
    t.combinazioni();
    std::vector<DatiCondizione> w = t.m.condizioni.datiCondizioni();
    for (int lista = 1; lista < DatiCombiGlob::kNumeroListe; ++lista)
        t.m.combinazioni.lista(lista).combinazione(0).setCoeff(0, 0.0);
    t.editore({w[1], w[2]});
    t.m.condizioni.inputCondizioni();
    EXPECT_TRUE(t.msg.contiene("tolti dalle combinazioni di: Tensioni Ammissibili."));
}

// What else went with a deleted condition is told also in a job without
// combinations, alone.
TEST(InputCondizioni, WithoutCombinationsOnlyOtherLossesAreTold)
{
    for (const bool conCombinazioni : {false, true}) {
        Lavoro l;
        if (conCombinazioni)
            l.combinazioni();
        l.m.condizioni.impostaAvvisoEliminate(
            [](const std::vector<int> &, const std::vector<std::string> &nomi) { return "Valori di " + nomi[0]; });
        std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
        l.editore({v[0], v[2]});
        l.m.condizioni.inputCondizioni();
        ASSERT_EQ(l.msg.messaggi.size(), 1u) << conCombinazioni;
        EXPECT_EQ(l.msg.messaggi[0].titolo, "Attenzione");
        if (!conCombinazioni)
            EXPECT_EQ(l.msg.messaggi[0].testo, "Valori di B");
        else
            EXPECT_EQ(l.msg.messaggi[0].testo,
                      std::string(kAvviso) + "\nI coefficienti delle condizioni eliminate sono stati tolti dalle "
                                             "combinazioni di: Tensioni Ammissibili, S.L.E. rare, S.L.E. quasi "
                                             "permanenti, S.L.E. frequenti, S.L.E. di danno (S.L.D.), S.L.U. "
                                             "eccezionali.\nValori di B");
    }
}

// A condition added in the editor without an origin takes, as before, the
// coefficients of a deleted condition of exactly its name; never those of
// a condition that another one keeps.
TEST(InputCondizioni, ANewConditionTakesOnlyTheCoefficientsOfADeletedNamesake)
{
    Lavoro l;
    l.combinazioni();
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    v[0].nome = "A2";
    DatiCondizione nuovaA{"A", "G1", "", 1, 1, 0};
    DatiCondizione nuovaB{"B", "G2", "", 1, 1, 0};
    l.editore({v[0], nuovaA, nuovaB, v[2]}); // B deleted and made again
    l.m.condizioni.inputCondizioni();
    EXPECT_EQ(l.coefficienti(0, 4), (std::vector<double>{1, 0, 2, 3}));
}

// The contemporaneity file goes by position: after a change the list
// knows, for each condition, where its entries stand in the file, through
// any number of changes, until the file is written again.
TEST(InputCondizioni, TheContemporaneityPositionsFollowTheConditions)
{
    Lavoro l;
    EXPECT_TRUE(l.m.condizioni.posizioniContemporaneita().empty());
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    // Only a text changed: nothing moved.
    v[0].descrizione = "altro";
    l.editore(v);
    l.m.condizioni.inputCondizioni();
    EXPECT_TRUE(l.m.condizioni.posizioniContemporaneita().empty());
    v = l.m.condizioni.datiCondizioni();
    v[0].nome = "A2";
    l.editore({v[2], v[0], {"D", "G1", "", 1, 1, 0}});
    l.m.condizioni.inputCondizioni();
    EXPECT_EQ(l.m.condizioni.posizioniContemporaneita(), (std::vector<int>{2, 0, -1}));
    v = l.m.condizioni.datiCondizioni();
    l.editore({v[2], v[1]});
    l.m.condizioni.inputCondizioni();
    EXPECT_EQ(l.m.condizioni.posizioniContemporaneita(), (std::vector<int>{-1, 0}));
    l.m.condizioni.contemporaneitaAllineata();
    EXPECT_TRUE(l.m.condizioni.posizioniContemporaneita().empty());
    // The last condition deleted: the file's entries at its place belong to
    // no one any more.
    v = l.m.condizioni.datiCondizioni();
    l.editore({v[0]});
    l.m.condizioni.inputCondizioni();
    EXPECT_EQ(l.m.condizioni.posizioniContemporaneita(), (std::vector<int>{0}));
    // Reading the list starts again.
    RecordReader vuoto{std::string_view()};
    l.m.condizioni.leggiStreamNew(&vuoto);
    EXPECT_TRUE(l.m.condizioni.posizioniContemporaneita().empty());
}

TEST(InputCondizioni, TheListKeepsItsFieldsAndLimits)
{
    Lavoro l;
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    v[0].descrizione = std::string(60, 'x');
    v[1].attiva = 2; // any set flag is stored as 1
    EXPECT_TRUE(l.m.condizioni.sostituisciCondizioni(v));
    EXPECT_EQ(l.m.condizioni.condizioneID(1)->descrizione, std::string(50, 'x'));
    EXPECT_EQ(l.m.condizioni.condizioneID(2)->attiva, 1);

    // More than 50 are refused whole.
    l.msg.svuota();
    std::vector<DatiCondizione> troppe;
    for (int i = 0; i < 51; ++i)
        troppe.push_back({"C" + std::to_string(i), "G1", "", 1, 1, 0});
    const auto prima = l.m.condizioni.datiCondizioni();
    EXPECT_FALSE(l.m.condizioni.sostituisciCondizioni(troppe));
    EXPECT_EQ(l.m.condizioni.datiCondizioni(), prima);
    ASSERT_EQ(l.msg.messaggi.size(), 1u);
    EXPECT_EQ(l.msg.messaggi[0].testo, "Le condizioni non possono essere maggiori di 50.");
    troppe.pop_back();
    EXPECT_TRUE(l.m.condizioni.sostituisciCondizioni(troppe));
    EXPECT_EQ(l.m.condizioni.contaElementi(), 50);
}

TEST(InputCondizioni, AStoredFlagOtherThanOneIsNoChange)
{
    Lavoro l;
    l.m.condizioni.condizioneID(1)->favSfav = 7; // as a file may hold it
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    v[0].favSfav = 1; // what the grid gives back for it
    l.editore(v);
    l.m.condizioni.inputCondizioni();
    EXPECT_FALSE(l.p.contesto.isDirty());
    EXPECT_TRUE(l.msg.messaggi.empty());
}

TEST(InputCondizioni, TheNewConditionsAreSavedAndReadBack)
{
    Lavoro l;
    l.combinazioni();
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    l.editore({v[2], v[0]});
    l.m.condizioni.inputCondizioni();
    ASSERT_EQ(l.m.condizioni.scriviFileNew(), 1);
    ASSERT_EQ(l.m.combinazioni.scriviDati(), 1);

    ModelloLavoro letto(l.p.contesto);
    tipiUsuali(letto);
    EXPECT_EQ(letto.condizioni.leggiFileNew(), 1);
    EXPECT_EQ(letto.condizioni.datiCondizioni(), (std::vector<DatiCondizione>{v[2], v[0]}));
    EXPECT_EQ(letto.combinazioni.leggiDati(), 1);
    const VistaCombinazione k = std::as_const(letto.combinazioni.lista(0)).combinazione(0);
    EXPECT_EQ(k.coeff(0), 3);
    EXPECT_EQ(k.coeff(1), 1);
}
