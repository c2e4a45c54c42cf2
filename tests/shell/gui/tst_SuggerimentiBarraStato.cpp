// Hints reach the main window's status bar, also from dialogs (except
// those with a status bar of their own) and leave it when the dialog
// closes; tooltips are shown on tool buttons only.
#include "shell/gui/SuggerimentiBarraStato.h"

#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// Each slot builds its own main window, filter and dialogs on the stack, so no state passes from
// one test to the next. The filter is given the main window's status bar. Tests that need it to
// see widget events by itself call installa(). mainWindowHintsStayWithQt instead calls eventFilter
// by hand and skips installa.
class TestSuggerimentiBarraStato : public QObject
{
    Q_OBJECT
private slots:
    // The status-tip event is sent straight to the line edit, with no hovering and without showing
    // the dialog. The text can only reach the main bar through the installed filter.
    void dialogHintsGoToTheStatusBar()
    {
        QMainWindow principale;
        SuggerimentiBarraStato filtro(principale.statusBar());
        filtro.installa();
        QDialog dlg(&principale);
        auto *edit = new QLineEdit(&dlg);
        edit->setStatusTip(QStringLiteral(" (100 ÷ 1000000)"));
        QStatusTipEvent tip(edit->statusTip());
        QCoreApplication::sendEvent(edit, &tip);
        QCOMPARE(principale.statusBar()->currentMessage(), QStringLiteral(" (100 ÷ 1000000)"));

        // A tooltip request of a dialog's control is swallowed.
        edit->setToolTip(QStringLiteral("non mostrare"));
        // The tooltip request is handed to eventFilter directly. A true return means the filter
        // consumed the event, so Qt shows no tooltip for the dialog's control.
        QHelpEvent aiuto(QEvent::ToolTip, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
        QVERIFY(filtro.eventFilter(edit, &aiuto));
    }

    // The same tooltip request on a toolbar's button must get false, so Qt's normal tooltip
    // handling goes on and the button's text is shown.
    void toolButtonsShowTheirTooltip()
    {
        QMainWindow principale;
        SuggerimentiBarraStato filtro(principale.statusBar());
        filtro.installa();
        QToolBar *barra = principale.addToolBar(QStringLiteral("Barra Standard"));
        QAction *nuovo = barra->addAction(QStringLiteral("&Nuovo"));
        nuovo->setToolTip(QStringLiteral("Nuovo"));
        // widgetForAction gives the widget the toolbar made for the action. The cast yields null
        // if that is not a QToolButton, and the QVERIFY below then stops the test.
        auto *bottone = qobject_cast<QToolButton *>(barra->widgetForAction(nuovo));
        QVERIFY(bottone);
        QCOMPARE(bottone->toolTip(), QStringLiteral("Nuovo"));
        QHelpEvent aiuto(QEvent::ToolTip, QPoint(1, 1), bottone->mapToGlobal(QPoint(1, 1)));
        QVERIFY(!filtro.eventFilter(bottone, &aiuto));
    }

    // The dialog is shown here because the clearing is tied to the dialog being hidden, which
    // accept() and reject() both do.
    void aDialogsHintLeavesWhenTheDialogCloses()
    {
        QMainWindow principale;
        SuggerimentiBarraStato filtro(principale.statusBar());
        filtro.installa();
        QDialog dlg(&principale);
        auto *edit = new QLineEdit(&dlg);
        dlg.show();
        QStatusTipEvent tip(QStringLiteral("Nome della condizione"));
        QCoreApplication::sendEvent(edit, &tip);
        QCOMPARE(principale.statusBar()->currentMessage(), QStringLiteral("Nome della condizione"));
        // accept() hides the dialog, and its hint must then leave the main bar, leaving an empty
        // message.
        dlg.accept();
        QVERIFY(dlg.isHidden());
        QCOMPARE(principale.statusBar()->currentMessage(), QString());

        // What the bar shows by then (an export, the auto-save) stays.
        dlg.show();
        QCoreApplication::sendEvent(edit, &tip);
        // A message put on the bar after the dialog's hint replaces it. The later reject must keep
        // that message, because only the dialog's own hint is taken away.
        principale.statusBar()->showMessage(QStringLiteral("Esportato il file prova.txt"));
        dlg.reject();
        QCOMPARE(principale.statusBar()->currentMessage(), QStringLiteral("Esportato il file prova.txt"));
        // Another window closing later clears nothing.
        QDialog altro(&principale);
        // Showing and hiding a second dialog that sent no hint must leave the bar's message alone.
        altro.show();
        altro.hide();
        QCOMPARE(principale.statusBar()->currentMessage(), QStringLiteral("Esportato il file prova.txt"));
    }

    // The main bar starts with 'prima'. That message still being there at the end shows that a tip
    // the dialog took for its own bar was never forwarded.
    void aDialogWithItsOwnStatusBarKeepsItsHints()
    {
        QMainWindow principale;
        principale.statusBar()->showMessage(QStringLiteral("prima"));
        SuggerimentiBarraStato filtro(principale.statusBar());
        filtro.installa();
        // A dialog that shows the tips it receives in its own bar.
        struct ConBarra : QDialog
        {
            using QDialog::QDialog;
            QStatusBar *barra = new QStatusBar(this);
            // Returning true for StatusTip means QDialog::event never sees the event, and the tip
            // ends up only in this dialog's own bar.
            bool event(QEvent *e) override
            {
                if (e->type() == QEvent::StatusTip) {
                    barra->showMessage(static_cast<QStatusTipEvent *>(e)->tip());
                    return true;
                }
                return QDialog::event(e);
            }
        } dlg(&principale);
        auto *edit = new QLineEdit(&dlg);
        QStatusTipEvent tip(QStringLiteral("Sposta su"));
        QCoreApplication::sendEvent(edit, &tip);
        QCOMPARE(dlg.barra->currentMessage(), QStringLiteral("Sposta su"));
        QCOMPARE(principale.statusBar()->currentMessage(), QStringLiteral("prima"));
    }

    // No installa here. The line edit's parent is the main window itself, and false leaves the
    // event to Qt's own handling.
    void mainWindowHintsStayWithQt()
    {
        QMainWindow principale;
        SuggerimentiBarraStato filtro(principale.statusBar());
        auto *edit = new QLineEdit(&principale);
        QStatusTipEvent tip(QStringLiteral("x"));
        // The main window shows its own controls' tips itself.
        QVERIFY(!filtro.eventFilter(edit, &tip));
    }
};

QTEST_MAIN(TestSuggerimentiBarraStato)
#include "tst_SuggerimentiBarraStato.moc"
