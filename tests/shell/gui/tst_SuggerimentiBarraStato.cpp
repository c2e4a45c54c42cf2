// Hints reach the main window's status bar, also from dialogs (except
// those with a status bar of their own); no tooltip is ever shown.
#include "shell/gui/SuggerimentiBarraStato.h"

#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QtTest>

class TestSuggerimentiBarraStato : public QObject
{
    Q_OBJECT
private slots:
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

        // A tooltip request is swallowed.
        edit->setToolTip(QStringLiteral("non mostrare"));
        QHelpEvent aiuto(QEvent::ToolTip, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
        QVERIFY(filtro.eventFilter(edit, &aiuto));
    }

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
