// The conditions editor's grid without widgets: filling from the list, the
// rows of Add, Modify, Delete and the moves, the checks of OK, and the
// conditions it hands back.
#include "LavoroCondizioni.h"
#include "editors/GrigliaCondizioni.h"

#include <gtest/gtest.h>

namespace {

RigaCondizione riga(const std::string &nome, const std::string &tipo = "G1")
{
    RigaCondizione r;
    r.nome = nome;
    r.nomeTipo = tipo;
    r.attiva = true;
    return r;
}

std::vector<std::string> nomi(const GrigliaCondizioni &g)
{
    std::vector<std::string> n;
    for (int r = 1; r < g.numeroRighe(); ++r)
        n.push_back(g.riga(r).nome);
    return n;
}

std::vector<std::string> colonna(const GrigliaCondizioni &g, int c)
{
    std::vector<std::string> v;
    for (int r = 0; r < g.numeroRighe(); ++r)
        v.push_back(g.cellaUtf8(r, c));
    return v;
}

GrigliaCondizioni grigliaDi(std::initializer_list<const char *> nomiRighe)
{
    GrigliaCondizioni g;
    for (const char *n : nomiRighe)
        g.aggiungi(riga(n), false, 1);
    return g;
}

} // namespace

TEST(GrigliaCondizioni, AnEmptyListGivesOneEmptyRow)
{
    LavoroCondizioni l;
    const GrigliaCondizioni g(l.m.condizioni);
    EXPECT_EQ(g.numeroRighe(), 2);
    EXPECT_EQ(g.numeroCondizioni(), 0);
    EXPECT_FALSE(g.haCondizione(1));
    for (int c = 0; c < GrigliaCondizioni::kColonne; ++c)
        EXPECT_EQ(g.cellaUtf8(1, c), "") << c;
    const std::vector<std::string> testata = {"Nr",  "Nome", "Tipologia", "Descrizione tipologia", "Descrizione",
                                              "Att", "F/S",  "+/-"};
    for (int c = 0; c < GrigliaCondizioni::kColonne; ++c)
        EXPECT_EQ(g.cellaUtf8(0, c), testata[std::size_t(c)]);
    EXPECT_TRUE(g.condizioni().empty());
}

TEST(GrigliaCondizioni, RowsShowTheConditionsInListOrder)
{
    LavoroCondizioni l;
    aggiungiCondizione(l.m, "Pp", "G1", "Peso travi", true, true, false);
    aggiungiCondizione(l.m, "Neve", "Qneve", "Neve a quota \xE8 1000 m", false, false, true); // no such type
    aggiungiCondizione(l.m, "SismaX", "ex", "", true, false, true); // type found without regard to case
    l.m.condizioni.assegnaTipologie();
    l.msg.svuota();
    const GrigliaCondizioni g(l.m.condizioni);
    ASSERT_EQ(g.numeroRighe(), 4);
    EXPECT_EQ(g.numeroCondizioni(), 3);
    EXPECT_EQ(colonna(g, 0), (std::vector<std::string>{"Nr", "  1", "  2", "  3"}));
    EXPECT_EQ(colonna(g, 1), (std::vector<std::string>{"Nome", "Pp", "Neve", "SismaX"}));
    // The condition's own type name; an unresolved type shows "Not Assigned".
    EXPECT_EQ(colonna(g, 2), (std::vector<std::string>{"Tipologia", "G1", "Not Assigned", "ex"}));
    EXPECT_EQ(colonna(g, 3),
              (std::vector<std::string>{"Descrizione tipologia", "Peso proprio", "Not Assigned", "Sisma X"}));
    EXPECT_EQ(colonna(g, 4), (std::vector<std::string>{"Descrizione", "Peso travi", "Neve a quota è 1000 m", ""}));
    EXPECT_EQ(colonna(g, 5), (std::vector<std::string>{"Att", "X", "-", "X"}));
    EXPECT_EQ(colonna(g, 6), (std::vector<std::string>{"F/S", "X", "-", "-"}));
    EXPECT_EQ(colonna(g, 7), (std::vector<std::string>{"+/-", "-", "X", "X"}));
    // The texts stay as the model keeps them.
    EXPECT_EQ(g.riga(2).descrizione, "Neve a quota \xE8 1000 m");
    // The unresolved type's name is kept behind "Not Assigned".
    EXPECT_EQ(g.riga(2).nomeTipo, "Qneve");
    EXPECT_TRUE(g.riga(2).tipoMancante);
    EXPECT_EQ(g.condizioni()[1].nomeTipo, "Qneve");
}

TEST(GrigliaCondizioni, TheFirstAddFillsTheEmptyRowTheNextAppend)
{
    GrigliaCondizioni g;
    EXPECT_EQ(g.aggiungi(riga("A"), false, 1), 1);
    EXPECT_EQ(g.numeroRighe(), 2);
    EXPECT_EQ(g.aggiungi(riga("B"), false, 1), 2);
    EXPECT_EQ(nomi(g), (std::vector<std::string>{"A", "B"}));
    // Inserting "before the selected one" into an empty grid just fills it.
    GrigliaCondizioni h;
    EXPECT_EQ(h.aggiungi(riga("A"), true, 1), 1);
    EXPECT_EQ(nomi(h), std::vector<std::string>{"A"});
}

TEST(GrigliaCondizioni, InsertBeforeTheSelectedPushesTheOthersDown)
{
    struct Caso
    {
        int corrente;
        std::vector<std::string> atteso;
        int rigaNuova;
    };
    const Caso casi[] = {
        {1, {"N", "A", "B", "C"}, 1},
        {2, {"A", "N", "B", "C"}, 2},
        {3, {"A", "B", "N", "C"}, 3},
        {4, {"A", "B", "C", "N"}, 4}, // beyond the last: stays at the end
        {0, {"A", "B", "C", "N"}, 4}, // no current row: at the end
        {-1, {"A", "B", "C", "N"}, 4},
    };
    for (const Caso &c : casi) {
        GrigliaCondizioni g = grigliaDi({"A", "B", "C"});
        EXPECT_EQ(g.aggiungi(riga("N"), true, c.corrente), c.rigaNuova) << c.corrente;
        EXPECT_EQ(nomi(g), c.atteso) << c.corrente;
        // The numbers stay 1, 2, 3, ... from the top.
        EXPECT_EQ(colonna(g, 0), (std::vector<std::string>{"Nr", "  1", "  2", "  3", "  4"}));
    }
}

TEST(GrigliaCondizioni, FiftyConditionsAtMost)
{
    LavoroCondizioni l;
    GrigliaCondizioni g;
    for (int i = 1; i <= 49; ++i)
        g.aggiungi(riga("C" + std::to_string(i)), false, 1);
    EXPECT_TRUE(g.controllaAggiunta());
    EXPECT_TRUE(l.msg.messaggi.empty());
    EXPECT_EQ(g.aggiungi(riga("C50"), false, 1), 50);
    EXPECT_FALSE(g.controllaAggiunta());
    ASSERT_EQ(l.msg.messaggi.size(), 1u);
    EXPECT_EQ(l.msg.messaggi[0].testo, "Le condizioni non possono essere maggiori di 50.");
    EXPECT_EQ(l.msg.messaggi[0].titolo, "Errore");
    // Even without the check a full grid takes no more.
    EXPECT_EQ(g.aggiungi(riga("C51"), false, 1), 0);
    EXPECT_EQ(g.numeroCondizioni(), 50);
}

TEST(GrigliaCondizioni, ModifyReplacesARowWithAName)
{
    GrigliaCondizioni g = grigliaDi({"A", "B"});
    RigaCondizione n = riga("B2", "G2");
    n.cambioSegno = true;
    EXPECT_TRUE(g.modifica(2, n));
    EXPECT_EQ(g.riga(2), n);
    EXPECT_FALSE(g.modifica(0, n));
    EXPECT_FALSE(g.modifica(3, n));
    GrigliaCondizioni vuota;
    EXPECT_FALSE(vuota.modifica(1, n));
    EXPECT_EQ(vuota.numeroCondizioni(), 0);
}

TEST(GrigliaCondizioni, DeleteMovesTheRowsBelowUp)
{
    GrigliaCondizioni g = grigliaDi({"A", "B", "C"});
    EXPECT_TRUE(g.elimina(2));
    EXPECT_EQ(nomi(g), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(colonna(g, 0), (std::vector<std::string>{"Nr", "  1", "  2"}));
    EXPECT_FALSE(g.elimina(0));
    EXPECT_FALSE(g.elimina(3));
    EXPECT_TRUE(g.elimina(1));
    EXPECT_TRUE(g.elimina(1));
    // The last condition leaves the empty row behind.
    EXPECT_EQ(g.numeroRighe(), 2);
    EXPECT_EQ(g.numeroCondizioni(), 0);
    EXPECT_FALSE(g.elimina(1));
    EXPECT_EQ(g.riga(1), RigaCondizione{});
}

TEST(GrigliaCondizioni, DeleteOfTheSelectedRowsAsksAndMarksTheJobAtOnce)
{
    LavoroCondizioni l;
    const char *const kDomanda = "Vuoi eliminare le condizioni selezionate?";
    GrigliaCondizioni g = grigliaDi({"A", "B", "C", "D"});
    // No condition in the current row, or no row selected: nothing, no question.
    EXPECT_FALSE(g.eliminaSelezionate(0, {2}, l.m.condizioni));
    EXPECT_FALSE(g.eliminaSelezionate(5, {2}, l.m.condizioni));
    EXPECT_FALSE(g.eliminaSelezionate(2, {}, l.m.condizioni));
    EXPECT_TRUE(l.msg.messaggi.empty());
    // No: the rows stay and the job is not marked.
    l.msg.rispondi(IDNO);
    EXPECT_FALSE(g.eliminaSelezionate(2, {2, 4}, l.m.condizioni));
    EXPECT_TRUE(l.msg.contiene(kDomanda));
    EXPECT_EQ(nomi(g), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_FALSE(l.p.contesto.isDirty());
    // Yes: every selected row goes, in any order given, and the job is marked.
    l.msg.rispondi(IDYES);
    EXPECT_TRUE(g.eliminaSelezionate(2, {2, 4, 2}, l.m.condizioni));
    EXPECT_EQ(nomi(g), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(l.p.contesto.isDirty());
    // The last conditions leave the empty row behind.
    l.msg.rispondi(IDYES);
    EXPECT_TRUE(g.eliminaSelezionate(1, {1, 2}, l.m.condizioni));
    EXPECT_EQ(g.numeroCondizioni(), 0);
    EXPECT_EQ(g.numeroRighe(), 2);
}

TEST(GrigliaCondizioni, MovesExchangeNeighbours)
{
    struct Caso
    {
        bool su;
        int riga;
        bool mosso;
        std::vector<std::string> atteso;
    };
    const Caso casi[] = {
        {true, 2, true, {"B", "A", "C"}},   {true, 3, true, {"A", "C", "B"}},
        {true, 1, false, {"A", "B", "C"}},  {true, 0, false, {"A", "B", "C"}},
        {false, 1, true, {"B", "A", "C"}},  {false, 2, true, {"A", "C", "B"}},
        {false, 3, false, {"A", "B", "C"}}, {false, 0, false, {"A", "B", "C"}},
        {true, 4, false, {"A", "B", "C"}},
    };
    for (const Caso &c : casi) {
        GrigliaCondizioni g = grigliaDi({"A", "B", "C"});
        EXPECT_EQ(c.su ? g.spostaSu(c.riga) : g.spostaGiu(c.riga), c.mosso) << c.su << c.riga;
        EXPECT_EQ(nomi(g), c.atteso) << c.su << c.riga;
    }
    // One condition cannot move.
    GrigliaCondizioni uno = grigliaDi({"A"});
    EXPECT_FALSE(uno.spostaGiu(1));
    EXPECT_FALSE(uno.spostaSu(1));
}

TEST(GrigliaCondizioni, NamesCompareWithoutRegardToCase)
{
    GrigliaCondizioni g = grigliaDi({"Neve", "Vento"});
    EXPECT_TRUE(g.nomeEsistente("NEVE", 0));
    EXPECT_TRUE(g.nomeEsistente("vento", 1));
    EXPECT_FALSE(g.nomeEsistente("neve", 1)); // its own row is left out
    EXPECT_FALSE(g.nomeEsistente("Sisma", 0));
}

TEST(GrigliaCondizioni, OkChecks)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<std::string, std::string>> righe; // name, type name
        bool senzaNome;
        bool accetta;
        std::vector<std::string> messaggi;
    };
    const std::string pocheCondizioni = "Inserire almeno due condizioni di carico.";
    const std::string doppia = "Non può esservi più di una condizione del tipo Ex, Ey, Ez, Etx o Ety.";
    const Caso casi[] = {
        {"none", {}, false, false, {pocheCondizioni}},
        {"one", {{"A", "G1"}}, false, false, {pocheCondizioni}},
        {"two", {{"A", "G1"}, {"B", "qab"}}, false, true, {}},
        {"one, bad type", {{"A", "Qx"}}, false, false,
         {pocheCondizioni, "La tipologia assegnata alla condizione A non è valida."}},
        {"bad type", {{"A", "G1"}, {"B", "Not Assigned"}, {"C", "N.A."}}, false, false,
         {"La tipologia assegnata alla condizione B non è valida."}},
        {"untitled, bad type", {{"A", "G1"}, {"B", "N.A."}}, true, true, {}},
        {"untitled, one, bad type", {{"A", "N.A."}}, true, false, {pocheCondizioni}},
        // The check ends at the bad type: the two Ex are not seen.
        {"untitled, bad type then two Ex", {{"A", "N.A."}, {"B", "Ex"}, {"C", "Ex"}}, true, true, {}},
        {"untitled, two Ex then bad type", {{"B", "Ex"}, {"C", "Ex"}, {"A", "N.A."}}, true, true, {}},
        {"two Ety", {{"A", "G1"}, {"B", "Ety"}, {"C", "ety"}}, false, false, {doppia}},
        {"two Ez", {{"B", "Ez"}, {"C", "Ez"}}, false, false, {doppia}},
        {"each seismic kind once", {{"A", "Ex"}, {"B", "Ey"}, {"C", "Ez"}, {"D", "Etx"}, {"E", "Ety"}}, false, true,
         {}},
        {"one, two Ex", {{"A", "Ex"}}, false, false, {pocheCondizioni}},
    };
    for (const Caso &c : casi) {
        LavoroCondizioni l;
        GrigliaCondizioni g;
        for (const auto &[nome, tipo] : c.righe)
            g.aggiungi(riga(nome, tipo), false, 1);
        EXPECT_EQ(g.controllaAccettazione(l.m.tipologie, c.senzaNome), c.accetta) << c.nome;
        std::vector<std::string> visti;
        for (const auto &k : l.msg.messaggi) {
            visti.push_back(k.testo);
            EXPECT_EQ(k.titolo, "Errore");
        }
        EXPECT_EQ(visti, c.messaggi) << c.nome;
    }
}

TEST(GrigliaCondizioni, TheRowsGoBackAsConditions)
{
    GrigliaCondizioni g;
    RigaCondizione a = riga("A", "G1");
    a.descrTipo = "Peso proprio";
    a.descrizione = "Travi \xE8";
    a.favSfav = true;
    RigaCondizione b = riga("B", "N.A.");
    b.attiva = false;
    b.cambioSegno = true;
    g.aggiungi(a, false, 1);
    g.aggiungi(b, false, 1);
    const std::vector<DatiCondizione> atteso = {{"A", "G1", "Travi \xE8", 1, 1, 0}, {"B", "N.A.", "", 0, 0, 1}};
    EXPECT_EQ(g.condizioni(), atteso);
}

// Each row remembers which condition of the list it holds: Modify (a
// rename too) and the moves keep it, Delete takes it away, a row added is
// a condition of its own even with the name of one deleted. The list then
// moves every coefficient with its condition.
TEST(GrigliaCondizioni, RowsKeepTheirConditionThroughChangesAndMoves)
{
    LavoroCondizioni l;
    l.m.combinazioni.setMetodo(STATI_LIMITE);
    for (const char *n : {"G1", "G2", "Q_neve", "Q_vento"})
        aggiungiCondizione(l.m, n, "G1");
    const Combinazione2 k = l.m.combinazioni.slu().combinazione(l.m.combinazioni.slu().inserisci(1));
    for (int i = 0; i < 4; ++i)
        k.setCoeff(i, 1.0 + 0.1 * i); // G1 1.0, G2 1.1, Q_neve 1.2, Q_vento 1.3

    GrigliaCondizioni g(l.m.condizioni);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(g.riga(r).origine, r - 1);
    RigaCondizione neve = g.riga(3);
    neve.nome = "Neve";
    neve.origine = -1; // what the input gives
    ASSERT_TRUE(g.modifica(3, neve));
    EXPECT_EQ(g.riga(3).origine, 2);
    ASSERT_TRUE(g.spostaSu(3)); // G1, Neve, G2, Q_vento
    ASSERT_TRUE(g.elimina(4));  // G1, Neve, G2
    RigaCondizione vento = riga("Q_nuovo");
    vento.origine = 3;
    g.aggiungi(vento, false, 1);
    EXPECT_EQ(g.riga(4).origine, -1);
    std::vector<int> origini;
    for (const DatiCondizione &d : g.condizioni())
        origini.push_back(d.origine);
    EXPECT_EQ(origini, (std::vector<int>{0, 2, 1, -1}));

    EXPECT_TRUE(l.m.condizioni.sostituisciCondizioni(g.condizioni()));
    EXPECT_EQ(l.m.condizioni.nomi(), (std::vector<std::string>{"G1", "Neve", "G2", "Q_nuovo"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(k.coeff(i), (std::vector<double>{1.0, 1.2, 1.1, 0.0})[std::size_t(i)]) << i;
    EXPECT_TRUE(l.msg.contiene("tolti dalle combinazioni di: Stati limite ultimi (S.L.U. e S.L.V.)."));
}

TEST(GrigliaCondizioni, TheRowOfTheInput)
{
    LavoroCondizioni l;
    const TipoCondiz *g2 = l.m.tipologie.cercaTipo("G2");
    const RigaCondizione conTipo = GrigliaCondizioni::rigaDaInput("A", "d", g2, true, false, true, false);
    EXPECT_EQ(conTipo.nomeTipo, "G2");
    EXPECT_EQ(conTipo.descrTipo, "Permanenti portati");
    EXPECT_EQ(conTipo.descrizione, "d");
    EXPECT_TRUE(conTipo.attiva);
    EXPECT_FALSE(conTipo.favSfav);
    EXPECT_TRUE(conTipo.cambioSegno);
    // Without a type: empty for a new condition, marked for a changed one.
    const RigaCondizione nuova = GrigliaCondizioni::rigaDaInput("A", "", nullptr, true, true, false, false);
    EXPECT_EQ(nuova.nomeTipo, "");
    EXPECT_EQ(nuova.descrTipo, "");
    const RigaCondizione cambiata = GrigliaCondizioni::rigaDaInput("A", "", nullptr, true, true, false, true);
    EXPECT_EQ(cambiata.nomeTipo, "N.A.");
    EXPECT_EQ(cambiata.descrTipo, " -- - Non assegnato");
}
