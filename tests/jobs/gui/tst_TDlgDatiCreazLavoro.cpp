// The job-information dialog.
#include "jobs/gui/TDlgDatiCreazLavoro.h"
#include "support/MessaggiRegistrati.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestTDlgDatiCreazLavoro : public QObject
{
    Q_OBJECT
private slots:
    void showsTheJobsDataAndGivesThemBack()
    {
        UltimoSalvataggio s;
        // Date and time print without zero padding except for minutes and seconds, as Label1 below
        // shows with 9:05:07.
        s.giorno = 3; s.mese = 4; s.anno = 2024; s.ora = 9; s.minuto = 5; s.secondo = 7;
        s.major = 1; s.minor = 2; s.release = 3; s.build = 4;
        s.giornoFile = 1; s.meseFile = 2; s.annoFile = 2024;
        // Windows-1252 bytes: "Università" and two note lines.
        TDlgDatiCreazLavoro d(nullptr, s, "Universit\xE0", "riga 1\r\nriga 2");
        QCOMPARE(d.windowTitle(), QStringLiteral("Informazioni sul lavoro corrente"));
        QCOMPARE(d.findChild<QLabel *>("LabelAutore")->text(), QStringLiteral("&Autore/i:"));
        QCOMPARE(d.findChild<QLabel *>("LabelNote")->text(), QStringLiteral("&Note:"));
        auto *autore = d.findChild<QLineEdit *>("EditAutore");
        auto *memo = d.findChild<QPlainTextEdit *>("Memo1");
        QCOMPARE(autore->text(), QStringLiteral("Università"));
        // The author field accepts at most 99 characters.
        QCOMPARE(autore->maxLength(), 99);
        // Stored CRLF line ends become plain newlines in the editor.
        QCOMPARE(memo->toPlainText(), QStringLiteral("riga 1\nriga 2"));
        QCOMPARE(d.findChild<QLabel *>("Label1")->text(), QStringLiteral("Ultima modifica: 3/4/2024 - 9:05:07"));
        QCOMPARE(d.findChild<QLabel *>("Label2")->text(), QStringLiteral("Con la versione 1.2.3  Build 4 - 1/2/2024"));
        QCOMPARE(d.findChild<QPushButton *>("ButtonCancel")->text(), QStringLiteral("&Annulla"));

        autore->setText(QStringLiteral("Ing. Rossi è"));
        memo->setPlainText(QStringLiteral("a\nb"));
        d.show();
        // OK converts the edited text back: the author to Windows-1252 bytes, so è becomes 0xE8,
        // and newlines to CRLF.
        d.findChild<QPushButton *>("ButtonOk")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.autore(), std::string("Ing. Rossi \xE8"));
        QCOMPARE(d.note(), std::string("a\r\nb"));
    }

    void jobWithoutSaveDate()
    {
        // With no save date, the first label falls back to a fixed sentence and the version label
        // stays empty.
        UltimoSalvataggio s; // all 0
        TDlgDatiCreazLavoro d(nullptr, s, "", "");
        QCOMPARE(d.findChild<QLabel *>("Label1")->text(), QStringLiteral("Lavoro creato prima del 6/10/2003"));
        QVERIFY(d.findChild<QLabel *>("Label2")->text().isEmpty());
    }

    void textThatDoesNotFitKeepsItOpen()
    {
        MessaggiRegistrati m;
        // The starting values a and b let the test see that rejected edits do not overwrite them.
        TDlgDatiCreazLavoro d(nullptr, UltimoSalvataggio{}, "a", "b");
        auto *memo = d.findChild<QPlainTextEdit *>("Memo1");
        d.show();
        // 500 line breaks are 1000 bytes in the job's field: one too many.
        memo->setPlainText(QString(500, QLatin1Char('\n')));
        d.findChild<QPushButton *>("ButtonOk")->click();
        // The failed check keeps the dialog visible and shows one box that names the field by its
        // label.
        QVERIFY(d.isVisible());
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
        QVERIFY(m.contiene("Note:"));
        // A character Windows-1252 cannot hold.
        memo->setPlainText(QStringLiteral("ok"));
        d.findChild<QLineEdit *>("EditAutore")->setText(QStringLiteral("Ωmega"));
        d.findChild<QPushButton *>("ButtonOk")->click();
        QVERIFY(d.isVisible());
        // Now that the notes fit, the author field is named instead.
        QVERIFY(m.contiene("Autore/i:"));
        QCOMPARE(d.autore(), std::string("a")); // unchanged until OK succeeds
        d.findChild<QPushButton *>("ButtonCancel")->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Cancel returns the values given to the constructor.
        QCOMPARE(d.note(), std::string("b"));
    }
};

QTEST_MAIN(TestTDlgDatiCreazLavoro)
#include "tst_TDlgDatiCreazLavoro.moc"
