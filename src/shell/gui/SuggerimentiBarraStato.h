#pragma once
// Shows the hint of the control under the mouse in the main window's status
// bar, also for the controls of dialogs (which are windows of their own and
// would otherwise keep their status tips to themselves; a dialog with a
// status bar of its own keeps them there). A dialog's hint leaves the bar
// when the dialog closes. Tooltips are shown only on tool buttons (the
// short part of a command's hint); every other control keeps its hint in
// the status bar. Installed once on the application by the main window.

#include <QObject>
#include <QPointer>
#include <QString>

class QStatusBar;
class QWidget;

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
    // The dialog whose hint the bar shows, and that hint.
    QPointer<QWidget> m_finestraSuggerimento;
    QString m_suggerimento;
};
