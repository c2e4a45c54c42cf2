// "combapplicate.int", against files made by hand from its layout.
#include "base/ContestoLavoro.h"
#include "editors/CombinazioniApplicate.h"
#include "model/DatiCombiGlob.h"
#include "model/RecordAMano.h"
#include "support/CartellaTemporanea.h"
#include "support/DiscoPieno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// n = 6, S = 2 and blocks of 4, 0, 0, 2 and 1 combinations (limit states,
// formula variant 0: SLU, rare, frequent, quasi-permanent, accidental);
// each value is 1000 b + 100 s + 10 k + j.
std::string fileAMano()
{
    const int conte[] = {4, 0, 0, 2, 1};
    std::size_t dimensione = 8;
    for (int c : conte)
        dimensione += 4 + 8 * std::size_t(c) * 2 * 6;
    RecordAMano r(dimensione);
    r.i32(0, 6).i32(4, 2);
    std::size_t off = 8;
    for (int b = 0; b < 5; ++b) {
        r.i32(off, conte[b]);
        off += 4;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < conte[b]; ++k)
                for (int j = 0; j < 6; ++j, off += 8)
                    r.f64(off, 1000 * b + 100 * s + 10 * k + j);
    }
    return r;
}

// The names in a folder.
std::vector<std::string> nomiIn(const std::string &cartella)
{
    std::vector<std::string> nomi;
    for (const auto &e : std::filesystem::directory_iterator(cartella))
        nomi.push_back(e.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

// A large content given as views: n = 3, S = 5; a block of 40,000
// combinations with value i at place i, an empty block, a block of 100
// combinations not applied (zeros) and one of 2 combinations whose values
// that are no number are written as 0.
struct GrandiApplicate
{
    std::vector<double> primo, ultimo;
    VistaCombinazioniApplicate vista;

    GrandiApplicate()
    {
        primo.resize(40000 * 5 * 3);
        for (std::size_t i = 0; i < primo.size(); ++i)
            primo[i] = double(i) + 0.25;
        ultimo.assign(2 * 5 * 3, -1.5);
        ultimo[0] = std::numeric_limits<double>::infinity();
        ultimo[7] = std::numeric_limits<double>::quiet_NaN();
        ultimo[29] = -std::numeric_limits<double>::infinity();
        vista.numCaratt = 3;
        vista.numSezioni = 5;
        vista.blocchi = {{40000, primo.data(), false}, {0, nullptr, false}, {100, nullptr, false},
                         {2, ultimo.data(), true}};
    }

    // The bytes made by hand from the layout.
    static std::string attesi()
    {
        const std::size_t dimensione = 8 + 4 * 4 + 8 * 15 * (40000 + 100 + 2);
        RecordAMano r(dimensione);
        r.i32(0, 3).i32(4, 5).i32(8, 40000);
        std::size_t off = 12;
        for (std::size_t i = 0; i < 40000 * 15; ++i, off += 8)
            r.f64(off, double(i) + 0.25);
        r.i32(off, 0).i32(off + 4, 100);
        off += 8 + 8 * 15 * 100; // zeros
        r.i32(off, 2);
        off += 4;
        for (std::size_t i = 0; i < 30; ++i, off += 8)
            r.f64(off, i == 0 || i == 7 || i == 29 ? 0.0 : -1.5);
        return r;
    }
};

} // namespace

TEST(CombinazioniApplicate, ReadsAndWritesTheLayout)
{
    const std::string golden = fileAMano();
    ASSERT_EQ(golden.size(), 700u);
    CombinazioniApplicate c;
    std::string errore;
    ASSERT_TRUE(leggiCombinazioniApplicate(golden, c, &errore)) << errore;
    EXPECT_EQ(c.numCaratt, 6);
    EXPECT_EQ(c.numSezioni, 2);
    ASSERT_EQ(c.blocchi.size(), 5u);
    EXPECT_EQ(c.blocchi[0].conta, 4);
    EXPECT_EQ(c.blocchi[0].valori.size(), 48u);
    EXPECT_EQ(c.blocchi[1].conta, 0);
    EXPECT_EQ(c.valore(3, 1, 1, 5), 3115.0);
    EXPECT_EQ(c.valore(4, 1, 0, 2), 4102.0);
    std::string scritto;
    ASSERT_TRUE(scriviCombinazioniApplicate(c, scritto));
    EXPECT_EQ(scritto, golden);
}

TEST(CombinazioniApplicate, BlocksByMethodAndFormulaVariant)
{
    using D = DatiCombiGlob;
    EXPECT_EQ(blocchiCombinazioniApplicate(STATI_LIMITE, 7),
              (std::vector<int>{D::SLU, D::RARA, D::FREQUENTE, D::QUASI_PERMANENTE, D::SLD, D::ECCEZIONALE}));
    EXPECT_EQ(blocchiCombinazioniApplicate(STATI_LIMITE, 0),
              (std::vector<int>{D::SLU, D::RARA, D::FREQUENTE, D::QUASI_PERMANENTE, D::ECCEZIONALE}));
    EXPECT_EQ(blocchiCombinazioniApplicate(TENSIONI_AMMISSIBILI, 1),
              (std::vector<int>{D::SLU, D::RARA, D::FREQUENTE, D::QUASI_PERMANENTE}));
}

TEST(CombinazioniApplicate, RefusesDamagedFiles)
{
    const std::string golden = fileAMano();
    const struct
    {
        const char *nome;
        std::string dati;
    } casi[] = {
        {"head cut short", golden.substr(0, 7)},
        {"last block cut short", golden.substr(0, golden.size() - 1)},
        {"a count cut short", golden.substr(0, 8 + 4 + 384 + 2)},
        {"negative values per combination", RecordAMano(8).i32(0, -6).i32(4, 2)},
        {"negative count", RecordAMano(12).i32(0, 6).i32(4, 2).i32(8, -1)},
        {"count beyond the file", RecordAMano(12).i32(0, 6).i32(4, 2).i32(8, 2147483647)},
        // Every 4 bytes would be a block of its own: more blocks than any
        // method writes.
        {"seven blocks", RecordAMano(8 + 7 * 4).i32(0, 6).i32(4, 2)},
        {"a megabyte of empty blocks", RecordAMano(8 + (1 << 20)).i32(0, 6).i32(4, 2)},
    };
    for (const auto &c : casi) {
        CombinazioniApplicate a;
        a.numCaratt = 99;
        std::string errore;
        EXPECT_FALSE(leggiCombinazioniApplicate(c.dati, a, &errore)) << c.nome;
        EXPECT_FALSE(errore.empty()) << c.nome;
        EXPECT_EQ(a.numCaratt, 99) << c.nome;
    }
    // No block at all is a valid file.
    CombinazioniApplicate a;
    EXPECT_TRUE(leggiCombinazioniApplicate(golden.substr(0, 8), a));
    EXPECT_TRUE(a.blocchi.empty());
    // Six empty blocks, as many as limit states with a seismic variant give.
    EXPECT_TRUE(leggiCombinazioniApplicate(RecordAMano(8 + 6 * 4).i32(0, 6).i32(4, 2).byte(), a));
    EXPECT_EQ(a.blocchi.size(), 6u);
}

TEST(CombinazioniApplicate, FilesAreReplacedSafely)
{
    CartellaTemporanea dir;
    CombinazioniApplicate c;
    ASSERT_TRUE(leggiCombinazioniApplicate(fileAMano(), c));
    const std::string f = dir.file(kFileCombinazioniApplicate);
    ASSERT_TRUE(scriviFileCombinazioniApplicate(f, c));
    EXPECT_EQ(leggiFile(f), fileAMano());
    CombinazioniApplicate letto;
    ASSERT_TRUE(leggiFileCombinazioniApplicate(f, letto));
    EXPECT_EQ(letto.blocchi.size(), 5u);
    c.blocchi[0].valori.pop_back();
    std::string errore;
    EXPECT_FALSE(scriviFileCombinazioniApplicate(f, c, &errore));
    EXPECT_EQ(leggiFile(f), fileAMano());
}

// The file is made from the values where they are, in pieces that stay
// small however large the file is.
TEST(CombinazioniApplicate, WrittenInPiecesFromTheValues)
{
    const GrandiApplicate g;
    std::string scritto;
    std::size_t pezzi = 0, piuGrande = 0;
    ASSERT_TRUE(scriviCombinazioniApplicateAPezzi(g.vista, [&](std::string_view pezzo) {
        scritto.append(pezzo);
        ++pezzi;
        piuGrande = std::max(piuGrande, pezzo.size());
        return true;
    }));
    EXPECT_EQ(scritto, GrandiApplicate::attesi());
    EXPECT_GT(pezzi, 4u);
    EXPECT_LE(piuGrande, std::size_t(1) << 20);
    // A stop from the receiver stops the writing.
    std::size_t ricevuti = 0;
    EXPECT_FALSE(scriviCombinazioniApplicateAPezzi(g.vista, [&](std::string_view) { return ++ricevuti < 2; }));
    EXPECT_EQ(ricevuti, 2u);
    // The whole-content form is the same bytes.
    CombinazioniApplicate c;
    ASSERT_TRUE(leggiCombinazioniApplicate(fileAMano(), c));
    VistaCombinazioniApplicate v;
    ASSERT_TRUE(vistaCombinazioniApplicate(c, v));
    scritto.clear();
    ASSERT_TRUE(scriviCombinazioniApplicateAPezzi(v, [&](std::string_view pezzo) {
        scritto.append(pezzo);
        return true;
    }));
    EXPECT_EQ(scritto, fileAMano());
}

TEST(CombinazioniApplicate, StreamedFileAndOriginReplacedTogether)
{
    CartellaTemporanea dir;
    const std::string f = dir.file(kFileCombinazioniApplicate);
    const GrandiApplicate g;
    OrigineApplicate origine;
    origine.metodo = 1;
    origine.liste = 0x1234567890ABCDEFULL;
    std::string errore, fallito;
    ASSERT_TRUE(scriviFileCombinazioniApplicate(f, g.vista, origine, &errore, &fallito)) << errore;
    EXPECT_EQ(leggiFile(f), GrandiApplicate::attesi());
    OrigineApplicate letta;
    ASSERT_TRUE(leggiFileOrigineApplicate(f, letta));
    EXPECT_EQ(letta.liste, origine.liste);
    EXPECT_EQ(nomiIn(dir.path()), (std::vector<std::string>{"combapplicate.int", "combapplicate.ori"}));

    // A full disk while the large file is written: both old files stay as
    // they were and no temporary file is left.
    const std::string vecchio = fileAMano(), vecchiaOrigine = leggiFile(dir.file(kFileOrigineApplicate));
    scriviFile(f, vecchio);
    OrigineApplicate nuova = origine;
    nuova.liste = 7;
    bool scritto = true;
    {
        DiscoPieno pieno(100000);
        scritto = scriviFileCombinazioniApplicate(f, g.vista, nuova, &errore, &fallito);
    }
    EXPECT_FALSE(scritto);
    EXPECT_EQ(fallito, f);
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(leggiFile(f), vecchio);
    EXPECT_EQ(leggiFile(dir.file(kFileOrigineApplicate)), vecchiaOrigine);
    EXPECT_EQ(nomiIn(dir.path()), (std::vector<std::string>{"combapplicate.int", "combapplicate.ori"}));

    // Counts that no values can match are refused before anything is written.
    VistaCombinazioniApplicate storta = g.vista;
    storta.blocchi[1].conta = -1;
    EXPECT_FALSE(scriviFileCombinazioniApplicate(f, storta, nuova, &errore, &fallito));
    EXPECT_EQ(errore, "dati non validi");
    EXPECT_EQ(leggiFile(f), vecchio);
    EXPECT_EQ(nomiIn(dir.path()), (std::vector<std::string>{"combapplicate.int", "combapplicate.ori"}));
}

// The single file on a full disk: the old one stays, no temporary is left.
TEST(CombinazioniApplicate, FullDiskKeepsTheOldFile)
{
    CartellaTemporanea dir;
    const std::string f = dir.file(kFileCombinazioniApplicate);
    scriviFile(f, fileAMano());
    CombinazioniApplicate c;
    c.numCaratt = 3;
    c.numSezioni = 5;
    c.blocchi.push_back({40000, std::vector<double>(40000 * 15, 2.5)});
    bool scritto = true;
    std::string errore;
    {
        DiscoPieno pieno(100000);
        scritto = scriviFileCombinazioniApplicate(f, c, &errore);
    }
    EXPECT_FALSE(scritto);
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(leggiFile(f), fileAMano());
    EXPECT_EQ(nomiIn(dir.path()), std::vector<std::string>{"combapplicate.int"});
}
