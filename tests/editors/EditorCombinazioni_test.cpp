// The combination editor without its widgets: the grids filled from the
// job's lists, the working lists that follow them, the tabs and labels, and
// the commands that change the grids.
#include "LavoroEditor.h"
#include "editors/EditorCombinazioni.h"

#include <gtest/gtest.h>

using P = EditorCombinazioni;
using S = std::vector<std::string>;
using V = std::vector<std::vector<double>>;

namespace {
// Builds a dialog result from the totals' texts, a position and a kind, and leaves the other
// fields at their defaults. By default it appends at the end with kind 0. A std::nullopt total
// stands for a condition that has no row in the dialog, and it reads as 0 (see the duplicate test
// below).
InputCombinazione esito(std::vector<std::optional<std::string>> totali, int posizione = InputCombinazione::IN_ULTIMA_POSIZIONE,
                        int tipo = 0)
{
    InputCombinazione e;
    e.totali = std::move(totali);
    e.posizione = posizione;
    e.tipo = tipo;
    return e;
}
} // namespace

// Each grid column is one combination and each row one condition, numbered from 1 in the job's
// order. So rigaTesti(slu, 2) reads the second condition across all the SLU combinations.
TEST(EditorCombinazioni, GridsShowTheJobsListsWithExcludedConditionsEmpty)
{
    LavoroEditor l;
    l.condizione("Peso", "G1");
    l.condizione("Folla", "Q");
    l.condizione("Sisma X", "Ex");
    l.combinazione(DatiCombiGlob::SLU, {1.3, 1.5, 0.0});
    l.combinazione(DatiCombiGlob::SLU, {1.0, 0.0, 1.0});
    // Ex stays out of the SLE lists: its stored coefficient shows empty.
    l.combinazione(DatiCombiGlob::RARA, {1.0, 1.0, 0.5});
    // The editor is built from the job model alone; its three conditions give every grid three
    // rows.
    P e(l.m);
    EXPECT_EQ(e.numeroCondizioni(), 3);
    const GrigliaCombinazioni &slu = e.griglia(P::PAGINA_SLU);
    EXPECT_EQ(slu.colonne(), 2);
    EXPECT_EQ(slu.nomeCondizione(2), "Folla");
    EXPECT_EQ(rigaTesti(slu, 1), (S{"1.30", "1.00"}));
    EXPECT_EQ(rigaTesti(slu, 2), (S{"1.50", "0.00"}));
    EXPECT_EQ(rigaTesti(slu, 3), (S{"0.00", "1.00"}));
    // Row 3 of the rare grid is Ex, whose stored 0.5 shows as empty text because SLE lists leave
    // seismic conditions out.
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_RARA), 3), S{""});
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_RARA), 1), S{"1.00"});
    // No frequent combination was added, so that grid is empty, while qualcheCombinazione is still
    // true thanks to the SLU and rare grids.
    EXPECT_TRUE(e.griglia(P::PAGINA_FREQUENTE).isVuota());
    EXPECT_TRUE(e.qualcheCombinazione());
    // The names column opens with a header cell and then holds one text per condition, in the
    // job's order.
    EXPECT_EQ(e.testiColonnaNomi(), (S{"Combinazioni->", "Peso", "Folla", "Sisma X"}));
    // The job's lists are not touched.
    EXPECT_DOUBLE_EQ(l.m.combinazioni.rara().combinazione(0).coeff(2), 0.5);
}

TEST(EditorCombinazioni, WorkingListsHoldWhatTheGridsRead)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("C2", "Q");
    l.combinazione(DatiCombiGlob::SLU, {1.2346, 1.5});
    // 0.0004 prints as "0.00" at two decimals but is not zero, so it still counts as a
    // combination.
    l.combinazione(DatiCombiGlob::SLU, {0.0004, 0.0}); // shows as zeros, but is not empty
    l.combinazione(DatiCombiGlob::SLU, {0.0, 0.0});    // empty: no combination of its own
    l.combinazione(DatiCombiGlob::SLU, {2.0, 0.0});
    P e(l.m);
    // The grid shows a column for each of the four stored combinations, the all-zero third one
    // included.
    EXPECT_EQ(e.griglia(P::PAGINA_SLU).colonne(), 4);
    const GestCombinazioni2 &lavoro = e.listaLavoro(P::PAGINA_SLU);
    // Values read from the job's list are kept as they are, not as their
    // texts round them.
    EXPECT_EQ(LavoroEditor::coefficienti(lavoro, 2), (V{{1.2346, 1.5}, {0.0004, 0.0}, {2.0, 0.0}}));
    // The working list skips the all-zero combination, and its ids keep the job's positions, so
    // the gap at 3 marks it.
    EXPECT_EQ(LavoroEditor::id(lavoro), (std::vector<int>{1, 2, 4}));
    // Each page has its own list code, and the working list of that page carries it.
    EXPECT_EQ(lavoro.codiceLista, LISTA_SLU);
    EXPECT_EQ(e.listaLavoro(P::PAGINA_FREQUENTE).codiceLista, LISTA_SLE_FREQUENTE);
    EXPECT_EQ(e.listaLavoro(P::PAGINA_QUASI_PERMANENTE).codiceLista, LISTA_SLE_QUASI_PERMANENTE);
    EXPECT_EQ(e.listaLavoro(P::PAGINA_RARA).codiceLista, LISTA_SLE_RARA);
    EXPECT_EQ(e.listaLavoro(P::PAGINA_SLD).codiceLista, LISTA_SLD);
    EXPECT_EQ(e.listaLavoro(P::PAGINA_ECCEZIONALE).codiceLista, LISTA_SLU_ECCEZIONALE);
    // Refilled from its own working list, the list stays as it is.
    e.riempiGriglia(P::PAGINA_SLU, e.listaLavoro(P::PAGINA_SLU));
    // Refilled from the working list, the grid shows only its three combinations. The list object
    // stays the same one and its ids do not change.
    EXPECT_EQ(e.griglia(P::PAGINA_SLU).colonne(), 3);
    EXPECT_EQ(&e.listaLavoro(P::PAGINA_SLU), &lavoro);
    EXPECT_EQ(LavoroEditor::id(lavoro), (std::vector<int>{1, 2, 4}));
}

TEST(EditorCombinazioni, TabsAndLabelsFollowTheMethodAndTheVariant)
{
    {
        LavoroEditor l;
        l.condizione("C1", "G1");
        l.condizione("C2", "Q");
        l.combinazione(DatiCombiGlob::SLU, {1, 1});
        l.combinazione(DatiCombiGlob::SLD, {1, 1});
        P e(l.m);
        // The default LavoroEditor builds a limit-state job, so every tab is shown with its
        // limit-state title.
        EXPECT_FALSE(e.tensioniAmmissibili());
        const S titoli{"Stati limite ultimi (S.L.U. e S.L.V.)", "S.L.E. frequenti", "S.L.E. quasi permanenti",
                       "S.L.E. rare", "S.L.E. di danno (S.L.D.)", "S.L.U. eccezionali"};
        // Each label counts the combinations of its own page: one SLU and one SLD here, zero on
        // the others.
        const S etichette{"Combinazioni SLU: 1", "Combinazioni SLE Frequenti: 0",
                          "Combinazioni SLE Quasi Permanenti: 0", "Combinazioni SLE Rare: 0", "Combinazioni SLD: 1",
                          "Combinazioni SLU Eccezionali: 0"};
        for (int p = 0; p < P::kPagine; ++p) {
            EXPECT_EQ(e.titoloScheda(p), titoli[std::size_t(p)]);
            EXPECT_EQ(e.testoEtichetta(p), etichette[std::size_t(p)]);
            EXPECT_TRUE(e.schedaVisibile(p));
        }
    }
    {
        // D.M. 1996 without Ordinanza: no SLD tab.
        LavoroEditor l(STATI_LIMITE, DM96, 0);
        l.condizione("C1", "G1");
        l.condizione("C2", "Q");
        P e(l.m);
        // With DM96 and a third argument of 0, only the SLD tab goes hidden; the rare tab stays.
        EXPECT_FALSE(e.schedaVisibile(P::PAGINA_SLD));
        EXPECT_TRUE(e.schedaVisibile(P::PAGINA_RARA));
    }
    {
        // Under allowable stresses the first page is retitled and takes the allowable-stress list
        // code, and it is the only page shown.
        LavoroEditor l(TENSIONI_AMMISSIBILI);
        l.condizione("C1", "G1");
        l.condizione("C2", "Q");
        l.combinazione(DatiCombiGlob::SLU, {1, 1});
        l.combinazione(DatiCombiGlob::RARA, {1, 1});
        P e(l.m);
        EXPECT_TRUE(e.tensioniAmmissibili());
        EXPECT_EQ(e.titoloScheda(P::PAGINA_SLU), "Tensioni Ammissibili");
        EXPECT_EQ(e.testoEtichetta(P::PAGINA_SLU), "Combinazioni TA: 1");
        EXPECT_EQ(e.codiceLista(P::PAGINA_SLU), LISTA_TENSIONI_AMMISSIBILI);
        EXPECT_EQ(e.listaLavoro(P::PAGINA_SLU).codiceLista, LISTA_TENSIONI_AMMISSIBILI);
        // Every page after the first is hidden, has no label set, and reports an empty label text.
        for (int p = 1; p < P::kPagine; ++p) {
            EXPECT_FALSE(e.schedaVisibile(p));
            EXPECT_FALSE(e.etichettaImpostata(p));
            EXPECT_EQ(e.testoEtichetta(p), "");
        }
        // The hidden grids are filled all the same.
        EXPECT_EQ(e.griglia(P::PAGINA_RARA).colonne(), 1);
    }
}

TEST(EditorCombinazioni, AddManualGoesToTheGridOfItsKind)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("C2", "Q");
    l.condizione("Sx", "Ex");
    const struct
    {
        int tipo;
        int pagina;
    } casi[] = {{0, P::PAGINA_SLU}, {1, P::PAGINA_SLU}, {2, P::PAGINA_FREQUENTE}, {3, P::PAGINA_QUASI_PERMANENTE},
                {4, P::PAGINA_RARA}, {5, P::PAGINA_SLD}, {6, P::PAGINA_ECCEZIONALE}};
    // paginaManuale maps the dialog's kind to a page. Kinds 0 and 1 both land on SLU, and 2 to 6
    // go to the frequent, quasi-permanent, rare, SLD and exceptional pages in that order.
    P e(l.m);
    for (const auto &c : casi)
        EXPECT_EQ(e.paginaManuale(c.tipo), c.pagina) << c.tipo;

    // Appended: the totals read as numbers; Ex stays out of the rare list.
    EXPECT_EQ(e.aggiungiManuale(P::PAGINA_RARA, esito({"1", "0.7abc", "1"}), 0), 1);
    const GrigliaCombinazioni &rara = e.griglia(P::PAGINA_RARA);
    EXPECT_EQ(rara.colonne(), 1);
    EXPECT_EQ(rigaTesti(rara, 1), S{"1.00"});
    EXPECT_EQ(rigaTesti(rara, 2), S{"0.70"});
    EXPECT_EQ(rigaTesti(rara, 3), S{""});
    EXPECT_EQ(LavoroEditor::coefficienti(e.listaLavoro(P::PAGINA_RARA), 3), (V{{1.0, 0.7, 0.0}}));

    // Inserted before the current column of the target grid; into an
    // empty grid (current column 0) it goes first.
    EXPECT_EQ(e.aggiungiManuale(P::PAGINA_SLU, esito({"1", "1", "1"}, InputCombinazione::INSERISCI_PRIMA), 0), 1);
    e.aggiungiManuale(P::PAGINA_SLU, esito({"2", "2", "2"}), 0);
    e.aggiungiManuale(P::PAGINA_SLU, esito({"3", "3", "3"}), 0);
    // The grid holds 1, 2, 3 in its columns. Inserting before current column 2 places 9 there and
    // shifts 2 and 3 right, giving 1, 9, 2, 3, and returns 2.
    EXPECT_EQ(e.aggiungiManuale(P::PAGINA_SLU, esito({"9", "9", "9"}, InputCombinazione::INSERISCI_PRIMA), 2), 2);
    const GrigliaCombinazioni &slu = e.griglia(P::PAGINA_SLU);
    EXPECT_EQ(rigaTesti(slu, 1), (S{"1.00", "9.00", "2.00", "3.00"}));
    EXPECT_EQ(rigaTesti(slu, 3), (S{"1.00", "9.00", "2.00", "3.00"})) << "Ex is combined in the SLU list";
    // After the inserts the working list's ids are renumbered 1 to 4 in column order.
    EXPECT_EQ(LavoroEditor::id(e.listaLavoro(P::PAGINA_SLU)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(LavoroEditor::coefficienti(e.listaLavoro(P::PAGINA_SLU), 3)[1], (std::vector<double>{9, 9, 9}));
}

// Under allowable stresses every kind from 0 to 6 maps to the first page, the only tab shown.
TEST(EditorCombinazioni, AddManualUnderAllowableStressesAlwaysGoesToTheFirstGrid)
{
    LavoroEditor l(TENSIONI_AMMISSIBILI);
    l.condizione("C1", "G1");
    l.condizione("C2", "Q");
    P e(l.m);
    for (int tipo = 0; tipo <= 6; ++tipo)
        EXPECT_EQ(e.paginaManuale(tipo), P::PAGINA_SLU);
}

TEST(EditorCombinazioni, ModifyEmptiesTorsionsAndSeismicConditionsInTheServiceabilityLists)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("Etx", "Etx");
    l.condizione("Sx", "Ex");
    l.condizione("Sz", "Ez");
    l.combinazione(DatiCombiGlob::SLU, {1, 0, 1, 0});
    l.combinazione(DatiCombiGlob::FREQUENTE, {1, 0, 0, 0});
    P e(l.m);
    // The input dialog is given the column's texts.
    const InputCombinazione in = e.inputModifica(P::PAGINA_SLU, 1, false);
    EXPECT_EQ(in.modo, InputCombinazione::MODIFICA);
    EXPECT_EQ(in.titolo, "Modifica combinazione di carico");
    EXPECT_FALSE(in.tipoAbilitato);
    EXPECT_FALSE(in.posizioneAbilitata);
    ASSERT_EQ(in.totali.size(), 4u);
    EXPECT_EQ(*in.totali[0], "1.00");
    EXPECT_EQ(*in.totali[1], "") << "Etx without torsion coefficients is empty";
    EXPECT_EQ(*in.totali[2], "1.00");

    const auto tutti = esito({"2", "2", "2", "2"});
    // Every total is typed as 2. In SLU, Etx stays empty in the grid and is stored as 0, because
    // these lists have no torsion coefficients.
    e.modifica(P::PAGINA_SLU, 1, tutti);
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 1), S{"2.00"});
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 2), S{""});
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 3), S{"2.00"});
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 4), S{"2.00"});
    EXPECT_EQ(LavoroEditor::coefficienti(e.listaLavoro(P::PAGINA_SLU), 4), (V{{2, 0, 2, 2}}));

    // In the frequent list only C1 takes the 2; the Etx, Ex and Ez rows stay empty.
    e.modifica(P::PAGINA_FREQUENTE, 1, tutti);
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_FREQUENTE), 1), S{"2.00"});
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_FREQUENTE), r), S{""}) << r;

    // The lists were made without torsion coefficients (a seismic
    // combination without Etx): the option switched on now changes nothing
    // of them. Lists with torsion coefficients give Etx its total.
    {
        // Changing coeffTorsione in the context's options does not reach the editor, so Etx stays
        // empty. Only impostaModoTorsione with NEI_COEFFICIENTI lets Etx take the 2.
        OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
        nuoveOpzioni.coeffTorsione = 1;
        l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    e.modifica(P::PAGINA_SLU, 1, tutti);
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 2), S{""});
    e.impostaModoTorsione(ModoTorsione::NEI_COEFFICIENTI);
    e.modifica(P::PAGINA_SLU, 1, tutti);
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 2), S{"2.00"});
}

TEST(EditorCombinazioni, DuplicateFillsEveryConditionAndMayGoBeforeTheCurrentColumn)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("Etx", "Etx");
    l.combinazione(DatiCombiGlob::SLU, {1, 0});
    l.combinazione(DatiCombiGlob::SLU, {2, 0});
    P e(l.m);
    // The third argument true asks for a duplicate dialog, whose position is enabled and starts at
    // the last place.
    const InputCombinazione in = e.inputModifica(P::PAGINA_SLU, 2, true);
    EXPECT_EQ(in.titolo, "Duplica combinazione di carico");
    EXPECT_TRUE(in.posizioneAbilitata);
    EXPECT_EQ(in.posizione, InputCombinazione::IN_ULTIMA_POSIZIONE);
    // The dialog lists no Etx row: it reads 0 and shows as 0.00.
    EXPECT_EQ(e.duplica(P::PAGINA_SLU, esito({"5", std::nullopt}), 2), 3);
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 1), (S{"1.00", "2.00", "5.00"}));
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 2), (S{"", "", "0.00"}));
    // Inserting before current column 2 puts the copy at column 2 and returns 2; its typed "1" for
    // Etx is stored.
    EXPECT_EQ(e.duplica(P::PAGINA_SLU, esito({"7", "1"}, InputCombinazione::INSERISCI_PRIMA), 2), 2);
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 1), (S{"1.00", "7.00", "2.00", "5.00"}));
    EXPECT_EQ(LavoroEditor::coefficienti(e.listaLavoro(P::PAGINA_SLU), 2), (V{{1, 0}, {7, 1}, {2, 0}, {5, 0}}));
}

TEST(EditorCombinazioni, MovingACombination)
{
    LavoroEditor l;
    l.condizione("C1", "G1");
    l.condizione("C2", "Q");
    l.combinazione(DatiCombiGlob::SLU, {1, 1});
    l.combinazione(DatiCombiGlob::SLU, {2, 2});
    l.combinazione(DatiCombiGlob::SLU, {3, 3});
    l.combinazione(DatiCombiGlob::RARA, {1, 1});
    // The SLU grid starts with columns 1, 2, 3 holding the coefficients 1, 2 and 3.
    P e(l.m);
    const struct
    {
        int colonna;
        bool sinistra;
        bool mossa;
        S riga;
    } casi[] = {
        {1, true, false, {"1.00", "2.00", "3.00"}},  // left on the first column
        {3, false, false, {"1.00", "2.00", "3.00"}}, // right on the last
        {0, false, false, {"1.00", "2.00", "3.00"}}, // no current column
        {2, true, true, {"2.00", "1.00", "3.00"}},
        {2, false, true, {"2.00", "3.00", "1.00"}},
    };
    // The cases run in order on the same grid, each on the previous result. The first three leave
    // it alone and return false. Moving column 2 left then gives 2, 1, 3; moving column 2, now the
    // 1, right gives 2, 3, 1.
    for (const auto &c : casi) {
        EXPECT_EQ(e.sposta(P::PAGINA_SLU, c.colonna, c.sinistra), c.mossa) << c.colonna;
        EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 1), c.riga) << c.colonna;
    }
    EXPECT_EQ(LavoroEditor::coefficienti(e.listaLavoro(P::PAGINA_SLU), 2), (V{{2, 2}, {3, 3}, {1, 1}}));
    // One combination: nothing to move.
    EXPECT_FALSE(e.sposta(P::PAGINA_RARA, 1, false));
    EXPECT_FALSE(e.sposta(P::PAGINA_RARA, 1, true));
}
