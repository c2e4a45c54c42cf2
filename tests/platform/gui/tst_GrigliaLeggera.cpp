// The light grid: it asks its model only for the cells in sight however
// many rows there are, and its current cell and selection follow the mouse
// and the keys, leaving out the cells that cannot be selected.
#include "platform/gui/GrigliaLeggera.h"

#include <QAbstractTableModel>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>

namespace {

// Rows x columns of texts "r,c"; row 0 and columns 0 and 1 are fixed (not
// selectable), as in the grids of applied combinations. Counts the cells
// it was asked for.
class ModelloProva : public QAbstractTableModel
{
public:
    ModelloProva(int righe, int colonne) : m_righe(righe), m_colonne(colonne) {}
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_righe; }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_colonne; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        ++richieste;
        rigaMassima = std::max(rigaMassima, i.row());
        return QStringLiteral("%1,%2").arg(i.row()).arg(i.column());
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        if (i.row() < 1 || i.column() < 2)
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    void ridimensiona(int righe)
    {
        beginResetModel();
        m_righe = righe;
        endResetModel();
    }
    mutable long richieste = 0;
    mutable int rigaMassima = -1;

private:
    int m_righe, m_colonne;
};

struct Griglia
{
    ModelloProva modello;
    GrigliaLeggera vista;
    Griglia(int righe, int colonne) : modello(righe, colonne)
    {
        vista.setFrameStyle(QFrame::NoFrame);
        vista.impostaAltezzaRiga(20);
        vista.impostaLarghezzaPredefinita(60);
        vista.impostaLarghezzaColonna(1, 30);
        vista.setModel(&modello);
        vista.resize(400, 300);
        vista.show();
    }
    QPoint centro(int r, int c) const { return vista.rettangoloCella(r, c).center(); }
    // The current cell as QPoint(row, column).
    QPoint corrente() const { return {vista.currentIndex().row(), vista.currentIndex().column()}; }
    // The selected cells among the first rows x columns, as "r,c" texts.
    QStringList selezione(int righe, int colonne) const
    {
        QStringList s;
        for (int r = 0; r < righe; ++r)
            for (int c = 0; c < colonne; ++c)
                if (vista.selezionata(r, c))
                    s << QStringLiteral("%1,%2").arg(r).arg(c);
        return s;
    }
};

} // namespace

class TestGrigliaLeggera : public QObject
{
    Q_OBJECT
private slots:
    // Twenty million rows: drawing the first page and the last asks for
    // the cells in sight only, and the last row is reached.
    void millionsOfRowsAskOnlyForTheCellsInSight()
    {
        Griglia g(20'000'000, 8);
        QVERIFY(QTest::qWaitForWindowExposed(&g.vista));
        g.modello.richieste = 0;
        g.vista.grab();
        const int righeInVista = g.vista.viewport()->height() / 20 + 2;
        const long perPagina = long(righeInVista) * 8;
        QVERIFY(g.modello.richieste > 0);
        QVERIFY(g.modello.richieste <= perPagina);
        QVERIFY(g.modello.rigaMassima < righeInVista);
        g.vista.scrollToBottom();
        g.modello.richieste = 0;
        g.vista.grab();
        QVERIFY(g.modello.richieste <= perPagina);
        QCOMPARE(g.modello.rigaMassima, 20'000'000 - 1);
        // The last row is wholly in sight at the foot.
        const QRect ultima = g.vista.rettangoloCella(20'000'000 - 1, 0);
        QVERIFY(ultima.top() >= 0);
        QVERIFY(ultima.bottom() < g.vista.viewport()->height());
        QCOMPARE(g.vista.rigaIn(ultima.center().y()), 20'000'000 - 1);
        QCOMPARE(g.vista.rigaIn(g.vista.viewport()->height() + 200), -1);
    }

    void cellsUnderThePoint()
    {
        Griglia g(50, 12);
        // Columns 60, 30, 60, ... pixels wide; rows 20 high.
        const int x[] = {0, 59, 60, 89, 90, 149, 150};
        const int colonna[] = {0, 0, 1, 1, 2, 2, 3};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(g.vista.colonnaIn(x[i]), colonna[i]);
        QCOMPARE(g.vista.colonnaIn(60 * 11 + 30), -1);
        QCOMPARE(g.vista.rigaIn(39), 1);
        QCOMPARE(g.vista.rigaIn(40), 2);
        QCOMPARE(g.vista.rettangoloCella(2, 3), QRect(150, 40, 60, 20));
        g.vista.horizontalScrollBar()->setValue(30);
        QCOMPARE(g.vista.colonnaIn(0), 0);
        QCOMPARE(g.vista.colonnaIn(30), 1);
    }

    // The current cell (row, column) after each key from cell (5, 3), and
    // how many cells Shift selects from there (fixed ones left out).
    void keysMoveTheCurrentCell_data()
    {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QPoint>("corrente");
        QTest::addColumn<int>("conShift");
        // 15 rows in sight: a page down goes 15 rows on.
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << QPoint(6, 3) << 2;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << QPoint(4, 3) << 2;
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << QPoint(5, 2) << 2;
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << QPoint(5, 4) << 2;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << QPoint(20, 3) << 16;
        QTest::newRow("page up stops at the top") << int(Qt::Key_PageUp) << 0 << QPoint(0, 3) << 5;
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << QPoint(5, 0) << 2;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << QPoint(5, 5) << 3;
        QTest::newRow("ctrl home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << QPoint(0, 0) << 10;
        QTest::newRow("ctrl end") << int(Qt::Key_End) << int(Qt::ControlModifier) << QPoint(99, 5) << 285;
    }
    void keysMoveTheCurrentCell()
    {
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QPoint, corrente);
        QFETCH(int, conShift);
        Griglia g(100, 6);
        QCOMPARE(g.vista.viewport()->height(), 300);
        g.vista.setCurrentIndex(5, 3);
        QTest::keyClick(&g.vista, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        QCOMPARE(g.corrente(), corrente);
        QCOMPARE(g.selezione(100, 6).size(), corrente.x() >= 1 && corrente.y() >= 2 ? 1 : 0);
        // The current cell is wholly in sight.
        const QRect r = g.vista.rettangoloCella(corrente.x(), corrente.y());
        QVERIFY(g.vista.viewport()->rect().contains(r));
        g.vista.setCurrentIndex(5, 3);
        QTest::keyClick(&g.vista, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori) | Qt::ShiftModifier);
        QCOMPARE(g.corrente(), corrente);
        QCOMPARE(g.selezione(100, 6).size(), conShift);
    }

    void mouseSelectsARectangleOfSelectableCells()
    {
        Griglia g(30, 6);
        QWidget *v = g.vista.viewport();
        QTest::mouseClick(v, Qt::LeftButton, {}, g.centro(3, 4));
        QCOMPARE(g.corrente(), QPoint(3, 4));
        QCOMPARE(g.selezione(30, 6), QStringList{QStringLiteral("3,4")});
        // Shift-click on a fixed cell extends to it; the fixed cells of the
        // rectangle stay unselected.
        QTest::mouseClick(v, Qt::LeftButton, Qt::ShiftModifier, g.centro(0, 1));
        QCOMPARE(g.corrente(), QPoint(0, 1));
        QCOMPARE(g.selezione(30, 6), (QStringList{"1,2", "1,3", "1,4", "2,2", "2,3", "2,4", "3,2", "3,3", "3,4"}));
        // A drag selects from the press to where the button is.
        QTest::mousePress(v, Qt::LeftButton, {}, g.centro(2, 2));
        QMouseEvent mossa(QEvent::MouseMove, g.centro(4, 3), v->mapToGlobal(g.centro(4, 3)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &mossa);
        QTest::mouseRelease(v, Qt::LeftButton, {}, g.centro(4, 3));
        QCOMPARE(g.selezione(30, 6), (QStringList{"2,2", "2,3", "3,2", "3,3", "4,2", "4,3"}));
    }

    // When the model shrinks under the current cell, nothing beyond its
    // end stays current or selected, and the scroll range follows.
    void aShrunkModelDropsCellsPastItsEnd()
    {
        Griglia g(1000, 6);
        g.vista.setCurrentIndex(900, 3);
        QVERIFY(g.vista.verticalScrollBar()->value() > 0);
        g.modello.ridimensiona(10);
        QVERIFY(!g.vista.currentIndex().isValid());
        QVERIFY(!g.vista.selezionata(900, 3));
        QCOMPARE(g.vista.verticalScrollBar()->maximum(), 0);
        QCOMPARE(g.vista.primaRigaVisibile(), 0);
        // A key then starts from the first cell.
        QTest::keyClick(&g.vista, Qt::Key_Down);
        QCOMPARE(g.corrente(), QPoint(0, 0));
    }
};

QTEST_MAIN(TestGrigliaLeggera)
#include "tst_GrigliaLeggera.moc"
