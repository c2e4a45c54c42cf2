#pragma once
// Shows the hint of the control under the mouse in the main window's status
// bar, also for the controls of dialogs (which are windows of their own and
// would otherwise keep their status tips to themselves; a dialog with a
// status bar of its own keeps them there), and keeps Qt from
// showing any tooltip. Installed once on the application by the main window.

#include <QObject>
#include <QPointer>

class QStatusBar;

class SuggerimentiBarraStato : public QObject
{
    Q_OBJECT
public:
    explicit SuggerimentiBarraStato(QStatusBar *barra, QObject *parent = nullptr);
    // Installs the filter on the application.
    void installa();

    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    QPointer<QStatusBar> m_barra;
};
