// Running the combination editor on a job: the checks before it opens,
// the comparison of its grids with the job's lists, the rebuilding of the
// lists after OK, and the emptying of the guided sequence.
#include "LavoroEditor.h"
#include "editors/EditorCombinazioni.h"
#include "editors/InputCombinazioni.h"

#include <gtest/gtest.h>

using P = EditorCombinazioni;
using V = std::vector<std::vector<double>>;

namespace {

// A job of two conditions with a combination in every list.
struct LavoroPieno : LavoroEditor
{
    explicit LavoroPieno(std::int32_t metodo = STATI_LIMITE) : LavoroEditor(metodo)
    {
        condizione("C1", "G1");
        condizione("C2", "Q");
        for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista)
            combinazione(lista, {1.0 + lista, 0.5});
        contesto().clearDirty();
    }
    // Runs the editor with `azione` in place of the window: it changes the
    // editor and answers OK (true) or Cancel (false).
    int esegui(const std::function<bool(P &)> &azione, bool svuotaDopo = false, bool conservaSld = true)
    {
        int aperture = 0;
        inputCombinazioni(m, 0, svuotaDopo, conservaSld, [&](P &e) {
            ++aperture;
            return azione(e);
        });
        return aperture;
    }
};

bool ok(P &) { return true; }
bool annulla(P &) { return false; }

} // namespace

TEST(InputCombinazioni, FewerThanTwoConditionsOpenNothing)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    int aperture = 0;
    inputCombinazioni(l.m, 0, true, true, [&](P &) { return ++aperture, true; });
    EXPECT_EQ(aperture, 0);
    EXPECT_TRUE(l.msg.contiene("Inserire almeno due condizioni di carico."));
}

TEST(InputCombinazioni, AnUnresolvedLoadTypeOpensTheConditionsEditorInstead)
{
    LavoroPieno l;
    int condizioniAperte = 0;
    GestCondizioni2::impostaEditorCondizioni([&](GestCondizioni2 &, std::vector<DatiCondizione> &) {
        ++condizioniAperte;
        return false;
    });
    l.m.condizioni.condizioneID(2)->nomeTipo = "Sconosciuto";
    EXPECT_EQ(l.esegui(ok, true), 0);
    GestCondizioni2::impostaEditorCondizioni(nullptr);
    EXPECT_EQ(condizioniAperte, 1);
    EXPECT_TRUE(l.msg.contiene("La tipologia Sconosciuto"));
    // Nothing is emptied either.
    EXPECT_EQ(l.m.combinazioni.rara().contaElementi(), 1);
}

TEST(InputCombinazioni, OkWithoutChangesRebuildsNothing)
{
    LavoroPieno l;
    // 1.2345 shows with three decimals and still compares equal.
    GestCombinazioni2 &slu = l.m.combinazioni.slu();
    const Combinazione2 primo = slu.combinazione(0);
    primo.setCoeff(1, 1.2345);
    slu.impostaID(0, 7);
    const std::uint64_t revisione = slu.revisione();
    EXPECT_EQ(l.esegui(ok), 1);
    EXPECT_FALSE(l.contesto().isDirty());
    EXPECT_EQ(slu.revisione(), revisione);
    EXPECT_EQ(primo.coeff(1), 1.2345);
    EXPECT_EQ(primo.id(), 7);
}

TEST(InputCombinazioni, ADifferentGridRebuildsAllSixListsFromTheirGrids)
{
    LavoroPieno l;
    l.m.combinazioni.rara().combinazione(0).setCoeff(1, 0.12345);
    l.combinazione(DatiCombiGlob::SLU, {0.0, 0.0}); // empty: goes with the rebuild
    l.m.combinazioni.frequente().impostaID(0, 9);
    // The last grid differs.
    EXPECT_EQ(l.esegui([](P &e) {
        e.duplica(P::PAGINA_ECCEZIONALE, e.inputModifica(P::PAGINA_ECCEZIONALE, 1, true), 0);
        return true;
    }),
              1);
    EXPECT_TRUE(l.contesto().isDirty());
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.slu(), 2), (V{{1.0, 0.5}}));
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.rara(), 2), (V{{2.0, 0.123}}));
    EXPECT_EQ(LavoroEditor::id(l.m.combinazioni.frequente()), std::vector<int>{1});
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.eccezionale(), 2), (V{{6.0, 0.5}, {6.0, 0.5}}));
    EXPECT_EQ(LavoroEditor::id(l.m.combinazioni.eccezionale()), (std::vector<int>{1, 2}));
    EXPECT_EQ(l.m.combinazioni.eccezionale().codiceLista, LISTA_SLU_ECCEZIONALE);
}

TEST(InputCombinazioni, AnExcludedConditionsStoredCoefficientMakesTheGridDiffer)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("Sx", "Ex");
    l.combinazione(DatiCombiGlob::RARA, {1.0, 0.4});
    l.contesto().clearDirty();
    inputCombinazioni(l.m, 0, false, true, ok);
    EXPECT_TRUE(l.contesto().isDirty());
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.rara(), 2), (V{{1.0, 0.0}}));
}

TEST(InputCombinazioni, HiddenGridsTakePartUnderAllowableStresses)
{
    LavoroPieno l(TENSIONI_AMMISSIBILI);
    l.esegui([](P &e) {
        e.sposta(P::PAGINA_RARA, 1, false); // nothing to move
        e.aggiungiManuale(P::PAGINA_RARA, e.inputModifica(P::PAGINA_RARA, 1, true), 0);
        return true;
    });
    EXPECT_TRUE(l.contesto().isDirty());
    EXPECT_EQ(l.m.combinazioni.rara().contaElementi(), 2);
    EXPECT_EQ(l.m.combinazioni.slu().codiceLista, LISTA_TENSIONI_AMMISSIBILI);
}

TEST(InputCombinazioni, CancelKeepsTheListsAndTheGuidedSequenceEmptiesTheServiceabilityOnes)
{
    const struct
    {
        bool okPremuto;
        bool svuotaDopo;
        bool conservaSld;
        std::vector<int> attesi; // elements of SLU, rare, qperm, freq, SLD, accidental
    } casi[] = {
        {false, false, true, {1, 1, 1, 1, 1, 1}},
        {false, true, true, {1, 0, 0, 0, 1, 0}},
        {true, true, true, {1, 0, 0, 0, 1, 0}},
        {false, true, false, {1, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : casi) {
        LavoroPieno l;
        l.esegui(c.okPremuto ? ok : annulla, c.svuotaDopo, c.conservaSld);
        std::vector<int> conta;
        for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista)
            conta.push_back(l.m.combinazioni.lista(lista).contaElementi());
        EXPECT_EQ(conta, c.attesi) << c.okPremuto << c.svuotaDopo << c.conservaSld;
        // Emptying after the editor does not mark the job.
        EXPECT_FALSE(l.contesto().isDirty());
    }
}

TEST(ConfrontaGriglia, DiffersByCountOrByMoreThanATolerance)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("C2", "Q");
    GestCombinazioni2 &lista = l.m.combinazioni.slu();
    l.combinazione(DatiCombiGlob::SLU, {1.0, 2.0});
    GrigliaCombinazioni g({"C1", "C2"});
    EXPECT_TRUE(confrontaGriglia(l.m.combinazioni, g, lista)) << "no column";
    g.aggiungiColonna();
    g.impostaValore(1, 1, 1.0009);
    g.impostaValore(1, 2, 2.0);
    EXPECT_FALSE(confrontaGriglia(l.m.combinazioni, g, lista)) << "1.001 is within 0.001 of 1";
    g.impostaValore(1, 1, 1.0016);
    EXPECT_TRUE(confrontaGriglia(l.m.combinazioni, g, lista)) << "1.002";
    g.impostaValore(1, 1, 1.0);
    g.svuotaCella(1, 2);
    EXPECT_TRUE(confrontaGriglia(l.m.combinazioni, g, lista)) << "an empty cell reads 0";
}

TEST(LeggiGriglia, OneCombinationPerColumnThatIsNotAllZero)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("C2", "Q");
    GestCombinazioni2 &lista = l.m.combinazioni.rara();
    // Kept: the list is not emptied first. The new combinations go in by
    // ascending ID, the newest first among equal IDs.
    l.combinazione(DatiCombiGlob::RARA, {4.0, 4.0});
    GrigliaCombinazioni g({"C1", "C2"});
    for (int c = 1; c <= 3; ++c)
        g.aggiungiColonna();
    g.impostaValore(1, 1, 1.23456);
    g.impostaValore(2, 1, 0.0003); // shows 0.00
    g.impostaValore(3, 2, -1.0);
    leggiGriglia(l.m.combinazioni, g, lista);
    EXPECT_EQ(LavoroEditor::coefficienti(lista, 2), (V{{1.235, 0.0}, {4.0, 4.0}, {0.0, -1.0}}));
    EXPECT_EQ(LavoroEditor::id(lista), (std::vector<int>{1, 1, 3}));
}

// Combinations made with torsion coefficients keep them through the
// editor when the program option is off now: the grids show Etx and Ety
// by the lists' own mode, and OK changes nothing. Those made without keep
// no Etx row when the option is on now.
TEST(InputCombinazioni, TorsionCoefficientsFollowTheModeOfTheLists)
{
    for (const ModoTorsione modo : {ModoTorsione::NEI_COEFFICIENTI, ModoTorsione::NON_REGISTRATO}) {
        LavoroEditor l;
        l.condizione("G", "G1");
        l.condizione("SX", "Ex");
        l.condizione("TX", "Etx");
        l.combinazione(DatiCombiGlob::SLU, {1.0, 1.0, 1.0});
        l.m.combinazioni.modoTorsione = modo;
        l.contesto().opzioni.coeffTorsione = 0;
        l.contesto().clearDirty();
        inputCombinazioni(l.m, 0, false, true, [&](P &e) {
            EXPECT_TRUE(e.torsioneNeiCoefficienti());
            EXPECT_EQ(e.griglia(P::PAGINA_SLU).testo(1, 3), "1.00");
            return true;
        });
        EXPECT_EQ(ModelloEditor::coefficienti(l.m.combinazioni.slu(), 3), (V{{1.0, 1.0, 1.0}})) << int(modo);
        EXPECT_FALSE(l.contesto().isDirty()) << int(modo);
    }
    LavoroEditor l;
    l.condizione("G", "G1");
    l.condizione("SX", "Ex");
    l.condizione("TX", "Etx");
    l.combinazione(DatiCombiGlob::SLU, {1.0, 1.0, 0.0});
    l.contesto().opzioni.coeffTorsione = 1;
    inputCombinazioni(l.m, 0, false, true, [&](P &e) {
        EXPECT_FALSE(e.torsioneNeiCoefficienti());
        EXPECT_EQ(e.griglia(P::PAGINA_SLU).testo(1, 3), "");
        return true;
    });
    EXPECT_EQ(ModelloEditor::coefficienti(l.m.combinazioni.slu(), 3), (V{{1.0, 1.0, 0.0}}));
}
