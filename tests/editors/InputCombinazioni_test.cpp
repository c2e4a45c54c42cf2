// Running the combination editor on a job: the checks before it opens,
// the comparison of its grids with the job's lists, the rebuilding of the
// lists after OK, and the emptying of the guided sequence.
#include "LavoroEditor.h"
#include "editors/EditorCombinazioni.h"
#include "editors/InputCombinazioni.h"
#include "editors/SelezElimina.h"

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

using P = EditorCombinazioni;
using V = std::vector<std::vector<double>>;

namespace {

// A job of two conditions with a combination in every list.
struct LavoroPieno : LavoroEditor
{
    // Each list gets one combination whose first coefficient is 1 plus the list's index, so the
    // lists can be told apart after a rebuild: index 0 holds {1.0, 0.5} and the sixth list, the
    // exceptional one, {6.0, 0.5}.
    explicit LavoroPieno(std::int32_t metodo = STATI_LIMITE) : LavoroEditor(metodo)
    {
        condizione("C1", "G1");
        condizione("C2", "Q");
        for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista)
            combinazione(lista, {1.0 + lista, 0.5});
        // Cleared last, so any dirty flag seen later comes from the editor run alone.
        contesto().clearDirty();
    }
    // Runs the editor with `azione` in place of the window: it changes the
    // editor and answers OK (true) or Cancel (false).
    int esegui(const std::function<bool(P &)> &azione, int argomento = 0)
    {
        int aperture = 0;
        inputCombinazioni(m, argomento, [&](P &e) {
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
    // The comma expression counts the opening and then answers OK.
    inputCombinazioni(l.m, 1, [&](P &) { return ++aperture, true; });
    EXPECT_EQ(aperture, 0);
    EXPECT_TRUE(l.msg.contiene("Inserire almeno due condizioni di carico."));
}

TEST(InputCombinazioni, AnUnresolvedLoadTypeOpensTheConditionsEditorInstead)
{
    LavoroPieno l;
    int condizioniAperte = 0;
    l.m.condizioni.impostaEditorCondizioni([&](GestCondizioni2 &, std::vector<DatiCondizione> &) {
        ++condizioniAperte;
        return false;
    });
    // The second condition gets a type name that matches no load type, and that alone stops the
    // combination editor.
    l.m.condizioni.condizioneID(2)->nomeTipo = "Sconosciuto";
    // The true converts to argomento 1; the combination editor is never reached, so no opening is
    // counted.
    EXPECT_EQ(l.esegui(ok, true), 0);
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
    // The handle is kept across the run so its value and ID can be read afterwards; the revision
    // taken below is what shows the list was not rebuilt.
    const Combinazione2 primo = slu.combinazione(0);
    primo.setCoeff(1, 1.2345);
    slu.impostaID(0, 7);
    const std::uint64_t revisione = slu.revisione();
    EXPECT_EQ(l.esegui(ok), 1);
    EXPECT_FALSE(l.contesto().isDirty());
    // An unchanged revision means OK left the list in place instead of refilling it.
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
        // Duplicating the exceptional page's only column gives that grid two columns against the
        // list's one, so the comparison finds a difference and OK rebuilds every list, not just
        // this one.
        e.duplica(P::PAGINA_ECCEZIONALE, e.inputModifica(P::PAGINA_ECCEZIONALE, 1, true), 0);
        return true;
    }),
              1);
    EXPECT_TRUE(l.contesto().isDirty());
    // The all-zero combination added to SLU does not come back: a column of zeros yields nothing,
    // so only {1.0, 0.5} remains.
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.slu(), 2), (V{{1.0, 0.5}}));
    // The rare list's values were not touched: they stay as they were,
    // not as their texts round them.
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.rara(), 2), (V{{2.0, 0.12345}}));
    // The stored ID 9 became 1: rebuilt IDs come from the grid's column numbers, not from the old
    // combinations.
    EXPECT_EQ(LavoroEditor::id(l.m.combinazioni.frequente()), std::vector<int>{1});
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.eccezionale(), 2), (V{{6.0, 0.5}, {6.0, 0.5}}));
    // The duplicate is a second column, so the two equal combinations get IDs 1 and 2.
    EXPECT_EQ(LavoroEditor::id(l.m.combinazioni.eccezionale()), (std::vector<int>{1, 2}));
    // The rebuild also sets each list's code, here the limit-state exceptional one, matching the
    // job's method.
    EXPECT_EQ(l.m.combinazioni.eccezionale().codiceLista, LISTA_SLU_ECCEZIONALE);
}

TEST(InputCombinazioni, AnExcludedConditionsStoredCoefficientMakesTheGridDiffer)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("Sx", "Ex");
    l.combinazione(DatiCombiGlob::RARA, {1.0, 0.4});
    l.contesto().clearDirty();
    // ok is passed directly: the editor is opened but nothing in it is edited.
    inputCombinazioni(l.m, 0, ok);
    EXPECT_TRUE(l.contesto().isDirty());
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.rara(), 2), (V{{1.0, 0.0}}));
}

TEST(InputCombinazioni, HiddenGridsTakePartUnderAllowableStresses)
{
    // Under allowable stresses the rare page is edited and its edit still reaches the job.
    LavoroPieno l(TENSIONI_AMMISSIBILI);
    l.esegui([](P &e) {
        e.sposta(P::PAGINA_RARA, 1, false); // nothing to move
        // Adding a manual copy of column 1 makes the rare grid two columns long, so the rare list
        // ends with two combinations.
        e.aggiungiManuale(P::PAGINA_RARA, e.inputModifica(P::PAGINA_RARA, 1, true), 0);
        return true;
    });
    EXPECT_TRUE(l.contesto().isDirty());
    EXPECT_EQ(l.m.combinazioni.rara().contaElementi(), 2);
    // The rebuild marks the SLU list with the allowable-stress code, matching the job's method.
    EXPECT_EQ(l.m.combinazioni.slu().codiceLista, LISTA_TENSIONI_AMMISSIBILI);
}

TEST(InputCombinazioni, OkWithNothingChangedAndCancelKeepEveryList)
{
    // The generation command passes 0, the guided sequence 1: neither
    // empties a list, after OK or after Cancel.
    const struct
    {
        bool okPremuto;
        int argomento;
    } casi[] = {{false, 0}, {false, 1}, {true, 0}, {true, 1}};
    for (const auto &c : casi) {
        // A fresh job per case, so one case's run cannot affect the next.
        LavoroPieno l;
        l.esegui(c.okPremuto ? ok : annulla, c.argomento);
        std::vector<int> conta;
        for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista)
            conta.push_back(l.m.combinazioni.lista(lista).contaElementi());
        // The case's flags are streamed so a failure names which pairing broke.
        EXPECT_EQ(conta, (std::vector<int>{1, 1, 1, 1, 1, 1})) << c.okPremuto << c.argomento;
        EXPECT_FALSE(l.contesto().isDirty());
    }
}

// confrontaGriglia returns true when the grid differs from the list.
TEST(ConfrontaGriglia, DiffersByCountOrByMoreThanATolerance)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("C2", "Q");
    GestCombinazioni2 &lista = l.m.combinazioni.slu();
    l.combinazione(DatiCombiGlob::SLU, {1.0, 2.0});
    // The grid starts with a row per condition and no column, so against a list of one combination
    // it differs by count alone.
    GrigliaCombinazioni g({"C1", "C2"});
    EXPECT_TRUE(confrontaGriglia(l.m.combinazioni, g, lista)) << "no column";
    g.aggiungiColonna();
    // Cells are addressed as column then row, both counted from 1.
    g.impostaValore(1, 1, 1.0009);
    g.impostaValore(1, 2, 2.0);
    EXPECT_FALSE(confrontaGriglia(l.m.combinazioni, g, lista)) << "1.001 is within 0.001 of 1";
    g.impostaValore(1, 1, 1.0016);
    EXPECT_TRUE(confrontaGriglia(l.m.combinazioni, g, lista)) << "1.002";
    g.impostaValore(1, 1, 1.0);
    // With the first cell back at 1.0, only the emptied second cell, read as 0 against the stored
    // 2.0, makes the difference.
    g.svuotaCella(1, 2);
    EXPECT_TRUE(confrontaGriglia(l.m.combinazioni, g, lista)) << "an empty cell reads 0";
}

// leggiGriglia appends a combination for each grid column that does not read as all zeros.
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
    // Three columns: the first reads {1.23456, 0}, the second only 0.0003, the third {0, -1}.
    for (int c = 1; c <= 3; ++c)
        g.aggiungiColonna();
    g.impostaValore(1, 1, 1.23456);
    g.impostaValore(2, 1, 0.0003); // shows 0.00
    g.impostaValore(3, 2, -1.0);
    // Trace: column 1 is stored as {1.235, 0} under ID 1; column 2 reads as all zeros and gives
    // nothing; column 3 is stored under ID 3, so the skipped column still uses up its number.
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
    // The same checks run for both stored torsion modes, each on a fresh job with the program
    // option turned off.
    for (const ModoTorsione modo : {ModoTorsione::NEI_COEFFICIENTI, ModoTorsione::NON_REGISTRATO}) {
        LavoroEditor l;
        l.condizione("G", "G1");
        l.condizione("SX", "Ex");
        l.condizione("TX", "Etx");
        l.combinazione(DatiCombiGlob::SLU, {1.0, 1.0, 1.0});
        l.m.combinazioni.impostaModoTorsione(modo);
        {
            // Only coeffTorsione differs from the current options; the copy is then applied whole.
            OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
            nuoveOpzioni.coeffTorsione = 0;
            l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        // Cleared after the options change so the dirty check below sees only the editor's run.
        l.contesto().clearDirty();
        inputCombinazioni(l.m, 0, [&](P &e) {
            EXPECT_TRUE(e.torsioneNeiCoefficienti());
            // Row 3 is the Etx condition; its cell in column 1 shows the stored 1.0 as "1.00".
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
    // The Etx coefficient is 0 here, and the option is turned on below.
    l.combinazione(DatiCombiGlob::SLU, {1.0, 1.0, 0.0});
    {
        OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
        nuoveOpzioni.coeffTorsione = 1;
        l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    inputCombinazioni(l.m, 0, [&](P &e) {
        EXPECT_FALSE(e.torsioneNeiCoefficienti());
        // With torsion not in the coefficients the Etx cell shows no text, and OK leaves the
        // stored 0.0 as it was.
        EXPECT_EQ(e.griglia(P::PAGINA_SLU).testo(1, 3), "");
        return true;
    });
    EXPECT_EQ(ModelloEditor::coefficienti(l.m.combinazioni.slu(), 3), (V{{1.0, 1.0, 0.0}}));
}

namespace {

// Three conditions and, in the SLU and rare lists, values whose texts
// round them (1.3499999 shows as 1.35, -0.0004 as 0.00).
struct LavoroArrotondato : LavoroEditor
{
    // Besides the rounded values, the second combination holds 1e-9 and the third starts with
    // -0.0: values whose size or sign only a comparison of bits shows unchanged.
    LavoroArrotondato()
    {
        condizione("C1", "G1");
        condizione("C2", "Q");
        condizione("C3", "Q");
        for (int lista : {DatiCombiGlob::SLU, DatiCombiGlob::RARA}) {
            combinazione(lista, {1.3499999, 0.12345, 1.0 / 3.0});
            combinazione(lista, {-0.0004, 2.6749999, 1e-9});
            combinazione(lista, {-0.0, 1.35, 7.0});
        }
        contesto().clearDirty();
    }
    // Every combination of the list: its ID and coefficients' bits.
    struct Stato
    {
        std::vector<int> id;
        // Three bit patterns per combination in list order, so entry k is coefficient k % 3 of
        // combination k / 3 + 1: entry 4 is the second combination's 2.6749999.
        std::vector<std::uint64_t> bit;
        // Defaulted comparison: equal only when both vectors match entry by entry.
        bool operator==(const Stato &) const = default;
    };
    Stato stato(int lista) const
    {
        Stato s;
        // Only coefficients 0 to 2 are read: every combination of this job has three.
        for (const VistaCombinazione c : m.combinazioni.lista(lista).combinazioni()) {
            s.id.push_back(c.id());
            for (int i = 0; i < 3; ++i)
                s.bit.push_back(std::bit_cast<std::uint64_t>(c.coeff(i)));
        }
        return s;
    }
    std::uint64_t bit(int lista, int posizione, int i) const
    {
        const GestCombinazioni2 &l = m.combinazioni.lista(lista);
        // posizione counts from 1 and is turned into the list's index from 0.
        return std::bit_cast<std::uint64_t>(l.coeff(posizione - 1, i));
    }
};

// Bits tell -0.0 from 0.0, which == on doubles does not.
std::uint64_t bit(double v) { return std::bit_cast<std::uint64_t>(v); }

} // namespace

// Three runs that end with grids equal to the lists; OK must then write nothing, down to the last
// bit.
TEST(InputCombinazioni, AnUntouchedOkLeavesEveryCoefficientBitIdentical)
{
    const struct
    {
        const char *caso;
        std::function<void(P &)> azione;
    } casi[] = {
        {"nothing done", [](P &) {}},
        {"moved there and back", [](P &e) {
             // The two moves undo each other, leaving the columns in their first order.
             e.sposta(P::PAGINA_SLU, 1, false);
             e.sposta(P::PAGINA_SLU, 2, true);
         }},
        {"modified to the same texts", [](P &e) { e.modifica(P::PAGINA_SLU, 2, e.inputModifica(P::PAGINA_SLU, 2, false)); }},
    };
    for (const auto &c : casi) {
        LavoroArrotondato l;
        const auto slu = l.stato(DatiCombiGlob::SLU);
        const auto rara = l.stato(DatiCombiGlob::RARA);
        inputCombinazioni(l.m, 0, [&](P &e) {
            c.azione(e);
            return true;
        });
        EXPECT_TRUE(l.stato(DatiCombiGlob::SLU) == slu) << c.caso;
        EXPECT_TRUE(l.stato(DatiCombiGlob::RARA) == rara) << c.caso;
        EXPECT_FALSE(l.contesto().isDirty()) << c.caso;
    }
}

TEST(InputCombinazioni, OneEditedCellChangesOnlyThatCell)
{
    LavoroArrotondato l;
    const auto prima = l.stato(DatiCombiGlob::SLU);
    const auto rara = l.stato(DatiCombiGlob::RARA);
    inputCombinazioni(l.m, 0, [](P &e) {
        // totali holds one optional text per condition; the second combination's second value,
        // 2.6749999, reads "2.675".
        InputCombinazione in = e.inputModifica(P::PAGINA_SLU, 2, false);
        EXPECT_EQ(*in.totali[1], "2.675");
        in.totali[1] = "0.5";
        e.modifica(P::PAGINA_SLU, 2, in);
        return true;
    });
    EXPECT_TRUE(l.contesto().isDirty());
    const auto dopo = l.stato(DatiCombiGlob::SLU);
    ASSERT_EQ(dopo.bit.size(), prima.bit.size());
    // Entry 4 is the edited cell; every other entry, including -0.0004 and 1e-9 in the same
    // column, keeps its exact bits.
    for (std::size_t k = 0; k < prima.bit.size(); ++k)
        if (k != 4) {
            EXPECT_EQ(dopo.bit[k], prima.bit[k]) << k;
        }
    EXPECT_EQ(dopo.bit[4], bit(0.5));
    EXPECT_EQ(dopo.id, (std::vector<int>{1, 2, 3}));
    // The rare list was not edited and stays bit-identical too.
    EXPECT_TRUE(l.stato(DatiCombiGlob::RARA) == rara);
}

TEST(InputCombinazioni, ACombinationEditedToNothingGoesAndTheOthersKeepTheirIDsAndValues)
{
    LavoroArrotondato l;
    const auto prima = l.stato(DatiCombiGlob::SLU);
    inputCombinazioni(l.m, 0, [](P &e) {
        InputCombinazione in = e.inputModifica(P::PAGINA_SLU, 3, false);
        // Only present texts are set to "0"; an absent entry stays absent.
        for (auto &t : in.totali)
            if (t)
                *t = "0";
        // A column of zeros yields no combination, so the third one goes on OK.
        e.modifica(P::PAGINA_SLU, 3, in);
        return true;
    });
    const auto dopo = l.stato(DatiCombiGlob::SLU);
    // The third combination went; the first two are as they were, under
    // the IDs of their columns.
    EXPECT_EQ(dopo.id, (std::vector<int>{1, 2}));
    ASSERT_EQ(dopo.bit.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(dopo.bit[i], prima.bit[i]) << i;
}

TEST(InputCombinazioni, AddedDeletedAndMovedColumnsThenCancelLeaveTheJobUntouched)
{
    LavoroArrotondato l;
    const auto slu = l.stato(DatiCombiGlob::SLU);
    const auto rara = l.stato(DatiCombiGlob::RARA);
    // Run in an immediately invoked lambda so the count is a const result.
    const int aperture = [&] {
        int n = 0;
        inputCombinazioni(l.m, 0, [&](P &e) {
            ++n;
            InputCombinazione nuova;
            nuova.totali = {std::string("1"), std::string("2"), std::string("3")};
            e.aggiungiManuale(P::PAGINA_SLU, nuova, 0);
            e.duplica(P::PAGINA_SLU, e.inputModifica(P::PAGINA_SLU, 1, true), 1);
            eliminaCombinazioni(e, P::PAGINA_SLU, ELIMINA_SELEZIONATE, 2, 3);
            e.sposta(P::PAGINA_SLU, 1, false);
            InputCombinazione in = e.inputModifica(P::PAGINA_SLU, 1, false);
            in.totali[0] = "9";
            e.modifica(P::PAGINA_SLU, 1, in);
            // Deletes the whole rare page, so both the SLU and rare grids now differ from their
            // lists.
            eliminaCombinazioni(e, P::PAGINA_RARA, ELIMINA_SCHEDA, 0, 0);
            // The editor knows it was changed, yet Cancel must still leave the job, its bits and
            // its dirty flag as they were.
            EXPECT_TRUE(e.modificato());
            return false;
        });
        return n;
    }();
    EXPECT_EQ(aperture, 1);
    EXPECT_TRUE(l.stato(DatiCombiGlob::SLU) == slu);
    EXPECT_TRUE(l.stato(DatiCombiGlob::RARA) == rara);
    EXPECT_FALSE(l.contesto().isDirty());
}

TEST(InputCombinazioni, DeletedAndMovedColumnsKeepTheOthersValuesAsTheyWere)
{
    LavoroArrotondato l;
    const auto prima = l.stato(DatiCombiGlob::SLU);
    inputCombinazioni(l.m, 0, [](P &e) {
        // Deleting column 1 leaves the old second and third; the move then swaps them.
        eliminaCombinazioni(e, P::PAGINA_SLU, ELIMINA_SELEZIONATE, 1, 1);
        e.sposta(P::PAGINA_SLU, 1, false);
        InputCombinazione nuova;
        // The empty third text reads as 0, and 1.2346 is stored as 1.235.
        nuova.totali = {std::string("1.2346"), std::string("0"), std::string("")};
        e.aggiungiManuale(P::PAGINA_SLU, nuova, 0);
        return true;
    });
    EXPECT_TRUE(l.contesto().isDirty());
    const auto dopo = l.stato(DatiCombiGlob::SLU);
    // Columns: the old third, the old second, the new one as its text reads.
    EXPECT_EQ(dopo.id, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(dopo.bit.size(), 9u);
    // The moved columns keep the exact bits of their old combinations, not values read back from
    // their rounded texts.
    EXPECT_EQ(std::vector<std::uint64_t>(dopo.bit.begin(), dopo.bit.begin() + 3),
              std::vector<std::uint64_t>(prima.bit.begin() + 6, prima.bit.end()));
    EXPECT_EQ(std::vector<std::uint64_t>(dopo.bit.begin() + 3, dopo.bit.begin() + 6),
              std::vector<std::uint64_t>(prima.bit.begin() + 3, prima.bit.begin() + 6));
    EXPECT_EQ(LavoroEditor::coefficienti(l.m.combinazioni.slu(), 3).back(), (std::vector<double>{1.235, 0.0, 0.0}));
}
