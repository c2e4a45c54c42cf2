// Recent jobs, the reopen items, "Prec_nom.cm2" and "nome_dir_open.cm2".
#include "base/VersioneProgramma.h"
#include "jobs/FileUltimoLavoro.h"
#include "jobs/ListaRecenti.h"
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace {

std::string golden(const std::string &nome)
{
    return leggiFile(std::string(FULCRA_TEST_DATA) + "/lavoro/" + nome);
}

// "List_Prec.cm2" from its layout: int16 count, 256-byte records; the bytes
// after each terminator are filled with 0xEE, which readers must ignore.
std::string fileLista(const std::vector<std::string> &percorsi, std::optional<int> conteggio = {})
{
    std::string b(2, '\0');
    const std::int16_t n = std::int16_t(conteggio.value_or(int(percorsi.size())));
    std::memcpy(b.data(), &n, 2);
    for (const auto &p : percorsi) {
        std::string record = p + '\0';
        record.resize(256, '\xEE');
        b += record;
    }
    return b;
}

ListaRecenti lista(std::initializer_list<const char *> voci)
{
    ListaRecenti l;
    for (auto it = std::rbegin(voci); it != std::rend(voci); ++it)
        l.aggiorna(*it, 1);
    return l;
}

} // namespace

TEST(ListaRecenti, OpeningPutsAJobFirst)
{
    ListaRecenti l = lista({"/a.cmb", "/b.cmb", "/c.cmb", "/d.cmb", "/e.cmb"});
    EXPECT_EQ(l.voci(), (std::vector<std::string>{"/a.cmb", "/b.cmb", "/c.cmb", "/d.cmb", "/e.cmb"}));
    // The fourth moves to the top, the three above it one place down.
    EXPECT_EQ(l.aggiorna("/d.cmb", 1), 1);
    EXPECT_EQ(l.voci(), (std::vector<std::string>{"/d.cmb", "/a.cmb", "/b.cmb", "/c.cmb", "/e.cmb"}));
    EXPECT_EQ(l.aggiorna("/nuovo.cmb", 1), 1);
    EXPECT_EQ(l.voce(1), "/nuovo.cmb");
    EXPECT_EQ(l.numRecenti(), 6);
}

TEST(ListaRecenti, AFullListDropsItsOldestEntry)
{
    ListaRecenti l;
    for (int i = 0; i < 11; ++i)
        l.aggiorna("/lavori/" + std::to_string(i) + ".cmb", 1);
    EXPECT_EQ(l.numRecenti(), 11);
    EXPECT_EQ(l.voce(11), "/lavori/0.cmb");
    l.aggiorna("/lavori/11.cmb", 1);
    EXPECT_EQ(l.numRecenti(), 11);
    EXPECT_EQ(l.voce(1), "/lavori/11.cmb");
    EXPECT_EQ(l.voce(11), "/lavori/1.cmb");
    // Removing a path that is not there leaves the full list as it was.
    const auto prima = l.voci();
    EXPECT_EQ(l.aggiorna("/altrove.cmb", 0), 1);
    EXPECT_EQ(l.voci(), prima);
    EXPECT_EQ(l.aggiorna("/lavori/5.cmb", 0), 1);
    EXPECT_EQ(l.numRecenti(), 10);
    EXPECT_EQ(l.voce(1), "/lavori/11.cmb");
    EXPECT_EQ(l.voce(6), "/lavori/6.cmb");
    EXPECT_EQ(l.voce(7), "/lavori/4.cmb");
}

TEST(ListaRecenti, TheUntitledJobAndOverlongPathsNeverEnter)
{
    ListaRecenti l;
    EXPECT_EQ(l.aggiorna("/prog/Senzanome.cmb", 1), 0);
    EXPECT_EQ(l.aggiorna("/prog/SENZANOME.cmb", 1), 0);
    EXPECT_EQ(l.aggiorna(std::string("/").append(254, 'a'), 1), 0); // 255 bytes
    EXPECT_EQ(l.numRecenti(), 0);
    EXPECT_EQ(l.aggiorna(std::string("/").append(253, 'a'), 1), 1); // 254 bytes
    EXPECT_EQ(l.numRecenti(), 1);
    EXPECT_TRUE(percorsoSenzanome("/x/senzaNome.cmb"));
    EXPECT_FALSE(percorsoSenzanome("/x/Senzanome2.cmb"));
}

// Paths are compared exactly: on Linux two names that differ in case are
// two files.
TEST(ListaRecenti, PathsAreComparedExactly)
{
    ListaRecenti l = lista({"/lavori/Ponte.cmb"});
    l.aggiorna("/lavori/ponte.cmb", 1);
    EXPECT_EQ(l.voci(), (std::vector<std::string>{"/lavori/ponte.cmb", "/lavori/Ponte.cmb"}));
    l.aggiorna("/lavori/PONTE.cmb", 0);
    EXPECT_EQ(l.numRecenti(), 2);
}

TEST(ListaRecenti, ElevenEntriesWithAMissingFileReadAsTen)
{
    CartellaTemporanea dir;
    std::vector<std::string> percorsi;
    for (int i = 0; i < 11; ++i) {
        percorsi.push_back(dir.file("lavoro" + std::to_string(i) + ".cmb"));
        if (i != 2)
            scriviFile(percorsi.back(), "");
    }
    scriviFile(dir.file("List_Prec.cm2"), fileLista(percorsi));
    ListaRecenti l;
    l.leggi(dir.path());
    std::vector<std::string> attesi = percorsi;
    attesi.erase(attesi.begin() + 2);
    EXPECT_EQ(l.voci(), attesi);
}

TEST(ListaRecenti, CountsOutsideOneToElevenGiveAnEmptyList)
{
    CartellaTemporanea dir;
    scriviFile(dir.file("a.cmb"), "");
    for (int n : {0, -1, 12, 300}) {
        scriviFile(dir.file("List_Prec.cm2"), fileLista({dir.file("a.cmb")}, n));
        ListaRecenti l;
        l.aggiorna("/x.cmb", 1);
        l.leggi(dir.path());
        EXPECT_EQ(l.numRecenti(), 0) << n;
    }
    ListaRecenti l;
    l.decodifica(golden("List_Prec_12.cm2"));
    EXPECT_EQ(l.numRecenti(), 0);
    // A missing file: an empty list.
    ::unlink(dir.file("List_Prec.cm2").c_str());
    l.aggiorna(dir.file("a.cmb"), 1);
    l.leggi(dir.path());
    EXPECT_EQ(l.numRecenti(), 0);
    // A file cut inside a record keeps the whole records before the cut.
    scriviFile(dir.file("b.cmb"), "");
    scriviFile(dir.file("List_Prec.cm2"), fileLista({dir.file("a.cmb"), dir.file("b.cmb")}).substr(0, 300));
    l.leggi(dir.path());
    EXPECT_EQ(l.voci(), std::vector<std::string>{dir.file("a.cmb")});
}

TEST(ListaRecenti, TheGoldenListDropsJobsThatDoNotExistHere)
{
    ListaRecenti l;
    l.decodifica(golden("List_Prec_3.cm2"));
    EXPECT_EQ(l.numRecenti(), 0);
}

TEST(ListaRecenti, WrittenAsTheLayoutSays)
{
    CartellaTemporanea dir;
    ListaRecenti l = lista({"/lavori/uno.cmb", "/lavori/due & tre.cmb"});
    ASSERT_TRUE(l.scrivi(dir.path()));
    const std::string dati = leggiFile(dir.file("List_Prec.cm2"));
    ASSERT_EQ(dati.size(), 2u + 2 * 256);
    EXPECT_EQ(dati.substr(0, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(dati.substr(2, 16), std::string("/lavori/uno.cmb\0", 16));
    EXPECT_EQ(dati.substr(258, 21), std::string("/lavori/due & tre.cmb", 21));
    // An empty list: the count 0 alone.
    ListaRecenti vuota;
    ASSERT_TRUE(vuota.scrivi(dir.path()));
    EXPECT_EQ(leggiFile(dir.file("List_Prec.cm2")), std::string("\0\0", 2));
}

TEST(ListaRecenti, ReopenItemsSkipTheOpenJobAndShowAtMostTen)
{
    ListaRecenti l;
    for (int i = 10; i >= 0; --i)
        l.aggiorna("/lavori/" + std::to_string(i) + ".cmb", 1);
    // Not open: ten items, numbered 1..10, the eleventh hidden.
    auto voci = vociMenuRiapri(l, "/prog/Senzanome.cmb");
    for (int j = 0; j < 11; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(voci[std::size_t(j)].tag, j + 1);
        EXPECT_EQ(voci[std::size_t(j)].visibile, j < 10);
        EXPECT_EQ(voci[std::size_t(j)].abilitata, j < 10);
    }
    EXPECT_EQ(voci[0].testo, "&1) /lavori/0.cmb");
    EXPECT_EQ(voci[9].testo, "&10) /lavori/9.cmb");
    // The open job (third) is skipped; the numbering goes on without it and
    // the eleventh entry is shown as the tenth.
    voci = vociMenuRiapri(l, "/lavori/2.cmb");
    EXPECT_FALSE(voci[2].visibile);
    EXPECT_EQ(voci[3].testo, "&3) /lavori/3.cmb");
    EXPECT_EQ(voci[3].tag, 4);
    EXPECT_TRUE(voci[10].visibile);
    EXPECT_EQ(voci[10].testo, "&10) /lavori/10.cmb");
}

TEST(ListaRecenti, AnAmpersandInAPathShowsAsItself)
{
    EXPECT_EQ(testoPerMenu("/lavori/A&B && C.cmb"), "/lavori/A&&B &&&& C.cmb");
    ListaRecenti l = lista({"/lavori/due & tre.cmb"});
    EXPECT_EQ(vociMenuRiapri(l, "")[0].testo, "&1) /lavori/due && tre.cmb");
}

TEST(FileUltimoLavoro, LastJobReadFromTheGoldenFile)
{
    CartellaTemporanea dir;
    std::string percorso;
    EXPECT_EQ(leggiPrecNom(dir.path(), percorso), 0);
    EXPECT_EQ(percorso, "Senzanome");
    scriviFile(dir.file("Prec_nom.cm2"), golden("Prec_nom.cm2"));
    EXPECT_EQ(leggiPrecNom(dir.path(), percorso), 1);
    EXPECT_EQ(percorso, "/lavori/citt\xC3\xA0/ponte.cmb");
    // Written: four zero bytes, then the 256-byte path.
    ASSERT_TRUE(scriviPrecNom(dir.path(), "/lavori/citt\xC3\xA0/ponte.cmb"));
    const std::string dati = leggiFile(dir.file("Prec_nom.cm2"));
    ASSERT_EQ(dati.size(), 260u);
    EXPECT_EQ(dati.substr(0, 4), std::string(4, '\0'));
    EXPECT_EQ(dati.substr(4, 25), golden("Prec_nom.cm2").substr(4, 25));
    EXPECT_EQ(dati.substr(29), std::string(231, '\0'));
    // A short file is not a last job.
    scriviFile(dir.file("Prec_nom.cm2"), golden("Prec_nom.cm2").substr(0, 100));
    EXPECT_EQ(leggiPrecNom(dir.path(), percorso), 0);
    EXPECT_EQ(percorso, "Senzanome");
}

TEST(FileUltimoLavoro, APathTooLongIsNotWrittenNorCut)
{
    CartellaTemporanea dir;
    scriviPrecNom(dir.path(), "/lavori/a.cmb");
    EXPECT_FALSE(scriviPrecNom(dir.path(), std::string("/").append(255, 'a')));
    std::string percorso;
    EXPECT_EQ(leggiPrecNom(dir.path(), percorso), 1);
    EXPECT_EQ(percorso, "/lavori/a.cmb");
    EXPECT_FALSE(scriviDirOpen(dir.path(), std::string("/").append(255, 'a')));
    EXPECT_FALSE(esisteFile(dir.file("nome_dir_open.cm2")));
}

TEST(FileUltimoLavoro, OpenFolderOnlyWhenItStillExists)
{
    CartellaTemporanea dir;
    EXPECT_EQ(leggiDirOpen(dir.path()), "");
    scriviFile(dir.file("nome_dir_open.cm2"), golden("nome_dir_open.cm2"));
    EXPECT_EQ(leggiDirOpen(dir.path()), ""); // "/lavori/città/" does not exist here
    ::mkdir(dir.file("lavori").c_str(), 0755);
    ASSERT_TRUE(scriviDirOpen(dir.path(), dir.file("lavori/")));
    EXPECT_EQ(leggiFile(dir.file("nome_dir_open.cm2")).size(), 256u);
    EXPECT_EQ(leggiDirOpen(dir.path()), dir.file("lavori/"));
}

TEST(ListaRecenti, WindowTitleNamesTheJobAndMarksItsChanges)
{
    leggiVersioneProgramma();
    const VersioneProgramma &v = versioneProgramma();
    const std::string programma = "FULCRA - Ver. " + std::to_string(v.major) + "." + std::to_string(v.minor);
    // One format before and after start-up; the untitled job by its name
    // alone, a named job with its folder.
    EXPECT_EQ(titoloFinestra("Fulcra", "/prog/Senzanome.cmb", true), "Senzanome[*] - " + programma);
    EXPECT_EQ(titoloFinestra("Fulcra", "/lavori/a & b.cmb", false), "a & b[*] (/lavori) - " + programma);
    EXPECT_EQ(titoloFinestra("Fulcra", "/ponte.cmb", false), "ponte[*] (/) - " + programma);
    // A "[*]" of the user's is doubled, so that Qt shows it as written.
    EXPECT_EQ(titoloFinestra("Fulcra", "/x[*]/[*]a[*].cmb", false),
              "[*][*]a[*][*][*] (/x[*][*]) - " + programma);
}
