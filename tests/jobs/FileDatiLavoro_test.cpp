// The job record "dati.cm2" and the creation data "dati.dau" against golden
// files written from their layouts by tests/data/genera_lavoro.py.
#include "base/VersioneProgramma.h"
#include "jobs/FileDatiLavoro.h"
#include "platform/Formato.h"
#include "support/CartellaTemporanea.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

namespace {

std::string golden(const std::string &nome)
{
    return leggiFile(std::string(FULCRA_TEST_DATA) + "/lavoro/" + nome);
}

// Parameters unlike both the start-up values and every file's values.
ParametriLavoro diPartenza()
{
    ParametriLavoro p;
    p.normativa = NTC2005;
    p.formulaSismica = 1;
    p.metodo = STATI_LIMITE;
    p.gammaSismicoDM96 = 9.0;
    p.gammaSismicoOrd = 9.0;
    p.opzioneAnnullaVariabili = 1;
    p.opzioneOmettiFavorevoli = 1;
    p.opzioneG1G2Insieme = 1;
    return p;
}

struct CasoVersione
{
    const char *file;
    int normativa, formula, metodo;
    double gammaOrd;
    int annulla, ometti, g1g2;
};

} // namespace

TEST(FileDatiLavoro, WritesTheGoldenRecord)
{
    ParametriLavoro p;
    p.normativa = NTC2008;
    p.formulaSismica = 2;
    p.metodo = TENSIONI_AMMISSIBILI;
    p.gammaSismicoDM96 = 1.25;
    p.gammaSismicoOrd = 1.75;
    p.opzioneAnnullaVariabili = 0;
    p.opzioneOmettiFavorevoli = 1;
    p.opzioneG1G2Insieme = 1;
    const std::string dati = codificaDatiLavoro(p);
    EXPECT_EQ(dati.size(), kDimensioneDatiLavoro);
    EXPECT_EQ(dati, golden("dati_130_scritto.cm2"));
}

// Each record version misses the fields of the later upgrade rules; the
// option fields take their first byte only (the golden files fill the other
// three and the reserved fields with other bytes).
TEST(FileDatiLavoro, EveryRecordVersionIsUpgraded)
{
    const CasoVersione casi[] = {
        {"dati_125_dm96.cm2", DM96, 1, 1, 1.0, 1, 0, 0},
        {"dati_125_ntc2005.cm2", NTC2005, 1, 1, 1.0, 1, 0, 0},
        {"dati_125_ntc2008.cm2", NTC2008, 2, 1, 1.0, 1, 0, 0},
        {"dati_125_ntc2008_variante_errata.cm2", NTC2008, 2, 1, 1.0, 1, 0, 0},
        {"dati_125_ntc2018.cm2", NTC2018, 7, 1, 1.0, 1, 0, 0},
        {"dati_126.cm2", NTC2008, 2, 1, 1.0, 1, 0, 0},
        {"dati_127.cm2", NTC2008, 2, 1, 1.75, 0, 0, 0},
        {"dati_128.cm2", NTC2008, 2, 1, 1.75, 0, 1, 0},
        {"dati_129.cm2", NTC2008, 2, 0, 1.75, 0, 1, 0},
        {"dati_130.cm2", NTC2008, 2, 0, 1.75, 0, 1, 1},
        {"dati_131.cm2", NTC2008, 2, 0, 1.75, 0, 1, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file);
        ParametriLavoro p = diPartenza();
        float versione = -1;
        ASSERT_EQ(decodificaDatiLavoro(golden(c.file), p, versione), 1);
        EXPECT_EQ(versione, 1.0f);
        EXPECT_EQ(p.normativa, c.normativa);
        EXPECT_EQ(p.formulaSismica, c.formula);
        EXPECT_EQ(p.metodo, c.metodo);
        EXPECT_EQ(p.gammaSismicoDM96, 1.25);
        EXPECT_EQ(p.gammaSismicoOrd, c.gammaOrd);
        EXPECT_EQ(p.opzioneAnnullaVariabili, c.annulla);
        EXPECT_EQ(p.opzioneOmettiFavorevoli, c.ometti);
        EXPECT_EQ(p.opzioneG1G2Insieme, c.g1g2);
    }
}

TEST(FileDatiLavoro, RefusedRecordsChangeNoParameter)
{
    const struct
    {
        const char *file;
        float versione;
    } casi[] = {
        {"dati_vuoto.cm2", 0.0f},
        {"dati_3_byte.cm2", 0.0f},
        {"dati_83_byte.cm2", 1.0f},
        {"dati_versione_1_5.cm2", 1.5f},
        {"dati_versione_1_5_corto.cm2", 1.5f},
        {"dati_normativa_4.cm2", 1.0f},
        {"dati_normativa_meno_1.cm2", 1.0f},
        {"dati_formula_3.cm2", 1.0f},
        {"dati_metodo_2.cm2", 1.0f},
        {"dati_gamma_nan.cm2", 1.0f},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file);
        ParametriLavoro p = diPartenza();
        float versione = -1;
        EXPECT_EQ(decodificaDatiLavoro(golden(c.file), p, versione), 0);
        EXPECT_EQ(versione, c.versione);
        EXPECT_EQ(codificaDatiLavoro(p), codificaDatiLavoro(diPartenza()));
    }
}

TEST(FileDatiLavoro, MessagesOfAJobThatCannotBeRead)
{
    CartellaTemporanea dir;
    const struct
    {
        const char *file; // nullptr: no "dati.cm2"
        int risultato;
        const char *messaggio;
    } casi[] = {
        {nullptr, -1, "Dati mancanti o impossibili da leggere."},
        {"dati_vuoto.cm2", 0, "Dati non validi od appartenenti ad una versione precedente"},
        {"dati_83_byte.cm2", 0, "Dati non validi od appartenenti ad una versione precedente"},
        {"dati_metodo_2.cm2", 0, "Dati non validi od appartenenti ad una versione precedente"},
        {"dati_versione_1_5.cm2", 0, "Dati appartenenti ad una versione successiva."},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file ? c.file : "missing");
        MessaggiRegistrati m;
        ::unlink(dir.file("dati.cm2").c_str());
        if (c.file)
            scriviFile(dir.file("dati.cm2"), golden(c.file));
        ParametriLavoro p;
        float versione = 0;
        const int r = leggiFileDati(dir.path(), ".cm2", p, versione);
        EXPECT_EQ(r, c.risultato);
        segnalaLetturaLavoro(r, versione);
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_TRUE(m.contiene(c.messaggio));
    }
}

TEST(FileDatiLavoro, WriteAndReadBackInTheWorkFolder)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    EXPECT_EQ(percorsoFileDati(dir.path(), ".cm2"), dir.file("dati.cm2"));
    EXPECT_EQ(percorsoFileDati(dir.path(), "cm2"), dir.file("dati.cm2"));
    ParametriLavoro p = diPartenza();
    p.normativa = DM96;
    p.formulaSismica = 0;
    p.metodo = TENSIONI_AMMISSIBILI;
    scriviFile(dir.file("dati.cm2"), codificaDatiLavoro(p));
    ParametriLavoro letto;
    float versione = 0;
    ASSERT_EQ(leggiFileDati(dir.path(), ".cm2", letto, versione), 1);
    EXPECT_EQ(codificaDatiLavoro(letto), codificaDatiLavoro(p));
    EXPECT_TRUE(m.messaggi.empty());
}

// A "dati.cm2" with bytes after its record: over 1 MiB the job could not be
// opened at all (10399, "Dati mancanti o impossibili da leggere"), below
// that the bytes were ignored without a word. Now only the record is read,
// whatever the size, and the rest is a damage to tell, naming the file and
// the copy the next save keeps.
TEST(FileDatiLavoro, BytesAfterTheRecordAreReadAsADamage)
{
    const std::string record = golden("dati_130.cm2");
    ASSERT_EQ(record.size(), kDimensioneDatiLavoro);
    const struct
    {
        const char *perche;
        std::size_t inPiu;
    } casi[] = {
        {"one byte more", 1},
        {"a little more", 100},
        {"2 MiB more", std::size_t(2) << 20},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        CartellaTemporanea dir;
        MessaggiRegistrati m;
        scriviFile(dir.file("dati.cm2"), record + std::string(k.inPiu, '\x5A'));
        ParametriLavoro atteso = diPartenza(), letto = diPartenza();
        float versione = 0;
        ASSERT_EQ(decodificaDatiLavoro(record, atteso, versione), 1);
        FileRecordLavoro file;
        ASSERT_EQ(leggiFileDati(dir.path(), ".cm2", letto, versione, &file), 1);
        EXPECT_EQ(versione, 1.0f);
        EXPECT_EQ(codificaDatiLavoro(letto), codificaDatiLavoro(atteso));
        EXPECT_EQ(file.stato(), FileRecordLavoro::Stato::danneggiato);
        EXPECT_EQ(file.dimensione(), kDimensioneDatiLavoro + k.inPiu);
        EXPECT_EQ(messaggioFileDati(file),
                  formatta("Il file %s è danneggiato: dopo i dati del lavoro contiene altri %d byte, che sono stati "
                           "ignorati.\nPrima di sovrascriverlo, il primo salvataggio del lavoro ne conserverà una "
                           "copia com'è ora: %s",
                           dir.file("dati.cm2"), int(k.inPiu), dir.file("dati.cm2.danneggiato")));
        EXPECT_TRUE(m.messaggi.empty()); // the job tells it
    }
    // The record alone: nothing to tell.
    CartellaTemporanea dir;
    scriviFile(dir.file("dati.cm2"), record);
    ParametriLavoro letto = diPartenza();
    float versione = 0;
    FileRecordLavoro file;
    ASSERT_EQ(leggiFileDati(dir.path(), ".cm2", letto, versione, &file), 1);
    EXPECT_EQ(file.stato(), FileRecordLavoro::Stato::letto);
    EXPECT_EQ(messaggioFileDati(file), "");
}

TEST(FileDatiLavoro, CreationDataReadFromTheGoldenFile)
{
    DatiCreazione d;
    ASSERT_TRUE(decodificaDatiCreazione(golden("dati.dau"), d));
    EXPECT_EQ(d.dataFileProgramma, (std::array<std::int32_t, 3>{17, 3, 2009}));
    EXPECT_EQ(d.versioneProgramma, (std::array<std::int32_t, 4>{2, 5, 0, 41}));
    EXPECT_EQ(d.dataUltimaModifica, (std::array<std::int32_t, 6>{2011, 11, 4, 16, 45, 30}));
    EXPECT_EQ(d.autore, "Ing. Mario Rossi");
    EXPECT_EQ(d.note, "Capannone in c.a.\r\nVerifica pi\xF9 severa.");
    // Written back: the same fields; the bytes after each terminator are zero.
    DatiCreazione riletto;
    ASSERT_TRUE(decodificaDatiCreazione(codificaDatiCreazione(d), riletto));
    EXPECT_EQ(riletto, d);
    EXPECT_EQ(codificaDatiCreazione(d).size(), kDimensioneDatiCreazione);
}

// Missing or empty: no creation data, nothing told. Cut short (1151
// bytes): what is before the cut is kept (here every field: the notes end
// before it), and the user is told, naming the file and the copy that the
// next save keeps of it. (A short file used to clear the author and notes
// without a word, and the next save wrote them away.)
TEST(FileDatiLavoro, MissingOrEmptyCreationDataAreClearedAndCutOnesKeepWhatIsThere)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    DatiCreazione d;
    d.autore = "x";
    d.versioneProgramma[0] = 3;
    EXPECT_FALSE(leggiFileDatiCreazione(dir.path(), d));
    EXPECT_EQ(d, DatiCreazione());
    scriviFile(dir.file("dati.dau"), golden("dati_1151_byte.dau"));
    d.autore = "x";
    EXPECT_TRUE(m.messaggi.empty());
    EXPECT_TRUE(leggiFileDatiCreazione(dir.path(), d));
    DatiCreazione intero;
    ASSERT_TRUE(decodificaDatiCreazione(golden("dati.dau"), intero));
    EXPECT_EQ(d, intero);
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].testo,
              "Il file " + dir.file("dati.dau") +
                  " è danneggiato o incompleto: dei dati di creazione del lavoro (autore e note) è stato recuperato "
                  "quanto precede il punto in cui il file si interrompe.\nPrima di sovrascriverlo, il primo "
                  "salvataggio del lavoro ne conserverà una copia com'è ora: " +
                  dir.file("dati.dau.danneggiato"));
    m.svuota();
    scriviFile(dir.file("dati.dau"), "");
    EXPECT_FALSE(leggiFileDatiCreazione(dir.path(), d));
    EXPECT_EQ(d, DatiCreazione());
    EXPECT_TRUE(m.messaggi.empty());
    scriviFile(dir.file("dati.dau"), golden("dati.dau"));
    leggiFileDatiCreazione(dir.path(), d);
    EXPECT_EQ(d.autore, "Ing. Mario Rossi");
}

// A record cut anywhere keeps every whole number and the texts up to the
// cut; a number the cut splits is 0.
TEST(FileDatiLavoro, CreationDataCutAnywhereKeepWhatIsBeforeTheCut)
{
    const std::string intero = golden("dati.dau");
    DatiCreazione d;
    EXPECT_FALSE(decodificaDatiCreazione(intero.substr(0, 30), d));
    EXPECT_EQ(d.dataFileProgramma, (std::array<std::int32_t, 3>{17, 3, 2009}));
    EXPECT_EQ(d.versioneProgramma, (std::array<std::int32_t, 4>{2, 5, 0, 41}));
    EXPECT_EQ(d.dataUltimaModifica, (std::array<std::int32_t, 6>{}));
    EXPECT_EQ(d.autore, "");
    EXPECT_FALSE(decodificaDatiCreazione(intero.substr(0, 60), d));
    EXPECT_EQ(d.dataUltimaModifica, (std::array<std::int32_t, 6>{2011, 11, 4, 16, 45, 30}));
    EXPECT_EQ(d.autore, "Ing. Mar");
    EXPECT_EQ(d.note, "");
    EXPECT_FALSE(decodificaDatiCreazione(intero.substr(0, 160), d));
    EXPECT_EQ(d.autore, "Ing. Mario Rossi");
    EXPECT_EQ(d.note, "Capannon");
}

TEST(FileDatiLavoro, CreationDataOfASave)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    DatiCreazione d;
    d.autore = std::string(150, 'a'); // cut to its field
    compilaDatiCreazione(d);
    leggiVersioneProgramma();
    EXPECT_EQ(d.versioneProgramma[0], versioneProgramma().major);
    EXPECT_EQ(d.versioneProgramma[1], versioneProgramma().minor);
    EXPECT_GE(d.dataFileProgramma[2], 2020);
    EXPECT_GE(d.dataUltimaModifica[0], 2020);
    EXPECT_TRUE(m.messaggi.empty());
    scriviFile(dir.file("dati.dau"), codificaDatiCreazione(d));
    EXPECT_EQ(leggiFile(dir.file("dati.dau")).size(), kDimensioneDatiCreazione);
    DatiCreazione letto;
    leggiFileDatiCreazione(dir.path(), letto);
    EXPECT_EQ(letto.autore, std::string(99, 'a'));
    EXPECT_EQ(letto.dataUltimaModifica, d.dataUltimaModifica);
}

TEST(FileDatiLavoro, CaseInsensitiveComparisonOfWindows1252Texts)
{
    EXPECT_TRUE(ugualiSenzaMaiuscole1252("Ing. Rossi", "ING. ROSSI"));
    EXPECT_TRUE(ugualiSenzaMaiuscole1252("Citt\xE0", "CITT\xC0"));
    EXPECT_TRUE(ugualiSenzaMaiuscole1252("\x8A", "\x9A"));
    EXPECT_FALSE(ugualiSenzaMaiuscole1252("\xD7", "\xF7")); // multiplication and division signs
    EXPECT_FALSE(ugualiSenzaMaiuscole1252("Rossi", "Rossi "));
    EXPECT_FALSE(ugualiSenzaMaiuscole1252("Rossi", "Bianchi"));
}

TEST(FileDatiLavoro, WhatTheJobInformationDialogShows)
{
    DatiCreazione d;
    ASSERT_TRUE(decodificaDatiCreazione(golden("dati.dau"), d));
    const UltimoSalvataggio s = ultimoSalvataggio(d);
    EXPECT_EQ(rigaUltimaModifica(s), "Ultima modifica: 4/11/2011 - 16:45:30");
    EXPECT_EQ(rigaVersioneLavoro(s), "Con la versione 2.5.0  Build 41 - 17/3/2009");
    EXPECT_EQ(rigaUltimaModifica(ultimoSalvataggio(DatiCreazione())), "Lavoro creato prima del 6/10/2003");
}
