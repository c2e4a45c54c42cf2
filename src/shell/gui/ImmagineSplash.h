#pragma once
// The program's picture, shown by the splash window and the About box.

#include <QPixmap>

// "splash.png" of the share folder when there is one, else the picture
// drawn here (301 x 249).
QPixmap immagineSplash();
