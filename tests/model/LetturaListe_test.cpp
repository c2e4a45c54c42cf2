// The job's conditions and load-type files as the program finds them on
// disk when something went wrong with them: bytes that are no record after
// the good ones, files larger than any the program writes, factors no one
// typed, conditions out of the order their coefficients were written in.
// Every file here is made by hand at the offsets of the record layouts.
#include "ContestoProva.h"
#include "RecordAMano.h"
#include "model/ModelloLavoro.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// A condition record of version 130 (122 bytes): name[30] at 8,
// description[51] at 38, type name[30] at 89, F/S, +/-, Att at 119..121.
std::string recordCond(std::int32_t id, const std::string &nome, std::int32_t versione = 130)
{
    return RecordAMano(122)
        .i32(0, versione)
        .i32(4, id)
        .testo(8, nome)
        .testo(38, "descrizione " + nome)
        .testo(89, "Qab")
        .u8(119, 1)
        .u8(120, 0)
        .u8(121, 1)
        .byte();
}

std::string condizioni(int n)
{
    std::string file;
    for (int i = 1; i <= n; ++i)
        file += recordCond(i, "C" + std::to_string(i));
    return file;
}

// A combination record of version 125 for n conditions: ID at 4, the
// coefficients from 8, then 9 bytes of flags.
std::string recordComb(std::int32_t id, const std::vector<double> &c)
{
    RecordAMano r(17 + 8 * c.size());
    r.i32(0, 125).i32(4, id);
    for (std::size_t i = 0; i < c.size(); ++i)
        r.f64(8 + 8 * i, c[i]);
    return r.byte();
}

// Coefficient of condition column i in combination k: each column its own.
double coefficiente(int k, int i) { return k + 0.01 * (i + 1); }

std::string combinazioni(int n)
{
    std::string file;
    for (int k = 1; k <= 2; ++k) {
        std::vector<double> c;
        for (int i = 0; i < n; ++i)
            c.push_back(coefficiente(k, i));
        file += recordComb(k, c);
    }
    return file;
}

std::uintmax_t dimensione(const std::string &percorso) { return std::filesystem::file_size(percorso); }

// A file of that size that holds only zeros, without writing them (sparse).
void fileVuotoDi(const std::string &percorso, std::uintmax_t n)
{
    scriviFile(percorso, "");
    std::filesystem::resize_file(percorso, n);
}

} // namespace

// Bytes after the good conditions that are no condition record (a
// zero-filled tail, as a crash leaves, a record of a version the program
// never wrote, a record of ID 0 or less): the conditions before them are
// the job's, nothing is taken for an old record to convert (no message
// 10430, the job not marked modified), the lists written for those
// conditions are read, and the file is told as damaged and kept as it was
// beside it at the first save.
TEST(LetturaListe, BytesThatAreNoConditionEndTheConditionsAsDamage)
{
    struct Caso
    {
        const char *nome;
        int buone;
        std::string coda;
    };
    std::string versione7 = recordCond(11, "C11");
    versione7[0] = 7;
    const Caso casi[] = {
        {"10 and 4096 zero bytes", 10, std::string(4096, '\0')},
        {"49 and 122 zero bytes", 49, std::string(122, '\0')},
        {"50 and 122 zero bytes", 50, std::string(122, '\0')},
        {"50 and 4096 zero bytes", 50, std::string(4096, '\0')},
        {"10 and a record of version 0", 10, recordCond(11, "C11", 0) + recordCond(12, "C12")},
        {"10 and a record of version 7", 10, versione7 + recordCond(12, "C12")},
        {"10 and a record of ID 0", 10, recordCond(0, "C0") + recordCond(11, "C11")},
        {"10 and a record of ID -3", 10, recordCond(-3, "Cm") + recordCond(11, "C11")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        const std::string file = condizioni(c.buone) + c.coda;
        scriviFile(p.lavoro("dati.cnd"), file);
        scriviFile(p.lavoro("dati.xeu"), combinazioni(c.buone));

        ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
        ASSERT_EQ(m.condizioni.contaElementi(), c.buone);
        EXPECT_EQ(m.condizioni.condizioneID(c.buone)->nome(), "C" + std::to_string(c.buone));
        EXPECT_FALSE(m.condizioni.convertite());
        EXPECT_FALSE(p.contesto.isDirty());
        ASSERT_EQ(msg.messaggi.size(), 1u);
        EXPECT_TRUE(msg.contiene("Il file " + p.lavoro("dati.cnd") + " è danneggiato o incompleto: ne sono stati "
                                 "recuperati i primi " + std::to_string(c.buone) + " elementi"));
        EXPECT_TRUE(msg.contiene(p.lavoro("dati.cnd.danneggiato")));
        EXPECT_FALSE(msg.contiene("maggiori di 50"));
        EXPECT_EQ(m.condizioni.statoFile(p.lavoro("dati.cnd")), ListaFile::StatoFile::danneggiato);

        // The lists were written for those conditions: they are read.
        msg.svuota();
        EXPECT_EQ(m.combinazioni.leggiDati(), 1);
        ASSERT_EQ(m.combinazioni.slu().contaElementi(), 2);
        EXPECT_EQ(m.combinazioni.slu().combinazione(1).coeff(c.buone - 1), coefficiente(2, c.buone - 1));
        EXPECT_TRUE(msg.messaggi.empty());

        ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
        EXPECT_EQ(leggiFile(p.lavoro("dati.cnd.danneggiato")), file);
        EXPECT_EQ(leggiFile(p.lavoro("dati.cnd")), condizioni(c.buone));
    }
}

// A record the program wrote in an older version is still converted: the
// version check refuses only numbers the program never used.
TEST(LetturaListe, OldConditionRecordsAreStillConverted)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    auto t = m.tipologie.nuovoTipo();
    t->setId(1);
    t->setNome("Qab");
    t->tipo = CARICO_VAR;
    m.tipologie.insertEl(std::move(t));
    // Version 126: 13-byte name at 8, description at 21, old code at 72.
    const std::string vecchio = RecordAMano(76).i32(0, 126).i32(4, 1).testo(8, "V1").i32(72, 3).byte();
    scriviFile(p.lavoro("dati.cnd"), vecchio + recordCond(2, "C2"));
    ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
    ASSERT_EQ(m.condizioni.contaElementi(), 2);
    EXPECT_EQ(m.condizioni.condizioneID(1)->nomeTipo, "Qab");
    EXPECT_TRUE(m.condizioni.convertite());
    EXPECT_TRUE(p.contesto.isDirty());
    EXPECT_TRUE(msg.messaggi.empty());
}

// More than 50 whole conditions are still refused as such (10345), and the
// job is not marked modified for old records it did not take.
TEST(LetturaListe, MoreThan50OldConditionsAreRefusedWithoutMarkingTheJob)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    std::string file;
    for (int i = 1; i <= 60; ++i)
        file += RecordAMano(76).i32(0, 126).i32(4, i).testo(8, "V").i32(72, 3).byte();
    scriviFile(p.lavoro("dati.cnd"), file);
    EXPECT_EQ(m.condizioni.leggiFileNew(), 0);
    EXPECT_TRUE(m.condizioni.isVuota());
    EXPECT_FALSE(m.condizioni.convertite());
    EXPECT_FALSE(p.contesto.isDirty());
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_EQ(msg.messaggi[0].testo, "Le condizioni non possono essere maggiori di 50.");
}

// A conditions file larger than any the program writes (50 conditions of
// 122 bytes, 6,100 bytes) by more than room for a damaged tail (64 KiB) is
// refused without being read, told with its reason, and left as it is at
// save; one of 6,100 bytes is read.
TEST(LetturaListe, AConditionsFileLargerThanAnyTheProgramWritesIsRefused)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    const std::string cnd = p.lavoro("dati.cnd");
    const std::string file = condizioni(50) + std::string(64 * 1024 + 1, '\0');
    scriviFile(cnd, file);
    EXPECT_EQ(m.condizioni.leggiFileNew(), 0);
    EXPECT_TRUE(m.condizioni.isVuota());
    EXPECT_TRUE(m.condizioni.fileRifiutato());
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_TRUE(msg.contiene("Il file " + cnd + " non è stato caricato: è più grande di qualsiasi file di "
                             "condizioni che il programma possa scrivere (50 condizioni, al massimo 6100 byte)."));
    ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
    EXPECT_EQ(leggiFile(cnd), file);

    scriviFile(cnd, condizioni(50));
    msg.svuota();
    EXPECT_EQ(m.condizioni.leggiFileNew(), 1);
    EXPECT_EQ(m.condizioni.contaElementi(), 50);
    EXPECT_TRUE(msg.messaggi.empty());
}

// A file of 2 GiB is refused at once, without reading a byte of it (a
// sparse file: nothing is written to make it).
TEST(LetturaListe, FilesOf2GiBAreRefusedUnread)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    const std::uintmax_t dueGiB = std::uintmax_t(1) << 31;
    const std::string cnd = p.lavoro("dati.cnd"), tcd = p.lavoro("dati.tcd");
    fileVuotoDi(cnd, dueGiB);
    fileVuotoDi(tcd, dueGiB);
    scriviFile(p.contesto.cartellaLibreria() + "LibDefault.tcd", "");

    EXPECT_EQ(m.tipologie.carica(), 0);
    EXPECT_TRUE(m.tipologie.isVuota());
    EXPECT_EQ(m.tipologie.statoFile(tcd), ListaFile::StatoFile::rifiutato);
    EXPECT_EQ(m.condizioni.leggiFileNew(), 0);
    EXPECT_TRUE(m.condizioni.fileRifiutato());
    ASSERT_EQ(msg.messaggi.size(), 2u);
    EXPECT_TRUE(msg.contiene("Il file " + tcd + " non è stato caricato: è più grande di qualsiasi archivio di "
                             "tipologie di carico che il programma possa scrivere"));
    EXPECT_TRUE(msg.contiene("Il file " + cnd + " non è stato caricato: è più grande"));
    // Both stay as they are at save.
    ASSERT_EQ(m.tipologie.salva(), 1);
    ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
    EXPECT_EQ(dimensione(tcd), dueGiB);
    EXPECT_EQ(dimensione(cnd), dueGiB);
}

// The load types: the largest file is that of the most load types a list
// reads back (100,000 records of 222 bytes); one byte more is refused
// unread, one of that size is read (here zeros: no load type, damage).
TEST(LetturaListe, ALoadTypeFileJustAboveTheLargestIsRefused)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    GestTipoCondiz l(p.contesto);
    const std::uintmax_t massimo = std::uintmax_t(100000) * 222;
    const std::string tcd = p.lavoro("dati.tcd");
    fileVuotoDi(tcd, massimo + 1);
    EXPECT_EQ(l.leggiFileNew(), 0);
    EXPECT_EQ(l.statoFile(tcd), ListaFile::StatoFile::rifiutato);
    EXPECT_TRUE(msg.contiene("(100000 tipologie, al massimo 22200000 byte)"));

    fileVuotoDi(tcd, massimo);
    msg.svuota();
    EXPECT_EQ(l.leggiFileNew(), -1);
    EXPECT_EQ(l.statoFile(tcd), ListaFile::StatoFile::danneggiato);
    EXPECT_TRUE(msg.contiene("è danneggiato o incompleto: ne sono stati recuperati i primi 0 elementi"));
}

// Conditions whose IDs do not rise (two swapped, two of one ID) keep the
// order of the file, which is the order their coefficients were written
// in: each condition keeps its own column. The user is told, and the file
// is kept as it was at the first save. IDs that rise with gaps are simply
// renumbered.
TEST(LetturaListe, ConditionsOutOfOrderKeepTheirCoefficients)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::int32_t> id;
        bool detto;
    };
    const Caso casi[] = {
        {"C3 and C7 swapped", {1, 2, 7, 4, 5, 6, 3}, true},
        {"two of ID 3", {1, 2, 3, 3, 4, 5, 6}, true},
        {"rising with gaps", {1, 2, 4, 8, 9, 20, 40}, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        std::string file;
        for (std::size_t i = 0; i < c.id.size(); ++i)
            file += recordCond(c.id[i], "N" + std::to_string(i));
        scriviFile(p.lavoro("dati.cnd"), file);
        scriviFile(p.lavoro("dati.xeu"), combinazioni(int(c.id.size())));

        ASSERT_EQ(m.condizioni.leggiFileNew(), 1);
        ASSERT_EQ(m.condizioni.contaElementi(), int(c.id.size()));
        for (int i = 0; i < int(c.id.size()); ++i) {
            EXPECT_EQ(m.condizioni.condizioneID(i + 1)->nome(), "N" + std::to_string(i));
            EXPECT_EQ(m.condizioni.elementoInPosizione(i + 1)->id(), i + 1);
        }
        if (c.detto) {
            ASSERT_EQ(msg.messaggi.size(), 1u);
            EXPECT_TRUE(msg.contiene(p.lavoro("dati.cnd")));
            EXPECT_TRUE(msg.contiene("non erano in ordine di numero"));
            EXPECT_TRUE(msg.contiene(p.lavoro("dati.cnd.danneggiato")));
        } else {
            EXPECT_TRUE(msg.messaggi.empty());
        }

        msg.svuota();
        EXPECT_EQ(m.combinazioni.leggiDati(), 1);
        EXPECT_TRUE(msg.messaggi.empty());
        ASSERT_EQ(m.combinazioni.slu().contaElementi(), 2);
        // The condition at each position reads the column written for it.
        for (int i = 0; i < int(c.id.size()); ++i)
            EXPECT_EQ(m.combinazioni.slu().combinazione(0).coeff(i), coefficiente(1, i)) << i;

        ASSERT_EQ(m.condizioni.scriviFileNew(), 1);
        std::string atteso;
        for (std::size_t i = 0; i < c.id.size(); ++i)
            atteso += recordCond(std::int32_t(i + 1), "N" + std::to_string(i));
        EXPECT_EQ(leggiFile(p.lavoro("dati.cnd")), atteso);
        EXPECT_EQ(leggiFile(p.lavoro("dati.cnd.danneggiato")), c.detto ? file : std::string());
    }
}
