// Load conditions: every record version, the conversion of old type codes,
// the limit of 50, renumbering, type resolution and the queries.
#include "ContestoProva.h"
#include "RecordAMano.h"
#include "model/ModelloLavoro.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"
#include "support/MessaggiRegistrati.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One condition as the test writes it into a record; the defaults (C1, Solaio, Qab, F/S 0, +/- 1,
// Att 0) are what several tests and expected messages below rely on.
struct DatiCond
{
    std::int32_t id = 1;
    std::string nome = "C1";
    std::string descrizione = "Solaio";
    std::string tipo = "Qab";
    // Each flag takes one byte in the record. Versions that lack a flag leave it to the reader's
    // default, which the upgrade test shows to be F/S 1, +/- 0, Att 1.
    std::uint8_t fs = 0, segno = 1, att = 0;
};

// Version 130: name[30] at 8, description[51] at 38, type name[30] at 89,
// F/S 119, +/- 120, Att 121. Versions 127 to 129: 13-byte name and type
// name (description at 21, type name at 72, flags from 85); 129 has all
// three flags, 128 F/S and +/-, 127 none. Up to 126: int32 old code at 72.
std::string recordCond(std::int32_t versione, const DatiCond &d, std::int32_t codiceVecchio = 0)
{
    // Current layout: 8 + 30 + 51 + 30 bytes of text end at 119, and three flag bytes follow, so
    // the record is 122 bytes.
    if (versione >= 130) {
        RecordAMano r(122);
        r.i32(0, versione).i32(4, d.id).testo(8, d.nome).testo(38, d.descrizione).testo(89, d.tipo);
        return r.u8(119, d.fs).u8(120, d.segno).u8(121, d.att);
    }
    // Versions up to 126 store no type name and no flags, only the int32 code at 72..75, so the
    // record is 76 bytes. The reader must derive the type and flags from that code.
    if (versione <= 126)
        return RecordAMano(76).i32(0, versione).i32(4, d.id).testo(8, d.nome).testo(21, d.descrizione).i32(72, codiceVecchio);
    // A 13-byte type name at 72 ends at 85. Version 128 adds F/S and +/- (87 bytes), and version
    // 129 adds Att (88 bytes).
    const std::size_t dim = versione == 129 ? 88 : versione == 128 ? 87 : 85;
    RecordAMano r(dim);
    r.i32(0, versione).i32(4, d.id).testo(8, d.nome).testo(21, d.descrizione).testo(72, d.tipo);
    if (versione >= 128)
        r.u8(85, d.fs).u8(86, d.segno);
    if (versione >= 129)
        r.u8(87, d.att);
    return r;
}

// Adds a load type with the next free ID (count + 1), the given name and kind k, and returns the
// inserted object. The cast assumes insertEl hands back the element it was given.
TipoCondiz *tipo(GestTipoCondiz &l, const char *nome, std::int32_t k)
{
    auto t = l.nuovoTipo();
    t->setId(l.contaElementi() + 1);
    t->setNome(nome);
    t->tipo = k;
    return static_cast<TipoCondiz *>(l.insertEl(std::move(t)));
}

// Adds a condition naming its type only by text. Nothing is resolved here: getTipo stays -1 until
// assegnaTipologie runs.
Condizione2 *cond(GestCondizioni2 &l, const char *nome, const char *nomeTipo)
{
    auto c = l.nuovaCondizione();
    c->setId(l.contaElementi() + 1);
    c->setNome(nome);
    c->nomeTipo = nomeTipo;
    return static_cast<Condizione2 *>(l.insertEl(std::move(c)));
}

} // namespace

TEST(Condizione2, RecordSizesOfEveryVersion)
{
    DatiCond d;
    EXPECT_EQ(recordCond(130, d).size(), 122u);
    EXPECT_EQ(recordCond(129, d).size(), 88u);
    EXPECT_EQ(recordCond(128, d).size(), 87u);
    EXPECT_EQ(recordCond(127, d).size(), 85u);
    EXPECT_EQ(recordCond(126, d).size(), 76u);
}

// Each text in b is one character shorter than its field (30, 51, 30 bytes), the longest that is
// read and written back unchanged. One more character fails the save in the next test.
TEST(Condizione2, CurrentVersionReadsAndWritesByteForByte)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    DatiCond a, b;
    b.id = 2;
    b.nome = std::string(29, 'n');
    b.descrizione = std::string(50, 'd');
    b.tipo = std::string(29, 't');
    b.fs = 1;
    b.segno = 0;
    b.att = 1;
    const std::string file = recordCond(130, a) + recordCond(130, b);
    scriviFile(p.lavoro("dati.cnd"), file);
    // leggiFileNew returns 1 on success, and the tests below treat 0 as failure.
    ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
    const Condizione2 *c = m.condizioni.condizioneID(1);
    EXPECT_EQ(c->nome(), "C1");
    EXPECT_EQ(c->descrizione, "Solaio");
    EXPECT_EQ(c->nomeTipo, "Qab");
    EXPECT_EQ(c->favSfav, 0);
    EXPECT_EQ(c->cambioSegno, 1);
    EXPECT_EQ(c->attiva, 0);
    EXPECT_EQ(m.condizioni.condizioneID(2)->nomeTipo, b.tipo);
    ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
    // The rewrite must match the file read in, byte for byte, flags included.
    EXPECT_EQ(leggiFile(p.lavoro("dati.cnd")), file);
}

// A text longer than its field is never cut at a save: the save of the
// job's lists fails as a whole, and every file stays as it was.
TEST(Condizione2, ATextLongerThanItsFieldFailsTheSaveAndKeepsTheOldFiles)
{
    // Each case makes one text exactly as long as its field, one character too many for it.
    const struct
    {
        const char *perche;
        void (*allunga)(Condizione2 &c);
    } casi[] = {
        {"name", [](Condizione2 &c) { c.setNome(std::string(30, 'n')); }},
        {"description", [](Condizione2 &c) { c.descrizione = std::string(51, 'd'); }},
        {"type name", [](Condizione2 &c) { c.nomeTipo = std::string(30, 't'); }},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        ModelloLavoro m(p.contesto);
        // A valid state is saved first, and its two files are captured to show that the failed
        // group save leaves both unchanged.
        tipo(m.tipologie, "Qab", 4);
        cond(m.condizioni, "C1", "Qab");
        ASSERT_EQ(m.tipologie.scriviFileNew(), 1);
        ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
        const std::string tcd = leggiFile(p.lavoro("dati.tcd"));
        const std::string cnd = leggiFile(p.lavoro("dati.cnd"));

        // The new type gives the types list a pending change of its own, so an unchanged dati.tcd
        // shows the group was not committed in part.
        tipo(m.tipologie, "G1", 0);
        k.allunga(*m.condizioni.condizioneID(1));
        SalvataggioGruppo salvataggio(p.contesto.cartellaLavoro());
        // The && skips the conditions when the types fail, but the types are expected to prepare,
        // so the failure comes from the long condition text.
        const bool preparato =
            m.tipologie.preparaSalvataggio(salvataggio) && m.condizioni.preparaSalvataggio(salvataggio);
        EXPECT_FALSE(preparato);
        EXPECT_FALSE(salvataggio.conferma());
        // The group reports the conditions file as the one that could not be written.
        EXPECT_EQ(salvataggio.fileFallito(), p.lavoro("dati.cnd"));
        EXPECT_EQ(leggiFile(p.lavoro("dati.tcd")), tcd);
        EXPECT_EQ(leggiFile(p.lavoro("dati.cnd")), cnd);

        MessaggiRegistrati msg;
        // Outside a group, the same write returns 0, logs a message naming the file, and leaves
        // the old content in place.
        EXPECT_EQ(m.condizioni.scriviFileNew(), 0);
        EXPECT_TRUE(msg.contiene("Impossibile scrivere il file: " + p.lavoro("dati.cnd")));
        EXPECT_EQ(leggiFile(p.lavoro("dati.cnd")), cnd);
    }
}

// Reads each of versions 127 to 129 and checks that a save writes it back as a version 130 record
// with the same texts and with each flag the older record lacked set to its default.
TEST(Condizione2, OlderVersionsAreUpgradedFieldByField)
{
    struct Caso
    {
        std::int32_t versione;
        std::uint8_t fs, segno, att;
    };
    // The record holds F/S 0, +/- 1, Att 0 where it has them.
    for (const Caso &k : {Caso{129, 0, 1, 0}, Caso{128, 0, 1, 1}, Caso{127, 1, 0, 1}}) {
        SCOPED_TRACE(k.versione);
        ContestoProva p;
        ModelloLavoro m(p.contesto);
        DatiCond d;
        // Twelve characters plus one spare byte fill the 13-byte name and type fields of these
        // versions.
        d.nome = "dodici_12345";
        d.tipo = "tipo_1234567";
        scriviFile(p.lavoro("dati.cnd"), recordCond(k.versione, d));
        ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
        const Condizione2 *c = m.condizioni.condizioneID(1);
        EXPECT_EQ(c->nome(), d.nome);
        EXPECT_EQ(c->descrizione, d.descrizione);
        EXPECT_EQ(c->nomeTipo, d.tipo);
        EXPECT_EQ(c->favSfav, k.fs);
        EXPECT_EQ(c->cambioSegno, k.segno);
        EXPECT_EQ(c->attiva, k.att);
        // convertite stays false: a type name read as text is not a converted old code.
        EXPECT_FALSE(m.condizioni.convertite());
        ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
        DatiCond atteso = d;
        atteso.fs = k.fs;
        atteso.segno = k.segno;
        atteso.att = k.att;
        EXPECT_EQ(leggiFile(p.lavoro("dati.cnd")), recordCond(130, atteso));
    }
}

// Writes one version 126 record per old code and checks the type name and F/S, +/- values the
// reader derives from it. Att is always 1, and codes with no mapping get "non definito".
TEST(Condizione2, OldTypeCodesAreConverted)
{
    struct Caso
    {
        std::int32_t codice;
        const char *tipo;
        std::uint8_t fs, segno;
    };
    const Caso casi[] = {
        {0, "G1", 1, 0},   {1, "G2", 1, 0},   {2, "G2", 1, 0},    {14, "G2", 1, 0},  {3, "Qab", 1, 0},
        {4, "Quf", 1, 0},  {5, "Qufa", 1, 0}, {6, "Qufa", 1, 0},  {7, "Qr1", 1, 0},  {8, "Qma", 1, 0},
        {9, "Qn1", 1, 0},  {12, "Qn1", 1, 0}, {10, "Qvt", 1, 0},  {11, "Qve", 1, 1}, {13, "P", 1, 0},
        {15, "Ex", 0, 1},  {16, "Ey", 0, 1},  {17, "Ez", 0, 1},   {18, "Etx", 0, 1}, {19, "Ety", 0, 1},
        {24, "Ad", 1, 0},  {20, "non definito", 1, 0},            {23, "non definito", 1, 0},
        {99, "non definito", 1, 0},
    };
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    // The kinds registered here (G1 0 to Ety 9, all variables kind 4) are the ones the conversion
    // table is resolved against.
    tipo(m.tipologie, "G1", 0);
    tipo(m.tipologie, "G2", 1);
    tipo(m.tipologie, "P", 2);
    tipo(m.tipologie, "Ad", 3);
    for (const char *n : {"Qab", "Quf", "Qufa", "Qr1", "Qma", "Qn1", "Qvt", "Qve"})
        tipo(m.tipologie, n, 4);
    tipo(m.tipologie, "Ex", 5);
    tipo(m.tipologie, "Ey", 6);
    tipo(m.tipologie, "Ez", 7);
    tipo(m.tipologie, "Etx", 8);
    tipo(m.tipologie, "Ety", 9);
    std::string file;
    std::int32_t id = 0;
    for (const Caso &k : casi) {
        DatiCond d;
        d.id = ++id;
        file += recordCond(126, d, k.codice);
    }
    scriviFile(p.lavoro("dati.cnd"), file);
    // The job starts clean. Conversion must mark it dirty and write isdirty.cm2, so the upgraded
    // records get saved.
    ASSERT_FALSE(p.contesto.isDirty());
    ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
    ASSERT_EQ(m.condizioni.contaElementi(), int(std::size(casi)));
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        const Condizione2 *c = m.condizioni.condizioneID(std::int32_t(i) + 1);
        EXPECT_EQ(c->nomeTipo, casi[i].tipo) << casi[i].codice;
        EXPECT_EQ(c->favSfav, casi[i].fs) << casi[i].codice;
        EXPECT_EQ(c->cambioSegno, casi[i].segno) << casi[i].codice;
        EXPECT_EQ(c->attiva, 1);
        EXPECT_EQ(c->descrizione, "Solaio");
    }
    EXPECT_TRUE(m.condizioni.convertite());
    EXPECT_TRUE(p.contesto.isDirty());
    EXPECT_TRUE(esisteFile(p.lavoro("isdirty.cm2")));
}

// The same conversion when the job lacks the expected types: only two types of kind 4 exist.
TEST(Condizione2, OldCodesFallBackToTheFirstVariableOrToNoType)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    tipo(m.tipologie, "Var1", 4);
    tipo(m.tipologie, "Var2", 4);
    std::string file;
    for (std::int32_t codice : {0, 11}) {
        DatiCond d;
        // IDs 1 and 12 are renumbered to 1 and 2 on reading, which is why the checks below ask for
        // IDs 1 and 2.
        d.id = codice + 1;
        file += recordCond(126, d, codice);
    }
    scriviFile(p.lavoro("dati.cnd"), file);
    ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
    EXPECT_EQ(m.condizioni.condizioneID(1)->nomeTipo, "non definito"); // no type of kind 0
    // Code 11 expects Qve, which is absent, so the first type of kind 4, Var1, is taken instead.
    // The +/- value of code 11 is kept.
    EXPECT_EQ(m.condizioni.condizioneID(2)->nomeTipo, "Var1");
    EXPECT_EQ(m.condizioni.condizioneID(2)->cambioSegno, 1);
    // The missing type is reported when the types are resolved.
    EXPECT_EQ(m.condizioni.assegnaTipologie(), 0);
    // The message gives the name and the description of the condition.
    EXPECT_TRUE(msg.contiene("La tipologia non definito, assegnata alla condizione C1 Solaio, non esiste."));
}

// 50 conditions of the current version make the largest file the program
// writes (6,100 bytes): a file larger than that by more than room for a
// damaged tail (64 KiB) is refused unread for its size; more than 50
// conditions in a smaller file are refused when read.
TEST(Condizione2, MoreThan50ConditionsAreRefusedWithAMessage)
{
    // Sizes in these cases: 50 × 122 = 6,100 bytes is accepted. 51 × 88 = 4,488, 51 × 122 = 6,222
    // and 80 × 122 = 9,760 stay within 6,100 + 65,536 = 71,636, so they are read and refused for
    // their count. 600 × 122 = 73,200 exceeds it and is refused unread.
    const struct
    {
        int n;
        std::int32_t versione;
        const char *messaggio;
    } casi[] = {
        {50, 130, nullptr},
        {51, 129, "Le condizioni non possono essere maggiori di 50."},
        {51, 130, "Le condizioni non possono essere maggiori di 50."},
        {80, 130, "Le condizioni non possono essere maggiori di 50."},
        {600, 130, "non è stato caricato: è più grande di qualsiasi file di condizioni che il programma possa "
                   "scrivere (50 condizioni, al massimo 6100 byte)."},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(std::to_string(k.n) + " of version " + std::to_string(k.versione));
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        std::string file;
        for (int i = 1; i <= k.n; ++i) {
            DatiCond d;
            d.id = i;
            file += recordCond(k.versione, d);
        }
        scriviFile(p.lavoro("dati.cnd"), file);
        const int r = m.condizioni.leggiFileNew();
        if (!k.messaggio) {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(m.condizioni.contaElementi(), k.n);
            EXPECT_TRUE(msg.messaggi.empty());
        } else {
            EXPECT_EQ(r, 0);
            // A refusal leaves the list empty, marks the file as refused, and logs exactly one
            // message titled Errore.
            EXPECT_TRUE(m.condizioni.isVuota());
            EXPECT_TRUE(m.condizioni.fileRifiutato());
            ASSERT_EQ(msg.messaggi.size(), 1u);
            EXPECT_TRUE(msg.contiene(k.messaggio));
            EXPECT_EQ(msg.messaggi[0].titolo, "Errore");
        }
    }
}

TEST(Condizione2, ConditionsAreRenumberedAfterReading)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    std::string file;
    // IDs are out of order and include a duplicate (3). Renumbering must ignore them and keep the
    // file order.
    const std::int32_t ids[] = {7, 3, 3, 40};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        DatiCond d;
        d.id = ids[i];
        d.nome = "N" + std::to_string(i);
        file += recordCond(130, d);
    }
    scriviFile(p.lavoro("dati.cnd"), file);
    ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
    // The order of the file, which is that of the coefficients of the
    // lists, whatever the IDs; then IDs 1..4 = positions: a save writes
    // them back in the same order.
    const char *attesi[] = {"N0", "N1", "N2", "N3"};
    for (int i = 1; i <= 4; ++i) {
        ASSERT_NE(m.condizioni.condizioneID(i), nullptr);
        EXPECT_EQ(m.condizioni.condizioneID(i)->nome(), attesi[i - 1]);
        // Position i holds ID i, so IDs and positions agree after the read.
        EXPECT_EQ(m.condizioni.elementoInPosizione(i)->id(), i);
    }
    // The highest ID is the count, 4, not the 40 of the file.
    EXPECT_EQ(m.condizioni.idMassimo(), 4);
}

// Records of different versions share one file here, and each is read by its own version. The file
// is 88 + 122 + 122 = 332 bytes.
TEST(Condizione2, ACutFileKeepsTheWholeRecords)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    DatiCond a, b, c;
    b.id = 2;
    c.id = 3;
    const std::string file = recordCond(129, a) + recordCond(130, b) + recordCond(130, c);
    // Cuts at 331, 211 (210 + 1) and 213 (210 + 3) all leave the first two records whole and a
    // part of the third, which is dropped.
    for (std::size_t taglio : {file.size() - 1, file.size() - 121, file.size() - 119}) {
        scriviFile(p.lavoro("dati.cnd"), file.substr(0, taglio));
        // The same model reads three times, and each read leaves 2 conditions, not a growing
        // count.
        ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
        EXPECT_EQ(m.condizioni.contaElementi(), 2) << taglio;
    }
}

// Resolves types by name and reports only the first missing one, and only for a job that has a
// title.
TEST(Condizione2, TypeResolutionReportsTheFirstMissingTypeOnce)
{
    ContestoLavoro c;
    c.impostaNomeLavoro("ponte");
    MessaggiRegistrati msg;
    ModelloLavoro m(c);
    tipo(m.tipologie, "Qab", 4);
    // The lower-case spelling still resolves to Qab (kind 4), so names are matched without regard
    // to case.
    cond(m.condizioni, "C1", "qAB");
    cond(m.condizioni, "C2", "Manca");
    cond(m.condizioni, "C3", "Manca2");
    EXPECT_EQ(m.condizioni.getTipo(1), -1); // not resolved yet
    EXPECT_EQ(m.condizioni.assegnaTipologie(), 0);
    EXPECT_EQ(msg.conta(MessaggioRegistrato::Box), 1u);
    // Only C2 is named, not C3. The space before the comma is C2's empty description.
    EXPECT_TRUE(msg.contiene("La tipologia Manca, assegnata alla condizione C2 , non esiste."));
    EXPECT_EQ(m.condizioni.getTipo(1), 4);
    EXPECT_EQ(m.condizioni.getTipo(2), -1);
    // An ID with no condition gives -1, the same as an unresolved type.
    EXPECT_EQ(m.condizioni.getTipo(9), -1);

    // The untitled job says nothing.
    msg.svuota();
    // With the job named Senzanome, resolution returns 1 and reports nothing, even though types
    // are missing.
    c.impostaNomeLavoro("Senzanome");
    EXPECT_EQ(m.condizioni.assegnaTipologie(), 1);
    EXPECT_TRUE(msg.messaggi.empty());
    // An unresolved condition holds no type object.
    EXPECT_EQ(m.condizioni.condizioneID(2)->tipo(), nullptr);
}

// A condition's resolved type must point at the current object of the types list, even after that
// list is rebuilt.
TEST(Condizione2, TypeReferencesFollowTheLoadTypesWhenTheyAreReplaced)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    tipo(m.tipologie, "G1", 0);
    tipo(m.tipologie, "Qab", 4);
    cond(m.condizioni, "C1", "Qab");
    ASSERT_EQ(m.condizioni.assegnaTipologie(), 1);
    ASSERT_EQ(m.tipologie.scriviFileNew(), 1);
    // Re-reading the load types deletes the old objects.
    ASSERT_EQ(m.tipologie.leggiFileNew(), 1);
    const TipoCondiz *t = m.condizioni.condizioneID(1)->tipo();
    ASSERT_NE(t, nullptr);
    // The pointer must be the new object, found by name in the re-read list, not the old deleted
    // one.
    EXPECT_EQ(t, m.tipologie.cercaTipo("Qab"));
    EXPECT_EQ(m.condizioni.getTipo(1), 4);
    // A deleted type is no type.
    m.tipologie.eliminaNome("Qab");
    // Removing the type makes the condition's kind -1 again, with no explicit re-resolution.
    EXPECT_EQ(m.condizioni.getTipo(1), -1);
}

// Positions in these queries are 1-based, and 0 means none: peso 1, sx1 2, sy 3, sx2 4, senza 5.
TEST(Condizione2, SeismicQueries)
{
    ContestoLavoro c;
    ModelloLavoro m(c);
    tipo(m.tipologie, "G1", 0);
    tipo(m.tipologie, "Ex", 5);
    tipo(m.tipologie, "Ey", 6);
    tipo(m.tipologie, "Ez", 7);
    tipo(m.tipologie, "Etx", 8);
    cond(m.condizioni, "peso", "G1");
    cond(m.condizioni, "sx1", "Ex");
    cond(m.condizioni, "sy", "Ey");
    cond(m.condizioni, "sx2", "Ex");
    cond(m.condizioni, "senza", "Manca");
    int ex = -1, etx = -1, ey = -1, ety = -1;
    m.condizioni.indiciSisma(ex, etx, ey, ety); // resolves the types first
    // Two conditions are of type Ex (positions 2 and 4). The result is 4, the later one.
    EXPECT_EQ(ex, 4);
    EXPECT_EQ(ey, 3);
    EXPECT_EQ(etx, 0);
    EXPECT_EQ(ety, 0);
    EXPECT_EQ(m.condizioni.indiceSismaVerticale(), 0);
    EXPECT_FALSE(m.condizioni.esistonoTorsioni());
    // Seismic are the conditions with types Ex, Ey and the like: sx1, sy, sx2.
    EXPECT_EQ(m.condizioni.numCondizioniSismiche(), 3);
    EXPECT_EQ(m.condizioni.numCondizioniNonSismiche(), 2); // the one without a type counts here
    cond(m.condizioni, "sz", "Ez");
    cond(m.condizioni, "tx", "Etx");
    // The new conditions are resolved before the vertical and torsion queries are asked again.
    m.condizioni.assegnaTipologie();
    // sz, of type Ez, is the 6th condition.
    EXPECT_EQ(m.condizioni.indiceSismaVerticale(), 6);
    EXPECT_TRUE(m.condizioni.esistonoTorsioni());
}

TEST(Condizione2, ExclusionFromCombinationLists)
{
    ContestoLavoro c;
    MessaggiRegistrati msg;
    ModelloLavoro m(c);
    tipo(m.tipologie, "G1", 0);
    tipo(m.tipologie, "Ex", 5);
    tipo(m.tipologie, "Ez", 7);
    tipo(m.tipologie, "Etx", 8);
    // The indices in this test are 0-based positions, unlike the IDs and seismic positions above.
    cond(m.condizioni, "peso", "G1"); // index 0
    cond(m.condizioni, "sx", "Ex");   // 1
    cond(m.condizioni, "sz", "Ez");   // 2
    cond(m.condizioni, "tx", "Etx");  // 3
    cond(m.condizioni, "x", "Manca"); // 4
    m.condizioni.assegnaTipologie();
    // Clears the report of Manca from assegnaTipologie, so any message later comes from
    // escludiDaCombinazione.
    msg.svuota();

    struct Caso
    {
        int indice, codice, formula;
        bool torsione, atteso;
    };
    // Each case: condition index, combination code, seismic formula, torsion option and the
    // expected exclusion. Index 9 is past the end and gives false.
    const Caso casi[] = {
        {2, 6, 1, false, true},  {2, 0, 0, false, true},  {2, 0, 1, false, false}, {2, 4, 2, false, false},
        {1, 0, 7, false, false}, {1, 1, 7, false, true},  {1, 2, 7, false, true},  {1, 3, 7, false, true},
        {1, 4, 7, false, false}, {1, 5, 7, false, false}, {1, 6, 7, false, false}, {0, 1, 7, false, false},
        {3, 0, 7, false, true},  {3, 0, 7, true, false},  {3, 2, 7, true, true},   {9, 0, 7, false, false},
    };
    for (const Caso &k : casi) {
        {
            // Parameters and options are copied, changed and set back whole, so each case changes
            // only its own two values.
            ParametriLavoro nuoviParametri = c.parametri();
            nuoviParametri.formulaSismica = k.formula;
            c.impostaParametri(nuoviParametri);
        }
        {
            OpzioniProgramma nuoveOpzioni = c.opzioni();
            nuoveOpzioni.coeffTorsione = k.torsione;
            c.impostaOpzioni(nuoveOpzioni);
        }
        EXPECT_EQ(m.condizioni.escludiDaCombinazione(k.indice, k.codice), k.atteso)
            << k.indice << " " << k.codice << " " << k.formula << " " << k.torsione;
    }
    // None of the cases above reports anything, because their conditions all have a resolved type.
    EXPECT_TRUE(msg.messaggi.empty());
    // The condition with a missing type is not excluded, and its missing type is reported at this
    // point.
    EXPECT_FALSE(m.condizioni.escludiDaCombinazione(4, 0));
    EXPECT_TRUE(msg.contiene("La tipologia Manca, assegnata alla condizione x , non esiste."));
}

TEST(Condizione2, AMoveCarriesTheWholeCondition)
{
    ContestoLavoro c;
    ModelloLavoro m(c);
    tipo(m.tipologie, "G1", 0);
    tipo(m.tipologie, "Qab", 4);
    Condizione2 *a = cond(m.condizioni, "A", "G1");
    a->descrizione = "prima";
    a->favSfav = 0;
    Condizione2 *b = cond(m.condizioni, "B", "Qab");
    b->descrizione = "seconda";
    b->cambioSegno = 1;
    m.condizioni.assegnaTipologie();
    // The condition with ID 1 moves down one place. The swap must carry all its fields and its
    // resolved type, with IDs staying equal to positions.
    m.condizioni.spostaGiu(1);
    const Condizione2 *primo = m.condizioni.condizioneID(1);
    EXPECT_EQ(primo->nome(), "B");
    EXPECT_EQ(primo->descrizione, "seconda");
    EXPECT_EQ(primo->nomeTipo, "Qab");
    EXPECT_EQ(primo->cambioSegno, 1);
    EXPECT_EQ(m.condizioni.getTipo(1), 4);
    const Condizione2 *secondo = m.condizioni.condizioneID(2);
    EXPECT_EQ(secondo->nome(), "A");
    EXPECT_EQ(secondo->favSfav, 0);
    EXPECT_EQ(m.condizioni.getTipo(2), 0);
}

// A job whose conditions file holds more than 50 conditions opens empty;
// saving keeps that file and the combination files, whose records belong
// to those conditions, until the user puts conditions in the list. A new
// job forgets the refusal.
TEST(Condizione2, ARefusedFileIsKeptOnSave)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    // 51 conditions in records of version 129 (88 bytes): a file no larger
    // than one of 50 conditions of the current version, refused when read.
    std::string cnd;
    // 51 records of 88 bytes make 4,488 bytes, under the 6,100-byte limit, so the refusal comes
    // from the count.
    for (int i = 1; i <= 51; ++i) {
        DatiCond d;
        d.id = i;
        cnd += recordCond(129, d);
    }
    // 51 coefficients make records of 17 + 408 = 25 * 17 bytes: whole
    // records for a list without conditions too.
    std::string xeu;
    for (int k = 1; k <= 3; ++k) {
        // Three SLU records of version 125, numbered 1 to 3, each holding 51 coefficients of 1.5
        // starting at byte 8.
        RecordAMano r(17 + 8 * 51);
        r.i32(0, 125).i32(4, k);
        for (std::size_t i = 0; i < 51; ++i)
            r.f64(8 + 8 * i, 1.5);
        xeu += r.byte();
    }
    scriviFile(p.lavoro("dati.cnd"), cnd);
    scriviFile(p.lavoro("dati.xeu"), xeu);
    // An empty RARA file: nothing in it belongs to the refused conditions.
    scriviFile(p.lavoro("dati.xer"), "");

    EXPECT_EQ(m.condizioni.leggiFileNew(), 0);
    EXPECT_TRUE(m.condizioni.fileRifiutato());
    EXPECT_EQ(m.combinazioni.leggiDati(), 0);
    EXPECT_TRUE(m.combinazioni.slu().isVuota());
    EXPECT_TRUE(m.combinazioni.listaRifiutata(DatiCombiGlob::SLU));
    EXPECT_FALSE(m.combinazioni.listaRifiutata(DatiCombiGlob::RARA)); // an empty file holds nothing to keep
    ASSERT_EQ(msg.messaggi.size(), 2u);
    EXPECT_EQ(msg.messaggi[0].testo, "Le condizioni non possono essere maggiori di 50.");
    // The second message is the program's string-table text followed by the path of the refused
    // SLU file.
    EXPECT_EQ(msg.messaggi[1].testo, testoStringa(20026) + "\n" + p.lavoro("dati.xeu"));

    // While the refusal stands, saving writes neither list, and both files keep their bytes.
    ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.cnd")), cnd);
    EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), xeu);

    // The user adds a condition: the list is written as usual.
    cond(m.condizioni, "N1", "Qab");
    ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
    EXPECT_FALSE(m.condizioni.fileRifiutato());
    // The expected record holds the values a new condition gets: ID 1, empty description, F/S 1,
    // +/- 0, Att 1, and the type Qab left as DatiCond's default.
    DatiCond d;
    d.nome = "N1";
    d.descrizione = "";
    d.fs = 1;
    d.segno = 0;
    d.att = 1;
    EXPECT_EQ(leggiFile(p.lavoro("dati.cnd")), recordCond(130, d));

    // Refused again, then a new job: its empty list is written.
    scriviFile(p.lavoro("dati.cnd"), cnd);
    EXPECT_EQ(m.condizioni.leggiFileNew(), 0);
    // Emptying the list for a new job clears the refusal, so the empty list is then written as an
    // empty file.
    m.condizioni.eliminaTutte();
    EXPECT_FALSE(m.condizioni.fileRifiutato());
    ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
    EXPECT_EQ(leggiFile(p.lavoro("dati.cnd")), "");
}

// A conditions file that is there but cannot be read (a folder in its place,
// a pipe, no permission) is not taken for a missing one: the reader tells
// it, naming it; the conditions stay empty and their file is kept, and the
// combination files, whose records belong to those conditions, are refused
// unread and kept too.
TEST(Condizione2, AFileThatCannotBeReadIsToldAndKeptWithTheCombinations)
{
    // Each case puts something unreadable at the conditions path. Only the permission case needs
    // to run without privileges, since a root process ignores permission bits.
    const struct
    {
        const char *perche;
        void (*prepara)(const std::string &file);
        bool senzaPrivilegi;
    } casi[] = {
        {"a folder", [](const std::string &f) { ::mkdir(f.c_str(), 0755); }, false},
        {"a pipe", [](const std::string &f) { ::mkfifo(f.c_str(), 0644); }, false},
        {"no permission",
         [](const std::string &f) {
             DatiCond d;
             scriviFile(f, recordCond(130, d));
             ::chmod(f.c_str(), 0200);
         },
         true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        // Write-only mode 0200 keeps the file present but not readable by its owner.
        k.prepara(p.lavoro("dati.cnd"));
        // Two combinations of one condition.
        const std::string xeu = RecordAMano(25).i32(0, 125).i32(4, 1).f64(8, 1.5).byte() +
                                RecordAMano(25).i32(0, 125).i32(4, 2).f64(8, 0.5).byte();
        scriviFile(p.lavoro("dati.xeu"), xeu);
        ::chmod(p.dir.path().c_str(), 0755);
        ::chmod(p.contesto.cartellaLavoro().c_str(), 0777);
        ::chmod(p.lavoro("dati.xeu").c_str(), 0666);
        // Builds its own model and message log and gathers every check into one boolean, so the
        // same steps serve the direct and the unprivileged runs.
        auto prova = [&] {
            MessaggiRegistrati msg;
            ModelloLavoro m(p.contesto);
            // Reading must fail, leave the list empty, mark it refused, and log one message naming
            // the file.
            const bool letto = m.condizioni.leggiFileNew() == 0 && m.condizioni.isVuota() &&
                               m.condizioni.fileRifiutato() && msg.messaggi.size() == 1 &&
                               msg.contiene("Impossibile leggere il file: " + p.lavoro("dati.cnd"));
            // The combinations are refused unread because their conditions were not loaded, which
            // adds the second message.
            const bool liste = m.combinazioni.leggiDati() == 0 && m.combinazioni.slu().isVuota() &&
                               m.combinazioni.listaRifiutata(DatiCombiGlob::SLU) && msg.messaggi.size() == 2 &&
                               msg.messaggi[1].testo == testoStringa(20026) + "\n" + p.lavoro("dati.xeu");
            // Saving succeeds without touching the SLU file and without adding messages.
            const bool salvati = m.condizioni.scriviFileNew() == 1 && m.combinazioni.scriviDati() == 1 &&
                                 leggiFile(p.lavoro("dati.xeu")) == xeu && msg.messaggi.size() == 2;
            return letto && liste && salvati;
        };
        EXPECT_TRUE(k.senzaPrivilegi ? eseguiSenzaPrivilegi(prova) : prova());
        ::chmod(p.contesto.cartellaLavoro().c_str(), 0755);
        struct stat st;
        // lstat checks that the entry is still there, whatever its kind, without opening it.
        EXPECT_EQ(::lstat(p.lavoro("dati.cnd").c_str(), &st), 0);
        EXPECT_EQ(leggiFile(p.lavoro("dati.xeu")), xeu);
    }
}
