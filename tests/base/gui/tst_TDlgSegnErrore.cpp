/*
 * Checks the error-report window and the question box of the Qt message helpers. The window takes
 * a kind and a text: the text fills the first label, the kind picks the explanation in the second,
 * and the text also goes into a mailto link. Its OK button accepts it, and mostraBox turns the
 * button the user presses into the matching ID code.
 */
#include "base/gui/MessaggiQt.h"
#include "base/gui/TDlgSegnErrore.h"
#include "support/gui/SuModale.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestTDlgSegnErrore : public QObject
{
    Q_OBJECT
private slots:
    void showsTheTextAndTheExplanationOfItsKind()
    {
        // Kind 2 gives the missing-string explanation, while kind 0 gives one that mentions a
        // mathematical error.
        TDlgSegnErrore dlg(nullptr, 2, QStringLiteral("Key=12345"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Error"));
        QCOMPARE(dlg.findChild<QLabel *>("Label1")->text(), QStringLiteral("Key=12345"));
        QCOMPARE(dlg.findChild<QLabel *>("Label2")->text(),
                 QStringLiteral("Stringa mancante. Segnalaci l'errore per avere la versione corretta."));
        QCOMPARE(dlg.findChild<QPushButton *>("ButtonSegnala")->text(), QStringLiteral("&Segnala l'errore"));

        TDlgSegnErrore internal(nullptr, 0, QStringLiteral("x"));
        QVERIFY(internal.findChild<QLabel *>("Label2")->text().contains(QStringLiteral("errore matematico")));
    }

    void mailLinkIsAValidUrl()
    {
        TDlgSegnErrore dlg(nullptr, 0, QStringLiteral("a & b"));
        // StrictMode rejects unencoded characters, so the blanks and the & of the text must come
        // out as %20 and %26.
        const QUrl url(dlg.linkMail(), QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(url.errorString()));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QVERIFY(dlg.linkMail().contains(QStringLiteral("a%20%26%20b")));
    }

    void okClosesTheWindow()
    {
        TDlgSegnErrore dlg(nullptr, 1, QStringLiteral("x"));
        suModale<TDlgSegnErrore>([&](TDlgSegnErrore *) { dlg.findChild<QPushButton *>("ButtonOK")->click(); });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    }

    void questionBoxReturnsTheButtonPressed()
    {
        MessaggiQt m;
        suModale<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
        // MB_YESNO | MB_ICONQUESTION asks for a Yes/No box, and pressing No returns IDNO.
        QCOMPARE(m.mostraBox("Domanda?", "Attenzione", MB_YESNO | MB_ICONQUESTION), int(IDNO));
    }
};

QTEST_MAIN(TestTDlgSegnErrore)
#include "tst_TDlgSegnErrore.moc"
