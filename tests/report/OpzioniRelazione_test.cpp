/*
 * Tests how stored report options become report-options dialog data and back again. opzioniDiProva
 * builds options with Windows-1252 texts and a distinct value in every field. datiDaOpzioni turns
 * them into dialog data with UTF-8 texts and fonts ordered by dialog row. copiaInOpzioni writes
 * the dialog data back, or refuses with an error text and a field index when a text cannot be
 * stored. attendiUguali compares every stored field, so both a round trip and a refused copy can
 * be checked against the original.
 */
#include "report/OpzioniRelazione.h"

#include <gtest/gtest.h>

namespace {

OpzioniProgramma opzioniDiProva()
{
    OpzioniProgramma o;
    // Stored heading lines are Windows-1252 bytes, which the dialog side must show as UTF-8. The
    // empty third line checks that an empty heading survives the round trip.
    o.righeIntestazione = {"STUDIO", "Via Roma - Citt\xE0", "", "\x80 100"}; // Windows-1252
    // These switches are set off, away from the defaults, so a dropped or swapped switch shows up
    // as a mismatch.
    o.stampaTipologie = 0;
    o.stampaValoriCaratt = 0;
    o.centraTabelle = 0;
    // Each font has its own colour, so a font moved to the wrong row is caught by its colour as
    // well as by its name.
    o.fontRelazione[FONT_TESTO] = {"Arial", 11, STILE_GRASSETTO, 0x000010};
    o.fontRelazione[FONT_TITOLI] = {"Georgia", 14, STILE_CORSIVO, 0x000020};
    o.fontRelazione[FONT_TABELLE] = {"Verdana", 7, 0, 0x000030};
    o.fontRelazione[FONT_INTESTAZIONI_TABELLE] = {"Caf\xE9 Sans", 9, STILE_BARRATO, 0x000040};
    o.coloreSfondoIntestazioni = 0x111111;
    o.coloreSfondoTabelle = 0x222222;
    o.coloreLineeTabelle = 0x333333;
    return o;
}

void attendiUguali(const OpzioniProgramma &a, const OpzioniProgramma &b)
{
    EXPECT_EQ(a.righeIntestazione, b.righeIntestazione);
    EXPECT_EQ(a.stampaIntestazione, b.stampaIntestazione);
    EXPECT_EQ(a.stampaTipologie, b.stampaTipologie);
    EXPECT_EQ(a.stampaCondizioni, b.stampaCondizioni);
    EXPECT_EQ(a.stampaCoefficienti, b.stampaCoefficienti);
    EXPECT_EQ(a.stampaValoriCaratt, b.stampaValoriCaratt);
    EXPECT_EQ(a.stampaCombApplicate, b.stampaCombApplicate);
    EXPECT_EQ(a.centraTabelle, b.centraTabelle);
    // One font per stored role, four in all.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a.fontRelazione[i].nome, b.fontRelazione[i].nome) << i;
        EXPECT_EQ(a.fontRelazione[i].dimensione, b.fontRelazione[i].dimensione) << i;
        EXPECT_EQ(a.fontRelazione[i].stile, b.fontRelazione[i].stile) << i;
        EXPECT_EQ(a.fontRelazione[i].colore, b.fontRelazione[i].colore) << i;
    }
    EXPECT_EQ(a.coloreSfondoIntestazioni, b.coloreSfondoIntestazioni);
    EXPECT_EQ(a.coloreSfondoTabelle, b.coloreSfondoTabelle);
    EXPECT_EQ(a.coloreLineeTabelle, b.coloreLineeTabelle);
}

} // namespace

TEST(OpzioniRelazione, FillsTheDialogRowsByMeaning)
{
    // stampaIntestazione and stampaCombApplicate are not set in opzioniDiProva, so they keep the
    // OpzioniProgramma defaults, which this test expects to be on.
    const DatiOpzioniRelazione d = datiDaOpzioni(opzioniDiProva());
    EXPECT_EQ(d.righeIntestazione[1], "Via Roma - Citt\xC3\xA0");
    EXPECT_EQ(d.righeIntestazione[3], "\xE2\x82\xAC 100");
    EXPECT_TRUE(d.stampaIntestazione);
    EXPECT_FALSE(d.stampaTipologie);
    EXPECT_FALSE(d.stampaValoriCaratt);
    EXPECT_TRUE(d.stampaCombApplicate);
    EXPECT_FALSE(d.centraTabelle);
    // Dialog rows: normal text, titles, table headers, table text.
    EXPECT_EQ(d.font[RIGA_FONT_TESTO].nome, "Arial");
    EXPECT_EQ(d.font[RIGA_FONT_TITOLI].nome, "Georgia");
    EXPECT_EQ(d.font[RIGA_FONT_INTESTAZIONI].nome, "Caf\xC3\xA9 Sans");
    EXPECT_EQ(d.font[RIGA_FONT_INTESTAZIONI].colore, 0x000040);
    EXPECT_EQ(d.font[RIGA_FONT_TABELLE].nome, "Verdana");
    EXPECT_EQ(d.coloreIntestazioni, 0x111111);
    EXPECT_EQ(d.coloreTabelle, 0x222222);
    EXPECT_EQ(d.coloreLinee, 0x333333);
}

TEST(OpzioniRelazione, CopyingBackReproducesTheOptions)
{
    const OpzioniProgramma originale = opzioniDiProva();
    // Because copia starts from defaults, any field that copiaInOpzioni leaves unwritten shows up
    // as a mismatch against the original.
    OpzioniProgramma copia; // defaults everywhere
    std::string errore;
    ASSERT_TRUE(copiaInOpzioni(datiDaOpzioni(originale), copia, errore)) << errore;
    attendiUguali(copia, originale);
}

TEST(OpzioniRelazione, AllAndNone)
{
    DatiOpzioniRelazione d;
    d.centraTabelle = false;
    d.impostaSezioni(false);
    EXPECT_FALSE(d.stampaIntestazione || d.stampaTipologie || d.stampaCondizioni || d.stampaCoefficienti ||
                 d.stampaValoriCaratt || d.stampaCombApplicate);
    d.impostaSezioni(true);
    EXPECT_TRUE(d.stampaIntestazione && d.stampaTipologie && d.stampaCondizioni && d.stampaCoefficienti &&
                d.stampaValoriCaratt && d.stampaCombApplicate);
    EXPECT_FALSE(d.centraTabelle);
}

TEST(OpzioniRelazione, TextsThatCannotBeStoredChangeNothing)
{
    struct Caso { int riga; std::string testo; bool font; int campo; std::string parte; } casi[] = {
        {2, "Progetto \xCF\x88", false, 2, "Riga 3 del titolo"},                  // ψ: not in 1252
        {0, std::string(80, 'x'), false, 0, "79"},                                // longer than the field
        {1, "\xFF\xFE", false, 1, "Riga 2"},                                     // not UTF-8
        {RIGA_FONT_TABELLE, "\xE5\xAE\x8B\xE4\xBD\x93", true, 4 + RIGA_FONT_TABELLE, "Nome del font"}, // 宋体
        {RIGA_FONT_TESTO, std::string(100, 'a'), true, 4, "troppo lungo"},
    };
    for (const Caso &k : casi) {
        const OpzioniProgramma originale = opzioniDiProva();
        DatiOpzioniRelazione d = datiDaOpzioni(originale);
        d.impostaSezioni(true);
        // These other edits are valid, so an unchanged o after the call proves the copy is refused
        // as a whole rather than stopped part-way.
        d.coloreLinee = 0x123456;
        if (k.font)
            d.font[std::size_t(k.riga)].nome = k.testo;
        else
            d.righeIntestazione[std::size_t(k.riga)] = k.testo;
        OpzioniProgramma o = originale;
        std::string errore;
        // Starting at -1 lets the check below see that the failing call actually set the field
        // index.
        int campo = -1;
        EXPECT_FALSE(copiaInOpzioni(d, o, errore, &campo)) << k.parte;
        EXPECT_EQ(campo, k.campo) << k.parte;
        EXPECT_NE(errore.find(k.parte), std::string::npos) << errore;
        attendiUguali(o, originale);
    }
}

TEST(OpzioniRelazione, TheFontDialogWantsAName)
{
    struct Caso { std::string nome; bool accettato; std::string parte; } casi[] = {
        {"Arial", true, ""},
        {"Times New Roman", true, ""},
        {std::string(99, 'a'), true, ""},
        {"", false, "Indicare il nome del font."},
        {"  \t", false, "Indicare il nome del font."},
        {std::string(100, 'a'), false, "troppo lungo"},
        {"\xE5\xAE\x8B\xE4\xBD\x93", false, "Nome del font"},
    };
    for (const Caso &k : casi) {
        std::string errore;
        EXPECT_EQ(nomeFontScelto(k.nome, errore), k.accettato) << k.nome;
        // For accepted names parte is empty, and find of an empty string returns 0. So this check
        // binds only the refused names to their message.
        EXPECT_NE(errore.find(k.parte), std::string::npos) << errore;
    }
}

TEST(OpzioniRelazione, HeadingLinesUpToTheField)
{
    std::string out, errore;
    // 79 characters is the longest heading line accepted; 80 is refused in
    // TextsThatCannotBeStoredChangeNothing.
    EXPECT_TRUE(rigaIntestazionePerOpzioni(std::string(79, 'x'), 1, out, errore));
    EXPECT_EQ(out.size(), 79u);
    EXPECT_TRUE(rigaIntestazionePerOpzioni("Citt\xC3\xA0 \xE2\x82\xAC", 1, out, errore));
    EXPECT_EQ(out, "Citt\xE0 \x80");
    // The edit takes 70 characters, or the whole of a longer stored line.
    EXPECT_EQ(lunghezzaMassimaRiga("abc"), 70);
    EXPECT_EQ(lunghezzaMassimaRiga(std::string(75, 'x')), 75);
    // 35 ASCII bytes plus 40 single 0xE0 bytes make 75 stored characters. That is above 70, so the
    // edit length becomes 75.
    EXPECT_EQ(lunghezzaMassimaRiga(std::string(35, 'x') + std::string(40, '\xE0')), 75); // 1252 bytes count one each
}

TEST(OpzioniRelazione, RowRoles)
{
    // The last two dialog rows swap roles: the headings row maps to FONT_INTESTAZIONI_TABELLE and
    // the table-text row to FONT_TABELLE.
    EXPECT_EQ(ruoloFontDiRiga(RIGA_FONT_TESTO), FONT_TESTO);
    EXPECT_EQ(ruoloFontDiRiga(RIGA_FONT_TITOLI), FONT_TITOLI);
    EXPECT_EQ(ruoloFontDiRiga(RIGA_FONT_INTESTAZIONI), FONT_INTESTAZIONI_TABELLE);
    EXPECT_EQ(ruoloFontDiRiga(RIGA_FONT_TABELLE), FONT_TABELLE);
}
