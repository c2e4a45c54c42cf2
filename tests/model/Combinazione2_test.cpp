// Combinations and the job's six combination lists: record versions, the
// check of the record size against the current conditions, re-alignment
// after a change of the conditions, reading and writing the six files.
#include "ContestoProva.h"
#include "RecordAMano.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "support/MessaggiRegistrati.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Version 125: version, ID, n doubles at 8, reserved byte at 8+8n, seismic
// flag at 9+8n, two zero bytes, the flag again at 12+8n, int32 reserved at
// 13+8n; 17+8n bytes. Version 124: n float32 (17+4n bytes).
std::string recordComb(std::int32_t versione, std::int32_t id, const std::vector<double> &c, std::uint8_t sismica = 0)
{
    const std::size_t n = c.size();
    const std::size_t w = versione == 124 ? 4 : 8;
    const std::size_t fine = 8 + w * n;
    RecordAMano r(fine + 9);
    r.i32(0, versione).i32(4, id);
    for (std::size_t i = 0; i < n; ++i) {
        if (versione == 124)
            r.f32(8 + 4 * i, float(c[i]));
        else
            r.f64(8 + 8 * i, c[i]);
    }
    r.u8(fine + 1, sismica).u8(fine + 4, sismica);
    return r;
}

void condizioni(ModelloLavoro &m, std::initializer_list<const char *> nomi)
{
    for (const char *n : nomi) {
        auto c = m.condizioni.nuovaCondizione();
        c->setId(m.condizioni.contaElementi() + 1);
        c->setNome(n);
        m.condizioni.insertEl(std::move(c));
    }
}

Combinazione2 comb(GestCombinazioni2 &l, std::int32_t id, std::vector<double> c, std::uint8_t sismica = 0)
{
    const int p = l.inserisci(id);
    EXPECT_GE(p, 0);
    const Combinazione2 k = l.combinazione(p);
    for (std::size_t i = 0; i < c.size(); ++i)
        k.setCoeff(int(i), c[i]);
    k.setSismica(sismica);
    return k;
}

std::vector<double> coefficienti(const VistaCombinazione &k, int n)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(k.coeff(i));
    return v;
}

// The one message about the list file "dati.xeu": its path, what became
// of it, then the copy the first save keeps.
void unMessaggioSuDatiXeu(const MessaggiRegistrati &msg, const ContestoProva &p, const std::string &cosa)
{
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_EQ(msg.messaggi[0].testo, "Il file " + p.lavoro("dati.xeu") + cosa + p.lavoro("dati.xeu.danneggiato"));
}

} // namespace

TEST(Combinazione2, RecordSizeFollowsTheNumberOfConditions)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    GestCombinazioni2 &l = m.combinazioni.slu();
    comb(l, 1, {});
    ASSERT_EQ(l.scriviFileNew(p.lavoro("zero.xeu")), 1);
    EXPECT_EQ(leggiFile(p.lavoro("zero.xeu")).size(), 17u);
    condizioni(m, {"A", "B", "C"});
    ASSERT_EQ(l.scriviFileNew(p.lavoro("tre.xeu")), 1);
    EXPECT_EQ(leggiFile(p.lavoro("tre.xeu")).size(), 41u);
    EXPECT_EQ(recordComb(125, 1, {1, 2, 3}).size(), 41u);
    EXPECT_EQ(recordComb(124, 1, {1, 2}).size(), 25u);
}

TEST(Combinazione2, CurrentVersionReadsAndWritesByteForByte)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A", "B", "C"});
    const std::string file = recordComb(125, 1, {1.3, -1.5, 0.0}) + recordComb(125, 2, {1.0, 0.3, 1e-300}, 1);
    scriviFile(p.lavoro("dati.xer"), file);
    ASSERT_EQ(m.combinazioni.leggiDati(), 1);
    GestCombinazioni2 &l = m.combinazioni.rara();
    ASSERT_EQ(l.contaElementi(), 2);
    const auto k2 = l.combinazione(l.posizioneID(2));
    EXPECT_EQ(coefficienti(k2, 3), (std::vector<double>{1.0, 0.3, 1e-300}));
    EXPECT_EQ(k2.sismica(), 1);
    EXPECT_EQ(l.combinazione(l.posizioneID(1)).sismica(), 0);
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xer")), file);
}

TEST(Combinazione2, Version124IsWidenedFromFloat)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A", "B"});
    scriviFile(p.lavoro("dati.xeu"), recordComb(124, 1, {1.5, -0.3}, 1));
    ASSERT_EQ(m.combinazioni.leggiDati(), 1);
    const GestCombinazioni2 &slu = m.combinazioni.slu();
    ASSERT_NE(slu.posizioneID(1), -1);
    const auto k = slu.combinazione(slu.posizioneID(1));
    EXPECT_EQ(k.coeff(0), 1.5);
    EXPECT_EQ(k.coeff(1), -0.30000001192092896);
    EXPECT_EQ(k.sismica(), 1);
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), recordComb(125, 1, {1.5, double(-0.3f)}, 1));
}

TEST(Combinazione2, TheSecondSeismicFlagWins)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A"});
    std::string r = recordComb(125, 1, {1.0}, 0);
    r[9 + 8] = 1; // first flag set, second clear
    scriviFile(p.lavoro("dati.xeu"), r);
    ASSERT_EQ(m.combinazioni.leggiDati(), 1);
    EXPECT_EQ(m.combinazioni.slu().combinazione(0).sismica(), 0);
}

TEST(Combinazione2, IdsBeyond100000EndTheList)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A"});
    const std::string file = recordComb(125, 100000, {1}) + recordComb(125, -4, {2}) + recordComb(125, 5, {3}) +
                             recordComb(125, 100001, {4}) + recordComb(125, 6, {5});
    scriviFile(p.lavoro("dati.xeu"), file);
    MessaggiRegistrati msg;
    // Not read whole: told, and kept aside at the next save.
    ASSERT_EQ(m.combinazioni.leggiDati(), 0);
    EXPECT_EQ(msg.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_EQ(m.combinazioni.slu().statoFile(p.lavoro("dati.xeu")), GestElemBase2::StatoFile::danneggiato);
    GestCombinazioni2 &l = m.combinazioni.slu();
    // -4 is read and refused by the list; 100001 ends it.
    ASSERT_EQ(l.contaElementi(), 2);
    EXPECT_NE(l.posizioneID(100000), -1);
    EXPECT_NE(l.posizioneID(5), -1);
    EXPECT_EQ(l.posizioneID(6), -1);
    scriviFile(p.lavoro("dati.xeu"), recordComb(125, -100001, {1}));
    m.combinazioni.leggiDati();
    EXPECT_TRUE(l.isVuota());
}

// Rows read out of ID order come out rising by ID; equal IDs keep the order
// of the file. Each row's coefficient is its place in the file.
TEST(Combinazione2, RowsReadOutOfOrderRiseByIdAndEqualIdsKeepTheFileOrder)
{
    const struct
    {
        std::vector<std::int32_t> ids;
        std::vector<std::int32_t> idAttesi;
        std::vector<double> postiAttesi;
    } casi[] = {
        {{3, 2, 1}, {1, 2, 3}, {2, 1, 0}},
        {{5, 3, 3, 1, 100000, 2}, {1, 2, 3, 3, 5, 100000}, {3, 5, 1, 2, 0, 4}},
        {{7, 7, 7}, {7, 7, 7}, {0, 1, 2}},
        {{4, 9, 4, 1, 9}, {1, 4, 4, 9, 9}, {3, 0, 2, 1, 4}},
    };
    for (const auto &c : casi) {
        ContestoProva p;
        ModelloLavoro m(p.contesto);
        condizioni(m, {"A", "B"});
        std::string file;
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            file += recordComb(125, c.ids[i], {double(i), -double(i)}, std::uint8_t(i % 2));
        scriviFile(p.lavoro("dati.xeu"), file);
        m.combinazioni.leggiDati();
        const GestCombinazioni2 &l = m.combinazioni.slu();
        ASSERT_EQ(l.contaElementi(), int(c.idAttesi.size()));
        for (int r = 0; r < l.contaElementi(); ++r) {
            const double posto = c.postiAttesi[std::size_t(r)];
            EXPECT_EQ(l.id(r), c.idAttesi[std::size_t(r)]) << r;
            EXPECT_EQ(coefficienti(l.combinazione(r), 2), (std::vector<double>{posto, -posto})) << r;
            EXPECT_EQ(l.combinazione(r).sismica(), int(posto) % 2) << r;
        }
    }
}

TEST(Combinazione2, ALongListReadOutOfOrderComesOutAsAStableSortOfItsRecords)
{
    // Thousands of rows in long and short cycles, with and without values
    // in the reserved fields: every row must come out whole, in the order
    // of a sort by ID that keeps the file order of equal IDs.
    constexpr int kRighe = 3000;
    struct Riga
    {
        std::int32_t id;
        int posto;
        std::uint8_t sismica, riservato;
        std::int32_t riservatoInt;
    };
    std::mt19937 caso(11);
    const auto righe = [&](const char *come) {
        std::vector<Riga> v;
        for (int i = 0; i < kRighe; ++i) {
            Riga r{0, i, std::uint8_t(i % 3 == 0), 0, 0};
            if (std::string(come) == "falling")
                r.id = kRighe - i;
            else
                r.id = 1 + std::int32_t(caso() % (kRighe / 2)); // many equal IDs
            if (std::string(come) == "reserved fields set" && i % 7 == 0) {
                r.riservato = std::uint8_t(1 + i % 200);
                r.riservatoInt = -i;
            }
            v.push_back(r);
        }
        return v;
    };
    for (const char *come : {"falling", "shuffled, equal IDs", "reserved fields set"}) {
        SCOPED_TRACE(come);
        const std::vector<Riga> file = righe(come);
        ContestoProva p;
        ModelloLavoro m(p.contesto);
        condizioni(m, {"A", "B"});
        std::string dati;
        for (const Riga &r : file) {
            // Version 125 of 2 conditions: reserved byte at 24, seismic flag
            // at 25 and 28, int32 reserved at 29; 33 bytes.
            RecordAMano b(33);
            b.i32(0, 125).i32(4, r.id).f64(8, r.posto).f64(16, -r.posto);
            b.u8(24, r.riservato).u8(25, r.sismica).u8(28, r.sismica).i32(29, r.riservatoInt);
            dati += b.byte();
        }
        scriviFile(p.lavoro("dati.xeu"), dati);
        m.combinazioni.leggiDati();
        std::vector<Riga> attese = file;
        std::stable_sort(attese.begin(), attese.end(), [](const Riga &a, const Riga &b) { return a.id < b.id; });
        const GestCombinazioni2 &l = m.combinazioni.slu();
        ASSERT_EQ(l.contaElementi(), kRighe);
        EXPECT_TRUE(l.verificaCoerenza());
        for (int r = 0; r < kRighe; ++r) {
            const Riga &a = attese[std::size_t(r)];
            ASSERT_EQ(l.id(r), a.id) << r;
            ASSERT_EQ(coefficienti(l.combinazione(r), 2), (std::vector<double>{double(a.posto), -double(a.posto)}))
                << r;
            ASSERT_EQ(l.sismica(r), a.sismica) << r;
            ASSERT_EQ(l.riservato(r), a.riservato) << r;
            ASSERT_EQ(l.riservatoInt(r), a.riservatoInt) << r;
        }
    }
}

TEST(Combinazione2, AFileOfAnotherNumberOfConditionsIsRefusedWithAMessage)
{
    struct Caso
    {
        const char *perche;
        std::string dati;
    };
    const std::string tre = recordComb(125, 1, {1, 2, 3}) + recordComb(125, 2, {4, 5, 6});
    const Caso casi[] = {
        {"written with 3 conditions", tre},
        {"written with 3 conditions, then cut", tre + recordComb(125, 3, {7, 8, 9}).substr(0, 20)},
        {"written with 1 condition",
         recordComb(125, 1, {1}) + recordComb(125, 2, {2}) + recordComb(125, 3, {3}) + recordComb(125, 4, {4}) +
             recordComb(125, 5, {5}) + recordComb(125, 6, {6}) + recordComb(125, 7, {7}) + recordComb(125, 8, {8})},
        {"version 124 of 3 conditions", recordComb(124, 1, {1, 2, 3})},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        condizioni(m, {"A", "B"});
        comb(m.combinazioni.frequente(), 1, {9, 9});
        scriviFile(p.lavoro("dati.xef"), k.dati);
        scriviFile(p.lavoro("dati.xeu"), recordComb(125, 1, {7, 8}));
        EXPECT_EQ(m.combinazioni.leggiDati(), 0);
        EXPECT_TRUE(m.combinazioni.frequente().isVuota());
        EXPECT_EQ(m.combinazioni.slu().contaElementi(), 1); // the other lists are read
        ASSERT_EQ(msg.messaggi.size(), 1u);
        EXPECT_EQ(msg.messaggi[0].testo,
                  "Il numero di condizioni lette non coincide con quelle del lavoro corrente.\n" + p.lavoro("dati.xef"));
        EXPECT_EQ(msg.messaggi[0].titolo, "Errore");
        // One list read on its own tells it too.
        msg.svuota();
        EXPECT_EQ(m.combinazioni.frequente().leggiFileNew(p.lavoro("dati.xef")), 0);
        EXPECT_EQ(msg.messaggi.size(), 1u);
    }
    // Mixed versions that add up are whole records.
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A", "B"});
    scriviFile(p.lavoro("dati.xeu"), recordComb(124, 1, {1, 2}) + recordComb(125, 2, {3, 4}));
    EXPECT_EQ(m.combinazioni.leggiDati(), 1);
    EXPECT_EQ(m.combinazioni.slu().contaElementi(), 2);
}

TEST(Combinazione2, CoefficientsAreKeptPerCondition)
{
    ContestoLavoro c;
    ModelloLavoro m(c);
    condizioni(m, {"A", "B", "C"});
    GestCombinazioni2 &l = m.combinazioni.slu();
    const Combinazione2 k = l.combinazione(l.inserisci(1));
    EXPECT_EQ(k.numeroCoefficienti(), 3);
    EXPECT_EQ(k.coeff(2), 0.0);
    EXPECT_EQ(k.coeff(3), 0.0);
    EXPECT_EQ(k.coeff(-1), 0.0);
    k.setCoeff(49, 2.0);
    k.setCoeff(50, 3.0);
    k.setCoeff(-1, 3.0);
    EXPECT_EQ(k.numeroCoefficienti(), 50);
    EXPECT_EQ(k.coeff(49), 2.0);
    EXPECT_EQ(k.coeff(50), 0.0);
    EXPECT_EQ(k.favorevole(1), 0);
    k.setFavorevole(1, 1);
    k.setFavorevole(60, 1);
    EXPECT_EQ(k.favorevole(1), 1);
    EXPECT_EQ(k.favorevole(60), 0);
}

TEST(Combinazione2, AMoveCarriesTheWholeCombination)
{
    ContestoLavoro c;
    ModelloLavoro m(c);
    condizioni(m, {"A", "B"});
    GestCombinazioni2 &l = m.combinazioni.sld();
    comb(l, 1, {1, 2}, 1);
    comb(l, 2, {3, 4}, 0).setFavorevole(1, 1);
    l.spostaSu(2);
    const auto primo = l.combinazione(l.posizioneID(1));
    EXPECT_EQ(coefficienti(primo, 2), (std::vector<double>{3, 4}));
    EXPECT_EQ(primo.sismica(), 0);
    EXPECT_EQ(primo.favorevole(1), 1);
    const auto secondo = l.combinazione(l.posizioneID(2));
    EXPECT_EQ(coefficienti(secondo, 2), (std::vector<double>{1, 2}));
    EXPECT_EQ(secondo.sismica(), 1);
}

TEST(Combinazione2, ReAlignmentMovesCoefficientsByName)
{
    ContestoLavoro c;
    ModelloLavoro m(c);
    condizioni(m, {"A", "B", "C"});
    GestCombinazioni2 &l = m.combinazioni.slu();
    const Combinazione2 k = comb(l, 1, {1.0, 2.0, 3.0});
    k.setFavorevole(0, 1);
    const std::vector<std::string> vecchi = m.condizioni.nomi();
    // The conditions become C, A, D.
    m.condizioni.eliminaTutte();
    condizioni(m, {"C", "A", "D"});
    l.riallineaCondizioni(vecchi, int(vecchi.size()));
    EXPECT_EQ(coefficienti(k, 3), (std::vector<double>{3.0, 1.0, 0.0}));
    EXPECT_EQ(k.favorevole(1), 1);
    EXPECT_EQ(k.favorevole(0), 0);

    // Renaming gives 0; more conditions than before are zero too.
    const std::vector<std::string> vecchi2 = m.condizioni.nomi();
    m.condizioni.eliminaTutte();
    condizioni(m, {"C", "A2", "D", "E"});
    l.riallineaCondizioni(vecchi2, 3);
    EXPECT_EQ(coefficienti(k, 4), (std::vector<double>{3.0, 0.0, 0.0, 0.0}));
    // An old count beyond the names given is bounded by them.
    l.riallineaCondizioni({"C"}, 40);
    EXPECT_EQ(coefficienti(k, 4), (std::vector<double>{3.0, 0.0, 0.0, 0.0}));
}

TEST(DatiCombiGlob, MethodSetsTheFirstListCode)
{
    ContestoLavoro c;
    ModelloLavoro m(c);
    DatiCombiGlob &d = m.combinazioni;
    EXPECT_EQ(d.metodo(), -1);
    EXPECT_EQ(d.tag(), "xel");
    const std::int32_t codici[] = {6, 1, 3, 2, 4, 5};
    for (int l = 0; l < 6; ++l)
        EXPECT_EQ(d.lista(l).codiceLista, codici[l]);
    d.setMetodo(1);
    EXPECT_EQ(d.slu().codiceLista, 0);
    d.setMetodo(0);
    EXPECT_EQ(d.slu().codiceLista, 6);
    d.setMetodo(1);
    EXPECT_EQ(d.slu().codiceLista, 0);
    EXPECT_EQ(d.metodo(), 1);
}

TEST(DatiCombiGlob, TheSixListsGoToTheirFiles)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A"});
    DatiCombiGlob &d = m.combinazioni;
    struct Caso
    {
        GestCombinazioni2 *lista;
        const char *file;
        double valore;
    };
    const Caso casi[] = {{&d.slu(), "dati.xeu", 1},   {&d.rara(), "dati.xer", 2}, {&d.frequente(), "dati.xef", 3},
                         {&d.quasiPermanente(), "dati.xeq", 4}, {&d.sld(), "dati.xed", 5},
                         {&d.eccezionale(), "dati.xee", 6}};
    for (const Caso &k : casi)
        comb(*k.lista, 1, {k.valore});
    ASSERT_EQ(d.scriviDati(), 1);
    for (const Caso &k : casi)
        EXPECT_EQ(leggiFile(p.lavoro(k.file)), recordComb(125, 1, {k.valore})) << k.file;

    // Opening a job without "dati.xed" leaves the SLD list empty.
    ::unlink(p.lavoro("dati.xed").c_str());
    ASSERT_EQ(d.leggiDati(), 1);
    EXPECT_TRUE(d.sld().isVuota());
    for (const Caso &k : casi) {
        if (k.lista != &d.sld()) {
            EXPECT_EQ(k.lista->combinazione(0).coeff(0), k.valore) << k.file;
        }
    }
}

TEST(DatiCombiGlob, AFailedWriteReachesTheCallerAndKeepsTheOldFiles)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A"});
    comb(m.combinazioni.slu(), 1, {1.0});
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    const std::string vecchio = leggiFile(p.lavoro("dati.xeu"));
    comb(m.combinazioni.slu(), 2, {2.0});
    ::chmod(p.dir.path().c_str(), 0755);
    ::chmod(p.contesto.cartellaLavoro().c_str(), 0555);
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati msg;
        // The six files go together: the first that fails stops them all.
        return m.combinazioni.scriviDati() == 0 && msg.conta(MessaggioRegistrato::Box) == 1 &&
               msg.contiene("Impossibile scrivere il file: " + p.lavoro("dati.xeu"));
    });
    ::chmod(p.contesto.cartellaLavoro().c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), vecchio);
}

TEST(DatiCombiGlob, AJobReadsBackInTheLifecycleOrder)
{
    ContestoProva p;
    {
        ModelloLavoro m(p.contesto);
        ASSERT_EQ(m.tipologie.caricaLibDefault(), 1);
        condizioni(m, {"A", "B"});
        m.condizioni.condizioneID(1)->nomeTipo = "G1";
        m.condizioni.condizioneID(2)->nomeTipo = "Qab";
        comb(m.combinazioni.slu(), 1, {1.3, 1.5});
        ASSERT_EQ(m.tipologie.salva(), 1);
        ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    }
    ModelloLavoro m(p.contesto);
    ASSERT_EQ(m.tipologie.carica(), 1);
    ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
    ASSERT_EQ(m.condizioni.assegnaTipologie(), 1);
    ASSERT_EQ(m.combinazioni.leggiDati(), 1);
    EXPECT_EQ(m.condizioni.getTipo(2), 4);
    EXPECT_EQ(m.combinazioni.slu().combinazione(0).coeff(1), 1.5);
}

// The generation may leave up to a million combinations in a list: a list
// of more than 100,000 writes and reads back whole (an ID is bounded by the
// number of whole records in the file, not by 100,000).
TEST(DatiCombiGlob, ALargeListReadsBackWhole)
{
    ContestoProva p;
    constexpr int kQuante = 150000;
    {
        ModelloLavoro m(p.contesto);
        condizioni(m, {"A", "B"});
        GestCombinazioni2 &l = m.combinazioni.sld();
        for (int k = 1; k <= kQuante; ++k) {
            const int p = l.inserisci(k);
            ASSERT_GE(p, 0);
            const Combinazione2 c = l.combinazione(p);
            c.setCoeff(0, k);
            c.setCoeff(1, -0.5 * k);
            c.setSismica(std::uint8_t(k % 2));
        }
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    }
    EXPECT_EQ(leggiFile(p.lavoro("dati.xed")).size(), std::size_t(kQuante) * 33);
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A", "B"});
    ASSERT_EQ(m.combinazioni.leggiDati(), 1);
    const GestCombinazioni2 &l = m.combinazioni.sld();
    ASSERT_EQ(l.contaElementi(), kQuante);
    int k = 0;
    for (const VistaCombinazione c : l.combinazioni()) {
        ++k;
        ASSERT_EQ(c.id(), k);
        ASSERT_EQ(c.coeff(0), double(k));
        ASSERT_EQ(c.coeff(1), -0.5 * k);
        ASSERT_EQ(c.sismica(), k % 2);
    }
}

// An ID beyond both 100,000 and the number of records still ends the list.
TEST(DatiCombiGlob, AnIdBeyondWhatTheFileCanHoldEndsTheList)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A"});
    scriviFile(p.lavoro("dati.xeu"), recordComb(125, 1, {1}) + recordComb(125, 150000, {2}) + recordComb(125, 3, {3}));
    MessaggiRegistrati msg;
    ASSERT_EQ(m.combinazioni.leggiDati(), 0); // not read whole: told
    EXPECT_EQ(msg.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_EQ(m.combinazioni.slu().contaElementi(), 1);
    // Hand-made: 100,001 records of one condition, the last with ID 100,001.
    std::string file;
    file.reserve(100001 * 25);
    for (int k = 1; k <= 100001; ++k)
        file += recordComb(125, k, {double(k)});
    scriviFile(p.lavoro("dati.xeu"), file + recordComb(125, 100003, {0}));
    ASSERT_EQ(m.combinazioni.leggiDati(), 0); // not read whole: told
    EXPECT_EQ(m.combinazioni.slu().contaElementi(), 100001);
}

// A list whose IDs have gaps beyond what a file of its size could carry (as
// the removal of duplicates leaves them) is written with the positions as
// IDs, in its order, and reads back whole. The list takes those IDs too once
// the save is in place, and the user is told (the job kept its old IDs, so
// that every combination after a gap changed its number at the next
// opening).
TEST(DatiCombiGlob, IdsWithGapsAreWrittenByPosition)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A"});
    comb(m.combinazioni.slu(), 7, {1.5});
    comb(m.combinazioni.slu(), 300000, {2.5});
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), recordComb(125, 1, {1.5}) + recordComb(125, 2, {2.5}));
    EXPECT_EQ(m.combinazioni.slu().id(0), 1);
    EXPECT_EQ(m.combinazioni.slu().id(1), 2);
    EXPECT_EQ(m.combinazioni.slu().idMassimo(), 2);
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_EQ(msg.messaggi[0].testo, "Le combinazioni del file " + p.lavoro("dati.xeu") +
                                         " erano numerate fino a 300000, più di quanto il file possa conservare per "
                                         "2 combinazioni: salvandole, sono state rinumerate da 1 a 2 nel loro "
                                         "ordine.");
    EXPECT_EQ(msg.messaggi[0].flags & 0xF0u, unsigned(MB_ICONINFORMATION));
    // IDs a file can carry are written as they are, and kept.
    msg.svuota();
    m.combinazioni.slu().eliminaTutti();
    comb(m.combinazioni.slu(), 7, {1.5});
    comb(m.combinazioni.slu(), 100000, {2.5});
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), recordComb(125, 7, {1.5}) + recordComb(125, 100000, {2.5}));
    EXPECT_EQ(m.combinazioni.slu().id(1), 100000);
    EXPECT_TRUE(msg.messaggi.empty());
}

// A save followed by an opening gives back the lists that were in memory,
// numbers included, for lists of more than 100,000 combinations whose
// largest ID is above their count: before, the file got the positions as
// IDs while the job kept its own, and at the next opening every ID after
// the gap had moved (50000 read back as 49999).
TEST(DatiCombiGlob, ASaveAndAnOpeningGiveBackTheListsInMemory)
{
    const auto descrizione = [](const GestCombinazioni2 &l) {
        std::vector<std::pair<std::int32_t, double>> v;
        for (const VistaCombinazione c : l.combinazioni())
            v.emplace_back(c.id(), c.coeff(0));
        return v;
    };
    const auto elenco = [](int primo, int ultimo, int senza = 0) {
        std::string file;
        file.reserve(std::size_t(ultimo - primo + 1) * 25);
        for (int k = primo; k <= ultimo; ++k)
            file += recordComb(125, k == senza ? 0 : k, {double(k)});
        return file;
    };
    const struct
    {
        const char *perche;
        std::string file;
        bool eliminaPrima;  // the user deletes the first combination
        int righe;          // then
        std::int32_t prima; // the largest ID then
    } casi[] = {
        {"100,001 combinations, the first deleted", elenco(1, 100001), true, 100000, 100001},
        {"a damaged file read up to its damage (an ID 0 dropped)", elenco(1, 100002, 3), false, 100001, 100002},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        condizioni(m, {"A"});
        scriviFile(p.lavoro("dati.xer"), k.file);
        m.combinazioni.leggiDati();
        GestCombinazioni2 &l = m.combinazioni.rara();
        if (k.eliminaPrima)
            l.elimina(0);
        ASSERT_EQ(l.contaElementi(), k.righe);
        ASSERT_EQ(l.idMassimo(), k.prima);
        msg.svuota();
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_TRUE(msg.contiene(formatta("sono state rinumerate da 1 a %d", k.righe)));
        const auto salvata = descrizione(l);
        EXPECT_EQ(salvata.front(), std::make_pair(std::int32_t(1), salvata.front().second));
        EXPECT_EQ(salvata.back().first, k.righe);
        ModelloLavoro riaperto(p.contesto);
        condizioni(riaperto, {"A"});
        msg.svuota();
        ASSERT_EQ(riaperto.combinazioni.leggiDati(), 1);
        EXPECT_TRUE(msg.messaggi.empty());
        EXPECT_TRUE(descrizione(riaperto.combinazioni.rara()) == salvata);
        // A second save and opening change nothing more.
        ASSERT_EQ(riaperto.combinazioni.scriviDati(), 1);
        EXPECT_TRUE(msg.messaggi.empty());
        EXPECT_TRUE(descrizione(riaperto.combinazioni.rara()) == salvata);
    }
}

// A list refused at open (its file was written for another number of
// conditions) keeps its file on save while it stays empty; once it holds
// combinations it is written as usual. A new job forgets the refusal.
TEST(DatiCombiGlob, ARefusedListKeepsItsFileOnSave)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A", "B"});
    const std::string tre = recordComb(125, 1, {1, 2, 3}) + recordComb(125, 2, {4, 5, 6});
    scriviFile(p.lavoro("dati.xef"), tre);
    scriviFile(p.lavoro("dati.xeu"), recordComb(125, 1, {7, 8}));
    ASSERT_EQ(m.combinazioni.leggiDati(), 0);
    EXPECT_TRUE(m.combinazioni.listaRifiutata(DatiCombiGlob::FREQUENTE));
    EXPECT_FALSE(m.combinazioni.listaRifiutata(DatiCombiGlob::SLU));
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xef")), tre);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), recordComb(125, 1, {7, 8}));
    EXPECT_EQ(leggiFile(p.lavoro("dati.xer")), ""); // the others are written, empty
    // The user puts a combination in it: written normally from then on,
    // the refused file kept beside it first.
    comb(m.combinazioni.frequente(), 1, {0.5, 0.25});
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xef")), recordComb(125, 1, {0.5, 0.25}));
    EXPECT_EQ(leggiFile(p.lavoro("dati.xef.danneggiato")), tre);
    EXPECT_FALSE(m.combinazioni.listaRifiutata(DatiCombiGlob::FREQUENTE));
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_FALSE(esisteFile(p.lavoro("dati.xef.danneggiato2")));
    m.combinazioni.frequente().eliminaTutti();
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xef")), "");

    // Refused again, then a new job: its empty lists are written.
    scriviFile(p.lavoro("dati.xef"), tre);
    ASSERT_EQ(m.combinazioni.leggiDati(), 0);
    m.combinazioni.eliminaTutte();
    EXPECT_FALSE(m.combinazioni.listaRifiutata(DatiCombiGlob::FREQUENTE));
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xef")), "");
}

// A list file cut short in its last record keeps its whole records, tells
// the user, and the first save keeps the cut file as it was beside it
// before writing over it: the records before the cut are no longer refused
// with the rest, and lost at the next save.
TEST(DatiCombiGlob, ACutListKeepsItsWholeRecordsAndIsCopiedAsideAtTheFirstSave)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A", "B"});
    const std::string interi = recordComb(125, 1, {1.3, 1.5}) + recordComb(125, 2, {1.0, 0.0}) +
                               recordComb(124, 3, {1.0, 0.5});
    for (std::size_t taglio : {std::size_t(2), std::size_t(20), std::size_t(32)}) {
        SCOPED_TRACE(taglio);
        const std::string tagliato = interi + recordComb(125, 4, {9, 9}).substr(0, taglio);
        ::unlink(p.lavoro("dati.xeu.danneggiato").c_str());
        scriviFile(p.lavoro("dati.xeu"), tagliato);
        msg.svuota();
        EXPECT_EQ(m.combinazioni.leggiDati(), 0);
        GestCombinazioni2 &l = m.combinazioni.slu();
        ASSERT_EQ(l.contaElementi(), 3);
        EXPECT_EQ(coefficienti(l.combinazione(l.posizioneID(1)), 2), (std::vector<double>{1.3, 1.5}));
        EXPECT_FALSE(m.combinazioni.listaRifiutata(DatiCombiGlob::SLU));
        unMessaggioSuDatiXeu(msg, p,
                             " è danneggiato o incompleto: ne sono stati recuperati i primi 3 elementi, il resto del "
                             "file non è leggibile ed è stato ignorato.\nPrima di sovrascriverlo, il primo "
                             "salvataggio del lavoro ne conserverà una copia com'è ora: ");
        comb(l, 4, {0.7, 0.7});
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeu.danneggiato")), tagliato);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), recordComb(125, 1, {1.3, 1.5}) + recordComb(125, 2, {1.0, 0.0}) +
                                                       recordComb(125, 3, {1.0, 0.5}) + recordComb(125, 4, {0.7, 0.7}));
    }
}

// A list file whose records do not fit the job's conditions is refused with
// the message and kept untouched at save, even when its size happens to be
// a whole number of records of the job's conditions:
//  - the job's "dati.cnd" missing (no condition): 17 records of 8 conditions
//    are 1377 bytes, 81 records of none; they were read as 1 combination
//    and a plain save cut the file to 17 bytes;
//  - 9 conditions over 89 records of 8 (7209 bytes, 81 records of 9), as a
//    save cut short left them: they were read as combinations of garbage
//    coefficients;
//  - 2 conditions over 41 records of 3 (1681 bytes, 51 records of 2).
TEST(DatiCombiGlob, AListOfAnotherNumberOfConditionsIsRefusedAndKeptUntouched)
{
    auto lista = [](int record, int n) {
        std::string s;
        for (int k = 1; k <= record; ++k) {
            std::vector<double> c;
            for (int i = 0; i < n; ++i)
                c.push_back(i % 3 == 0 ? 1.35 : i % 3 == 1 ? 1.5 : 0.9);
            s += recordComb(125, k, c, std::uint8_t(k % 2));
        }
        return s;
    };
    const struct
    {
        const char *perche;
        int condizioni;
        const char *file;
        int lista;
        std::string dati;
    } casi[] = {
        {"no condition, 17 records of 8", 0, "dati.xed", DatiCombiGlob::SLD, lista(17, 8)},
        {"9 conditions, 89 records of 8", 9, "dati.xeu", DatiCombiGlob::SLU, lista(89, 8)},
        {"2 conditions, 41 records of 3", 2, "dati.xer", DatiCombiGlob::RARA, lista(41, 3)},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        for (int i = 0; i < k.condizioni; ++i)
            condizioni(m, {formatta("C%d", i + 1).c_str()});
        scriviFile(p.lavoro(k.file), k.dati);
        EXPECT_EQ(m.combinazioni.leggiDati(), 0);
        EXPECT_TRUE(m.combinazioni.lista(k.lista).isVuota());
        EXPECT_TRUE(m.combinazioni.listaRifiutata(k.lista));
        ASSERT_EQ(msg.messaggi.size(), 1u);
        EXPECT_EQ(msg.messaggi[0].testo, testoStringa(20026) + "\n" + p.lavoro(k.file));
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_EQ(leggiFile(p.lavoro(k.file)), k.dati);
    }
}

// List files that are there but cannot be read (a folder, a pipe in their
// place) are told in one box, naming them, and kept at save while their
// lists stay empty; the other lists are read and written as usual.
TEST(DatiCombiGlob, ListFilesThatCannotBeReadAreToldAndKept)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    condizioni(m, {"A"});
    ::mkdir(p.lavoro("dati.xee").c_str(), 0755);
    ::mkfifo(p.lavoro("dati.xer").c_str(), 0644);
    scriviFile(p.lavoro("dati.xeu"), recordComb(125, 1, {1.5}));
    EXPECT_EQ(m.combinazioni.leggiDati(), 0);
    EXPECT_EQ(m.combinazioni.slu().contaElementi(), 1);
    EXPECT_TRUE(m.combinazioni.listaRifiutata(DatiCombiGlob::ECCEZIONALE));
    EXPECT_TRUE(m.combinazioni.listaRifiutata(DatiCombiGlob::RARA));
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_TRUE(msg.contiene("Impossibile leggere il file: " + p.lavoro("dati.xer")));
    EXPECT_TRUE(msg.contiene("Impossibile leggere il file: " + p.lavoro("dati.xee")));
    comb(m.combinazioni.slu(), 2, {2.5});
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), recordComb(125, 1, {1.5}) + recordComb(125, 2, {2.5}));
    struct stat st;
    EXPECT_TRUE(::lstat(p.lavoro("dati.xee").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_TRUE(::lstat(p.lavoro("dati.xer").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// A record that does not begin with a version this program knows, after
// records that fit the job's conditions, was taken for a stream out of step
// and the whole list refused (20026, which names the wrong cause). It is a
// damaged file: the records before it are kept, the message says the file
// is damaged and names it, and the first save keeps it beside it.
TEST(DatiCombiGlob, ARecordOfAnUnknownVersionIsADamageThatKeepsTheRecordsBefore)
{
    const struct
    {
        const char *perche;
        std::string dati;
        int tenuti;
    } casi[] = {
        {"a record of an unknown version", recordComb(125, 1, {1, 2}) + recordComb(126, 2, {3, 4}), 1},
        {"a flipped byte in the version of record 3",
         recordComb(125, 1, {1, 2}) + recordComb(124, 2, {3, 4}) + recordComb(125 ^ 0x40, 3, {5, 6}) +
             recordComb(125, 4, {7, 8}),
         2},
        {"the first record", recordComb(0x7D000000, 1, {1, 2}) + recordComb(125, 2, {3, 4}), 0},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        condizioni(m, {"A", "B"});
        scriviFile(p.lavoro("dati.xef"), k.dati);
        EXPECT_EQ(m.combinazioni.leggiDati(), 0);
        GestCombinazioni2 &l = m.combinazioni.frequente();
        EXPECT_EQ(l.contaElementi(), k.tenuti);
        EXPECT_FALSE(m.combinazioni.listaRifiutata(DatiCombiGlob::FREQUENTE));
        ASSERT_EQ(msg.messaggi.size(), 1u);
        EXPECT_EQ(msg.messaggi[0].testo,
                  formatta("Il file %s è danneggiato o incompleto: ne sono stati recuperati i primi %d elementi, "
                           "il resto del file non è leggibile ed è stato ignorato.\nPrima di sovrascriverlo, il "
                           "primo salvataggio del lavoro ne conserverà una copia com'è ora: %s",
                           p.lavoro("dati.xef"), k.tenuti, p.lavoro("dati.xef.danneggiato")));
        comb(l, 9, {0.5, 0.5});
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xef.danneggiato")), k.dati);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xef")).size(), std::size_t(k.tenuti + 1) * 33);
    }
}

// A list file cut to the length of exactly one record of another number of
// conditions (17 + 8k bytes) was taken for a list of k conditions and
// refused; with whole records of the job's conditions before the cut it is
// a list cut short, and so it is when the cut falls within its first record
// (25 bytes of records of 33: it was refused with 20026, which blamed the
// number of conditions).
TEST(DatiCombiGlob, ACutToTheLengthOfOneRecordOfAnotherSizeIsACut)
{
    std::string cinque;
    for (int k = 1; k <= 5; ++k)
        cinque += recordComb(125, k, {1.0 * k, 0.5});
    const struct
    {
        const char *perche;
        std::size_t lunghezza;
        int tenuti; // -1: refused
    } casi[] = {
        {"97 bytes, one record of 10 conditions", 17 + 8 * 10, 2},
        {"49 bytes, one record of 4 conditions", 17 + 8 * 4, 1},
        {"25 bytes, one record of 1 condition", 17 + 8 * 1, 0},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        condizioni(m, {"A", "B"});
        const std::string tagliato = cinque.substr(0, k.lunghezza);
        scriviFile(p.lavoro("dati.xeu"), tagliato);
        EXPECT_EQ(m.combinazioni.leggiDati(), 0);
        ASSERT_EQ(msg.messaggi.size(), 1u);
        EXPECT_FALSE(msg.contiene(testoStringa(20026)));
        EXPECT_FALSE(m.combinazioni.listaRifiutata(DatiCombiGlob::SLU));
        EXPECT_EQ(m.combinazioni.slu().contaElementi(), k.tenuti);
        EXPECT_TRUE(msg.contiene("Il file " + p.lavoro("dati.xeu") + " è danneggiato o incompleto"));
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeu.danneggiato")), tagliato);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), cinque.substr(0, std::size_t(k.tenuti) * 33));
    }
}

// A list file shorter than one record of the job's conditions, of the
// length of one whole record of fewer conditions (17 + 8k bytes, k below the
// job's number), was refused as written for k conditions with 20026 ("Il
// numero di condizioni lette non coincide..."). It is a file cut short: told
// as damaged, naming it, and kept beside it by the first save. A whole
// record of more conditions than the job's is still a list written for them.
TEST(DatiCombiGlob, AFileShorterThanOneRecordIsToldAsCut)
{
    const auto coefficienti = [](int n) {
        std::vector<double> c;
        for (int i = 0; i < n; ++i)
            c.push_back(i % 3 == 0 ? 1.35 : i % 3 == 1 ? 1.5 : 0.0);
        return c;
    };
    const struct
    {
        const char *perche;
        int condizioni;
        std::string dati;
        bool tagliato;
    } casi[] = {
        {"2 conditions, cut to 25 bytes (k = 1)", 2, recordComb(125, 1, coefficienti(2)).substr(0, 25), true},
        {"2 conditions, cut to 17 bytes (k = 0)", 2, recordComb(125, 1, coefficienti(2)).substr(0, 17), true},
        {"5 conditions, cut to 33 bytes (k = 2)", 5, recordComb(125, 1, coefficienti(5)).substr(0, 33), true},
        {"50 conditions, cut to 409 bytes (k = 49)", 50, recordComb(125, 7, coefficienti(50)).substr(0, 409), true},
        {"50 conditions, version 124 cut to 153 bytes (k = 17)", 50,
         recordComb(124, 1, coefficienti(50)).substr(0, 153), true},
        {"2 conditions, one whole record of 4", 2, recordComb(125, 1, {1, 2, 3, 4}), false},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        for (int i = 0; i < k.condizioni; ++i)
            condizioni(m, {formatta("C%d", i + 1).c_str()});
        scriviFile(p.lavoro("dati.xeq"), k.dati);
        EXPECT_EQ(m.combinazioni.leggiDati(), 0);
        EXPECT_TRUE(m.combinazioni.quasiPermanente().isVuota());
        ASSERT_EQ(msg.messaggi.size(), 1u);
        if (!k.tagliato) {
            EXPECT_TRUE(m.combinazioni.listaRifiutata(DatiCombiGlob::QUASI_PERMANENTE));
            EXPECT_EQ(msg.messaggi[0].testo, testoStringa(20026) + "\n" + p.lavoro("dati.xeq"));
            ASSERT_EQ(m.combinazioni.scriviDati(), 1);
            EXPECT_EQ(leggiFile(p.lavoro("dati.xeq")), k.dati);
            continue;
        }
        EXPECT_FALSE(m.combinazioni.listaRifiutata(DatiCombiGlob::QUASI_PERMANENTE));
        EXPECT_EQ(m.combinazioni.quasiPermanente().statoFile(p.lavoro("dati.xeq")),
                  GestElemBase2::StatoFile::danneggiato);
        EXPECT_EQ(msg.messaggi[0].testo,
                  formatta("Il file %s è danneggiato o incompleto: ne sono stati recuperati i primi 0 elementi, "
                           "il resto del file non è leggibile ed è stato ignorato.\nPrima di sovrascriverlo, il "
                           "primo salvataggio del lavoro ne conserverà una copia com'è ora: %s",
                           p.lavoro("dati.xeq"), p.lavoro("dati.xeq.danneggiato")));
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeq.danneggiato")), k.dati);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeq")), "");
    }
}

// A list larger than any the program makes (the generation stops at
// 1,000,000 combinations) was read whatever its size (100 MB of records
// without conditions opened as 6,168,094 combinations). Such a file is now
// refused, told with the reason and naming it, kept while its list is
// empty and copied aside before it is written over. A larger file is not
// even read.
TEST(DatiCombiGlob, AListLargerThanAnyTheProgramMakesIsRefusedAndKept)
{
    const struct
    {
        const char *perche;
        int condizioni;
        std::int32_t versione;
    } casi[] = {
        // 17 bytes each: larger than 1,000,000 records can fill.
        {"no condition, 1,000,001 records", 0, 125},
        // 21 bytes each, within the size of 1,000,000 records of 25 bytes.
        {"one condition, 1,000,001 records of version 124", 1, 124},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        std::vector<double> c;
        if (k.condizioni == 1) {
            condizioni(m, {"A"});
            c.push_back(1.5);
        }
        std::string dati;
        const std::string uno = recordComb(k.versione, 1, c);
        dati.reserve(uno.size() * 1000001);
        for (int i = 0; i < 1000001; ++i)
            dati += uno;
        scriviFile(p.lavoro("dati.xeu"), dati);
        EXPECT_EQ(m.combinazioni.leggiDati(), 0);
        EXPECT_TRUE(m.combinazioni.slu().isVuota());
        EXPECT_TRUE(m.combinazioni.listaRifiutata(DatiCombiGlob::SLU));
        unMessaggioSuDatiXeu(msg, p,
                             " non è stato caricato: contiene più combinazioni di quante il programma ne possa creare "
                             "(al massimo 1.000.000).\nSalvando il lavoro il file resterà com'è finché non vi "
                             "saranno inseriti nuovi dati; prima di sovrascriverlo, il salvataggio ne conserverà una "
                             "copia: ");
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")).size(), dati.size());
        comb(m.combinazioni.slu(), 1, c);
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeu.danneggiato")).size(), dati.size());
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), recordComb(125, 1, c));
    }
}

// A list file larger than the largest the program writes (1,000,000
// combinations of 50 conditions, 417,000,000 bytes) is refused without
// being read: its first record, which would be read, is not. One of that
// size is read (here up to its damage).
TEST(DatiCombiGlob, AListFileLargerThanAnyTheProgramWritesIsRefusedUnread)
{
    const struct
    {
        const char *perche;
        off_t dimensione;
        bool rifiutato;
    } casi[] = {
        {"one byte more than the largest", 417000001, true},
        {"the largest", 417000000, false},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        condizioni(m, {"A"});
        // A record, then a hole of zeros (no room taken on the disk).
        scriviFile(p.lavoro("dati.xed"), recordComb(125, 1, {1.5}));
        ASSERT_EQ(::truncate(p.lavoro("dati.xed").c_str(), k.dimensione), 0);
        EXPECT_EQ(m.combinazioni.leggiDati(), 0);
        ASSERT_EQ(msg.messaggi.size(), 1u);
        if (k.rifiutato) {
            EXPECT_TRUE(m.combinazioni.sld().isVuota());
            EXPECT_TRUE(m.combinazioni.listaRifiutata(DatiCombiGlob::SLD));
            EXPECT_TRUE(msg.contiene("contiene più combinazioni di quante il programma ne possa creare"));
        } else {
            EXPECT_EQ(m.combinazioni.sld().contaElementi(), 1);
            EXPECT_TRUE(msg.contiene("ne sono stati recuperati i primi 1 elementi"));
        }
    }
}

// A file larger than the pieces it is read in: records that cross from one
// piece to the next are read whole, and a damage in a later piece keeps the
// records before it (told, and copied aside at the next save).
TEST(Combinazione2, ALargeFileIsReadInPiecesUpToItsDamage)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    std::vector<std::string> nomi;
    for (int i = 0; i < 50; ++i)
        nomi.push_back("C" + std::to_string(i));
    for (const std::string &n : nomi) {
        auto k = m.condizioni.nuovaCondizione();
        k->setId(m.condizioni.contaElementi() + 1);
        k->setNome(n);
        m.condizioni.insertEl(std::move(k));
    }
    // 417-byte records: 3000 of them make about 1.2 MiB; the damage (a
    // version this program does not know) is at record 2600, past the
    // first MiB.
    constexpr int kRecord = 3000, kDanno = 2600;
    std::string file;
    for (int id = 1; id <= kRecord; ++id) {
        std::vector<double> v(50);
        for (int i = 0; i < 50; ++i)
            v[std::size_t(i)] = id + i / 100.0;
        file += recordComb(id == kDanno + 1 ? 126 : 125, id, v, std::uint8_t(id % 2));
    }
    ASSERT_GT(file.size(), std::size_t(1) << 20);
    scriviFile(p.lavoro("dati.xeu"), file);
    MessaggiRegistrati msg;
    m.combinazioni.leggiDati();
    const GestCombinazioni2 &l = m.combinazioni.slu();
    ASSERT_EQ(l.contaElementi(), kDanno);
    EXPECT_EQ(l.esitoStream(), GestElemBase2::EsitoStream::danneggiato);
    EXPECT_EQ(l.statoFile(p.lavoro("dati.xeu")), GestElemBase2::StatoFile::danneggiato);
    EXPECT_TRUE(msg.contiene("ne sono stati recuperati i primi 2600 elementi"));
    for (int r = 0; r < kDanno; ++r) {
        ASSERT_EQ(l.id(r), r + 1);
        ASSERT_EQ(l.sismica(r), (r + 1) % 2);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(l.coeff(r, i), r + 1 + i / 100.0) << r << " " << i;
    }
    // The save keeps the damaged file aside and writes the records read.
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xeu.danneggiato")), file);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), file.substr(0, std::size_t(kDanno) * 417));
}
