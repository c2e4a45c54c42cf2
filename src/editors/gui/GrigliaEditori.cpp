#include "editors/gui/GrigliaEditori.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

int pixelFontGriglia(const QWidget *griglia) { return std::max(QFontInfo(griglia->font()).pixelSize(), 1); }

int altezzaRigaEditori(const QWidget *griglia) { return pixelFontGriglia(griglia) + 9; }

void dimensionaGrigliaEditori(QTableView *griglia)
{
    const int h = altezzaRigaEditori(griglia);
    griglia->verticalHeader()->setMinimumSectionSize(1);
    griglia->verticalHeader()->setDefaultSectionSize(h);
    griglia->horizontalHeader()->setDefaultSectionSize(5 * h);
    const int colonne = griglia->model() ? griglia->model()->columnCount() : 0;
    for (int c = 0; c < colonne; ++c)
        griglia->setColumnWidth(c, c == 1 ? 2 * h : 5 * h);
}
