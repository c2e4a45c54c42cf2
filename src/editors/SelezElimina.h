#pragma once
// "Elimina combinazioni": what the combination editor's Delete removes, as
// the rules of its choice dialog (editors/gui/TDlgSelezElimina.h) and the
// removal itself on the editor's grids. The grids change and their working
// lists follow; the job's lists change only when the editor closes with OK.

#include <string>
#include <vector>

class EditorCombinazioni;

// The items of the choice, by index.
enum SceltaEliminazione : int {
    ELIMINA_SELEZIONATE = 0, // the selected combinations of the current tab
    ELIMINA_SCHEDA = 1,      // every combination of the current tab
    ELIMINA_TUTTE = 2,       // every combination of every tab (limit states only)
};

// The texts of the items (UTF-8): "Elimina le combinazioni selezionate %s"
// and "Elimina tutte le combinazioni %s" with the tab's title, and under
// limit states "Elimina tutte le combinazioni".
std::vector<std::string> vociSelezElimina(bool statiLimite, const std::string &titoloScheda);

// The item selected when the choice opens: the whole tab when the tab has
// no combination (its grid's current column is 0), else the selection.
int voceInizialeSelezElimina(int colonnaCorrente);

// Carries out the choice on the editor; `pagina` is the current tab and
// prima..ultima the combination columns its selection spans (prima 0:
// nothing selected, no column goes). The pages whose grids changed.
std::vector<int> eliminaCombinazioni(EditorCombinazioni &editor, int pagina, int scelta, int prima, int ultima);
