// No report table gives a column less room than its widest text (a
// column that may wrap: its widest word) measured on the safe side, as the
// fonts a reader falls back on print it: the load-type table, whose 18 or
// 14 columns do not fit the page at larger table fonts, is written in
// blocks of columns, each beginning with the types' names; the coefficient
// blocks hold fewer combinations rather than break a number.
#include "jobs/LavoroFulcra.h"
#include "platform/Formato.h"
#include "platform/MisuraTesto.h"
#include "platform/ScrittoreRtf.h"
#include "report/FileRtf.h"
#include "report/OutComb.h"
#include "support/CartellaTemporanea.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/LavoroVuoto.h"
#include "support/MessaggiRegistrati.h"
#include "support/TabelleDocumento.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace {

std::vector<std::string> titoli(const DocumentoTesto &d)
{
    std::vector<std::string> out;
    for (const auto &e : d.elementi())
        if (const auto *t = std::get_if<Tabella>(&e); t && t->riquadro)
            out.push_back(testoCella(t->cella(0, 0)));
    return out;
}

// The room a cell's texts need, measured on the safe side: its widest
// paragraph, or its widest word when its column may wrap (between
// blanks and line feeds); with the column's lines and padding.
long serve(const DocumentoTesto &d, const Cella &c, bool aCapo)
{
    long massimo = 0;
    for (const Paragrafo &p : c.paragrafi) {
        long riga = 0;
        for (const Segmento &s : p.segmenti) {
            const StileTesto &stile = d.stili.at(std::size_t(s.stile));
            if (!aCapo) {
                riga += larghezzaTesto(s.testo, stile, StimaTesto::Prudente);
                continue;
            }
            std::size_t inizio = 0;
            while (inizio <= s.testo.size()) {
                std::size_t fine = s.testo.find_first_of(" \n", inizio);
                if (fine == std::string::npos)
                    fine = s.testo.size();
                massimo = std::max(massimo, larghezzaTesto(s.testo.substr(inizio, fine - inizio), stile,
                                                           StimaTesto::Prudente));
                inizio = fine + 1;
            }
        }
        massimo = std::max(massimo, riga);
    }
    return massimo > 0 ? massimo + kSpazioColonnaRtf : 0;
}

// Every cell of every table tagged `tag` within its column (or the
// columns it is merged across), and every table within the page.
void controllaColonne(const DocumentoTesto &d, const std::string &tag)
{
    const auto tabelle = tabelleConTag(d, tag);
    ASSERT_FALSE(tabelle.empty()) << tag;
    for (const Tabella *x : tabelle) {
        ASSERT_EQ(x->larghezzeFisse.size(), std::size_t(x->colonne())) << tag;
        long totale = 0;
        for (long l : x->larghezzeFisse)
            totale += l;
        EXPECT_LE(totale, d.larghezzaTesto()) << tag;
        for (int r = 0; r < x->righe(); ++r)
            for (int c = 0; c < x->colonne(); ++c) {
                const Cella &cella = x->cella(r, c);
                if (cella.coperta)
                    continue;
                long larghezza = 0;
                bool aCapo = false;
                for (int k = c; k < std::min(c + cella.spanColonne, x->colonne()); ++k) {
                    larghezza += x->larghezzeFisse[std::size_t(k)];
                    aCapo = aCapo || std::count(x->colonneACapo.begin(), x->colonneACapo.end(), k) > 0;
                }
                EXPECT_LE(serve(d, cella, aCapo), larghezza) << tag << " \"" << testoCella(cella) << "\"";
            }
    }
}

OpzioniProgramma opzioniTabelle(const char *font, int dimensione)
{
    OpzioniProgramma o;
    for (FontRelazione &f : o.fontRelazione)
        f.nome = font;
    o.fontRelazione[FONT_TABELLE].dimensione = dimensione;
    o.fontRelazione[FONT_INTESTAZIONI_TABELLE].dimensione = dimensione;
    return o;
}

// A job with the load types of a new job (the default library's, NTC 2018
// factors), a few conditions and, when asked, combinations.
struct Lavoro
{
    CartellaTemporanea dir;
    MessaggiRegistrati msg;
    InterfacciaLavoroFinta finestre;
    LavoroFulcra l{&finestre};
    OutComb out{l};

    Lavoro(std::int32_t normativa, std::int32_t formula)
    {
        preparaLavoroVuoto(l, dir.file(""), "ponte", normativa, formula, STATI_LIMITE);
        const struct
        {
            const char *nome;
            std::int32_t tipo, sottoTipo;
            const char *descrizione;
            double fattori[9]; // EQU fav, unf, STR fav, unf, GEO fav, unf, psi0, psi1, psi2
        } tipi[] = {
            {"G1", CARICO_PP, -1, "Peso proprio degli elementi strutturali", {0.9, 1.1, 1.0, 1.3, 1.0, 1.0}},
            {"G2", CARICO_PERM, -1, "Carichi permanenti non strutturali", {0.8, 1.5, 0.8, 1.5, 0.8, 1.3}},
            {"P", CARICO_PRE, -1, "Precompressione", {1, 1, 1, 1, 1, 1}},
            {"Ad", CARICO_ECC, -1, "Azioni eccezionali", {0, 1, 0, 1, 0, 1}},
            {"Qab", CARICO_VAR, 0, "Cat. A - Ambienti ad uso residenziale", {0, 1.5, 0, 1.5, 0, 1.3, 0.7, 0.5, 0.3}},
            {"Qaf", CARICO_VAR, 0, "Cat. C - Ambienti suscettibili di affollamento",
             {0, 1.5, 0, 1.5, 0, 1.3, 0.7, 0.7, 0.6}},
            {"Qma", CARICO_VAR, 0, "Cat. E - Magazzini, archivi, aree industriali",
             {0, 1.5, 0, 1.5, 0, 1.3, 1.0, 0.9, 0.8}},
            {"Qcop", CARICO_VAR, 0, "Cat. H - Coperture", {0, 1.5, 0, 1.5, 0, 1.3}},
            {"Qve", CARICO_VAR, 1, "Vento", {0, 1.5, 0, 1.5, 0, 1.3, 0.6, 0.2, 0}},
            {"Qn1", CARICO_VAR, 2, "Neve (quota <= 1000 m s.l.m.)", {0, 1.5, 0, 1.5, 0, 1.3, 0.5, 0.2, 0}},
            {"Qvt", CARICO_VAR, 3, "Variazioni termiche", {0, 1.5, 0, 1.5, 0, 1.3, 0.6, 0.5, 0}},
            {"Ex", CARICO_EX, -1, "Sisma orizzontale direzione X1", {}},
            {"Etx", CARICO_ETX, -1, "Sisma comp. torsionale X1", {}},
        };
        for (const auto &k : tipi) {
            auto t = l.modello().tipologie.nuovoTipo();
            t->setId(l.modello().tipologie.primoIDLibero());
            t->setNome(k.nome);
            t->descrizione = k.descrizione;
            t->tipo = k.tipo;
            t->sottoTipo = k.sottoTipo;
            t->gammaFavEqu = k.fattori[0], t->gammaSfavEqu = k.fattori[1];
            t->gammaFavStr = k.fattori[2], t->gammaSfavStr = k.fattori[3];
            t->gammaFavGeo = k.fattori[4], t->gammaSfavGeo = k.fattori[5];
            t->psi0 = k.fattori[6], t->psi1 = k.fattori[7], t->psi2 = k.fattori[8];
            EXPECT_NE(l.modello().tipologie.insertEl(std::move(t)), nullptr);
        }
    }

    void condizione(const std::string &nome, const char *tipo, const char *descrizione)
    {
        auto c = l.modello().condizioni.nuovaCondizione();
        c->setId(l.modello().condizioni.contaElementi() + 1);
        c->setNome(nome.c_str());
        c->nomeTipo = tipo;
        c->descrizione = descrizione;
        EXPECT_NE(l.modello().condizioni.insertEl(std::move(c)), nullptr);
    }
};

// The key of a load-type column by its heading: the merged cell over it,
// then its two heading rows.
std::string chiaveColonna(const Tabella &t, int c)
{
    const Cella &sopra = t.cella(0, c);
    const std::string gruppo = testoCella(sopra.coperta ? t.cella(sopra.rigaOrigine, sopra.colonnaOrigine) : sopra);
    return gruppo + "/" + testoCella(t.cella(1, c)) + "/" + testoCella(t.cella(2, c));
}

// The load-type table by rows: for each type's name, its texts by column key.
std::map<std::string, std::map<std::string, std::string>> righePerChiave(const std::vector<const Tabella *> &pezzi)
{
    std::map<std::string, std::map<std::string, std::string>> out;
    for (const Tabella *t : pezzi)
        for (int r = 3; r < t->righe(); ++r)
            for (int c = 1; c < t->colonne(); ++c)
                out[testoCella(t->cella(r, 0))][chiaveColonna(*t, c)] = testoCella(t->cella(r, c));
    return out;
}

} // namespace

// The load-type table at the table fonts where its columns do not fit the
// page side by side (NTC 2005: 18 columns; NTC 2018: 14): every text
// within its column, every merged heading within its columns and every
// description's words within theirs; the table in blocks of columns, each
// beginning with the names ("Nome") and holding the following columns in
// order, every column once, the texts those of the table at the default
// font (where it fits one block); each piece after the first under the
// title "(segue)". The conditions table at those fonts holds its texts too.
TEST(ColonneTabelle, LoadTypeTableInBlocksOfColumnsThatHoldTheirTexts)
{
    const std::vector<std::string> chiavi = {
        "/Descrizione/",  "/Tipo/",        "/TVar/",         "Gamma/sfav/STR", "Gamma/fav/STR",  "Gamma/sfav/EQU",
        "Gamma/fav/EQU",  "Gamma/sfav/GEO", "Gamma/fav/GEO", "Psi/0i/",        "Psi/1i/",        "Psi/2i/",
        "Psi/2i/sism",    "Gamma/E/SLU",   "Gamma/E/SLE",    "Gamma/sfav/SLE", "Gamma/fav/SLE"};
    const struct
    {
        std::int32_t normativa;
        const char *font;
        int dimensione;
    } casi[] = {
        {NTC2005, "Times New Roman", 12}, {NTC2005, "Times New Roman", 13}, {NTC2005, "Arial", 11},
        {NTC2005, "Arial", 12},           {NTC2005, "Courier New", 9},      {NTC2018, "Times New Roman", 14},
        {NTC2018, "Arial", 13},           {NTC2018, "Arial", 14},           {NTC2018, "Courier New", 12},
        {NTC2018, "Courier New", 13},     {NTC2005, "Arial", 20},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(formatta("%s %d pt, %s", caso.font, caso.dimensione,
                              caso.normativa == NTC2005 ? "NTC 2005" : "NTC 2018"));
        Lavoro lavoro(caso.normativa, caso.normativa == NTC2005 ? 1 : 7);
        lavoro.condizione("Permanenti_strutturali", "G1", "Peso proprio di travi, pilastri e solai");
        lavoro.condizione("Sovraccarico_alloggi", "Qab", "Sovraccarico accidentale degli alloggi");
        lavoro.l.modello().condizioni.assegnaTipologie();
        const std::size_t colonne = caso.normativa == NTC2005 ? 18 : 14;
        const std::vector<std::string> attese(chiavi.begin(), chiavi.begin() + std::ptrdiff_t(colonne - 1));

        // At the default table font (Times New Roman 8) the table is one block.
        OpzioniProgramma o = opzioniTabelle("Times New Roman", 8);
        FileRtf riferimento(o, "/nowhere/Relaz.rtf");
        lavoro.out.stampaTipologie(riferimento);
        const auto intera = tabelleConTag(riferimento.documento(), "TipCoeff");
        ASSERT_EQ(intera.size(), 1u);
        ASSERT_EQ(std::size_t(intera[0]->colonne()), colonne);
        controllaColonne(riferimento.documento(), "TipCoeff");
        const auto righeAttese = righePerChiave(intera);

        o = opzioniTabelle(caso.font, caso.dimensione);
        FileRtf rtf(o, "/nowhere/Relaz.rtf");
        lavoro.out.stampaTipologie(rtf);
        lavoro.out.stampaCondizioni(rtf);
        const DocumentoTesto &d = rtf.documento();
        controllaColonne(d, "TipCoeff");
        controllaColonne(d, "CondInd");

        // The blocks: a piece whose columns differ from the last one's begins one.
        const auto pezzi = tabelleConTag(d, "TipCoeff");
        std::vector<std::string> viste, ultime;
        int blocchi = 0;
        for (const Tabella *t : pezzi) {
            EXPECT_EQ(t->righeIntestazione, 3);
            EXPECT_EQ(testoCella(t->cella(1, 0)), "Nome");
            std::vector<std::string> proprie;
            for (int c = 1; c < t->colonne(); ++c)
                proprie.push_back(chiaveColonna(*t, c));
            if (proprie != ultime) {
                ++blocchi;
                viste.insert(viste.end(), proprie.begin(), proprie.end());
                ultime = proprie;
            }
        }
        EXPECT_GT(blocchi, 1);
        EXPECT_EQ(viste, attese);
        EXPECT_EQ(righePerChiave(pezzi), righeAttese);
        const auto tutti = titoli(d);
        EXPECT_EQ(std::count(tutti.begin(), tutti.end(), "Tipologie di carico e coefficienti (segue)"),
                  long(pezzi.size() - 1));
    }
}

// The coefficient blocks of 50 conditions whose coefficients reach -1.05:
// at the default fonts, which the word processor may replace with a wider
// one, and at other fonts and sizes, every number within its column;
// blocks of at most 19 combinations holding every combination once, in
// order; at a table font small enough, blocks of 19.
TEST(ColonneTabelle, CoefficientBlocksHoldTheirNumbersOnTheSafeSide)
{
    const struct
    {
        const char *font;
        int dimensione;
        bool diciannove;
    } casi[] = {{"Times New Roman", 8, false}, {"Times New Roman", 6, true}, {"Times New Roman", 10, false},
                {"Arial", 8, false},           {"Courier New", 8, false},    {"Courier New", 5, true}};
    for (const auto &caso : casi) {
        SCOPED_TRACE(formatta("%s %d pt", caso.font, caso.dimensione));
        Lavoro lavoro(NTC2018, 7);
        static const char *const tipi[] = {"G1", "G2", "Qab", "Qve", "Qn1"};
        for (int c = 0; c < 50; ++c)
            lavoro.condizione(formatta("Cond%02d", c + 1), tipi[c % 5], "Condizione di carico");
        lavoro.l.modello().condizioni.assegnaTipologie();
        GestCombinazioni2 &slu = lavoro.l.modello().combinazioni.lista(DatiCombiGlob::SLU);
        const int conta = 40;
        for (int k = 1; k <= conta; ++k) {
            const Combinazione2 x = slu.combinazione(slu.inserisci(k));
            for (int c = 0; c < 50; ++c)
                x.setCoeff(c, c % 5 < 2         ? (k % 2 ? 1.3 : 1.0)
                              : (k + c) % 4 == 0 ? 1.5
                              : (k + c) % 4 == 1 ? -1.05
                                                 : 0.0);
        }
        const OpzioniProgramma o = opzioniTabelle(caso.font, caso.dimensione);
        FileRtf rtf(o, "/nowhere/Relaz.rtf");
        lavoro.out.stampaCoeffLista(rtf, slu, true); // every condition printed
        const DocumentoTesto &d = rtf.documento();
        controllaColonne(d, "CoeCmb");
        std::vector<std::string> numeri;
        for (const Tabella *t : tabelleConTag(d, "CoeCmb")) {
            EXPECT_LE(t->colonne(), 20);
            if (caso.diciannove) {
                EXPECT_EQ(t->colonne(), 20);
            }
            EXPECT_EQ(testoCella(t->cella(0, 0)), "Combinaz. ->");
            if (testoCella(t->cella(1, 0)) != "Cond01")
                continue; // a block's further piece of rows
            for (int c = 1; c < t->colonne(); ++c)
                if (const std::string n = testoCella(t->cella(0, c)); !n.empty())
                    numeri.push_back(n);
        }
        ASSERT_EQ(numeri.size(), std::size_t(conta));
        for (int k = 0; k < conta; ++k)
            EXPECT_EQ(numeri[std::size_t(k)], formatta("%d", k + 1));
    }
}

// A heading merged over more columns than a block can hold (16
// coefficients at 14 pt): it is cut with the block, each part merged over
// the columns it covers there and showing its text; every block begins
// with the first column, every column's texts and every part's heading
// fit their columns, and the blocks hold every column once, in order,
// each piece after the first under its "(segue)" title. A table that fits
// the page is written as one block.
TEST(ColonneTabelle, AMergedHeadingIsCutWithItsBlocks)
{
    for (int dimensione : {8, 14}) {
        SCOPED_TRACE(dimensione);
        const OpzioniProgramma o = opzioniTabelle("Arial", dimensione);
        FileRtf rtf(o, "/nowhere/Relaz.rtf");
        const int valori = dimensione == 8 ? 8 : 16;
        MatriceTesti t = FileRtf::creaMatriceTesti(2 + 3, 1 + valori);
        t[0][0] = "";
        t[0][1] = "Coefficienti parziali";
        t[1][0] = "Nome";
        for (int c = 1; c <= valori; ++c) {
            t[1][std::size_t(c)] = formatta("c%d", c);
            for (int r = 2; r < 5; ++r)
                t[std::size_t(r)][std::size_t(c)] = c % 3 ? "-1.05" : "0";
        }
        for (int r = 2; r < 5; ++r)
            t[std::size_t(r)][0] = formatta("Tipo%d", r - 1);
        Tabella tabella(5, 1 + valori);
        std::vector<int> larghezze(std::size_t(1 + valori), 4);
        larghezze[0] = 12;
        rtf.scriviTabella(tabella, 100, larghezze, nullptr, t, 0, 1);
        tabella.unisciCelle(0, 1, valori, 1);
        rtf.scriviTabellaDivisa(std::move(tabella), "Prova", "Prova (segue)");

        const DocumentoTesto &d = rtf.documento();
        controllaColonne(d, "Prova");
        const auto pezzi = tabelleConTag(d, "Prova");
        ASSERT_EQ(pezzi.size() > 1, dimensione == 14);
        std::vector<std::string> colonne;
        for (const Tabella *x : pezzi) {
            EXPECT_EQ(x->righeIntestazione, 2);
            EXPECT_EQ(testoCella(x->cella(1, 0)), "Nome");
            EXPECT_EQ(testoCella(x->cella(2, 0)), "Tipo1");
            EXPECT_EQ(testoCella(x->cella(0, 1)), "Coefficienti parziali");
            EXPECT_EQ(x->cella(0, 1).spanColonne, x->colonne() - 1);
            for (int c = 1; c < x->colonne(); ++c)
                colonne.push_back(testoCella(x->cella(1, c)));
        }
        ASSERT_EQ(colonne.size(), std::size_t(valori));
        for (int c = 1; c <= valori; ++c)
            EXPECT_EQ(colonne[std::size_t(c - 1)], formatta("c%d", c));
        const auto tutti = titoli(d);
        EXPECT_EQ(std::count(tutti.begin(), tutti.end(), "Prova (segue)"), long(pezzi.size() - 1));
    }
}
