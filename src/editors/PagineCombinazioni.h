#pragma once
// The six combination lists of a job as the editors show them: one page
// each (a tab and a grid of the combination editor, a tab and a grid of
// the applied combinations, a block or a sheet of their exports), always
// in this order, whichever pages are shown:
//
//   page  job list (DatiCombiGlob)      tab caption    name in the exports
//   0     SLU (or allowable stresses)   20450 (20455)  "S.l.u."
//   1     frequent                      20452          "S.l.e. Frequenti"
//   2     quasi-permanent               20453          "S.l.e. Quasi Permanenti"
//   3     rare                          20451          "S.l.e. Rare"
//   4     SLD                           20454          "S.l.d."
//   5     accidental                    20458          "S.l.u. Eccezionali"

#include <cstdint>

enum PaginaCombinazioni : int {
    PAGINA_SLU = 0,
    PAGINA_FREQUENTE = 1,
    PAGINA_QUASI_PERMANENTE = 2,
    PAGINA_RARA = 3,
    PAGINA_SLD = 4,
    PAGINA_ECCEZIONALE = 5,
};
inline constexpr int kPagineCombinazioni = 6;

// The job's list of a page (DatiCombiGlob::Lista); a page out of range
// counts as the nearest one.
int listaPagina(int pagina);
// The page of a job list; the first page for a list that is none.
int paginaLista(int lista);
// The string number of a page's tab caption: "Tensioni Ammissibili" for
// the first page under allowable stresses.
std::uint16_t titoloPagina(int pagina, bool tensioniAmmissibili);
// Is the page's tab shown? The first always; under allowable stresses no
// other; under limit states every one but SLD with seismic formula variant
// 0 (D.M. 1996 without Ordinanza 3274).
bool paginaMostrata(int pagina, bool tensioniAmmissibili, std::int32_t formulaSismica);
// The page's name in the text and spreadsheet exports ("S.l.u." under
// allowable stresses too); "" out of range.
const char *nomePagina(int pagina);
