// The combination editor's import: the text read into rows of numbers,
// the kinds that pick the grids, and files that are refused whole.
#include "LavoroEditor.h"
#include "editors/EditorCombinazioni.h"
#include "editors/ImportaCombinazioni.h"
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>

using P = EditorCombinazioni;
using S = std::vector<std::string>;
using V = std::vector<std::vector<double>>;

namespace {

// The rows read, as n + 1 numbers each.
V righe(const TabellaImport &t)
{
    V v;
    for (int r = 0; r < t.righe(); ++r) {
        std::vector<double> riga;
        for (int i = 0; i < t.n(); ++i)
            riga.push_back(t.coefficiente(r, i));
        riga.push_back(t.tipo(r));
        v.push_back(riga);
    }
    return v;
}

// Two conditions: a self-weight and a seismic one (Ex stays out of the
// SLE lists).
struct Lavoro : LavoroEditor
{
    explicit Lavoro(std::int32_t metodo = STATI_LIMITE) : LavoroEditor(metodo)
    {
        condizione("G", "G1");
        condizione("E", "Ex");
        combinazione(DatiCombiGlob::SLU, {1.3, 0.0});
    }
};

} // namespace

TEST(ImportaCombinazioni, LinesOfNumbersWithTheirSeparators)
{
    MessaggiRegistrati msg;
    struct Caso
    {
        const char *testo;
        V atteso;
    };
    const Caso casi[] = {
        {"1.3 1.5 0\n", {{1.3, 1.5, 0}}},
        {"1.3\t1.5;2", {{1.3, 1.5, 2}}},                 // no line end at the end
        {"  \t 1 2 3", {{1, 2, 3}}},                      // blanks and tabs before the first number
        {"1 ;; \t;2", {{1, 2, 0}}},                       // a run of separators is one
        {";1 2", {{0, 1, 2}}},                            // a leading ';' stands for a 0
        {"1.5 0", {{1.5, 0, 0}}},                         // no kind: SLU
        {"-1.5e1 +2E-1 .5", {{-15, 0.2, 0.5}}},
        {"1 0", {{1, 0, 0}}},                             // two characters are a combination too
        {"1 2\n\n   \n;\n3 4\n", {{1, 2, 0}, {3, 4, 0}}}, // lines of separators only are skipped
        {"1 2\r\n3 4\r\n", {{1, 2, 0}, {3, 4, 0}}},       // CRLF
        {"1 2\r3 4\r", {{1, 2, 0}, {3, 4, 0}}},           // CR
        {"1 2\r\r\n3 4", {{1, 2, 0}, {3, 4, 0}}},
        {"\xEF\xBB\xBF" "1 2 3\r\n", {{1, 2, 3}}},        // a UTF-8 byte order mark
        {"", {}},
    };
    for (const Caso &c : casi) {
        TabellaImport t;
        EXPECT_TRUE(leggiTestoImport(c.testo, 2, t)) << c.testo;
        EXPECT_EQ(t.n(), 2);
        EXPECT_EQ(righe(t), c.atteso) << c.testo;
    }
    EXPECT_TRUE(msg.messaggi.empty());
}

TEST(ImportaCombinazioni, ALongLineIsReadWhole)
{
    MessaggiRegistrati msg;
    // Blanks and a long number well past the 4999 characters a line was
    // once read in: the numbers are not cut in two.
    std::string riga = std::string(6000, ' ') + "1." + std::string(6000, '0') + "5 2 1" + std::string(6000, ' ');
    TabellaImport t;
    ASSERT_TRUE(leggiTestoImport(riga + "\n3 4 5\n", 2, t));
    ASSERT_EQ(t.righe(), 2);
    EXPECT_DOUBLE_EQ(t.coefficiente(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(t.coefficiente(0, 1), 2.0);
    EXPECT_DOUBLE_EQ(t.tipo(0), 1.0);
    EXPECT_EQ(righe(t)[1], (std::vector<double>{3, 4, 5}));
    EXPECT_TRUE(msg.messaggi.empty());
}

TEST(ImportaCombinazioni, FaultsStopTheWholeImportWithTheirMessage)
{
    struct Caso
    {
        std::string testo;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"1 2\n1,5 2\n", "Il carattere , non è valido; sono validi solo i seguenti -+1234567890.Ee ed i separatori ; e spazio"},
        {"1 2\nG1 2\n", "Il carattere G non è valido"},
        {"1 2\n1.2.3 2\n", "Il coefficiente inserito 1.2.3 non è valido."},
        {"- 1\n", "Il coefficiente inserito - non è valido."},
        {"1e999 1\n", "Il coefficiente inserito 1e999 non è valido."}, // a number no grid can show
        {"1 2 3e400\n", "Il coefficiente inserito 3e400 non è valido."},
        {"1 2\n\xC3\xA0 2\n", "Il carattere \xC3\xA0 (U+00E0) non è valido"}, // UTF-8 "à" shown whole
        {"1 2\n\xE0 2\n", "Il carattere \xC3\xA0 (U+00E0) non è valido"},     // Windows-1252 "à"
        {"1\xC2\xA0" "2", "Il carattere U+00A0 non è valido"},                 // a non-breaking space
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "1", "Il carattere \xEF\xBB\xBF (U+FEFF) non è valido"},
        {std::string("1 \0 2\n", 6), "Il carattere U+0000 non è valido"},
        {"1\x01", "Il carattere U+0001 non è valido"},
        {"1 " + std::string(100, '1') + ".1.\n", "Il coefficiente inserito 1111111111111111111111111111111111111111... non è valido."},
        // A line holds a coefficient for every condition, then the kind if
        // it says one: no coefficient is made up, none passed over.
        {"1 2\n1.5\n", "Numeri nella riga 2 del file di importazione: 1. Ogni combinazione ne ha 2 (i coefficienti "
                       "delle condizioni del lavoro) oppure 3 (con il tipo di combinazione in fondo). Nessuna "
                       "combinazione \xC3\xA8 stata importata."},
        {"1 2\n\n1 2 3 4\n", "Numeri nella riga 3 del file di importazione: 4."},
        {"1 2\r\n1 2 3 4 5\r\n", "Numeri nella riga 2 del file di importazione: 5."},
        {"1 2\r1\r", "Numeri nella riga 2 del file di importazione: 1."},
        {"1 2 4 x", "Il carattere x non è valido"},
        {"1 2 3 4 5 x y", "Il carattere x non è valido"},
    };
    for (const Caso &c : casi) {
        MessaggiRegistrati msg;
        TabellaImport t;
        EXPECT_FALSE(leggiTestoImport(c.testo, 2, t)) << c.testo;
        EXPECT_EQ(t.righe(), 0);
        ASSERT_EQ(msg.messaggi.size(), 1u) << c.testo;
        EXPECT_NE(msg.messaggi[0].testo.find(c.messaggio), std::string::npos) << msg.messaggi[0].testo;
        EXPECT_EQ(msg.messaggi[0].titolo, "Errore");
    }
}

TEST(ImportaCombinazioni, WhatFollowsTheKindIsRefusedToo)
{
    MessaggiRegistrati msg;
    TabellaImport t;
    EXPECT_FALSE(leggiTestoImport("1 2 4\n1 2 4 abc 1.2.3\n", 2, t));
    EXPECT_EQ(t.righe(), 0);
    EXPECT_EQ(msg.messaggi.size(), 1u);
}

TEST(ImportaCombinazioni, AtMostTwentyThousandCombinations)
{
    std::string testo;
    for (int i = 0; i < TabellaImport::kMassimoRighe; ++i)
        testo += "1 0\n";
    {
        MessaggiRegistrati msg;
        TabellaImport t;
        EXPECT_TRUE(leggiTestoImport(testo, 2, t));
        EXPECT_EQ(t.righe(), 20000);
        EXPECT_TRUE(msg.messaggi.empty());
    }
    MessaggiRegistrati msg;
    TabellaImport t;
    EXPECT_FALSE(leggiTestoImport(testo + "\n\n2 0\n", 2, t));
    EXPECT_EQ(t.righe(), 0);
    EXPECT_TRUE(msg.contiene("più di 20000 combinazioni")) << msg.messaggi.at(0).testo;
}

TEST(ImportaCombinazioni, KindsPickTheGrids)
{
    struct Caso
    {
        double tipo;
        int pagina;
    };
    const Caso casi[] = {{0, P::PAGINA_SLU},  {6, P::PAGINA_SLU},         {1, P::PAGINA_RARA},
                         {2, P::PAGINA_FREQUENTE}, {3, P::PAGINA_QUASI_PERMANENTE}, {4, P::PAGINA_SLD},
                         {5, P::PAGINA_ECCEZIONALE}, {7, P::PAGINA_SLD},      {2.5, P::PAGINA_SLD},
                         {-1, P::PAGINA_SLD},  {1.0000001, P::PAGINA_SLD}};
    for (const Caso &c : casi)
        EXPECT_EQ(paginaImport(c.tipo, P::PAGINA_SLD), c.pagina) << c.tipo;
}

TEST(ImportaCombinazioni, RowsBecomeColumnsOfTheirGrids)
{
    Lavoro l;
    P e(l.m);
    TabellaImport t;
    ASSERT_TRUE(leggiTestoImport("1.35 0.5\n"      // SLU
                                 "1 0.3 1\n"       // rare: Ex shown as a number all the same
                                 "2 0 9\n"         // the current tab
                                 "1.2346 0 0\n",   // SLU again
                                 2, t));
    EXPECT_EQ(importaCombinazioni(e, t, P::PAGINA_QUASI_PERMANENTE),
              (std::vector<int>{P::PAGINA_SLU, P::PAGINA_QUASI_PERMANENTE, P::PAGINA_RARA}));
    const GrigliaCombinazioni &slu = e.griglia(P::PAGINA_SLU);
    EXPECT_EQ(rigaTesti(slu, 1), (S{"1.30", "1.35", "1.235"}));
    EXPECT_EQ(rigaTesti(slu, 2), (S{"0.00", "0.50", "0.00"}));
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_RARA), 2), S{"0.30"});
    EXPECT_EQ(rigaTesti(e.griglia(P::PAGINA_QUASI_PERMANENTE), 1), S{"2.00"});
    // The working lists follow the grids; an imported excluded coefficient
    // is kept.
    EXPECT_EQ(LavoroEditor::coefficienti(e.listaLavoro(P::PAGINA_SLU), 2), (V{{1.3, 0}, {1.35, 0.5}, {1.235, 0}}));
    EXPECT_EQ(LavoroEditor::coefficienti(e.listaLavoro(P::PAGINA_RARA), 2), (V{{1, 0.3}}));
    // The job's lists wait for OK.
    EXPECT_EQ(l.m.combinazioni.slu().contaElementi(), 1);
    EXPECT_EQ(l.m.combinazioni.rara().contaElementi(), 0);
}

TEST(ImportaCombinazioni, KindOneUnderAllowableStressesFillsTheHiddenRareGrid)
{
    Lavoro l(TENSIONI_AMMISSIBILI);
    P e(l.m);
    TabellaImport t;
    ASSERT_TRUE(leggiTestoImport("1 1 1\n", 2, t));
    EXPECT_EQ(importaCombinazioni(e, t, P::PAGINA_SLU), std::vector<int>{P::PAGINA_RARA});
    EXPECT_EQ(e.griglia(P::PAGINA_RARA).colonne(), 1);
    EXPECT_FALSE(e.schedaVisibile(P::PAGINA_RARA));
}

TEST(ImportaCombinazioni, FilesWithAnyLineEnds)
{
    CartellaTemporanea dir;
    MessaggiRegistrati msg;
    scriviFile(dir.file("comb.txt"), "1 2\r\n3 4 1\r5 6 2\n");
    TabellaImport t;
    ASSERT_TRUE(leggiFileImport(dir.file("comb.txt"), 2, t));
    EXPECT_EQ(righe(t), (V{{1, 2, 0}, {3, 4, 1}, {5, 6, 2}}));
    // A file that cannot be read.
    EXPECT_FALSE(leggiFileImport(dir.file("manca.txt"), 2, t));
    EXPECT_EQ(t.righe(), 0);
    EXPECT_TRUE(msg.contiene("Impossibile aprire il file: " + dir.file("manca.txt")));
}

TEST(ImportaCombinazioni, AFileTooLargeIsRefusedBeforeItIsRead)
{
    CartellaTemporanea dir;
    MessaggiRegistrati msg;
    const std::string percorso = dir.file("enorme.txt");
    {
        // A sparse file just past the limit.
        std::FILE *f = std::fopen(percorso.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fseek(f, long(kMassimoFileImport), SEEK_SET);
        std::fputc('1', f);
        std::fclose(f);
    }
    TabellaImport t;
    EXPECT_FALSE(leggiFileImport(percorso, 2, t));
    EXPECT_EQ(t.righe(), 0);
    EXPECT_TRUE(msg.contiene("troppo grande")) << msg.messaggi.at(0).testo;
}
