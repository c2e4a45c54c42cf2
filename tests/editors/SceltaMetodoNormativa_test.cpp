// The method and code dialog's rules: what the job's parameters show, the
// Ordinanza box, and what OK stores and marks.
#include "editors/SceltaMetodoNormativa.h"
#include "model/ContestoProva.h"

#include <gtest/gtest.h>

namespace {

// Builds job parameters with only the method, the code and the seismic variant set; every other
// field keeps ParametriLavoro's default.
ParametriLavoro parametri(std::int32_t metodo, std::int32_t normativa, std::int32_t variante)
{
    ParametriLavoro p;
    p.metodo = metodo;
    p.normativa = normativa;
    p.formulaSismica = variante;
    return p;
}

// One expected starting state of the dialog: the choice it shows and whether the Ordinanza box is
// enabled and checked.
struct Iniziale
{
    ParametriLavoro p;
    SceltaNormativa scelta;
    bool abilitata;
    bool spuntata;
};

} // namespace

TEST(SceltaMetodoNormativa, TheJobsParametersPickTheChoice)
{
    // Method 0 gives allowable stresses whatever the code. Under method 1 the code picks the
    // choice, and only code 0 (D.M. 1996) enables the box, which is checked only when the variant
    // is 1.
    const Iniziale casi[] = {
        {parametri(1, 3, 7), SCELTA_NTC2018, false, false},
        {parametri(1, 2, 2), SCELTA_NTC2008, false, false},
        {parametri(1, 1, 1), SCELTA_NTC2005, false, false},
        {parametri(1, 0, 1), SCELTA_DM96, true, true},
        {parametri(1, 0, 0), SCELTA_DM96, true, false},
        {parametri(0, 0, 1), SCELTA_TA, false, false},
        {parametri(0, 2, 2), SCELTA_TA, false, false},
    };
    for (const Iniziale &c : casi) {
        const SceltaMetodoNormativa s(c.p);
        EXPECT_EQ(s.scelta(), c.scelta) << c.p.metodo << c.p.normativa << c.p.formulaSismica;
        EXPECT_EQ(s.ordinanzaAbilitata(), c.abilitata) << c.p.normativa;
        EXPECT_EQ(s.ordinanza(), c.spuntata) << c.p.normativa;
        // The starting values are echoed unchanged, whatever choice they led to.
        EXPECT_EQ(s.metodoIniziale(), c.p.metodo);
        EXPECT_EQ(s.normativaIniziale(), c.p.normativa);
        EXPECT_EQ(s.formulaSismicaIniziale(), c.p.formulaSismica);
    }
}

TEST(SceltaMetodoNormativa, EachChoiceStoresItsParameters)
{
    struct Caso
    {
        SceltaNormativa scelta;
        bool ordinanza;
        std::int32_t metodo, normativa, variante;
    };
    // From D.M. 1996 with Ordinanza: allowable stresses keep code and variant.
    const Caso casi[] = {
        {SCELTA_NTC2018, false, 1, 3, 7}, {SCELTA_NTC2008, false, 1, 2, 2}, {SCELTA_NTC2005, false, 1, 1, 1},
        {SCELTA_DM96, true, 1, 0, 1},     {SCELTA_DM96, false, 1, 0, 0},    {SCELTA_TA, false, 0, 0, 1},
    };
    for (const Caso &c : casi) {
        ContestoProva p;
        // Every case starts from D.M. 1996 with Ordinanza (1, 0, 1), so the allowable-stresses row
        // stores code 0 and variant 1 carried over from that job.
        p.contesto.impostaParametri(parametri(1, 0, 1));
        SceltaMetodoNormativa s(p.contesto.parametri());
        s.scegli(c.scelta, p.contesto.parametri());
        // The box is set after the choice because choosing D.M. 1996 reads the box again from the
        // job's variant.
        s.impostaOrdinanza(c.ordinanza);
        s.conferma(p.contesto);
        EXPECT_EQ(p.contesto.parametri().metodo, c.metodo) << c.scelta;
        EXPECT_EQ(p.contesto.parametri().normativa, c.normativa) << c.scelta;
        EXPECT_EQ(p.contesto.parametri().formulaSismica, c.variante) << c.scelta;
    }
}

TEST(SceltaMetodoNormativa, OkWithoutAChangeLeavesTheJobUnmarked)
{
    ContestoProva p;
    p.contesto.impostaParametri(parametri(1, 2, 2));
    const SceltaMetodoNormativa s(p.contesto.parametri());
    // conferma returns whether anything changed; with the choice read back as it was, it returns
    // false and the job stays unmarked.
    EXPECT_FALSE(s.conferma(p.contesto));
    EXPECT_FALSE(p.contesto.isDirty());
}

TEST(SceltaMetodoNormativa, FromDM96ToNTC2018MarksTheJob)
{
    ContestoProva p;
    p.contesto.impostaParametri(parametri(1, 0, 1));
    SceltaMetodoNormativa s(p.contesto.parametri());
    // Leaving D.M. 1996 disables the box, and OK stores code 3 and variant 7, as in the table
    // above.
    s.scegli(SCELTA_NTC2018, p.contesto.parametri());
    EXPECT_FALSE(s.ordinanzaAbilitata());
    EXPECT_TRUE(s.conferma(p.contesto));
    EXPECT_EQ(p.contesto.parametri().normativa, 3);
    EXPECT_EQ(p.contesto.parametri().formulaSismica, 7);
    EXPECT_TRUE(p.contesto.isDirty());
}

TEST(SceltaMetodoNormativa, AllowableStressesKeepTheCodeForLater)
{
    ContestoProva p;
    p.contesto.impostaParametri(parametri(1, 2, 2));
    {
        SceltaMetodoNormativa s(p.contesto.parametri());
        s.scegli(SCELTA_TA, p.contesto.parametri());
        // Only the method changed, and that alone marks the job.
        EXPECT_TRUE(s.conferma(p.contesto));
        EXPECT_EQ(p.contesto.parametri().metodo, 0);
        EXPECT_EQ(p.contesto.parametri().normativa, 2);
        EXPECT_EQ(p.contesto.parametri().formulaSismica, 2);
        EXPECT_TRUE(p.contesto.isDirty());
    }
    // Clearing the mark left by the first OK lets the second dialog start from an unmarked job.
    p.contesto.clearDirty();
    SceltaMetodoNormativa s(p.contesto.parametri());
    // A job of method 0 reopens as allowable stresses even though code 2 is kept.
    EXPECT_EQ(s.scelta(), SCELTA_TA);
    s.scegli(SCELTA_NTC2008, p.contesto.parametri());
    // Going back to NTC 2008 sets method 1 again; the code and variant are the ones kept since the
    // first OK.
    EXPECT_TRUE(s.conferma(p.contesto));
    EXPECT_EQ(p.contesto.parametri().metodo, 1);
    EXPECT_EQ(p.contesto.parametri().normativa, 2);
    EXPECT_EQ(p.contesto.parametri().formulaSismica, 2);
}

TEST(SceltaMetodoNormativa, TheOrdinanzaBoxKeepsItsMarkAndIsReadOnlyForDM96)
{
    ContestoProva p;
    p.contesto.impostaParametri(parametri(1, 0, 1));
    SceltaMetodoNormativa s(p.contesto.parametri());
    ASSERT_TRUE(s.ordinanza());
    // Cleared by the user: OK stores variant 0.
    s.impostaOrdinanza(false);
    {
        // A copy of the job takes this OK, so the job in p keeps variant 1 for the choices made
        // below.
        ContestoProva q;
        q.contesto.impostaParametri(p.contesto.parametri());
        s.conferma(q.contesto);
        EXPECT_EQ(q.contesto.parametri().formulaSismica, 0);
        EXPECT_TRUE(q.contesto.isDirty());
    }
    // Clicking D.M. 1996 again while the job's variant is still 1 checks it again.
    s.scegli(SCELTA_DM96, p.contesto.parametri());
    EXPECT_TRUE(s.ordinanza());
    // Other choices disable it and leave the mark as it is.
    s.scegli(SCELTA_NTC2005, p.contesto.parametri());
    EXPECT_FALSE(s.ordinanzaAbilitata());
    EXPECT_TRUE(s.ordinanza());
    s.scegli(SCELTA_TA, p.contesto.parametri());
    EXPECT_TRUE(s.ordinanza());
    // A job of variant 0: clicking D.M. 1996 never clears a mark.
    ParametriLavoro zero = parametri(1, 0, 0);
    // t's box is checked by hand. Choosing D.M. 1996 with variant 0 leaves it checked, because a
    // variant of 0 never clears the mark.
    SceltaMetodoNormativa t(zero);
    t.impostaOrdinanza(true);
    t.scegli(SCELTA_DM96, zero);
    EXPECT_TRUE(t.ordinanza());
    // u starts unchecked from variant 0 and stays unchecked after passing through NTC 2018.
    SceltaMetodoNormativa u(zero);
    u.scegli(SCELTA_NTC2018, zero);
    u.scegli(SCELTA_DM96, zero);
    EXPECT_FALSE(u.ordinanza());
}
