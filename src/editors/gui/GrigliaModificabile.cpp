#include "editors/gui/GrigliaModificabile.h"

QModelIndex GrigliaModificabile::moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori)
{
    if (azione != MoveNext && azione != MovePrevious)
        return QTableWidget::moveCursor(azione, modificatori);
    const QModelIndex corrente = currentIndex();
    const long long righe = rowCount();
    const long long colonne = columnCount();
    const long long celle = righe * colonne;
    const int passo = azione == MoveNext ? 1 : -1;
    long long p = corrente.isValid() ? corrente.row() * colonne + corrente.column() : (passo > 0 ? -1 : celle);
    for (p += passo; p >= 0 && p < celle; p += passo) {
        const int r = int(p / colonne);
        const int c = int(p % colonne);
        if (isRowHidden(r) || isColumnHidden(c))
            continue;
        const QTableWidgetItem *cella = item(r, c);
        if (cella && (cella->flags() & Qt::ItemIsEditable) && (cella->flags() & Qt::ItemIsEnabled))
            return model()->index(r, c);
    }
    // No editable cell further on: the same cell, so Tab leaves the grid.
    return corrente;
}
