#pragma once
// The customising of the bars (Options > Toolbars > Customise): which of
// the toolbars are shown, and a button that puts every bar back where it
// started. The toolbars' own context menu shows and hides them too; their
// positions follow the user's dragging and are kept in "fulcra4.tbr".

#include "base/gui/DialogoFulcra.h"

#include <QList>
#include <memory>

namespace Ui { class TDlgBarre; }
class QToolBar;

class TDlgBarre : public DialogoFulcra
{
    Q_OBJECT
public:
    TDlgBarre(QWidget *owner, const QList<QToolBar *> &barre);
    ~TDlgBarre() override;

    // After OK: for each bar, in the order given, whether it is to be shown.
    QList<bool> barreVisibili() const;
    // True when the button that puts the bars back was pressed.
    bool ripristinoRichiesto() const { return m_ripristina; }

private:
    std::unique_ptr<Ui::TDlgBarre> ui;
    QList<QToolBar *> m_barre;
    bool m_ripristina = false;
};
