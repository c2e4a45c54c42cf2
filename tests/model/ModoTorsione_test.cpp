// "torsione.cm2", the mode the job's lists were made in: read and written
// with the lists; one that holds anything but a record of this program is
// told and kept aside by the save that first writes over it.
#include "ContestoProva.h"
#include "RecordAMano.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// int32 version, int32 mode.
std::string record(std::int32_t versione, std::int32_t modo) { return RecordAMano(8).i32(0, versione).i32(4, modo); }

const char *const kConseguenza =
    "Il modo in cui le combinazioni tengono conto della torsione sismica (Etx, Ety) è desunto dalle combinazioni "
    "stesse o, se queste non lo indicano, dall'opzione \"Calcola i coefficienti anche per Etx e Ety\".";

} // namespace

TEST(ModoTorsione, TheRecordsOfThisProgramAreReadSilently)
{
    const struct
    {
        std::int32_t valore;
        ModoTorsione modo;
    } casi[] = {
        {0, ModoTorsione::NON_REGISTRATO},
        {1, ModoTorsione::SEPARATA},
        {2, ModoTorsione::NEI_COEFFICIENTI},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.valore);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        scriviFile(p.lavoro("torsione.cm2"), record(1, k.valore));
        m.combinazioni.impostaModoTorsione(ModoTorsione::SEPARATA);
        EXPECT_EQ(m.combinazioni.leggiDati(), 1);
        EXPECT_EQ(m.combinazioni.modoTorsione(), k.modo);
        EXPECT_TRUE(msg.messaggi.empty());
        EXPECT_EQ(codificaModoTorsione(k.modo), record(1, k.valore));
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_EQ(leggiFile(p.lavoro("torsione.cm2")), record(1, k.valore));
        EXPECT_FALSE(esisteFile(p.lavoro("torsione.cm2.danneggiato")));
    }
}

// A damaged "torsione.cm2" (a mode this program does not write, a file cut
// short or longer than its record, a foreign content) was read as "not
// recorded" without a word and the next save wrote over it. Now it is told,
// naming it and the copy; the lists have no recorded mode (their
// combinations tell it, else the program option); the first save keeps the
// file beside it as it was, then writes the mode, and the next save makes
// no second copy.
TEST(ModoTorsione, ADamagedFileIsToldAndKeptAsideAtTheFirstSave)
{
    std::string grande(3 << 20, '\0');
    for (std::size_t i = 0; i < grande.size(); ++i)
        grande[i] = char('a' + i % 23);
    const struct
    {
        const char *perche;
        std::string dati;
    } casi[] = {
        {"a mode of 7", record(1, 7)},
        {"a negative mode", record(1, -1)},
        {"cut to 5 bytes", record(1, 2).substr(0, 5)},
        {"cut to nothing", ""},
        {"a record and one byte more", record(1, 2) + std::string(1, '\0')},
        {"a version this program does not write", record(2, 1)},
        {"foreign content", "[TORSIONE]\r\nmodo=2\r\n"},
        {"foreign content of 3 MiB", grande},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        ContestoProva p;
        MessaggiRegistrati msg;
        ModelloLavoro m(p.contesto);
        const std::string file = p.lavoro("torsione.cm2");
        scriviFile(file, k.dati);
        m.combinazioni.impostaModoTorsione(ModoTorsione::NEI_COEFFICIENTI);
        EXPECT_EQ(m.combinazioni.leggiDati(), 0);
        EXPECT_EQ(m.combinazioni.modoTorsione(), ModoTorsione::NON_REGISTRATO);
        EXPECT_EQ(m.combinazioni.modoTorsioneListe(), ModoTorsione::NON_REGISTRATO);
        ASSERT_EQ(msg.messaggi.size(), 1u);
        EXPECT_EQ(msg.messaggi[0].testo,
                  formatta("Il file %s è danneggiato o non è stato scritto da questo programma: il suo contenuto è "
                           "stato ignorato.\nPrima di sovrascriverlo, il primo salvataggio del lavoro ne conserverà "
                           "una copia com'è ora: %s\n%s",
                           file, file + ".danneggiato", kConseguenza));
        EXPECT_EQ(msg.messaggi[0].titolo, titoloErrore());

        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_TRUE(leggiFile(file + ".danneggiato") == k.dati);
        EXPECT_EQ(leggiFile(file), record(1, 0));
        m.combinazioni.impostaModoTorsione(ModoTorsione::SEPARATA);
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
        EXPECT_EQ(leggiFile(file), record(1, 1));
        EXPECT_FALSE(esisteFile(file + ".danneggiato2"));

        msg.svuota();
        EXPECT_EQ(m.combinazioni.leggiDati(), 1);
        EXPECT_EQ(m.combinazioni.modoTorsione(), ModoTorsione::SEPARATA);
        EXPECT_TRUE(msg.messaggi.empty());
    }
}

// Opened twice without a save in between, the same damaged file is told
// with the copy already made by an earlier save, and not copied again.
TEST(ModoTorsione, ADamagedFileAlreadyKeptIsNotCopiedTwice)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    const std::string file = p.lavoro("torsione.cm2");
    scriviFile(file, record(1, 9));
    scriviFile(file + ".danneggiato", record(1, 9));
    EXPECT_EQ(m.combinazioni.leggiDati(), 0);
    EXPECT_TRUE(msg.contiene("com'è ora: " + file + ".danneggiato\n"));
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    EXPECT_FALSE(esisteFile(file + ".danneggiato2"));
    EXPECT_EQ(leggiFile(file), record(1, 0));
}

// A "torsione.cm2" that cannot be read (a folder in its place) is told; the
// lists have no recorded mode, and the save leaves it as it is while there
// is none to record.
TEST(ModoTorsione, AFileThatCannotBeReadIsToldAndLeftAsItIs)
{
    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m(p.contesto);
    const std::string file = p.lavoro("torsione.cm2");
    ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);
    EXPECT_EQ(m.combinazioni.leggiDati(), 0);
    EXPECT_EQ(m.combinazioni.modoTorsione(), ModoTorsione::NON_REGISTRATO);
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_TRUE(msg.contiene("Impossibile leggere il file: " + file + "\n("));
    EXPECT_TRUE(msg.contiene(kConseguenza));
    ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    struct stat st;
    EXPECT_TRUE(::lstat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_FALSE(esisteFile(file + ".danneggiato"));
}

// Only a mode of this program is recorded; anything else records none.
TEST(ModoTorsione, OnlyAModeIsRecorded)
{
    ContestoProva p;
    ModelloLavoro m(p.contesto);
    for (const ModoTorsione modo : {ModoTorsione::SEPARATA, ModoTorsione::NEI_COEFFICIENTI,
                                    ModoTorsione::NON_REGISTRATO}) {
        m.combinazioni.impostaModoTorsione(modo);
        EXPECT_EQ(m.combinazioni.modoTorsione(), modo);
    }
    m.combinazioni.impostaModoTorsione(ModoTorsione::SEPARATA);
    m.combinazioni.impostaModoTorsione(ModoTorsione(7));
    EXPECT_EQ(m.combinazioni.modoTorsione(), ModoTorsione::NON_REGISTRATO);
}
