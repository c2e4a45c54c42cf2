// The notice window, alone and as the notice of the Qt message helpers.
#include "base/gui/MessaggiQt.h"
#include "base/gui/TDlgQuadro.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

class TestTDlgQuadro : public QObject
{
    Q_OBJECT
private slots:
    void captionAndEmptyTextWidth()
    {
        TDlgQuadro q;
        QCOMPARE(q.windowTitle(), QStringLiteral("Fulcra Win"));
        // With no text and no wait the window is shown at its base width of 100.
        q.mostraPer(0);
        QVERIFY(q.isVisible());
        QCOMPARE(q.width(), 100);
        q.hide();
    }

    void widthFollowsTheText()
    {
        TDlgQuadro q;
        q.mostraTesto(QStringLiteral("Salvataggio e backup effettuati."), 0);
        QCOMPARE(q.Label1()->text(), QStringLiteral("Salvataggio e backup effettuati."));
        // The text has 32 characters, so the width is 32 average character widths plus 100: with
        // an average width of 7 that is 324.
        const int attesa = 32 * QFontMetrics(q.font()).averageCharWidth() + 100;
        QCOMPARE(q.width(), attesa);
        // The text fits the window.
        QVERIFY(QFontMetrics(q.font()).horizontalAdvance(q.Label1()->text()) < q.width());
        q.hide();
    }

    void waitsWithTheWindowShown()
    {
        TDlgQuadro q;
        QElapsedTimer t;
        t.start();
        // mostraTesto returns only after the given milliseconds, leaving the window open.
        q.mostraTesto(QStringLiteral("x"), 50);
        QVERIFY(t.elapsed() >= 50);
        QVERIFY(q.isVisible()); // the caller hides it
        q.hide();
    }

    void messageHelperNoticeUsesTheWindowAndHidesIt()
    {
        MessaggiQt m;
        TDlgQuadro propria;
        // With a window set, mostraAvviso writes into it and hides it again after the zero wait.
        m.setFinestraAvviso(&propria);
        m.mostraAvviso("Salvataggio automatico dei dati in corso.", 0);
        QCOMPARE(propria.Label1()->text(), QStringLiteral("Salvataggio automatico dei dati in corso."));
        QVERIFY(!propria.isVisible());

        MessaggiQt senza;
        senza.mostraAvviso("a", 0);
        // Without a window set, mostraAvviso creates one, reachable through finestraAvviso and
        // hidden after use.
        QVERIFY(senza.finestraAvviso() != nullptr);
        QCOMPARE(senza.finestraAvviso()->Label1()->text(), QStringLiteral("a"));
        QVERIFY(!senza.finestraAvviso()->isVisible());
    }
};

QTEST_MAIN(TestTDlgQuadro)
#include "tst_TDlgQuadro.moc"
