#pragma once
// The main window's state and geometry kept in section "DIMWIN" of
// "fulcra.ini": "Winstato" (0 normal, 1 minimized, 2 maximized) and, for
// the normal state, "x" (the top edge), "y" (the left edge), "cy" (the
// height) and "cx" (the width), in pixels.

#include "base/PosizioneDlg.h"

#include <vector>

enum StatoFinestra : int { FINESTRA_NORMALE = 0, FINESTRA_RIDOTTA = 1, FINESTRA_INGRANDITA = 2 };

// A state read from the file: 0, 1 or 2; anything else gives `predefinito`.
int statoFinestraValido(int letto, int predefinito);

// Corrects the saved normal-state geometry against the screens (the
// primary one first). With no size, or lying off every screen, it becomes
// the centred default (three quarters of the primary screen's width and
// 0.65 of its height); a window partly off its screen is corrected
// direction by direction as a remembered dialog is. With no screen nothing
// changes.
void correggiPosizioneFinestra(PosizioneDlg &p, const std::vector<AreaSchermo> &schermi);
