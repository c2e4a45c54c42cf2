/*
 * Converts the report options between the program options, which keep Windows-1252 bytes, and the
 * dialog's UTF-8 working copy. datiDaOpzioni converts the heading lines and font names to UTF-8
 * and reorders the fonts from option roles into dialog rows through ruoloFontDiRiga.
 * copiaInOpzioni goes the other way. It converts and checks every heading line and font name into
 * local arrays first, and writes into the options only after all of them pass.
 */
#include "report/OpzioniRelazione.h"

#include "base/Messaggi.h"
#include "platform/Cp1252.h"
#include "platform/Utf8.h"

#include <algorithm>

namespace {
// The check below rejects 80 bytes or more, so a stored line holds at most 79 bytes.
constexpr std::size_t kCampoRiga = 80; // bytes of a heading line in the configuration file
constexpr std::size_t kCampoFont = 100;
constexpr std::uint16_t kNomeFontMancante = 20899;
constexpr std::uint16_t kNomeFontNonValido = 20900;
constexpr std::uint16_t kRigaNonCp1252 = 20901;
constexpr std::uint16_t kRigaTroppoLunga = 20902;

} // namespace

int lunghezzaMassimaRiga(const std::string &utf8)
{
    // Counts characters, not bytes: each leggiCarattere call moves i past one whole character. A
    // 75-character line gives 75; a shorter one gives 70.
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n)
        leggiCarattere(utf8, i);
    return std::max(DatiOpzioniRelazione::kLunghezzaRiga, int(n));
}

int ruoloFontDiRiga(int riga)
{
    // Maps dialog row order onto option roles; any row outside 0-3 falls back to FONT_TESTO.
    static constexpr int ruoli[4] = {FONT_TESTO, FONT_TITOLI, FONT_INTESTAZIONI_TABELLE, FONT_TABELLE};
    return (riga >= 0 && riga < 4) ? ruoli[riga] : FONT_TESTO;
}

void DatiOpzioniRelazione::impostaSezioni(bool tutte)
{
    stampaIntestazione = stampaTipologie = stampaCondizioni = stampaCoefficienti = stampaValoriCaratt =
        stampaCombApplicate = tutte;
}

DatiOpzioniRelazione datiDaOpzioni(const OpzioniProgramma &o)
{
    DatiOpzioniRelazione d;
    for (std::size_t i = 0; i < 4; ++i)
        d.righeIntestazione[i] = cp1252ToUtf8(o.righeIntestazione[i]);
    d.stampaIntestazione = o.stampaIntestazione != 0;
    d.stampaTipologie = o.stampaTipologie != 0;
    d.stampaCondizioni = o.stampaCondizioni != 0;
    d.stampaCoefficienti = o.stampaCoefficienti != 0;
    d.stampaValoriCaratt = o.stampaValoriCaratt != 0;
    d.stampaCombApplicate = o.stampaCombApplicate != 0;
    d.centraTabelle = o.centraTabelle != 0;
    for (int r = 0; r < 4; ++r) {
        d.font[std::size_t(r)] = o.fontRelazione[std::size_t(ruoloFontDiRiga(r))];
        d.font[std::size_t(r)].nome = cp1252ToUtf8(d.font[std::size_t(r)].nome);
    }
    d.coloreIntestazioni = o.coloreSfondoIntestazioni;
    d.coloreTabelle = o.coloreSfondoTabelle;
    d.coloreLinee = o.coloreLineeTabelle;
    return d;
}

bool rigaIntestazionePerOpzioni(const std::string &utf8, int numero, std::string &out, std::string &errore)
{
    // A line with a character that Windows-1252 lacks fails before its length is checked. On
    // either failure `out` is left empty.
    if (!utf8ToCp1252(utf8, out)) {
        errore = caricaStringa(kRigaNonCp1252, numero);
        out.clear();
        return false;
    }
    if (out.size() >= kCampoRiga) {
        // The message gives the limit as 79, kCampoRiga minus one.
        errore = caricaStringa(kRigaTroppoLunga, numero, int(kCampoRiga - 1));
        out.clear();
        return false;
    }
    return true;
}

bool nomeFontPerOpzioni(const std::string &utf8, std::string &out, std::string &errore)
{
    std::string motivo;
    if (!testoPerCampo(utf8, kCampoFont, out, motivo)) {
        errore = caricaStringa(kNomeFontNonValido, utf8, motivo);
        return false;
    }
    return true;
}

bool nomeFontScelto(const std::string &utf8, std::string &errore)
{
    // A name of only blanks or tabs gets the missing-name message. Any other name goes to the
    // field check untrimmed.
    const auto inizio = utf8.find_first_not_of(" \t");
    if (inizio == std::string::npos) {
        errore = testoStringa(kNomeFontMancante);
        return false;
    }
    std::string byte;
    return nomeFontPerOpzioni(utf8, byte, errore);
}

bool copiaInOpzioni(const DatiOpzioniRelazione &d, OpzioniProgramma &o, std::string &errore, int *campo)
{
    // Heading failures set campo to 0-3; font failures to row + 4, so font row 2 gives 6.
    std::array<std::string, 4> righe;
    for (std::size_t i = 0; i < 4; ++i)
        if (!rigaIntestazionePerOpzioni(d.righeIntestazione[i], int(i) + 1, righe[i], errore)) {
            if (campo)
                *campo = int(i);
            return false;
        }
    std::array<std::string, 4> nomi;
    for (std::size_t r = 0; r < 4; ++r)
        if (!nomeFontPerOpzioni(d.font[r].nome, nomi[r], errore)) {
            if (campo)
                *campo = int(r) + 4;
            return false;
        }

    o.righeIntestazione = righe;
    o.stampaIntestazione = d.stampaIntestazione;
    o.stampaTipologie = d.stampaTipologie;
    o.stampaCondizioni = d.stampaCondizioni;
    o.stampaCoefficienti = d.stampaCoefficienti;
    o.stampaValoriCaratt = d.stampaValoriCaratt;
    o.stampaCombApplicate = d.stampaCombApplicate;
    o.centraTabelle = d.centraTabelle;
    for (std::size_t r = 0; r < 4; ++r) {
        FontRelazione f = d.font[r];
        f.nome = nomi[r];
        // Dialog row 2 (table headers) is stored in the FONT_INTESTAZIONI_TABELLE slot, restoring
        // the options' order.
        o.fontRelazione[std::size_t(ruoloFontDiRiga(int(r)))] = f;
    }
    o.coloreSfondoIntestazioni = d.coloreIntestazioni;
    o.coloreSfondoTabelle = d.coloreTabelle;
    o.coloreLineeTabelle = d.coloreLinee;
    return true;
}
