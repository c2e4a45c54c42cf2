// The manual input of one combination: the values each load type offers,
// the cells as the kind fills them, picking a value and the totals the
// combination editor reads.
#include "LavoroEditor.h"
#include "editors/InputCombinazioneManuale.h"
#include "model/TipoCondiz.h"

#include <gtest/gtest.h>

using I = InputCombinazioneManuale;
using S = std::vector<std::string>;
using D = std::vector<double>;

namespace {

// Looks a load type up by name in the job's types and hands back a reference, so a test can change
// its factors in place before building an input; the name must be one the job holds, since the
// result is dereferenced as it comes.
TipoCondiz &tipo(ModelloEditor &l, const char *nome)
{
    return *static_cast<TipoCondiz *>(l.m.tipologie.cercaNome(nome));
}

// Columns 1 to 3 of row r.
S celle(const I &in, int r) { return {in.cella(r, 1), in.cella(r, 2), in.cella(r, 3)}; }

// One G1 (unfavourable STR 1.3, favourable 1.0) and two variables
// (unfavourable STR 1.5, favourable 0, psi0 0.7, psi1 0.5, psi2 0.3).
struct Lavoro : LavoroEditor
{
    // The factors are set before the conditions are added, and the three conditions fix the rows:
    // Peso is row 1, Folla row 2 and Neve row 3. Row 0 is the header.
    explicit Lavoro(std::int32_t metodo = STATI_LIMITE, std::int32_t normativa = NTC2008)
        : LavoroEditor(metodo, normativa, 2)
    {
        // Q gets the same factors for STR and EQU, so the variable rows read 1.50 whichever of
        // those sub-kinds is chosen. Its favourable factor is 0, so its candidates are 1.5, 0,
        // -1.5, with no -0.
        TipoCondiz &q = tipo(*this, "Q");
        q.gammaSfavStr = 1.5;
        q.gammaFavStr = 0.0;
        q.gammaSfavEqu = 1.5;
        q.gammaFavEqu = 0.0;
        // The G1 factors for EQU (1.1/0.9) are what SubKindAndKindChanges expects once EQU is
        // chosen.
        TipoCondiz &g = tipo(*this, "G1");
        g.gammaSfavEqu = 1.1;
        g.gammaFavEqu = 0.9;
        g.gammaSfavGeo = 1.0;
        g.gammaFavGeo = 1.0;
        g.gammaESlu = 1.4;
        condizione("Peso", "G1", "Solaio");
        condizione("Folla", "Q");
        condizione("Neve", "Q");
    }
    // Builds a fresh input from the job's current conditions and norm. It passes "allowable
    // stresses" whenever the method is not limit states, and the page picks the kind (0 is SLU).
    // Tests that change a factor call this again to see the change.
    I input(int modo = I::AGGIUNGI, int pagina = 0, bool torsione = false)
    {
        return I(m.condizioni, contesto().parametri().normativa, m.combinazioni.metodo() != STATI_LIMITE, torsione,
                 modo, pagina);
    }
};

} // namespace

// Each case gives a load type, a combination kind t, a sub-kind and a norm, and lists the gamma
// and psi values offered in the order the cell shows them.
TEST(InputCombinazioneManuale, CandidatesByLoadKindAndCombinationKind)
{
    LavoroEditor l;
    TipoCondiz &g = tipo(l, "G1");
    g.gammaSfavStr = 1.3;
    g.gammaFavStr = 1.0;
    g.gammaSfavEqu = 1.1;
    g.gammaFavEqu = 0.9;
    g.gammaSfavGeo = 1.0;
    g.gammaFavGeo = 0.8;
    g.gammaESlu = 1.4;
    TipoCondiz &q = tipo(l, "Q");
    q.gammaSfavStr = 1.5;
    q.gammaFavStr = 0.0;
    TipoCondiz &a = tipo(l, "A");
    a.gammaSfavStr = 1.2;
    a.gammaFavStr = 0.7;
    struct Caso
    {
        const char *tipo;
        int t, s;
        std::int32_t normativa;
        D gamma, psi;
    };
    // The seismic loads offer ±1, ±0.3 and 0, but only on kinds 1 and 5. On other kinds they offer
    // a lone 0.0, as the Ez and Ey cases show.
    const D sismici{1.0, -1.0, 0.3, -0.3, 0.0};
    const Caso casi[] = {
        {"G1", 0, SOTTOTIPO_STR, NTC2008, {1.3, 1.0}, {}},
        {"G1", 0, SOTTOTIPO_EQU, NTC2008, {1.1, 0.9}, {}},
        {"G1", 0, SOTTOTIPO_GEO, NTC2018, {1.0, 0.8}, {}},
        {"G1", 0, SOTTOTIPO_STR, NTC2005, {1.4, 1.3, 1.0}, {}}, // NTC 2005 offers gammaE SLU first
        {"G2", 2, SOTTOTIPO_STR, NTC2008, {1.0}, {}},
        {"P", 6, SOTTOTIPO_STR, NTC2008, {1.0}, {}},
        {"Q", 0, SOTTOTIPO_STR, NTC2008, {1.5, 0.0, -1.5}, {1.0, 0.7}}, // favourable 0: no -0
        {"Q", 0, SOTTOTIPO_STR, NTC2005, {1.0, 1.5, 0.0, -1.5}, {1.0, 0.7}},
        {"G1", 0, SOTTOTIPO_STR, DM96, {1.3, 1.0}, {}},
        {"Q", 4, SOTTOTIPO_STR, NTC2008, {1.0}, {1.0, 0.7}},
        {"Q", 2, SOTTOTIPO_STR, NTC2008, {1.0}, {0.5, 0.3}},
        {"Q", 1, SOTTOTIPO_STR, NTC2008, {1.0}, {0.3}},
        {"Q", 3, SOTTOTIPO_STR, NTC2008, {1.0}, {0.3}},
        {"Q", 5, SOTTOTIPO_STR, NTC2008, {1.0}, {0.3}},
        {"Q", 6, SOTTOTIPO_STR, NTC2008, {1.0}, {0.3}},
        {"A", 6, SOTTOTIPO_STR, NTC2008, {1.2, 0.7}, {}},
        {"A", 0, SOTTOTIPO_STR, NTC2008, {0.0}, {}},
        {"A", 1, SOTTOTIPO_STR, NTC2008, {0.0}, {}},
        {"Ex", 1, SOTTOTIPO_STR, NTC2008, sismici, {}},
        {"Ety", 5, SOTTOTIPO_STR, NTC2008, sismici, {}},
        {"Ez", 0, SOTTOTIPO_STR, NTC2008, {0.0}, {}},
        {"Ey", 4, SOTTOTIPO_STR, NTC2008, {0.0}, {}},
    };
    // The load type is looked up again for each case, so every case reads the factors set above.
    for (const Caso &c : casi) {
        const CandidatiCoefficienti v = valoriCoefficienti(&tipo(l, c.tipo), c.t, c.s, c.normativa);
        EXPECT_EQ(v.gamma, c.gamma) << c.tipo << " " << c.t << " " << c.s;
        EXPECT_EQ(v.psi, c.psi) << c.tipo << " " << c.t;
    }
    // A variable whose favourable factor is not 0 also offers its negative.
    q.gammaFavStr = 0.5;
    // With a favourable factor of 0.5, both signed values come first (unfavourable, then
    // favourable), followed by their negatives in the same order.
    EXPECT_EQ(valoriCoefficienti(&q, 0, SOTTOTIPO_STR, NTC2008).gamma, (D{1.5, 0.5, -1.5, -0.5}));
    // No load type: the kind "other" with every factor 0.
    EXPECT_EQ(valoriCoefficienti(nullptr, 0, SOTTOTIPO_STR, NTC2008).gamma, (D{0.0, 0.0}));
    // With no load type, kind 3 offers a single 1.0, where kind 0 offers two zeros.
    EXPECT_EQ(valoriCoefficienti(nullptr, 3, SOTTOTIPO_STR, NTC2008).gamma, D{1.0});
}

// On the SLU page the kind can be chosen and starts at 0 (static), with STR as the sub-kind.
TEST(InputCombinazioneManuale, AddFromTheSluPage)
{
    Lavoro l;
    I in = l.input();
    EXPECT_EQ(in.vociTipo(), (S{"S.L.U. statici", "S.L.U. sismici (S.L.V.)"}));
    EXPECT_TRUE(in.tipoAbilitato());
    EXPECT_EQ(in.tipo(), 0);
    EXPECT_TRUE(in.sottoTipoVisibile());
    EXPECT_EQ(I::vociSottoTipo(), (S{"EQU", "STR", "GEO"}));
    EXPECT_EQ(in.sottoTipo(), SOTTOTIPO_STR);
    EXPECT_EQ(in.righe(), 4);
    EXPECT_EQ(in.cella(1, 0), " 1) Peso - G1 - Solaio");
    EXPECT_EQ(in.cella(3, 0), " 3) Neve - Q - ");
    // A permanent load has no psi, so its total is just gamma: 1.30.
    EXPECT_EQ(celle(in, 1), (S{"1.30", " --- ", "1.30"}));
    EXPECT_EQ(celle(in, 2), (S{"1.50", "1.00", "1.50"}));
    // The total is gamma × psi to two decimals: 1.50 × 0.70 = 1.05.
    EXPECT_EQ(celle(in, 3), (S{"1.50", "0.70", "1.05"}));
    EXPECT_EQ(in.testoEtichetta(), "Inserire i coefficienti per la combinazione di carico S.L.U. statici");
    EXPECT_EQ(in.cella(0, 0), "Condizione di carico");
    EXPECT_EQ(in.cella(0, 1), "\xCE\xB3");
    EXPECT_EQ(in.cella(0, 2), "\xCF\x88" "0i");
    EXPECT_EQ(in.cella(0, 3), "Coeff. tot.");
    // Holds one optional text per condition, in the condition order.
    EXPECT_EQ(in.totali(3), (std::vector<std::optional<std::string>>{"1.30", "1.50", "1.05"}));
}

// Changing the sub-kind or the kind refills every gamma, psi and total.
TEST(InputCombinazioneManuale, SubKindAndKindChanges)
{
    Lavoro l;
    I in = l.input();
    in.cambiaSottoTipo(SOTTOTIPO_EQU);
    EXPECT_EQ(in.sottoTipo(), SOTTOTIPO_EQU);
    EXPECT_EQ(celle(in, 1), (S{"1.10", " --- ", "1.10"}));
    // Seismic: no sub-kind; every load 1.00, variables psi2.
    in.cambiaTipo(1);
    EXPECT_FALSE(in.sottoTipoVisibile());
    EXPECT_EQ(celle(in, 1), (S{"1.00", " --- ", "1.00"}));
    EXPECT_EQ(celle(in, 2), (S{"1.00", "0.30", "0.30"}));
    EXPECT_EQ(in.cella(0, 2), "\xCF\x88" "2i");
    EXPECT_EQ(in.testoEtichetta(), "Inserire i coefficienti per la combinazione di carico S.L.U. sismici (S.L.V.)");
    // Back to static: "STR" again.
    in.cambiaTipo(0);
    EXPECT_EQ(in.sottoTipo(), SOTTOTIPO_STR);
    EXPECT_EQ(celle(in, 1), (S{"1.30", " --- ", "1.30"}));
    // The static kind chosen again keeps the sub-kind.
    in.cambiaSottoTipo(SOTTOTIPO_GEO);
    // Picking static again while it is already static keeps GEO, so only a real change of kind
    // resets the sub-kind.
    in.cambiaTipo(0);
    EXPECT_EQ(in.sottoTipo(), SOTTOTIPO_GEO);
}

TEST(InputCombinazioneManuale, FromAnotherPageTheKindIsThatPages)
{
    Lavoro l;
    // Any page other than SLU fixes the kind from the page and disables the selector.
    I in = l.input(I::AGGIUNGI, 1); // frequent
    EXPECT_EQ(in.vociTipo(), (S{"S.L.U. statici", "S.L.U. sismici (S.L.V.)", "S.L.E. frequenti",
                                "S.L.E. quasi permanenti", "S.L.E. rare", "S.L.E. di danno (S.L.D.)",
                                "S.L.U. eccezionali"}));
    EXPECT_FALSE(in.tipoAbilitato());
    EXPECT_EQ(in.tipo(), 2);
    EXPECT_FALSE(in.sottoTipoVisibile());
    // On the frequent kind only the first variable takes psi1 (0.50), and every later one takes
    // psi2 (0.30).
    EXPECT_EQ(celle(in, 2), (S{"1.00", "0.50", "0.50"})); // the first variable: psi1
    EXPECT_EQ(celle(in, 3), (S{"1.00", "0.30", "0.30"})); // the others: psi2
    EXPECT_EQ(in.cella(0, 2), "\xCF\x88" "11, \xCF\x88" "2i");
    // Maps the pages 0 to 5 to the kinds; kind 1 (seismic) is reached only from the SLU page.
    const int tipi[] = {0, 2, 3, 4, 5, 6};
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(l.input(I::AGGIUNGI, p).tipo(), tipi[p]) << p;
    EXPECT_EQ(l.input(I::AGGIUNGI, 3).cella(0, 2), "\xCF\x88" "0i"); // rare
    EXPECT_EQ(l.input(I::AGGIUNGI, 5).cella(0, 2), "\xCF\x88" "2i"); // accidental
}

TEST(InputCombinazioneManuale, AllowableStressesHaveOneKind)
{
    // Under allowable stresses there is a single kind, and Folla's row gives 1.50 × 1.00 = 1.50.
    Lavoro l(TENSIONI_AMMISSIBILI, DM96);
    I in = l.input();
    EXPECT_EQ(in.vociTipo(), S{"Tensioni Ammissibili"});
    EXPECT_EQ(in.tipo(), 0);
    EXPECT_TRUE(in.tipoAbilitato());
    EXPECT_EQ(in.testoEtichetta(), "Inserire i coefficienti per la combinazione di carico Tensioni Ammissibili");
    EXPECT_EQ(celle(in, 2), (S{"1.50", "1.00", "1.50"}));
}

TEST(InputCombinazioneManuale, PickingAValue)
{
    Lavoro l;
    I in = l.input();
    // Only the gamma and psi cells of a row with something to pick have values. Names, totals, the
    // header and a permanent load's psi have none.
    EXPECT_FALSE(in.cellaConValori(1, 2)); // no psi for a permanent load
    EXPECT_FALSE(in.cellaConValori(1, 0));
    EXPECT_FALSE(in.cellaConValori(1, 3));
    EXPECT_FALSE(in.cellaConValori(0, 1));
    ASSERT_TRUE(in.cellaConValori(3, 1));
    I::ValoriCella v = in.valoriCella(3, 1);
    EXPECT_EQ(v.voci, (S{"1.50", "0.00", "-1.50"}));
    // The index selected is the one whose text matches the cell's current value.
    EXPECT_EQ(v.selezionata, 0);
    v = in.valoriCella(3, 2);
    EXPECT_EQ(v.voci, (S{"1.00", "0.70"}));
    EXPECT_EQ(v.selezionata, 1);
    // Picking a value recomputes the row's total at once: -1.50 × 0.70 = -1.05.
    in.scegliValore(3, 1, "-1.50");
    EXPECT_EQ(celle(in, 3), (S{"-1.50", "0.70", "-1.05"}));
    in.scegliValore(3, 2, "1.00");
    EXPECT_EQ(celle(in, 3), (S{"-1.50", "1.00", "-1.50"}));
    // A total of -1.50 x 0 is 0, without a sign.
    in.scegliValore(3, 2, "0.00");
    EXPECT_EQ(celle(in, 3), (S{"-1.50", "0.00", "0.00"}));
    in.scegliValore(3, 2, "1.00");
    // Picking G1's favourable 1.00 moves the selection to index 1.
    in.scegliValore(1, 1, "1.00");
    EXPECT_EQ(celle(in, 1), (S{"1.00", " --- ", "1.00"}));
    EXPECT_EQ(in.valoriCella(1, 1).selezionata, 1);
    // Of equal values the last is selected.
    tipo(l, "G1").gammaFavStr = 1.3;
    EXPECT_EQ(l.input().valoriCella(1, 1).selezionata, 1);
}

// A seismic condition gets only 0.00 under the static kind. Switching to the seismic kind opens
// its five values.
TEST(InputCombinazioneManuale, SeismicConditionsOnStaticAndSeismicKinds)
{
    Lavoro l;
    l.condizione("Sisma", "Ex");
    I in = l.input();
    EXPECT_EQ(in.valoriCella(4, 1).voci, S{"0.00"});
    EXPECT_EQ(celle(in, 4), (S{"0.00", " --- ", "0.00"}));
    in.cambiaTipo(1);
    EXPECT_EQ(in.valoriCella(4, 1).voci, (S{"1.00", "-1.00", "0.30", "-0.30", "0.00"}));
}

TEST(InputCombinazioneManuale, ModifyShowsTheTotalsItIsGiven)
{
    Lavoro l;
    // In modify mode the gamma and psi cells start as " --- " and the totals start empty.
    I in = l.input(I::MODIFICA, 0);
    EXPECT_EQ(celle(in, 2), (S{" --- ", " --- ", ""}));
    // The totals are given by position, one per listed condition, and shown as they are.
    in.impostaTotali({std::string("1.35"), std::string(""), std::string("0.75")});
    EXPECT_EQ(celle(in, 1), (S{" --- ", " --- ", "1.35"}));
    EXPECT_EQ(in.cella(2, 3), "");
    // A gamma picked for a variable whose psi shows " --- ": total 0.00
    // until a psi is picked.
    in.scegliValore(3, 1, "1.50");
    EXPECT_EQ(celle(in, 3), (S{"1.50", " --- ", "0.00"}));
    in.scegliValore(3, 2, "0.70");
    EXPECT_EQ(in.cella(3, 3), "1.05");
    // The sub-kind changes no total in this mode.
    in.cambiaSottoTipo(SOTTOTIPO_EQU);
    EXPECT_EQ(celle(in, 3), (S{" --- ", " --- ", "1.05"}));
    EXPECT_EQ(in.totali(3), (std::vector<std::optional<std::string>>{"1.35", "", "1.05"}));
}

TEST(InputCombinazioneManuale, TorsionConditionsOnlyWithTheirCoefficients)
{
    Lavoro l;
    l.condizione("Torsione X", "Etx");
    l.condizione("Sisma", "Ex");
    // Without torsion the Etx row is left out. Sisma then sits in row 4 but keeps its list number,
    // 5, in its label.
    I senza = l.input();
    EXPECT_EQ(senza.righe(), 5);
    EXPECT_EQ(senza.cella(4, 0), " 5) Sisma - Ex - ");
    EXPECT_EQ(senza.posizioneRiga(4), 4);
    EXPECT_EQ(senza.condizioneRiga(4)->nome(), "Sisma");
    // The totals go back by position; Etx has none.
    const auto t = senza.totali(5);
    EXPECT_FALSE(t[3].has_value());
    EXPECT_EQ(t[4], std::optional<std::string>("0.00"));
    // With torsion every condition is listed, giving 6 rows.
    I con = l.input(I::AGGIUNGI, 0, true);
    EXPECT_EQ(con.righe(), 6);
    EXPECT_EQ(con.cella(4, 0), " 4) Torsione X - Etx - ");
}

TEST(InputCombinazioneManuale, NoListedConditionKeepsOneEmptyRow)
{
    LavoroEditor l;
    l.condizione("T", "Etx");
    // When the only condition is a torsion one and torsion is off, the grid keeps one blank row
    // with no condition, no values and a single empty total.
    I in(l.m.condizioni, NTC2018, false, false, I::AGGIUNGI, 0);
    EXPECT_EQ(in.righe(), 2);
    EXPECT_EQ(in.condizioneRiga(1), nullptr);
    EXPECT_EQ(celle(in, 1), (S{"", "", ""}));
    EXPECT_FALSE(in.cellaConValori(1, 1));
    EXPECT_EQ(in.totali(1), std::vector<std::optional<std::string>>(1));
}

TEST(InputCombinazioneManuale, TheGridsMiniHtml)
{
    Lavoro l;
    l.condizione("A<B & C", "G2");
    I in = l.input(I::AGGIUNGI, 1);
    // The grid gives the same cells as mini HTML, with one fixed header row.
    const GrigliaTesti g = in.griglia();
    EXPECT_EQ(g.righe, 5);
    EXPECT_EQ(g.colonne, 4);
    EXPECT_EQ(g.righeFisse, 1);
    EXPECT_EQ(g.cella(0, 0), "<P align=\"center\"><FONT color=\"clBlue\">Condizione di carico</FONT></P>");
    // The header cells draw their symbols in the Symbol font.
    EXPECT_EQ(g.cella(0, 1), "<P align=\"center\"><FONT face=\"Symbol\" color=\"clBlue\">g</FONT></P>");
    EXPECT_EQ(g.cella(0, 2),
              "<P align=\"center\"><FONT face=\"Symbol\" color=\"clBlue\">y</FONT><sub><FONT face=\"Arial\" "
              "color=\"clBlue\">11</FONT></sub><FONT face=\"Arial\" color=\"clBlue\">, </FONT><FONT "
              "face=\"Symbol\" color=\"clBlue\">y</FONT><sub><FONT face=\"Arial\" color=\"clBlue\">2i</FONT></sub></P>");
    // Names are escaped, so "<" and "&" in a condition name cannot break the markup.
    EXPECT_EQ(g.cella(4, 0), " 4) A&lt;B &amp; C - G2 - ");
    EXPECT_EQ(g.cella(2, 2), "0.50");
}

TEST(InputCombinazioneManuale, ClosingWantsAKind)
{
    Lavoro l;
    I in = l.input();
    EXPECT_TRUE(in.controllaChiusura());
    EXPECT_TRUE(l.msg.messaggi.empty());
    // Kind -1 means no kind is chosen. Closing is then refused, and the refusal message goes to
    // the job's recorded messages.
    in.cambiaTipo(-1);
    EXPECT_FALSE(in.controllaChiusura());
    EXPECT_TRUE(l.msg.contiene("E' necessario inserire il tipo della combinazione"));
}
