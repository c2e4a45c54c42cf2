#pragma once
// Sizes of the editors' grids: every editor's rows are as high as the grid
// font in pixels plus 9. The grids of the characteristic values and of the
// applied combinations also have columns five rows wide, the section
// column (1) two rows wide (dimensionaGrigliaEditori).

class GrigliaLeggera;
class QTableView;
class QWidget;

// The pixel height of the grid's font, a positive whole number.
int pixelFontGriglia(const QWidget *griglia);
// The row height for the grid's font.
int altezzaRigaEditori(const QWidget *griglia);
void dimensionaGrigliaEditori(QTableView *griglia);
void dimensionaGrigliaEditori(GrigliaLeggera *griglia);
