/*
 * Reads a pipe-separated text table of default load types, with their partial factors and
 * combination coefficients, and turns the parsed rows into two outputs: binary library records and
 * an HTML page of the code's tables. leggiTabellaLibDefault fills the RigaLibDefault rows that
 * recordLibDefault and paginaTabelleNormativa then take as the reader left them. coefficienteTesto
 * is the number format shared by the page cells.
 */
#include "model/TabellaLibDefault.h"

#include "model/DurataCarico.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"
#include "platform/RecordCodec.h"

#include <cmath>

namespace {

std::string_view spazi(std::string_view s)
{
    // A trailing \r is dropped too, so a file with CRLF line ends reads like one with LF.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> campi(std::string_view riga)
{
    std::vector<std::string_view> out;
    // Every '|' ends a field, so n separators give n+1 fields: "a|b|" yields a, b and an empty
    // third field, and a line with no '|' yields one field.
    for (;;) {
        const auto p = riga.find('|');
        out.push_back(spazi(riga.substr(0, p)));
        if (p == std::string_view::npos)
            return out;
        riga.remove_prefix(p + 1);
    }
}

bool fallisci(int riga, const std::string &msg, std::string &errore)
{
    // Returns false so that the reader can return this call directly; the number counts blank and
    // comment lines too, starting from 1.
    errore = "line " + std::to_string(riga) + ": " + msg;
    return false;
}

// Escapes the four characters that would break element text or a double-quoted attribute.
std::string html(std::string_view s)
{
    std::string out;
    for (const char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string celle(const RigaLibDefault &r, std::initializer_list<double> valori)
{
    std::string s = "<tr><td>" + html(r.nome) + "</td><td>" + html(r.descrizione) + "</td>";
    for (const double v : valori)
        s += "<td class=\"numero\">" + coefficienteTesto(v) + "</td>";
    return s + "</tr>\n";
}

// The seismic kinds are the range CARICO_EX to CARICO_ETY of the kind values, both ends included.
bool sismica(const RigaLibDefault &r) { return r.tipo >= CARICO_EX && r.tipo <= CARICO_ETY; }

} // namespace

bool leggiTabellaLibDefault(std::string_view testo, std::vector<RigaLibDefault> &righe, std::string &errore)
{
    // Rows parsed before a failing line stay in righe, so the caller must go by the return value
    // and errore.
    righe.clear();
    int numeroRiga = 0;
    while (!testo.empty()) {
        const auto fine = testo.find('\n');
        const std::string_view riga = spazi(testo.substr(0, fine));
        testo = fine == std::string_view::npos ? std::string_view() : testo.substr(fine + 1);
        ++numeroRiga;
        if (riga.empty() || riga.front() == '#')
            continue;
        const auto c = campi(riga);
        // Exactly 13 fields means exactly twelve separators; a trailing '|' adds a fourteenth,
        // empty field and fails here.
        if (c.size() != 13)
            return fallisci(numeroRiga, "13 fields expected", errore);
        RigaLibDefault r;
        r.nome = std::string(c[0]);
        r.descrizione = std::string(c[3]);
        std::string campo, err;
        // Name and description are checked against their record widths (30 and 51) here, so that
        // recordLibDefault can write them without a failure path of its own.
        if (!testoPerCampo(r.nome, 30, campo, err) || r.nome.empty())
            return fallisci(numeroRiga, "name: " + (r.nome.empty() ? std::string("empty") : err), errore);
        if (!testoPerCampo(r.descrizione, 51, campo, err))
            return fallisci(numeroRiga, "description: " + err, errore);
        double v[11];
        // Field 0 is the name and field 3 the description; the other eleven are numbers in this
        // order: kind, subkind, EQU fav/unfav, STR fav/unfav, GEO fav/unfav, psi0, psi1, psi2.
        const std::size_t indici[11] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        for (int i = 0; i < 11; ++i)
            if (c[indici[i]].empty() || !leggiReale(c[indici[i]], v[i]) || !std::isfinite(v[i]))
                return fallisci(numeroRiga, "not a number: " + std::string(c[indici[i]]), errore);
        r.tipo = troncaIntero(v[0]);
        r.sottoTipo = troncaIntero(v[1]);
        // Only the kind is range-checked; the subkind reaches durataDaTipo as read.
        if (r.tipo < CARICO_PP || r.tipo > CARICO_ETY)
            return fallisci(numeroRiga, "kind out of range: " + std::string(c[1]), errore);
        r.equFav = v[2];
        r.equSfav = v[3];
        r.strFav = v[4];
        r.strSfav = v[5];
        r.geoFav = v[6];
        r.geoSfav = v[7];
        r.psi0 = v[8];
        r.psi1 = v[9];
        r.psi2 = v[10];
        righe.push_back(std::move(r));
    }
    return true;
}

std::string recordLibDefault(const std::vector<RigaLibDefault> &righe)
{
    // One record per row: tag 129, ids numbered from 1 in row order, the fixed-width texts, then
    // the factors. Here the factor order is STR, EQU, GEO, unlike the text file's EQU, STR, GEO,
    // and the SLE and D.M. 1996 slots get fixed values.
    RecordWriter w;
    std::int32_t id = 0;
    for (const RigaLibDefault &r : righe) {
        std::string nome, descrizione, err;
        testoPerCampo(r.nome, 30, nome, err);
        testoPerCampo(r.descrizione, 51, descrizione, err);
        w.int32(129);
        w.int32(++id);
        w.text(nome, 30);
        w.text(descrizione, 51);
        w.int32(r.tipo);
        w.int32(r.sottoTipo);
        w.int32(durataDaTipo(r.tipo, r.sottoTipo, -1));
        w.float64(1.0); // gammaE SLU
        w.float64(r.strFav);
        w.float64(r.strSfav);
        w.float64(r.equFav);
        w.float64(r.equSfav);
        w.float64(r.geoFav);
        w.float64(r.geoSfav);
        w.float64(r.psi0);
        w.float64(r.psi1);
        w.float64(r.psi2);
        w.float64(r.psi2); // psi2 of the seismic combination
        w.float64(0.0);    // psi0 of D.M. 1996
        w.float64(1.0);    // gammaE SLE
        w.float64(0.0);    // gamma fav SLE
        w.float64(1.0);    // gamma unfav SLE
        w.uint8(0);        // exclusion flag
    }
    return w.data();
}

std::string coefficienteTesto(double valore)
{
    // Three decimals, then trailing zeros cut down to one digit after the point, then a comma as
    // separator: the text 1.500 gives 1,5 and 1.000 gives 1,0.
    std::string s = formattaRealeSenzaSegnoZero(valore, 3);
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.')
        s.pop_back();
    for (char &c : s)
        if (c == '.')
            c = ',';
    return s;
}

bool paginaTabelleNormativa(std::string_view modello, const std::vector<RigaLibDefault> &righe, std::string &pagina)
{
    // Without the placeholder the template goes unused and pagina is left untouched; only the
    // first placeholder is replaced.
    const auto segnaposto = modello.find(kSegnapostoTabelle);
    if (segnaposto == std::string_view::npos)
        return false;
    std::string t;
    t += "<h2>Coefficienti parziali per le azioni (NTC 2018, Tab. 2.6.I)</h2>\n";
    t += "<table class=\"coefficienti\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n";
    t += "<tr><th rowspan=\"2\">Tipologia</th><th rowspan=\"2\">Descrizione</th>"
         "<th colspan=\"2\">EQU</th><th colspan=\"2\">STR (A1)</th><th colspan=\"2\">GEO (A2)</th></tr>\n";
    t += "<tr><th>&gamma; fav.</th><th>&gamma; sfav.</th><th>&gamma; fav.</th><th>&gamma; sfav.</th>"
         "<th>&gamma; fav.</th><th>&gamma; sfav.</th></tr>\n";
    // Seismic kinds are left out of the factor table and only CARICO_VAR rows enter the psi table;
    // the seismic names are listed in one sentence after both tables.
    for (const RigaLibDefault &r : righe)
        if (!sismica(r))
            t += celle(r, {r.equFav, r.equSfav, r.strFav, r.strSfav, r.geoFav, r.geoSfav});
    t += "</table>\n";

    t += "<h2>Coefficienti di combinazione delle azioni variabili (NTC 2018, Tab. 2.5.I)</h2>\n";
    t += "<table class=\"coefficienti\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n";
    t += "<tr><th>Tipologia</th><th>Descrizione</th><th>&psi;<sub>0</sub></th><th>&psi;<sub>1</sub></th>"
         "<th>&psi;<sub>2</sub></th></tr>\n";
    for (const RigaLibDefault &r : righe)
        if (r.tipo == CARICO_VAR)
            t += celle(r, {r.psi0, r.psi1, r.psi2});
    t += "</table>\n";

    std::string sismiche;
    for (const RigaLibDefault &r : righe)
        if (sismica(r))
            sismiche += (sismiche.empty() ? "" : ", ") + html(r.nome);
    if (!sismiche.empty())
        t += "<p>Le tipologie sismiche (" + sismiche + ") non hanno coefficienti propri.</p>\n";

    pagina = std::string(modello.substr(0, segnaposto)) + t +
             std::string(modello.substr(segnaposto + std::string_view(kSegnapostoTabelle).size()));
    return true;
}
