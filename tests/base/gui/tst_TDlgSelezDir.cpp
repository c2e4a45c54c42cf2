// The folder picker.
#include "base/gui/TDlgSelezDir.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/SuModale.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>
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
        // mkpath creates both lavori and the ponte.lav folder inside it.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lavori/ponte.lav")));
        TDlgSelezDir d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Seleziona la cartella"));
        QCOMPARE(d.findChild<QLabel *>("Label1")->text(), QStringLiteral("Cartelle:"));
        QCOMPARE(d.findChild<QLabel *>("Label2")->text(), QStringLiteral("File nella Cartella:"));
        QCOMPARE(d.findChild<QLabel *>("Label3")->text(), QStringLiteral("Cercare, selezionare la cartella e premere OK."));
        QCOMPARE(d.findChild<QLabel *>("Label5")->text(), QStringLiteral("Nome Cartella:"));
        QCOMPARE(d.findChild<QPushButton *>("ButtonCancel")->text(), QStringLiteral("Annulla"));
        // isVisibleTo is checked because d is never shown: the help button is hidden even once the
        // dialog appears.
        QVERIFY(!d.findChild<QPushButton *>("ButtonHelp")->isVisibleTo(&d));

        const QString scelta = dir.path() + QStringLiteral("/lavori");
        d.setCartella(scelta);
        // setCartella adds a trailing '/', both to the value returned and to the edit field.
        QCOMPARE(d.cartella(), scelta + QLatin1Char('/'));
        QCOMPARE(d.findChild<QLineEdit *>("EditCartella")->text(), scelta + QLatin1Char('/'));
        suModale<TDlgSelezDir>([&](TDlgSelezDir *) { d.findChild<QPushButton *>("ButtonOk")->click(); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(d.cartella(), scelta + QLatin1Char('/'));
    }

    // The folder the label shows is the one in view, also deep down a tree
    // that fills while the dialog is open.
    void theChosenFolderIsInView()
    {
        QTemporaryDir dir;
        QString profonda = dir.path();
        // Eight nested levels plus sixty sibling folders, named altra00 to altra59 with two-digit
        // zero padding, put the deep folder far below the first screenful of the tree.
        for (int i = 0; i < 8; ++i)
            profonda += QStringLiteral("/livello%1").arg(i);
        QVERIFY(QDir().mkpath(profonda));
        for (int i = 0; i < 60; ++i)
            QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/altra%1").arg(i, 2, 10, QLatin1Char('0'))));
        TDlgSelezDir d;
        // The fixed size keeps the tree too short to show every folder, so the view has to scroll.
        d.resize(367, 404);
        d.setCartella(profonda);
        d.show();
        auto *albero = d.findChild<QTreeView *>("DirectoryListBox1");
        // The current index already points to the deep folder right after show.
        QCOMPARE(albero->currentIndex().data(QFileSystemModel::FilePathRole).toString(), profonda);
        // QTRY_VERIFY keeps retrying while events run, because the tree fills while the dialog is
        // open; the view must scroll down until the current item's centre lies inside the
        // viewport.
        QTRY_VERIFY(albero->verticalScrollBar()->value() > 0);
        QTRY_VERIFY(albero->viewport()->rect().contains(albero->visualRect(albero->currentIndex()).center()));
    }

    void aTypedFolderIsTaken()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lavori")));
        MessaggiRegistrati m;
        TDlgSelezDir d;
        auto *campo = d.findChild<QLineEdit *>("EditCartella");
        // The folder field is editable, so a typed path is checked when the dialog is accepted.
        QVERIFY(!campo->isReadOnly());
        // An existing folder.
        campo->setText(dir.path() + QStringLiteral("/lavori"));
        // An existing folder is taken with a '/' appended and raises no message.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.cartella(), dir.path() + QStringLiteral("/lavori/"));
        QVERIFY(m.messaggi.empty());
        // A missing one: No keeps the dialog open and creates nothing.
        d.setResult(QDialog::Rejected);
        const QString nuova = dir.path() + QStringLiteral("/nuova/sotto");
        campo->setText(nuova);
        // IDNO is the scripted answer to the question about creating the missing folder.
        m.rispondi(IDNO);
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(m.contiene("La cartella " + nuova.toStdString() + " non esiste: vuoi crearla?"));
        QVERIFY(!QFileInfo::exists(nuova));
        // Yes creates it.
        m.rispondi(IDYES);
        // With IDYES both missing levels, nuova and sotto, are created and the folder is taken.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(QFileInfo(nuova).isDir());
        QCOMPARE(d.cartella(), nuova + QLatin1Char('/'));
        // A file is no folder.
        d.setResult(QDialog::Rejected);
        QFile f(dir.path() + QStringLiteral("/file.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        campo->setText(f.fileName());
        // Clearing the earlier messages makes the search below find only this one.
        m.svuota();
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(m.contiene("non è una cartella"));
        // "~" is the home folder.
        campo->setText(QStringLiteral("~"));
        d.accept();
        // "~" is expanded to the home path with a '/' appended.
        QCOMPARE(d.cartella(), QDir::homePath() + QLatin1Char('/'));
    }

    void missingFolderKeepsTheCurrentOne()
    {
        TDlgSelezDir d;
        const QString prima = d.cartella();
        d.setCartella(QStringLiteral("/non/esiste/affatto"));
        // A path that does not exist leaves the current folder as it was.
        QCOMPARE(d.cartella(), prima);
    }
};

QTEST_MAIN(TestTDlgSelezDir)
#include "tst_TDlgSelezDir.moc"
