/*
 * Builds the file-dialog setup for the editors from a title, a "description|pattern" filter and an
 * extension; the numbered overload looks up both texts first and then takes the same path.
 */
#include "editors/SceltaFileEditori.h"

#include "base/Messaggi.h"

SceltaFile sceltaFileEditori(const std::string &titolo, std::string_view filtro, const char *estensione,
                             const std::string &cartella)
{
    SceltaFile s;
    s.titolo = titolo;
    s.estensione = estensione;
    s.cartellaIniziale = cartella;
    const auto barra = filtro.find('|');
    // With "Testo|*.txt|Tutti|*.*" the description is "Testo" and the mask "*.txt"; a filter with
    // no bar becomes the whole description and the mask is left untouched.
    s.descrizioneFiltro = std::string(filtro.substr(0, barra));
    if (barra != std::string_view::npos) {
        // Only the first filter of a list: the dialog offers every file besides.
        const std::string_view resto = filtro.substr(barra + 1);
        s.maschera = std::string(resto.substr(0, resto.find('|')));
    }
    return s;
}

SceltaFile sceltaFileEditori(std::uint16_t titolo, std::uint16_t filtro, const char *estensione,
                             const std::string &cartella)
{
    return sceltaFileEditori(testoStringa(titolo), testoStringa(filtro), estensione, cartella);
}
