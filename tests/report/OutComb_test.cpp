// The calculation report of a small job, checked in the document it builds
// and in the RTF file it writes: title block, method and code, load types,
// conditions, the coefficient tables of every list, the characteristic
// values and the applied combinations from hand-made "current.krt" and
// "combapplicate.int", the section switches, bad files, a failed save and
// the editor that opens the report.
#include "editors/ValoriLavoro.h"
#include "editors/CombiApplicate.h"
#include "editors/CombinazioniApplicate.h"
#include "editors/GrigliaValoriCaratt.h"
#include "editors/ValoriCaratteristici.h"
#include "jobs/FileConfigurazione.h"
#include "jobs/LavoroFulcra.h"
#include "platform/MisuraTesto.h"
#include "platform/ScrittoreRtf.h"
#include "report/FileRtf.h"
#include "report/OutComb.h"
#include "support/CampiBinari.h"
#include "support/CartellaTemporanea.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/LavoroVuoto.h"
#include "support/LettoreRtf.h"
#include "support/MessaggiRegistrati.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <functional>
#include <unistd.h>
#include <sys/stat.h>

namespace {

// ---- hand-made files, from their layouts ----

// "current.krt": title[1000], labels[300], n, S, nCond, decimals, then the
// values for each section, for each condition, n of them.
std::string fileKrt(const std::string &titolo, const std::string &etichette, std::int32_t n, std::int32_t s,
                    std::int32_t c, std::int32_t decimali, const std::vector<double> &valori)
{
    std::string b = campo(titolo, 1000) + campo(etichette, 300);
    int32le(b, n);
    int32le(b, s);
    int32le(b, c);
    int32le(b, decimali);
    for (double v : valori)
        float64le(b, v);
    return b;
}

// "combapplicate.int": n, S, then per block its count and count x S x n
// values (for each section, for each combination).
struct Blocco
{
    std::int32_t conta;
    std::vector<double> valori;
};
std::string fileApplicate(std::int32_t n, std::int32_t s, const std::vector<Blocco> &blocchi)
{
    std::string b;
    int32le(b, n);
    int32le(b, s);
    for (const Blocco &k : blocchi) {
        int32le(b, k.conta);
        for (double v : k.valori)
            float64le(b, v);
    }
    return b;
}

// ---- reading the document ----

std::string testoParagrafo(const Paragrafo &p)
{
    std::string t;
    for (const auto &s : p.segmenti)
        t += s.testo;
    return t;
}

std::string testoCella(const Cella &c)
{
    std::string t;
    for (std::size_t i = 0; i < c.paragrafi.size(); ++i)
        t += (i ? "\n" : "") + testoParagrafo(c.paragrafi[i]);
    return t;
}

// The document: each paragraph's text, each table as "[tag]".
std::vector<std::string> righe(const DocumentoTesto &d)
{
    std::vector<std::string> out;
    for (const auto &e : d.elementi()) {
        if (const auto *p = std::get_if<Paragrafo>(&e))
            out.push_back(testoParagrafo(*p));
        else
            out.push_back("[" + std::get<Tabella>(e).tag + "]");
    }
    return out;
}

// The tables of the document, in order.
std::vector<const Tabella *> tabelle(const DocumentoTesto &d)
{
    std::vector<const Tabella *> t;
    for (const auto &e : d.elementi())
        if (const auto *x = std::get_if<Tabella>(&e))
            t.push_back(x);
    return t;
}

// The rows of a table as "cell|cell|...".
std::vector<std::string> righeTabella(const Tabella &t)
{
    std::vector<std::string> out;
    for (int r = 0; r < t.righe(); ++r) {
        std::string riga;
        for (int c = 0; c < t.colonne(); ++c)
            riga += (c ? "|" : "") + testoCella(t.cella(r, c));
        out.push_back(riga);
    }
    return out;
}

// The texts of the one-cell boxes (title boxes and block titles).
std::vector<std::string> titoli(const DocumentoTesto &d)
{
    std::vector<std::string> out;
    for (const Tabella *t : tabelle(d))
        if (t->tag == "Tit5" || t->tag == "Titolo4")
            out.push_back(testoCella(t->cella(0, 0)));
    return out;
}

std::vector<const Tabella *> conTag(const DocumentoTesto &d, const std::string &tag)
{
    std::vector<const Tabella *> out;
    for (const Tabella *t : tabelle(d))
        if (t->tag == tag)
            out.push_back(t);
    return out;
}

bool contiene(const std::vector<std::string> &v, const std::string &s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A small job in a temporary work folder: load types, conditions and
// combinations are added by each test.
struct Relazione
{
    CartellaTemporanea dir;
    MessaggiRegistrati msg;
    InterfacciaLavoroFinta finestre;
    LavoroFulcra l{&finestre};
    OutComb out{l};

    explicit Relazione(std::int32_t normativa = NTC2018, std::int32_t formula = 7,
                       std::int32_t metodo = STATI_LIMITE)
    {
        preparaLavoroVuoto(l, dir.file(""), "ponte", normativa, formula, metodo);
        l.contesto().impostaOpzioni(OpzioniProgramma{});
        {
            OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
            nuoveOpzioni.righeIntestazione = {"STUDIO TECNICO", "Via Roma 1", "", "Progetto di una villa a Cant\xF9"};
            nuoveOpzioni.coloreSfondoIntestazioni = 0x00C0C0;
            l.contesto().impostaOpzioni(nuoveOpzioni);
        }
    }

    TipoCondiz &tipo(const char *nome, std::int32_t tipoCarico, std::int32_t id = 0)
    {
        auto t = l.modello().tipologie.nuovoTipo();
        t->setId(id ? id : l.modello().tipologie.primoIDLibero());
        t->setNome(nome);
        t->descrizione = std::string("Descr. ") + nome;
        t->tipo = tipoCarico;
        auto *inserito = static_cast<TipoCondiz *>(l.modello().tipologie.insertEl(std::move(t)));
        EXPECT_NE(inserito, nullptr);
        return *inserito;
    }
    Condizione2 &condizione(const char *nome, const char *nomeTipo)
    {
        auto c = l.modello().condizioni.nuovaCondizione();
        c->setId(l.modello().condizioni.contaElementi() + 1);
        c->setNome(nome);
        c->nomeTipo = nomeTipo;
        auto *inserito = static_cast<Condizione2 *>(l.modello().condizioni.insertEl(std::move(c)));
        EXPECT_NE(inserito, nullptr);
        return *inserito;
    }
    void combinazione(int lista, std::vector<double> coeff)
    {
        GestCombinazioni2 &g = l.modello().combinazioni.lista(lista);
        const Combinazione2 k = g.combinazione(g.inserisci(g.contaElementi() + 1));
        for (std::size_t i = 0; i < coeff.size(); ++i)
            k.setCoeff(int(i), coeff[i]);
    }
    // The usual small job: G1 (PP), Ex and Q (variable) with one
    // combination in SLU.
    void lavoroPiccolo()
    {
        tipo("Pp", CARICO_PP);
        tipo("Sx", CARICO_EX);
        tipo("Qab", CARICO_VAR).sottoTipo = VAR_ALTRO;
        condizione("G1", "Pp");
        condizione("EX", "Sx");
        condizione("Q1", "Qab");
        l.modello().condizioni.assegnaTipologie();
        combinazione(DatiCombiGlob::SLU, {1.3, 0, 1.5});
    }
    void scrivi(const char *nome, const std::string &bytes) { scriviFile(l.contesto().cartellaLavoro() + nome, bytes); }
    // "combapplicate.int" as made from the job as it stands: its origin
    // beside it names the job's lists, conditions and "current.krt".
    void scriviApplicate(const std::string &bytes)
    {
        scrivi("combapplicate.int", bytes);
        ValoriCaratteristici v;
        leggiFileValoriCaratteristici(l.contesto().cartellaLavoro() + "current.krt", v);
        scrivi("combapplicate.ori",
               codificaOrigineApplicate(origineApplicate(l.modello().combinazioni, v, l.contesto().parametri().formulaSismica)));
    }

    DocumentoTesto documento(ListeRelazione liste = ListeRelazione::tutte())
    {
        FileRtf rtf(l.contesto().opzioni(), "/nowhere/Relaz.rtf");
        out.componi(rtf, liste);
        return rtf.documento();
    }
};

// Two conditions and three values in two sections: value j of condition c
// in section s is 100 s + 10 c + j + 0.5.
std::string krtDiProva(std::int32_t condizioni = 2, std::int32_t decimali = 2)
{
    std::vector<double> v;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < condizioni; ++c)
            for (int j = 0; j < 3; ++j)
                v.push_back(100 * s + 10 * c + j + 0.5);
    return fileKrt("Sollecitazioni trave", "N,Mx, My;;Tx", 3, 2, condizioni, decimali, v);
}

} // namespace

// ---- title block and method ----

TEST(OutComb, TitleBlockWithTheHeadingLinesAndTheJobName)
{
    Relazione r;
    const DocumentoTesto d = r.documento();
    const auto t = tabelle(d);
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(t[0]->tag, "Titolo4");
    const Cella &box = t[0]->cella(0, 0);
    ASSERT_EQ(box.paragrafi.size(), 5u); // three heading lines, the title, the software line
    EXPECT_EQ(testoParagrafo(box.paragrafi[0]), "STUDIO TECNICO");
    EXPECT_EQ(testoParagrafo(box.paragrafi[1]), "Via Roma 1");
    EXPECT_EQ(testoParagrafo(box.paragrafi[2]), "Progetto di una villa a Cant\xC3\xB9");
    EXPECT_EQ(testoParagrafo(box.paragrafi[3]), "Combinazioni: ponte");
    EXPECT_EQ(testoParagrafo(box.paragrafi[4]), "Software: Fulcra "); // no web host given
    const auto r0 = righe(d);
    ASSERT_GE(r0.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(r0.begin(), r0.begin() + 6),
              (std::vector<std::string>{"[Titolo4]", " ", " Metodo adottato: Stati limite",
                                        " Normativa adottata: Norme Tecniche per le Costruzioni 2018 (D.M. 17/01/18)",
                                        " ", "  "}));
}

TEST(OutComb, MethodAndCodeLines)
{
    struct Caso
    {
        std::int32_t metodo, normativa, formula;
        std::vector<std::string> righe;
    } casi[] = {
        {STATI_LIMITE, NTC2018, 7,
         {" Metodo adottato: Stati limite",
          " Normativa adottata: Norme Tecniche per le Costruzioni 2018 (D.M. 17/01/18)"}},
        {STATI_LIMITE, NTC2008, 2,
         {" Metodo adottato: Stati limite",
          " Normativa adottata: Norme Tecniche per le Costruzioni 2008 (D.M. 14/01/08)"}},
        {STATI_LIMITE, NTC2005, 1,
         {" Metodo adottato: Stati limite", " Normativa adottata: Norme Tecniche per le Costruzioni 2005"}},
        {STATI_LIMITE, DM96, 1,
         {" Metodo adottato: Stati limite",
          " Normativa adottata: Decreto Ministeriale 9/01/1996 con Ordinanza 3274."}},
        {STATI_LIMITE, DM96, 0,
         {" Metodo adottato: Stati limite", " Normativa adottata: Decreto Ministeriale 9/01/1996 "}},
        {STATI_LIMITE, 9, 7, {" Metodo adottato: Stati limite", " Normativa adottata: "}},
        {TENSIONI_AMMISSIBILI, DM96, 0, {" Metodo adottato: Tensioni ammissibili"}},
    };
    for (const Caso &c : casi) {
        Relazione r(c.normativa, c.formula, c.metodo);
        {
            OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
            nuoveOpzioni.stampaIntestazione = 0;
            nuoveOpzioni.stampaTipologie = 0;
            r.l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        std::vector<std::string> attese{" "};
        attese.insert(attese.end(), c.righe.begin(), c.righe.end());
        attese.insert(attese.end(), {" ", "  "});
        EXPECT_EQ(righe(r.documento()), attese) << c.metodo << " " << c.normativa << " " << c.formula;
    }
}

// ---- load types ----

TEST(OutComb, LoadTypeTableLayouts)
{
    struct Caso
    {
        std::int32_t metodo, normativa;
        int colonne, intestazioni;
        std::vector<int> larghezze;
        std::vector<std::pair<int, int>> unioni; // column, span in row 0
    } casi[] = {
        {STATI_LIMITE, NTC2005, 18, 3, {9, 35, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
         {{4, 6}, {10, 4}, {14, 4}}},
        {STATI_LIMITE, NTC2008, 14, 3, {11, 40, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {{4, 6}, {10, 4}}},
        {STATI_LIMITE, DM96, 14, 3, {11, 40, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {{4, 6}, {10, 4}}},
        {TENSIONI_AMMISSIBILI, NTC2005, 5, 2, {17, 62, 6, 6, 6}, {}},
    };
    for (const Caso &c : casi) {
        Relazione r(c.normativa, 1, c.metodo);
        r.tipo("Pp", CARICO_PP);
        const DocumentoTesto d = r.documento();
        EXPECT_TRUE(contiene(titoli(d), "Tipologie di carico e coefficienti"));
        const auto t = conTag(d, "TipCoeff");
        ASSERT_EQ(t.size(), 1u);
        const Tabella &tab = *t[0];
        EXPECT_EQ(tab.colonne(), c.colonne);
        EXPECT_EQ(tab.righe(), c.intestazioni + 1);
        EXPECT_EQ(tab.larghezzeColonne, c.larghezze);
        EXPECT_EQ(tab.larghezza, 100);
        for (int riga = 0; riga < tab.righe(); ++riga)
            EXPECT_EQ(tab.cella(riga, 2).sfondo == 0x00C0C0, riga < c.intestazioni) << riga;
        for (const auto &[colonna, span] : c.unioni) {
            EXPECT_EQ(tab.cella(0, colonna).spanColonne, span) << colonna;
            EXPECT_EQ(tab.cella(0, colonna).spanRighe, 1);
        }
        int unite = 0;
        for (int col = 0; col < tab.colonne(); ++col)
            unite += tab.cella(0, col).spanColonne > 1;
        EXPECT_EQ(unite, int(c.unioni.size()));
        // Name and description left-aligned, the rest centred.
        const int ultima = tab.righe() - 1;
        EXPECT_EQ(tab.cella(ultima, 0).paragrafi.at(0).allineamento, ALLINEA_SINISTRA);
        EXPECT_EQ(tab.cella(ultima, 1).paragrafi.at(0).allineamento, ALLINEA_SINISTRA);
        EXPECT_EQ(tab.cella(ultima, 2).paragrafi.at(0).allineamento, ALLINEA_CENTRO);
    }
}

TEST(OutComb, LoadTypeHeadersOfTheThreeLayouts)
{
    {
        Relazione r(NTC2005, 1);
        const DocumentoTesto doc = r.documento();
        const auto t = conTag(doc, "TipCoeff");
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(righeTabella(*t[0]),
                  (std::vector<std::string>{
                      "||||Gamma||||||Psi||||Gamma|||",
                      "Nome|Descrizione|Tipo|TVar|sfav|fav|sfav|fav|sfav|fav|0i|1i|2i|2i|E|E|sfav|fav",
                      "||||STR|STR|EQU|EQU|GEO|GEO||||sism|SLU|SLE|SLE|SLE"}));
    }
    {
        Relazione r(NTC2018, 7);
        const DocumentoTesto doc = r.documento();
        const auto t = conTag(doc, "TipCoeff");
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(righeTabella(*t[0]),
                  (std::vector<std::string>{"||||Gamma||||||Psi|||",
                                            "Nome|Descrizione|Tipo|TVar|sfav|fav|sfav|fav|sfav|fav|0i|1i|2i|2i",
                                            "||||STR|STR|EQU|EQU|GEO|GEO||||sism"}));
    }
    {
        Relazione r(DM96, 0, TENSIONI_AMMISSIBILI);
        const DocumentoTesto doc = r.documento();
        const auto t = conTag(doc, "TipCoeff");
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(righeTabella(*t[0]), (std::vector<std::string>{"||||Psi", "Nome|Descrizione|Tipo|TVar|0i"}));
    }
}

TEST(OutComb, LoadTypeRowsByKind)
{
    Relazione r(NTC2005, 1);
    TipoCondiz &g = r.tipo("G1", CARICO_PP, 7);
    g.gammaSfavStr = 1.3, g.gammaFavStr = 1.0, g.gammaSfavEqu = 1.1, g.gammaFavEqu = 0.9;
    g.gammaSfavGeo = 1.0, g.gammaFavGeo = 1.0, g.psi0 = 0.7, g.gammaESlu = 1.25, g.gammaESle = 1.0;
    g.gammaSfavSle = 1.0, g.gammaFavSle = 0.0;
    TipoCondiz &q = r.tipo("Neve", CARICO_VAR, 9);
    q.sottoTipo = VAR_NEVE;
    q.gammaSfavStr = 1.5, q.psi0 = 0.5, q.psi1 = 0.2, q.psi2 = 0.0, q.psi2Sismico = 0.15;
    TipoCondiz &e = r.tipo("Sx", CARICO_EX, 12);
    e.gammaSfavStr = 1.0, e.psi0 = 0.3;
    r.tipo("Strano", 12, 13).sottoTipo = 0;
    r.tipo("Var?", CARICO_VAR, 14).sottoTipo = 7;
    r.tipo("Vento", CARICO_VAR, 15).sottoTipo = VAR_VENTO;
    r.tipo("Term", CARICO_VAR, 16).sottoTipo = VAR_TERMICO;
    std::int32_t prossimo = 20;
    for (auto [nome, k] : {std::pair{"Perm", CARICO_PERM}, {"Pre", CARICO_PRE}, {"Ecc", CARICO_ECC},
                           {"Ey", CARICO_EY}, {"Ez", CARICO_EZ}, {"Etx", CARICO_ETX}, {"Ety", CARICO_ETY}})
        r.tipo(nome, k, prossimo++);
    const DocumentoTesto doc = r.documento();
    const auto t = conTag(doc, "TipCoeff");
    ASSERT_EQ(t.size(), 1u);
    const auto righeT = righeTabella(*t[0]);
    const std::vector<std::string> attese{
        "G1|Descr. G1|PP|--|1.30|1.00|1.10|0.90|1.00|1.00|--|--|--|--|1.25|1.00|1.00|0.00",
        "Neve|Descr. Neve|Var|Nev|1.50|0.00|0.00|0.00|0.00|0.00|0.50|0.20|0.00|0.15|1.00|1.00|1.00|0.00",
        "Sx|Descr. Sx|Ex|--|--|--|--|--|--|--|--|--|--|--|--|--|--|--",
        "Strano|Descr. Strano||--|0.00|0.00|0.00|0.00|0.00|0.00|--|--|--|--|1.00|1.00|1.00|0.00",
        "Var?|Descr. Var?|Var||0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|1.00|1.00|1.00|0.00",
        "Vento|Descr. Vento|Var|Ven|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|1.00|1.00|1.00|0.00",
        "Term|Descr. Term|Var|Term|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|1.00|1.00|1.00|0.00",
        "Perm|Descr. Perm|Perm|--|0.00|0.00|0.00|0.00|0.00|0.00|--|--|--|--|1.00|1.00|1.00|0.00",
        "Pre|Descr. Pre|Pre|--|0.00|0.00|0.00|0.00|0.00|0.00|--|--|--|--|1.00|1.00|1.00|0.00",
        "Ecc|Descr. Ecc|Ecc|--|0.00|0.00|0.00|0.00|0.00|0.00|--|--|--|--|1.00|1.00|1.00|0.00",
        "Ey|Descr. Ey|Ey|--|--|--|--|--|--|--|--|--|--|--|--|--|--|--",
        "Ez|Descr. Ez|Ez|--|--|--|--|--|--|--|--|--|--|--|--|--|--|--",
        "Etx|Descr. Etx|Etx|--|--|--|--|--|--|--|--|--|--|--|--|--|--|--",
        "Ety|Descr. Ety|Ety|--|--|--|--|--|--|--|--|--|--|--|--|--|--|--",
    };
    EXPECT_EQ(std::vector<std::string>(righeT.begin() + 3, righeT.end()), attese);
    // The load types renumbered in list order; the job is not marked.
    int id = 1;
    for (const TipoCondiz *tipo : r.l.modello().tipologie.tipologie())
        EXPECT_EQ(tipo->id(), id++);
    EXPECT_FALSE(r.l.contesto().modificato());
}

TEST(OutComb, SeismicPsi2ColumnByCode)
{
    struct Caso
    {
        std::int32_t normativa;
        const char *atteso;
    } casi[] = {{DM96, "0.15"}, {NTC2005, "0.15"}, {NTC2008, "0.30"}, {NTC2018, "0.30"}};
    for (const Caso &c : casi) {
        Relazione r(c.normativa, 1);
        TipoCondiz &q = r.tipo("Q", CARICO_VAR);
        q.psi2 = 0.3;
        q.psi2Sismico = 0.15;
        const DocumentoTesto doc = r.documento();
        const auto t = conTag(doc, "TipCoeff");
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(testoCella(t[0]->cella(3, 13)), c.atteso) << c.normativa;
    }
}

TEST(OutComb, AllowableStressesLoadTypeRows)
{
    Relazione r(DM96, 0, TENSIONI_AMMISSIBILI);
    r.tipo("Q", CARICO_VAR).psi0 = 0.7;
    r.tipo("G", CARICO_PERM).psi0 = 0.7;
    const DocumentoTesto doc = r.documento();
    const auto t = conTag(doc, "TipCoeff");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(righeTabella(*t[0]), (std::vector<std::string>{"||||Psi", "Nome|Descrizione|Tipo|TVar|0i",
                                                             "Q|Descr. Q|Var||0.70", "G|Descr. G|Perm|--|--"}));
}

// ---- conditions ----

TEST(OutComb, ConditionsTable)
{
    Relazione r;
    r.tipo("Pp", CARICO_PP);
    r.condizione("G1", "Pp").descrizione = "Peso proprio";
    Condizione2 &q = r.condizione("Q\xE0", "Qab"); // "Qà", its load type missing
    q.attiva = 0;
    q.favSfav = 0;
    q.cambioSegno = 1;
    const DocumentoTesto d = r.documento();
    EXPECT_TRUE(contiene(titoli(d), "Condizioni di carico indipendenti (Casi di carico)."));
    const auto rr = righe(d);
    const auto it = std::find(rr.begin(), rr.end(), "[CondInd]");
    ASSERT_NE(it, rr.end());
    // The legend before the table, each on its own line.
    EXPECT_EQ(*(it - 4), " Att: condizione attiva nel calcolo delle combinazioni in automatico.");
    EXPECT_EQ(*(it - 3), " F/S: applica i coeff. gamma favorevole e sfavorevole nel calcolo delle combinazioni "
                         "in automatico.");
    EXPECT_EQ(*(it - 2), " +/-: applica il cambio di segno al coeff. gamma nel calcolo delle combinazioni in "
                         "automatico.");
    EXPECT_EQ(*(it - 1), "  ");
    EXPECT_EQ(*(it + 1), "  ");
    const Tabella &t = *conTag(d, "CondInd").at(0);
    EXPECT_EQ(righeTabella(t), (std::vector<std::string>{"N.ro|Nome|Tipologia|Descrizione|Att|F/S|+/-",
                                                         "1|G1|Pp|Peso proprio|X|X|-", "2|Q\xC3\xA0|Qab||-|-|X"}));
    EXPECT_EQ(t.larghezzeColonne, (std::vector<int>{5, 15, 15, 53, 4, 4, 4}));
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(t.cella(0, c).sfondo, 0x00C0C0);
        EXPECT_EQ(t.cella(1, c).sfondo, kNessunColore);
        EXPECT_EQ(t.cella(1, c).paragrafi.at(0).allineamento, ALLINEA_CENTRO);
    }
}

// Fifty conditions and fifty load types with long descriptions run over a
// page: their tables are pieces, each headed by its heading rows, the
// pieces after the first by a "(segue)" title; every row is there once.
TEST(OutComb, LongConditionAndLoadTypeTablesAreHeadedOnEveryPiece)
{
    Relazione r(NTC2005, 1);
    const std::string lunga = "Carico variabile sui solai dei piani abitabili, con tramezzi distribuiti, impianti, "
                              "finiture e sovraccarichi di esercizio della categoria A secondo la norma";
    for (int k = 1; k <= 50; ++k) {
        const std::string nome = formatta("T%d", k);
        r.tipo(nome.c_str(), CARICO_VAR).descrizione = lunga;
        r.condizione(formatta("C%d", k).c_str(), nome.c_str()).descrizione = lunga;
    }
    const DocumentoTesto d = r.documento();
    struct Caso
    {
        const char *tag;
        int intestazione;
        const char *titoloSegue;
    } casi[] = {{"CondInd", 1, "Condizioni di carico indipendenti (Casi di carico) (segue)"},
                {"TipCoeff", 3, "Tipologie di carico e coefficienti (segue)"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tag);
        const auto pezzi = conTag(d, c.tag);
        ASSERT_GT(pezzi.size(), 1u);
        const std::vector<std::string> intestazione = righeTabella(*pezzi[0]);
        std::vector<std::string> nomi;
        for (const Tabella *t : pezzi) {
            const std::vector<std::string> righeT = righeTabella(*t);
            EXPECT_EQ(t->righeIntestazione, c.intestazione);
            EXPECT_EQ(std::vector<std::string>(righeT.begin(), righeT.begin() + c.intestazione),
                      std::vector<std::string>(intestazione.begin(), intestazione.begin() + c.intestazione));
            for (int riga = c.intestazione; riga < t->righe(); ++riga)
                nomi.push_back(testoCella(t->cella(riga, std::string(c.tag) == "CondInd" ? 1 : 0)));
        }
        ASSERT_EQ(nomi.size(), 50u);
        for (int k = 0; k < 50; ++k)
            EXPECT_EQ(nomi[std::size_t(k)], std::string(c.tag) == "CondInd" ? formatta("C%d", k + 1) : formatta("T%d", k + 1));
        const auto tutti = titoli(d);
        EXPECT_EQ(std::count(tutti.begin(), tutti.end(), std::string(c.titoloSegue)), long(pezzi.size() - 1));
    }
}

// The load types of a new job (the default library) at NTC 2005 with the
// default report options: their table stays in one piece on the first
// page, under the title block, the method lines and its title, all of
// which fit there together.
TEST(OutComb, TheDefaultLoadTypesAreOnePieceOnTheFirstPage)
{
    Relazione r(NTC2005, 1);
    OpzioniProgramma predefinite;
    configurazioneDefault(predefinite);
    r.l.contesto().impostaOpzioni(predefinite);
    const struct
    {
        const char *nome;
        std::int32_t tipo, sottoTipo;
        const char *descrizione;
    } tipi[] = {
        {"G1", CARICO_PP, -1, "Peso proprio degli elementi strutturali"},
        {"G2", CARICO_PERM, -1, "Carichi permanenti non strutturali"},
        {"P", CARICO_PRE, -1, "Precompressione"},
        {"Ad", CARICO_ECC, -1, "Azioni eccezionali"},
        {"Qab", CARICO_VAR, 0, "Cat. A - Ambienti ad uso residenziale"},
        {"Quf", CARICO_VAR, 0, "Cat. B - Uffici"},
        {"Qaf", CARICO_VAR, 0, "Cat. C - Ambienti suscettibili di affollamento"},
        {"Qco", CARICO_VAR, 0, "Cat. D - Ambienti ad uso commerciale"},
        {"Qma", CARICO_VAR, 0, "Cat. E - Magazzini, archivi, aree industriali"},
        {"Qr1", CARICO_VAR, 0, "Cat. F - Rimesse e parcheggi (veicoli <= 30 kN)"},
        {"Qr2", CARICO_VAR, 0, "Cat. G - Rimesse e parcheggi (veicoli > 30 kN)"},
        {"Qcop", CARICO_VAR, 0, "Cat. H - Coperture"},
        {"Qve", CARICO_VAR, 1, "Vento"},
        {"Qn1", CARICO_VAR, 2, "Neve (quota <= 1000 m s.l.m.)"},
        {"Qn2", CARICO_VAR, 2, "Neve (quota > 1000 m s.l.m.)"},
        {"Qvt", CARICO_VAR, 3, "Variazioni termiche"},
        {"Ex", CARICO_EX, -1, "Sisma orizzontale direzione X1"},
        {"Ey", CARICO_EY, -1, "Sisma orizzontale direzione Y1"},
        {"Ez", CARICO_EZ, -1, "Sisma verticale"},
        {"Etx", CARICO_ETX, -1, "Sisma comp. torsionale X1"},
        {"Ety", CARICO_ETY, -1, "Sisma comp. torsionale Y1"},
    };
    for (const auto &k : tipi) {
        TipoCondiz &t = r.tipo(k.nome, k.tipo);
        t.sottoTipo = k.sottoTipo;
        t.descrizione = k.descrizione;
        t.gammaSfavStr = 1.3, t.gammaFavStr = 1.0, t.psi0 = 0.7, t.psi1 = 0.5, t.psi2 = 0.3;
    }
    const DocumentoTesto d = r.documento();
    const auto pezzi = conTag(d, "TipCoeff");
    ASSERT_EQ(pezzi.size(), 1u);
    EXPECT_EQ(pezzi[0]->righe(), 3 + 21);
    EXPECT_EQ(testoCella(pezzi[0]->cella(23, 0)), "Ety");
}

TEST(OutComb, NoConditionsNoConditionsSection)
{
    Relazione r;
    const DocumentoTesto d = r.documento();
    EXPECT_TRUE(conTag(d, "CondInd").empty());
    EXPECT_FALSE(contiene(titoli(d), "Condizioni di carico indipendenti (Casi di carico)."));
}

// ---- coefficients ----

TEST(OutComb, CoefficientTableOfOneList)
{
    Relazione r;
    r.lavoroPiccolo();
    r.combinazione(DatiCombiGlob::SLU, {1.0, -1.0, 0.0});
    const DocumentoTesto d = r.documento();
    EXPECT_TRUE(contiene(titoli(d), "Combinazioni di carico - Coefficienti."));
    const auto rr = righe(d);
    EXPECT_TRUE(contiene(rr, " Ogni colonna (esclusa la prima con le diciture) rappresenta una combinazione di "
                             "carico."));
    const auto tab = conTag(d, "CoeCmb");
    ASSERT_EQ(tab.size(), 1u);
    const Tabella &t = *tab[0];
    EXPECT_EQ(t.colonne(), 20);
    // Widths of their own for the block, filling the page.
    ASSERT_EQ(t.larghezzeFisse.size(), 20u);
    long totale = 0;
    for (long l : t.larghezzeFisse)
        totale += l;
    EXPECT_EQ(totale, d.larghezzaTesto());
    const std::string vuote(17, '|');
    EXPECT_EQ(righeTabella(t), (std::vector<std::string>{"Combinaz. ->|1|2" + vuote,
                                                         "G1|1.30|1.00" + vuote,
                                                         "EX|0|-1.00" + vuote,
                                                         "Q1|1.50|0" + vuote}));
    // The first row is the block's heading row, on the header colour;
    // every cell centred.
    EXPECT_EQ(t.righeIntestazione, 1);
    for (int c = 0; c < 20; ++c) {
        EXPECT_EQ(t.cella(0, c).sfondo, 0x00C0C0);
        EXPECT_EQ(t.cella(0, c).paragrafi.at(0).allineamento, ALLINEA_CENTRO);
        EXPECT_EQ(t.cella(1, c).paragrafi.at(0).allineamento, ALLINEA_CENTRO);
    }
    // The block title on the header colour.
    const auto boxes = conTag(d, "Tit5");
    const auto box = std::find_if(boxes.begin(), boxes.end(), [](const Tabella *b) {
        return testoCella(b->cella(0, 0)) == "Combinazioni SLU: 2";
    });
    ASSERT_NE(box, boxes.end());
    EXPECT_EQ((*box)->cella(0, 0).sfondo, 0x00C0C0);
}

// Centred in narrow columns of a proportional font: no padding blanks.
TEST(OutComb, CoefficientTextsWithoutPadding)
{
    EXPECT_EQ(OutComb::testoCoefficiente(0.0), "0");
    EXPECT_EQ(OutComb::testoCoefficiente(-0.0), "0");
    EXPECT_EQ(OutComb::testoCoefficiente(1.3), "1.30");
    EXPECT_EQ(OutComb::testoCoefficiente(-1), "-1.00");
    EXPECT_EQ(OutComb::testoCoefficiente(12.345), "12.35");
    EXPECT_EQ(OutComb::testoCoefficiente(0.001), "0.00");
    EXPECT_EQ(OutComb::testoCoefficiente(-0.001), "0.00"); // no sign on what shows as zero
}

// Blocks of 19 combinations where 19 of their numbers fit the page
// measured on the safe side (a 6 pt table font); at the default 8 pt they
// do not, and the blocks hold as many as fit.
TEST(OutComb, CoefficientBlocksOfNineteen)
{
    struct Caso
    {
        int conta;
        int blocchi; // of 19
    } casi[] = {{1, 1}, {19, 1}, {20, 2}, {38, 2}, {39, 3}};
    for (int dimensione : {6, 8})
        for (const Caso &c : casi) {
            SCOPED_TRACE(formatta("%d pt, %d combinations", dimensione, c.conta));
            Relazione r;
            {
                OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
                nuoveOpzioni.fontRelazione[FONT_TABELLE].dimensione = dimensione;
                nuoveOpzioni.fontRelazione[FONT_INTESTAZIONI_TABELLE].dimensione = dimensione;
                r.l.contesto().impostaOpzioni(nuoveOpzioni);
            }
            r.tipo("Pp", CARICO_PP);
            r.condizione("G1", "Pp");
            r.condizione("G2", "Pp");
            r.l.modello().condizioni.assegnaTipologie();
            for (int k = 0; k < c.conta; ++k)
                r.combinazione(DatiCombiGlob::SLU, {double(k % 3 + 1), 0});
            const DocumentoTesto doc = r.documento();
            // A table per block: the positions row and two conditions; the
            // first block as wide as the others.
            const auto tab = conTag(doc, "CoeCmb");
            ASSERT_FALSE(tab.empty());
            const int perBlocco = tab[0]->colonne() - 1;
            if (dimensione == 6) {
                EXPECT_EQ(perBlocco, 19);
            }
            EXPECT_LE(perBlocco, 19);
            const int blocchi = dimensione == 6 ? c.blocchi : (c.conta + perBlocco - 1) / perBlocco;
            ASSERT_EQ(int(tab.size()), blocchi);
            for (int b = 0; b < blocchi; ++b) {
                const auto rr = righeTabella(*tab[std::size_t(b)]);
                ASSERT_EQ(rr.size(), 3u);
                const int primo = perBlocco * b;
                const int ultimo = std::min(primo + perBlocco, c.conta);
                std::string posizioni = "Combinaz. ->", g1 = "G1", g2 = "G2";
                for (int k = primo; k < primo + perBlocco; ++k) {
                    posizioni += "|" + (k < ultimo ? formatta("%d", k + 1) : std::string());
                    g1 += "|" + (k < ultimo ? OutComb::testoCoefficiente(k % 3 + 1) : std::string());
                    g2 += "|" + (k < ultimo ? std::string("0") : std::string());
                }
                EXPECT_EQ(rr[0], posizioni) << c.conta << " " << b;
                EXPECT_EQ(rr[1], g1) << c.conta << " " << b;
                EXPECT_EQ(rr[2], g2) << c.conta << " " << b;
            }
        }
}

TEST(OutComb, ListsInTheReportOrderWithTheirHeadings)
{
    struct Caso
    {
        std::int32_t metodo, formula;
        std::vector<std::string> titoli;
    } casi[] = {
        {STATI_LIMITE, 7,
         {"Combinazioni SLU: 1", "Combinazioni SLE Frequenti: 3", "Combinazioni SLE Quasi Permanenti: 4",
          "Combinazioni SLE Rare: 2", "Combinazioni SLD: 5", "Combinazioni SLU Eccezionali: 6"}},
        {STATI_LIMITE, 0,
         {"Combinazioni SLU: 1", "Combinazioni SLE Frequenti: 3", "Combinazioni SLE Quasi Permanenti: 4",
          "Combinazioni SLE Rare: 2"}},
        {TENSIONI_AMMISSIBILI, 0, {"Combinazioni TA: 1"}},
    };
    for (const Caso &c : casi) {
        Relazione r(c.metodo == STATI_LIMITE ? NTC2018 : DM96, c.formula, c.metodo);
        r.tipo("Pp", CARICO_PP);
        r.condizione("G1", "Pp");
        const int conte[] = {1, 2, 4, 3, 5, 6}; // SLU, rare, quasi-permanent, frequent, SLD, accidental
        for (int l = 0; l < 6; ++l)
            for (int k = 0; k < conte[l]; ++k)
                r.combinazione(l, {1.0});
        const DocumentoTesto d = r.documento();
        std::vector<std::string> ottenuti;
        for (const std::string &t : titoli(d))
            if (t.rfind("Combinazioni S", 0) == 0 || t.rfind("Combinazioni T", 0) == 0)
                ottenuti.push_back(t);
        EXPECT_EQ(ottenuti, c.titoli) << c.metodo << " " << c.formula;
        EXPECT_EQ(conTag(d, "CoeCmb").size(), c.titoli.size());
    }
}

// Each block of coefficients (its "Combinaz. ->" row and the rows of its
// conditions) is a table of its own that prints on one page: every row of
// a block but its last stays with the next.
TEST(OutComb, CoefficientBlocksAreKeptOnOnePage)
{
    Relazione r;
    r.lavoroPiccolo();
    for (int k = 0; k < 21; ++k)
        r.combinazione(DatiCombiGlob::SLU, {1.0, -1.0, 0.0});
    const DocumentoTesto d = r.documento();
    const auto tab = conTag(d, "CoeCmb");
    ASSERT_EQ(tab.size(), 2u);
    for (const Tabella *t : tab) {
        ASSERT_EQ(t->righe(), 4);
        for (int riga = 0; riga < t->righe(); ++riga)
            for (int c = 0; c < t->colonne(); ++c)
                for (const Paragrafo &p : t->cella(riga, c).paragrafi)
                    EXPECT_EQ(p.conSeguente, riga != 3) << riga << "," << c;
    }
}

// With 14 pt table fonts 19 coefficients do not fit the page: the blocks
// hold fewer combinations, each number within its column.
TEST(OutComb, CoefficientBlocksNarrowerWithLargeFonts)
{
    Relazione r;
    OpzioniProgramma grandi = r.l.contesto().opzioni();
    for (FontRelazione &f : grandi.fontRelazione)
        f.dimensione = 14;
    r.l.contesto().impostaOpzioni(grandi);
    r.lavoroPiccolo();
    for (int k = 0; k < 40; ++k)
        r.combinazione(DatiCombiGlob::SLU, {-1.35, -1.0, 0.0});
    const DocumentoTesto d = r.documento();
    const auto tab = conTag(d, "CoeCmb");
    ASSERT_GT(tab.size(), 3u);
    int combinazioni = 0;
    for (const Tabella *t : tab) {
        EXPECT_LT(t->colonne(), 20);
        for (int riga = 0; riga < t->righe(); ++riga)
            for (int c = 0; c < t->colonne(); ++c) {
                const Cella &x = t->cella(riga, c);
                const long serve = larghezzaTesto(testoCella(x), d.stili[std::size_t(x.paragrafi.at(0).stileMarca)],
                                                  StimaTesto::Prudente) + kSpazioColonnaRtf;
                EXPECT_LE(serve, t->larghezzeFisse.at(std::size_t(c)));
            }
        for (int c = 1; c < t->colonne(); ++c)
            if (!testoCella(t->cella(0, c)).empty()) {
                EXPECT_EQ(testoCella(t->cella(0, c)), formatta("%d", ++combinazioni));
            }
    }
    EXPECT_EQ(combinazioni, 41); // the small job's own and the 40
}

TEST(OutComb, EmptyListsHaveNoTable)
{
    Relazione r;
    r.tipo("Pp", CARICO_PP);
    r.condizione("G1", "Pp");
    r.combinazione(DatiCombiGlob::RARA, {1.0});
    const DocumentoTesto d = r.documento();
    const auto t = titoli(d);
    EXPECT_TRUE(contiene(t, "Combinazioni SLE Rare: 1"));
    EXPECT_FALSE(contiene(t, "Combinazioni SLU: 0"));
    EXPECT_EQ(conTag(d, "CoeCmb").size(), 1u);
}

TEST(OutComb, ConditionsLeftOutByTheirKind)
{
    // PP, Ex, Var: the rare table shows the first and the third.
    {
        Relazione r;
        r.lavoroPiccolo();
        r.combinazione(DatiCombiGlob::RARA, {1.0, 0.0, 1.0});
        const DocumentoTesto doc = r.documento();
        const auto tab = conTag(doc, "CoeCmb");
        ASSERT_EQ(tab.size(), 2u);
        auto nomi = [](const Tabella &t) {
            std::vector<std::string> n;
            for (int riga = 1; riga < t.righe(); ++riga)
                n.push_back(testoCella(t.cella(riga, 0)));
            return n;
        };
        EXPECT_EQ(nomi(*tab[0]), (std::vector<std::string>{"G1", "EX", "Q1"}));
        EXPECT_EQ(nomi(*tab[1]), (std::vector<std::string>{"G1", "Q1"}));
        EXPECT_EQ(testoCella(tab[1]->cella(2, 1)), "1.00");
    }
    // Ez without the seismic formula, Etx and Ety without torsion
    // coefficients; a condition whose load type is missing keeps its row.
    // Whether Etx and Ety have coefficients is the job's: the mode its
    // lists record, else what their combinations show, else the option.
    const std::vector<double> senzaTorsione{1, 1, 0, 0, 1}, conTorsione{1, 1, 1, 1, 1};
    struct Caso
    {
        std::int32_t formula;
        std::uint8_t torsione;
        std::int32_t metodo;
        std::vector<double> coefficienti;
        ModoTorsione modo;
        std::vector<std::string> nomi;
    } casi[] = {
        {7, 0, STATI_LIMITE, senzaTorsione, ModoTorsione::NON_REGISTRATO, {"G", "EZ", "X?"}},
        {0, 0, STATI_LIMITE, senzaTorsione, ModoTorsione::NON_REGISTRATO, {"G", "X?"}},
        {7, 1, STATI_LIMITE, conTorsione, ModoTorsione::NON_REGISTRATO, {"G", "EZ", "ETX", "ETY", "X?"}},
        {0, 1, TENSIONI_AMMISSIBILI, conTorsione, ModoTorsione::NON_REGISTRATO, {"G", "ETX", "ETY", "X?"}},
        // Combinations with torsion coefficients keep their rows when the
        // option is off now, and those made without lose them when it is on.
        {7, 0, STATI_LIMITE, conTorsione, ModoTorsione::NON_REGISTRATO, {"G", "EZ", "ETX", "ETY", "X?"}},
        {7, 1, STATI_LIMITE, senzaTorsione, ModoTorsione::NON_REGISTRATO, {"G", "EZ", "X?"}},
        {7, 0, STATI_LIMITE, senzaTorsione, ModoTorsione::NEI_COEFFICIENTI, {"G", "EZ", "ETX", "ETY", "X?"}},
        {7, 1, STATI_LIMITE, conTorsione, ModoTorsione::SEPARATA, {"G", "EZ", "X?"}},
    };
    for (const Caso &c : casi) {
        Relazione r(NTC2018, c.formula, c.metodo);
        {
            OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
            nuoveOpzioni.coeffTorsione = c.torsione;
            r.l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        r.l.modello().combinazioni.impostaModoTorsione(c.modo);
        r.tipo("Pp", CARICO_PP);
        r.tipo("Ez", CARICO_EZ);
        r.tipo("Etx", CARICO_ETX);
        r.tipo("Ety", CARICO_ETY);
        r.condizione("G", "Pp");
        r.condizione("EZ", "EZ"); // names match without regard to case
        r.condizione("ETX", "Etx");
        r.condizione("ETY", "Ety");
        r.condizione("X?", "Nessuno");
        r.combinazione(DatiCombiGlob::SLU, c.coefficienti);
        const DocumentoTesto doc = r.documento();
        const auto tab = conTag(doc, "CoeCmb");
        ASSERT_EQ(tab.size(), 1u);
        std::vector<std::string> nomi;
        for (int riga = 1; riga < tab[0]->righe(); ++riga)
            nomi.push_back(testoCella(tab[0]->cella(riga, 0)));
        EXPECT_EQ(nomi, c.nomi) << c.formula << " " << int(c.torsione) << " " << c.metodo << " "
                                << c.coefficienti[2] << " " << int(c.modo);
    }
}

// ---- characteristic values ----

TEST(OutComb, CharacteristicValuesFromCurrentKrt)
{
    Relazione r;
    r.lavoroPiccolo();
    {
        OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
        nuoveOpzioni.stampaCombApplicate = 0;
        r.l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    // The file records four conditions, the job has three: the fourth row
    // shows its position.
    std::vector<double> v;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 4; ++c)
            for (int j = 0; j < 4; ++j)
                v.push_back(100 * s + 10 * c + j + 0.25);
    r.scrivi("current.krt", fileKrt("Sollecitazioni \xE0 trave", "N,Mx, My;;Tx", 4, 2, 4, 3, v));
    const DocumentoTesto d = r.documento();
    EXPECT_TRUE(r.msg.messaggi.empty());
    const auto boxes = conTag(d, "Tit5");
    const auto box = std::find_if(boxes.begin(), boxes.end(), [](const Tabella *b) {
        return testoCella(b->cella(0, 0)) == "Sollecitazioni \xC3\xA0 trave";
    });
    ASSERT_NE(box, boxes.end());
    EXPECT_EQ((*box)->cella(0, 0).sfondo, 0xFFFFFF);
    const auto tab = conTag(d, "DCaratt");
    ASSERT_EQ(tab.size(), 1u);
    const Tabella &t = *tab[0];
    // Widths of its own filling the page, the four values alike.
    ASSERT_EQ(t.larghezzeFisse.size(), 6u);
    long totale = 0;
    for (long l : t.larghezzeFisse)
        totale += l;
    EXPECT_EQ(totale, d.larghezzaTesto());
    EXPECT_NEAR(double(t.larghezzeFisse[2]), double(t.larghezzeFisse[5]), 1.0);
    EXPECT_EQ(t.righeIntestazione, 1);
    std::vector<std::string> attese{"Condizione|sez|N|Mx|My|Tx"};
    const char *nomi[] = {"G1", "EX", "Q1", "(4)"};
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 4; ++c) {
            std::string riga = std::string(nomi[c]) + "|" + formatta("%d", s + 1);
            for (int j = 0; j < 4; ++j)
                riga += "|" + formatta("%.3f", 100 * s + 10 * c + j + 0.25);
            attese.push_back(riga);
        }
    EXPECT_EQ(righeTabella(t), attese);
    EXPECT_EQ(attese[1], "G1|1|0.250|1.250|2.250|3.250");
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(t.cella(0, c).sfondo, 0x00C0C0);
}

// A characteristic-values title of 576 characters (the field takes 999)
// wraps onto several lines in the title box of every piece of the values
// table: each piece, laid out at 1.2 times the font sizes with its title
// box and the lines kept with it, fits a page, so that no title is left at
// a page's foot.
TEST(OutComb, LongValuesTitleIsOnThePageOfEveryPiece)
{
    Relazione r;
    r.lavoroPiccolo();
    {
        OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
        nuoveOpzioni.stampaCombApplicate = 0;
        r.l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    std::string titolo;
    while (titolo.size() < 576)
        titolo += "Sollecitazioni della trave di copertura ";
    titolo.resize(576);
    r.scrivi("current.krt", fileKrt(titolo, "N,Mx,My", 3, 60, 3, 2, std::vector<double>(60 * 3 * 3, 12.5)));
    const DocumentoTesto d = r.documento();
    auto linea = [&](int stile) { return 1.2 * 20 * d.stili[std::size_t(stile)].dimensione; };
    auto righeParagrafo = [&](const Paragrafo &p, long larghezza) {
        return std::max(righeTesto(testoParagrafo(p), d.stili[std::size_t(p.stileMarca)], larghezza,
                                   StimaTesto::Prudente),
                        1);
    };
    const double pagina = d.altezzaPagina - d.margineSuperiore - d.margineInferiore;
    double tenuto = 0;
    int pezzi = 0;
    for (const auto &e : d.elementi()) {
        if (const auto *p = std::get_if<Paragrafo>(&e)) {
            tenuto = p->conSeguente ? tenuto + righeParagrafo(*p, d.larghezzaTesto()) * linea(p->stileMarca) + 30 : 0;
            continue;
        }
        const Tabella &x = std::get<Tabella>(e);
        if (x.riquadro) {
            tenuto += 2 * (28 + 15) + 30;
            for (const Paragrafo &p : x.cella(0, 0).paragrafi)
                tenuto += righeParagrafo(p, d.larghezzaTesto() - kSpazioColonnaRtf) * linea(p.stileMarca);
            continue;
        }
        if (x.tag == "DCaratt") {
            ++pezzi;
            EXPECT_LE(tenuto + x.righe() * (linea(FileRtf::STILE_TABELLE) + 15), pagina) << "piece " << pezzi;
        }
        tenuto = 0;
    }
    EXPECT_GT(pezzi, 2);
}

TEST(OutComb, LabelTokens)
{
    EXPECT_EQ(OutComb::etichetteRelazione("N,Mx, My;;Tx"), (std::vector<std::string>{"N", "Mx", "My", "Tx"}));
    EXPECT_EQ(OutComb::etichetteRelazione(" ,;"), std::vector<std::string>{});
    EXPECT_EQ(OutComb::etichetteRelazione("M\xE0"), std::vector<std::string>{"M\xC3\xA0"});
    std::string tante;
    for (int i = 0; i < 120; ++i)
        tante += formatta("V%d ", i);
    const auto t = OutComb::etichetteRelazione(tante);
    ASSERT_EQ(t.size(), 100u);
    EXPECT_EQ(t.back(), "V99");
}

TEST(OutComb, FewerLabelsThanValuesLeaveEmptyHeaders)
{
    Relazione r;
    r.lavoroPiccolo();
    r.scrivi("current.krt", fileKrt("T", "A B", 3, 1, 1, 0, {1, 2, 3}));
    const DocumentoTesto doc = r.documento();
    const auto tab = conTag(doc, "DCaratt");
    ASSERT_GE(tab.size(), 1u);
    EXPECT_EQ(righeTabella(*tab[0]), (std::vector<std::string>{"Condizione|sez|A|B|", "G1|1|1|2|3"}));
}

// ---- applied combinations ----

namespace {

// Blocks of n = 2 values and S = 2 sections; value j of combination k in
// section s of block b is 1000 b + 100 s + 10 k + j.
Blocco blocco(int b, int conta)
{
    Blocco k{conta, {}};
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < conta; ++c)
            for (int j = 0; j < 2; ++j)
                k.valori.push_back(1000 * b + 100 * s + 10 * c + j);
    return k;
}

std::vector<std::string> righeAttese(int b, int conta, int decimali)
{
    std::vector<std::string> r{"N.ro|sez|N|Mx"};
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < conta; ++c)
            r.push_back(formatta("%d|%d|%.*f|%.*f", c + 1, s + 1, decimali, 1000 * b + 100 * s + 10 * c,
                                 decimali, 1000 * b + 100 * s + 10 * c + 1));
    return r;
}

} // namespace

TEST(OutComb, AppliedCombinationsByBlock)
{
    Relazione r(NTC2018, 7);
    r.lavoroPiccolo();
    r.scrivi("current.krt", krtDiProva(3, 1));
    // SLU 2, rare 0, frequent 1, quasi-permanent 3, SLD 1, accidental 2.
    r.scriviApplicate(
             fileApplicate(2, 2, {blocco(0, 2), blocco(1, 0), blocco(2, 1), blocco(3, 3), blocco(4, 1), blocco(5, 2)}));
    const DocumentoTesto d = r.documento();
    EXPECT_TRUE(r.msg.messaggi.empty());
    const auto t = titoli(d);
    const auto inizio = std::find(t.begin(), t.end(), "Combinazioni di carico - Sollecitazioni trave.");
    ASSERT_NE(inizio, t.end());
    EXPECT_EQ(std::vector<std::string>(inizio, t.end()),
              (std::vector<std::string>{"Combinazioni di carico - Sollecitazioni trave.", "Combinazioni SLU",
                                        "Combinazioni SLE Frequenti", "Combinazioni SLE Quasi Permanenti",
                                        "Combinazioni SLD"}));
    const auto tab = conTag(d, "DCaratt");
    ASSERT_EQ(tab.size(), 5u); // the values, then four applied blocks
    EXPECT_EQ(righeTabella(*tab[1]), righeAttese(0, 2, 1));
    EXPECT_EQ(righeTabella(*tab[2]), righeAttese(2, 1, 1));
    EXPECT_EQ(righeTabella(*tab[3]), righeAttese(3, 3, 1));
    EXPECT_EQ(righeTabella(*tab[4]), righeAttese(4, 1, 1));
    ASSERT_EQ(tab[1]->larghezzeFisse.size(), 4u);
    EXPECT_NEAR(double(tab[1]->larghezzeFisse[2]), double(tab[1]->larghezzeFisse[3]), 1.0);
    EXPECT_GT(tab[1]->larghezzeFisse[2], tab[1]->larghezzeFisse[0]);
    // The section's title on white, the blocks' on the header colour.
    for (const Tabella *b : conTag(d, "Tit5")) {
        const std::string testo = testoCella(b->cella(0, 0));
        if (testo.rfind("Combinazioni di carico - S", 0) == 0) {
            EXPECT_EQ(b->cella(0, 0).sfondo, 0xFFFFFF);
        } else if (testo == "Combinazioni SLU" || testo == "Combinazioni SLD") {
            EXPECT_EQ(b->cella(0, 0).sfondo, 0x00C0C0);
        }
    }
    // The document's end: the SLD table, its spacer and nothing after it.
    const auto rr = righe(d);
    ASSERT_GE(rr.size(), 3u);
    EXPECT_EQ(rr[rr.size() - 2], "[DCaratt]");
    EXPECT_EQ(rr.back(), "  ");
    // Between two blocks: the table, its spacer, the block's spacer, the
    // next block's spacer, then its title.
    const auto primo = std::find(rr.begin(), rr.end(), "[DCaratt]") ; // values table
    const auto secondo = std::find(primo + 1, rr.end(), "[DCaratt]");
    ASSERT_NE(secondo, rr.end());
    EXPECT_EQ(std::vector<std::string>(secondo, secondo + 5),
              (std::vector<std::string>{"[DCaratt]", "  ", "  ", "  ", "[Tit5]"}));
}

TEST(OutComb, AppliedCombinationsWithoutSeismicFormulaAndUnderAllowableStresses)
{
    {
        // Variant 0: the fifth block is the accidental one, never shown.
        Relazione r(DM96, 0);
        r.lavoroPiccolo();
        r.scrivi("current.krt", krtDiProva(3));
        r.scriviApplicate(
                 fileApplicate(2, 2, {blocco(0, 1), blocco(1, 1), blocco(2, 1), blocco(3, 1), blocco(5, 1)}));
        const DocumentoTesto d = r.documento();
        const auto t = titoli(d);
        EXPECT_TRUE(contiene(t, "Combinazioni SLE Quasi Permanenti"));
        EXPECT_FALSE(contiene(t, "Combinazioni SLD"));
        EXPECT_EQ(conTag(d, "DCaratt").size(), 5u);
        EXPECT_EQ(righeTabella(*conTag(d, "DCaratt").back()), righeAttese(3, 1, 2));
    }
    {
        Relazione r(DM96, 0, TENSIONI_AMMISSIBILI);
        r.lavoroPiccolo();
        r.scrivi("current.krt", krtDiProva(3));
        r.scriviApplicate(
                 fileApplicate(2, 2, {blocco(0, 2), blocco(1, 1), blocco(2, 1), blocco(3, 1)}));
        const DocumentoTesto d = r.documento();
        const auto t = titoli(d);
        EXPECT_TRUE(contiene(t, "Combinazioni TA"));
        EXPECT_TRUE(contiene(t, "Combinazioni TA: 1"));
        EXPECT_FALSE(contiene(t, "Combinazioni SLE Rare"));
        const auto tab = conTag(d, "DCaratt");
        ASSERT_EQ(tab.size(), 2u);
        EXPECT_EQ(righeTabella(*tab[1]), righeAttese(0, 2, 2));
    }
}

TEST(OutComb, AppliedFileWithFewerBlocksEndsWhereItEnds)
{
    Relazione r(NTC2018, 7);
    r.lavoroPiccolo();
    r.scrivi("current.krt", krtDiProva(3));
    r.scriviApplicate(fileApplicate(2, 2, {blocco(0, 1), blocco(1, 1)}));
    const DocumentoTesto d = r.documento();
    EXPECT_TRUE(r.msg.messaggi.empty());
    const auto t = titoli(d);
    EXPECT_TRUE(contiene(t, "Combinazioni SLE Rare"));
    EXPECT_FALSE(contiene(t, "Combinazioni SLE Frequenti"));
    EXPECT_EQ(conTag(d, "DCaratt").size(), 3u);
}

// A report of some lists only (the one that ends the data-to-report
// sequence shows SLU and SLD): the others have neither coefficient tables
// nor applied blocks, nor a share of the estimate, and stay in the job.
TEST(OutComb, AReportOfChosenListsShowsThoseOnlyAndKeepsTheOthersInTheJob)
{
    const ListeRelazione sluESld = ListeRelazione::sole({DatiCombiGlob::SLU, DatiCombiGlob::SLD});
    const struct
    {
        const char *caso;
        std::int32_t metodo, formula;
        ListeRelazione liste;
        std::vector<std::string> titoli; // coefficient tables, then applied blocks
    } casi[] = {
        {"all", STATI_LIMITE, 7, ListeRelazione::tutte(),
         {"Combinazioni SLU: 4", "Combinazioni SLE Frequenti: 4", "Combinazioni SLE Quasi Permanenti: 4",
          "Combinazioni SLE Rare: 4", "Combinazioni SLD: 4", "Combinazioni SLU Eccezionali: 4", "Combinazioni SLU",
          "Combinazioni SLE Rare", "Combinazioni SLE Frequenti", "Combinazioni SLE Quasi Permanenti",
          "Combinazioni SLD"}},
        {"SLU and SLD", STATI_LIMITE, 7, sluESld,
         {"Combinazioni SLU: 4", "Combinazioni SLD: 4", "Combinazioni SLU", "Combinazioni SLD"}},
        {"SLU and SLD, no seismic variant", STATI_LIMITE, 0, sluESld, {"Combinazioni SLU: 4", "Combinazioni SLU"}},
        {"SLU and SLD, allowable stresses", TENSIONI_AMMISSIBILI, 0, sluESld,
         {"Combinazioni TA: 4", "Combinazioni TA"}},
    };
    for (const auto &c : casi) {
        Relazione r(c.metodo == STATI_LIMITE ? NTC2018 : DM96, c.formula, c.metodo);
        r.lavoroPiccolo();
        r.l.modello().combinazioni.slu().eliminaTutti();
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
            for (int k = 0; k < 4; ++k)
                r.combinazione(l, {1.0 + l, 0, 1.5});
        r.scrivi("current.krt", krtDiProva(3));
        std::vector<Blocco> blocchi;
        for (std::size_t b = 0; b < blocchiCombinazioniApplicate(c.metodo, c.formula).size(); ++b)
            blocchi.push_back(blocco(int(b), 4));
        r.scriviApplicate(fileApplicate(2, 2, blocchi));
        const DocumentoTesto d = r.documento(c.liste);
        EXPECT_TRUE(r.msg.messaggi.empty()) << c.caso;
        std::vector<std::string> ottenuti;
        for (const std::string &t : titoli(d))
            if (t.rfind("Combinazioni S", 0) == 0 || t.rfind("Combinazioni T", 0) == 0)
                ottenuti.push_back(t);
        EXPECT_EQ(ottenuti, c.titoli) << c.caso;
        // The job keeps every list.
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
            EXPECT_EQ(r.l.modello().combinazioni.lista(l).contaElementi(), 4) << c.caso << " " << l;
        EXPECT_FALSE(r.l.contesto().isDirty()) << c.caso;
    }
    // The estimate counts the lists shown.
    Relazione r;
    r.lavoroPiccolo();
    for (int l = 1; l < DatiCombiGlob::kNumeroListe; ++l)
        for (int k = 0; k < 10; ++k)
            r.combinazione(l, {1.0, 0, 1.5});
    EXPECT_EQ(r.out.stimaRelazione().combinazioni, 51);
    EXPECT_EQ(r.out.stimaRelazione(sluESld).combinazioni, 11);
}

// When the lists shown are empty the report is that of a job without
// combinations, whatever the other lists hold.
TEST(OutComb, AReportWhoseChosenListsAreEmptyHasNoCombinationSections)
{
    Relazione r;
    r.tipo("Pp", CARICO_PP);
    r.condizione("G1", "Pp");
    r.combinazione(DatiCombiGlob::RARA, {1.0});
    r.scrivi("current.krt", krtDiProva(1));
    r.scriviApplicate(fileApplicate(2, 2, {blocco(0, 0), blocco(1, 1)}));
    const DocumentoTesto d = r.documento(ListeRelazione::sole({DatiCombiGlob::SLU, DatiCombiGlob::SLD}));
    std::vector<std::string> tag;
    for (const Tabella *t : tabelle(d))
        tag.push_back(t->tag);
    EXPECT_EQ(tag, (std::vector<std::string>{"Titolo4", "Titolo4", "TipCoeff", "Titolo4", "CondInd"}));
    EXPECT_TRUE(r.msg.messaggi.empty());
    EXPECT_EQ(r.l.modello().combinazioni.rara().contaElementi(), 1);
}

namespace {

// The applied combinations made by the characteristic-values dialog from
// the job as it stands, and "current.krt" as its OK writes it.
void applicaDalDialogo(Relazione &r, double base = 0.5)
{
    GrigliaValoriCaratt valori(r.l.modello().condizioni.nomi());
    valori.costruisciGriglia(3, 2, "N,Mx,My");
    valori.azzeraValori(3, 2, 2);
    for (int s = 0; s < 2; ++s)
        for (int c = 1; c <= valori.numCondizioni(); ++c)
            for (int j = 0; j < 3; ++j)
                valori.scriviNumero(valori.riga(s, c), j + 2, base + 100 * s + 10 * c + j, 2);
    const auto applicate = creaCombiApplicate(valori, r.l.modello(), r.l.contesto(), 3, 2, 2);
    ASSERT_TRUE(scriviFileValoriCaratteristici(r.l.contesto().cartellaLavoro() + "current.krt",
                                               valori.valori("Sollecitazioni trave", "N,Mx,My", 3, 2, 2)));
    ASSERT_TRUE(scriviFileCombinazioniApplicate(r.l.contesto().cartellaLavoro() + "combapplicate.int",
                                                applicate->contenutoFile(), applicate->origine()));
}

} // namespace

TEST(OutComb, AppliedCombinationsOfTheJobAsItStandsArePrinted)
{
    Relazione r;
    r.lavoroPiccolo();
    applicaDalDialogo(r);
    const DocumentoTesto d = r.documento();
    EXPECT_TRUE(r.msg.messaggi.empty());
    const auto tab = conTag(d, "DCaratt");
    ASSERT_EQ(tab.size(), 2u); // the values and the SLU block
    // SLU 1.3 G1 + 1.5 Q1, section 1, value N: 1.3 x 10.5 + 1.5 x 30.5.
    EXPECT_EQ(righeTabella(*tab[1])[1], "1|1|59.40|62.20|65.00");
}

// Combinations kept across a change of the method: the report says, by the
// method lines, above the coefficient tables and above the applied
// combinations, what they were made for; a job whose lists were made for its
// choice (or that records nothing) shows no such line.
TEST(OutComb, CombinationsMadeForAnotherMethodAreSaidToBeSo)
{
    const std::string avviso =
        " Attenzione: le combinazioni di carico riportate sono state create per: Stati limite - Norme Tecniche per le "
        "Costruzioni 2018, non per il metodo e la normativa adottati (Tensioni ammissibili); i loro coefficienti "
        "sono quelli di quella scelta.";
    for (const bool altra : {false, true}) {
        Relazione r;
        r.lavoroPiccolo();
        r.l.modello().combinazioni.impostaOrigineListe(SceltaCombinazioni{STATI_LIMITE, NTC2018, 7});
        if (altra) {
            {
                ParametriLavoro nuoviParametri = r.l.contesto().parametri();
                nuoviParametri.metodo = TENSIONI_AMMISSIBILI;
                r.l.contesto().impostaParametri(nuoviParametri);
            }
            r.l.modello().combinazioni.setMetodo(TENSIONI_AMMISSIBILI);
        }
        r.msg.svuota();
        applicaDalDialogo(r);
        r.msg.svuota();
        const auto righeDoc = righe(r.documento());
        const auto volte = std::count(righeDoc.begin(), righeDoc.end(), avviso);
        if (!altra) {
            EXPECT_EQ(volte, 0);
            continue;
        }
        EXPECT_EQ(volte, 3);
        // Right after the method line.
        const auto metodo = std::find(righeDoc.begin(), righeDoc.end(), " Metodo adottato: Tensioni ammissibili");
        ASSERT_NE(metodo, righeDoc.end());
        EXPECT_EQ(*(metodo + 1), avviso);
        // The list still shows under its heading, with its factors.
        EXPECT_TRUE(contiene(titoli(r.documento()), "Combinazioni TA: 1"));
    }
}

TEST(OutComb, AppliedCombinationsMadeFromOtherDataAreLeftOutAndTold)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Relazione &)> cambia;
        const char *motivo;
    } casi[] = {
        {"lists regenerated", [](Relazione &r) { r.combinazione(DatiCombiGlob::SLU, {1.0, 0, 1.5}); },
         "dopo che sono state create le combinazioni di carico sono cambiate"},
        {"a coefficient changed",
         [](Relazione &r) {
             for (const Combinazione2 k : r.l.modello().combinazioni.slu().combinazioni())
                 k.setCoeff(2, 1.05);
         },
         "le combinazioni di carico sono cambiate"},
        {"seismic variant",
         [](Relazione &r) {
             ParametriLavoro p = r.l.contesto().parametri();
             p.formulaSismica = 1;
             r.l.contesto().impostaParametri(p);
         },
         "la formula di combinazione sismica è cambiata"},
        {"method",
         [](Relazione &r) {
             {
                 ParametriLavoro nuoviParametri = r.l.contesto().parametri();
                 nuoviParametri.metodo = TENSIONI_AMMISSIBILI;
                 r.l.contesto().impostaParametri(nuoviParametri);
             }
             r.l.modello().combinazioni.setMetodo(TENSIONI_AMMISSIBILI);
         },
         "il metodo di calcolo è cambiato"},
        {"condition renamed", [](Relazione &r) { r.l.modello().condizioni.condizioneID(3)->setNome("Q2"); },
         "le condizioni di carico sono cambiate"},
        {"values closed with Cancel", [](Relazione &r) {
             const std::string attuali = leggiFile(r.l.contesto().cartellaLavoro() + "current.krt");
             applicaDalDialogo(r, 0.75);
             r.scrivi("current.krt", attuali);
         },
         "i valori caratteristici sono cambiati"},
        {"made before their origin was kept",
         [](Relazione &r) { ::unlink((r.l.contesto().cartellaLavoro() + "combapplicate.ori").c_str()); },
         "non risulta da quali dati sono state create"},
    };
    for (const Caso &c : casi) {
        Relazione r;
        r.lavoroPiccolo();
        applicaDalDialogo(r);
        c.cambia(r);
        const DocumentoTesto d = r.documento();
        EXPECT_EQ(conTag(d, "DCaratt").size(), 1u) << c.nome; // the values only
        EXPECT_FALSE(contiene(titoli(d), "Combinazioni di carico - Sollecitazioni trave.")) << c.nome;
        const auto rr = righe(d);
        const auto nota = std::find_if(rr.begin(), rr.end(), [](const std::string &t) {
            return t.find("Le combinazioni applicate ai valori caratteristici non sono riportate") != std::string::npos;
        });
        ASSERT_NE(nota, rr.end()) << c.nome;
        EXPECT_NE(nota->find(c.motivo), std::string::npos) << c.nome << ": " << *nota;
        ASSERT_EQ(r.msg.messaggi.size(), 1u) << c.nome;
        EXPECT_EQ(r.msg.messaggi[0].titolo, "Attenzione");
        EXPECT_TRUE(r.msg.contiene(c.motivo)) << c.nome;
        EXPECT_TRUE(r.msg.contiene("Crea combinazioni")) << c.nome;
        // Made again, they are printed.
        r.msg.messaggi.clear();
        applicaDalDialogo(r);
        const DocumentoTesto dopo = r.documento();
        EXPECT_EQ(conTag(dopo, "DCaratt").size(), 2u) << c.nome;
        EXPECT_TRUE(r.msg.messaggi.empty()) << c.nome;
    }
}

TEST(OutComb, SmallNegativeValuesPrintWithoutASign)
{
    Relazione r;
    r.lavoroPiccolo();
    r.scrivi("current.krt", fileKrt("T", "N,M", 2, 1, 3, 2, {-0.001, -0.004, 1, 2, 3, 4}));
    r.scriviApplicate(fileApplicate(2, 1, {{1, {-0.0049, -1e-9}}}));
    const DocumentoTesto d = r.documento();
    const auto tab = conTag(d, "DCaratt");
    ASSERT_EQ(tab.size(), 2u);
    // A typed value shows as the grid shows it: with the decimals that keep
    // it, never as "-0.00". An applied sum prints with the job's decimals.
    EXPECT_EQ(righeTabella(*tab[0])[1], "G1|1|-0.001|-0.004");
    EXPECT_EQ(righeTabella(*tab[1])[1], "1|1|0.00|0.00");
}

TEST(OutComb, MissingFilesLeaveTheirSectionsOutSilently)
{
    {
        Relazione r;
        r.lavoroPiccolo();
        r.scriviApplicate(fileApplicate(2, 2, {blocco(0, 1)}));
        const DocumentoTesto d = r.documento();
        EXPECT_TRUE(conTag(d, "DCaratt").empty());
        EXPECT_TRUE(r.msg.messaggi.empty());
    }
    {
        Relazione r;
        r.lavoroPiccolo();
        r.scrivi("current.krt", krtDiProva(3));
        const DocumentoTesto d = r.documento();
        EXPECT_EQ(conTag(d, "DCaratt").size(), 1u);
        EXPECT_FALSE(contiene(titoli(d), "Combinazioni di carico - Sollecitazioni trave."));
        EXPECT_TRUE(r.msg.messaggi.empty());
    }
}

TEST(OutComb, NoCombinationsNoCoefficientsValuesOrAppliedSections)
{
    Relazione r;
    r.tipo("Pp", CARICO_PP);
    r.condizione("G1", "Pp");
    r.scrivi("current.krt", krtDiProva(1));
    r.scriviApplicate(fileApplicate(2, 2, {blocco(0, 1)}));
    const DocumentoTesto d = r.documento();
    std::vector<std::string> tag;
    for (const Tabella *t : tabelle(d))
        tag.push_back(t->tag);
    EXPECT_EQ(tag, (std::vector<std::string>{"Titolo4", "Titolo4", "TipCoeff", "Titolo4", "CondInd"}));
    EXPECT_TRUE(r.msg.messaggi.empty());
}

// ---- bad files: a warning, the section left out, no crash ----

TEST(OutComb, BadCharacteristicValuesFileIsToldAndLeftOut)
{
    struct Caso
    {
        const char *nome;
        std::string bytes;
    } casi[] = {
        {"short head", std::string(1200, 'x')},
        {"values missing", fileKrt("T", "N", 2, 2, 3, 2, {1, 2, 3})},
        {"no values per section", fileKrt("T", "N", 0, 2, 3, 2, {})},
        {"negative count", fileKrt("T", "N", 2, -1, 3, 2, {})},
        {"a value no text with decimals shows", fileKrt("T", "N", 1, 1, 1, 2, {1e300})},
        {"a value that is no number", fileKrt("T", "N", 1, 1, 1, 2, {std::numeric_limits<double>::infinity()})},
    };
    for (const Caso &c : casi) {
        Relazione r;
        r.lavoroPiccolo();
        r.scrivi("current.krt", c.bytes);
        r.scriviApplicate(fileApplicate(2, 2, {blocco(0, 1)}));
        const DocumentoTesto d = r.documento();
        EXPECT_TRUE(conTag(d, "DCaratt").empty()) << c.nome;
        ASSERT_EQ(r.msg.messaggi.size(), 1u) << c.nome;
        EXPECT_EQ(r.msg.messaggi[0].titolo, "Attenzione");
        EXPECT_TRUE(r.msg.contiene(r.l.contesto().cartellaLavoro() + "current.krt")) << c.nome;
        // The rest of the report is there.
        EXPECT_EQ(conTag(d, "CoeCmb").size(), 1u) << c.nome;
    }
}

TEST(OutComb, BadAppliedCombinationsFileIsToldAndLeftOut)
{
    struct Caso
    {
        const char *nome;
        std::string bytes;
    } casi[] = {
        {"short head", std::string(6, '\0')},
        {"block cut short", fileApplicate(2, 2, {blocco(0, 2)}).substr(0, 40)},
        {"no values", fileApplicate(0, 2, {{3, {}}})},
        {"negative count", fileApplicate(2, 2, {{-1, {}}})},
    };
    for (const Caso &c : casi) {
        Relazione r;
        r.lavoroPiccolo();
        r.scrivi("current.krt", krtDiProva(3));
        r.scrivi("combapplicate.int", c.bytes);
        const DocumentoTesto d = r.documento();
        EXPECT_EQ(conTag(d, "DCaratt").size(), 1u) << c.nome; // the values only
        EXPECT_FALSE(contiene(titoli(d), "Combinazioni di carico - Sollecitazioni trave.")) << c.nome;
        ASSERT_EQ(r.msg.messaggi.size(), 1u) << c.nome;
        EXPECT_TRUE(r.msg.contiene(r.l.contesto().cartellaLavoro() + "combapplicate.int")) << c.nome;
    }
}

// ---- section switches ----

TEST(OutComb, SectionSwitches)
{
    struct Caso
    {
        const char *nome;
        std::uint8_t OpzioniProgramma::*opzione;
        std::vector<std::string> tag;
    } casi[] = {
        {"all on", nullptr,
         {"Titolo4", "Titolo4", "TipCoeff", "Titolo4", "CondInd", "Titolo4", "Tit5", "CoeCmb", "Tit5", "DCaratt",
          "Tit5", "Tit5", "DCaratt"}},
        {"title block", &OpzioniProgramma::stampaIntestazione,
         {"Titolo4", "TipCoeff", "Titolo4", "CondInd", "Titolo4", "Tit5", "CoeCmb", "Tit5", "DCaratt", "Tit5",
          "Tit5", "DCaratt"}},
        {"load types", &OpzioniProgramma::stampaTipologie,
         {"Titolo4", "Titolo4", "CondInd", "Titolo4", "Tit5", "CoeCmb", "Tit5", "DCaratt", "Tit5", "Tit5",
          "DCaratt"}},
        {"conditions", &OpzioniProgramma::stampaCondizioni,
         {"Titolo4", "Titolo4", "TipCoeff", "Titolo4", "Tit5", "CoeCmb", "Tit5", "DCaratt", "Tit5", "Tit5",
          "DCaratt"}},
        {"coefficients", &OpzioniProgramma::stampaCoefficienti,
         {"Titolo4", "Titolo4", "TipCoeff", "Titolo4", "CondInd", "Tit5", "DCaratt", "Tit5", "Tit5", "DCaratt"}},
        {"values", &OpzioniProgramma::stampaValoriCaratt,
         {"Titolo4", "Titolo4", "TipCoeff", "Titolo4", "CondInd", "Titolo4", "Tit5", "CoeCmb", "Tit5", "Tit5",
          "DCaratt"}},
        {"applied", &OpzioniProgramma::stampaCombApplicate,
         {"Titolo4", "Titolo4", "TipCoeff", "Titolo4", "CondInd", "Titolo4", "Tit5", "CoeCmb", "Tit5",
          "DCaratt"}},
    };
    for (const Caso &c : casi) {
        Relazione r;
        r.lavoroPiccolo();
        r.scrivi("current.krt", krtDiProva(3));
        r.scriviApplicate(fileApplicate(2, 2, {blocco(0, 1)}));
        if (c.opzione) {
            OpzioniProgramma o = r.l.contesto().opzioni();
            o.*c.opzione = 0;
            r.l.contesto().impostaOpzioni(o);
        }
        std::vector<std::string> tag;
        const DocumentoTesto doc = r.documento();
        for (const Tabella *t : tabelle(doc))
            tag.push_back(t->tag);
        EXPECT_EQ(tag, c.tag) << c.nome;
    }
}

TEST(OutComb, AllSectionsOffLeaveTheMethodLinesOnly)
{
    Relazione r;
    r.lavoroPiccolo();
    r.scrivi("current.krt", krtDiProva(3));
    OpzioniProgramma o = r.l.contesto().opzioni();
    o.stampaIntestazione = o.stampaTipologie = o.stampaCondizioni = o.stampaCoefficienti = o.stampaValoriCaratt =
        o.stampaCombApplicate = 0;
    r.l.contesto().impostaOpzioni(o);
    EXPECT_EQ(righe(r.documento()),
              (std::vector<std::string>{" ", " Metodo adottato: Stati limite",
                                        " Normativa adottata: Norme Tecniche per le Costruzioni 2018 (D.M. "
                                        "17/01/18)",
                                        " ", "  "}));
}

// ---- the file and the editor ----

namespace {

// What a word processor needs of an RTF file, checked on its bytes with no
// reader: one group from the first byte to the end, opened by \\rtf1 and
// the character set, the font and colour tables and the page before the
// first paragraph, seven-bit bytes only (the rest is escaped), and table
// rows that end, each with as many cells as it defines.
::testing::AssertionResult rtfBenFormato(const std::string &rtf)
{
    if (rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0) != 0)
        return ::testing::AssertionFailure() << "no RTF header";
    int livello = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(rtf[i]);
        if (c >= 0x80)
            return ::testing::AssertionFailure() << "an eight-bit byte at " << i;
        if (c == '\\') {
            ++i; // an escaped brace or backslash, or a control word's first letter
        } else if (c == '{') {
            ++livello;
        } else if (c == '}' && --livello == 0 && rtf.find_first_not_of("\r\n", i + 1) != std::string::npos) {
            return ::testing::AssertionFailure() << "text after the document's group, at " << i;
        }
        if (livello < 0)
            return ::testing::AssertionFailure() << "a group closed twice, at " << i;
    }
    if (livello != 0)
        return ::testing::AssertionFailure() << livello << " groups left open";
    const std::size_t testo = rtf.find("\\pard");
    for (const char *intestazione : {"{\\fonttbl", "{\\colortbl;", "\\paperw11906\\paperh16838"})
        if (rtf.find(intestazione) >= testo)
            return ::testing::AssertionFailure() << intestazione << " missing before the text";
    // A control word ends at the first character that is not a letter.
    auto conta = [&](std::size_t da, std::size_t a, std::string_view parola) {
        int n = 0;
        for (std::size_t p = rtf.find(parola, da); p < a; p = rtf.find(parola, p + 1))
            n += !std::isalpha(static_cast<unsigned char>(rtf[p + parola.size()]));
        return n;
    };
    int righe = 0;
    for (std::size_t p = rtf.find("\\trowd"); p != std::string::npos; p = rtf.find("\\trowd", p + 1), ++righe) {
        std::size_t fine = rtf.find("\\row", p + 1);
        while (fine != std::string::npos && std::isalpha(static_cast<unsigned char>(rtf[fine + 4])))
            fine = rtf.find("\\row", fine + 1);
        if (fine == std::string::npos || rtf.find("\\trowd", p + 1) < fine)
            return ::testing::AssertionFailure() << "row " << righe << " does not end";
        if (conta(p, fine, "\\cellx") != conta(p, fine, "\\cell"))
            return ::testing::AssertionFailure() << "row " << righe << ": " << conta(p, fine, "\\cellx")
                                                 << " cells defined, " << conta(p, fine, "\\cell") << " written";
    }
    if (righe == 0)
        return ::testing::AssertionFailure() << "no table";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(OutComb, WritesRelazRtfThatAWordProcessorCanRead)
{
    Relazione r;
    r.lavoroPiccolo();
    r.scrivi("current.krt", krtDiProva(3));
    r.scriviApplicate(fileApplicate(2, 2, {blocco(0, 1)}));
    ASSERT_EQ(r.out.scriviRtf(OutComb::RELAZIONE), 1);
    EXPECT_EQ(r.out.percorsoRelazione(OutComb::RELAZIONE), r.l.contesto().cartellaLavoro() + "Relaz.rtf");
    const std::string rtf = leggiFile(r.l.contesto().cartellaLavoro() + "Relaz.rtf");
    EXPECT_TRUE(rtfBenFormato(rtf));
    // Fragments written out by hand: a title in its shaded box, a line of
    // text runs, a heading row and a row of values of a table (the cells
    // after the first take its formatting), a character beyond ASCII.
    const char *const frammenti[] = {
        "\\brdrr\\brdrs\\brdrw15\\brdrcf1\\brsp28\\cbpat4\\f0\\fs24 {\\f0\\fs24\\cf1 Combinazioni: ponte}"
        "\\par\n",
        "\\pard\\plain\\keepn\\ql\\f0\\fs20 {\\f0\\fs20\\cf1  }{\\f0\\fs20\\cf1 Metodo adottato: Stati limite}\\par\n",
        "{\\f0\\fs24\\cf1 Progetto di una villa a Cant\\u249\\'f9}\\par\n",
        "\\pard\\plain\\intbl\\keepn\\qc\\f0\\fs16\\cf1 Nome\\cell\nDescrizione\\cell\nTipo\\cell\nTVar\\cell\n",
        "\\pard\\plain\\intbl\\keepn\\qc\\f0\\fs16\\cf1 Condizione\\cell\n"
        "sez\\cell\nN\\cell\nMx\\cell\nMy\\cell\n\\row\n",
        "\\pard\\plain\\intbl\\keepn\\qc\\f0\\fs16\\cf1 G1\\cell\n1\\cell\n0.50\\cell\n1.50\\cell\n2.50\\cell\n\\row\n",
        "\\pard\\plain\\intbl\\keepn\\qc\\f0\\fs16\\cf1 G1\\cell\n1.30\\cell\n",
    };
    for (const char *f : frammenti)
        EXPECT_NE(rtf.find(f), std::string::npos) << f;
    EXPECT_TRUE(r.msg.messaggi.empty());
    // Kind 1 is the same document as "Ris.rtf".
    ASSERT_EQ(r.out.scriviRtf(OutComb::RISULTATI), 1);
    EXPECT_EQ(leggiFile(r.l.contesto().cartellaLavoro() + "Ris.rtf"), rtf);
}

TEST(OutComb, SaveFailureIsToldAndNothingIsOpened)
{
    Relazione r;
    r.lavoroPiccolo();
    r.l.contesto().impostaCartellaLavoro(r.dir.file("manca.lav/"));
    r.out.stampaRelazione();
    ASSERT_EQ(r.msg.messaggi.size(), 1u);
    EXPECT_EQ(r.msg.messaggi[0].titolo, "Errore");
    EXPECT_TRUE(r.msg.contiene("Impossibile scrivere il file: " + r.l.contesto().cartellaLavoro() + "Relaz.rtf."));
    EXPECT_TRUE(r.finestre.avvii.empty());
    EXPECT_FALSE(esisteFile(r.l.contesto().cartellaLavoro() + "Relaz.rtf"));
}

TEST(OutComb, SaveFailureKeepsThePreviousReport)
{
    Relazione r;
    r.lavoroPiccolo();
    const std::string percorso = r.l.contesto().cartellaLavoro() + "Relaz.rtf";
    scriviFile(percorso, "old report");
    ::chmod(r.l.contesto().cartellaLavoro().c_str(), 0555);
    ::chmod(r.dir.path().c_str(), 0755);
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        return r.out.scriviRtf(OutComb::RELAZIONE) == 0 && m.messaggi.size() == 1 && m.contiene(percorso) &&
               leggiFile(percorso) == "old report";
    });
    ::chmod(r.l.contesto().cartellaLavoro().c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leggiFile(percorso), "old report");
}

// A report whose file cannot be started is told at once and not composed:
// the values file it would have found unreadable is not told as well.
TEST(OutComb, AFileThatCannotBeStartedIsToldBeforeComposing)
{
    Relazione r;
    r.lavoroPiccolo();
    r.scrivi("current.krt", "non un file di valori");
    const std::string cartella = r.l.contesto().cartellaLavoro();
    const std::string percorso = cartella + "Relaz.rtf";
    ::chmod(cartella.c_str(), 0555);
    ::chmod(r.dir.path().c_str(), 0755);
    const bool ok = eseguiSenzaPrivilegi([&] {
        MessaggiRegistrati m;
        return r.out.scriviRtf(OutComb::RELAZIONE) == 0 && m.messaggi.size() == 1 &&
               m.contiene("Impossibile scrivere il file: " + percorso + ".");
    });
    ::chmod(cartella.c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(esisteFile(percorso));
}

namespace {

// The open job, whose model cannot be had once `chiamateSane` calls have
// had it: a report composed over it stops half-way.
struct LavoroCheSiGuasta : LavoroAperto
{
    LavoroAperto &vero;
    int chiamateSane = -1; // -1: never fails
    explicit LavoroCheSiGuasta(LavoroAperto &l) : vero(l) {}
    ContestoLavoro &contesto() override { return vero.contesto(); }
    ModelloLavoro &modelloLavoro() override
    {
        if (chiamateSane == 0)
            throw std::runtime_error("modello non disponibile");
        if (chiamateSane > 0)
            --chiamateSane;
        return vero.modelloLavoro();
    }
    InterfacciaLavoro *interfaccia() const override { return vero.interfaccia(); }
    bool scriviConfigurazione() override { return vero.scriviConfigurazione(); }
    void apriConEditor(const std::string &file) override { vero.apriConEditor(file); }
};

} // namespace

// An estimate that stops half-way leaves the reports after it as they
// were: the next one still tells what it leaves out.
TEST(OutComb, AnEstimateCutShortLeavesTheNextReportItsWarnings)
{
    Relazione r;
    r.lavoroPiccolo();
    r.scrivi("current.krt", "non un file di valori");
    LavoroCheSiGuasta lavoro(r.l);
    OutComb out(lavoro);
    lavoro.chiamateSane = 1; // the count of the combinations, then composing
    EXPECT_THROW(out.stimaRelazione(), std::runtime_error);
    lavoro.chiamateSane = -1;
    ASSERT_EQ(out.scriviRtf(OutComb::RELAZIONE), 1);
    ASSERT_EQ(r.msg.messaggi.size(), 1u);
    EXPECT_NE(r.msg.messaggi[0].testo.find("non contiene valori caratteristici validi"), std::string::npos)
        << r.msg.messaggi[0].testo;
}

TEST(OutComb, OpensTheReportWithTheConfiguredEditor)
{
    {
        // Kind 3: the desktop's application for RTF.
        Relazione r;
        r.out.stampaRelazione();
        EXPECT_EQ(r.finestre.avvii, std::vector<std::string>{"apri " + r.l.contesto().cartellaLavoro() + "Relaz.rtf"});
        EXPECT_TRUE(r.msg.messaggi.empty());
    }
    {
        // Kind 2: the program of the options, with the report as its argument.
        Relazione r;
        {
            OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
            nuoveOpzioni.tipoEditor = 2;
            nuoveOpzioni.percorsoEditor = r.dir.file("scrivi");
            r.l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        scriviFile(r.l.contesto().opzioni().percorsoEditor, "#!/bin/sh\n");
        r.out.stampaRelazione();
        EXPECT_EQ(r.finestre.avvii,
                  std::vector<std::string>{r.l.contesto().opzioni().percorsoEditor + " [" + r.l.contesto().cartellaLavoro() + "Relaz.rtf]"});
        EXPECT_TRUE(r.msg.messaggi.empty());
    }
    {
        // An editor that is not there: error 10341, nothing started.
        Relazione r;
        {
            OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
            nuoveOpzioni.tipoEditor = 2;
            nuoveOpzioni.percorsoEditor = r.dir.file("non-ce");
            r.l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        r.out.stampaRelazione();
        EXPECT_TRUE(r.finestre.avvii.empty());
        ASSERT_EQ(r.msg.messaggi.size(), 1u);
        EXPECT_EQ(r.msg.messaggi[0].testo,
                  "Editor non trovato nella directory indicata. Modificare la configurazione e riprovare");
        EXPECT_TRUE(esisteFile(r.l.contesto().cartellaLavoro() + "Relaz.rtf"));
    }
    {
        // An editor that does not start: told, with the report's full path.
        Relazione r;
        {
            OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
            nuoveOpzioni.tipoEditor = 2;
            nuoveOpzioni.percorsoEditor = r.dir.file("scrivi");
            r.l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        scriviFile(r.l.contesto().opzioni().percorsoEditor, "");
        r.finestre.avvioRiesce = false;
        r.out.stampaRelazione();
        ASSERT_EQ(r.msg.messaggi.size(), 1u);
        EXPECT_TRUE(r.msg.contiene(r.l.contesto().cartellaLavoro() + "Relaz.rtf"));
    }
}

// ---- the report as a word processor lays it out ----

// A job of the widest layout (NTC 2005: 18 columns of load types) with
// characteristic values whose labels carry Greek letters, page numbers on:
// in the RTF file every row is kept whole, the header rows repeat, cells
// have a small padding, every text without blanks fits its cell and its
// padding on one line at its font's own metrics, the title boxes are
// bordered paragraphs kept with what follows, the Greek letters are Unicode in the text font
// and the page number is a field in the footer.
TEST(OutComb, TheFileLaysOutAsAFinishedDocument)
{
    Relazione r(NTC2005, 1);
    r.lavoroPiccolo();
    r.tipo("G2", CARICO_PERM);
    r.tipo("Temp", CARICO_VAR).sottoTipo = VAR_TERMICO;
    for (int k = 0; k < 25; ++k)
        r.combinazione(DatiCombiGlob::SLU, {1.3, -1.0, 1.5});
    {
        OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
        nuoveOpzioni.numeraPagine = 1;
        nuoveOpzioni.primaPagina = 4;
        r.l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    std::vector<double> v;
    for (int i = 0; i < 3 * 3 * 6; ++i)
        v.push_back(-12345.678 + i);
    r.scrivi("current.krt", fileKrt("Sollecitazioni", "N \xA5t \xA5s Mx My Mt", 6, 3, 3, 3, v));
    std::vector<double> a(std::size_t(26 * 3 * 6), -98765.4321);
    r.scriviApplicate(fileApplicate(6, 3, {{26, a}}));
    ASSERT_EQ(r.out.scriviRtf(OutComb::RELAZIONE), 1);
    const DocumentoLetto d = leggiRtf(leggiFile(r.l.contesto().cartellaLavoro() + "Relaz.rtf"));
    ASSERT_TRUE(d.valido()) << d.errore;

    for (const FontRtf &f : d.font)
        EXPECT_NE(f.charset, 2) << f.nome; // no Symbol font
    const std::string testo = d.testo();
    EXPECT_NE(testo.find("N|\xCF\x84|\xCF\x83|Mx|My|Mt|"), std::string::npos) << testo; // N τ σ Mx My Mt
    EXPECT_EQ(testo.find("\xC2\xA5"), std::string::npos);
    EXPECT_NE(testo.find("gamma favorevole e sfavorevole"), std::string::npos);

    ASSERT_EQ(d.piePagina.size(), 1u);
    EXPECT_EQ(d.primaPagina, 4);
    bool numero = false;
    for (const RunRtf &run : d.piePagina[0].run)
        numero = numero || run.campo == "PAGE";
    EXPECT_TRUE(numero);

    int intestazioni = 0, righe = 0, controllate = 0, tabelle = 0;
    const long pagina = d.larghezzaTesto();
    int riquadri = 0;
    bool precedenteRiga = false;
    for (const ElementoRtf &e : d.elementi) {
        const bool primaRiga = e.riga && !precedenteRiga;
        precedenteRiga = e.riga;
        if (primaRiga) {
            // Every table begins with its heading row.
            ++tabelle;
            EXPECT_TRUE(e.rigaTabella.intestazione) << e.rigaTabella.celle.at(0).testo();
        }
        if (!e.riga) {
            if (e.paragrafo.bordi > 0) {
                ++riquadri;
                EXPECT_EQ(e.paragrafo.bordi, 4) << e.paragrafo.testo();
                EXPECT_TRUE(e.paragrafo.conSeguente) << e.paragrafo.testo();
            }
            continue;
        }
        ++righe;
        const RigaRtf &riga = e.rigaTabella;
        EXPECT_TRUE(riga.intera);
        EXPECT_EQ(riga.paddingSinistro, 28);
        EXPECT_EQ(riga.paddingDestro, 28);
        EXPECT_EQ(riga.gap, 28);
        intestazioni += riga.intestazione;
        EXPECT_LE(riga.celle.back().bordoDestro, pagina);
        long sinistra = 0;
        for (const CellaRtf &c : riga.celle) {
            const long larghezza = c.bordoDestro - sinistra;
            sinistra = c.bordoDestro;
            for (const ParagrafoRtf &p : c.paragrafi) {
                const std::string t = p.testo();
                if (t.empty() || t.find(' ') != std::string::npos)
                    continue; // a text with blanks may wrap between words
                long l = 0;
                for (const RunRtf &run : p.run) {
                    const StileTesto s{d.font.at(std::size_t(run.font)).nome, run.dimensione / 2,
                                       std::uint8_t(run.grassetto ? 1 : 0), 0};
                    l += larghezzaTesto(run.testo, s, StimaTesto::Nominale);
                }
                EXPECT_GE(larghezza, l + 30 + riga.paddingSinistro + riga.paddingDestro) << t;
                ++controllate;
            }
        }
    }
    // Three header rows of load types, one each of the conditions, of the
    // two blocks of 19 coefficients, of the values and of the two pieces of
    // the applied block (78 rows).
    EXPECT_EQ(tabelle, 1 + 1 + 2 + 1 + 2);
    EXPECT_EQ(intestazioni, 3 + 1 + 2 + 1 + 2);
    EXPECT_GT(righe, 100);
    EXPECT_GT(controllate, 900);
    EXPECT_GT(riquadri, 5);
}

// ---- characteristic values as the job holds them ----

// Every count the file holds is read: more decimals than the dialog's
// field takes are shown as 15, more conditions than the job has print
// their positions.
TEST(OutComb, CharacteristicValuesOfEveryCountTheFileHolds)
{
    {
        Relazione r;
        r.lavoroPiccolo();
        {
            OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
            nuoveOpzioni.stampaCombApplicate = 0;
            r.l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        r.scrivi("current.krt", fileKrt("T", "N", 1, 1, 1, 100000, {1.0}));
        const DocumentoTesto d = r.documento();
        const auto tab = conTag(d, "DCaratt");
        ASSERT_EQ(tab.size(), 1u);
        EXPECT_EQ(righeTabella(*tab[0]), (std::vector<std::string>{"Condizione|sez|N", "G1|1|1.000000000000000"}));
        EXPECT_TRUE(r.msg.messaggi.empty());
    }
    Relazione r;
    r.lavoroPiccolo();
    {
        OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
        nuoveOpzioni.stampaCombApplicate = 0;
        r.l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    r.scrivi("current.krt", fileKrt("T", "N", 1, 1, 51, 2, std::vector<double>(51, 1.0)));
    const DocumentoTesto d = r.documento();
    const auto tab = conTag(d, "DCaratt");
    ASSERT_EQ(tab.size(), 1u);
    const std::vector<std::string> righe = righeTabella(*tab[0]);
    ASSERT_EQ(righe.size(), 52u);
    EXPECT_EQ(righe[3], "Q1|1|1.00");
    EXPECT_EQ(righe[51], "(51)|1|1.00");
}

// Each value is printed as the dialog's grid shows it, kept and applied:
// with the job's decimals, or with more when those would change it.
TEST(OutComb, CharacteristicValuesPrintedByTheGridsRule)
{
    Relazione r;
    r.lavoroPiccolo();
    {
        OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
        nuoveOpzioni.stampaCombApplicate = 0;
        r.l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    r.scrivi("current.krt", fileKrt("T", "N,M", 2, 1, 3, 2, {7.126, 7.13, 3, -0.004, 12.5, 0.1}));
    const DocumentoTesto d = r.documento();
    const auto tab = conTag(d, "DCaratt");
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(righeTabella(*tab[0]), (std::vector<std::string>{"Condizione|sez|N|M", "G1|1|7.126|7.13",
                                                               "EX|1|3.00|-0.004", "Q1|1|12.50|0.10"}));
}

// The rows follow their conditions: moved in the conditions editor, each
// condition's values go with it, also before the job is saved; values
// accepted in the dialog and not yet saved are the job's values.
TEST(OutComb, CharacteristicValuesFollowTheirConditions)
{
    Relazione r;
    r.lavoroPiccolo();
    {
        OpzioniProgramma nuoveOpzioni = r.l.contesto().opzioni();
        nuoveOpzioni.stampaCombApplicate = 0;
        r.l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    r.scrivi("current.krt", fileKrt("T", "N", 1, 1, 3, 2, {10, 20, 30}));
    std::vector<DatiCondizione> c = r.l.modello().condizioni.datiCondizioni();
    ASSERT_TRUE(r.l.modello().condizioni.sostituisciCondizioni({c[2], c[0], c[1]}));
    r.l.modello().condizioni.assegnaTipologie();
    {
        const DocumentoTesto d = r.documento();
        const auto tab = conTag(d, "DCaratt");
        ASSERT_EQ(tab.size(), 1u);
        EXPECT_EQ(righeTabella(*tab[0]),
                  (std::vector<std::string>{"Condizione|sez|N", "Q1|1|30.00", "G1|1|10.00", "EX|1|20.00"}));
    }
    ValoriCaratteristici v;
    std::string errore;
    ASSERT_EQ(valoriLavoro(r.l.contesto(), r.l.modello().condizioni, v, errore), StatoValori::letti);
    v.valore(0, 1, 0) = 11;
    ASSERT_TRUE(accettaValori(r.l.modello().condizioni, v));
    const DocumentoTesto d = r.documento();
    const auto tab = conTag(d, "DCaratt");
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(righeTabella(*tab[0]),
              (std::vector<std::string>{"Condizione|sez|N", "Q1|1|30.00", "G1|1|11.00", "EX|1|20.00"}));
}

// A report of more than a few thousand combinations: the user is told how
// large it will be and chooses; No writes nothing and leaves the old
// report, Yes writes it.
TEST(OutComb, LargeReportAsksBeforeWriting)
{
    Relazione r;
    r.lavoroPiccolo();
    for (long k = 0; k < OutComb::kSogliaDomanda; ++k)
        r.combinazione(DatiCombiGlob::SLU, {1.3, double(k % 3), 1.5});
    const std::string percorso = r.out.percorsoRelazione(OutComb::RELAZIONE);
    scriviFile(percorso, "vecchia relazione");

    const OutComb::StimaRelazione stima = r.out.stimaRelazione();
    EXPECT_EQ(stima.combinazioni, OutComb::kSogliaDomanda + 1);
    EXPECT_GT(stima.pagine, 10);

    r.msg.rispondi(IDNO);
    EXPECT_EQ(r.out.scriviRtf(OutComb::RELAZIONE), 0);
    ASSERT_EQ(r.msg.messaggi.size(), 1u);
    const MessaggioRegistrato &domanda = r.msg.messaggi[0];
    EXPECT_EQ(domanda.flags & 0xF, unsigned(MB_YESNO));
    EXPECT_NE(domanda.testo.find("5001 combinazioni"), std::string::npos) << domanda.testo;
    EXPECT_NE(domanda.testo.find(" MB"), std::string::npos);
    EXPECT_NE(domanda.testo.find(formatta("circa %ld pagine", stima.pagine)), std::string::npos);
    EXPECT_EQ(leggiFile(percorso), "vecchia relazione");

    r.msg.rispondi(IDYES);
    EXPECT_EQ(r.out.scriviRtf(OutComb::RELAZIONE), 1);
    EXPECT_EQ(r.msg.messaggi.size(), 2u);
    const std::string scritto = leggiFile(percorso);
    EXPECT_EQ(scritto.rfind("{\\rtf1", 0), 0u);
    // The estimate is of the right order.
    EXPECT_GT(stima.megabyte * 1e6, double(scritto.size()) / 3);
    EXPECT_LT(stima.megabyte * 1e6, double(scritto.size()) * 3);
}

// A small report is written without a question.
TEST(OutComb, SmallReportAsksNothing)
{
    Relazione r;
    r.lavoroPiccolo();
    EXPECT_EQ(r.out.scriviRtf(OutComb::RELAZIONE), 1);
    EXPECT_TRUE(r.msg.messaggi.empty());
}
