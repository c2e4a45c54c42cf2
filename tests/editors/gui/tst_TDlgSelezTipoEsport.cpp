// The export format choice: items by variant, the remembered choice, OK
// and Cancel, help.
#include "editors/gui/TDlgSelezTipoEsport.h"
#include "platform/gui/Lancio.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/FileProva.h"
#include "support/gui/SuModale.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// A temporary program folder.
struct Cartella
{
    // Deleted with its contents when the struct goes out of scope, so each test starts with no
    // remembered choice.
    QTemporaryDir dir;
    // Ends with a slash because the dialog joins bare file names such as tipExp1.cm2 to it, as
    // file does.
    std::string path() const { return dir.path().toStdString() + "/"; }
    std::string file(const char *nome) const { return path() + nome; }
};

// Captions of the direct radio buttons, in the order they appear.
QStringList testiVoci(TDlgSelezTipoEsport &d)
{
    QStringList t;
    for (auto *r : d.RadioGroup1()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        t << r->text();
    return t;
}
// The i-th item in display order, used to click a given choice.
QRadioButton *voce(TDlgSelezTipoEsport &d, int i)
{
    return d.RadioGroup1()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly).at(i);
}
} // namespace

class TestTDlgSelezTipoEsport : public QObject
{
    Q_OBJECT
private slots:
    void firstUseSelectsSpreadsheetMl()
    {
        Cartella dir;
        MessaggiRegistrati m;
        TDlgSelezTipoEsport d(nullptr, dir.path(), ESPORT_COMBINAZIONI);
        QCOMPARE(d.windowTitle(), QStringLiteral("Esporta su file"));
        QCOMPARE(d.RadioGroup1()->title(), QStringLiteral("Tipo esportazione"));
        QCOMPARE(testiVoci(d), (QStringList{QStringLiteral("Formato .xml per Excel"),
                                            QStringLiteral("Formato testo, combinazioni su colonne"),
                                            QStringLiteral("Formato testo, combinazioni su righe")}));
        // With no remembered choice the first item, index 0, is selected.
        QCOMPARE(d.indiceSelezionato(), 0);
        // Each variant has its own help context value; the combinations one is 101 and the applied
        // one 104.
        QCOMPARE(d.contestoGuida(), 101);
        // The applied variant offers two items instead of three, sharing the first caption.
        TDlgSelezTipoEsport a(nullptr, dir.path(), ESPORT_APPLICATE);
        QCOMPARE(testiVoci(a), (QStringList{QStringLiteral("Formato .xml per Excel"),
                                            QStringLiteral("Formato testo .txt")}));
        QCOMPARE(a.contestoGuida(), 104);
        QVERIFY(m.messaggi.empty());
    }

    void okRemembersTheChoiceOfItsVariant()
    {
        Cartella dir;
        // Picks the third item and confirms; scegliTipoEsport then returns the value for that
        // item, ESPORT_TESTO_RIGHE.
        suModale<TDlgSelezTipoEsport>([](TDlgSelezTipoEsport *d) {
            voce(*d, 2)->click();
            d->findChild<QPushButton *>("ButtonOk")->click();
        });
        QCOMPARE(scegliTipoEsport(nullptr, dir.path(), ESPORT_COMBINAZIONI), int(ESPORT_TESTO_RIGHE));
        // OK writes the choice as four bytes to the file of the combinations variant; the applied
        // variant's file must stay absent.
        QCOMPARE(leggiFile(dir.file("tipExp1.cm2")), std::string("\x02\x00\x00\x00", 4));
        QVERIFY(!esisteFile(dir.file("tipExp2.cm2")));
        // A new dialog of the same variant reads that file back and preselects index 2.
        TDlgSelezTipoEsport di_nuovo(nullptr, dir.path(), ESPORT_COMBINAZIONI);
        QCOMPARE(di_nuovo.indiceSelezionato(), 2);
        // Each variant keeps its own file, so the applied variant still starts at index 0.
        TDlgSelezTipoEsport applicate(nullptr, dir.path(), ESPORT_APPLICATE);
        QCOMPARE(applicate.indiceSelezionato(), 0);
    }

    void cancelWritesNothing()
    {
        Cartella dir;
        suModale<TDlgSelezTipoEsport>([](TDlgSelezTipoEsport *d) {
            voce(*d, 1)->click();
            d->findChild<QPushButton *>("ButtonCancel")->click();
        });
        // Cancel returns ESPORT_NESSUNO even after an item was clicked, and nothing is stored.
        QCOMPARE(scegliTipoEsport(nullptr, dir.path(), ESPORT_APPLICATE), int(ESPORT_NESSUNO));
        QVERIFY(!esisteFile(dir.file("tipExp2.cm2")));
    }

    void aRememberedIndexBeyondTheItemsSelectsTheLast()
    {
        Cartella dir;
        // Seeds the applied variant's file with the same bytes that choosing the third item
        // writes; with only two items the dialog falls back to the last one, index 1.
        scriviFile(dir.file("tipExp2.cm2"), std::string("\x02\x00\x00\x00", 4));
        TDlgSelezTipoEsport d(nullptr, dir.path(), ESPORT_APPLICATE);
        QCOMPARE(d.indiceSelezionato(), 1);
    }

    void okWithNothingSelectedExportsNothing()
    {
        Cartella dir;
        // Seeds bytes that leave no item selected, so OK has no choice to report and
        // scegliTipoEsport gives ESPORT_NESSUNO.
        scriviFile(dir.file("tipExp2.cm2"), std::string("\xf0\xff\xff\xff", 4));
        suModale<TDlgSelezTipoEsport>([](TDlgSelezTipoEsport *d) {
            d->findChild<QPushButton *>("ButtonOk")->click();
        });
        QCOMPARE(scegliTipoEsport(nullptr, dir.path(), ESPORT_APPLICATE), int(ESPORT_NESSUNO));
        // OK still rewrites the file, with a value different from the seeded one.
        QCOMPARE(leggiFile(dir.file("tipExp2.cm2")), std::string("\xff\xff\xff\xff", 4));
    }

    void helpOpensTheVariantsPage()
    {
        Cartella dir;
        QList<QUrl> aperti;
        impostaAperturaUrl([&](const QUrl &u) { aperti << u; return true; });
        TDlgSelezTipoEsport d(nullptr, dir.path(), ESPORT_APPLICATE);
        // The Help button and F1 each open the page once, so two URLs are expected.
        d.findChild<QPushButton *>("ButtonHelp")->click();
        QTest::keyClick(&d, Qt::Key_F1);
        // Removed before aperti goes out of scope, since the lambda holds it by reference.
        impostaAperturaUrl({});
        QCOMPARE(aperti.size(), 2);
        // The page depends on the variant given to the constructor.
        QVERIFY(aperti[0].toLocalFile().endsWith(QStringLiteral("help/esporta-combinazioni-applicate.html")));
    }
};

QTEST_MAIN(TestTDlgSelezTipoEsport)
#include "tst_TDlgSelezTipoEsport.moc"
