/*
 * Maps the six combination pages to the job's lists, tab captions, visibility and export names
 * through fixed tables indexed by page. listaPagina and titoloPagina clamp a page out of range to
 * the nearest one, while nomePagina returns an empty name for it.
 */
#include "editors/PagineCombinazioni.h"

#include "model/DatiCombiGlob.h"

#include <algorithm>

namespace {
int entro(int pagina) { return std::clamp(pagina, 0, kPagineCombinazioni - 1); }
} // namespace

int listaPagina(int pagina)
{
    static constexpr int kListe[kPagineCombinazioni] = {DatiCombiGlob::SLU, DatiCombiGlob::FREQUENTE,
                                                        DatiCombiGlob::QUASI_PERMANENTE, DatiCombiGlob::RARA,
                                                        DatiCombiGlob::SLD, DatiCombiGlob::ECCEZIONALE};
    return kListe[entro(pagina)];
}

// Linear search through listaPagina; a list that no page has falls back to the SLU page.
int paginaLista(int lista)
{
    for (int p = 0; p < kPagineCombinazioni; ++p)
        if (listaPagina(p) == lista)
            return p;
    return PAGINA_SLU;
}

std::uint16_t titoloPagina(int pagina, bool tensioniAmmissibili)
{
    static constexpr std::uint16_t kTitoli[kPagineCombinazioni] = {20450, 20452, 20453, 20451, 20454, 20458};
    if (pagina == PAGINA_SLU && tensioniAmmissibili)
        return 20455;
    return kTitoli[entro(pagina)];
}

// Example: under limit states the SLD page is hidden with variant 0 and shown with variant 1.
bool paginaMostrata(int pagina, bool tensioniAmmissibili, std::int32_t formulaSismica)
{
    if (pagina == PAGINA_SLU)
        return true;
    if (tensioniAmmissibili)
        return false;
    return pagina != PAGINA_SLD || formulaSismica != 0;
}

const char *nomePagina(int pagina)
{
    static const char *const kNomi[kPagineCombinazioni] = {
        "S.l.u.", "S.l.e. Frequenti", "S.l.e. Quasi Permanenti", "S.l.e. Rare", "S.l.d.", "S.l.u. Eccezionali"};
    return pagina >= 0 && pagina < kPagineCombinazioni ? kNomi[pagina] : "";
}
