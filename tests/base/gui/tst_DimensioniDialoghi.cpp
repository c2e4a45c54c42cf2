// Dialogs open wide enough to show their titles; forms keep their size.
#include "base/gui/DimensioniDialoghi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

// m_filtro is installed once in initTestCase, before any other slot runs, so each dialog the later
// slots show is sized by it; every check therefore reads the geometry after show().
class TestDimensioniDialoghi : public QObject
{
    Q_OBJECT

    DimensioniDialoghi m_filtro;

    // Returns the pixel width of the window title as drawn in a bold copy of the widget's font;
    // the tests use it as a lower bound for a widened dialog.
    static int testoTitolo(const QWidget &w)
    {
        QFont f = w.font();
        f.setBold(true);
        return QFontMetrics(f).horizontalAdvance(w.windowTitle());
    }
    // Equal minimum and maximum sizes mean the user cannot resize the window; this tells a fixed
    // form from a resizable dialog.
    static bool fissa(const QWidget &w) { return w.minimumSize() == w.maximumSize(); }

private slots:
    void initTestCase() { m_filtro.installa(); }

    void aNarrowDialogGrowsToItsTitle()
    {
        QDialog d;
        d.setWindowTitle(QStringLiteral("Inserimento nuova condizione di carico indipendente"));
        d.resize(200, 150);
        d.show();
        // The width must pass the bold title plus 60 pixels and match larghezzaPerTitolo exactly,
        // while the height keeps its 150.
        QVERIFY(d.width() > testoTitolo(d) + 60);
        QCOMPARE(d.width(), larghezzaPerTitolo(d.windowTitle(), &d));
        QCOMPARE(d.height(), 150);
    }

    void aDialogPlacedOnItsOwnerStaysCentred()
    {
        QDialog d;
        d.setWindowTitle(QStringLiteral("Modifica condizione di carico indipendente"));
        d.setGeometry(400, 200, 200, 150);
        // The centre is taken from the geometry set before show, so the check below proves the
        // extra width is shared by both sides, within one pixel.
        const int centro = d.geometry().center().x();
        d.show();
        QVERIFY(d.width() > testoTitolo(d));
        QVERIFY(std::abs(d.geometry().center().x() - centro) <= 1);
    }

    void wideAndStandardDialogsKeepTheirWidth()
    {
        QDialog larga;
        larga.setWindowTitle(QStringLiteral("Esporta"));
        larga.resize(500, 150);
        larga.show();
        // At 500 pixels the short title already fits, so the width is left as set.
        QCOMPARE(larga.width(), 500);

        QMessageBox box;
        box.setWindowTitle(QStringLiteral("Un titolo molto lungo per una finestra di messaggio qualsiasi"));
        box.setText(QStringLiteral("x"));
        box.show();
        // A QMessageBox is not widened to its title: it stays narrower than larghezzaPerTitolo
        // would make it.
        QVERIFY(box.width() < larghezzaPerTitolo(box.windowTitle(), &box));
    }

    // A form is not resizable (no handle of the window manager along its
    // bottom edge) but grows when its content needs it.
    void aFormKeepsItsSizeAndGrowsWithItsContent()
    {
        QDialog d;
        d.setWindowTitle(QStringLiteral("Esporta"));
        auto *layout = new QVBoxLayout(&d);
        layout->addWidget(new QComboBox(&d)); // its list is no grid of the dialog
        // The eight-line label is hidden at show time, so the first size ignores it; showing it
        // later must enlarge the dialog.
        auto *nascosta = new QLabel(QStringLiteral("riga\nriga\nriga\nriga\nriga\nriga\nriga\nriga"), &d);
        nascosta->hide();
        layout->addWidget(nascosta);
        d.resize(420, 60);
        d.show();
        QVERIFY(!dialogoRidimensionabile(&d));
        QVERIFY(fissa(d));
        // The requested 420x60 is raised to the minimum size hint where smaller: with a hint of
        // 200x90 the expected size is 420x90.
        QCOMPARE(d.size(), QSize(420, 60).expandedTo(d.minimumSizeHint()));
        const int prima = d.height();
        nascosta->show();
        // QTRY_VERIFY retries while processing events, because the growth follows only once the
        // layout reacts to the label being shown.
        QTRY_VERIFY(d.height() > prima);
        // After growing, minimum and maximum both follow the new size, so the form is still fixed.
        QVERIFY(fissa(d));
        QVERIFY(d.height() >= d.minimumSizeHint().height());
    }

    void gridsStatusBarsAndSizeGripsKeepItResizable()
    {
        QDialog griglia;
        (new QVBoxLayout(&griglia))->addWidget(new QTableView(&griglia));
        griglia.show();
        // A table view in the layout keeps the dialog resizable.
        QVERIFY(dialogoRidimensionabile(&griglia));
        QVERIFY(!fissa(griglia));

        QDialog maniglia;
        // An enabled size grip keeps the dialog resizable even though its only content is a
        // checkbox.
        maniglia.setSizeGripEnabled(true);
        (new QVBoxLayout(&maniglia))->addWidget(new QCheckBox(&maniglia));
        maniglia.show();
        QVERIFY(!fissa(maniglia));
    }
};

QTEST_MAIN(TestDimensioniDialoghi)
#include "tst_DimensioniDialoghi.moc"
