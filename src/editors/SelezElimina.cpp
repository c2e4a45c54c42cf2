/*
 * Supplies the texts and the initial item of the delete-combinations choice and carries it out on
 * the combination editor's grids. Each page whose grid it touches gets its working list rebuilt,
 * and the touched pages are returned.
 */
#include "editors/SelezElimina.h"

#include "base/Messaggi.h"
#include "editors/EditorCombinazioni.h"

#include <algorithm>

namespace {
constexpr std::uint16_t kVoceSelezionate = 20471;
constexpr std::uint16_t kVoceScheda = 20472;
constexpr std::uint16_t kVoceTutte = 20473;
} // namespace

std::vector<std::string> vociSelezElimina(bool statiLimite, const std::string &titoloScheda)
{
    std::vector<std::string> voci{caricaStringa(kVoceSelezionate, titoloScheda),
                                  caricaStringa(kVoceScheda, titoloScheda)};
    // The third item exists only under limit states, so index 2 is offered only then.
    if (statiLimite)
        voci.push_back(testoStringa(kVoceTutte));
    return voci;
}

int voceInizialeSelezElimina(int colonnaCorrente)
{
    return colonnaCorrente == 0 ? ELIMINA_SCHEDA : ELIMINA_SELEZIONATE;
}

std::vector<int> eliminaCombinazioni(EditorCombinazioni &editor, int pagina, int scelta, int prima, int ultima)
{
    // A page outside the editor's range, like an unknown choice, changes nothing and returns no
    // page.
    if (pagina < 0 || pagina >= EditorCombinazioni::kPagine)
        return {};
    switch (scelta) {
    case ELIMINA_SELEZIONATE: {
        GrigliaCombinazioni &g = editor.griglia(pagina);
        // The span is clamped to 1..the grid's column count; when it is empty after clamping
        // nothing is removed, but the list is still rebuilt and the page reported.
        prima = std::max(prima, 1);
        ultima = std::min(ultima, g.colonne());
        if (prima <= ultima)
            g.rimuoviColonne(prima, ultima);
        editor.ricostruisciLista(pagina);
        return {pagina};
    }
    case ELIMINA_SCHEDA:
        editor.griglia(pagina).svuota();
        editor.ricostruisciLista(pagina);
        return {pagina};
    case ELIMINA_TUTTE: {
        std::vector<int> pagine;
        for (int p = 0; p < EditorCombinazioni::kPagine; ++p) {
            editor.griglia(p).svuota();
            editor.ricostruisciLista(p);
            pagine.push_back(p);
        }
        return pagine;
    }
    default:
        return {};
    }
}
