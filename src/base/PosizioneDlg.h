#pragma once
// The remembered position and size of the larger dialogs, and the rule
// that keeps a remembered window on a screen.

#include <vector>

// Top, left, height and width in pixels, as kept in "fulcra.ini" (keys
// "top", "left", "heigh", "width"); -1 stands for a missing key.
struct PosizioneDlg
{
    int top = -1;
    int left = -1;
    int height = -1;
    int width = -1;
};

// A screen's area in desktop coordinates.
struct AreaSchermo
{
    int x = 0;
    int y = 0;
    int larghezza = 0;
    int altezza = 0;
};

// Corrects a remembered geometry against the screens (the primary one
// first). The screen is the one that holds the window's top-left corner,
// else the primary one; on it, each direction is checked on its own:
//  - vertically, when the window starts above the screen, ends below it or
//    has no height: height = 0.65 x screen height (truncated), centred;
//  - horizontally, when it starts left of the screen, ends right of it or
//    has no width: width = 0.75 x screen width (truncated), centred.
// A direction that fits stays as read. With no screen nothing changes.
void correggiPosizioneDlg(PosizioneDlg &p, const std::vector<AreaSchermo> &schermi);
