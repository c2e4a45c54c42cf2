// The coefficient lookup: gammaE (E), gamma favourable (F), gamma
// unfavourable (U) and psi (P) by list code, code, limit state, kind,
// leadership, wind and option, each row read off the rules by hand.
#include "model/CoefficientiCombinazione.h"

#include "LavoroGenerazione.h"
#include "model/GestCombinazioni2.h"

#include <gtest/gtest.h>

// Each row calls elaboraAsteSlAutoStat_NTC with one set of inputs and checks the four factors
// against values worked out by hand.
TEST(CoefficientiCombinazione, EveryRowOfTheRules)
{
    // L supplies the condition types through L.tipo and collects the messages that are checked at
    // the end in L.msg.
    LavoroGenerazione L(NTC2018, 7);
    // Factors chosen all different, so that each one shows where it goes.
    const Fattori var = {.fStr = 0.0, .uStr = 1.5, .fEqu = 0.05, .uEqu = 1.45, .fGeo = 0.1, .uGeo = 1.3, .psi0 = 0.7,
                         .psi1 = 0.5, .psi2 = 0.3, .psi2s = 0.25, .gESlu = 1.1, .gESle = 1.2, .fSle = 0.15,
                         .uSle = 1.05, .sotto = VAR_ALTRO};
    // The wind type differs from the variable one only in sotto, so any difference in its rows
    // comes from being wind.
    Fattori vento = var;
    vento.sotto = VAR_VENTO;
    const TipoCondiz &q = L.tipo("Q", CARICO_VAR, var);
    const TipoCondiz &w = L.tipo("W", CARICO_VAR, vento);
    const TipoCondiz &g1 = L.tipo("G1", CARICO_PP,
                                  {.fStr = 1.0, .uStr = 1.3, .fEqu = 0.9, .uEqu = 1.1, .fGeo = 0.95, .uGeo = 1.05,
                                   .gESlu = 1.1, .gESle = 1.2, .fSle = 0.9, .uSle = 1.1});
    // The two G2 types differ only in fStr, 0 against 0.8. This flips F in the rare list between 0
    // and 1.
    const TipoCondiz &g2zero = L.tipo("G2z", CARICO_PERM, {.fStr = 0.0, .uStr = 1.5});
    const TipoCondiz &g2 = L.tipo("G2", CARICO_PERM, {.fStr = 0.8, .uStr = 1.5});
    // An accidental action with only uStr set; its rows expect 1 for all four factors.
    const TipoCondiz &ad = L.tipo("Ad", CARICO_ECC, {.uStr = 1.0});

    // perche names the row in the failure trace. E, F, U and P are the expected gammaE,
    // favourable, unfavourable and psi factors.
    struct Caso
    {
        const char *perche;
        std::int32_t normativa;
        const TipoCondiz *tipo;
        std::int32_t codice;
        int tipoSlu;
        bool guida, vento, ometti;
        double E, F, U, P;
    };
    // Read a row as: rules, type, list code, limit state, then guida, vento and ometti, then E, F,
    // U and P. For example, the second row is a non-leading Q under NTC2018 in SLU STR. It takes F
    // from fStr (0.0), U from uStr (1.5) and P from psi0 (0.7). E is 1 because gammaE SLU applies
    // only under NTC 2005.
    const Caso casi[] = {
        // SLU: STR, EQU, GEO factors; gammaE SLU only under NTC 2005.
        {"SLU STR leading variable", NTC2018, &q, LISTA_SLU, SLU_STR, true, false, false, 1, 0.0, 1.5, 1},
        {"SLU STR other variable: psi0", NTC2018, &q, LISTA_SLU, SLU_STR, false, false, false, 1, 0.0, 1.5, 0.7},
        {"SLU EQU NTC 2005: gammaE SLU", NTC2005, &q, LISTA_SLU, SLU_EQU, false, false, false, 1.1, 0.05, 1.45, 0.7},
        {"SLU GEO NTC 2008", NTC2008, &q, LISTA_SLU, SLU_GEO, false, false, false, 1, 0.1, 1.3, 0.7},
        {"SLU GEO G1", NTC2008, &g1, LISTA_SLU, SLU_GEO, false, false, false, 1, 0.95, 1.05, 1},
        {"SLU no limit state: factors 1", DM96, &g1, LISTA_SLU, SLU_NESSUNO, false, false, false, 1, 1, 1, 1},
        {"SLU wind flag: other wind 0", DM96, &w, LISTA_SLU, SLU_STR, false, true, false, 1, 0.0, 1.5, 0},
        {"SLU wind flag: leading wind 1", DM96, &w, LISTA_SLU, SLU_STR, true, true, false, 1, 0.0, 1.5, 1},
        {"SLU no wind flag: other wind psi0", DM96, &w, LISTA_SLU, SLU_STR, false, false, false, 1, 0.0, 1.5, 0.7},
        {"SLU wind flag: other variable psi0", DM96, &q, LISTA_SLU, SLU_STR, false, true, false, 1, 0.0, 1.5, 0.7},
        // Rare: F 0 for variables and G2 with favourable STR 0, else 1.
        {"rare leading variable", NTC2018, &q, LISTA_SLE_RARA, SLU_NESSUNO, true, false, false, 1, 0, 1, 1},
        {"rare other variable: psi0", NTC2018, &q, LISTA_SLE_RARA, SLU_NESSUNO, false, false, false, 1, 0, 1, 0.7},
        {"rare G1", NTC2018, &g1, LISTA_SLE_RARA, SLU_NESSUNO, false, false, false, 1, 1, 1, 1},
        {"rare G2 favourable STR 0", NTC2018, &g2zero, LISTA_SLE_RARA, SLU_NESSUNO, false, false, false, 1, 0, 1, 1},
        {"rare G2 favourable STR 0.8", NTC2018, &g2, LISTA_SLE_RARA, SLU_NESSUNO, false, false, false, 1, 1, 1, 1},
        {"rare NTC 2005 variable: SLE factors", NTC2005, &q, LISTA_SLE_RARA, SLU_NESSUNO, false, false, false, 1.2,
         0.15, 1.05, 0.7},
        {"rare NTC 2005 G1", NTC2005, &g1, LISTA_SLE_RARA, SLU_NESSUNO, false, false, false, 1.2, 0.9, 1.1, 1},
        {"rare wind flag has no effect", DM96, &w, LISTA_SLE_RARA, SLU_NESSUNO, false, true, false, 1, 0, 1, 0.7},
        // Frequent: leader psi1, other psi2. Quasi-permanent and accidental: psi2.
        {"frequent leader psi1", NTC2018, &q, LISTA_SLE_FREQUENTE, SLU_NESSUNO, true, false, false, 1, 0, 1, 0.5},
        {"frequent other psi2", NTC2018, &q, LISTA_SLE_FREQUENTE, SLU_NESSUNO, false, false, false, 1, 0, 1, 0.3},
        {"quasi-permanent leader psi2", NTC2018, &q, LISTA_SLE_QUASI_PERMANENTE, SLU_NESSUNO, true, false, false, 1,
         0, 1, 0.3},
        {"accidental leader psi2", NTC2018, &q, LISTA_SLU_ECCEZIONALE, SLU_STR, true, false, false, 1, 0, 1, 0.3},
        {"accidental action", NTC2018, &ad, LISTA_SLU_ECCEZIONALE, SLU_STR, false, false, false, 1, 1, 1, 1},
        {"accidental NTC 2005 gammaE SLE", NTC2005, &g1, LISTA_SLU_ECCEZIONALE, SLU_STR, false, false, false, 1.2,
         0.9, 1.1, 1},
        // Allowable stresses: 1 everywhere but F of variables (and of G2
        // with the option) and psi0 of the other variables; with the wind
        // flag (seismic combinations) wind is 0, leading or not.
        {"allowable leading variable", DM96, &q, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, true, true, false, 1, 0, 1, 1},
        {"allowable static: other wind psi0", DM96, &w, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, false, false, false, 1,
         0, 1, 0.7},
        {"allowable static: leading wind 1", DM96, &w, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, true, false, false, 1, 0,
         1, 1},
        {"allowable seismic: other wind 0", DM96, &w, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, false, true, false, 1, 0,
         1, 0},
        {"allowable seismic: leading wind 0 too", DM96, &w, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, true, true, false, 1,
         0, 1, 0},
        {"allowable seismic: other variable psi0", DM96, &q, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, false, true, false,
         1, 0, 1, 0.7},
        {"allowable G2 omitted", DM96, &g2, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, false, false, true, 1, 0, 1, 1},
        {"allowable G2 kept", DM96, &g2, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, false, false, false, 1, 1, 1, 1},
        {"allowable G1 with the option", DM96, &g1, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, false, false, true, 1, 1, 1,
         1},
        {"allowable under NTC 2005: no gammaE", NTC2005, &g1, LISTA_TENSIONI_AMMISSIBILI, SLU_STR, false, false,
         false, 1, 1, 1, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.perche);
        // A fresh ParametriLavoro for each row, so only normativa and the omit option differ from
        // its defaults.
        ParametriLavoro par;
        par.normativa = c.normativa;
        par.opzioneOmettiFavorevoli = c.ometti;
        // The condition index equals the leader index, 3, when guida is set and is 5 otherwise.
        // The pair of indices tells the function whether the type leads.
        const int leader = 3;
        const FattoriCoefficiente f =
            elaboraAsteSlAutoStat_NTC(par, leader, c.guida ? leader : 5, *c.tipo, c.codice, c.tipoSlu, c.vento);
        // Exact comparison requires each factor to come out as the stored number itself, 0 or 1.
        EXPECT_EQ(f.E, c.E);
        EXPECT_EQ(f.F, c.F);
        EXPECT_EQ(f.U, c.U);
        EXPECT_EQ(f.P, c.P);
    }
    // No row of the table may raise a message.
    EXPECT_TRUE(L.msg.messaggi.empty());

    // A list code without rules: the internal error, then factors 1.
    for (std::int32_t codice : {std::int32_t(LISTA_SLD), 7, -1}) {
        // Clearing before each code makes the single counted message belong to that code alone.
        L.msg.svuota();
        const FattoriCoefficiente f = elaboraAsteSlAutoStat_NTC(ParametriLavoro{}, 0, 0, q, codice, SLU_STR, true);
        EXPECT_EQ(f.E, 1.0);
        EXPECT_EQ(f.F, 1.0);
        EXPECT_EQ(f.U, 1.0);
        EXPECT_EQ(f.P, 1.0);
        ASSERT_EQ(L.msg.messaggi.size(), 1u);
        // The report is a Segnalazione with no flags, and its text names the function followed by
        // an opening parenthesis.
        EXPECT_EQ(L.msg.messaggi[0].tipo, MessaggioRegistrato::Segnalazione);
        EXPECT_EQ(L.msg.messaggi[0].flags, 0u);
        EXPECT_NE(L.msg.messaggi[0].testo.find("elaboraAsteSlAutoStat_NTC("), std::string::npos);
    }
}
