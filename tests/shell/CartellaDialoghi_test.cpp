#include "shell/CartellaDialoghi.h"
#include "support/CartellaTemporanea.h"

#include <filesystem>
#include <gtest/gtest.h>

// A dialog never opens in the program folder (the untitled job's work
// folder included): the last folder chosen, else the documents folder,
// else home. The load-type library keeps its folder.
TEST(CartellaDialoghi, TheProgramFolderIsNeverProposed)
{
    CartellaTemporanea t;
    for (const char *c : {"data/fulcra/Library", "data/fulcra/Senzanome.lav", "lavori", "Documenti", "home", "altro"})
        std::filesystem::create_directories(t.file(c));
    const std::string prog = t.file("data/fulcra/");
    CartelleUtente c{prog, t.file("lavori"), t.file("Documenti"), t.file("home")};
    struct Caso
    {
        std::string proposta, attesa;
    } casi[] = {
        {prog, t.file("lavori/")},
        {t.file("data/fulcra"), t.file("lavori/")},
        {prog + "Senzanome.lav/", t.file("lavori/")},
        {prog + "Senzanome.lav/../", t.file("lavori/")},
        {t.file("data/../data/fulcra/"), t.file("lavori/")},
        {"", t.file("lavori/")},
        {t.file("non-esiste/"), t.file("lavori/")},
        {prog + "Library/", prog + "Library/"},
        {t.file("altro"), t.file("altro/")},
        {t.file("data/"), t.file("data/")},
    };
    for (const Caso &k : casi)
        EXPECT_EQ(cartellaInizialeDialogo(k.proposta, c), k.attesa) << k.proposta;

    // No folder chosen yet, or one that is gone or hidden: the documents folder.
    for (const std::string &ultima : {std::string(), t.file("sparita/"), prog, prog + "Senzanome.lav/"}) {
        c.ultima = ultima;
        EXPECT_EQ(cartellaInizialeDialogo(prog, c), t.file("Documenti/")) << ultima;
    }
    // No documents folder: home.
    c.documenti = t.file("Documents");
    EXPECT_EQ(cartellaInizialeDialogo(prog, c), t.file("home/"));
    c.documenti.clear();
    EXPECT_EQ(cartellaInizialeDialogo("", c), t.file("home/"));
}

TEST(CartellaDialoghi, OnlyTheUsersFoldersAreRemembered)
{
    CartellaTemporanea t;
    std::filesystem::create_directories(t.file("data/fulcra/Library"));
    const std::string prog = t.file("data/fulcra/");
    EXPECT_TRUE(cartellaDaRicordare(t.file("lavori/"), prog));
    EXPECT_TRUE(cartellaDaRicordare(t.file("data/"), prog));
    EXPECT_FALSE(cartellaDaRicordare(prog, prog));
    EXPECT_FALSE(cartellaDaRicordare(prog + "Library/", prog));
    EXPECT_FALSE(cartellaDaRicordare(prog + "Senzanome.lav/", prog));
    EXPECT_FALSE(cartellaDaRicordare("", prog));
    EXPECT_FALSE(cartellaDaRicordare("relativa/", prog));
}
