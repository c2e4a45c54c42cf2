// The command table of the main window: every Tag of every menu and the
// operations it runs, in order.
#include "shell/ComandiFulcra.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Op = OperazioneFulcra;
using M = MenuFulcra;

// One expected table row: a menu, the Tag of an item and the steps that item runs.
struct Riga
{
    M menu;
    int tag;
    std::vector<PassoComando> passi;
};

// Written from the menus' description, item by item.
std::vector<Riga> righeAttese()
{
    std::vector<Riga> r;
    // The eleven reopen items of the File menu each pass their own Tag as the argument.
    for (int n = 1; n <= 11; ++n)
        r.push_back({M::File, n, {{Op::RiapriLavoro, n}}});
    // Steps shared by many rows, each with argument 0.
    const PassoComando stato{Op::AggiornaStato};
    const PassoComando assegna{Op::AssegnaTipologie};
    const PassoComando scrivi{Op::ScriviConfigurazione};
    r.insert(r.end(), {
        {M::File, 101, {{Op::NuovoLavoro}}},
        {M::File, 102, {{Op::ApriLavoro}}},
        {M::File, 104, {{Op::SalvaLavoro}}},
        {M::File, 105, {{Op::SalvaLavoroConNome}}},
        {M::File, 106, {{Op::Guida, 126}}},
        {M::File, 107, {{Op::Esci}}},
        {M::Dati, 321, {{Op::InputDatiInSuccessione}, stato}},
        {M::Dati, 322, {{Op::InputMetodoNormativa}, stato}},
        {M::Dati, 323, {{Op::InputTipologie}, stato}},
        {M::Dati, 324, {{Op::InputCondizioni}, stato}},
        {M::Dati, 325, {{Op::DatiCreazLavoro}, stato}},
        {M::Dati, 326, {{Op::Guida, 102}, stato}},
        {M::Elabora, 330, {assegna, {Op::InputCombinazioni, 0}}},
        {M::Elabora, 331, {assegna, {Op::EsportaCombinazioni}}},
        {M::Elabora, 332, {assegna, {Op::ValoriCaratteristici}}},
        {M::Elabora, 335, {assegna, {Op::Guida, 105}}},
        {M::Risultati, 501, {}},
        {M::Risultati, 502, {}},
        {M::Risultati, 503, {{Op::InputOpzioniRelazione}, {Op::StampaRelazione, 0, true}}},
        {M::Risultati, 506, {{Op::Guida, 106}}},
        {M::Utilita, 550, {{Op::ZippaLavoro}}},
        {M::Utilita, 551, {{Op::UnZippaLavoro}}},
        {M::Utilita, 552, {{Op::EliminaLavoro}}},
        {M::Utilita, 553, {{Op::Calcolatrice}}},
        {M::Utilita, 554, {{Op::ApriEditor}}},
        {M::Utilita, 556, {{Op::ApriDirInst}}},
        {M::Utilita, 557, {{Op::ApriDirLav}}},
        {M::Utilita, 558, {{Op::Guida, 115}}},
        {M::Opzioni, 651, {{Op::InputOpzioniGenerali}, {Op::InputOpzioniDisegno}, {Op::InputOpzioniRelazione},
                           {Op::Ridisegna}, scrivi}},
        {M::Opzioni, 654, {{Op::InputOpzioniGenerali}, scrivi}},
        {M::Opzioni, 655, {{Op::InputOpzioniDisegno}, scrivi}},
        {M::Opzioni, 660, {{Op::Ridisegna}, scrivi}},
        {M::Opzioni, 661, {{Op::InputOpzioniRelazione}, scrivi}},
        {M::Opzioni, 662, {{Op::PersonalizzaBarre}, scrivi}},
        {M::Opzioni, 663, {{Op::Guida, 127}, scrivi}},
        {M::Temi, 0, {{Op::ImpostaTema, 0}, scrivi}},
        {M::Temi, 1, {{Op::ImpostaTema, 1}, scrivi}},
        {M::Temi, 2, {{Op::ImpostaTema, 2}, scrivi}},
        {M::Temi, 3, {{Op::ImpostaTema, 3}, scrivi}},
        {M::InSuccessione, 211, {{Op::InputDatiInSuccessione}, {Op::InputCombinazioni, 1},
                                 {Op::ValoriCaratteristici}, {Op::StampaRelazione, STAMPA_SLU_E_SLD}}},
    });
    return r;
}

// Renders each step as name(argument) with ",se" for the only-if-succeeded flag, so comparing two
// strings compares operation, argument and flag together.
std::string descrivi(const std::vector<PassoComando> &passi)
{
    std::string s;
    for (const auto &p : passi)
        s += std::string(nomeOperazione(p.operazione)) + "(" + std::to_string(p.argomento) + (p.soloSeRiuscito ? ",se" : "") +
             ") ";
    return s;
}

// Records every operation it is asked to run and answers true, except for InputOpzioniRelazione,
// whose answer is set by the test to act as OK or Cancel.
struct Registro : EsecutoreComandi
{
    std::vector<std::string> eseguite;
    bool esitoOpzioniRelazione = true;
    bool eseguiOperazione(OperazioneFulcra op, int argomento) override
    {
        eseguite.push_back(std::string(nomeOperazione(op)) + "(" + std::to_string(argomento) + ")");
        return op == Op::InputOpzioniRelazione ? esitoOpzioniRelazione : true;
    }
};

} // namespace

// Any Tag missing from the table stops the check for that row through ASSERT before it is
// dereferenced.
TEST(ComandiFulcra, EveryTagRunsItsOperationsInOrder)
{
    for (const Riga &r : righeAttese()) {
        const auto passi = passiComando(r.menu, r.tag);
        ASSERT_TRUE(passi.has_value()) << nomeMenu(r.menu) << " " << r.tag;
        EXPECT_EQ(descrivi(*passi), descrivi(r.passi)) << nomeMenu(r.menu) << " " << r.tag;
    }
}

// Both lists are sorted, so the table may hold its commands in any order but must have exactly the
// expected set.
TEST(ComandiFulcra, TheTableKnowsNoOtherTag)
{
    std::vector<std::pair<M, int>> attesi;
    for (const Riga &r : righeAttese())
        attesi.emplace_back(r.menu, r.tag);
    std::sort(attesi.begin(), attesi.end());
    auto noti = comandiNoti();
    std::sort(noti.begin(), noti.end());
    EXPECT_EQ(noti, attesi);
}

// A Tag unknown in the given menu returns false and runs nothing, while 501 is known and has no
// steps, so it returns true with an empty record.
TEST(ComandiFulcra, ATagIsLookedUpInItsOwnMenuOnly)
{
    Registro r;
    EXPECT_FALSE(eseguiComando(M::Dati, 101, r));  // New belongs to File
    EXPECT_FALSE(eseguiComando(M::File, 0, r));
    EXPECT_FALSE(eseguiComando(M::File, 12, r));   // eleven reopen items
    EXPECT_FALSE(eseguiComando(M::Temi, 4, r));
    EXPECT_TRUE(r.eseguite.empty());
    EXPECT_TRUE(eseguiComando(M::Risultati, 501, r)); // known, does nothing
    EXPECT_TRUE(r.eseguite.empty());
}

// For 503, a false answer from the options stops the printing step. In 651 no step carries the
// flag, so all five steps still run and the configuration is written.
TEST(ComandiFulcra, TheReportIsWrittenOnlyAfterOkInItsOptions)
{
    Registro ok;
    EXPECT_TRUE(eseguiComando(M::Risultati, 503, ok));
    EXPECT_EQ(ok.eseguite, (std::vector<std::string>{"inputOpzioniRelazione(0)", "stampaRelazione(0)"}));
    Registro annulla;
    annulla.esitoOpzioniRelazione = false;
    EXPECT_TRUE(eseguiComando(M::Risultati, 503, annulla));
    EXPECT_EQ(annulla.eseguite, std::vector<std::string>{"inputOpzioniRelazione(0)"});
    // The options in sequence go on after a Cancel and write the configuration.
    Registro sequenza;
    sequenza.esitoOpzioniRelazione = false;
    EXPECT_TRUE(eseguiComando(M::Opzioni, 651, sequenza));
    EXPECT_EQ(sequenza.eseguite.back(), "scriviConfigurazione(0)");
    EXPECT_EQ(sequenza.eseguite.size(), 5u);
}

// Walks every value from 0 up to ImpostaTema and requires a name other than "?".
TEST(ComandiFulcra, EveryOperationHasAName)
{
    for (int op = 0; op <= int(Op::ImpostaTema); ++op)
        EXPECT_NE(nomeOperazione(OperazioneFulcra(op)), "?") << op;
}
