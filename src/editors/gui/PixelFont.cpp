/*
 * Converts a widget's font to pixels; a null widget gives 0. For example, 10 points at 96 dpi
 * gives 13.
 */
#include "editors/gui/PixelFont.h"

#include <QWidget>
#include <cstdlib>

int pixelFont(const QWidget *widget)
{
    if (!widget)
        return 0;
    const QFont f = widget->font();
    if (f.pointSize() <= 0)
        return std::abs(f.pixelSize());
    return std::abs(f.pointSize() * widget->logicalDpiY() / 72);
}
