// Load types: every record version read and upgraded, the current one
// written byte for byte; the archive operations, queries and grid; the
// default library.
#include "ContestoProva.h"
#include "RecordAMano.h"
#include "base/CartelleProgramma.h"
#include "model/GestTipoCondiz.h"
#include "model/ModelloLavoro.h"
#include "platform/Cp1252.h"
#include "platform/RecordCodec.h"
#include "support/MessaggiRegistrati.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Defaults describe a variable action of sub-kind 0 with duration 2, the same duration the reader
// derives for that kind. Every coefficient has a different value, so a field read from the wrong
// offset fails.
struct DatiTipo
{
    std::int32_t id = 1;
    std::string nome = "Qab";
    std::string descrizione = "Abitazioni";
    std::int32_t tipo = 4, sottoTipo = 0, durata = 2;
    double gammaESlu = 1.1;
    // fav STR, unfav STR, fav EQU, unfav EQU, fav GEO, unfav GEO, psi0, psi1,
    // psi2, psi2 seismic, psi0 DM96
    double f[11] = {0.0, 1.5, 0.05, 1.45, 0.1, 1.3, 0.7, 0.5, 0.3, 0.25, 0.65};
    double gammaESle = 1.2, gammaFavSle = 0.15, gammaSfavSle = 1.05;
    std::uint8_t flag = 1;
};

// One record of the given version, field by field at the offsets of the
// layout: versions 128 and 129 have a 30-byte name, older ones a 13-byte
// name (every later field 17 bytes earlier); 126 and below have no flag
// byte, 125 and below no SLE factors.
std::string recordTipo(std::int32_t versione, const DatiTipo &d)
{
    // Worked sizes: 129 gives s=0 and 222 bytes; 127 gives s=17 and 205; 126 has no flag byte and
    // ends at 196+8=204; 125 has no SLE factors and ends at 92+80+8=180.
    const bool nomeLungo = versione >= 128;
    const std::size_t s = nomeLungo ? 0 : 17;
    const std::size_t dim = versione >= 127 ? 222 - s : versione == 126 ? 204 : 180;
    RecordAMano r(dim);
    // The long name spans offsets 8 to 38; the short one ends at 21, which is where every later
    // offset minus 17 comes from.
    r.i32(0, versione).i32(4, d.id).testo(8, d.nome).testo(38 - s, d.descrizione);
    r.i32(89 - s, d.tipo).i32(93 - s, d.sottoTipo).i32(97 - s, d.durata).f64(101 - s, d.gammaESlu);
    for (std::size_t i = 0; i < 11; ++i)
        r.f64(109 - s + 8 * i, d.f[i]);
    if (versione >= 126)
        r.f64(197 - s, d.gammaESle).f64(205 - s, d.gammaFavSle).f64(213 - s, d.gammaSfavSle);
    if (versione >= 127)
        r.u8(221 - s, d.flag);
    return r.byte();
}

// Duration, SLE presence and flag are passed apart from d because reading an older version changes
// them: without SLE factors the values expected are 1.0, 0.0 and 1.0.
void controllaCampi(const TipoCondiz &t, const DatiTipo &d, std::int32_t durata, bool sle, std::uint8_t flag)
{
    EXPECT_EQ(t.id(), d.id);
    EXPECT_EQ(t.nome(), d.nome);
    EXPECT_EQ(t.descrizione, d.descrizione);
    EXPECT_EQ(t.tipo, d.tipo);
    EXPECT_EQ(t.sottoTipo, d.sottoTipo);
    EXPECT_EQ(t.durata, durata);
    EXPECT_EQ(t.gammaESlu, d.gammaESlu);
    // Rearranges the members into the order of DatiTipo::f so that they can be compared index by
    // index.
    const double f[11] = {t.gammaFavStr, t.gammaSfavStr, t.gammaFavEqu, t.gammaSfavEqu, t.gammaFavGeo, t.gammaSfavGeo,
                          t.psi0,        t.psi1,         t.psi2,        t.psi2Sismico,  t.psi0DM96};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(f[i], d.f[i]) << i;
    EXPECT_EQ(t.gammaESle, sle ? d.gammaESle : 1.0);
    EXPECT_EQ(t.gammaFavSle, sle ? d.gammaFavSle : 0.0);
    EXPECT_EQ(t.gammaSfavSle, sle ? d.gammaSfavSle : 1.0);
    EXPECT_EQ(t.esclusione, flag);
}

// insertEl takes ownership of the new type and returns the stored element; a null result fails the
// test, while the pointer is still returned.
TipoCondiz *aggiungi(GestTipoCondiz &l, std::int32_t id, const char *nome, std::int32_t tipo, std::int32_t sotto = -1)
{
    auto t = l.nuovoTipo();
    t->setId(id);
    t->setNome(nome);
    t->tipo = tipo;
    t->sottoTipo = sotto;
    auto *inserito = static_cast<TipoCondiz *>(l.insertEl(std::move(t)));
    EXPECT_NE(inserito, nullptr);
    return inserito;
}

} // namespace

TEST(TipoCondiz, RecordSizesOfEveryVersion)
{
    DatiTipo d;
    // Checks that the helper itself gives the sizes of the layout, which every test below depends
    // on.
    EXPECT_EQ(recordTipo(129, d).size(), 222u);
    EXPECT_EQ(recordTipo(128, d).size(), 222u);
    EXPECT_EQ(recordTipo(127, d).size(), 205u);
    EXPECT_EQ(recordTipo(126, d).size(), 204u);
    EXPECT_EQ(recordTipo(125, d).size(), 180u);
}

TEST(TipoCondiz, CurrentVersionReadsAndWritesByteForByte)
{
    ContestoProva p;
    DatiTipo a, b;
    b.id = 2;
    b.nome = std::string(29, 'N');
    b.descrizione = std::string(50, 'D');
    b.tipo = 1;
    b.sottoTipo = -1;
    b.durata = 3; // contradicts the kind: version 129 keeps it
    b.flag = 0;
    // Two records of the current version back to back, with no header.
    const std::string file = recordTipo(129, a) + recordTipo(129, b);
    scriviFile(p.lavoro("dati.tcd"), file);
    GestTipoCondiz l(p.contesto);
    ASSERT_EQ(l.carica(), 1);
    ASSERT_EQ(l.contaElementi(), 2);
    // a stores duration 2 and version 129 keeps it as stored.
    controllaCampi(*l.tipoID(1), a, 2, true, 1);
    controllaCampi(*l.tipoID(2), b, 3, true, 0);
    ASSERT_EQ(l.salva(), 1);
    // The save must write back the very bytes it read.
    EXPECT_EQ(leggiFile(p.lavoro("dati.tcd")), file);
}

TEST(TipoCondiz, OlderVersionsAreUpgradedFieldByField)
{
    struct Caso
    {
        std::int32_t versione;
        bool sle;
        bool flag;
    };
    // Versions 128 and 127 carry both SLE factors and the flag, 126 the SLE factors only, while
    // 125 and 100 carry neither.
    for (const Caso &k : {Caso{128, true, true}, Caso{127, true, true}, Caso{126, true, false},
                          Caso{125, false, false}, Caso{100, false, false}}) {
        SCOPED_TRACE(k.versione);
        ContestoProva p;
        DatiTipo d;
        d.nome = std::string(12, 'q'); // what a 13-byte field holds
        d.durata = 0;                 // stored; a variable of sub-kind 0 gets 2
        scriviFile(p.lavoro("dati.tcd"), recordTipo(k.versione, d));
        GestTipoCondiz l(p.contesto);
        // Reads the file through leggiFileNew, not carica, so only the record decoding is tested.
        ASSERT_EQ(l.leggiFileNew(), 1);
        const TipoCondiz &t = *l.tipoID(1);
        controllaCampi(t, d, 2, k.sle, k.flag ? 1 : 0);
        // Written back as the current version.
        ASSERT_EQ(l.salva(), 1);
        // What version 129 must hold after the upgrade: duration derived, missing SLE factors at
        // 1.0, 0.0, 1.0, and a missing flag written as 0.
        DatiTipo atteso = d;
        atteso.durata = 2;
        if (!k.sle) {
            atteso.gammaESle = 1.0;
            atteso.gammaFavSle = 0.0;
            atteso.gammaSfavSle = 1.0;
        }
        if (!k.flag)
            atteso.flag = 0;
        EXPECT_EQ(leggiFile(p.lavoro("dati.tcd")), recordTipo(129, atteso));
    }
}

TEST(TipoCondiz, OldRecordsTakeTheDurationFromTheKind)
{
    struct Caso
    {
        std::int32_t tipo, sotto, salvata, attesa;
    };
    // Expected results: kinds 0–2 give 0 whatever is stored, kind 3 gives 4, kind 4 gives 2, 4, 3,
    // 1 for sub-kinds 0–3, sub-kind 7 keeps the stored 1, kinds 5 and 9 give 4, and kinds -1 and
    // 12 keep what is stored.
    const Caso casi[] = {
        {0, -1, 3, 0}, {1, -1, 3, 0}, {2, -1, 3, 0}, {3, -1, 0, 4}, {4, 0, 0, 2}, {4, 1, 0, 4},
        {4, 2, 0, 3},  {4, 3, 0, 1},  {4, 7, 1, 1},  {5, -1, 0, 4}, {9, -1, 0, 4}, {-1, -1, 2, 2},
        {12, -1, 3, 3},
    };
    ContestoProva p;
    std::string file;
    std::int32_t id = 0;
    for (const Caso &k : casi) {
        DatiTipo d;
        d.id = ++id;
        d.tipo = k.tipo;
        d.sottoTipo = k.sotto;
        d.durata = k.salvata;
        // Version 125 is used for every record, so all of them go through the derivation of the
        // duration.
        file += recordTipo(125, d);
    }
    scriviFile(p.lavoro("dati.tcd"), file);
    GestTipoCondiz l(p.contesto);
    ASSERT_EQ(l.leggiFileNew(), 1);
    ASSERT_EQ(l.contaElementi(), int(std::size(casi)));
    for (std::size_t i = 0; i < std::size(casi); ++i)
        EXPECT_EQ(l.tipoID(std::int32_t(i) + 1)->durata, casi[i].attesa) << i;
}

TEST(TipoCondiz, LaterVersionIsReadAsTheCurrentOne)
{
    ContestoProva p;
    DatiTipo d;
    std::string r = recordTipo(129, d);
    // Writes 200 into the low byte of the version field; the fields that follow are left as they
    // are.
    r[0] = char(200);
    scriviFile(p.lavoro("dati.tcd"), r + recordTipo(129, d));
    GestTipoCondiz l(p.contesto);
    ASSERT_EQ(l.leggiFileNew(), 1);
    EXPECT_EQ(l.contaElementi(), 2);
    // The duration is expected exactly as stored, as for the current version, not derived from the
    // kind.
    controllaCampi(*static_cast<TipoCondiz *>(l.primo()), d, d.durata, true, 1);
}

TEST(TipoCondiz, MixedVersionsAndACutKeepTheWholeRecords)
{
    ContestoProva p;
    DatiTipo a, b, c;
    b.id = 2;
    c.id = 3;
    // Records of 180, 205 and 222 bytes: the reader must take each record's size from its own
    // version.
    const std::string file = recordTipo(125, a) + recordTipo(127, b) + recordTipo(129, c);
    // Cuts: none; one byte short; only 1 byte of the third record kept; only 2 bytes of it kept,
    // too few even for its version field. Each cut leaves the first two records whole.
    for (std::size_t taglio : {file.size(), file.size() - 1, file.size() - 221, file.size() - 222 + 2}) {
        scriviFile(p.lavoro("dati.tcd"), file.substr(0, taglio));
        GestTipoCondiz l(p.contesto);
        ASSERT_EQ(l.leggiFileNew(), 1);
        EXPECT_EQ(l.contaElementi(), taglio == file.size() ? 3 : 2) << taglio;
    }
}

// The job's "dati.tcd" cut short in its last record: the whole load types
// before the cut are the job's, the user is told, and the first save keeps
// the cut file as it was beside it ("dati.tcd.danneggiato") before writing
// the load types; the cut record is no longer lost without a word.
TEST(TipoCondiz, ACutJobFileIsToldAndKeptAsideAtTheFirstSave)
{
    ContestoProva p;
    DatiTipo a, b, c;
    a.nome = "G1";
    b.id = 2;
    b.nome = "G2";
    c.id = 3;
    c.nome = "Qab";
    // The third record is cut after 150 of its 222 bytes.
    const std::string tagliato = recordTipo(129, a) + recordTipo(129, b) + recordTipo(129, c).substr(0, 150);
    scriviFile(p.lavoro("dati.tcd"), tagliato);
    // A library holding only "Qab" shows whether the library was taken in place of the job's file.
    scriviFile(p.contesto.cartellaLibreria() + "LibDefault.tcd", recordTipo(129, c));
    MessaggiRegistrati msg;
    GestTipoCondiz l(p.contesto);
    ASSERT_EQ(l.carica(), 1);
    ASSERT_EQ(l.contaElementi(), 2);
    EXPECT_EQ(l.tipoID(2)->nome(), "G2");
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_TRUE(msg.contiene("Il file " + p.lavoro("dati.tcd") + " è danneggiato o incompleto: ne sono stati "
                             "recuperati i primi 2 elementi"));
    EXPECT_TRUE(msg.contiene(p.lavoro("dati.tcd.danneggiato")));
    ASSERT_EQ(l.salva(), 1);
    // The file kept aside holds the cut bytes unchanged, partial record included.
    EXPECT_EQ(leggiFile(p.lavoro("dati.tcd.danneggiato")), tagliato);
    // The rewrite holds only the two whole records.
    EXPECT_EQ(leggiFile(p.lavoro("dati.tcd")), recordTipo(129, a) + recordTipo(129, b));

    // Cut inside its first record: nothing of it can be used, the library's
    // load types are taken, and the file is kept aside all the same.
    scriviFile(p.lavoro("dati.tcd"), recordTipo(129, a).substr(0, 100));
    msg.svuota();
    // A read that recovers nothing falls back on the library, which holds one type.
    ASSERT_EQ(l.carica(), 1);
    EXPECT_EQ(l.contaElementi(), 1);
    EXPECT_EQ(l.primo()->nome(), "Qab");
    EXPECT_EQ(msg.messaggi.size(), 1u);
    ASSERT_EQ(l.salva(), 1);
    // "dati.tcd.danneggiato" already exists, so the new copy is written under the next name and
    // the first one is not overwritten.
    EXPECT_EQ(leggiFile(p.lavoro("dati.tcd.danneggiato2")), recordTipo(129, a).substr(0, 100));
}

// Two load types with the same ID and the same name (a file can hold
// them): they used to swap places at every save and reading, so that a
// condition of that type changed kind at each save. They now keep their
// order, and the condition is not given either of them by its position:
// the name held twice is told, and the condition stays without a type.
TEST(TipoCondiz, ALoadTypeNameHeldTwiceIsToldNotResolvedByPosition)
{
    ContestoProva p;
    DatiTipo var, ex;
    // ex keeps the default ID 1 and name "Qab", so both records share ID and name and differ only
    // in kind and description.
    ex.tipo = 5; // Ex
    ex.descrizione = "Sisma";
    const std::string file = recordTipo(129, var) + recordTipo(129, ex);
    scriviFile(p.lavoro("dati.tcd"), file);
    ModelloLavoro m(p.contesto);
    auto c = m.condizioni.nuovaCondizione();
    c->setId(1);
    c->setNome("C1");
    // The condition names the type in lower case, and it is still matched to "Qab", so this lookup
    // ignores case.
    c->nomeTipo = "qab";
    m.condizioni.insertEl(std::move(c));
    // Three load and save rounds, so an order that changed at each round would be caught.
    for (int giro = 0; giro < 3; ++giro) {
        SCOPED_TRACE(giro);
        MessaggiRegistrati msg;
        ASSERT_EQ(m.tipologie.carica(), 1);
        ASSERT_EQ(m.tipologie.contaElementi(), 2);
        EXPECT_EQ(static_cast<TipoCondiz *>(m.tipologie.elementoInPosizione(1))->descrizione, "Abitazioni");
        EXPECT_EQ(static_cast<TipoCondiz *>(m.tipologie.elementoInPosizione(2))->descrizione, "Sisma");
        EXPECT_EQ(m.condizioni.assegnaTipologie(), 0);
        EXPECT_EQ(m.condizioni.getTipo(1), -1);
        ASSERT_EQ(msg.messaggi.size(), 1u);
        EXPECT_EQ(msg.messaggi[0].testo,
                  "La tipologia qab, assegnata alla condizione C1 , è presente più volte tra le tipologie di carico "
                  "del lavoro: la condizione resta senza tipologia finché le tipologie con quel nome non saranno "
                  "rinominate o eliminate.");
        ASSERT_EQ(m.tipologie.salva(), 1);
        // The file stays byte for byte what was written, so the order of the duplicates is kept
        // across rounds.
        EXPECT_EQ(leggiFile(p.lavoro("dati.tcd")), file);
    }
    // Renamed, each is found again.
    m.tipologie.elementoInPosizione(2)->setNome("Ex");
    EXPECT_EQ(m.condizioni.assegnaTipologie(), 1);
    EXPECT_EQ(m.condizioni.getTipo(1), 4);
}

// A folder in the place of the job's "dati.tcd" is told; the library's load
// types do not take its place (they would be saved over it): the list stays
// empty, and saving leaves the folder.
TEST(TipoCondiz, AJobFileThatCannotBeReadIsNotReplacedByTheLibrary)
{
    ContestoProva p;
    DatiTipo c;
    scriviFile(p.contesto.cartellaLibreria() + "LibDefault.tcd", recordTipo(129, c));
    ::mkdir(p.lavoro("dati.tcd").c_str(), 0755);
    MessaggiRegistrati msg;
    GestTipoCondiz l(p.contesto);
    EXPECT_EQ(l.carica(), 0);
    EXPECT_TRUE(l.isVuota());
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_TRUE(msg.contiene("Impossibile leggere il file: " + p.lavoro("dati.tcd")));
    // The save succeeds without a second message and without writing over the folder.
    EXPECT_EQ(l.salva(), 1);
    EXPECT_EQ(msg.messaggi.size(), 1u);
    struct stat st;
    EXPECT_TRUE(::stat(p.lavoro("dati.tcd").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

TEST(TipoCondiz, SeismicTypesAreAddedWhereMissing)
{
    ContestoLavoro c;
    {
        GestTipoCondiz l(c);
        aggiungi(l, 1, "G1", 0);
        aggiungi(l, 2, "G2", 1);
        aggiungi(l, 3, "Q", 4, 0);
        // Returns how many types were added: all five seismic ones here.
        EXPECT_EQ(l.inserisciTipiSismici(), 5);
        std::vector<std::string> nomi;
        for (TipoCondiz *t : l.tipologie())
            nomi.push_back(t->nome());
        // Added after the existing types, in the order Ex, Ey, Ez, Etx, Ety, with IDs 4–8 and
        // kinds 5–9.
        EXPECT_EQ(nomi, (std::vector<std::string>{"G1", "G2", "Q", "Ex", "Ey", "Ez", "Etx", "Ety"}));
        for (int i = 4; i <= 8; ++i)
            EXPECT_EQ(l.tipoID(i)->tipo, i + 1);
        EXPECT_EQ(l.tipoID(4)->descrizione, "Sisma orizzontale direzione X1");
        EXPECT_EQ(l.tipoID(8)->descrizione, "Sisma comp. torsionale Y1");
        EXPECT_EQ(l.tipoID(6)->gammaESlu, 1.0);
        // A complete list is left alone and not renumbered.
        const auto rev = l.revisione();
        EXPECT_EQ(l.inserisciTipiSismici(), 0);
        EXPECT_EQ(l.revisione(), rev);
    }
    {
        GestTipoCondiz l(c);
        aggiungi(l, 1, "G1", 0);
        // "Vert" has kind 7, the kind of Ez, so only the other four are added and "Vert" stays in
        // Ez's place.
        aggiungi(l, 4, "Vert", 7);
        EXPECT_EQ(l.inserisciTipiSismici(), 4);
        std::vector<std::string> nomi;
        for (TipoCondiz *t : l.tipologie())
            nomi.push_back(t->nome());
        // IDs 2, 3 and 5, 6 were free; the list is then renumbered.
        EXPECT_EQ(nomi, (std::vector<std::string>{"G1", "Ex", "Ey", "Vert", "Etx", "Ety"}));
        EXPECT_EQ(l.tipoID(6)->nome(), "Ety");
        EXPECT_TRUE(l.verificaCoerenza());
    }
}

TEST(TipoCondiz, NamesByKind)
{
    ContestoLavoro c;
    GestTipoCondiz l(c);
    // An empty list gives null rather than a name.
    EXPECT_EQ(l.getNomeDaTipoENome(4, "Qn1"), nullptr);
    aggiungi(l, 1, "G1", 0);
    aggiungi(l, 2, "Qab", 4, 0);
    aggiungi(l, 3, "xQn1y", 4, 2);
    aggiungi(l, 4, "Qn1b", 4, 2);
    ASSERT_NE(l.getNomeDaTipoENome(4, "Qn1"), nullptr);
    // Returns the first type of that kind whose name contains the text: "xQn1y" comes before
    // "Qn1b" in list order.
    EXPECT_EQ(*l.getNomeDaTipoENome(4, "Qn1"), "xQn1y");
    // "qn1" is contained in no name, and the first type of kind 4 is given instead.
    EXPECT_EQ(*l.getNomeDaTipoENome(4, "qn1"), "Qab"); // case-sensitive: the first variable
    EXPECT_EQ(*l.getNomeDaTipo(0), "G1");
    // No type of kind 2 exists, so null is returned.
    EXPECT_EQ(l.getNomeDaTipo(2), nullptr);
}

TEST(TipoCondiz, ComboBoxItemsAreNameDashDescriptionInUtf8)
{
    ContestoLavoro c;
    GestTipoCondiz l(c);
    TipoCondiz *t = aggiungi(l, 1, "Qab", 4, 0);
    // Stored in Windows-1252 and turned into UTF-8 for the item; an empty description still keeps
    // the " - ".
    t->descrizione = "Qualit\xe0"; // Windows-1252
    aggiungi(l, 2, "G1", 0);
    EXPECT_EQ(l.vociComboBox(), (std::vector<std::string>{"Qab - Qualità", "G1 - "}));
}

TEST(TipoCondiz, GridCellsByMethodAndCode)
{
    ContestoLavoro c;
    GestTipoCondiz l(c);
    // IDs 5, 7 and 9 out of sequence, so that the renumbering done by aggiornaGriglia can be
    // checked.
    TipoCondiz *g2 = aggiungi(l, 5, "G2", 1);
    g2->durata = 0;
    g2->gammaSfavStr = 1.5;
    g2->gammaFavStr = 0.8;
    TipoCondiz *q = aggiungi(l, 7, "Neve", 4, 2);
    q->psi0 = 0.5;
    q->psi1 = 0.2;
    q->psi2 = 0.0;
    q->psi2Sismico = 0.2;
    q->durata = 3;
    TipoCondiz *ex = aggiungi(l, 9, "Ex", 5);
    ex->durata = 4;

    const std::string centrato = "<P align=\"center\">%s</P>";
    const std::string nd = "<P align=\"center\">--</P>";

    {
        ParametriLavoro nuoviParametri = c.parametri();
        nuoviParametri.metodo = STATI_LIMITE;
        nuoviParametri.normativa = NTC2008;
        c.impostaParametri(nuoviParametri);
    }
    GrigliaTesti g = l.aggiornaGriglia();
    EXPECT_EQ(l.tipoID(1), g2); // renumbered first
    // 15 columns for limit states under NTC 2008, 4 rows: a header row and one per type.
    ASSERT_EQ(g.colonne, 15);
    ASSERT_EQ(g.righe, 4);
    EXPECT_EQ(g.cella(0, 0), "<P align=\"center\"> <FONT face=\"Arial\" color=\"clred\"><br>Nome</FONT></P>");
    EXPECT_EQ(g.cella(0, 5), "<P align=\"center\"> <FONT face=\"Symbol\" color=\"clred\">g</FONT> <sub><FONT "
                             "face=\"Arial\" color=\"clred\">sf</FONT></sub>  <br><FONT face=\"Arial\" "
                             "color=\"clred\">STR</FONT></P>");
    EXPECT_EQ(g.cella(1, 0), "G2");
    EXPECT_EQ(g.cella(1, 2), "<P align=\"center\">Perm</P>");
    // Permanent actions show "--" in the sub-kind column and in the psi columns.
    EXPECT_EQ(g.cella(1, 3), nd);
    EXPECT_EQ(g.cella(1, 4), "<P align=\"center\">Perm.</P>");
    // Partial factors are written with two decimals: column 5 holds gammaSfavStr, column 6
    // gammaFavStr.
    EXPECT_EQ(g.cella(1, 5), "1.50");
    EXPECT_EQ(g.cella(1, 6), "0.80");
    EXPECT_EQ(g.cella(1, 11), nd);
    EXPECT_EQ(g.cella(2, 3), "<P align=\"center\">Nev</P>");
    EXPECT_EQ(g.cella(2, 4), "<P align=\"center\">Breve</P>");
    EXPECT_EQ(g.cella(2, 11), "0.50");
    EXPECT_EQ(g.cella(2, 14), "0.00"); // NTC 2008: psi2 itself
    EXPECT_EQ(g.cella(3, 2), "<P align=\"center\">Ex</P>");
    EXPECT_EQ(g.cella(3, 5), nd);
    EXPECT_EQ(g.cella(3, 4), "<P align=\"center\">Istan.</P>");

    {
        ParametriLavoro nuoviParametri = c.parametri();
        nuoviParametri.normativa = NTC2005;
        c.impostaParametri(nuoviParametri);
    }
    g = l.aggiornaGriglia();
    // NTC 2005 adds four columns to NTC 2008, and column 14 now shows psi2 seismic.
    ASSERT_EQ(g.colonne, 19);
    EXPECT_EQ(g.cella(2, 14), "0.20"); // psi2 seismic
    EXPECT_EQ(g.cella(1, 15), "1.00");
    EXPECT_EQ(g.cella(1, 18), "0.00");
    EXPECT_EQ(g.cella(3, 15), nd);
    EXPECT_EQ(g.cella(0, 15), "<P align=\"center\"> <FONT face=\"Symbol\" color=\"clred\">g</FONT> <sub><FONT "
                              "face=\"Arial\" color=\"clred\">E</FONT></sub>  <br><FONT face=\"Arial\" "
                              "color=\"clred\">SLU</FONT></P>");

    {
        ParametriLavoro nuoviParametri = c.parametri();
        nuoviParametri.metodo = TENSIONI_AMMISSIBILI;
        c.impostaParametri(nuoviParametri);
    }
    g = l.aggiornaGriglia();
    // Allowable stresses leave 6 columns; the last one is empty for a permanent action and holds
    // psi0 for a variable one.
    ASSERT_EQ(g.colonne, 6);
    EXPECT_EQ(g.cella(0, 5), "<P align=\"center\"> <FONT face=\"Symbol\" color=\"clred\"><br>y</FONT> <sub><FONT "
                             "face=\"Arial\" color=\"clred\">0i</FONT></sub> </P>");
    EXPECT_EQ(g.cella(1, 5), "");
    EXPECT_EQ(g.cella(2, 5), "0.50");

    GestTipoCondiz vuota(c);
    g = vuota.aggiornaGriglia();
    // An empty list still gives the header and one blank row.
    EXPECT_EQ(g.righe, 2);
    EXPECT_EQ(g.cella(1, 0), "");
}

TEST(TipoCondiz, GridSizes)
{
    ContestoLavoro c;
    GestTipoCondiz l(c);
    {
        ParametriLavoro nuoviParametri = c.parametri();
        nuoviParametri.metodo = STATI_LIMITE;
        nuoviParametri.normativa = NTC2018;
        c.impostaParametri(nuoviParametri);
    }
    DimensioniGriglia d = l.dimensioniGriglia(13, 1000);
    // With these figures (13, 1000): rows 22 high, header 43, plain columns 45 wide and the first
    // column 130.
    EXPECT_EQ(d.altezzaRiga, 22);
    EXPECT_EQ(d.altezzaIntestazione, 43);
    EXPECT_EQ(d.larghezzaColonna, 45);
    ASSERT_EQ(d.larghezze.size(), 15u);
    EXPECT_EQ(d.larghezze[0], 130);
    // The second column takes what is left: 1000 - 130 - 11*45 = 375.
    EXPECT_EQ(d.larghezze[1], 1000 - 130 - 11 * 45);
    EXPECT_EQ(d.larghezze[2], 45);
    {
        ParametriLavoro nuoviParametri = c.parametri();
        nuoviParametri.metodo = TENSIONI_AMMISSIBILI;
        c.impostaParametri(nuoviParametri);
    }
    d = l.dimensioniGriglia(-13, 1000);
    ASSERT_EQ(d.larghezze.size(), 6u);
    // With 6 columns the rest is 1000 - 130 - 157.5, truncated to 712.
    EXPECT_EQ(d.larghezze[1], int(1000 - 130 - 3.5 * 45));
}

TEST(TipoCondiz, RenamingAJobLoadTypeRenamesTheConditionsTypeNames)
{
    ContestoLavoro c;
    ModelloLavoro m(c);
    aggiungi(m.tipologie, 1, "Qab", 4, 0);
    for (const char *tipo : {"QAB", "G1", "qab"}) {
        auto cond = m.condizioni.nuovaCondizione();
        cond->setId(m.condizioni.contaElementi() + 1);
        cond->nomeTipo = tipo;
        m.condizioni.insertEl(std::move(cond));
    }
    // With renaming on, every condition naming the type in any case ("QAB", "qab") is given the
    // new name, and "G1" is left alone.
    EXPECT_TRUE(m.tipologie.controllaEliminabile("Qab", true, "Qres"));
    std::vector<std::string> tipi;
    for (Condizione2 *cond : m.condizioni.condizioni())
        tipi.push_back(cond->nomeTipo);
    EXPECT_EQ(tipi, (std::vector<std::string>{"Qres", "G1", "Qres"}));
    // Deletion is always allowed and changes nothing.
    EXPECT_TRUE(m.tipologie.controllaEliminabile("Qres", false, ""));
    EXPECT_EQ(m.condizioni.condizioneID(1)->nomeTipo, "Qres");
    // A temporary list (an archive file) touches no condition.
    GestTipoCondiz temporanea(c);
    EXPECT_TRUE(temporanea.controllaEliminabile("Qres", true, "Altro"));
    EXPECT_EQ(m.condizioni.condizioneID(1)->nomeTipo, "Qres");
}

TEST(TipoCondiz, ArchiveUndoCopy)
{
    ContestoProva p;
    GestTipoCondiz l(p.contesto);
    // -1 while no undo copy exists; the list is left as it is.
    EXPECT_EQ(l.ripristinaArchivioPrec(), -1);
    aggiungi(l, 1, "G1", 0);
    EXPECT_EQ(l.ripristinaArchivioPrec(), -1);
    EXPECT_EQ(l.contaElementi(), 1);
    // The undo copy is ArchivioPrec.tcd in the job folder.
    ASSERT_EQ(l.salvaArchivioPrec(), 1);
    EXPECT_TRUE(esisteFile(p.lavoro("ArchivioPrec.tcd")));
    aggiungi(l, 2, "G2", 1);
    l.tipoID(1)->setNome("cambiato");
    // Restoring undoes both the added G2 and the rename.
    EXPECT_EQ(l.ripristinaArchivioPrec(), 1);
    ASSERT_EQ(l.contaElementi(), 1);
    EXPECT_EQ(l.primo()->nome(), "G1");
    // An undo copy without records empties the archive.
    GestTipoCondiz vuota(p.contesto);
    // Another list with the same context writes the same undo file, here with no records.
    ASSERT_EQ(vuota.salvaArchivioPrec(), 1);
    EXPECT_EQ(l.ripristinaArchivioPrec(), -1);
    EXPECT_TRUE(l.isVuota());
}

TEST(TipoCondiz, ArchiveManagerRunsUntilEachSeismicKindIsUnique)
{
    ContestoLavoro c;
    MessaggiRegistrati m;
    GestTipoCondiz l(c);
    // Without a manager installed nothing opens, and 0 is returned.
    EXPECT_EQ(l.inputTipologie(false), 0); // no manager installed
    aggiungi(l, 1, "Ex", 5);
    aggiungi(l, 2, "Ex2", 5);
    int aperture = 0;
    // The manager is opened again while more than one type of the same seismic kind is left; on
    // the second opening it deletes ID 2, leaving one Ex.
    l.impostaGestoreArchivio([&](GestElemArcBaseNew &a, bool indietro, bool nascondi, int flag) {
        EXPECT_EQ(&a, &l);
        EXPECT_TRUE(indietro);
        EXPECT_FALSE(nascondi);
        EXPECT_EQ(flag, 1);
        if (++aperture == 2)
            a.eliminaID(2);
        return 1;
    });
    EXPECT_EQ(l.inputTipologie(true), 1);
    EXPECT_EQ(aperture, 2);
    // The first closing, with two types of kind 5, shows exactly one message box.
    EXPECT_EQ(m.conta(MessaggioRegistrato::Box), 1u);
    EXPECT_TRUE(m.contiene("Non può esservi più di un tipo Ex, Ey, Ez, Etx o Ety."));
}

TEST(TipoCondiz, ListTextsOfTheArchive)
{
    ContestoLavoro c;
    GestTipoCondiz l(c);
    EXPECT_EQ(l.estensione(), "tcd");
    EXPECT_EQ(l.titolo(), "Archivio Tipologie di carico e coefficienti combinazioni");
    EXPECT_EQ(l.nomeArchivio2(), l.titolo());
    EXPECT_EQ(l.testoNuovo(), "&Nuovo");
    EXPECT_EQ(l.sezioneFinestra(), "TipConDimWArch2");
    EXPECT_EQ(l.contestoAiuto(), 103);
    EXPECT_FALSE(l.ordinataPerNome());
}

// ---------------------------------------------------------------- library

namespace {
// Fields in the order of the table columns: partial factors for EQU, STR and GEO, favourable
// before unfavourable, then psi0, psi1, psi2.
struct TipoLibreria
{
    const char *nome;
    std::int32_t tipo, sotto, durata;
    double equFav, equSfav, strFav, strSfav, geoFav, geoSfav, psi0, psi1, psi2;
};
// NTC 2018: Tab. 2.6.I and Tab. 2.5.I.
const TipoLibreria kLibreria[] = {
    {"G1", 0, -1, 0, 0.9, 1.1, 1.0, 1.3, 1.0, 1.0, 0, 0, 0},
    {"G2", 1, -1, 0, 0.8, 1.5, 0.8, 1.5, 0.8, 1.3, 0, 0, 0},
    {"P", 2, -1, 0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0, 0, 0},
    {"Ad", 3, -1, 4, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0, 0, 0},
    {"Qab", 4, 0, 2, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.7, 0.5, 0.3},
    {"Quf", 4, 0, 2, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.7, 0.5, 0.3},
    {"Qaf", 4, 0, 2, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.7, 0.7, 0.6},
    {"Qco", 4, 0, 2, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.7, 0.7, 0.6},
    {"Qma", 4, 0, 2, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 1.0, 0.9, 0.8},
    {"Qr1", 4, 0, 2, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.7, 0.7, 0.6},
    {"Qr2", 4, 0, 2, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.7, 0.5, 0.3},
    {"Qcop", 4, 0, 2, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.0, 0.0, 0.0},
    {"Qve", 4, 1, 4, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.6, 0.2, 0.0},
    {"Qn1", 4, 2, 3, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.5, 0.2, 0.0},
    {"Qn2", 4, 2, 3, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.7, 0.5, 0.2},
    {"Qvt", 4, 3, 1, 0.0, 1.5, 0.0, 1.5, 0.0, 1.3, 0.6, 0.5, 0.0},
    {"Ex", 5, -1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Ey", 6, -1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Ez", 7, -1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Etx", 8, -1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Ety", 9, -1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
} // namespace

TEST(LibreriaDefault, ANewJobTakesTheNtc2018LoadTypesOfTheLibrary)
{
    impostaCartellaRisorse(FULCRA_SHARE_DIR);
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    // The job's library folder has no library yet: the shipped one is copied there.
    ASSERT_EQ(m.tipologie.caricaLibDefault(), 1);
    // The missing library in the job's library folder is created by caricaLibDefault.
    EXPECT_TRUE(esisteFile(p.contesto.cartellaLibreria() + "LibDefault.tcd"));
    ASSERT_EQ(m.tipologie.contaElementi(), int(std::size(kLibreria)));
    std::int32_t id = 0;
    // IDs follow the order of kLibreria from 1.
    for (const TipoLibreria &k : kLibreria) {
        SCOPED_TRACE(k.nome);
        const TipoCondiz *t = m.tipologie.tipoID(++id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->nome(), k.nome);
        EXPECT_FALSE(t->descrizione.empty());
        EXPECT_EQ(t->tipo, k.tipo);
        EXPECT_EQ(t->sottoTipo, k.sotto);
        EXPECT_EQ(t->durata, k.durata);
        EXPECT_EQ(t->gammaFavEqu, k.equFav);
        EXPECT_EQ(t->gammaSfavEqu, k.equSfav);
        EXPECT_EQ(t->gammaFavStr, k.strFav);
        EXPECT_EQ(t->gammaSfavStr, k.strSfav);
        EXPECT_EQ(t->gammaFavGeo, k.geoFav);
        EXPECT_EQ(t->gammaSfavGeo, k.geoSfav);
        EXPECT_EQ(t->psi0, k.psi0);
        EXPECT_EQ(t->psi1, k.psi1);
        EXPECT_EQ(t->psi2, k.psi2);
        // The library sets psi2 seismic equal to psi2 for every type.
        EXPECT_EQ(t->psi2Sismico, k.psi2);
        EXPECT_EQ(t->psi0DM96, 0.0);
        // Fields not listed in kLibreria take the same fixed values for every type.
        EXPECT_EQ(t->gammaESlu, 1.0);
        EXPECT_EQ(t->gammaESle, 1.0);
        EXPECT_EQ(t->gammaFavSle, 0.0);
        EXPECT_EQ(t->gammaSfavSle, 1.0);
        EXPECT_EQ(t->esclusione, 0);
    }
    EXPECT_EQ(m.tipologie.cercaTipo("Ex")->descrizione, "Sisma orizzontale direzione X1");
    // Every seismic kind is there once: nothing to add.
    EXPECT_EQ(m.tipologie.inserisciTipiSismici(), 0);
    // A job without "dati.tcd" gets them too.
    GestTipoCondiz altra(p.contesto);
    // carica takes the library when the job has no dati.tcd, and returns 1.
    EXPECT_EQ(altra.carica(), 1);
    EXPECT_EQ(altra.contaElementi(), int(std::size(kLibreria)));
}

TEST(LibreriaDefault, TheUsersCopyIsMadeFromTheShippedOneWhenMissing)
{
    impostaCartellaRisorse(FULCRA_SHARE_DIR);
    ContestoProva p;
    const std::string utente = p.contesto.cartellaLibreria() + "LibDefault.tcd";
    const std::string installata = std::string(FULCRA_SHARE_DIR) + "/Library/LibDefault.tcd";
    GestTipoCondiz tipi(p.contesto);
    ASSERT_EQ(tipi.caricaLibDefault(), 1);
    // The user's copy is byte for byte the shipped file.
    EXPECT_EQ(leggiFile(utente), leggiFile(installata));
    // A library the user saved is kept.
    const std::string mia = leggiFile(utente).substr(0, 222); // its first load type
    scriviFile(utente, mia);
    ASSERT_EQ(tipi.caricaLibDefault(), 1);
    EXPECT_EQ(leggiFile(utente), mia);
    // The copy the user saved is read as is: one record, one type.
    EXPECT_EQ(tipi.contaElementi(), 1);
}

// A library that cannot be copied leaves the list as it was, and says why.
TEST(LibreriaDefault, ACopyThatFailsIsReported)
{
    ContestoProva p;
    // The unprivileged check may not reach the build folder (it can lie in a
    // private home): it reads a copy of the shipped library beside the job.
    ::mkdir(p.dir.file("share").c_str(), 0755);
    ::mkdir(p.dir.file("share/Library").c_str(), 0755);
    scriviFile(p.dir.file("share/Library/LibDefault.tcd"),
               leggiFile(std::string(FULCRA_SHARE_DIR) + "/Library/LibDefault.tcd"));
    ASSERT_FALSE(leggiFile(p.dir.file("share/Library/LibDefault.tcd")).empty());
    // Resources now come from the copy beside the job.
    impostaCartellaRisorse(p.dir.file("share"));
    ::chmod(p.dir.path().c_str(), 0755);
    ::chmod(p.contesto.cartellaLibreria().c_str(), 0555);
    // Run without privileges, because mode bits do not stop a privileged user from writing.
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        GestTipoCondiz tipi(p.contesto);
        // The load must return 0, leave the list empty and name the file it could not write.
        return tipi.caricaLibDefault() == 0 && tipi.isVuota() &&
               m.contiene("Impossibile scrivere il file: " + p.contesto.cartellaLibreria() + "LibDefault.tcd");
    });
    ::chmod(p.contesto.cartellaLibreria().c_str(), 0755);
    // Resources point at the build's share again for the tests that follow.
    impostaCartellaRisorse(FULCRA_SHARE_DIR);
    EXPECT_TRUE(ok);
}
