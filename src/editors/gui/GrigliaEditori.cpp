/*
 * Sets the editors' grid row heights and column widths from the grid font's pixel size.
 */
#include "editors/gui/GrigliaEditori.h"

#include "platform/gui/GrigliaLeggera.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

// At least 1, even when QFontInfo reports 0.
int pixelFontGriglia(const QWidget *griglia) { return std::max(QFontInfo(griglia->font()).pixelSize(), 1); }

int altezzaRigaEditori(const QWidget *griglia) { return pixelFontGriglia(griglia) + 9; }

namespace {
// Example: a 13-pixel font gives 22-pixel rows, 44 pixels for column 1 and 110 for every other
// column.
int larghezzaColonnaEditori(int colonna, int altezzaRiga) { return (colonna == 1 ? 2 : 5) * altezzaRiga; }
} // namespace

void dimensionaGrigliaEditori(QTableView *griglia)
{
    const int h = altezzaRigaEditori(griglia);
    // A minimum of 1 keeps rows from being held at the style's taller minimum.
    griglia->verticalHeader()->setMinimumSectionSize(1);
    griglia->verticalHeader()->setDefaultSectionSize(h);
    griglia->horizontalHeader()->setDefaultSectionSize(5 * h);
    // Without a model, no column width is set; the default width still applies.
    const int colonne = griglia->model() ? griglia->model()->columnCount() : 0;
    for (int c = 0; c < colonne; ++c)
        griglia->setColumnWidth(c, larghezzaColonnaEditori(c, h));
}

void dimensionaGrigliaEditori(GrigliaLeggera *griglia)
{
    const int h = altezzaRigaEditori(griglia);
    griglia->impostaAltezzaRiga(h);
    griglia->impostaLarghezzaPredefinita(larghezzaColonnaEditori(0, h));
    griglia->impostaLarghezzaColonna(1, larghezzaColonnaEditori(1, h));
}
