// The combination editor's Delete: the items of its choice and what each
// removes from the grids and their working lists.
#include "LavoroEditor.h"
#include "editors/EditorCombinazioni.h"
#include "editors/SelezElimina.h"

#include <gtest/gtest.h>

using P = EditorCombinazioni;
using S = std::vector<std::string>;
using V = std::vector<std::vector<double>>;

namespace {
// Two conditions; SLU combinations 1..5 (first coefficient = number), two rare.
struct Lavoro : LavoroEditor
{
    // Conditions G and Q give each grid two coefficient rows. SLU column k holds k, then 0.5, and
    // the rare page holds two columns.
    explicit Lavoro(std::int32_t metodo = STATI_LIMITE) : LavoroEditor(metodo)
    {
        condizione("G", "G1");
        condizione("Q", "Q");
        for (double v : {1.0, 2.0, 3.0, 4.0, 5.0})
            combinazione(DatiCombiGlob::SLU, {v, 0.5});
        combinazione(DatiCombiGlob::RARA, {1.0, 1.0});
        combinazione(DatiCombiGlob::RARA, {2.0, 1.0});
    }
};
} // namespace

TEST(SelezElimina, ItemsByMethodWithTheTabTitle)
{
    Lavoro l;
    // The flag true adds a third item that deletes on every tab, and the tab title is appended to
    // the first two items.
    EXPECT_EQ(vociSelezElimina(true, "S.L.E. rare"),
              (S{"Elimina le combinazioni selezionate S.L.E. rare", "Elimina tutte le combinazioni S.L.E. rare",
                 "Elimina tutte le combinazioni"}));
    // Never "every tab" under allowable stresses.
    EXPECT_EQ(vociSelezElimina(false, "Tensioni Ammissibili"),
              (S{"Elimina le combinazioni selezionate Tensioni Ammissibili",
                 "Elimina tutte le combinazioni Tensioni Ammissibili"}));
    // Building the items leaves the job's message list empty.
    EXPECT_TRUE(l.msg.messaggi.empty());
}

TEST(SelezElimina, TheWholeTabIsPreselectedWhenItHasNoCombination)
{
    // A tab with no combinations preselects the whole tab; one or more combinations preselect the
    // selected columns.
    EXPECT_EQ(voceInizialeSelezElimina(0), ELIMINA_SCHEDA);
    EXPECT_EQ(voceInizialeSelezElimina(1), ELIMINA_SELEZIONATE);
    EXPECT_EQ(voceInizialeSelezElimina(7), ELIMINA_SELEZIONATE);
}

TEST(SelezElimina, SelectedColumnsGoAndTheRestAreNumberedAgain)
{
    Lavoro l;
    P e(l.m);
    // Bounds 2..3 are 1-based and inclusive, so columns 2 and 3 go and 1, 4 and 5 stay; the call
    // returns the pages it changed.
    EXPECT_EQ(eliminaCombinazioni(e, P::PAGINA_SLU, ELIMINA_SELEZIONATE, 2, 3), std::vector<int>{P::PAGINA_SLU});
    const GrigliaCombinazioni &g = e.griglia(P::PAGINA_SLU);
    EXPECT_EQ(rigaTesti(g, 1), (S{"1.00", "4.00", "5.00"}));
    EXPECT_EQ(rigaTesti(g, 2), (S{"0.50", "0.50", "0.50"}));
    // The working list follows the grid: it holds three combinations, numbered again 1, 2, 3 with
    // no gaps.
    EXPECT_EQ(LavoroEditor::coefficienti(e.listaLavoro(P::PAGINA_SLU), 2), (V{{1, 0.5}, {4, 0.5}, {5, 0.5}}));
    EXPECT_EQ(LavoroEditor::id(e.listaLavoro(P::PAGINA_SLU)), (std::vector<int>{1, 2, 3}));
    // The other grids and the job's lists are untouched.
    EXPECT_EQ(e.griglia(P::PAGINA_RARA).colonne(), 2);
    EXPECT_EQ(l.m.combinazioni.slu().contaElementi(), 5);
}

TEST(SelezElimina, SelectionsAtTheEdgesAndNone)
{
    struct Caso
    {
        int prima, ultima;
        S resto;
    };
    // Each case uses a fresh job. Bounds past the last column are cut to it, and a first column of
    // 0 removes nothing.
    const Caso casi[] = {
        {1, 1, {"2.00", "3.00", "4.00", "5.00"}},
        {5, 5, {"1.00", "2.00", "3.00", "4.00"}},
        {1, 5, {}},
        {4, 99, {"1.00", "2.00", "3.00"}}, // clipped to the last column
        {0, 0, {"1.00", "2.00", "3.00", "4.00", "5.00"}}, // nothing selected: nothing goes
    };
    for (const Caso &c : casi) {
        Lavoro l;
        P e(l.m);
        eliminaCombinazioni(e, P::PAGINA_SLU, ELIMINA_SELEZIONATE, c.prima, c.ultima);
        EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_SLU), 1), c.resto) << c.prima << ".." << c.ultima;
        EXPECT_EQ(e.listaLavoro(P::PAGINA_SLU).contaElementi(), int(c.resto.size()));
    }
}

TEST(SelezElimina, TheWholeTabOrEveryTab)
{
    {
        Lavoro l;
        P e(l.m);
        // Clearing one tab empties its grid and its working list but keeps the grid's two
        // condition rows; other tabs keep their columns.
        EXPECT_EQ(eliminaCombinazioni(e, P::PAGINA_RARA, ELIMINA_SCHEDA, 1, 1), std::vector<int>{P::PAGINA_RARA});
        EXPECT_TRUE(e.griglia(P::PAGINA_RARA).isVuota());
        EXPECT_EQ(e.griglia(P::PAGINA_RARA).righe(), 2);
        EXPECT_EQ(e.listaLavoro(P::PAGINA_RARA).contaElementi(), 0);
        EXPECT_EQ(e.griglia(P::PAGINA_SLU).colonne(), 5);
    }
    Lavoro l;
    P e(l.m);
    // All six pages, 0 to 5, are returned, whatever page and bounds are passed.
    EXPECT_EQ(eliminaCombinazioni(e, P::PAGINA_FREQUENTE, ELIMINA_TUTTE, 0, 0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(e.qualcheCombinazione());
    for (int p = 0; p < P::kPagine; ++p)
        EXPECT_EQ(e.listaLavoro(p).contaElementi(), 0) << p;
    // The job keeps its lists until the editor closes with OK.
    EXPECT_EQ(l.m.combinazioni.rara().contaElementi(), 2);
}
