// Hints reach the main window's status bar, also from dialogs; no tooltip
// is ever shown.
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
