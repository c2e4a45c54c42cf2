// The remembered choice of an export's format.
#include "editors/SelezTipoEsport.h"
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>

TEST(SelezTipoEsport, ItemsHelpAndFilesOfTheTwoVariants)
{
    // Each variant has its own fixed menu items and help context; the combinations export offers
    // one item more than the applied one.
    const auto &combinazioni = descrizioneSelezTipoEsport(ESPORT_COMBINAZIONI);
    EXPECT_EQ(combinazioni.voci, (std::vector<std::uint16_t>{20528, 20530, 20531}));
    EXPECT_EQ(combinazioni.contestoGuida, 101);
    const auto &applicate = descrizioneSelezTipoEsport(ESPORT_APPLICATE);
    EXPECT_EQ(applicate.voci, (std::vector<std::uint16_t>{20528, 20529}));
    EXPECT_EQ(applicate.contestoGuida, 104);
    // Argument 1 picks tipExp1.cm2 and 0 picks tipExp2.cm2, each appended to the directory as
    // given.
    EXPECT_EQ(fileTipoEsport("/dati/fulcra/", 1), "/dati/fulcra/tipExp1.cm2");
    EXPECT_EQ(fileTipoEsport("/dati/fulcra/", 0), "/dati/fulcra/tipExp2.cm2");
}

TEST(SelezTipoEsport, ReadsTheIndexWithinTheItems)
{
    CartellaTemporanea dir;
    const std::string f = dir.file("tipExp2.cm2");
    const struct
    {
        const char *nome;
        std::string byte; // empty: no file
        int voci;
        int atteso;
    } casi[] = {
        {"no file: the first item", {}, 2, 0},
        {"second item", std::string("\x01\x00\x00\x00", 4), 2, 1},
        {"beyond the last item", std::string("\x02\x00\x00\x00", 4), 2, 1},
        {"far beyond", std::string("\xff\xff\xff\x7f", 4), 3, 2},
        {"none selected", std::string("\xff\xff\xff\xff", 4), 3, -1},
        {"below -1", std::string("\xfe\xff\xff\xff", 4), 3, -1},
        {"shorter than 4 bytes", std::string("\x02\x00", 2), 3, 0},
        {"longer: the first 4 bytes", std::string("\x02\x00\x00\x00\x01\x00\x00\x00", 8), 3, 2},
    };
    for (const auto &c : casi) {
        // Removing the file first lets the case with no bytes read with no file at all.
        std::remove(f.c_str());
        if (!c.byte.empty())
            scriviFile(f, c.byte);
        // The read index is clamped. Past the last item it becomes the last item, below -1 it
        // becomes -1 (none), a file of fewer than four bytes gives the first item, and bytes after
        // the fourth are ignored.
        EXPECT_EQ(leggiTipoEsport(f, c.voci), c.atteso) << c.nome;
    }
}

TEST(SelezTipoEsport, WritesFourBytes)
{
    CartellaTemporanea dir;
    const std::string f = dir.file("tipExp1.cm2");
    // The index is written as exactly four bytes, -1 included.
    ASSERT_TRUE(scriviTipoEsport(f, 2));
    EXPECT_EQ(leggiFile(f), std::string("\x02\x00\x00\x00", 4));
    ASSERT_TRUE(scriviTipoEsport(f, -1));
    EXPECT_EQ(leggiFile(f), std::string("\xff\xff\xff\xff", 4));
    std::string errore;
    // A directory that does not exist makes the write return false and fill the error text.
    EXPECT_FALSE(scriviTipoEsport(dir.file("manca/tipExp1.cm2"), 1, &errore));
    EXPECT_FALSE(errore.empty());
}
