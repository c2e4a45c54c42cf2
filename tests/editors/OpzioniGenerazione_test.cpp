// The generation options without widgets: the boxes of each condition, the
// contemporaneity matrix, the seismic gamma and the options, the generation
// into the editor's working lists and what closing stores.
#include "LavoroEditor.h"
#include "editors/EditorCombinazioni.h"
#include "editors/FileContemporaneita.h"
#include "editors/InputCombinazioni.h"
#include "editors/OpzioniGenerazione.h"
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

using P = EditorCombinazioni;
using O = OpzioniGenerazione;
using B = std::array<bool, 3>;

namespace {
PassiGenerazione soloStr()
{
    PassiGenerazione p;
    p.str = true;
    return p;
}
} // namespace

TEST(OpzioniGenerazione, RowBoxesFollowTheKindTheVariantAndTheTorsionOption)
{
    const struct
    {
        const char *tipo;
        std::int32_t variante;
        bool torsione;
        B caselle;
    } casi[] = {
        {"G1", 7, false, {true, true, true}},   {"Q", 0, false, {true, true, true}},
        {"Ex", 7, false, {true, false, true}},  {"Ez", 7, false, {true, false, true}},
        {"Ez", 0, false, {false, false, false}}, {"Etx", 7, false, {false, false, false}},
        {"Ety", 7, true, {true, false, true}},
    };
    for (const auto &c : casi) {
        LavoroEditor l(STATI_LIMITE, c.variante == 0 ? DM96 : NTC2018, c.variante);
        {
            OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
            nuoveOpzioni.coeffTorsione = c.torsione;
            l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        l.condizione("C1", "G1");
        l.condizione("X", c.tipo);
        P e(l.m);
        O o(e);
        EXPECT_EQ(o.caselle(1), c.caselle) << c.tipo << " " << c.variante << " " << c.torsione;
    }
}

TEST(OpzioniGenerazione, BoxesStartFromTheConditionsAndGiveTheFlags)
{
    LavoroEditor l;
    Condizione2 &a = l.condizione("Peso", "G1", "Solai");
    a.attiva = 1;
    a.favSfav = 0;
    a.cambioSegno = 1;
    Condizione2 &b = l.condizione("Sisma", "Ex");
    b.attiva = 1;
    b.favSfav = 1; // no box: the flag gives 0
    l.condizione("Tors", "Etx").attiva = 1;
    P e(l.m);
    O o(e);
    EXPECT_EQ(o.numeroCondizioni(), 3);
    EXPECT_EQ(o.testoCondizione(0), " 1) Peso - G1 - Solai");
    EXPECT_TRUE(o.spunta(0, O::ATTIVA));
    EXPECT_FALSE(o.spunta(0, O::FAV_SFAV));
    EXPECT_TRUE(o.spunta(0, O::SEGNO));
    FlagCondizioni f = o.flagCondizioni();
    EXPECT_EQ(f[0].attiva, 1);
    EXPECT_EQ(f[0].favSfav, 0);
    EXPECT_EQ(f[0].cambioSegno, 1);
    EXPECT_EQ(f[1].attiva, 1);
    EXPECT_EQ(f[1].favSfav, 0);
    EXPECT_EQ(f[2].attiva, 0) << "Etx without torsion coefficients has no box";
    EXPECT_EQ(f[3].attiva, 0);
    // "Tutti" and "Nessuno" of a column.
    o.impostaColonna(O::FAV_SFAV, true);
    o.impostaColonna(O::ATTIVA, false);
    f = o.flagCondizioni();
    EXPECT_EQ(f[0].favSfav, 1);
    EXPECT_EQ(f[1].favSfav, 0);
    EXPECT_EQ(f[0].attiva, 0);
    EXPECT_EQ(f[1].attiva, 0);
    // The conditions keep their own flags.
    EXPECT_EQ(a.attiva, 1);
    EXPECT_EQ(a.favSfav, 0);
}

TEST(OpzioniGenerazione, ContemporaneityBoxesStoreBothEntries)
{
    LavoroEditor l(STATI_LIMITE, DM96, 0);
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    l.condizione("C", "Q");
    l.condizione("S", "Ex");
    P e(l.m);
    O o(e);
    EXPECT_EQ(o.selezionata(), 0);
    EXPECT_EQ(o.titoloContemporanee(), "Condizioni di carico contemporanee a A");
    EXPECT_TRUE(o.rigaContemporaneaVuota(0));
    EXPECT_FALSE(o.haCasellaContemporanea(0));
    EXPECT_TRUE(o.haCasellaContemporanea(1));
    EXPECT_FALSE(o.haCasellaContemporanea(3)) << "seismic kinds under variant 0";
    EXPECT_TRUE(o.contemporanea(1));
    // B cleared for A.
    o.aggiornaContemporanee({true, false, true, true});
    EXPECT_EQ(o.matrice()[0][1], 0);
    EXPECT_EQ(o.matrice()[1][0], 0);
    EXPECT_EQ(o.matrice()[0][2], 1);
    EXPECT_EQ(o.matrice()[0][0], 1) << "the own row has no box: left as it was";
    EXPECT_EQ(o.matrice()[0][3], 1) << "a row without a box: left as it was";
    EXPECT_EQ(o.matrice()[3][0], 1);
    // Selecting B shows A cleared.
    o.seleziona(1);
    EXPECT_EQ(o.titoloContemporanee(), "Condizioni di carico contemporanee a B");
    EXPECT_FALSE(o.contemporanea(0));
    EXPECT_TRUE(o.contemporanea(2));
    o.impostaTutteContemporanee(false);
    EXPECT_EQ(o.matrice()[1][2], 0);
    EXPECT_EQ(o.matrice()[2][1], 0);
    o.tutteContemporanee();
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(o.contemporanea(p));
}

TEST(OpzioniGenerazione, RowsWithoutABoxKeepTheirEntries)
{
    // D.M. 1996 without Ordinanza: Ex and Ey have no box. No click, "Tutti"
    // or "Nessuno" for G may keep them out of G's combinations, nor let in
    // a pair the file kept apart.
    for (const bool tutti : {true, false}) {
        LavoroEditor l(STATI_LIMITE, DM96, 0);
        l.condizione("G", "G1");
        l.condizione("Q", "Q");
        l.condizione("Ex", "Ex");
        l.condizione("Ey", "Ey");
        MatriceContemporaneita m = matriceTutteContemporanee();
        m[2][3] = m[3][2] = 0;
        ASSERT_TRUE(scriviMatriceContemporaneita(percorsoContemporaneita(l.contesto()), m));
        P e(l.m);
        O o(e);
        o.aggiornaContemporanee({false, false, false, false}); // a click clearing Q
        o.impostaTutteContemporanee(tutti);
        o.seleziona(1);
        o.impostaTutteContemporanee(!tutti);
        EXPECT_EQ(o.matrice()[0][1], tutti ? 0 : 1);
        for (int a : {0, 1, 2, 3}) {
            for (int b : {2, 3}) {
                if (a != b) {
                    EXPECT_EQ(o.matrice()[std::size_t(a)][std::size_t(b)], m[std::size_t(a)][std::size_t(b)])
                        << a << "," << b << " tutti " << tutti;
                }
            }
        }
        // What is saved with a generation keeps them too.
        o.genera(1.0, {false, false, false}, soloStr());
        MatriceContemporaneita salvata{};
        EXPECT_TRUE(leggiMatriceContemporaneita(percorsoContemporaneita(l.contesto()), salvata));
        EXPECT_EQ(salvata[0][2], 1);
        EXPECT_EQ(salvata[3][0], 1);
        EXPECT_EQ(salvata[2][3], 0);
    }
}

TEST(OpzioniGenerazione, TheMatrixComesFromTheJobsFile)
{
    LavoroEditor l;
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    MatriceContemporaneita m = matriceTutteContemporanee();
    m[0][1] = m[1][0] = 0;
    ASSERT_TRUE(scriviMatriceContemporaneita(percorsoContemporaneita(l.contesto()), m));
    P e(l.m);
    O o(e);
    EXPECT_FALSE(o.contemporanea(1));
}

// Conditions moved since the file was written: the dialog shows each pair
// as the file holds it for those two conditions; the generation writes the
// file by the new positions, and from then on it is read as it is.
// A run cancelled or stopped at the ceiling leaves the working lists as
// they were and fills no grid again; the dialog still closes as after any
// generation.
TEST(OpzioniGenerazione, ARunCancelledOrAtTheCeilingFillsNoGrid)
{
    for (FermataGenerazione attesa : {FermataGenerazione::ANNULLATA, FermataGenerazione::TETTO}) {
        LavoroEditor l;
        l.condizione("A", "G1");
        l.condizione("B", "Q");
        l.combinazione(DatiCombiGlob::SLU, {7.0, 7.0});
        P e(l.m);
        O o(e);
        PassiGenerazione passi;
        passi.str = passi.rara = true;
        if (attesa == FermataGenerazione::TETTO)
            l.m.combinazioni.impostaTettoCombinazioni(2);
        const O::Esito esito = o.genera(1.0, o.opzioniLavoro(), passi, [&](std::int64_t) {
            return attesa != FermataGenerazione::ANNULLATA;
        });
        EXPECT_EQ(esito.fermata, attesa);
        EXPECT_FALSE(esito.completa);
        EXPECT_TRUE(esito.pagineRiempite.empty());
        EXPECT_EQ(esito.eliminate, 0);
        EXPECT_EQ(e.listaLavoro(P::PAGINA_SLU).contaElementi(), 1);
        EXPECT_TRUE(e.listaLavoro(P::PAGINA_RARA).isVuota());
        EXPECT_TRUE(o.generata());
    }
}

TEST(OpzioniGenerazione, TheMatrixFollowsConditionsThatMoved)
{
    LavoroEditor l;
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    l.condizione("C", "Q");
    MatriceContemporaneita m = matriceTutteContemporanee();
    m[0][1] = m[1][0] = 0; // A and B apart
    const std::string percorso = percorsoContemporaneita(l.contesto());
    ASSERT_TRUE(scriviMatriceContemporaneita(percorso, m));
    // A renamed and moved to the end, B first, C deleted.
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    v[0].nome = "A2";
    ASSERT_TRUE(l.m.condizioni.sostituisciCondizioni({v[1], v[0]}));
    l.m.condizioni.assegnaTipologie();
    {
        P e(l.m);
        O o(e);
        EXPECT_EQ(o.matrice()[0][1], 0);
        EXPECT_EQ(o.matrice()[1][0], 0);
        o.seleziona(1);
        EXPECT_FALSE(o.contemporanea(0));
        o.genera(1.0, o.opzioniLavoro(), soloStr());
        o.chiudi(1.0, o.opzioniLavoro());
    }
    EXPECT_TRUE(l.m.condizioni.posizioniContemporaneita().empty());
    MatriceContemporaneita scritta;
    ASSERT_TRUE(leggiMatriceContemporaneita(percorso, scritta));
    EXPECT_EQ(scritta[0][1], 0);
    EXPECT_EQ(scritta[0][2], 1);
    EXPECT_EQ(scritta[1][2], 1);
}

// After the conditions changed, a generation's choice is not written over
// the file, which still goes by the saved conditions' positions: it waits
// in the list for the job's save, and the options show it meanwhile. A job
// closed without saving keeps a file that fits its saved conditions.
TEST(OpzioniGenerazione, AChoiceMadeAfterTheConditionsChangedWaitsForTheSave)
{
    LavoroEditor l;
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    l.condizione("C", "Q");
    MatriceContemporaneita m = matriceTutteContemporanee();
    m[0][1] = m[1][0] = 0; // A and B apart
    const std::string percorso = percorsoContemporaneita(l.contesto());
    ASSERT_TRUE(scriviMatriceContemporaneita(percorso, m));
    const std::string prima = leggiFile(percorso);
    // C moved first: C, A, B.
    std::vector<DatiCondizione> v = l.m.condizioni.datiCondizioni();
    ASSERT_TRUE(l.m.condizioni.sostituisciCondizioni({v[2], v[0], v[1]}));
    l.m.condizioni.assegnaTipologie();
    {
        P e(l.m);
        O o(e);
        o.seleziona(0);
        o.aggiornaContemporanee({true, false, true}); // C apart from A
        EXPECT_TRUE(o.genera(1.0, o.opzioniLavoro(), soloStr()).matriceScritta);
        o.chiudi(1.0, o.opzioniLavoro());
    }
    EXPECT_EQ(leggiFile(percorso), prima);
    const MatriceContemporaneita *attesa = l.m.condizioni.matriceInAttesa();
    ASSERT_NE(attesa, nullptr);
    EXPECT_EQ((*attesa)[0][1], 0); // C and A
    EXPECT_EQ((*attesa)[1][2], 0); // A and B, in their new places
    EXPECT_EQ((*attesa)[0][2], 1);
    EXPECT_TRUE(l.m.condizioni.posizioniContemporaneita().empty());
    {
        P e(l.m);
        O o(e);
        o.seleziona(0);
        EXPECT_FALSE(o.contemporanea(1));
        EXPECT_TRUE(o.contemporanea(2));
    }
    // Emptying the list (another job) drops it.
    l.m.condizioni.eliminaTutte();
    EXPECT_EQ(l.m.condizioni.matriceInAttesa(), nullptr);
}

TEST(OpzioniGenerazione, AllowableStressesReadCodeAndVariantZeroWhileOpen)
{
    LavoroEditor l(TENSIONI_AMMISSIBILI, NTC2008, 2);
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    P e(l.m);
    {
        O o(e);
        EXPECT_TRUE(o.tensioniAmmissibili());
        EXPECT_EQ(l.contesto().parametri().normativa, 0);
        EXPECT_EQ(l.contesto().parametri().formulaSismica, 0);
        EXPECT_TRUE(o.gammaModificabile());
        EXPECT_EQ(o.gammaSismico(), l.contesto().parametri().gammaSismicoDM96);
        o.chiudi(1.5, o.opzioniLavoro());
        EXPECT_EQ(l.contesto().parametri().normativa, NTC2008);
        EXPECT_EQ(l.contesto().parametri().formulaSismica, 2);
    }
    // Also when the options go without closing.
    {
        O o(e);
    }
    EXPECT_EQ(l.contesto().parametri().normativa, NTC2008);
    EXPECT_EQ(l.contesto().parametri().formulaSismica, 2);
    EXPECT_FALSE(l.contesto().isDirty());
}

TEST(OpzioniGenerazione, SeismicGammaByVariant)
{
    const struct
    {
        std::int32_t normativa, variante;
        bool modificabile;
        double gamma;
    } casi[] = {{DM96, 0, true, 1.5}, {DM96, 1, true, 1.0}, {NTC2008, 2, false, 1.0}, {NTC2018, 7, false, 1.0}};
    for (const auto &c : casi) {
        LavoroEditor l(STATI_LIMITE, c.normativa, c.variante);
        {
            ParametriLavoro nuoviParametri = l.contesto().parametri();
            nuoviParametri.gammaSismicoDM96 = 1.5;
            nuoviParametri.gammaSismicoOrd = 1.0;
            l.contesto().impostaParametri(nuoviParametri);
        }
        l.condizione("A", "G1");
        l.condizione("B", "Q");
        P e(l.m);
        O o(e);
        EXPECT_EQ(o.gammaModificabile(), c.modificabile) << c.variante;
        EXPECT_EQ(o.gammaSismico(), c.gamma) << c.variante;
    }
}

TEST(OpzioniGenerazione, GenerationFillsTheWorkingListsAndOnlyTheChosenGrids)
{
    LavoroEditor l;
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    l.combinazione(DatiCombiGlob::SLU, {7.0, 7.0});
    P e(l.m);
    O o(e);
    o.aggiornaContemporanee({false, false});
    PassiGenerazione passi;
    passi.rara = true;
    const O::Esito esito = o.genera(1.0, {false, true, true}, passi);
    EXPECT_TRUE(esito.completa);
    EXPECT_EQ(esito.pagineRiempite, std::vector<int>{P::PAGINA_RARA});
    EXPECT_GT(e.listaLavoro(P::PAGINA_RARA).contaElementi(), 0);
    EXPECT_EQ(e.griglia(P::PAGINA_RARA).colonne(), e.listaLavoro(P::PAGINA_RARA).contaElementi());
    EXPECT_EQ(e.griglia(P::PAGINA_SLU).colonne(), 1);
    // The job's lists are not touched; the options are stored.
    EXPECT_EQ(l.m.combinazioni.rara().contaElementi(), 0);
    EXPECT_EQ(l.contesto().parametri().opzioneAnnullaVariabili, 0);
    EXPECT_EQ(l.contesto().parametri().opzioneOmettiFavorevoli, 1);
    EXPECT_EQ(l.contesto().parametri().opzioneG1G2Insieme, 1);
    // The matrix went to its file.
    MatriceContemporaneita m{};
    EXPECT_TRUE(leggiMatriceContemporaneita(percorsoContemporaneita(l.contesto()), m));
    EXPECT_EQ(m[0][1], 0);
    EXPECT_EQ(m[1][0], 0);
    EXPECT_EQ(m[1][2], 1);
    EXPECT_TRUE(o.generata());
}

// The torsion mode of a generation goes with the lists it made: the
// editor's OK gives it to the job. A later run whose seismic combinations
// would follow the other mode (the option switched since) is refused and
// told; a run without seismic combinations keeps the mode.
TEST(OpzioniGenerazione, TheTorsionModeGoesWithTheCombinationsItMade)
{
    LavoroEditor l;
    for (const auto &[nome, tipo] : {std::pair{"G", "G1"}, {"SX", "Ex"}, {"TX", "Etx"}})
        l.condizione(nome, tipo).attiva = 1;
    PassiGenerazione sismica;
    sismica.sismica = true;
    auto generaEConferma = [&](const PassiGenerazione &passi, O::Esito &esito) {
        inputCombinazioni(l.m, 0, [&](P &e) {
            O o(e);
            esito = o.genera(1.0, o.opzioniLavoro(), passi);
            o.chiudi(1.0, o.opzioniLavoro());
            return true;
        });
    };

    {
        OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
        nuoveOpzioni.coeffTorsione = 1;
        l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    O::Esito esito;
    generaEConferma(sismica, esito);
    ASSERT_TRUE(esito.completa);
    ASSERT_GT(l.m.combinazioni.slu().contaElementi(), 0);
    EXPECT_EQ(l.m.combinazioni.modoTorsione(), ModoTorsione::NEI_COEFFICIENTI);
    EXPECT_TRUE(l.contesto().isDirty());

    // The option switched off: the seismic run is refused, nothing changes.
    {
        OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
        nuoveOpzioni.coeffTorsione = 0;
        l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    const auto prima = ModelloEditor::coefficienti(l.m.combinazioni.slu(), 3);
    l.msg.svuota();
    generaEConferma(sismica, esito);
    EXPECT_FALSE(esito.completa);
    EXPECT_EQ(esito.fermata, FermataGenerazione::ANNULLATA);
    EXPECT_TRUE(l.msg.contiene("\"Calcola i coefficienti anche per Etx e Ety\" attiva, che ora è disattivata"));
    EXPECT_EQ(ModelloEditor::coefficienti(l.m.combinazioni.slu(), 3), prima);
    EXPECT_EQ(l.m.combinazioni.modoTorsione(), ModoTorsione::NEI_COEFFICIENTI);

    // Serviceability combinations mix with any mode.
    PassiGenerazione rare;
    rare.rara = true;
    generaEConferma(rare, esito);
    EXPECT_TRUE(esito.completa);
    EXPECT_GT(l.m.combinazioni.rara().contaElementi(), 0);
    EXPECT_EQ(l.m.combinazioni.modoTorsione(), ModoTorsione::NEI_COEFFICIENTI);

    // Once every combination is gone the lists have no mode, and the next
    // seismic run takes the option's.
    inputCombinazioni(l.m, 0, [&](P &e) {
        for (int p = 0; p < P::kPagine; ++p)
            e.riempiGriglia(p, GestCombinazioni2(l.contesto(), &l.m.condizioni, e.codiceLista(p)));
        return true;
    });
    EXPECT_EQ(l.m.combinazioni.slu().contaElementi(), 0);
    EXPECT_EQ(l.m.combinazioni.modoTorsione(), ModoTorsione::NON_REGISTRATO);
    generaEConferma(sismica, esito);
    EXPECT_TRUE(esito.completa);
    EXPECT_EQ(l.m.combinazioni.modoTorsione(), ModoTorsione::SEPARATA);
}

TEST(OpzioniGenerazione, RemovedCombinationsAreTold)
{
    LavoroEditor l;
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    P e(l.m);
    {
        O o(e);
        const O::Esito prima = o.genera(1.0, o.opzioniLavoro(), soloStr());
        ASSERT_EQ(prima.eliminate, 0);
        EXPECT_FALSE(l.msg.contiene("Sono state eliminate"));
        EXPECT_EQ(prima.pagineRiempite, std::vector<int>{P::PAGINA_SLU});
    }
    const int generate = e.griglia(P::PAGINA_SLU).colonne();
    ASSERT_GT(generate, 0);
    // The same run again: every earlier combination has a later twin.
    O o(e);
    const O::Esito seconda = o.genera(1.0, o.opzioniLavoro(), soloStr());
    EXPECT_EQ(seconda.eliminate, generate);
    EXPECT_TRUE(l.msg.contiene("Sono state eliminate " + std::to_string(generate) +
                               " combinazioni con coefficienti identici o nulli."));
    EXPECT_EQ(e.griglia(P::PAGINA_SLU).colonne(), generate);
}

TEST(OpzioniGenerazione, TheGammaOfTheVariantIsStoredAndUsed)
{
    LavoroEditor l(STATI_LIMITE, DM96, 1);
    l.condizione("A", "G1");
    l.condizione("S", "Ex");
    P e(l.m);
    O o(e);
    PassiGenerazione passi;
    passi.sismica = true;
    o.genera(2.5, o.opzioniLavoro(), passi);
    EXPECT_EQ(l.contesto().parametri().gammaSismicoOrd, 2.5);
    double massimo = 0.0;
    for (const VistaCombinazione c : e.listaLavoro(P::PAGINA_SLU).combinazioni())
        massimo = std::max(massimo, std::fabs(c.coeff(1)));
    EXPECT_DOUBLE_EQ(massimo, 2.5);

    // NTC 2018: the edit plays no part, gamma is 1.
    LavoroEditor n;
    n.condizione("A", "G1");
    n.condizione("S", "Ex");
    P en(n.m);
    O on(en);
    on.genera(2.5, on.opzioniLavoro(), passi);
    massimo = 0.0;
    for (const VistaCombinazione c : en.listaLavoro(P::PAGINA_SLU).combinazioni())
        massimo = std::max(massimo, std::fabs(c.coeff(1)));
    EXPECT_DOUBLE_EQ(massimo, 1.0);
    EXPECT_EQ(n.contesto().parametri().gammaSismicoDM96, 1.5);
    EXPECT_EQ(n.contesto().parametri().gammaSismicoOrd, 1.0);
}

TEST(OpzioniGenerazione, ClosingStoresAndMarksOnlyAfterAGeneration)
{
    const struct
    {
        bool genera;
        bool cambia;
        bool sporco;
    } casi[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto &c : casi) {
        LavoroEditor l(STATI_LIMITE, DM96, 0);
        l.condizione("A", "G1");
        l.condizione("B", "Q");
        l.contesto().clearDirty();
        const ParametriLavoro prima = l.contesto().parametri();
        P e(l.m);
        O o(e);
        const double gamma = o.gammaSismico();
        O::Opzioni opzioni = o.opzioniLavoro();
        if (c.genera)
            o.genera(gamma, opzioni, soloStr());
        if (c.cambia)
            opzioni[O::G1_G2_INSIEME] = !opzioni[O::G1_G2_INSIEME];
        o.chiudi(gamma, opzioni);
        EXPECT_EQ(l.contesto().isDirty(), c.sporco) << c.genera << c.cambia;
        EXPECT_EQ(l.contesto().parametri().opzioneG1G2Insieme != prima.opzioneG1G2Insieme, c.genera && c.cambia);
    }
    // A changed gamma marks the job too.
    LavoroEditor l(STATI_LIMITE, DM96, 0);
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    l.contesto().clearDirty();
    P e(l.m);
    O o(e);
    o.genera(2.0, o.opzioniLavoro(), soloStr());
    o.chiudi(2.0, o.opzioniLavoro());
    EXPECT_TRUE(l.contesto().isDirty());
    EXPECT_EQ(l.contesto().parametri().gammaSismicoDM96, 2.0);
}

TEST(OpzioniGenerazione, AMatrixThatCannotBeWrittenIsTold)
{
    LavoroEditor l;
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    P e(l.m);
    O o(e);
    l.contesto().impostaCartellaLavoro(l.p.dir.file("manca/"));
    const O::Esito esito = o.genera(1.0, o.opzioniLavoro(), soloStr());
    EXPECT_FALSE(esito.matriceScritta);
    EXPECT_TRUE(l.msg.contiene("Impossibile scrivere il file: " + l.p.dir.file("manca/indiceCont.din")));
}

// A matrix file that is there but cannot be read is told when the options
// open (a generation would write the boxes shown over it); a missing one
// is no news.
TEST(OpzioniGenerazione, AMatrixThatCannotBeReadIsTold)
{
    LavoroEditor l;
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    P e(l.m);
    {
        O o(e);
        EXPECT_TRUE(l.msg.messaggi.empty());
    }
    const std::string percorso = percorsoContemporaneita(l.contesto());
    ASSERT_EQ(::mkdir(percorso.c_str(), 0755), 0);
    O o(e);
    EXPECT_TRUE(l.msg.contiene("Impossibile leggere il file " + percorso)) << l.msg.messaggi.size();
    EXPECT_TRUE(o.contemporanea(1));
}

TEST(OpzioniGenerazione, TheArchiveAddsTheSeismicLoadTypesAndResolvesTheConditions)
{
    LavoroEditor l;
    l.condizione("A", "G1");
    l.condizione("B", "Q");
    l.m.tipologie.eliminaNome("Ety");
    l.contesto().clearDirty();
    P e(l.m);
    O o(e);
    o.archivio();
    EXPECT_EQ(l.m.tipologie.contaTipo(CARICO_ETY), 1);
    EXPECT_TRUE(l.contesto().isDirty());
}

TEST(AspettoGenerazione, PicturesAndBoxesByMode)
{
    {
        const AspettoGenerazione a = aspettoGenerazione(STATI_LIMITE, NTC2018, 7, false, false);
        EXPECT_EQ(a.immagineSlu, FORMULA_FSLU08);
        EXPECT_EQ(a.immagineSld, FORMULA_FSISM08);
        EXPECT_EQ(a.immagineCombE, FORMULA_COMB_E_FORM);
        EXPECT_EQ(a.immagineEcc, FORMULA_ECC_FORM);
        EXPECT_EQ(a.immagineEtxEx, FORMULA_NESSUNA);
        EXPECT_TRUE(a.casellaSld.visibile);
        EXPECT_EQ(a.testoStr, "Slu Statiche STR");
        EXPECT_EQ(a.testoNota, "Dalle combinazioni sle verranno escluse le condizioni di tipo sismico");
        EXPECT_EQ(a.testoConCoeff, "con coefficienti 1.0, 0.3, 0.3 a rotazione e cambio di segno");
    }
    {
        const AspettoGenerazione a = aspettoGenerazione(STATI_LIMITE, NTC2005, 1, true, true);
        EXPECT_EQ(a.immagineSlu, FORMULA_SLU_FORM);
        EXPECT_EQ(a.immagineRare, FORMULA_RARE_FORM);
        EXPECT_EQ(a.immagineEtxEx, FORMULA_EXETX);
    }
    {
        const AspettoGenerazione a = aspettoGenerazione(STATI_LIMITE, DM96, 1, true, false);
        EXPECT_EQ(a.immagineSlu, FORMULA_FSLU96);
        EXPECT_EQ(a.immagineSluSism, FORMULA_SISMA_FORM);
        EXPECT_EQ(a.immagineSld, FORMULA_SISMA_FORM);
        EXPECT_EQ(a.immagineEtxEx, FORMULA_ETX_EX_FORM);
        EXPECT_TRUE(a.casellaFavSfavSism.visibile);
    }
    {
        const AspettoGenerazione a = aspettoGenerazione(STATI_LIMITE, DM96, 0, false, false);
        EXPECT_EQ(a.immagineSluSism, FORMULA_FSISM96);
        EXPECT_EQ(a.immagineSld, FORMULA_NESSUNA);
        EXPECT_EQ(a.immagineCombE, FORMULA_CBEXEZ96);
        EXPECT_EQ(a.testoConCoeff, "applicati a rotazione");
        EXPECT_FALSE(a.casellaSld.visibile);
        EXPECT_FALSE(a.casellaSld.abilitata);
        EXPECT_EQ(a.casellaSld.spunta, 0);
        EXPECT_FALSE(a.casellaFavSfavSism.visibile);
    }
    {
        const AspettoGenerazione a = aspettoGenerazione(TENSIONI_AMMISSIBILI, 0, 0, false, false);
        EXPECT_EQ(a.immagineSlu, FORMULA_NESSUNA);
        EXPECT_EQ(a.immagineSluSism, FORMULA_FSISTA);
        EXPECT_EQ(a.immagineRare, FORMULA_FRARE08);
        EXPECT_TRUE(a.rareAccantoStatiche);
        EXPECT_EQ(a.immagineEcc, FORMULA_NESSUNA);
        EXPECT_EQ(a.casellaAzzVarCont.spunta, 1);
        EXPECT_FALSE(a.casellaAzzVarCont.visibile);
        EXPECT_TRUE(a.casellaFavSfavSism.visibile);
        for (const CasellaGenerazione *c : {&a.casellaEqu, &a.casellaGeo, &a.casellaSld, &a.casellaFreq,
                                            &a.casellaQPerm, &a.casellaRare, &a.casellaEcc})
            EXPECT_FALSE(c->visibile || c->abilitata || c->spunta != 0);
        EXPECT_TRUE(a.casellaStr.abilitata && a.casellaSismica.abilitata);
        EXPECT_EQ(a.testoStr, "TA Statiche");
        EXPECT_EQ(a.testoSismica, "TA Sismiche");
        EXPECT_EQ(a.testoFavSfavSism, "Omettere i carichi tipo G2 se a favore della sicurezza.");
    }
    EXPECT_EQ(testoFormula(FORMULA_EXETX), "E<sub>x</sub> = E<sub>x</sub> + E<sub>tx</sub> ,&nbsp;&nbsp;"
                                           "E<sub>x</sub> = E<sub>x</sub> − E<sub>tx</sub>");
    EXPECT_EQ(testoFormula(FORMULA_NESSUNA), "");
}

// The boxes ticked for a generation are stored on the conditions: the job
// is marked modified and the next opening of the options shows them (before,
// each opening started again from the flags the conditions had, and a
// regeneration silently lost, say, every combination with negative wind).
// Flags of rows without a box stay; without a change nothing is marked.
TEST(OpzioniGenerazione, AGenerationStoresTheBoxesOnTheConditions)
{
    LavoroEditor l(STATI_LIMITE, NTC2018, 7);
    Condizione2 &peso = l.condizione("Peso", "G1");
    Condizione2 &vento = l.condizione("Vento", "Q");
    Condizione2 &sisma = l.condizione("Sisma", "Ex");
    Condizione2 &tors = l.condizione("Tors", "Etx");
    peso.attiva = 1;
    peso.favSfav = 1;
    vento.cambioSegno = 0;
    sisma.favSfav = 1; // no "Fav/Sfav" box for a seismic kind
    tors.attiva = 1;   // no box without torsion coefficients
    l.contesto().clearDirty();
    {
        P e(l.m);
        O o(e);
        o.impostaSpunta(1, O::SEGNO, true);
        o.impostaSpunta(0, O::FAV_SFAV, false);
        o.impostaColonna(O::ATTIVA, false);
        o.impostaSpunta(0, O::ATTIVA, true);
        o.impostaSpunta(1, O::ATTIVA, true);
        o.genera(o.gammaSismico(), o.opzioniLavoro(), soloStr());
        o.chiudi(o.gammaSismico(), o.opzioniLavoro());
    }
    EXPECT_TRUE(l.contesto().isDirty());
    EXPECT_EQ(vento.cambioSegno, 1);
    EXPECT_EQ(peso.favSfav, 0);
    EXPECT_EQ(peso.attiva, 1);
    EXPECT_EQ(sisma.attiva, 0);
    EXPECT_EQ(sisma.favSfav, 1);
    EXPECT_EQ(tors.attiva, 1);
    {
        P e(l.m);
        O o(e);
        EXPECT_TRUE(o.spunta(1, O::SEGNO));
        EXPECT_FALSE(o.spunta(0, O::FAV_SFAV));
        EXPECT_FALSE(o.spunta(2, O::ATTIVA));
        // The same boxes again change nothing.
        l.contesto().clearDirty();
        o.genera(o.gammaSismico(), o.opzioniLavoro(), soloStr());
        o.chiudi(o.gammaSismico(), o.opzioniLavoro());
        EXPECT_FALSE(l.contesto().isDirty());
    }
    // Without a generation the boxes are not stored.
    {
        P e(l.m);
        O o(e);
        o.impostaSpunta(1, O::SEGNO, false);
        o.chiudi(o.gammaSismico(), o.opzioniLavoro());
    }
    EXPECT_EQ(vento.cambioSegno, 1);
    EXPECT_FALSE(l.contesto().isDirty());
}
