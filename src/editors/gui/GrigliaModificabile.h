#pragma once
// A grid whose Tab and Shift+Tab go from one cell the user can edit to the
// next, in reading order, passing over the fixed and read-only cells
// (names, section numbers, separator rows); past the last editable cell
// Tab leaves the grid. Arrow keys move as in any grid.

#include <QTableWidget>

class GrigliaModificabile : public QTableWidget
{
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;

protected:
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;
};
