#pragma once
// "Elimina combinazioni": which combinations the combination editor's
// Delete removes: the selected ones of the current tab, every one of the
// tab, or (under limit states) every one of every tab. The dialog only
// chooses; the caller removes them (editors/SelezElimina.h).

#include "base/gui/DialogoFulcra.h"

#include <memory>
#include <string>

namespace Ui { class TDlgSelezElimina; }
class QGroupBox;

class TDlgSelezElimina : public DialogoFulcra
{
    Q_OBJECT
public:
    // `metodo` 1 limit states, 0 allowable stresses; `colonnaCorrente` the
    // current column of the tab's grid (0: no combination);
    // `titoloScheda` the caption of the tab (UTF-8).
    TDlgSelezElimina(QWidget *owner, int metodo, int colonnaCorrente, const std::string &titoloScheda);
    ~TDlgSelezElimina() override;

    QGroupBox *RadioGroup1() const;
    // The chosen item (SceltaEliminazione), -1 when none.
    int scelta() const;

    static constexpr int kContestoGuida = 100;

private:
    std::unique_ptr<Ui::TDlgSelezElimina> ui;
};
