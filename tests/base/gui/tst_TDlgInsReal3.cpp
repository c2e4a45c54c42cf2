// The real-number input: it stays open until the value is valid.
#include "base/gui/TDlgInsReal3.h"
#include "platform/gui/Lancio.h"
#include "support/MessaggiRegistrati.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

class TestTDlgInsReal3 : public QObject
{
    Q_OBJECT
private slots:
    void outOfRangeKeepsItOpenUntilCorrected()
    {
        // m collects the messages raised while it lives, so the test can count and search them.
        MessaggiRegistrati m;
        TDlgInsReal3 d(nullptr, 0);
        // The range is -1000000 to 1000000 with 2 decimals, which is why the starting value shows
        // as "1.00".
        d.imposta(QStringLiteral("Moltiplica colonna"), QStringLiteral("Inserire coeff. moltiplicatore colonna"),
                  QStringLiteral("&Coefficiente:"), 1.0, -1000000, 1000000, 5, 2);
        QCOMPARE(d.EditReal()->text(), QStringLiteral("1.00"));
        // Passing 0 as the second constructor argument gives help context 123, while a non-zero
        // value such as 153 is kept as given.
        QCOMPARE(d.contestoGuida(), 123);
        auto *ok = d.findChild<QPushButton *>("ButtonOk");
        d.show();
        // 2e7 is 20000000, beyond 1000000, so OK shows one box and leaves the dialog open.
        d.EditReal()->setText(QStringLiteral("2e7"));
        ok->click();
        QVERIFY(d.isVisible());
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
        // The message quotes the caption without its & and gives the bounds with two decimals.
        QVERIFY(m.contiene("Nella casella  ''Coefficiente:'',"));
        QVERIFY(m.contiene("(-1000000.00 \xC3\xB7 1000000.00)"));
        // 2.5 lies in range, so the same click now closes the dialog as Accepted and the field
        // holds 2.5.
        d.EditReal()->setText(QStringLiteral("2.5"));
        ok->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.campo().getReale(), 2.5);
    }

    void cancelAlwaysCloses()
    {
        MessaggiRegistrati m;
        TDlgInsReal3 d(nullptr, 153);
        QCOMPARE(d.contestoGuida(), 153);
        d.imposta(QString(), QString(), QStringLiteral("x"), 0, 1, 2, 5, 0);
        d.show();
        // Cancel closes without checking the value and raises no message.
        d.findChild<QPushButton *>("ButtonCancel")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(m.messaggi.size(), std::size_t(0));
    }

    void helpOpensItsPage()
    {
        QList<QUrl> aperti;
        // The recorder stands in for opening URLs and reports success; it is reset with {} before
        // the checks.
        impostaAperturaUrl([&](const QUrl &u) { aperti << u; return true; });
        MessaggiRegistrati m;
        TDlgInsReal3 d(nullptr, 0);
        QCOMPARE(d.findChild<QPushButton *>("ButtonHelp")->text(), QStringLiteral("&?"));
        d.findChild<QPushButton *>("ButtonHelp")->click();
        QTest::keyClick(&d, Qt::Key_F1);
        impostaAperturaUrl({});
        QCOMPARE(m.messaggi.size(), std::size_t(0));
        // The help button and F1 each open the page, giving two recorded URLs and no message.
        QCOMPARE(aperti.size(), 2);
        QVERIFY(aperti[0].isLocalFile());
        QVERIFY(aperti[0].toLocalFile().endsWith(QStringLiteral("help/inserimento-valore.html")));
    }
};

QTEST_MAIN(TestTDlgInsReal3)
#include "tst_TDlgInsReal3.moc"
