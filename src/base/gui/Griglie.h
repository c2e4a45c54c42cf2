#pragma once
// Helpers for the editors' grids. Every grid has one layout: row 0 and
// column 0 are the fixed title row and column, so
// the data start at row 1 and column 1.

class QTableWidget;

// The column's width becomes the widest cell text, from `primaRiga` to the
// last row, plus 12 pixels (12 pixels when there is no such row).
void adattaLarghezzaColonna(QTableWidget *griglia, int colonna, int primaRiga);
// True when any cell of the row, from column 1 to the last, is selected.
bool rigaSelezionata(const QTableWidget *griglia, int riga);
// The row of the first selected cell, scanning column by column from
// column 1 and within a column row by row from row 1; -1 when none.
int primaRigaSelezionata(const QTableWidget *griglia);
