// The six pages of the combination lists, as the combination editor and
// the applied combinations both show them.
#include "base/Messaggi.h"
#include "editors/PagineCombinazioni.h"
#include "model/DatiCombiGlob.h"

#include <gtest/gtest.h>

// Each row ties a page to its list in both directions, and to its title (with the flag false) and
// its name.
TEST(PagineCombinazioni, EachPageItsListCaptionAndName)
{
    const struct
    {
        int pagina, lista;
        const char *titolo, *nome;
    } casi[] = {
        {PAGINA_SLU, DatiCombiGlob::SLU, "Stati limite ultimi (S.L.U. e S.L.V.)", "S.l.u."},
        {PAGINA_FREQUENTE, DatiCombiGlob::FREQUENTE, "S.L.E. frequenti", "S.l.e. Frequenti"},
        {PAGINA_QUASI_PERMANENTE, DatiCombiGlob::QUASI_PERMANENTE, "S.L.E. quasi permanenti",
         "S.l.e. Quasi Permanenti"},
        {PAGINA_RARA, DatiCombiGlob::RARA, "S.L.E. rare", "S.l.e. Rare"},
        {PAGINA_SLD, DatiCombiGlob::SLD, "S.L.E. di danno (S.L.D.)", "S.l.d."},
        {PAGINA_ECCEZIONALE, DatiCombiGlob::ECCEZIONALE, "S.L.U. eccezionali", "S.l.u. Eccezionali"},
    };
    // The size check stops the test if the page count and the table disagree, so every page has a
    // row.
    ASSERT_EQ(std::size(casi), std::size_t(kPagineCombinazioni));
    for (const auto &c : casi) {
        EXPECT_EQ(listaPagina(c.pagina), c.lista) << c.pagina;
        EXPECT_EQ(paginaLista(c.lista), c.pagina) << c.lista;
        EXPECT_EQ(testoStringa(titoloPagina(c.pagina, false)), c.titolo) << c.pagina;
        EXPECT_STREQ(nomePagina(c.pagina), c.nome) << c.pagina;
    }
    // Under allowable stresses the first page is theirs; its name stays.
    EXPECT_EQ(testoStringa(titoloPagina(PAGINA_SLU, true)), "Tensioni Ammissibili");
    // With the flag true only the first page's title changes, and the rare page keeps its own
    // title.
    EXPECT_EQ(testoStringa(titoloPagina(PAGINA_RARA, true)), "S.L.E. rare");
    // Indices below 0 or at kPagineCombinazioni and above give an empty name.
    EXPECT_STREQ(nomePagina(-1), "");
    EXPECT_STREQ(nomePagina(kPagineCombinazioni), "");
}

TEST(PagineCombinazioni, PagesShownByMethodAndVariant)
{
    // With the flag false and variant 7 every page shows. Variant 0 hides only the SLD page. With
    // the flag true and variant 7 only the SLU page shows.
    for (int p = 0; p < kPagineCombinazioni; ++p) {
        EXPECT_TRUE(paginaMostrata(p, false, 7)) << p;
        EXPECT_EQ(paginaMostrata(p, false, 0), p != PAGINA_SLD) << p;
        EXPECT_EQ(paginaMostrata(p, true, 7), p == PAGINA_SLU) << p;
    }
}
