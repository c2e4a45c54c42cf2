#pragma once
// The remembered position and size of the larger dialogs: one section of
// "fulcra.ini" (user configuration folder) per dialog, keys "top", "left",
// "heigh" and "width" in pixels.

#include "base/PosizioneDlg.h"

#include <string>
#include <vector>

class QWidget;

// Writes the four keys of the section.
void scriviPosizioneDlg(int top, int left, int height, int width, const std::string &sezione);
// Reads the four keys (a missing key is -1) and corrects them against the
// screens (base/PosizioneDlg.h): the result always lies on a screen.
void leggiPosizioneDlg(int &top, int &left, int &height, int &width, const std::string &sezione);

// True when the section holds a geometry (its four keys), so that a
// dialog opening for the first time may choose its own starting size.
bool posizioneDlgSalvata(const std::string &sezione);

// The screens' areas, the primary one first.
std::vector<AreaSchermo> areeSchermi();

// Moves and resizes a window to the remembered geometry of the section.
// The geometry is the window's own area, without the window manager's
// frame, as salvaPosizioneDlg stores it: a dialog reopens exactly where
// and as large as it was closed.
void applicaPosizioneDlg(QWidget *finestra, const std::string &sezione);
// Stores the window's geometry (its own area) into the section.
void salvaPosizioneDlg(const QWidget *finestra, const std::string &sezione);
