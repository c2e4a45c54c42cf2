// The three limit questions of a generation, each answered Yes and No, with
// the configured limit of 100 (five times: 500).
//
// The job: G1 (1.3 STR, 1.1 EQU) and k G2 conditions with either sign
// (+-1.5 STR and EQU), Ex. Without a variable G1 leads alone, so a static
// pass makes 2^k distinct combinations; the seismic pass (lead Ex: G1 1,
// G2 +-1, Ex 1) makes 2^k too.
#include "LavoroGenerazione.h"

#include <gtest/gtest.h>
#include <utility>

#include <sys/stat.h>

namespace {

bool esiste(const std::string &p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

struct Lavoro : LavoroGenerazione
{
    explicit Lavoro(int k) : LavoroGenerazione(NTC2018, 7)
    {
        {
            OpzioniProgramma nuoveOpzioni = p.contesto.opzioni();
            nuoveOpzioni.limiteCombinazioni = 100;
            p.contesto.impostaOpzioni(nuoveOpzioni);
        }
        tipo("G1", CARICO_PP, {.fStr = 1.0, .uStr = 1.3, .fEqu = 0.9, .uEqu = 1.1});
        tipo("G2", CARICO_PERM, {.fStr = 0.8, .uStr = 1.5, .fEqu = 0.8, .uEqu = 1.5});
        tipo("Ex", CARICO_EX);
        condizione("G1", "G1");
        for (int i = 0; i < k; ++i)
            condizione(("G2_" + std::to_string(i)).c_str(), "G2", true, false, true);
        condizione("EX", "Ex");
        // What the editor held: one combination of its own (flagged seismic,
        // though Ex is 0 in it, so that the seismic pass clears the flag) and
        // the first combination STR makes, which the run removes.
        std::vector<double> proprio(std::size_t(k + 2), 9.0);
        proprio.back() = 0;
        tieni(5, proprio, 1);
        std::vector<double> primo(std::size_t(k + 2), 1.5);
        primo.front() = 1.3;
        primo.back() = 0;
        tieni(6, primo, 0);
    }
    void tieni(std::int32_t id, const std::vector<double> &c, std::uint8_t sismica)
    {
        const int p = slu.inserisci(id);
        ASSERT_GE(p, 0);
        const Combinazione2 k = slu.combinazione(p);
        for (std::size_t i = 0; i < c.size(); ++i)
            k.setCoeff(int(i), c[i]);
        k.setSismica(sismica);
    }
    // The list is exactly what the editor held: same IDs, flags, values.
    void comePrima()
    {
        ASSERT_EQ(slu.contaElementi(), 2);
        const VistaCombinazione a = std::as_const(slu).combinazione(0);
        const VistaCombinazione b = std::as_const(slu).combinazione(1);
        EXPECT_EQ(a.id(), 5);
        EXPECT_EQ(a.sismica(), 1);
        EXPECT_EQ(a.coeff(0), 9.0);
        EXPECT_EQ(b.id(), 6);
        EXPECT_EQ(b.sismica(), 0);
        EXPECT_EQ(b.coeff(0), 1.3);
        EXPECT_EQ(b.coeff(1), 1.5);
        EXPECT_TRUE(slu.verificaCoerenza());
    }
    // The question: text 10441 with the configured limit, Yes/No, error icon.
    void domandaLimite(std::size_t i)
    {
        ASSERT_GT(msg.messaggi.size(), i);
        const MessaggioRegistrato &m = msg.messaggi[i];
        EXPECT_EQ(m.testo, "Il numero di combinazioni ha superato il limite di 100 (modificabile in configurazione); "
                           "il calcolo potrebbe essere molto lungo e richiedere tanta memoria da bloccare il "
                           "computer. Vuoi fermare il calcolo?");
        EXPECT_EQ(m.flags, unsigned(MB_YESNO | MB_ICONHAND));
        EXPECT_EQ(m.titolo, "Errore");
    }
};

} // namespace

// After STR the SLU target holds 1 + 128 >= 100: Yes gives the list back as
// the editor held it (also the held combination that STR had replaced),
// counts nothing removed, and no later pass runs.
TEST(LimitiGenerazione, StaticQuestionYes)
{
    Lavoro L(7);
    L.msg.rispondi(IDYES);
    PassiGenerazione passi;
    passi.str = passi.equ = passi.rara = true;
    bool esito = false;
    EXPECT_EQ(L.genera(passi, 1.0, &esito), 0);
    EXPECT_TRUE(esito);
    EXPECT_EQ(L.domande(), 1);
    L.domandaLimite(0);
    L.comePrima();
    EXPECT_TRUE(L.rara.isVuota());
    EXPECT_FALSE(esiste(L.p.lavoro("coeffCombRARE.im")));
}

// No: EQU runs and the question comes again (129 + 128); the seismic pass
// does not ask after a No; the later passes run. The held combination that
// STR made again was removed: 1.
TEST(LimitiGenerazione, StaticQuestionNo)
{
    Lavoro L(7);
    PassiGenerazione passi;
    passi.str = passi.equ = passi.sismica = passi.rara = true;
    bool esito = false;
    EXPECT_EQ(L.genera(passi, 1.0, &esito), 1);
    EXPECT_TRUE(esito);
    EXPECT_EQ(L.domande(), 2);
    L.domandaLimite(0);
    L.domandaLimite(1);
    EXPECT_EQ(L.slu.contaElementi(), 1 + 128 + 128 + 128);
    EXPECT_EQ(L.rara.contaElementi(), 128);
}

// Only the seismic pass: 2 + 128 >= 100. Yes gives the list back, stops
// the run (no SLD) and the result is false; No goes on without a record.
TEST(LimitiGenerazione, SeismicQuestion)
{
    for (int risposta : {IDYES, IDNO}) {
        SCOPED_TRACE(risposta == IDYES ? "Yes" : "No");
        Lavoro L(7);
        L.msg.rispondi(risposta);
        PassiGenerazione passi;
        passi.sismica = passi.sld = true;
        bool esito = true;
        EXPECT_EQ(L.genera(passi, 1.0, &esito), 0);
        EXPECT_EQ(L.domande(), 1);
        L.domandaLimite(0);
        if (risposta == IDYES) {
            EXPECT_FALSE(esito);
            L.comePrima();
            EXPECT_TRUE(L.sld.isVuota());
        } else {
            EXPECT_TRUE(esito);
            EXPECT_EQ(L.slu.contaElementi(), 2 + 128);
            EXPECT_EQ(LavoroGenerazione::sismiche(L.slu).front(), 0); // flags set again from the coefficients
            EXPECT_EQ(L.sld.contaElementi(), 128);
        }
    }
}

// Five times the limit: 2^9 = 512 combinations reach 500 inside STR. Yes:
// STR adds nothing, the run ends (the result stays true outside the seismic
// pass). No: no question of any form for the rest of the run.
TEST(LimitiGenerazione, FiveTimesQuestion)
{
    {
        Lavoro L(9);
        L.msg.rispondi(IDYES);
        PassiGenerazione passi;
        passi.str = passi.equ = true;
        bool esito = false;
        EXPECT_EQ(L.genera(passi, 1.0, &esito), 0);
        EXPECT_TRUE(esito);
        EXPECT_EQ(L.domande(), 1);
        L.domandaLimite(0);
        L.comePrima();
    }
    {
        Lavoro L(9);
        PassiGenerazione passi;
        passi.str = passi.equ = passi.sismica = true;
        bool esito = false;
        EXPECT_EQ(L.genera(passi, 1.0, &esito), 1);
        EXPECT_TRUE(esito);
        EXPECT_EQ(L.domande(), 1);
        L.domandaLimite(0);
        EXPECT_EQ(L.slu.contaElementi(), 1 + 512 + 512 + 512);
        EXPECT_EQ(L.m.combinazioni.limiteChiesto(), 1);
    }
    {
        // In the seismic pass a Yes makes the result false.
        Lavoro L(9);
        L.msg.rispondi(IDYES);
        PassiGenerazione passi;
        passi.sismica = true;
        bool esito = true;
        EXPECT_EQ(L.genera(passi, 1.0, &esito), 0);
        EXPECT_FALSE(esito);
        L.comePrima();
    }
}

// The question works with the limit kept in its range: a configured 0 is
// taken as the smallest limit, 100.
TEST(LimitiGenerazione, TheLimitStaysInItsRange)
{
    Lavoro L(7);
    {
        OpzioniProgramma nuoveOpzioni = L.p.contesto.opzioni();
        nuoveOpzioni.limiteCombinazioni = 0;
        L.p.contesto.impostaOpzioni(nuoveOpzioni);
    }
    EXPECT_EQ(L.m.combinazioni.limiteCombinazioni(), 100);
    {
        OpzioniProgramma nuoveOpzioni = L.p.contesto.opzioni();
        nuoveOpzioni.limiteCombinazioni = 2000000000;
        L.p.contesto.impostaOpzioni(nuoveOpzioni);
    }
    EXPECT_EQ(L.m.combinazioni.limiteCombinazioni(), 1000000);
    {
        OpzioniProgramma nuoveOpzioni = L.p.contesto.opzioni();
        nuoveOpzioni.limiteCombinazioni = 0;
        L.p.contesto.impostaOpzioni(nuoveOpzioni);
    }
    PassiGenerazione passi;
    passi.str = true;
    L.genera(passi);
    EXPECT_EQ(L.domande(), 1);
    L.domandaLimite(0);
}

// The ceiling: after No at five times the limit the run goes on, but never
// past the ceiling (here 300 combinations beyond what STR left). It stops
// with an error box and gives every list back exactly as it was, those of
// the passes that had ended included; nothing is counted as removed.
TEST(LimitiGenerazione, TheCeilingStopsTheRunAndGivesEveryListBack)
{
    Lavoro L(9);
    const Combinazione2 rara = L.rara.combinazione(L.rara.inserisci(7));
    rara.setCoeff(0, 2.5);
    L.m.combinazioni.impostaTettoCombinazioni(2 + 1 + 512 + 300);
    PassiGenerazione passi;
    passi.str = passi.rara = true;
    bool esito = true;
    EXPECT_EQ(L.genera(passi, 1.0, &esito), 0);
    EXPECT_FALSE(esito);
    EXPECT_EQ(L.m.combinazioni.ultimaFermata(), FermataGenerazione::TETTO);
    EXPECT_EQ(L.domande(), 1); // No at five times the limit, inside STR
    ASSERT_EQ(L.msg.messaggi.size(), 2u);
    EXPECT_EQ(L.msg.messaggi[1].testo,
              "La generazione è stata interrotta: le combinazioni avrebbero superato 815, il massimo che il "
              "programma può tenere in memoria. Le liste delle combinazioni sono rimaste come prima della "
              "generazione.\nRidurre le condizioni attive, i cambi di segno e le combinazioni favorevoli, oppure "
              "generare meno tipi di combinazioni alla volta.");
    EXPECT_EQ(L.msg.messaggi[1].titolo, "Errore");
    L.comePrima();
    ASSERT_EQ(L.rara.contaElementi(), 1);
    EXPECT_EQ(L.rara.posizioneID(7), rara.posizione());
    EXPECT_EQ(rara.id(), 7);
    EXPECT_EQ(rara.coeff(0), 2.5);
    EXPECT_TRUE(L.quasiPermanente.isVuota());
    // With room enough the same run ends normally.
    Lavoro M(9);
    M.m.combinazioni.impostaTettoCombinazioni(2 + 1 + 512 + 512);
    EXPECT_EQ(M.genera(passi), 1);
    EXPECT_EQ(M.m.combinazioni.ultimaFermata(), FermataGenerazione::NESSUNA);
    EXPECT_EQ(M.slu.contaElementi(), 1 + 512);
    EXPECT_EQ(M.rara.contaElementi(), 512);
}

// The splits of the contemporaneity step count too: seven G2 that may not
// act together turn 128 combinations into 7 x 128, past a ceiling of 500.
TEST(LimitiGenerazione, TheCeilingCountsTheContemporaneitySplits)
{
    Lavoro L(7);
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 7; ++j)
            if (i != j)
                L.matrice[std::size_t(i)][std::size_t(j)] = 0;
    L.m.combinazioni.impostaTettoCombinazioni(500);
    PassiGenerazione passi;
    passi.str = true;
    EXPECT_EQ(L.genera(passi), 0);
    EXPECT_EQ(L.m.combinazioni.ultimaFermata(), FermataGenerazione::TETTO);
    EXPECT_TRUE(L.msg.contiene("La generazione è stata interrotta"));
    L.comePrima();
}

// Progress is told as the run goes (every 4096 combinations made and
// between the steps of each pass, counting what the lists hold); false
// from it cancels the run: every list as it was, no message.
TEST(LimitiGenerazione, ProgressAndCancel)
{
    {
        Lavoro L(13); // 8192 combinations in STR
        std::vector<std::int64_t> avvisi;
        PassiGenerazione passi;
        passi.str = true;
        std::int32_t eliminate = -1;
        L.m.condizioni.assegnaTipologie();
        EXPECT_TRUE(L.m.combinazioni.generaCombinazioniAuto(
            L.flag, L.matrice, 1.0, passi, eliminate, L.slu, L.rara, L.quasiPermanente, L.frequente, L.sld,
            L.eccezionale, [&](std::int64_t n) {
                avvisi.push_back(n);
                return true;
            }));
        EXPECT_EQ(avvisi, (std::vector<std::int64_t>{2, 2 + 4096, 2 + 8192, 2 + 8192, 2 + 8192, 2 + 8192}));
        EXPECT_EQ(L.slu.contaElementi(), 1 + 8192);
    }
    for (int chiamata = 1; chiamata <= 6; ++chiamata) {
        SCOPED_TRACE(chiamata);
        Lavoro L(13);
        {
            OpzioniProgramma nuoveOpzioni = L.p.contesto.opzioni();
            nuoveOpzioni.limiteCombinazioni = 5000; // no question before the last report of STR
            L.p.contesto.impostaOpzioni(nuoveOpzioni);
        }
        PassiGenerazione passi;
        passi.str = passi.rara = true;
        int chiamate = 0;
        std::int32_t eliminate = -1;
        L.m.condizioni.assegnaTipologie();
        EXPECT_FALSE(L.m.combinazioni.generaCombinazioniAuto(
            L.flag, L.matrice, 1.0, passi, eliminate, L.slu, L.rara, L.quasiPermanente, L.frequente, L.sld,
            L.eccezionale, [&](std::int64_t) { return ++chiamate < chiamata; }));
        EXPECT_EQ(chiamate, chiamata);
        EXPECT_EQ(eliminate, 0);
        EXPECT_EQ(L.m.combinazioni.ultimaFermata(), FermataGenerazione::ANNULLATA);
        EXPECT_TRUE(L.msg.messaggi.empty());
        L.comePrima();
        EXPECT_TRUE(L.rara.isVuota());
    }
}

// The ceiling stays within what the lists can hold, whatever is asked.
TEST(LimitiGenerazione, TheCeilingStaysWithinWhatTheListsHold)
{
    const struct
    {
        std::int64_t chiesto, tenuto;
    } casi[] = {
        {500, 500},
        {0, 0},
        {-3, 0},
        {DatiCombiGlob::kTettoCombinazioni, DatiCombiGlob::kTettoCombinazioni},
        {DatiCombiGlob::kTettoCombinazioni + 1, DatiCombiGlob::kTettoCombinazioni},
    };
    Lavoro L(2);
    EXPECT_EQ(L.m.combinazioni.tettoCombinazioni(), DatiCombiGlob::kTettoCombinazioni);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiesto);
        L.m.combinazioni.impostaTettoCombinazioni(c.chiesto);
        EXPECT_EQ(L.m.combinazioni.tettoCombinazioni(), c.tenuto);
    }
}
