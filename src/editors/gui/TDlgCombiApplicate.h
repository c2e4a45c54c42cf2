#pragma once
// "Combinazioni di carico applicate": the job's combinations applied to
// the characteristic values, one tab per limit state. The user can zero
// the rows that repeat another row, export the values as SpreadsheetML or
// text, and write the exchange file ".mgx" of the section and footing
// programs. The grids and their rules are a CombiApplicate
// (editors/CombiApplicate.h), filled by the characteristic-values dialog;
// this dialog shows it through one table model per grid, in grids that
// draw only the rows in sight (a list can have tens of millions of rows),
// and its caller writes "combapplicate.int" from it however the dialog was
// closed.

#include "base/gui/DialogoFulcra.h"

#include <array>
#include <memory>
#include <string>

namespace Ui { class TDlgCombiApplicate; }
class CombiApplicate;
class GrigliaLeggera;
class LavoroAperto;
class QLabel;
class QTabWidget;
class ModelloCombiApplicate;

class TDlgCombiApplicate : public DialogoFulcra
{
    Q_OBJECT
public:
    // `formPrincipale` gives the work folder, the program folder and the
    // file dialogs; `stato` the grids (both outlive the dialog).
    TDlgCombiApplicate(QWidget *owner, LavoroAperto &formPrincipale, CombiApplicate &stato);
    ~TDlgCombiApplicate() override;

    // The labels above the grids, by method.
    void impostaEtichette();
    // Shows the grids of the state again (after a change of its values).
    void mostraGriglie();

    // "combapplicate.int" from the grids, with their origin beside it;
    // false after an error message.
    bool scriviCombApplicate(const std::string &percorso);
    // The exports, each after its file dialog.
    void esportaTesto();
    bool scriviTesto(const std::string &percorso);
    void esportaExcel();
    bool esportaMgx(const std::string &percorso);
    // One file per section: "<folder><name>_<i><extension>".
    // True when every section's file was written.
    bool esportaMgxSezioni(const std::string &percorso);

    QTabWidget *PageControl1() const;
    GrigliaLeggera *griglia(int g) const;
    QLabel *etichetta(int g) const;
    CombiApplicate &stato() { return m_stato; }

protected:
    bool event(QEvent *e) override;

private:
    void ButtonElimIdClick();
    void ButtonEsportaClick();
    void ButtonEspMorGraClick();

    std::unique_ptr<Ui::TDlgCombiApplicate> ui;
    LavoroAperto &m_formPrincipale;
    CombiApplicate &m_stato;
    std::array<ModelloCombiApplicate *, 6> m_modelli{};
};
