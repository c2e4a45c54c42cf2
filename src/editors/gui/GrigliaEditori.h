#pragma once
// Sizes of the grids of the characteristic values and of the applied
// combinations: rows as high as the grid font in pixels plus 9, columns
// five rows wide, the section column (1) two rows wide.

class QTableWidget;
class QWidget;

// The pixel height of the grid's font.
int pixelFontGriglia(const QWidget *griglia);
// The row height for the grid's font.
int altezzaRigaEditori(const QWidget *griglia);
void dimensionaGrigliaEditori(QTableWidget *griglia);
