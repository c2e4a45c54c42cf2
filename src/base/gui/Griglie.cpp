/*
 * Small helpers for grids whose row 0 and column 0 are titles. One helper sets a column's width
 * from its cells' text. The other two read the grid's selection model and skip column 0.
 */
#include "base/gui/Griglie.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

void adattaLarghezzaColonna(QTableWidget *griglia, int colonna, int primaRiga)
{
    if (!griglia || colonna < 0 || colonna >= griglia->columnCount())
        return;
    int larghezza = 0;
    // A negative first row is treated as 0, and empty cells are skipped. With a widest text of 80
    // px, the column becomes 92 px wide.
    for (int r = std::max(primaRiga, 0); r < griglia->rowCount(); ++r) {
        const QTableWidgetItem *item = griglia->item(r, colonna);
        if (!item)
            continue;
        const QVariant font = item->data(Qt::FontRole);
        // Each cell is measured in its own font when FontRole holds one, so a bold cell counts at
        // its real width.
        const QFontMetrics fm(font.isValid() ? font.value<QFont>() : griglia->font());
        larghezza = std::max(larghezza, fm.horizontalAdvance(item->text()));
    }
    QHeaderView *testata = griglia->horizontalHeader();
    // The header's own minimum would widen a narrow column.
    if (testata->minimumSectionSize() > larghezza + 12)
        testata->setMinimumSectionSize(larghezza + 12);
    griglia->setColumnWidth(colonna, larghezza + 12);
}

bool rigaSelezionata(const QTableWidget *griglia, int riga)
{
    if (!griglia)
        return false;
    const QItemSelectionModel *sel = griglia->selectionModel();
    // Column 0 is the title column and is never looked at.
    for (int c = 1; c < griglia->columnCount(); ++c)
        if (sel->isSelected(griglia->model()->index(riga, c)))
            return true;
    return false;
}

int primaRigaSelezionata(const QTableWidget *griglia)
{
    if (!griglia)
        return -1;
    const QItemSelectionModel *sel = griglia->selectionModel();
    // The scan goes column by column. A selected cell at row 5 of column 1 is found before one at
    // row 3 of column 2, so 5 is returned.
    for (int c = 1; c < griglia->columnCount(); ++c)
        for (int r = 1; r < griglia->rowCount(); ++r)
            if (sel->isSelected(griglia->model()->index(r, c)))
                return r;
    return -1;
}
