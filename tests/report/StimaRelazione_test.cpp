// The size a report announces before it is written is the size of the
// report written: its bytes within a tenth of the file's, its pages within
// a tenth of those the writer counts as it writes it (the same layout a
// word processor gives it), at the options' fonts and at the largest ones.
#include "editors/CombinazioniApplicate.h"
#include "editors/ValoriCaratteristici.h"
#include "jobs/LavoroFulcra.h"
#include "platform/Formato.h"
#include "report/FileRtf.h"
#include "report/OutComb.h"
#include "support/CampiBinari.h"
#include "support/CartellaTemporanea.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace {

// A value of the sample beam, with its sign and a varying number of digits.
double valore(int s, int c, int j, int k = 0)
{
    // Rounds to hundredths a sine of the indices scaled by a base that grows with the section s
    // and the combination k, so signs alternate and widths vary: s=0, c=0, j=0, k=0 gives
    // 800·sin(1.0)·100 = 67317.6, rounded to 67318, hence 673.18.
    return std::round((800.0 + 250.0 * s + 37.0 * k) * std::sin(1.0 + c * 0.7 + j * 1.3 + k * 0.1) * 100) / 100;
}

// One parametrised report: the size of the job, the fonts and the wrapping text that the estimate
// must follow.
struct Caso
{
    const char *nome;
    int slu;           // SLU combinations; each other list a tenth of them
    int condizioni;
    int valori, sezioni;
    int dimensione;    // every report font (0: the options')
    const char *font;  // every report font (null: the options')
    int lunghezzaTitolo; // of the characteristic values (0: a short one)
    // Size of the title font alone (0 leaves it as the loop over all fonts set it).
    int dimensioneTitoli;
    // When true, condition c gets its description lengthened c % 4 times, so some rows wrap and
    // others do not.
    bool descrizioniLunghe;
    // STATI_LIMITE selects NTC2018 with formula 7 and fills every list; any other method selects
    // DM96 with formula 0 and fills only the first list.
    std::int32_t metodo;
};

// SetUp builds the whole job and its result files; the test then takes the estimate and writes the
// report from the same state.
class StimaRelazione : public ::testing::TestWithParam<Caso>
{
protected:
    CartellaTemporanea dir;
    MessaggiRegistrati msg;
    InterfacciaLavoroFinta finestre;
    // The job owns the model and the context and shows its windows through the fake interface, so
    // nothing is drawn.
    LavoroFulcra l{&finestre};

    void SetUp() override
    {
        const Caso &k = GetParam();
        // The trailing slash matters: the files below are named by appending to cartellaLavoro(),
        // and the folder is created next so those writes can succeed.
        l.contesto().impostaCartellaLavoro(dir.file("grande.lav/"));
        ::mkdir(l.contesto().cartellaLavoro().c_str(), 0755);
        l.contesto().impostaNomeLavoro("grande");
        {
            ParametriLavoro nuoviParametri = l.contesto().parametri();
            nuoviParametri.normativa = k.metodo == STATI_LIMITE ? NTC2018 : DM96;
            nuoviParametri.formulaSismica = k.metodo == STATI_LIMITE ? 7 : 0;
            nuoviParametri.metodo = k.metodo;
            l.contesto().impostaParametri(nuoviParametri);
        }
        // Starting from default options means only what each case sets differs from the defaults.
        l.contesto().impostaOpzioni(OpzioniProgramma{});
        {
            OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
            nuoveOpzioni.numeraPagine = 1;
            nuoveOpzioni.righeIntestazione = {"STUDIO TECNICO", "Via Roma 1", "", "Edificio"};
            l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        // Every report font takes the case's size and name; 0 and null leave that font as the
        // options have it.
        OpzioniProgramma font = l.contesto().opzioni();
        for (FontRelazione &f : font.fontRelazione) {
            if (k.dimensione)
                f.dimensione = k.dimensione;
            if (k.font)
                f.nome = k.font;
        }
        l.contesto().impostaOpzioni(font);
        // Applied after the loop so the title size wins over the uniform size, as in titolo999,
        // where titles are 20 pt and the other fonts keep their default.
        if (k.dimensioneTitoli)
            {
                OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
                nuoveOpzioni.fontRelazione[FONT_TITOLI].dimensione = k.dimensioneTitoli;
                l.contesto().impostaOpzioni(nuoveOpzioni);
            }
        l.modello().tipologie.eliminaTutti();
        l.modello().condizioni.eliminaTutte();
        l.modello().combinazioni.eliminaTutte();
        l.modello().combinazioni.setMetodo(k.metodo);

        // Condition c takes type tipi[c % 3]: Cond01 is G2, Cond02 Qab, Cond03 G1.
        const std::pair<const char *, std::int32_t> tipi[] = {{"G1", CARICO_PP}, {"G2", CARICO_PERM}, {"Qab", CARICO_VAR}};
        for (const auto &[nome, tipo] : tipi) {
            auto t = l.modello().tipologie.nuovoTipo();
            t->setId(l.modello().tipologie.primoIDLibero());
            t->setNome(nome);
            t->descrizione = std::string("Carichi ") + nome;
            t->tipo = tipo;
            // A fatal failure in SetUp keeps gtest from running the test body, so no estimate is
            // taken from a half-built model.
            ASSERT_NE(l.modello().tipologie.insertEl(std::move(t)), nullptr);
        }
        for (int c = 1; c <= k.condizioni; ++c) {
            auto x = l.modello().condizioni.nuovaCondizione();
            x->setId(c);
            x->setNome(formatta("Cond%02d", c));
            x->nomeTipo = tipi[c % 3].first;
            x->descrizione = "Condizione di carico";
            if (k.descrizioniLunghe)
                for (int r = 0; r < c % 4; ++r)
                    x->descrizione += " con sovraccarichi permanenti portati, tramezzi e impianti";
            ASSERT_NE(l.modello().condizioni.insertEl(std::move(x)), nullptr);
        }
        l.modello().condizioni.assegnaTipologie();
        DatiCombiGlob &d = l.modello().combinazioni;
        for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista) {
            GestCombinazioni2 &g = d.lista(lista);
            // The other lists hold a tenth of the SLU count but at least one: slu=30 gives 3,
            // slu=5 would give 1.
            const int conta = lista == DatiCombiGlob::SLU ? k.slu : std::max(k.slu / 10, 1);
            for (int n = 1; n <= conta; ++n) {
                const int x = g.inserisci(n);
                for (int c = 0; c < k.condizioni; ++c)
                    g.setCoeff(x, c,
                               c % 3 < 2 ? (n % 2 ? 1.3 : 1.0)
                                         : ((n + c) % 4 == 0 ? 1.5 : (n + c) % 4 == 1 ? -1.05 : 0.0));
            }
            // With allowable stresses the loop stops after list 0, so the other lists keep no
            // combinations.
            if (k.metodo != STATI_LIMITE)
                break;
        }
        // Must come after the combinations are filled: the applied blocks take their counts from
        // the lists, and the origin is derived from them.
        scriviValori();
    }

    // "current.krt" and "combapplicate.int" (with the origin beside it),
    // hand-made from their layouts.
    void scriviValori()
    {
        const Caso &k = GetParam();
        std::string titolo = "Sollecitazioni trave T1";
        // Appends numbered phrases until the length is reached, then cuts to exactly that length;
        // with 0 the loop never runs and the title stays short.
        for (int i = 0; int(titolo.size()) < k.lunghezzaTitolo; ++i)
            titolo += formatta(" sezione %d della trave di facciata (kN, kNm);", i + 1);
        if (k.lunghezzaTitolo)
            titolo.resize(std::size_t(k.lunghezzaTitolo));
        std::string etichette = "N Mx My";
        // Labels run N Mx My and then V4 up to Vn: with 6 values, "N Mx My V4 V5 V6".
        for (int j = 3; j < k.valori; ++j)
            etichette += formatta(" V%d", j + 1);
        // Fixed-width title and label fields, then the counts of values, sections and conditions
        // and a 2, then doubles ordered by section, condition and value.
        std::string krt = campo(titolo, 1000) + campo(etichette, 300);
        int32le(krt, k.valori);
        int32le(krt, k.sezioni);
        int32le(krt, k.condizioni);
        int32le(krt, 2);
        for (int s = 0; s < k.sezioni; ++s)
            for (int c = 0; c < k.condizioni; ++c)
                for (int j = 0; j < k.valori; ++j)
                    float64le(krt, valore(s, c, j));
        const std::string cartella = l.contesto().cartellaLavoro();
        scriviFile(cartella + "current.krt", krt);

        // The block order comes from the same function the program uses for this method and
        // formula, so the file is laid out as the reader expects.
        const std::vector<int> liste =
            blocchiCombinazioniApplicate(l.contesto().parametri().metodo, l.contesto().parametri().formulaSismica);
        std::string applicate;
        int32le(applicate, k.valori);
        int32le(applicate, k.sezioni);
        for (int lista : liste) {
            const int conta = l.modello().combinazioni.lista(lista).contaElementi();
            int32le(applicate, conta);
            for (int s = 0; s < k.sezioni; ++s)
                for (int n = 0; n < conta; ++n)
                    for (int j = 0; j < k.valori; ++j)
                        float64le(applicate, valore(s, n % 7, j, n));
        }
        scriviFile(cartella + "combapplicate.int", applicate);
        ValoriCaratteristici v;
        // Reading back the file just written yields the values that origineApplicate needs to
        // encode the origin beside the applied file.
        ASSERT_TRUE(leggiFileValoriCaratteristici(cartella + "current.krt", v));
        scriviFile(cartella + "combapplicate.ori",
                   codificaOrigineApplicate(
                       origineApplicate(l.modello().combinazioni, v, l.contesto().parametri().formulaSismica)));
    }
};

TEST_P(StimaRelazione, AnnouncedSizeIsTheWrittenOne)
{
    // Composes into a FileRtf directly rather than through scriviRtf, so the writer's own byte and
    // page counts can be read after saving.
    OutComb out(l);
    const OutComb::StimaRelazione stima = out.stimaRelazione();
    EXPECT_TRUE(msg.messaggi.empty()); // the estimate neither asks nor warns

    const std::string percorso = out.percorsoRelazione(OutComb::RELAZIONE);
    FileRtf rtf(l.contesto().opzioni(), percorso);
    ASSERT_TRUE(rtf.avviaScrittura());
    out.componi(rtf);
    ASSERT_EQ(rtf.salvaFile(), 1);
    EXPECT_TRUE(msg.messaggi.empty());
    // The counts are read only after salvaFile has written the file.
    const FileRtf::Dimensioni scritte = rtf.dimensioni();
    const double byte = double(leggiFile(percorso).size());
    // The writer counts what it writes.
    EXPECT_EQ(double(scritte.byte), byte);

    // Within a tenth of the written bytes: for a 500000-byte file the estimate may be off by
    // 50000.
    EXPECT_NEAR(double(stima.byte), byte, byte / 10);
    EXPECT_NEAR(stima.megabyte, byte / 1e6, byte / 1e7);
    // The page tolerance is at least one page: 5 counted pages allow ±1, 40 allow ±4.
    EXPECT_NEAR(double(stima.pagine), double(scritte.pagine), std::max(1.0, double(scritte.pagine) / 10))
        << "the writer counted " << scritte.pagine << " pages";
    // Rules out a trivially small report, where a one-page tolerance would prove nothing.
    EXPECT_GT(stima.pagine, 1);
}

// The options' fonts; the largest the report options allow (200 pt: one
// value column a block, a row or two a page); table fonts of other widths;
// a title of 999 characters that wraps over many lines; conditions whose
// descriptions wrap; allowable stresses.
INSTANTIATE_TEST_SUITE_P(
    Relazioni, StimaRelazione,
    ::testing::Values(Caso{"predefiniti", 300, 8, 6, 3, 0, nullptr, 0, 0, false, STATI_LIMITE},
                      Caso{"grande", 1000, 8, 6, 3, 0, nullptr, 0, 0, false, STATI_LIMITE},
                      Caso{"caratteri14", 300, 8, 6, 3, 14, nullptr, 0, 0, false, STATI_LIMITE},
                      Caso{"caratteri200", 30, 8, 6, 3, 200, nullptr, 0, 0, false, STATI_LIMITE},
                      Caso{"courier12", 300, 12, 20, 2, 12, "Courier New", 0, 0, false, STATI_LIMITE},
                      Caso{"arial9", 500, 30, 6, 2, 9, "Arial", 0, 0, true, STATI_LIMITE},
                      Caso{"titolo999", 200, 8, 6, 3, 0, nullptr, 999, 20, false, STATI_LIMITE},
                      Caso{"tensioni", 400, 8, 6, 3, 0, nullptr, 0, 0, false, TENSIONI_AMMISSIBILI}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

} // namespace
