// What the combination lists were made for: "metodoliste.cm2", its bytes,
// the choices that count as the same, and the record read and written with
// the lists (a missing file: the job's choice; a damaged one told, treated
// as missing and kept aside before it is written over).
#include "ContestoProva.h"
#include "model/DatiCombiGlob.h"
#include "model/OrigineListe.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// int32 little-endian, for files written by hand.
std::string i32(std::int32_t v)
{
    const auto u = std::uint32_t(v);
    return {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char((u >> 24) & 0xFF)};
}

struct Lavoro
{
    ContestoProva p;
    ModelloLavoro m{p.contesto};
    std::string file() const { return p.lavoro("metodoliste.cm2"); }
    void condizioni(int n)
    {
        std::vector<DatiCondizione> c;
        for (int i = 0; i < n; ++i)
            c.push_back({"C" + std::to_string(i + 1), "", "", 1, 1, 0});
        m.condizioni.sostituisciCondizioni(c);
    }
    void combinazione(int lista)
    {
        GestCombinazioni2 &l = m.combinazioni.lista(lista);
        l.combinazione(l.inserisci(l.contaElementi() + 1)).setCoeff(0, 1.3);
    }
    std::vector<std::string> contenuto() const
    {
        std::vector<std::string> nomi;
        for (const auto &e : std::filesystem::directory_iterator(p.contesto.cartellaLavoro()))
            nomi.push_back(e.path().filename().string());
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }
};

} // namespace

TEST(OrigineListe, TheFileHoldsVersionMethodCodeAndVariant)
{
    EXPECT_EQ(codificaOrigineListe({STATI_LIMITE, NTC2018, 7}), i32(1) + i32(1) + i32(3) + i32(7));
    EXPECT_EQ(codificaOrigineListe({TENSIONI_AMMISSIBILI, DM96, 0}), i32(1) + i32(0) + i32(0) + i32(0));
    const auto letta = decodificaOrigineListe(i32(1) + i32(1) + i32(0) + i32(1));
    ASSERT_TRUE(letta);
    EXPECT_EQ(*letta, (SceltaCombinazioni{STATI_LIMITE, DM96, 1}));
}

TEST(OrigineListe, BytesThisProgramDidNotWriteHoldNoChoice)
{
    const std::string buono = i32(1) + i32(1) + i32(2) + i32(2);
    for (const std::string &dati : {std::string(), buono.substr(0, 15), buono + "x",
                                    i32(2) + i32(1) + i32(2) + i32(2),   // another version
                                    i32(1) + i32(2) + i32(2) + i32(2),   // no such method
                                    i32(1) + i32(1) + i32(4) + i32(2),   // no such code
                                    i32(1) + i32(1) + i32(-1) + i32(2),
                                    i32(1) + i32(1) + i32(2) + i32(3)})  // no such variant
        EXPECT_FALSE(decodificaOrigineListe(dati)) << dati.size();
}

TEST(OrigineListe, AtAllowableStressesOnlyTheMethodCounts)
{
    struct Caso
    {
        SceltaCombinazioni a, b;
        bool stessa;
    };
    const Caso casi[] = {
        {{STATI_LIMITE, NTC2018, 7}, {STATI_LIMITE, NTC2018, 7}, true},
        {{STATI_LIMITE, NTC2018, 7}, {STATI_LIMITE, NTC2008, 2}, false},
        {{STATI_LIMITE, DM96, 0}, {STATI_LIMITE, DM96, 1}, false},   // the Ordinanza
        {{STATI_LIMITE, NTC2005, 1}, {STATI_LIMITE, DM96, 1}, false}, // same variant, other code
        {{STATI_LIMITE, NTC2018, 7}, {TENSIONI_AMMISSIBILI, NTC2018, 7}, false},
        {{TENSIONI_AMMISSIBILI, NTC2018, 7}, {TENSIONI_AMMISSIBILI, DM96, 0}, true},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(stessaScelta(c.a, c.b), c.stessa) << c.a.metodo << c.a.normativa << c.b.metodo << c.b.normativa;
        EXPECT_EQ(stessaScelta(c.b, c.a), c.stessa);
    }
    EXPECT_EQ(descrizioneScelta({TENSIONI_AMMISSIBILI, NTC2018, 7}), "Tensioni ammissibili");
    EXPECT_EQ(descrizioneScelta({STATI_LIMITE, NTC2018, 7}), "Stati limite - Norme Tecniche per le Costruzioni 2018");
    EXPECT_EQ(descrizioneScelta({STATI_LIMITE, DM96, 1}),
              "Stati limite - Decreto Ministeriale 9/1/1996 con Ordinanza 3274");
    EXPECT_EQ(descrizioneScelta({STATI_LIMITE, DM96, 0}), "Stati limite - Decreto Ministeriale 9/1/1996");
    // A code no choice of the dialog gives (a job record written elsewhere).
    EXPECT_EQ(descrizioneScelta({STATI_LIMITE, 9, 7}), "Stati limite - normativa sconosciuta (codice 9)");
}

// A job saved before the record existed: its lists count as made for its
// choice, whatever that is, and a save adds no file.
TEST(OrigineListe, ListsWithoutARecordAreThoseOfTheJobsChoice)
{
    MessaggiRegistrati msg;
    Lavoro l;
    l.condizioni(1);
    l.combinazione(DatiCombiGlob::SLU);
    msg.svuota();
    ASSERT_EQ(l.m.combinazioni.scriviDati(), 1);
    EXPECT_FALSE(esisteFile(l.file()));
    ASSERT_EQ(l.m.combinazioni.leggiDati(), 1);
    EXPECT_FALSE(l.m.combinazioni.origineListe());
    for (std::int32_t metodo : {STATI_LIMITE, TENSIONI_AMMISSIBILI}) {
        {
            ParametriLavoro nuoviParametri = l.p.contesto.parametri();
            nuoviParametri.metodo = metodo;
            l.p.contesto.impostaParametri(nuoviParametri);
        }
        EXPECT_FALSE(l.m.combinazioni.listeDiAltraScelta());
        EXPECT_TRUE(stessaScelta(l.m.combinazioni.sceltaListe(), sceltaDaParametri(l.p.contesto.parametri())));
    }
    EXPECT_TRUE(msg.messaggi.empty());
}

TEST(OrigineListe, TheRecordIsSavedAndReadWithTheLists)
{
    MessaggiRegistrati msg;
    Lavoro l;
    l.condizioni(1);
    l.combinazione(DatiCombiGlob::SLU);
    msg.svuota();
    l.m.combinazioni.impostaOrigineListe(SceltaCombinazioni{STATI_LIMITE, NTC2018, 7});
    ASSERT_EQ(l.m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(l.file()), i32(1) + i32(1) + i32(3) + i32(7));

    Lavoro altro;
    altro.p.contesto.impostaCartellaLavoro(l.p.contesto.cartellaLavoro());
    altro.condizioni(1);
    msg.svuota();
    {
        ParametriLavoro nuoviParametri = altro.p.contesto.parametri();
        nuoviParametri.metodo = TENSIONI_AMMISSIBILI;
        altro.p.contesto.impostaParametri(nuoviParametri);
    }
    ASSERT_EQ(altro.m.combinazioni.leggiDati(), 1);
    ASSERT_TRUE(altro.m.combinazioni.origineListe());
    EXPECT_EQ(*altro.m.combinazioni.origineListe(), (SceltaCombinazioni{STATI_LIMITE, NTC2018, 7}));
    EXPECT_TRUE(altro.m.combinazioni.listeDiAltraScelta());
    // Without combinations there is nothing made for another choice.
    altro.m.combinazioni.slu().eliminaTutti();
    EXPECT_FALSE(altro.m.combinazioni.listeDiAltraScelta());
    // A new job forgets it.
    altro.m.combinazioni.eliminaTutte();
    EXPECT_FALSE(altro.m.combinazioni.origineListe());
    EXPECT_TRUE(msg.messaggi.empty());
}

// A damaged record is told, the lists count as made for the job's choice,
// and the first save keeps the file as it was beside it before writing
// the record of that choice.
TEST(OrigineListe, ADamagedRecordIsToldTreatedAsMissingAndKept)
{
    MessaggiRegistrati msg;
    Lavoro l;
    l.condizioni(1);
    l.combinazione(DatiCombiGlob::SLU);
    msg.svuota();
    ASSERT_EQ(l.m.combinazioni.scriviDati(), 1);
    const std::string danneggiato = i32(1) + i32(1) + i32(3);
    scriviFile(l.file(), danneggiato);
    l.p.contesto.impostaParametri({});
    {
        ParametriLavoro nuoviParametri = l.p.contesto.parametri();
        nuoviParametri.normativa = NTC2008;
        nuoviParametri.formulaSismica = 2;
        l.p.contesto.impostaParametri(nuoviParametri);
    }
    l.m.combinazioni.leggiDati();
    EXPECT_FALSE(l.m.combinazioni.origineListe());
    EXPECT_FALSE(l.m.combinazioni.listeDiAltraScelta());
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_EQ(msg.messaggi[0].testo,
              "Il file " + l.file() +
                  " è danneggiato: non risulta per quale metodo e normativa sono state create le combinazioni del "
                  "lavoro, che sono considerate create per la scelta attuale.\nPrima di sovrascriverlo, il primo "
                  "salvataggio del lavoro ne conserverà una copia com'è ora: " +
                  l.file() + ".danneggiato");
    EXPECT_EQ(leggiFile(l.file()), danneggiato); // nothing written at the opening

    ASSERT_EQ(l.m.combinazioni.scriviDati(), 1);
    EXPECT_EQ(leggiFile(l.file() + ".danneggiato"), danneggiato);
    EXPECT_EQ(leggiFile(l.file()), i32(1) + i32(1) + i32(2) + i32(2));
    // Once written over, the next save keeps no further copy.
    ASSERT_EQ(l.m.combinazioni.scriviDati(), 1);
    EXPECT_FALSE(esisteFile(l.file() + ".danneggiato2"));
    std::vector<std::string> suoi;
    for (const std::string &n : l.contenuto())
        if (n.rfind("metodoliste", 0) == 0)
            suoi.push_back(n);
    EXPECT_EQ(suoi, (std::vector<std::string>{"metodoliste.cm2", "metodoliste.cm2.danneggiato"}));
}
