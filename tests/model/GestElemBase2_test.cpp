// The element-list framework: chain order, ID index, removal, moves,
// renumbering, the record stream loop and the library fall-back.
#include "ContestoProva.h"
#include "RecordAMano.h"
#include "model/GestElemBase2.h"
#include "platform/RecordCodec.h"
#include "support/MessaggiRegistrati.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <vector>

namespace {

// A test element: record = int32 version 1, int32 ID, name[30], int32 value.
class ElemProva : public ElemBase2
{
public:
    using ElemBase2::ElemBase2;
    int copiaDa(const ElemBase2 &a) override
    {
        valore = static_cast<const ElemProva &>(a).valore;
        return 1;
    }
    int primaDiEliminare() override
    {
        ++eliminati;
        return 0;
    }
    int scriviDatiElementoVarNew(RecordWriter &w) override
    {
        w.int32(1);
        w.int32(id());
        scriviCampo(w, nome(), kCampoNome);
        w.int32(valore);
        return 1;
    }
    int leggiDatiElementoVarNew(RecordReader &r) override
    {
        const std::int32_t v = r.int32();
        const std::int32_t i = r.int32();
        const std::string n = r.text(kCampoNome);
        const std::int32_t x = r.int32();
        if (!r.ok() || v != 1)
            return -1;
        setId(i);
        setNome(n);
        valore = x;
        return 1;
    }
    ~ElemProva() override { ++distrutti; }
    std::int32_t valore = 0;
    static inline int eliminati = 0;
    static inline int distrutti = 0;
};

class GestProva : public GestElemBase2
{
public:
    explicit GestProva(ContestoLavoro &c, const char *ext = "prv") : GestElemBase2(c) { setEstensione(ext); }
    std::unique_ptr<ElemBase2> getNewPoint() override { return std::make_unique<ElemProva>(this); }
    std::unique_ptr<ElemProva> nuovo(std::int32_t id, const char *nome = "", std::int32_t valore = 0)
    {
        auto e = std::make_unique<ElemProva>(this);
        e->setId(id);
        e->setNome(nome);
        e->valore = valore;
        return e;
    }
    ElemProva *inserisci(std::int32_t id, const char *nome = "", std::int32_t valore = 0)
    {
        auto *e = static_cast<ElemProva *>(insertEl(nuovo(id, nome, valore)));
        EXPECT_NE(e, nullptr);
        return e;
    }
    std::vector<std::int32_t> ids() const
    {
        std::vector<std::int32_t> v;
        for (ElemBase2 *e : elementi())
            v.push_back(e->id());
        return v;
    }
    std::vector<std::string> nomi() const
    {
        std::vector<std::string> v;
        for (ElemBase2 *e : elementi())
            v.push_back(e->nome());
        return v;
    }
};

// A list that supplies no factory.
class GestSenzaFabbrica : public GestElemBase2
{
public:
    using GestElemBase2::GestElemBase2;
};

std::string recordProva(std::int32_t id, const char *nome, std::int32_t valore)
{
    return RecordAMano(42).i32(0, 1).i32(4, id).testo(8, nome).i32(38, valore);
}

// The names in a folder, sorted.
std::vector<std::string> elencaFile(const std::string &cartella)
{
    std::vector<std::string> nomi;
    for (const auto &e : std::filesystem::directory_iterator(cartella))
        nomi.push_back(e.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

} // namespace

// A new list is empty; one of many more elements than its first index
// holds keeps them all in ID order, each found by its ID with its data.
TEST(GestElemBase2, AListGrowsPastItsFirstIndexKeepingOrderAndIds)
{
    ContestoLavoro c;
    GestProva l(c);
    EXPECT_TRUE(l.isVuota());
    EXPECT_EQ(l.idMassimo(), 0);
    EXPECT_EQ(l.getElID(1), nullptr);
    const std::int32_t n = 3 * GestElemBase2::kPassoIndice + 7;
    std::vector<std::int32_t> ordine(static_cast<std::size_t>(n));
    std::iota(ordine.begin(), ordine.end(), 1);
    std::shuffle(ordine.begin(), ordine.end(), std::mt19937(7));
    for (std::int32_t id : ordine)
        l.inserisci(id, ("e" + std::to_string(id)).c_str(), 10 * id);
    std::vector<std::int32_t> attesi(static_cast<std::size_t>(n));
    std::iota(attesi.begin(), attesi.end(), 1);
    EXPECT_EQ(l.ids(), attesi);
    EXPECT_EQ(l.idMassimo(), n);
    for (std::int32_t id = 1; id <= n; ++id) {
        const auto *e = static_cast<const ElemProva *>(l.getElID(id));
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->id(), id);
        EXPECT_EQ(e->nome(), "e" + std::to_string(id));
        EXPECT_EQ(e->valore, 10 * id);
    }
    EXPECT_EQ(l.getElID(n + 1), nullptr);
    EXPECT_TRUE(l.verificaCoerenza());
}

TEST(GestElemBase2, InsertionByIdKeepsAscendingOrderNewestFirstOnTies)
{
    ContestoLavoro c;
    GestProva l(c);
    ElemProva *tre = l.inserisci(3, "c");
    l.inserisci(1, "a");
    ElemProva *due = l.inserisci(2, "b");
    EXPECT_EQ(l.ids(), (std::vector<std::int32_t>{1, 2, 3}));
    ElemProva *altroDue = l.inserisci(2, "b2");
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"a", "b2", "b", "c"}));
    EXPECT_EQ(l.getElID(3), tre);
    EXPECT_TRUE(l.getElID(2) == due || l.getElID(2) == altroDue);
    EXPECT_TRUE(l.verificaCoerenza());
}

TEST(GestElemBase2, IdOfZeroOrTooLargeIsRefusedAndDropped)
{
    ContestoLavoro c;
    GestProva l(c);
    for (std::int32_t id : {0, -3, GestElemBase2::kIDMassimo + 1, INT32_MAX}) {
        const int distruttiPrima = ElemProva::distrutti;
        EXPECT_EQ(l.insertEl(l.nuovo(id)), nullptr) << id;
        EXPECT_EQ(ElemProva::distrutti, distruttiPrima + 1) << id;
    }
    EXPECT_EQ(l.contaElementi(), 0);
    EXPECT_EQ(l.capacitaIndice(), 50);
}

TEST(GestElemBase2, IndexIsRebuiltWhenTooSmallOrMoreThanTwoStepsTooLarge)
{
    ContestoLavoro c;
    GestProva l(c);
    for (int i = 1; i <= 10; ++i)
        l.inserisci(i);
    EXPECT_EQ(l.capacitaIndice(), 50);
    l.inserisci(120);
    EXPECT_EQ(l.capacitaIndice(), 170);
    for (int i = 2; i <= 10; ++i)
        EXPECT_TRUE(l.eliminaID(i));
    EXPECT_TRUE(l.eliminaID(120));
    EXPECT_EQ(l.idMassimo(), 1);
    l.inserisci(2);
    EXPECT_EQ(l.capacitaIndice(), 52);
    EXPECT_NE(l.getElID(1), nullptr);
    EXPECT_NE(l.getElID(2), nullptr);
    EXPECT_TRUE(l.verificaCoerenza());
}

TEST(GestElemBase2, InsertionByNameIgnoresCaseAndNumbersByCount)
{
    ContestoLavoro c;
    GestProva l(c);
    for (const char *n : {"beta", "Alpha", "gamma"})
        EXPECT_NE(l.insertElNome(l.nuovo(0, n)), nullptr);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(l.ids(), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(l.getElID(2)->nome(), "Alpha");
    EXPECT_TRUE(l.verificaCoerenza());
    // Then an ID insertion still finds its place by walking the chain.
    l.inserisci(2, "x");
    EXPECT_EQ(l.ids(), (std::vector<std::int32_t>{2, 2, 1, 3}));
    EXPECT_EQ(l.nomi().front(), "x");
}

TEST(GestElemBase2, InsertAfterAName)
{
    ContestoLavoro c;
    GestProva l(c);
    l.insertElDopo(l.nuovo(0, "primo"), "nessuno");
    EXPECT_EQ(l.ids(), (std::vector<std::int32_t>{1}));
    l.insertElDopo(l.nuovo(0, "terzo"), "nessuno");
    l.insertElDopo(l.nuovo(0, "secondo"), "PRIMO");
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"primo", "secondo", "terzo"}));
    EXPECT_EQ(l.ids(), (std::vector<std::int32_t>{1, 3, 2}));
    EXPECT_TRUE(l.verificaCoerenza());
}

TEST(GestElemBase2, FindByNameIgnoresCaseRemoveByNameDoesNot)
{
    ContestoLavoro c;
    GestProva l(c);
    ElemProva *a = l.inserisci(1, "Alpha");
    EXPECT_EQ(l.cercaNome("ALPHA"), a);
    EXPECT_FALSE(l.eliminaNome("ALPHA"));
    EXPECT_EQ(l.contaElementi(), 1);
    EXPECT_TRUE(l.eliminaNome("Alpha"));
    EXPECT_TRUE(l.isVuota());
}

TEST(GestElemBase2, RemovingTheLargestIdLowersIt)
{
    ContestoLavoro c;
    GestProva l(c);
    for (int i : {1, 4, 9})
        l.inserisci(i);
    EXPECT_TRUE(l.eliminaID(4));
    EXPECT_EQ(l.idMassimo(), 9);
    EXPECT_TRUE(l.eliminaID(9));
    EXPECT_EQ(l.idMassimo(), 1);
    EXPECT_FALSE(l.eliminaID(9));
    EXPECT_EQ(l.getElID(9), nullptr);
    // Unordered chain (insertion after a name): the largest is searched.
    l.insertElDopo(l.nuovo(0, "x"), "");
    l.inserisci(7);
    EXPECT_TRUE(l.eliminaID(7));
    EXPECT_EQ(l.idMassimo(), 2);
    EXPECT_TRUE(l.verificaCoerenza());
}

TEST(GestElemBase2, RemovingOneOfTwoEqualIdsLeavesTheOtherFindable)
{
    ContestoLavoro c;
    GestProva l(c);
    ElemProva *a = l.inserisci(5, "a");
    ElemProva *b = l.inserisci(5, "b");
    ASSERT_EQ(l.getElID(5), b);
    EXPECT_TRUE(l.eliminaEl(b));
    EXPECT_EQ(l.getElID(5), a);
    EXPECT_TRUE(l.verificaCoerenza());

    ElemProva *c2 = l.inserisci(5, "c");
    EXPECT_TRUE(l.eliminaID(5)); // the first in the chain: c
    EXPECT_EQ(l.getElID(5), a);
    (void)c2;
    EXPECT_TRUE(l.eliminaNome("a"));
    EXPECT_EQ(l.getElID(5), nullptr);
    EXPECT_TRUE(l.verificaCoerenza());
}

TEST(GestElemBase2, RemovalCallsTheHookAndRefusesForeignElements)
{
    ContestoLavoro c;
    GestProva l(c), altra(c);
    ElemProva *e = l.inserisci(1);
    ElemProva *fuori = altra.inserisci(1);
    auto libero = l.nuovo(2);
    EXPECT_FALSE(l.eliminaEl(fuori));
    EXPECT_FALSE(l.eliminaEl(libero.get()));
    EXPECT_FALSE(l.eliminaEl(nullptr));
    const int prima = ElemProva::eliminati;
    EXPECT_TRUE(l.eliminaEl(e));
    EXPECT_EQ(ElemProva::eliminati, prima + 1);
}

TEST(GestElemBase2, FirstFreeId)
{
    ContestoLavoro c;
    struct Caso
    {
        std::vector<int> ids;
        int atteso;
    };
    for (const Caso &k : {Caso{{1, 2, 4}, 3}, Caso{{2, 3}, 1}, Caso{{}, 1}, Caso{{1, 2}, 3}}) {
        GestProva l(c);
        for (int i : k.ids)
            l.inserisci(i);
        EXPECT_EQ(l.primoIDLibero(), k.atteso);
    }
}

TEST(GestElemBase2, MovesExchangeWholeElementsAndIdsStayWithPositions)
{
    ContestoLavoro c;
    GestProva l(c);
    ElemProva *a = l.inserisci(1, "a", 10);
    ElemProva *b = l.inserisci(2, "b", 20);
    l.inserisci(3, "c", 30);
    l.spostaGiu(3);
    l.spostaSu(1);
    l.spostaSu(9);
    l.spostaGiu(0);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"a", "b", "c"}));
    l.spostaSu(2);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(l.ids(), (std::vector<std::int32_t>{1, 2, 3}));
    auto *primo = static_cast<ElemProva *>(l.getElID(1));
    EXPECT_EQ(primo->nome(), "b");
    EXPECT_EQ(primo->valore, 20);
    EXPECT_EQ(static_cast<ElemProva *>(l.getElID(2))->valore, 10);
    EXPECT_EQ(b->id(), 1);
    EXPECT_EQ(a->id(), 2);
    l.spostaGiu(2);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(static_cast<ElemProva *>(l.getElID(3))->valore, 10);
    EXPECT_TRUE(l.verificaCoerenza());
}

TEST(GestElemBase2, RenumberingGivesChainOrderAndRebuildsTheIndex)
{
    ContestoLavoro c;
    GestProva l(c);
    for (int i : {3, 8, 20, 200})
        l.inserisci(i);
    l.rinumera();
    EXPECT_EQ(l.ids(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(l.idMassimo(), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(l.getElID(i)->id(), i);
    EXPECT_EQ(l.getElID(200), nullptr);
    EXPECT_TRUE(l.verificaCoerenza());
}

TEST(GestElemBase2, RandomOperationsKeepChainAndIndexConsistent)
{
    ContestoLavoro c;
    GestProva l(c);
    std::mt19937 rng(12345);
    for (int passo = 0; passo < 4000; ++passo) {
        const int op = int(rng() % 8);
        const int id = 1 + int(rng() % 300);
        switch (op) {
        case 0:
        case 1:
        case 2: l.inserisci(id); break;
        case 3: l.eliminaID(id); break;
        case 4: l.eliminaEl(l.getElID(id)); break;
        case 5: l.spostaSu(1 + int(rng() % 40)); break;
        case 6: l.spostaGiu(1 + int(rng() % 40)); break;
        case 7:
            if (rng() % 50 == 0)
                l.rinumera();
            break;
        }
        ASSERT_TRUE(l.verificaCoerenza()) << "step " << passo;
        // Every element is findable by its ID.
        for (ElemBase2 *e : l.elementi())
            ASSERT_NE(l.getElID(e->id()), nullptr);
    }
}

// ---------------------------------------------------------------- streams

TEST(GestElemBase2, ReadingAnEmptyOrMissingFileGivesAnEmptyList)
{
    ContestoProva p;
    GestProva l(p.contesto);
    l.inserisci(1);
    scriviFile(p.lavoro("dati.prv"), "");
    EXPECT_EQ(l.leggiFileNew(), -1);
    EXPECT_TRUE(l.isVuota());
    l.inserisci(1);
    EXPECT_EQ(l.leggiFileNew(p.lavoro("nessuno.prv")), -1);
    EXPECT_TRUE(l.isVuota());
}

TEST(GestElemBase2, AFileCutInsideARecordKeepsTheRecordsBeforeTheCut)
{
    ContestoProva p;
    const std::string tre = recordProva(1, "a", 1) + recordProva(2, "b", 2) + recordProva(3, "c", 3);
    for (std::size_t taglio : {84u + 1u, 84u + 4u, 84u + 41u}) {
        scriviFile(p.lavoro("dati.prv"), tre.substr(0, taglio));
        GestProva l(p.contesto);
        EXPECT_EQ(l.leggiFileNew(), 1);
        EXPECT_EQ(l.nomi(), (std::vector<std::string>{"a", "b"})) << taglio;
    }
}

// A file whose records stop before its end (cut short, or a record the
// list cannot take further on) gives the records before that point and
// tells it, naming the file; the first save that writes over it first keeps
// the file as it was beside it, under a name that takes no earlier copy.
TEST(GestElemBase2, ADamagedFileIsToldAndCopiedAsideAtTheFirstSave)
{
    const std::string tre = recordProva(1, "a", 1) + recordProva(2, "b", 2) + recordProva(3, "c", 3);
    std::string fuoriPasso = recordProva(3, "c", 3);
    fuoriPasso[0] = 9; // a version the reader refuses
    // A record of ID 0 is no record of the program (a zero-filled tail has
    // them): the list ends there too, and the message says where and why.
    const struct
    {
        const char *perche;
        std::string dati;
        std::string dettaglio;
    } casi[] = {
        {"cut inside the third record", tre.substr(0, 84 + 20), ""},
        {"a record of another version", recordProva(1, "a", 1) + recordProva(2, "b", 2) + fuoriPasso, ""},
        {"a record with an ID the list refuses",
         recordProva(1, "a", 1) + recordProva(2, "b", 2) + recordProva(0, "zero", 0) + recordProva(3, "c", 3),
         "\nIl primo elemento non letto comincia al byte 84: il numero 0, che il programma non assegna."},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        const std::string file = p.lavoro("dati.prv");
        scriviFile(file, k.dati);
        scriviFile(file + ".danneggiato", "una copia di prima");
        MessaggiRegistrati msg;
        GestProva l(p.contesto);
        EXPECT_EQ(l.leggiFileNew(), 1);
        EXPECT_EQ(l.nomi(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(l.statoFile(file), GestElemBase2::StatoFile::danneggiato);
        ASSERT_EQ(msg.messaggi.size(), 1u);
        EXPECT_EQ(msg.messaggi[0].titolo, "Errore");
        EXPECT_EQ(msg.messaggi[0].testo,
                  "Il file " + file +
                      " è danneggiato o incompleto: ne sono stati recuperati i primi 2 elementi, il resto del file "
                      "non è leggibile ed è stato ignorato." +
                      k.dettaglio +
                      "\nPrima di sovrascriverlo, il primo salvataggio del lavoro ne conserverà una copia com'è "
                      "ora: " +
                      file + ".danneggiato2");
        l.inserisci(5, "e", 5);
        ASSERT_EQ(l.salva(), 1);
        EXPECT_EQ(leggiFile(file + ".danneggiato"), "una copia di prima");
        EXPECT_EQ(leggiFile(file + ".danneggiato2"), k.dati);
        EXPECT_EQ(leggiFile(file), recordProva(1, "a", 1) + recordProva(2, "b", 2) + recordProva(5, "e", 5));
        EXPECT_EQ(l.statoFile(file), GestElemBase2::StatoFile::integro);
        // The next save has nothing more to keep.
        ASSERT_EQ(l.salva(), 1);
        EXPECT_FALSE(esisteFile(file + ".danneggiato3"));
    }
    // A damaged file outside the work folder (the library) is told, with
    // nothing kept for it.
    ContestoProva p;
    const std::string libreria = p.contesto.cartellaLibreria() + "LibDefault.prv";
    scriviFile(libreria, tre.substr(0, 50));
    MessaggiRegistrati msg;
    GestProva l(p.contesto);
    EXPECT_EQ(l.caricaLibDefault(), 1);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"a"}));
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_EQ(msg.messaggi[0].testo, "Il file " + libreria +
                                         " è danneggiato o incompleto: ne sono stati recuperati i primi 1 elementi, "
                                         "il resto del file non è leggibile ed è stato ignorato.");
    EXPECT_EQ(l.statoFile(libreria), GestElemBase2::StatoFile::integro);
}

// A file that is there but cannot be read is not taken for a missing one:
// the reader tells it, naming it, the list stays empty, and saving leaves
// the file as it is while the list stays empty. A new job forgets it.
TEST(GestElemBase2, AFileThatCannotBeReadIsToldAndKeptAtSave)
{
    const struct
    {
        const char *perche;
        void (*prepara)(const std::string &file);
        bool senzaPrivilegi;
    } casi[] = {
        {"a folder in its place",
         [](const std::string &f) {
             ::mkdir(f.c_str(), 0755);
             scriviFile(f + "/dentro", "x");
         },
         false},
        {"a pipe in its place", [](const std::string &f) { ::mkfifo(f.c_str(), 0644); }, false},
        {"no permission to read it",
         [](const std::string &f) {
             scriviFile(f, recordProva(1, "a", 1));
             ::chmod(f.c_str(), 0200);
         },
         true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        const std::string file = p.lavoro("dati.prv");
        k.prepara(file);
        struct stat prima;
        ASSERT_EQ(::lstat(file.c_str(), &prima), 0);
        ::chmod(p.dir.path().c_str(), 0755);
        ::chmod(p.contesto.cartellaLavoro().c_str(), 0777);
        auto prova = [&] {
            MessaggiRegistrati msg;
            GestProva l(p.contesto);
            l.inserisci(7, "prima");
            const bool letto = l.leggiFileNew() == 0 && l.isVuota() &&
                               l.statoFile(file) == GestElemBase2::StatoFile::illeggibile &&
                               msg.messaggi.size() == 1 &&
                               msg.messaggi[0].testo.rfind("Impossibile leggere il file: " + file + "\n(", 0) == 0 &&
                               msg.contiene("salvando il lavoro il file resterà com'è finché non vi saranno "
                                            "inseriti nuovi dati.");
            // Saved while empty: nothing happens to the file.
            const bool conservato = l.salva() == 1 && msg.messaggi.size() == 1;
            struct stat dopo;
            const bool uguale = ::lstat(file.c_str(), &dopo) == 0 && dopo.st_ino == prima.st_ino &&
                                dopo.st_mode == prima.st_mode && dopo.st_size == prima.st_size;
            return letto && conservato && uguale;
        };
        EXPECT_TRUE(k.senzaPrivilegi ? eseguiSenzaPrivilegi(prova) : prova());
        ::chmod(p.contesto.cartellaLavoro().c_str(), 0755);
    }
    // Once the list holds elements it is written as usual; a new job (or a
    // file read whole) forgets what was known.
    ContestoProva p;
    const std::string file = p.lavoro("dati.prv");
    ::mkfifo(file.c_str(), 0644);
    GestProva l(p.contesto);
    EXPECT_EQ(l.leggiFileNew(), 0);
    l.inserisci(1, "nuovo", 4);
    ASSERT_EQ(l.salva(), 1);
    EXPECT_EQ(leggiFile(file), recordProva(1, "nuovo", 4));
    EXPECT_EQ(l.statoFile(file), GestElemBase2::StatoFile::integro);
    ::unlink(file.c_str());
    ::mkfifo(file.c_str(), 0644);
    EXPECT_EQ(l.leggiFileNew(), 0);
    l.dimenticaStatiFile();
    EXPECT_FALSE(l.fileDaConservare(file));
}

// Reading puts the records in the chain in key order (ascending IDs; by
// name for a list sorted by name), whatever the order of the IDs in the
// file, and records of equal keys in the order of the file: the chain that
// inserting them one by one from the last gives (a new element goes before
// its equals), so that a save, which writes the chain, and a reading give
// back the same list. (Records of equal keys used to come in reverse, and
// swapped places at every save and reading.)
TEST(GestElemBase2, ReadingKeepsTheFileOrderOfEqualKeys)
{
    std::mt19937 caso(12);
    for (bool perNome : {false, true})
        for (int giro = 0; giro < 20; ++giro) {
            SCOPED_TRACE(perNome ? "by name" : "by ID");
            ContestoProva p;
            const int n = 1 + int(caso() % 300);
            std::string file;
            std::vector<std::pair<std::int32_t, std::string>> record;
            for (int i = 0; i < n; ++i) {
                const std::int32_t id = std::int32_t(caso() % 400) + (giro % 3 == 0 ? 0 : 1); // some 0 IDs
                const std::string nome = std::string(1, char('a' + caso() % 5)) + std::string(1, char('A' + caso() % 3));
                file += recordProva(id, nome.c_str(), i);
                record.emplace_back(id, nome);
            }
            // A record of ID 0 is no record of the program: the list ends
            // there, and takes the records before it.
            int presi = n;
            for (int i = 0; i < n; ++i)
                if (record[std::size_t(i)].first <= 0) {
                    presi = i;
                    break;
                }
            GestProva unoAUno(p.contesto);
            unoAUno.setOrdinataPerNome(perNome);
            for (int i = presi - 1; i >= 0; --i) {
                unoAUno.insertEl(unoAUno.nuovo(record[std::size_t(i)].first, record[std::size_t(i)].second.c_str(), i));
            }
            scriviFile(p.lavoro("dati.prv"), file);
            GestProva letta(p.contesto);
            letta.setOrdinataPerNome(perNome);
            letta.leggiFileNew();
            ASSERT_EQ(letta.contaElementi(), unoAUno.contaElementi());
            EXPECT_EQ(letta.nomi(), unoAUno.nomi());
            std::vector<std::int32_t> a, b;
            for (ElemBase2 *e : letta.elementi())
                a.push_back(static_cast<ElemProva *>(e)->valore);
            for (ElemBase2 *e : unoAUno.elementi())
                b.push_back(static_cast<ElemProva *>(e)->valore);
            EXPECT_EQ(a, b);
            // Equal keys in the order of the file.
            for (std::size_t k = 1; k < a.size(); ++k) {
                const ElemBase2 *x = letta.elementoInPosizione(int(k));
                const ElemBase2 *y = letta.elementoInPosizione(int(k + 1));
                if (perNome ? nomiUguali(x->nome(), y->nome()) : x->id() == y->id()) {
                    EXPECT_LT(a[k - 1], a[k]);
                }
            }
            EXPECT_TRUE(letta.verificaCoerenza());
            if (perNome) {
                // Sorted by name, each record takes its position in the file as its ID.
                for (ElemBase2 *e : letta.elementi())
                    EXPECT_EQ(e->id(), static_cast<ElemProva *>(e)->valore + 1);
                for (std::int32_t id = 1; id <= presi; ++id) {
                    ASSERT_NE(letta.getElID(id), nullptr);
                    EXPECT_EQ(static_cast<const ElemProva *>(letta.getElID(id))->valore, id - 1);
                }
                letta.inserisci(150, "zz", -1);
                unoAUno.inserisci(150, "zz", -1);
                EXPECT_EQ(letta.nomi(), unoAUno.nomi());
                EXPECT_TRUE(letta.verificaCoerenza());
                continue;
            }
            EXPECT_EQ(letta.ids(), unoAUno.ids());
            EXPECT_EQ(letta.idMassimo(), unoAUno.idMassimo());
            for (std::int32_t id = 0; id <= 401; ++id) {
                const ElemBase2 *x = letta.getElID(id);
                const ElemBase2 *y = unoAUno.getElID(id);
                ASSERT_EQ(x == nullptr, y == nullptr) << id;
                if (x) {
                    EXPECT_EQ(static_cast<const ElemProva *>(x)->valore, static_cast<const ElemProva *>(y)->valore);
                }
            }
            // Both go on alike.
            letta.inserisci(150, "zz", -1);
            unoAUno.inserisci(150, "zz", -1);
            EXPECT_EQ(letta.ids(), unoAUno.ids());
            EXPECT_TRUE(letta.verificaCoerenza());
            // Written and read again: the same list.
            ASSERT_EQ(letta.scriviFileNew(p.lavoro("dati.prv")), 1);
            GestProva riletta(p.contesto);
            riletta.leggiFileNew(p.lavoro("dati.prv"));
            EXPECT_EQ(riletta.ids(), letta.ids());
            EXPECT_EQ(riletta.nomi(), letta.nomi());
        }
}

TEST(GestElemBase2, HostileIdsAreBoundedBeforeTheIndexIsSized)
{
    ContestoProva p;
    // An ID beyond the bound ends the stream without sizing the index for
    // it; so does a negative one (no record of the program has one).
    const std::string dati = recordProva(1, "a", 1) + recordProva(2, "b", 2) + recordProva(INT32_MAX, "enorme", 0) +
                             recordProva(3, "dopo", 3);
    scriviFile(p.lavoro("dati.prv"), dati);
    GestProva l(p.contesto);
    EXPECT_EQ(l.leggiFileNew(), 1);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(l.capacitaIndice(), 50);
    scriviFile(p.lavoro("dati.prv"), recordProva(1, "a", 1) + recordProva(-7, "neg", 0) + recordProva(2, "b", 2));
    EXPECT_EQ(l.leggiFileNew(), 1);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"a"}));

    scriviFile(p.lavoro("dati.prv"), recordProva(GestElemBase2::kIDMassimoFile, "ultimo", 0) +
                                         recordProva(GestElemBase2::kIDMassimoFile + 1, "oltre", 0));
    EXPECT_EQ(l.leggiFileNew(), 1);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"ultimo"}));
}

TEST(GestElemBase2, UnterminatedNamesAreCutAtTheField)
{
    ContestoProva p;
    std::string r = recordProva(1, "", 5);
    for (int i = 8; i < 38; ++i)
        r[std::size_t(i)] = 'N';
    scriviFile(p.lavoro("dati.prv"), r);
    GestProva l(p.contesto);
    ASSERT_EQ(l.leggiFileNew(), 1);
    EXPECT_EQ(l.primo()->nome(), std::string(29, 'N'));
    EXPECT_EQ(static_cast<ElemProva *>(l.primo())->valore, 5);
}

TEST(GestElemBase2, WriteAndReadBackByteForByte)
{
    ContestoProva p;
    const std::string dati = recordProva(1, "a", 1) + recordProva(2, "b", -2);
    scriviFile(p.lavoro("dati.prv"), dati);
    GestProva l(p.contesto);
    ASSERT_EQ(l.leggiFileNew(), 1);
    ASSERT_EQ(l.salva(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.prv")), dati);
    // A name longer than a record's field is never cut: the save fails,
    // tells it, and leaves the old file and no temporary beside it.
    for (std::size_t lunghezza : {60u, 30u}) {
        MessaggiRegistrati msg;
        l.primo()->setNome(std::string(lunghezza, 'x'));
        EXPECT_EQ(l.scriviFileNew(), 0) << lunghezza;
        EXPECT_TRUE(msg.contiene("Impossibile scrivere il file: " + p.lavoro("dati.prv")));
        EXPECT_EQ(leggiFile(p.lavoro("dati.prv")), dati);
        EXPECT_EQ(elencaFile(p.contesto.cartellaLavoro()), (std::vector<std::string>{"dati.prv"}));
    }
    // Within the field, it is written whole.
    l.primo()->setNome(std::string(29, 'x'));
    ASSERT_EQ(l.scriviFileNew(), 1);
    GestProva letta(p.contesto);
    ASSERT_EQ(letta.leggiFileNew(), 1);
    EXPECT_EQ(letta.primo()->nome(), std::string(29, 'x'));
}

TEST(GestElemBase2, AFailedWriteReachesTheCallerAndKeepsTheOldFile)
{
    ContestoProva p;
    MessaggiRegistrati m;
    const std::string vecchio = recordProva(1, "vecchio", 1);
    scriviFile(p.lavoro("dati.prv"), vecchio);
    ::chmod(p.dir.path().c_str(), 0755);
    ::chmod(p.contesto.cartellaLavoro().c_str(), 0555);
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati figlio;
        GestProva l(p.contesto);
        l.inserisci(1, "nuovo");
        return l.salva() == 0 && figlio.contiene("Impossibile scrivere il file: " + p.lavoro("dati.prv"));
    });
    ::chmod(p.contesto.cartellaLavoro().c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leggiFile(p.lavoro("dati.prv")), vecchio);
}

TEST(GestElemBase2, LoadFallsBackToTheLibraryWhenTheJobFileHoldsNoWholeRecord)
{
    ContestoProva p;
    scriviFile(p.contesto.cartellaLibreria() + "LibDefault.prv", recordProva(1, "libreria", 0));
    GestProva l(p.contesto);
    EXPECT_EQ(l.carica(), 1); // missing job file
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"libreria"}));
    scriviFile(p.lavoro("dati.prv"), recordProva(1, "lavoro", 0).substr(0, 20));
    EXPECT_EQ(l.carica(), 1);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"libreria"}));
    scriviFile(p.lavoro("dati.prv"), recordProva(1, "lavoro", 0));
    EXPECT_EQ(l.carica(), 1);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"lavoro"}));
}

TEST(GestElemBase2, MissingLibraryLeavesTheListAsItWas)
{
    ContestoProva p;
    GestProva l(p.contesto, "zzz");
    l.inserisci(1, "resta");
    EXPECT_EQ(l.caricaLibDefault(), 0);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"resta"}));
    EXPECT_EQ(l.carica(), 0);
    EXPECT_EQ(l.nomi(), (std::vector<std::string>{"resta"}));
}

TEST(GestElemBase2, OperationsAListDoesNotSupplyAreReported)
{
    ContestoProva p;
    MessaggiRegistrati m;
    GestSenzaFabbrica l(p.contesto);
    scriviFile(p.lavoro("dati.x"), recordProva(1, "a", 1));
    RecordReader r(leggiFile(p.lavoro("dati.x")));
    EXPECT_EQ(l.leggiStreamNew(&r), -1);
    EXPECT_TRUE(m.contiene("Virtual function called: getNewPoint"));

    m.svuota();
    ElemBase2 e(&l);
    RecordWriter w;
    RecordReader vuoto("");
    EXPECT_EQ(e.copiaDa(e), -1);
    EXPECT_TRUE(m.contiene("Virtual function called: inputPropElemento"));
    EXPECT_EQ(e.scriviDatiElementoVarNew(w), -1);
    EXPECT_EQ(e.leggiDatiElementoVarNew(vuoto), 0);
    EXPECT_TRUE(m.contiene("Virtual function called: leggiDatiElementoVarNew"));
    EXPECT_EQ(m.conta(MessaggioRegistrato::Segnalazione), 3u);
}

// Taking an element out hands it to the caller, and one linked at the end
// keeps its ID: the chain and the index stay right, nothing is destroyed.
TEST(GestElemBase2, DetachAndAppendKeepTheIndex)
{
    ContestoLavoro c;
    GestProva l(c);
    l.inserisci(1, "a");
    ElemProva *b = l.inserisci(2, "b");
    ElemProva *d = l.inserisci(4, "d");
    const int eliminatiPrima = ElemProva::eliminati;
    const int distruttiPrima = ElemProva::distrutti;
    std::unique_ptr<ElemBase2> staccatoD = l.staccaEl(d);
    EXPECT_EQ(staccatoD.get(), d);
    EXPECT_FALSE(d->inLista());
    EXPECT_EQ(l.staccaEl(d), nullptr); // not in the list any more
    EXPECT_EQ(l.idMassimo(), 2);
    EXPECT_EQ(l.getElID(4), nullptr);
    std::unique_ptr<ElemBase2> staccatoB = l.staccaEl(b);
    EXPECT_EQ(staccatoB.get(), b);
    EXPECT_EQ(l.ids(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(ElemProva::eliminati, eliminatiPrima);
    EXPECT_EQ(ElemProva::distrutti, distruttiPrima);
    EXPECT_TRUE(l.verificaCoerenza());
    // Back at the end, in the order given, IDs as they are.
    EXPECT_EQ(l.accodaEl(std::move(staccatoD)), d);
    EXPECT_EQ(l.accodaEl(std::move(staccatoB)), b);
    EXPECT_EQ(ElemProva::distrutti, distruttiPrima);
    EXPECT_EQ(l.ids(), (std::vector<std::int32_t>{1, 4, 2}));
    EXPECT_EQ(l.getElID(2), b);
    EXPECT_EQ(l.getElID(4), d);
    EXPECT_EQ(l.idMassimo(), 4);
    EXPECT_TRUE(l.verificaCoerenza());
    // An element of another list is not taken.
    GestProva altra(c);
    ElemProva *x = altra.inserisci(1, "x");
    EXPECT_EQ(l.staccaEl(x), nullptr);
    EXPECT_EQ(l.accodaEl(l.nuovo(0)), nullptr);
}
