// The folder picker.
#include "base/gui/TDlgSelezDir.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestTDlgSelezDir : public QObject
{
    Q_OBJECT
private slots:
    void captionsAndChosenFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lavori/ponte.lav")));
        TDlgSelezDir d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Seleziona la cartella"));
        QCOMPARE(d.findChild<QLabel *>("Label1")->text(), QStringLiteral("Cartelle:"));
        QCOMPARE(d.findChild<QLabel *>("Label2")->text(), QStringLiteral("File nella Cartella:"));
        QCOMPARE(d.findChild<QLabel *>("Label3")->text(), QStringLiteral("Cercare, selezionare la cartella e premere OK."));
        QCOMPARE(d.findChild<QLabel *>("Label5")->text(), QStringLiteral("Nome Cartella:"));
        QCOMPARE(d.findChild<QPushButton *>("ButtonCancel")->text(), QStringLiteral("Annulla"));
        QVERIFY(!d.findChild<QPushButton *>("ButtonHelp")->isVisibleTo(&d));

        const QString scelta = dir.path() + QStringLiteral("/lavori");
        d.setCartella(scelta);
        QCOMPARE(d.cartella(), scelta + QLatin1Char('/'));
        QCOMPARE(d.findChild<QLabel *>("Label4")->text(), scelta + QLatin1Char('/'));
        QTimer::singleShot(0, &d, [&] { d.findChild<QPushButton *>("ButtonOk")->click(); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(d.cartella(), scelta + QLatin1Char('/'));
    }

    void missingFolderKeepsTheCurrentOne()
    {
        TDlgSelezDir d;
        const QString prima = d.cartella();
        d.setCartella(QStringLiteral("/non/esiste/affatto"));
        QCOMPARE(d.cartella(), prima);
    }
};

QTEST_MAIN(TestTDlgSelezDir)
#include "tst_TDlgSelezDir.moc"
