// The deletion choice of the combination editor: its items by method with
// the tab's title, the preselected item, OK and Cancel, help.
#include "editors/SelezElimina.h"
#include "editors/gui/TDlgSelezElimina.h"
#include "platform/gui/Lancio.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/SuModale.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QtTest>

namespace {
// Lists only the radio buttons parented directly to the group box, in creation order, so index 0
// is the first item shown.
QList<QRadioButton *> voci(TDlgSelezElimina &d)
{
    return d.RadioGroup1()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
}
// Collects the item captions in the same order as voci, so a test can compare the whole list at
// once.
QStringList testi(TDlgSelezElimina &d)
{
    QStringList t;
    for (auto *r : voci(d))
        t << r->text();
    return t;
}
} // namespace

class TestTDlgSelezElimina : public QObject
{
    Q_OBJECT
private slots:
    void itemsUnderLimitStates()
    {
        // Records every message the dialog raises, so the test can check at the end that building
        // it raised none.
        MessaggiRegistrati m;
        // The two numbers are 1 and 2 here; the tab title given last is what the first two
        // captions end with.
        TDlgSelezElimina d(nullptr, 1, 2, "S.L.E. rare");
        QCOMPARE(d.windowTitle(), QStringLiteral("Elimina combinazioni"));
        QCOMPARE(d.RadioGroup1()->title(), QStringLiteral("Tipo eliminazione"));
        QCOMPARE(testi(d), (QStringList{QStringLiteral("Elimina le combinazioni selezionate S.L.E. rare"),
                                        QStringLiteral("Elimina tutte le combinazioni S.L.E. rare"),
                                        QStringLiteral("Elimina tutte le combinazioni")}));
        // With these numbers the first item, ELIMINA_SELEZIONATE, is the one preselected.
        QCOMPARE(d.scelta(), int(ELIMINA_SELEZIONATE));
        QCOMPARE(d.findChild<QPushButton *>("ButtonOk")->text(), QStringLiteral("OK"));
        QCOMPARE(d.findChild<QPushButton *>("ButtonCancel")->text(), QStringLiteral("&Annulla"));
        QVERIFY(d.findChild<QPushButton *>("ButtonOk")->isDefault());
        QVERIFY(m.messaggi.empty());
    }

    void allowableStressesOfferNoEveryTabAndAnEmptyTabPreselectsTheTab()
    {
        // With both numbers zero only two items are offered, and ELIMINA_SCHEDA is preselected
        // instead of the selected-combinations item.
        TDlgSelezElimina d(nullptr, 0, 0, "Tensioni Ammissibili");
        QCOMPARE(voci(d).size(), 2);
        QCOMPARE(d.scelta(), int(ELIMINA_SCHEDA));
    }

    void okGivesTheChoiceAndCancelNothing()
    {
        {
            TDlgSelezElimina d(nullptr, 1, 1, "S.L.E. rare");
            // The steps are registered before exec, because exec blocks until the dialog closes;
            // they pick the third item and press OK.
            suModale<TDlgSelezElimina>([](TDlgSelezElimina *s) {
                // This search covers all descendants, not only direct children; index 2 is the
                // third radio button, which must give ELIMINA_TUTTE.
                s->findChildren<QRadioButton *>().at(2)->click();
                s->findChild<QPushButton *>("ButtonOk")->click();
            });
            QCOMPARE(d.exec(), int(QDialog::Accepted));
            QCOMPARE(d.scelta(), int(ELIMINA_TUTTE));
        }
        // A fresh dialog, since the first one was destroyed at the end of the inner block.
        TDlgSelezElimina d(nullptr, 1, 1, "S.L.E. rare");
        suModale<TDlgSelezElimina>([](TDlgSelezElimina *s) { s->findChild<QPushButton *>("ButtonCancel")->click(); });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
    }

    void helpOpensItsPage()
    {
        QList<QUrl> aperti;
        // Captures opened URLs instead of launching them; returning true reports the opening as
        // done.
        impostaAperturaUrl([&](const QUrl &u) { aperti << u; return true; });
        TDlgSelezElimina d(nullptr, 1, 1, "S.L.E. rare");
        // The Help button and F1 should each open the page once, so two URLs are expected.
        d.findChild<QPushButton *>("ButtonHelp")->click();
        QTest::keyClick(&d, Qt::Key_F1);
        // The capture lambda holds the local list by reference, so it is removed before the list
        // goes out of scope.
        impostaAperturaUrl({});
        QCOMPARE(aperti.size(), 2);
        QVERIFY(aperti[0].toLocalFile().endsWith(QStringLiteral("help/elimina-combinazioni.html")));
    }
};

// Builds the application object and runs each private slot as a test.
QTEST_MAIN(TestTDlgSelezElimina)
#include "tst_TDlgSelezElimina.moc"
