/*
 * Checks that riempiGriglia sizes a QTableWidget to a GrigliaTesti of HTML fragments and shows
 * each cell's plain text.
 */
#include "platform/GrigliaTesti.h"
#include "platform/gui/GrigliaHtml.h"

#include <QTableWidget>
#include <QtTest>

class TestGrigliaHtml : public QObject
{
    Q_OBJECT
private slots:
    void fillsTextsAndFixedCells()
    {
        GrigliaTesti g;
        g.dimensiona(2, 2);
        // The Symbol-font "y" must reach the item as "ψ" and the subscript as a plain "0".
        g.cella(0, 1) = "<P align=\"center\"><FONT face=\"Symbol\">y</FONT><sub>0</sub></P>";
        g.cella(1, 0) = "G1";
        g.cella(1, 1) = "<P align=\"center\">1.30</P>";
        QTableWidget t;
        riempiGriglia(&t, g);
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.item(0, 1)->text(), QStringLiteral("ψ0"));
        QCOMPARE(t.item(1, 1)->text(), QStringLiteral("1.30"));
        // Row 0's cell is not selectable; body cells are selectable but never editable.
        QVERIFY(!(t.item(0, 1)->flags() & Qt::ItemIsSelectable));
        QVERIFY(t.item(1, 1)->flags() & Qt::ItemIsSelectable);
        QVERIFY(!(t.item(1, 1)->flags() & Qt::ItemIsEditable));
        t.resize(300, 200);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.viewport()->grab(); // paints through the delegate
    }
};

QTEST_MAIN(TestGrigliaHtml)
#include "tst_GrigliaHtml.moc"
