#pragma once
// The readable table of the default load types (resources/library/
// LibDefault.txt) and what is made of it at build time: the library file
// "LibDefault.tcd" that new jobs take their load types from, and the help
// page "Tabelle normative" that shows the same coefficients. Both come from
// one reading of the table, so the page cannot show other values than the
// library holds.
//
// The table: one load type per line, 13 fields split by "|": name, kind,
// variable sub-kind, description, gamma EQU fav/unfav, STR fav/unfav, GEO
// fav/unfav, psi0, psi1, psi2; blank lines and lines starting with "#" are
// skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RigaLibDefault
{
    std::string nome, descrizione; // UTF-8, as the table has them
    std::int32_t tipo = 0, sottoTipo = -1;
    double equFav = 0, equSfav = 0, strFav = 0, strSfav = 0, geoFav = 0, geoSfav = 0;
    double psi0 = 0, psi1 = 0, psi2 = 0;
};

// Reads the table; false with `errore` ("line N: ...") at the first line
// that is not a valid load type (a name or description that does not fit
// its field or that Windows-1252 cannot hold among them).
bool leggiTabellaLibDefault(std::string_view testo, std::vector<RigaLibDefault> &righe, std::string &errore);

// The library file: one load-type record (version 129, 222 bytes) per row,
// IDs 1..n in table order.
std::string recordLibDefault(const std::vector<RigaLibDefault> &righe);

// The marker of the page template that the tables replace.
inline constexpr const char *kSegnapostoTabelle = "@TABELLE@";
// The help page: the template with the partial factors (NTC 2018 Tab.
// 2.6.I) and the combination factors of the variable actions (Tab. 2.5.I)
// in place of the marker. False when the template has no marker.
bool paginaTabelleNormativa(std::string_view modello, const std::vector<RigaLibDefault> &righe, std::string &pagina);
// A coefficient as the page shows it: decimal comma, at least one decimal
// ("0,9", "1,0", "0,75").
std::string coefficienteTesto(double valore);
