#pragma once
// Shows a window at once and keeps the program waiting for the given time
// with the window on screen: the splash window and the notice window do
// this, and the program does nothing else meanwhile (no input, no timers).

class QWidget;

void mostraEAttendi(QWidget *finestra, int millisecondi);
