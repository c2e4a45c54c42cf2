// Large report tables written in blocks of columns and pieces of rows: no
// text wider than its column, every block repeating its label columns,
// every piece beginning with its heading row (and its title), and the
// report written into its file as it is composed, all or nothing.
#include "base/Messaggi.h"
#include "platform/Formato.h"
#include "platform/MisuraTesto.h"
#include "platform/ScrittoreRtf.h"
#include "report/FileRtf.h"
#include "support/CartellaTemporanea.h"
#include "support/DiscoPieno.h"
#include "support/LettoreRtf.h"
#include "support/MessaggiRegistrati.h"
#include "support/TabelleDocumento.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// A values table as the report makes it: "Condizione", "sez", then n
// values per section, wide negative numbers among them.
TabellaAPezzi tabellaValori(int n, std::size_t righe)
{
    TabellaAPezzi t;
    t.colonneEtichetta = 2;
    t.intestazione = {"Condizione", "sez"};
    for (int j = 0; j < n; ++j)
        t.intestazione.push_back(formatta("V%d", j + 1));
    t.righe = righe;
    t.testo = [](std::size_t r, std::size_t c) {
        if (c == 0)
            return formatta("Condizione%d", int(r % 32) + 1);
        if (c == 1)
            return formatta("%d", int(r / 32) + 1);
        return formatta("%.2f", -183833.66 + double(r * 7 + c));
    };
    t.larghezze = {11, 4, 4};
    t.titolo = "Sollecitazioni";
    t.tag = "DCaratt";
    return t;
}

OpzioniProgramma opzioniCon(const char *font, int dimensione)
{
    OpzioniProgramma o;
    for (FontRelazione &f : o.fontRelazione) {
        f.nome = font;
        f.dimensione = dimensione;
    }
    return o;
}

} // namespace

// Values per section x font and size: every cell's text (measured on the
// safe side, with the cell's padding and lines) fits its column, no block
// is wider than the page, every block begins with "Condizione" and "sez",
// and the blocks hold every value column once, in order.
TEST(TabellaAPezzi, NoTextIsWiderThanItsColumn)
{
    for (const char *font : {"Times New Roman", "Arial"})
        for (int n : {16, 20, 33, 50})
            for (int dimensione : {8, 10, 11, 12, 14}) {
                SCOPED_TRACE(formatta("%s %d pt, %d values", font, dimensione, n));
                const OpzioniProgramma o = opzioniCon(font, dimensione);
                FileRtf rtf(o, "non-scritto.rtf");
                const TabellaAPezzi t = tabellaValori(n, 40);
                rtf.scriviTabellaAPezzi(t);
                const DocumentoTesto &d = rtf.documento();
                std::vector<std::string> valoriVisti;
                for (const Tabella *x : tabelleConTag(d, "DCaratt")) {
                    ASSERT_EQ(x->larghezzeFisse.size(), std::size_t(x->colonne()));
                    long totale = 0;
                    for (long l : x->larghezzeFisse)
                        totale += l;
                    EXPECT_LE(totale, d.larghezzaTesto());
                    EXPECT_EQ(testoCella(x->cella(0, 0)), "Condizione");
                    EXPECT_EQ(testoCella(x->cella(0, 1)), "sez");
                    for (int r = 0; r < x->righe(); ++r)
                        for (int c = 0; c < x->colonne(); ++c) {
                            const Cella &cella = x->cella(r, c);
                            const StileTesto &stile = d.stili[std::size_t(cella.paragrafi.at(0).stileMarca)];
                            const long serve =
                                larghezzaTesto(testoCella(cella), stile, StimaTesto::Prudente) + kSpazioColonnaRtf;
                            EXPECT_LE(serve, x->larghezzeFisse[std::size_t(c)]) << testoCella(cella);
                        }
                    if (x->righe() > 1 && testoCella(x->cella(1, 0)) == "Condizione1")
                        for (int c = 2; c < x->colonne(); ++c)
                            valoriVisti.push_back(testoCella(x->cella(0, c)));
                }
                std::vector<std::string> attesi(t.intestazione.begin() + 2, t.intestazione.end());
                EXPECT_EQ(valoriVisti, attesi);
                EXPECT_GT(tabelleConTag(d, "DCaratt").size(), 1u); // such tables never fit one page
            }
}

// Every piece begins with the heading row (marked as the heading for
// Word), after its title ("(segue)" from the second piece on); its rows
// stay together, no more of them than fit a page; the pieces hold every
// row once, in order.
TEST(TabellaAPezzi, EveryPieceBeginsWithItsHeadingRow)
{
    for (int dimensione : {8, 10, 14}) {
        SCOPED_TRACE(dimensione);
        const OpzioniProgramma o = opzioniCon("Times New Roman", dimensione);
        FileRtf rtf(o, "non-scritto.rtf");
        const std::size_t righe = 500;
        rtf.scriviTabellaAPezzi(tabellaValori(3, righe));
        const DocumentoTesto &d = rtf.documento();
        std::vector<std::string> titoli, righeViste;
        for (const auto &e : d.elementi()) {
            const auto *x = std::get_if<Tabella>(&e);
            if (!x)
                continue;
            if (x->tag == "Tit5") {
                titoli.push_back(testoCella(x->cella(0, 0)));
                continue;
            }
            EXPECT_EQ(x->righeIntestazione, 1);
            EXPECT_EQ(testoCella(x->cella(0, 0)), "Condizione");
            EXPECT_EQ(testoCella(x->cella(0, 2)), "V1");
            EXPECT_LE(x->righe() - 1, rtf.righePerPezzo());
            for (int r = 0; r < x->righe(); ++r) {
                if (r > 0)
                    righeViste.push_back(testoCella(x->cella(r, 0)) + "/" + testoCella(x->cella(r, 1)));
                for (int c = 0; c < x->colonne(); ++c)
                    EXPECT_EQ(x->cella(r, c).paragrafi.at(0).conSeguente, r + 1 < x->righe());
            }
            // The piece follows its title.
            ASSERT_FALSE(titoli.empty());
        }
        const std::size_t pezzi = (righe + std::size_t(rtf.righePerPezzo()) - 1) / std::size_t(rtf.righePerPezzo());
        ASSERT_EQ(titoli.size(), pezzi);
        EXPECT_EQ(titoli[0], "Sollecitazioni");
        for (std::size_t i = 1; i < titoli.size(); ++i)
            EXPECT_EQ(titoli[i], "Sollecitazioni (segue)");
        ASSERT_EQ(righeViste.size(), righe);
        for (std::size_t r = 0; r < righe; ++r)
            EXPECT_EQ(righeViste[r], formatta("Condizione%d/%d", int(r % 32) + 1, int(r / 32) + 1));
    }
}

// A piece's rows fit a page: the page's height holds its title, heading
// and rows at 1.2 times the font sizes and their lines, for any font size
// (Writer lays them out at 1.1 times, Word at 1.15).
TEST(TabellaAPezzi, PiecesFitAPageAtEveryFontSize)
{
    for (int dimensione = 6; dimensione <= 24; ++dimensione) {
        const OpzioniProgramma o = opzioniCon("Arial", dimensione);
        FileRtf rtf(o, "non-scritto.rtf");
        const DocumentoTesto &d = rtf.documento();
        const double riga = 1.2 * 20 * dimensione + 15;
        const double pagina = d.altezzaPagina - d.margineSuperiore - d.margineInferiore;
        EXPECT_GE(rtf.righePerPezzo(), 1);
        EXPECT_LT((rtf.righePerPezzo() + 2) * riga, pagina) << dimensione;
    }
}

// In the RTF: a paragraph between a title box and its table, and between
// two pieces, so that no reader joins them; the heading row is each
// table's first row and marked \trhdr.
TEST(TabellaAPezzi, TitlesAndPiecesAreKeptApartInTheFile)
{
    CartellaTemporanea dir;
    const OpzioniProgramma o = opzioniCon("Times New Roman", 10);
    const std::string percorso = dir.file("Relaz.rtf");
    FileRtf rtf(o, percorso);
    TabellaAPezzi t = tabellaValori(3, 150);
    rtf.scriviTabellaAPezzi(t);
    t.titolo.clear();
    rtf.scriviTabellaAPezzi(t);
    ASSERT_EQ(rtf.salvaFile(), 1);
    const DocumentoLetto letto = leggiRtf(leggiFile(percorso));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    bool precedenteRiga = false;
    int intestazioni = 0;
    for (const ElementoRtf &e : letto.elementi) {
        if (e.riga) {
            const bool prima = !precedenteRiga;
            EXPECT_EQ(e.rigaTabella.intestazione, prima);
            if (prima) {
                ++intestazioni;
                EXPECT_EQ(e.rigaTabella.celle.at(0).testo(), "Condizione");
            }
        }
        precedenteRiga = e.riga;
    }
    const int pezzi = 2 * int((150 + rtf.righePerPezzo() - 1) / rtf.righePerPezzo());
    EXPECT_EQ(intestazioni, pezzi);
}

// The document written as it is composed reads as the same document
// written whole.
TEST(TabellaAPezzi, StreamedFileReadsAsTheWholeDocument)
{
    CartellaTemporanea dir;
    const OpzioniProgramma o;
    auto componi = [](FileRtf &rtf) {
        rtf.scriviTitolo("Relazione", 100, false);
        rtf.scriviRiga(2, "Metodo adottato: \xC2\xA5g Stati limite");
        rtf.scriviRiga(0, " e altro");
        rtf.scriviTabellaAPezzi(tabellaValori(18, 80));
        rtf.scriviRiga(1, "Fine.");
    };
    FileRtf intero(o, dir.file("intero.rtf"));
    componi(intero);
    const std::string atteso = scriviDocumentoRtf(intero.documento());

    FileRtf flusso(o, dir.file("flusso.rtf"));
    ASSERT_TRUE(flusso.avviaScrittura());
    componi(flusso);
    EXPECT_TRUE(flusso.documento().elementi().size() <= 1u); // nothing kept but the line being written
    ASSERT_EQ(flusso.salvaFile(), 1);
    const DocumentoLetto a = leggiRtf(atteso), b = leggiRtf(leggiFile(dir.file("flusso.rtf")));
    ASSERT_TRUE(a.valido()) << a.errore;
    ASSERT_TRUE(b.valido()) << b.errore;
    EXPECT_EQ(b.testo(), a.testo());
    ASSERT_EQ(b.elementi.size(), a.elementi.size());
    for (std::size_t i = 0; i < a.elementi.size(); ++i) {
        EXPECT_EQ(b.elementi[i].riga, a.elementi[i].riga);
        EXPECT_EQ(b.elementi[i].rigaTabella.intestazione, a.elementi[i].rigaTabella.intestazione);
        const auto &ca = a.elementi[i].rigaTabella.celle, &cb = b.elementi[i].rigaTabella.celle;
        ASSERT_EQ(cb.size(), ca.size());
        for (std::size_t c = 0; c < ca.size(); ++c) {
            EXPECT_EQ(cb[c].bordoDestro, ca[c].bordoDestro);
            auto colore = [](const DocumentoLetto &d, int i) { return i < 0 ? -1 : d.colori.at(std::size_t(i)); };
            EXPECT_EQ(colore(b, cb[c].sfondo), colore(a, ca[c].sfondo));
        }
    }
}

namespace {

// A coefficient table as the report makes it: one label column, blocks
// of 19 combinations, the last filled with empty columns; labels that
// are not plain ASCII, empty cells.
TabellaAPezzi tabellaCoefficienti(int combinazioni, std::size_t righe)
{
    TabellaAPezzi t;
    t.colonneEtichetta = 1;
    t.riempiUltimoBlocco = true;
    t.intestazione = {"Combinaz. ->"};
    for (int k = 0; k < combinazioni; ++k)
        t.intestazione.push_back(formatta("%d", k + 1));
    t.righe = righe;
    t.testo = [](std::size_t r, std::size_t c) {
        if (c == 0)
            return r % 3 == 0 ? formatta("Citt\xC3\xA0 {%d} \\ \xC2\xA5g", int(r)) : formatta("C%d", int(r + 1));
        if ((r + c) % 11 == 0)
            return std::string();
        return (r + c) % 5 == 0 ? std::string("0") : formatta("%.2f", double(int(r * 7 + c) % 13) * 0.25 - 1.5);
    };
    t.larghezze = {10, 4};
    t.colonnePerBlocco = 19;
    t.tag = "CoeCmb";
    return t;
}

} // namespace

// The tables written cell by cell into the file are, byte for byte, what
// the whole document gives written at once: values and coefficient tables,
// a table without rows, in the default and in a bold Arial font.
TEST(TabellaAPezzi, StreamedTablesAreTheBytesOfTheWholeDocument)
{
    struct Caso
    {
        const char *nome;
        TabellaAPezzi tabella;
        bool arial;
    };
    const std::vector<Caso> casi = {
        {"values", tabellaValori(18, 80), false},
        {"coefficients", tabellaCoefficienti(45, 12), false},
        {"no rows", tabellaValori(4, 0), false},
        {"values, bold Arial", tabellaValori(25, 130), true},
        {"coefficients, bold Arial", tabellaCoefficienti(40, 7), true},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        CartellaTemporanea dir;
        OpzioniProgramma o;
        if (caso.arial)
            for (FontRelazione &f : o.fontRelazione)
                f = {"Arial", 12, STILE_GRASSETTO, 0};
        auto componi = [&](FileRtf &rtf) {
            rtf.scriviRiga(2, "Prima della tabella");
            rtf.scriviTabellaAPezzi(caso.tabella);
            rtf.scriviRiga(1, " ");
            rtf.scriviTabellaAPezzi(caso.tabella);
            rtf.scriviRiga(1, "Fine.");
        };
        FileRtf intero(o, dir.file("intero.rtf"));
        componi(intero);
        const std::string atteso = scriviDocumentoRtf(intero.documento());

        FileRtf flusso(o, dir.file("flusso.rtf"));
        ASSERT_TRUE(flusso.avviaScrittura());
        componi(flusso);
        ASSERT_EQ(flusso.salvaFile(), 1);
        const std::string scritto = leggiFile(dir.file("flusso.rtf"));
        EXPECT_EQ(scritto.size(), atteso.size());
        EXPECT_TRUE(scritto == atteso);
    }
}

// Each text of a table of few rows (a coefficient table: a row per
// condition) is asked of the table once, for its width and for the file
// together; the label column once for all its blocks.
TEST(TabellaAPezzi, EachTextOfATableOfFewRowsIsAskedOnce)
{
    for (bool file : {false, true}) {
        SCOPED_TRACE(file ? "into the file" : "in the document");
        CartellaTemporanea dir;
        const OpzioniProgramma o;
        TabellaAPezzi t = tabellaCoefficienti(100, 30);
        std::map<std::pair<std::size_t, std::size_t>, int> chiesti;
        const auto testo = t.testo;
        t.testo = [&](std::size_t r, std::size_t c) {
            ++chiesti[{r, c}];
            return testo(r, c);
        };
        FileRtf rtf(o, dir.file("Relaz.rtf"));
        if (file) {
            ASSERT_TRUE(rtf.avviaScrittura());
        }
        rtf.scriviTabellaAPezzi(t);
        EXPECT_EQ(chiesti.size(), 30u * 101u);
        for (const auto &[cella, volte] : chiesti)
            EXPECT_EQ(volte, 1) << "row " << cella.first << ", column " << cella.second;
        if (file) {
            EXPECT_EQ(rtf.salvaFile(), 1);
        }
    }
}

// A table of many blocks of columns written into its file keeps the texts
// of one block at a time: each block's texts are asked for only after the
// blocks before it went to the file (a list of 100,000 combinations side
// by side would otherwise be held whole in memory).
TEST(TabellaAPezzi, EachBlockIsMeasuredWhenItsTurnComes)
{
    CartellaTemporanea dir;
    const OpzioniProgramma o;
    TabellaAPezzi t = tabellaCoefficienti(200, 30);
    FileRtf rtf(o, dir.file("Relaz.rtf"));
    std::map<std::size_t, std::uint64_t> scrittiAllaRichiesta; // column: bytes written when first asked
    const auto testo = t.testo;
    t.testo = [&](std::size_t r, std::size_t c) {
        scrittiAllaRichiesta.try_emplace(c, rtf.dimensioni().byte);
        return testo(r, c);
    };
    ASSERT_TRUE(rtf.avviaScrittura());
    rtf.scriviTabellaAPezzi(t);
    ASSERT_EQ(scrittiAllaRichiesta.size(), 201u);
    // Block after block: the last column is asked for after the first
    // value column's block was written.
    EXPECT_GT(scrittiAllaRichiesta[200], scrittiAllaRichiesta[1]);
    std::uint64_t prima = 0;
    for (std::size_t c = 1; c <= 200; ++c) {
        EXPECT_GE(scrittiAllaRichiesta[c], prima) << "column " << c;
        prima = scrittiAllaRichiesta[c];
    }
    EXPECT_EQ(rtf.salvaFile(), 1);
}

// A write that fails half-way (a full disk) leaves the old report as it
// was and no temporary file; so does a writer dropped before saving.
TEST(TabellaAPezzi, AFailedWriteLeavesTheOldReport)
{
    CartellaTemporanea dir;
    const std::string percorso = dir.file("Relaz.rtf");
    scriviFile(percorso, "vecchia relazione");
    auto contenuto = [&] { return leggiFile(percorso); };
    auto fileNellaCartella = [&] {
        int n = 0;
        for (const auto &e : std::filesystem::directory_iterator(dir.path()))
            n += e.is_regular_file() ? 1 : 0;
        return n;
    };
    const OpzioniProgramma o;
    MessaggiRegistrati msg;
    {
        FileRtf rtf(o, percorso);
        ASSERT_TRUE(rtf.avviaScrittura());
        DiscoPieno pieno(200000);
        for (int i = 0; i < 20; ++i)
            rtf.scriviTabellaAPezzi(tabellaValori(20, 100));
        EXPECT_TRUE(rtf.scritturaFallita());
        EXPECT_EQ(rtf.salvaFile(), 0);
    }
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_NE(msg.messaggi[0].testo.find(percorso), std::string::npos);
    EXPECT_EQ(contenuto(), "vecchia relazione");
    EXPECT_EQ(fileNellaCartella(), 1);
    {
        FileRtf rtf(o, percorso);
        ASSERT_TRUE(rtf.avviaScrittura());
        rtf.scriviTabellaAPezzi(tabellaValori(20, 100));
    }
    EXPECT_EQ(contenuto(), "vecchia relazione");
    EXPECT_EQ(fileNellaCartella(), 1);
}

namespace {

// A table of conditions as the report makes it (one heading row, the
// description the only column that wraps): `righe` rows whose
// descriptions take `linee` lines each, forced by line feeds or wrapped
// by the column's width (as many equal words as fill `linee` lines at the
// font's own metrics).
Tabella tabellaCondizioni(FileRtf &rtf, std::size_t righe, int linee, bool aCapoForzato)
{
    const std::vector<int> larghezze{5, 15, 15, 53, 4, 4, 4};
    MatriceTesti t = FileRtf::creaMatriceTesti(int(righe + 1), 7);
    t[0] = {"N.ro", "Nome", "Tipologia", "Descrizione", "Att", "F/S", "+/-"};
    for (std::size_t r = 1; r <= righe; ++r)
        t[r] = {formatta("%d", int(r)), formatta("C%d", int(r)), "Permanente", "", "X", "-", "X"};
    Tabella tabella(int(righe + 1), 7);
    rtf.scriviTabella(tabella, 100, larghezze, nullptr, t, 0, 0);
    tabella.colonneACapo = {3};
    const long colonna = larghezzeColonneRtf(rtf.documento(), tabella)[3] - kSpazioColonnaRtf;
    const StileTesto &stile = rtf.documento().stili[FileRtf::STILE_TABELLE];
    const long parola = larghezzaTesto("parola", stile, StimaTesto::Nominale);
    const long spazio = larghezzaTesto(" ", stile, StimaTesto::Nominale);
    const int perRiga = int((colonna + spazio) / (parola + spazio));
    std::string descrizione;
    for (int k = 0; k < linee * (aCapoForzato ? 1 : perRiga); ++k)
        descrizione += (k == 0 ? "" : aCapoForzato ? "\n" : " ") + std::string("parola");
    for (std::size_t r = 1; r <= righe; ++r)
        tabella.cella(int(r), 3).paragrafi.at(0).segmenti.at(0).testo = descrizione;
    return tabella;
}

} // namespace

// Rows of 1 to 5 lines (forced or wrapped) x font sizes: every piece
// begins with the heading row (marked for Word) and has the columns of
// the others; laid out at 1.2 times the font sizes, its rows, heading and
// title fit a page (the first one with the title and the lines kept before
// it), and no piece but the last leaves half a page empty; every piece
// after the first follows its "(segue)" title; the pieces hold every row
// once, in order.
TEST(TabellaAPezzi, TablesWithWrappedRowsArePiecesThatFitAPage)
{
    for (int dimensione : {8, 10, 12, 14})
        for (int linee = 1; linee <= 5; ++linee)
            for (bool forzato : {true, false}) {
                SCOPED_TRACE(formatta("%d pt, %d lines, %s", dimensione, linee, forzato ? "forced" : "wrapped"));
                const OpzioniProgramma o = opzioniCon("Times New Roman", dimensione);
                FileRtf rtf(o, "non-scritto.rtf");
                const std::size_t righe = 90;
                Tabella tabella = tabellaCondizioni(rtf, righe, linee, forzato);
                rtf.scriviTitolo("Condizioni di carico", 100, false);
                for (int k = 0; k < 4; ++k)
                    rtf.scriviRiga(1, "Una riga di spiegazione.");
                rtf.scriviTabellaDivisa(std::move(tabella), "CondInd", "Condizioni di carico (segue)");

                const DocumentoTesto &d = rtf.documento();
                const double riga = 1.2 * 20 * dimensione;
                const double pagina = d.altezzaPagina - d.margineSuperiore - d.margineInferiore - (riga + 600);
                const double titolo = riga + 2 * (28 + 15) + 60;
                std::vector<const Tabella *> pezzi = tabelleConTag(d, "CondInd");
                ASSERT_GT(pezzi.size(), linee == 1 ? 1u : 2u);
                std::vector<std::string> titoli, righeViste;
                for (const auto &e : d.elementi())
                    if (const auto *x = std::get_if<Tabella>(&e); x && x->tag == "Tit5")
                        titoli.push_back(testoCella(x->cella(0, 0)));
                EXPECT_EQ(titoli, std::vector<std::string>(pezzi.size() - 1, "Condizioni di carico (segue)"));
                for (std::size_t i = 0; i < pezzi.size(); ++i) {
                    const Tabella &x = *pezzi[i];
                    EXPECT_EQ(x.righeIntestazione, 1);
                    EXPECT_EQ(testoCella(x.cella(0, 0)), "N.ro");
                    EXPECT_EQ(testoCella(x.cella(0, 3)), "Descrizione");
                    EXPECT_EQ(x.larghezzeFisse, pezzi[0]->larghezzeFisse);
                    const double altezza = titolo + (riga + 15) + (x.righe() - 1) * (linee * riga + 15) +
                                           (i == 0 ? 4 * (riga + 15) : 0);
                    EXPECT_LE(altezza, pagina) << "piece " << i;
                    if (i + 1 < pezzi.size()) {
                        EXPECT_GT(altezza + linee * riga, pagina / 2) << "piece " << i;
                    }
                    for (int r = 0; r < x.righe(); ++r) {
                        if (r > 0)
                            righeViste.push_back(testoCella(x.cella(r, 0)));
                        for (int c = 0; c < x.colonne(); ++c)
                            EXPECT_EQ(x.cella(r, c).paragrafi.at(0).conSeguente, r + 1 < x.righe());
                    }
                }
                ASSERT_EQ(righeViste.size(), righe);
                for (std::size_t r = 0; r < righe; ++r)
                    EXPECT_EQ(righeViste[r], formatta("%d", int(r + 1)));
            }
}

// Heading rows with merged cells (the load types' three) head every piece
// with their merges; in the file each piece's first rows are marked as
// its heading.
TEST(TabellaAPezzi, MergedHeadingRowsHeadEveryPiece)
{
    CartellaTemporanea dir;
    const OpzioniProgramma o = opzioniCon("Arial", 10);
    const std::string percorso = dir.file("Relaz.rtf");
    FileRtf rtf(o, percorso);
    const int righe = 150;
    MatriceTesti t = FileRtf::creaMatriceTesti(righe + 3, 6);
    t[0] = {"", "", "Gamma", "", "Psi", ""};
    t[1] = {"Nome", "Descrizione", "sfav", "fav", "0i", "1i"};
    t[2] = {"", "", "STR", "STR", "", ""};
    for (int r = 0; r < righe; ++r)
        t[std::size_t(r + 3)] = {formatta("T%d", r + 1), "Una descrizione lunga che va a capo in due righe o tre",
                                 "1.30", "1.00", "0.70", "0.50"};
    Tabella tabella(righe + 3, 6);
    rtf.scriviTabella(tabella, 100, {10, 20, 4, 4, 4, 4}, nullptr, t, 0, 2);
    tabella.unisciCelle(0, 2, 2, 1);
    tabella.unisciCelle(0, 4, 2, 1);
    tabella.colonneACapo = {1};
    rtf.scriviTabellaDivisa(std::move(tabella), "TipCoeff", "Tipologie (segue)");
    const std::vector<const Tabella *> pezzi = tabelleConTag(rtf.documento(), "TipCoeff");
    ASSERT_GT(pezzi.size(), 2u);
    int viste = 0;
    for (const Tabella *x : pezzi) {
        EXPECT_EQ(x->righeIntestazione, 3);
        EXPECT_EQ(testoCella(x->cella(0, 2)), "Gamma");
        EXPECT_EQ(x->cella(0, 2).spanColonne, 2);
        EXPECT_TRUE(x->cella(0, 3).coperta);
        EXPECT_EQ(x->cella(0, 4).spanColonne, 2);
        EXPECT_EQ(testoCella(x->cella(1, 0)), "Nome");
        EXPECT_EQ(testoCella(x->cella(2, 2)), "STR");
        for (int r = 3; r < x->righe(); ++r)
            EXPECT_EQ(testoCella(x->cella(r, 0)), formatta("T%d", ++viste));
    }
    EXPECT_EQ(viste, righe);
    ASSERT_EQ(rtf.salvaFile(), 1);
    const DocumentoLetto letto = leggiRtf(leggiFile(percorso));
    ASSERT_TRUE(letto.valido()) << letto.errore;
    int prima = 0, intestazioni = 0;
    bool precedenteRiga = false;
    for (const ElementoRtf &e : letto.elementi) {
        if (e.riga) {
            prima = precedenteRiga ? prima + 1 : 0;
            // Title boxes are paragraphs; every table here is a piece.
            EXPECT_EQ(e.rigaTabella.intestazione, prima < 3) << prima;
            intestazioni += prima == 0;
        }
        precedenteRiga = e.riga;
    }
    EXPECT_EQ(intestazioni, int(pezzi.size()));
}

namespace {

// A text of `n` characters of words, as a long characteristic-values title.
std::string titoloLungo(std::size_t n)
{
    std::string t;
    while (t.size() < n)
        t += "Sollecitazioni della trave di copertura ";
    t.resize(n);
    return t;
}

// The height on its page of each piece tagged `tag`, with the title boxes
// and the lines kept with it before it: laid out at 1.2 times the font
// sizes, the boxes' and lines' texts wrapped in their widths (measured on
// the safe side), each table row of one line.
std::vector<double> altezzePezzi(const DocumentoTesto &d, const std::string &tag)
{
    auto linea = [&](int stile) { return 1.2 * 20 * d.stili[std::size_t(stile)].dimensione; };
    auto righe = [&](const Paragrafo &p, long larghezza) {
        std::string testo;
        for (const Segmento &s : p.segmenti)
            testo += s.testo;
        return std::max(righeTesto(testo, d.stili[std::size_t(p.stileMarca)], larghezza, StimaTesto::Prudente), 1);
    };
    std::vector<double> out;
    double tenuto = 0;
    for (const auto &e : d.elementi()) {
        if (const auto *p = std::get_if<Paragrafo>(&e)) {
            tenuto = p->conSeguente ? tenuto + righe(*p, d.larghezzaTesto()) * linea(p->stileMarca) + 30 : 0;
            continue;
        }
        const Tabella &x = std::get<Tabella>(e);
        if (x.riquadro) {
            double box = 2 * (28 + 15) + 30;
            for (const Paragrafo &p : x.cella(0, 0).paragrafi)
                box += righe(p, d.larghezzaTesto() - kSpazioColonnaRtf) * linea(p.stileMarca);
            tenuto += box;
            continue;
        }
        if (x.tag == tag)
            out.push_back(tenuto + x.righe() * (linea(FileRtf::STILE_TABELLE) + 15));
        tenuto = 0;
    }
    return out;
}

} // namespace

// Titles that wrap (a characteristic-values title of up to 999
// characters): every piece fits a page with its title box and the boxes
// and lines kept before it, so that no title is left at a page's foot
// and no piece begins without its title; no piece but the last leaves
// half a page empty.
TEST(TabellaAPezzi, WrappedTitlesAreKeptOnThePageOfTheirPiece)
{
    const struct
    {
        int dimensione;
        std::size_t caratteri;
    } casi[] = {{12, 576}, {12, 999}, {20, 216}, {12, 20}};
    for (const auto &c : casi)
        for (bool applicate : {false, true}) {
            SCOPED_TRACE(formatta("%d pt, %d characters, %s", c.dimensione, int(c.caratteri),
                                  applicate ? "applied combinations" : "values"));
            OpzioniProgramma o;
            o.fontRelazione[FONT_TITOLI].dimensione = c.dimensione;
            FileRtf rtf(o, "non-scritto.rtf");
            const std::string titolo = titoloLungo(c.caratteri);
            TabellaAPezzi t = tabellaValori(6, 400);
            rtf.scriviRiga(1, "Fine della sezione precedente.");
            if (applicate) {
                // As the applied combinations: a box with the title, a line,
                // then the block's own title box.
                rtf.scriviTitoloSezione("Combinazioni di carico - " + titolo + ".", 100, 0xFFFFFF);
                rtf.scriviRiga(1, " ");
                t.titolo = "Combinazioni SLU";
            } else {
                t.titolo = titolo;
            }
            rtf.scriviTabellaAPezzi(t);
            const DocumentoTesto &d = rtf.documento();
            const double pagina = d.altezzaPagina - d.margineSuperiore - d.margineInferiore;
            const std::vector<double> pezzi = altezzePezzi(d, "DCaratt");
            ASSERT_GT(pezzi.size(), 2u);
            std::size_t righe = 0;
            for (std::size_t i = 0; i < pezzi.size(); ++i) {
                EXPECT_LE(pezzi[i], pagina) << "piece " << i;
                if (i + 1 < pezzi.size()) {
                    EXPECT_GT(pezzi[i], pagina / 2) << "piece " << i;
                }
            }
            for (const Tabella *x : tabelleConTag(d, "DCaratt"))
                righe += std::size_t(x->righe() - 1);
            EXPECT_EQ(righe, t.righe);
        }
}

namespace {

const char *const kDescrizioniTipi[] = {
    "Peso proprio degli elementi strutturali", "Carichi permanenti non strutturali", "Precompressione",
    "Azioni eccezionali", "Cat. A - Ambienti ad uso residenziale", "Cat. B - Uffici",
    "Cat. C - Ambienti suscettibili di affollamento", "Cat. D - Ambienti ad uso commerciale",
    "Cat. E - Magazzini, archivi, aree industriali", "Cat. F - Rimesse e parcheggi (veicoli <= 30 kN)",
    "Cat. G - Rimesse e parcheggi (veicoli > 30 kN)", "Cat. H - Coperture", "Vento",
    "Neve (quota <= 1000 m s.l.m.)", "Neve (quota > 1000 m s.l.m.)", "Variazioni termiche",
    "Sisma orizzontale direzione X1", "Sisma orizzontale direzione Y1", "Sisma verticale",
    "Sisma comp. torsionale X1", "Sisma comp. torsionale Y1"};

// The load types of a new job at NTC 2005, `ripeti` times over, as the
// report lays them out (the description the only column that wraps).
Tabella tabellaTipi(FileRtf &rtf, int ripeti)
{
    const auto &descrizioni = kDescrizioniTipi;
    const int tipi = 21 * ripeti;
    std::vector<int> larghezze{9, 35};
    larghezze.resize(18, 3);
    MatriceTesti t = FileRtf::creaMatriceTesti(3 + tipi, 18);
    t[0][4] = "Gamma";
    t[0][10] = "Psi";
    t[0][14] = "Gamma";
    t[1] = {"Nome", "Descrizione", "Tipo", "TVar", "sfav", "fav", "sfav", "fav", "sfav",
            "fav",  "0i",          "1i",   "2i",   "2i",   "E",   "E",   "sfav", "fav"};
    t[2] = {"", "", "", "", "STR", "STR", "EQU", "EQU", "GEO", "GEO", "", "", "", "sism", "SLU", "SLE", "SLE", "SLE"};
    for (int r = 0; r < tipi; ++r) {
        std::vector<std::string> &riga = t[std::size_t(3 + r)];
        riga.assign(18, "1.30");
        riga[0] = formatta("T%d", r + 1);
        riga[1] = descrizioni[r % 21];
        riga[2] = "Var";
        riga[3] = "Term";
    }
    std::vector<int> stili = FileRtf::creaVettoreInteri(18);
    stili[0] = stili[1] = FileRtf::PARAGRAFO_SINISTRA;
    Tabella tabella(3 + tipi, 18);
    rtf.scriviTabella(tabella, 100, larghezze, &stili, t, 0, 2);
    tabella.unisciCelle(0, 4, 6, 1);
    tabella.unisciCelle(0, 10, 4, 1);
    tabella.unisciCelle(0, 14, 4, 1);
    tabella.colonneACapo = {1};
    return tabella;
}

} // namespace

// The load types of a new job at NTC 2005 (21 of them, the description
// the only column that wraps, on two or three lines) under their title and
// the lines kept with it: laid out as the word processor wraps their
// texts, title, lines and table fit the page together, so the table is
// one piece (measured on the safe side its rows take a line more each
// where they wrap, and its last row would make a piece of its own).
TEST(TabellaAPezzi, ATableThatFitsItsPageIsOnePiece)
{
    const char *const *descrizioni = kDescrizioniTipi;
    const int tipi = 21;
    const OpzioniProgramma o;
    FileRtf rtf(o, "non-scritto.rtf");
    Tabella tabella = tabellaTipi(rtf, 1);

    rtf.scriviTitolo("Combinazioni: ponte", 100, false);
    for (int k = 0; k < 10; ++k)
        rtf.scriviRiga(1, "Una riga di spiegazione.");
    rtf.scriviTitolo("Tipologie di carico e coefficienti", 100, false);
    rtf.scriviRiga(1, " ");
    rtf.scriviTabellaDivisa(std::move(tabella), "TipCoeff", "Tipologie di carico e coefficienti (segue)");

    const DocumentoTesto &d = rtf.documento();
    const std::vector<const Tabella *> pezzi = tabelleConTag(d, "TipCoeff");
    ASSERT_EQ(pezzi.size(), 1u);
    ASSERT_EQ(pezzi[0]->righe(), 3 + tipi);
    // It does fit: its rows at 1.2 times the font size of the lines their
    // descriptions wrap onto in the font's own metrics, with the two boxes
    // and the eleven lines.
    const StileTesto &cella = d.stili[FileRtf::STILE_TABELLE];
    const long colonna = pezzi[0]->larghezzeFisse.at(1) - kSpazioColonnaRtf;
    double altezza = 2 * (1.2 * 20 * 12 + 2 * (28 + 15) + 30) + 11 * (1.2 * 20 * 10 + 30) + 3 * (1.2 * 20 * 8 + 15);
    for (int r = 0; r < tipi; ++r)
        altezza += righeTesto(descrizioni[r], cella, colonna, StimaTesto::Nominale) * 1.2 * 20 * 8 + 15;
    EXPECT_LE(altezza, d.altezzaPagina - d.margineSuperiore - d.margineInferiore);
}

// A table of wrapping rows too long for one page (105 load types) is cut
// with its texts measured on the safe side: every piece, with its title
// box and heading rows, still fits a page where a reader's wider fallback
// font wraps its descriptions onto more lines, so that no "(segue)" title
// is left alone above a piece pushed to the next page.
TEST(TabellaAPezzi, ALongTableOfWrappingRowsIsCutOnTheSafeSide)
{
    const OpzioniProgramma o;
    FileRtf rtf(o, "non-scritto.rtf");
    Tabella tabella = tabellaTipi(rtf, 5);
    rtf.scriviTitolo("Tipologie di carico e coefficienti", 100, false);
    rtf.scriviRiga(1, " ");
    rtf.scriviTabellaDivisa(std::move(tabella), "TipCoeff", "Tipologie di carico e coefficienti (segue)");

    const DocumentoTesto &d = rtf.documento();
    const std::vector<const Tabella *> pezzi = tabelleConTag(d, "TipCoeff");
    ASSERT_GT(pezzi.size(), 2u);
    const StileTesto &cella = d.stili[FileRtf::STILE_TABELLE];
    const double pagina = d.altezzaPagina - d.margineSuperiore - d.margineInferiore;
    std::size_t righe = 0;
    for (std::size_t i = 0; i < pezzi.size(); ++i) {
        const long colonna = pezzi[i]->larghezzeFisse.at(1) - kSpazioColonnaRtf;
        double altezza = 2 * (1.2 * 20 * 12 + 2 * (28 + 15) + 30) + 3 * (1.2 * 20 * 8 + 15);
        for (int r = 3; r < pezzi[i]->righe(); ++r) {
            const std::string testo = testoCella(pezzi[i]->cella(r, 1));
            altezza += std::max(righeTesto(testo, cella, colonna, StimaTesto::Prudente), 1) * 1.2 * 20 * 8 + 15;
        }
        EXPECT_LE(altezza, pagina) << "piece " << i;
        righe += std::size_t(pezzi[i]->righe() - 3);
    }
    EXPECT_EQ(righe, 105u);
}

// A table cut by its rows' heights whose "(segue)" title wraps (20 pt
// titles): every piece fits a page with the title box before it.
TEST(TabellaAPezzi, WrappedContinuationTitlesAreKeptWithTheirPiece)
{
    OpzioniProgramma o;
    o.fontRelazione[FONT_TITOLI].dimensione = 20;
    FileRtf rtf(o, "non-scritto.rtf");
    Tabella tabella = tabellaCondizioni(rtf, 150, 1, true);
    const std::string titolo = titoloLungo(216);
    rtf.scriviTitoloSezione(titolo, 100, 0);
    rtf.scriviRiga(1, " ");
    rtf.scriviTabellaDivisa(std::move(tabella), "CondInd", titolo + " (segue)");
    const DocumentoTesto &d = rtf.documento();
    const double pagina = d.altezzaPagina - d.margineSuperiore - d.margineInferiore;
    const std::vector<double> pezzi = altezzePezzi(d, "CondInd");
    ASSERT_GT(pezzi.size(), 2u);
    for (std::size_t i = 0; i < pezzi.size(); ++i)
        EXPECT_LE(pezzi[i], pagina) << "piece " << i;
}
