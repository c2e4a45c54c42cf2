#include "editors/gui/GrigliaModificabile.h"

GrigliaModificabile::GrigliaModificabile(QWidget *parent) : QTableWidget(parent)
{
    // No editor opens on a click or on reaching a cell.
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
}

bool GrigliaModificabile::modificabile(int r, int c) const
{
    if (isRowHidden(r) || isColumnHidden(c))
        return false;
    const QTableWidgetItem *cella = item(r, c);
    return cella && (cella->flags() & Qt::ItemIsEditable) && (cella->flags() & Qt::ItemIsEnabled);
}

QModelIndex GrigliaModificabile::prossimaModificabile(int passo) const
{
    const QModelIndex corrente = currentIndex();
    const long long colonne = columnCount();
    const long long celle = rowCount() * colonne;
    long long p = corrente.isValid() ? corrente.row() * colonne + corrente.column() : (passo > 0 ? -1 : celle);
    for (p += passo; p >= 0 && p < celle; p += passo) {
        const int r = int(p / colonne);
        const int c = int(p % colonne);
        if (modificabile(r, c))
            return model()->index(r, c);
    }
    return {};
}

QModelIndex GrigliaModificabile::modificabileSotto() const
{
    const QModelIndex corrente = currentIndex();
    if (!corrente.isValid())
        return {};
    for (int r = corrente.row() + 1; r < rowCount(); ++r)
        if (modificabile(r, corrente.column()))
            return model()->index(r, corrente.column());
    return {};
}

QModelIndex GrigliaModificabile::moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori)
{
    if (azione != MoveNext && azione != MovePrevious)
        return QTableWidget::moveCursor(azione, modificatori);
    const QModelIndex prossima = prossimaModificabile(azione == MoveNext ? 1 : -1);
    // No editable cell further on: the same cell, so Tab leaves the grid.
    return prossima.isValid() ? prossima : currentIndex();
}

void GrigliaModificabile::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The view would open the next cell's editor with its text selected;
    // a click in it would then keep that text before what is typed.
    QModelIndex prossima;
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem: prossima = prossimaModificabile(1); break;
    case QAbstractItemDelegate::EditPreviousItem: prossima = prossimaModificabile(-1); break;
    case QAbstractItemDelegate::SubmitModelCache: prossima = modificabileSotto(); break; // Enter
    default: break;
    }
    QTableWidget::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache
                                          ? QAbstractItemDelegate::SubmitModelCache
                                          : QAbstractItemDelegate::NoHint);
    if (prossima.isValid())
        setCurrentIndex(prossima);
}
