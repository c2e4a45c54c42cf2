#pragma once
// A grid of numbers the user types, as in a spreadsheet. Tab and Shift+Tab
// go from one cell the user can edit to the next, in reading order,
// passing over the fixed and read-only cells (names, section numbers,
// separator rows); past the last editable cell Tab leaves the grid. Arrow
// keys move as in any grid.
//
// Moving never opens an editor: Tab, Shift+Tab and Enter end the edit in
// progress and select the next cell (Enter the next one below). Typing in
// a selected cell replaces its content with what is typed; editing the
// text the cell holds is a deliberate act (F2, double-click). So a click
// on the cell just reached cannot leave its old text in front of the
// digits typed next ("0.00" and "5" made 0.005).

#include <QTableWidget>

class GrigliaModificabile : public QTableWidget
{
    Q_OBJECT
public:
    explicit GrigliaModificabile(QWidget *parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The next cell the user can edit, from the current one: in reading
    // order (forward or back) or down its column; invalid when none.
    QModelIndex prossimaModificabile(int passo) const;
    QModelIndex modificabileSotto() const;
    bool modificabile(int riga, int colonna) const;
};
