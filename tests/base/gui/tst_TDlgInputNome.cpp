// The name input.
#include "base/gui/TDlgInputNome.h"
#include "support/gui/SuModale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestTDlgInputNome : public QObject
{
    Q_OBJECT
private slots:
    void okGivesTheTypedText()
    {
        TDlgInputNome d;
        // The arguments are caption, prompt, starting text and a maximum length of 8 characters.
        d.imposta(QStringLiteral("Nome"), QStringLiteral("Inserire il nome"), QStringLiteral("ponte"), 8);
        QCOMPARE(d.windowTitle(), QStringLiteral("Nome"));
        QCOMPARE(d.Label1()->text(), QStringLiteral("Inserire il nome"));
        QCOMPARE(d.Edit1()->maxLength(), 8);
        // These steps run on d during d.exec() below; the OK click at their end is what makes exec
        // return Accepted.
        suModale<TDlgInputNome>([&](TDlgInputNome *) {
            QCOMPARE(d.findChild<QPushButton *>("ButtonOk")->text(), QStringLiteral("OK"));
            QCOMPARE(d.findChild<QPushButton *>("ButtonCancel")->text(), QStringLiteral("&Annulla"));
            QVERIFY(!d.findChild<QPushButton *>("ButtonHelp")->isVisible());
            // Selecting first makes the typed text replace "ponte" instead of being added to it.
            d.Edit1()->selectAll();
            // Eleven characters are typed, but the limit of 8 keeps only "viadotto".
            QTest::keyClicks(d.Edit1(), QStringLiteral("viadotto123"));
            d.findChild<QPushButton *>("ButtonOk")->click();
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(d.testo(), QStringLiteral("viadotto")); // cut at the maximum length while typing
    }

    void cancelRejects()
    {
        TDlgInputNome d;
        suModale<TDlgInputNome>([&](TDlgInputNome *) { d.findChild<QPushButton *>("ButtonCancel")->click(); });
        // Clicking Cancel makes exec return Rejected.
        QCOMPARE(d.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestTDlgInputNome)
#include "tst_TDlgInputNome.moc"
