#pragma once
// The pixel height of a widget's font as the editors' grids size their
// rows by it: the point size x the screen's pixels per inch / 72, in whole
// numbers, taken positive (a font given in pixels gives its pixels).

class QWidget;

int pixelFont(const QWidget *widget);
