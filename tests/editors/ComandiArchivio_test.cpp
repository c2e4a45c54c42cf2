// The archive manager's commands on the job's load types: New, Modify,
// Duplicate, Rename, Delete, the moves, Undo, Select and the name input.
#include "GestoreArchivioDiProva.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Nomi = std::vector<std::string>;

// Adds two shortcuts to the test archive manager: finding a load type by name, and queuing the
// answers that the name input will give. The tests push one answer for each time the name is
// asked. When a name is asked twice, the first answer pushed is used first.
struct Gestore : GestoreArchivioDiProva
{
    using GestoreArchivioDiProva::GestoreArchivioDiProva;
    // Returns whatever tipi.cercaTipo finds. The tests dereference the result straight away, so a
    // name that is missing would crash the test instead of failing it.
    TipoCondiz *tipo(const std::string &nome) const { return tipi.cercaTipo(nome); }
    // Each name input consumes one queued answer. A queued std::nullopt stands for a cancelled
    // input, as in NoToTheOverwriteQuestionAsksTheNameAgain.
    void nome(const std::string &n) { dialoghi.nomi.push_back(n); }
};

// The overwrite question, asked when a typed name matches an existing element. Matching ignores
// letter case: "b" triggers it against "B".
const char *const kEsisteGia = "Il nome esiste già nell'archivio. Vuoi sovrascrivere?";
// Shown when a typed name fails validation. The command then returns false without adding anything
// or marking the job.
const char *const kNomeNonValido = "Nome non valido (Caratteri validi A-Z,a-z,0-9,_(spazio))";

} // namespace

// An empty archive still gives a grid of two rows. Row 1 has neither a name nor an element, so
// Modify on it behaves as New: an editable, empty name, and the result is added to the list.
TEST(ComandiArchivio, AnEmptyArchiveShowsOneEmptyRowOnWhichModifyActsAsNew)
{
    Gestore g;
    const GrigliaTesti griglia = g.tipi.aggiornaGriglia();
    EXPECT_EQ(griglia.righe, 2);
    EXPECT_EQ(g.comandi.nomeRiga(1), "");
    EXPECT_EQ(g.comandi.elementoRiga(1), nullptr);
    // Queues an OK for the next editor call, with this name and description.
    g.editor.ok("G1", "Peso proprio");
    EXPECT_TRUE(g.comandi.modifica(1));
    ASSERT_EQ(g.editor.chiamate.size(), 1u);
    EXPECT_TRUE(g.editor.chiamate[0].modificabile);
    EXPECT_EQ(g.editor.chiamate[0].nome, "");
    EXPECT_EQ(nomiLista(g.tipi), Nomi{"G1"});
    EXPECT_EQ(g.tipo("G1")->descrizione, "Peso proprio");
    EXPECT_TRUE(g.p.contesto.isDirty());
}

TEST(ComandiArchivio, NewStartsFromTheDefaultsAndGoesAfterTheSelectedRow)
{
    // The editor step receives a freshly made type that still holds its default values. Setting
    // the name to X and returning the accepting answer is what makes X appear in the list.
    Gestore g({"A", "B", "C"});
    g.editor.passi.push_back([](TipoCondiz &t, std::string &nome, bool modificabile) {
        // The editor sees a type with its defaults.
        EXPECT_TRUE(modificabile);
        EXPECT_EQ(t.tipo, CARICO_NON_DEFINITO);
        EXPECT_EQ(t.gammaESlu, 1.0);
        nome = "X";
        return 1;
    });
    // The new element goes after the selected row 1 (A), so X becomes second. Ids are then
    // renumbered from 1 in list order, and X becomes the current name.
    EXPECT_TRUE(g.comandi.nuovo(1));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "X", "B", "C"}));
    const GrigliaTesti griglia = g.tipi.aggiornaGriglia();
    EXPECT_EQ(griglia.cella(2, 0), "X");
    int id = 0;
    for (const ElemBase2 *e : g.tipi.elementi())
        EXPECT_EQ(e->id(), ++id);
    EXPECT_EQ(g.tipi.nomeCorrente(), "X");
    // No row selected: at the end.
    g.editor.ok("Y");
    // Row -1 means that no row is selected, and the new element is appended.
    EXPECT_TRUE(g.comandi.nuovo(-1));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "X", "B", "C", "Y"}));
}

TEST(ComandiArchivio, ACancelledNewChangesNothing)
{
    Gestore g({"A"});
    // The editor is cancelled, so New returns false and the job stays unmarked.
    g.editor.annulla();
    EXPECT_FALSE(g.comandi.nuovo(1));
    EXPECT_EQ(nomiLista(g.tipi), Nomi{"A"});
    EXPECT_FALSE(g.p.contesto.isDirty());
}

TEST(ComandiArchivio, NewWithAnExistingNameAsksBeforeReplacing)
{
    Gestore g({"A", "B", "C"});
    // No: the editor again, with everything typed so far.
    g.editor.ok("b", "nuova");
    // No to the overwrite question reopens the editor with the name and description typed so far.
    // The description "nuova" survives into Z even though the second OK supplies none.
    g.m.rispondi(IDNO);
    g.editor.ok("Z");
    EXPECT_TRUE(g.comandi.nuovo(1));
    ASSERT_EQ(g.editor.chiamate.size(), 2u);
    EXPECT_EQ(g.editor.chiamate[1].nome, "b");
    EXPECT_EQ(g.editor.chiamate[1].descrizione, "nuova");
    EXPECT_TRUE(g.m.contiene(kEsisteGia));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "Z", "B", "C"}));
    EXPECT_EQ(g.tipo("Z")->descrizione, "nuova");
    // Yes: the existing element is replaced.
    g.tipi.aggiornaGriglia();
    g.editor.ok("c", "sostituita");
    g.m.rispondi(IDYES);
    EXPECT_TRUE(g.comandi.nuovo(1));
    // Yes removes the old C, and the new element, keeping its lower-case name "c", goes after row
    // 1. A, Z, B, C becomes A, c, Z, B.
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "c", "Z", "B"}));
    EXPECT_EQ(g.tipo("c")->descrizione, "sostituita");
}

TEST(ComandiArchivio, ModifyEditsTheRowsElementWithItsNameFixed)
{
    // Modify shows the row's name as fixed (modificabile false). The name returned by the editor
    // is ignored, and only the description changes. A cancelled Modify returns false.
    Gestore g({"A", "B"});
    g.editor.ok("ignorato", "cambiata");
    EXPECT_TRUE(g.comandi.modifica(2));
    ASSERT_EQ(g.editor.chiamate.size(), 1u);
    EXPECT_FALSE(g.editor.chiamate[0].modificabile);
    EXPECT_EQ(g.editor.chiamate[0].nome, "B");
    EXPECT_EQ(g.tipo("B")->descrizione, "cambiata");
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B"}));
    EXPECT_EQ(g.tipi.nomeCorrente(), "B");
    g.editor.annulla();
    EXPECT_FALSE(g.comandi.modifica(1));
}

TEST(ComandiArchivio, DuplicateCopiesTheSourceAndRunsItsEditor)
{
    Gestore g({"A", "B"});
    // A value outside the description is set on the source, to prove that Duplicate copies the
    // whole type.
    g.tipo("A")->psi0 = 0.7;
    g.nome("A2");
    g.editor.ok();
    // The false flag makes duplica act as Duplicate; true makes it Rename in later tests. The copy
    // is placed right after its source.
    EXPECT_TRUE(g.comandi.duplica(1, false));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "A2", "B"}));
    EXPECT_EQ(g.tipo("A2")->psi0, 0.7);
    EXPECT_EQ(g.tipo("A2")->descrizione, "descr A");
    ASSERT_EQ(g.editor.chiamate.size(), 1u);
    EXPECT_FALSE(g.editor.chiamate[0].modificabile);
    EXPECT_EQ(g.editor.chiamate[0].nome, "A2");
    // The name input showed the source's name, at most 29 characters.
    ASSERT_EQ(g.dialoghi.chiamate.size(), 1u);
    EXPECT_EQ(g.dialoghi.chiamate[0].titolo, "Input nome:");
    EXPECT_EQ(g.dialoghi.chiamate[0].filtro, "Inserire il nome e premere OK");
    EXPECT_EQ(g.dialoghi.chiamate[0].testo, "A");
    EXPECT_EQ(g.dialoghi.chiamate[0].lunghezzaMassima, 29);
    // Cancelling the editor takes the copy away again.
    g.tipi.aggiornaGriglia();
    g.nome("A3");
    // Cancelling the copy's editor still makes duplica return true, yet the list is left
    // unchanged.
    g.editor.annulla();
    EXPECT_TRUE(g.comandi.duplica(1, false));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "A2", "B"}));
}

// Yes to overwriting an existing element, then Cancel in its editor: the
// archive is exactly as it was before Duplicate (the element the user
// meant to overwrite keeps its data and its place); OK overwrites it.
TEST(ComandiArchivio, DuplicateOntoAnExistingNameThenCancelKeepsIt)
{
    Gestore g({"A", "B", "C"});
    g.tipo("B")->psi0 = 0.6;
    g.tipo("B")->tipo = CARICO_VAR;
    g.tipo("A")->psi0 = 0.7;
    g.nome("b");
    g.m.rispondi(IDYES);
    // The editor gets the source's data, changes psi1, then cancels. B must then keep every field,
    // including psi1 at 0.
    g.editor.passi.push_back([](TipoCondiz &t, std::string &, bool) {
        EXPECT_EQ(t.descrizione, "descr A"); // it took the source's data
        t.psi1 = 0.9;                        // and was edited before Cancel
        return 2;
    });
    EXPECT_TRUE(g.comandi.duplica(1, false));
    EXPECT_TRUE(g.m.contiene(kEsisteGia));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B", "C"}));
    const TipoCondiz *b = g.tipo("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->nome(), "B");
    EXPECT_EQ(b->descrizione, "descr B");
    EXPECT_EQ(b->tipo, CARICO_VAR);
    EXPECT_EQ(b->psi0, 0.6);
    EXPECT_EQ(b->psi1, 0.0);
    EXPECT_EQ(g.tipo("A")->psi0, 0.7);

    // Second round: Yes, then OK, overwrites B in its place. The order stays A, B, C, and B takes
    // A's description and psi0.
    g.tipi.aggiornaGriglia();
    g.nome("B");
    g.m.rispondi(IDYES);
    g.editor.ok();
    EXPECT_TRUE(g.comandi.duplica(1, false));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B", "C"}));
    EXPECT_EQ(g.tipo("B")->descrizione, "descr A");
    EXPECT_EQ(g.tipo("B")->psi0, 0.7);
}

TEST(ComandiArchivio, DuplicatingOntoItsOwnNameNeverDeletesTheSource)
{
    Gestore g({"A", "B"});
    // "a" matches the source itself when letter case is ignored. Even with Yes to overwriting, A
    // stays and no editor opens.
    g.nome("a");
    g.m.rispondi(IDYES);
    g.editor.annulla();
    EXPECT_TRUE(g.comandi.duplica(1, false));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B"}));
    EXPECT_TRUE(g.editor.chiamate.empty());
}

TEST(ComandiArchivio, RenameAsksFirstAndRenamesTheConditionsToo)
{
    Gestore g({"A", "B"});
    auto k = g.modello.condizioni.nuovaCondizione();
    k->setId(1);
    k->setNome("C1");
    // The condition names the type as "a", a different case from A. After the rename it must read
    // "Nuovo", so the rename matches type names ignoring case.
    k->nomeTipo = "a";
    auto *c1 = static_cast<Condizione2 *>(g.modello.condizioni.insertEl(std::move(k)));
    // No to the question: nothing happens.
    g.m.rispondi(IDNO);
    // Rename asks first, with the stop icon, before any name input. No returns false and leaves
    // the job clean.
    EXPECT_FALSE(g.comandi.duplica(1, true));
    ASSERT_EQ(g.m.messaggi.size(), 1u);
    EXPECT_EQ(g.m.messaggi[0].testo, "L'elemento A potrebbe essere assegnato, vuoi continuare e rinominare anche "
                                     "negli elementi assegnati?");
    EXPECT_EQ(g.m.messaggi[0].flags & 0xF0, unsigned(MB_ICONHAND));
    EXPECT_TRUE(g.dialoghi.chiamate.empty());
    EXPECT_FALSE(g.p.contesto.isDirty());
    // Yes: the element takes the new name where it stood.
    g.m.rispondi(IDYES);
    g.nome("Nuovo");
    EXPECT_TRUE(g.comandi.duplica(1, true));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"Nuovo", "B"}));
    EXPECT_EQ(g.tipo("Nuovo")->descrizione, "descr A");
    EXPECT_EQ(c1->nomeTipo, "Nuovo");
    EXPECT_TRUE(g.editor.chiamate.empty());
    EXPECT_TRUE(g.p.contesto.isDirty());
}

TEST(ComandiArchivio, RenameOntoAnExistingNameReplacesThatElement)
{
    Gestore g({"A", "B", "C"});
    // Two answers are queued: the first for the question about assigned elements, the second for
    // overwriting C. The old C goes, and the renamed A stays with its own description.
    g.m.rispondi(IDYES);
    g.nome("C");
    g.m.rispondi(IDYES);
    EXPECT_TRUE(g.comandi.duplica(1, true));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"B", "C"}));
    EXPECT_EQ(g.tipo("C")->descrizione, "descr A");
}

TEST(ComandiArchivio, ARenameOfTheLetterCaseRenames)
{
    Gestore g({"abc", "B"});
    // A name that differs only in letter case still goes through both questions, and the rename
    // takes effect.
    g.m.rispondi(IDYES);
    g.nome("ABC");
    g.m.rispondi(IDYES);
    EXPECT_TRUE(g.comandi.duplica(1, true));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"ABC", "B"}));
}

TEST(ComandiArchivio, ANameAskedAnewMustBeValid)
{
    struct Caso
    {
        const char *nome;
        bool valido;
    };
    // An empty name, a hyphen and an accented letter are refused; the last name is accepted. Each
    // refusal shows the message and leaves the archive at one element.
    const Caso casi[] = {{"", false}, {"A-1", false}, {"Città", false}, {"A 1/b_2", true}};
    for (const Caso &c : casi) {
        Gestore g({"A"});
        g.nome(c.nome);
        g.editor.ok();
        EXPECT_EQ(g.comandi.duplica(1, false), c.valido) << c.nome;
        EXPECT_EQ(g.m.contiene(kNomeNonValido), !c.valido) << c.nome;
        EXPECT_EQ(g.tipi.contaElementi(), c.valido ? 2 : 1) << c.nome;
        EXPECT_EQ(g.p.contesto.isDirty(), c.valido) << c.nome;
    }
}

TEST(ComandiArchivio, NoToTheOverwriteQuestionAsksTheNameAgain)
{
    Gestore g({"A", "B"});
    // B is refused with No, so the input is shown again holding "B". The second queued name, D, is
    // then used.
    g.nome("B");
    g.m.rispondi(IDNO);
    g.nome("D");
    g.editor.ok();
    EXPECT_TRUE(g.comandi.duplica(1, false));
    EXPECT_EQ(g.dialoghi.chiamate.size(), 2u);
    EXPECT_EQ(g.dialoghi.chiamate[1].testo, "B"); // the input shows what was typed
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "D", "B"}));
    // A cancelled input: nothing.
    Gestore h({"A"});
    h.dialoghi.nomi.push_back(std::nullopt);
    EXPECT_FALSE(h.comandi.duplica(1, false));
    EXPECT_EQ(h.tipi.contaElementi(), 1);
}

TEST(ComandiArchivio, DeleteRemovesEveryElementOfTheSelectedRows)
{
    Gestore g({"A", "B", "C"});
    // The current name B is among the rows being deleted, so it is cleared afterwards.
    g.tipi.impostaNomeCorrente("B");
    g.m.rispondi(IDYES);
    EXPECT_TRUE(g.comandi.elimina({1, 2}));
    EXPECT_TRUE(g.m.contiene("Vuoi eliminare gli elementi selezionati?"));
    EXPECT_EQ(nomiLista(g.tipi), Nomi{"C"});
    EXPECT_EQ(g.tipi.nomeCorrente(), "");
    EXPECT_TRUE(g.p.contesto.isDirty());
}

// A load type that conditions use is deleted only after a question that
// names them; No keeps it (the others selected still go).
TEST(ComandiArchivio, DeletingATypeInUseAsksNamingItsConditions)
{
    Gestore g({"A", "B", "C"});
    // G1 names "b" and G2 names "B", so both count as conditions of B, as domandaB shows. Q_neve
    // names A.
    const char *const condizioni[][2] = {{"G1", "b"}, {"Q_neve", "A"}, {"G2", "B"}};
    std::int32_t id = 0;
    for (const auto &c : condizioni) {
        auto k = g.modello.condizioni.nuovaCondizione();
        k->setId(++id);
        k->setNome(c[0]);
        k->nomeTipo = c[1];
        g.modello.condizioni.insertEl(std::move(k));
    }
    const std::string domandaB = "L'elemento B è assegnato alle condizioni di carico G1, G2, che resterebbero "
                                 "senza tipologia. Vuoi eliminarlo comunque?";
    // Yes to 10419, No for B; C is in no condition and goes without a word.
    g.m.rispondi(IDYES);
    g.m.rispondi(IDNO);
    // Rows 2 and 3 are B and C. The first message is the general confirmation, the second is B's
    // question. No keeps B while C still goes, so the call returns true.
    EXPECT_TRUE(g.comandi.elimina({2, 3}));
    ASSERT_EQ(g.m.messaggi.size(), 2u);
    EXPECT_EQ(g.m.messaggi[1].testo, domandaB);
    EXPECT_EQ(g.m.messaggi[1].flags & 0xF, unsigned(MB_YESNO));
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B"}));
    // Yes: it goes.
    g.tipi.aggiornaGriglia();
    g.m.svuota();
    g.m.rispondi(IDYES);
    g.m.rispondi(IDYES);
    EXPECT_TRUE(g.comandi.elimina({1}));
    EXPECT_TRUE(g.m.contiene("L'elemento A è assegnato alle condizioni di carico Q_neve,"));
    EXPECT_EQ(nomiLista(g.tipi), Nomi{"B"});
    // No for the only one selected: nothing changed, the job is not marked.
    g.p.contesto.clearDirty();
    g.tipi.aggiornaGriglia();
    g.m.svuota();
    g.m.rispondi(IDYES);
    g.m.rispondi(IDNO);
    EXPECT_FALSE(g.comandi.elimina({1}));
    EXPECT_EQ(nomiLista(g.tipi), Nomi{"B"});
    EXPECT_FALSE(g.p.contesto.isDirty());
}

TEST(ComandiArchivio, DeleteNeedsAYesARowAndAnElement)
{
    Gestore g({"A", "B"});
    g.m.rispondi(IDNO);
    // No to the confirmation returns false, and so does an empty selection. Neither changes the
    // list.
    EXPECT_FALSE(g.comandi.elimina({1}));
    EXPECT_FALSE(g.comandi.elimina({}));
    EXPECT_EQ(g.tipi.contaElementi(), 2);
    EXPECT_FALSE(g.p.contesto.isDirty());
    // In an empty archive row 1 has no element, so Delete returns false without asking anything.
    Gestore vuoto;
    EXPECT_FALSE(vuoto.comandi.elimina({1}));
    EXPECT_TRUE(vuoto.m.messaggi.empty());
}

TEST(ComandiArchivio, MovesExchangeNeighbours)
{
    struct Caso
    {
        int riga;
        bool su;
        int dopo;
        Nomi ordine;
    };
    // Each case gives the row, the direction, the row returned and the order expected. Moving the
    // first row up, the last row down, or row 4 (which holds no element) returns 0 and changes
    // nothing. Otherwise the result is the element's new row, and only then is the job marked.
    const Caso casi[] = {
        {1, true, 0, {"A", "B", "C"}}, {3, false, 0, {"A", "B", "C"}}, {2, true, 1, {"B", "A", "C"}},
        {2, false, 3, {"A", "C", "B"}}, {3, true, 2, {"A", "C", "B"}}, {4, true, 0, {"A", "B", "C"}},
    };
    for (const Caso &c : casi) {
        Gestore g({"A", "B", "C"});
        EXPECT_EQ(g.comandi.sposta(c.riga, c.su), c.dopo) << c.riga << c.su;
        EXPECT_EQ(nomiLista(g.tipi), c.ordine) << c.riga << c.su;
        EXPECT_EQ(g.p.contesto.isDirty(), c.dopo != 0);
    }
    Gestore uno({"A"});
    EXPECT_EQ(uno.comandi.sposta(1, false), 0);
}

TEST(ComandiArchivio, UndoBringsBackTheArchiveAsTheManagerFoundIt)
{
    Gestore g({"A", "B", "C"});
    // The copy is ArchivioPrec.tcd in the work folder, holding one record per type in list order.
    ASSERT_TRUE(g.comandi.salvaCopia());
    const std::string copia = g.tipi.percorsoArchivioPrec();
    EXPECT_EQ(copia, g.p.lavoro("ArchivioPrec.tcd"));
    EXPECT_EQ(leggiFile(copia), recordTipo(1, "A", "descr A") + recordTipo(2, "B", "descr B") +
                                    recordTipo(3, "C", "descr C"));
    g.m.rispondi(IDYES);
    // A deletion, a move and a direct edit of a field are all undone together by the single
    // annulla.
    g.comandi.elimina({1});
    g.comandi.sposta(1, false);
    g.tipo("B")->descrizione = "cambiata";
    ASSERT_TRUE(g.p.contesto.isDirty());
    EXPECT_TRUE(g.comandi.annulla());
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"A", "B", "C"}));
    EXPECT_EQ(g.tipo("B")->descrizione, "descr B");
    // The job's modified mark stays.
    EXPECT_TRUE(g.p.contesto.isDirty());
    // Removes the copy file, so a later Undo has nothing to read.
    g.comandi.eliminaCopia();
    EXPECT_FALSE(esisteFile(copia));
}

// A rename renames the conditions' type names; Undo gives them back with
// the archive, so that no condition is left naming a type that is gone.
TEST(ComandiArchivio, UndoAfterARenameGivesTheConditionsTheirTypeNamesBack)
{
    Gestore g({"Qn", "G"});
    // Q_neve names "qn" in another case from Qn. After renaming Qn to Qx it reads "Qx", and Undo
    // must give back the exact original "qn".
    const char *const condizioni[][2] = {{"G1", "G"}, {"Q_neve", "qn"}};
    std::int32_t id = 0;
    for (const auto &c : condizioni) {
        auto k = g.modello.condizioni.nuovaCondizione();
        k->setId(++id);
        k->setNome(c[0]);
        k->nomeTipo = c[1];
        g.modello.condizioni.insertEl(std::move(k));
    }
    ASSERT_TRUE(g.comandi.salvaCopia());
    g.m.rispondi(IDYES);
    g.nome("Qx");
    EXPECT_TRUE(g.comandi.duplica(1, true));
    EXPECT_EQ(g.modello.condizioni.condizioneID(2)->nomeTipo, "Qx");
    EXPECT_TRUE(g.comandi.annulla());
    EXPECT_EQ(nomiLista(g.tipi), (Nomi{"Qn", "G"}));
    EXPECT_EQ(g.modello.condizioni.condizioneID(1)->nomeTipo, "G");
    EXPECT_EQ(g.modello.condizioni.condizioneID(2)->nomeTipo, "qn");
    g.m.svuota();
    // After Undo, assegnaTipologie gives 1 and raises no message, since every condition again
    // names a type that exists.
    EXPECT_EQ(g.modello.condizioni.assegnaTipologie(), 1);
    EXPECT_TRUE(g.m.messaggi.empty());
    g.comandi.eliminaCopia();
}

// An undo copy that could not be written leaves Undo without effect: an
// older copy left in the work folder never replaces the load types.
TEST(ComandiArchivio, AnOldUndoCopyNeverComesBack)
{
    Gestore g({"A"});
    // An older copy naming another type is placed first. The work folder is then made read-only,
    // so salvaCopia cannot replace that file.
    scriviFile(g.p.lavoro("ArchivioPrec.tcd"), recordTipo(1, "Vecchio", ""));
    ::chmod(g.p.dir.path().c_str(), 0755);
    ::chmod(g.p.contesto.cartellaLavoro().c_str(), 0555);
    // Runs without privileges, because a privileged process could write into the read-only folder
    // anyway.
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        const bool scritta = g.comandi.salvaCopia();
        const bool annullato = g.comandi.annulla();
        g.comandi.eliminaCopia();
        // The write fails with a message naming the file, Undo fails, and the list still holds A
        // alone.
        return !scritta && !annullato && nomiLista(g.tipi) == Nomi{"A"} &&
               m.contiene("Impossibile scrivere il file: " + g.p.lavoro("ArchivioPrec.tcd"));
    });
    ::chmod(g.p.contesto.cartellaLavoro().c_str(), 0755);
    EXPECT_TRUE(ok);
    // The old file is still there, because the read-only folder also kept eliminaCopia from
    // removing it.
    EXPECT_TRUE(esisteFile(g.p.lavoro("ArchivioPrec.tcd")));
}

TEST(ComandiArchivio, SelectKeepsTheRowsNameOnlyInSelectMode)
{
    // The default manager is not in select mode, so seleziona returns false and sets no name. A
    // ComandiArchivio built with true does select B. Row 3 holds no element, so it returns false
    // and keeps B.
    Gestore g({"A", "B"});
    EXPECT_FALSE(g.comandi.seleziona(2));
    EXPECT_EQ(g.tipi.nomeCorrente(), "");
    ComandiArchivio selezione(g.tipi, g.dialoghi, true);
    EXPECT_TRUE(selezione.seleziona(2));
    EXPECT_EQ(g.tipi.nomeCorrente(), "B");
    EXPECT_FALSE(selezione.seleziona(3));
    EXPECT_EQ(g.tipi.nomeCorrente(), "B");
}
