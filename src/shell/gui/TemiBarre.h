#pragma once
// The four looks of the bars and menus (Options > Toolbars): each theme is
// Qt's Fusion style with a palette of its own, except "Windows XP", which
// is the desktop's own style (the native look).
//   0 "Windows Classico": grey, dark blue selection;
//   1 "Windows .NET": light and flat;
//   2 "Windows XP": the desktop's style and palette;
//   3 "Office": pale blue.
// The look applies to the whole program, dialogs included.

#include <QString>

// False (nothing changes) for a theme outside 0..3.
bool applicaStileTema(int tema);
// The name of the style the theme puts in place ("fusion" or the
// desktop's), in lower case; empty outside 0..3.
QString nomeStileTema(int tema);
