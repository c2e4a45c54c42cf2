#pragma once
// The icons of the main window's commands (shell/IconeComandi.h) as Qt
// icons: the desktop theme's icon by its standard name, else the program's
// own drawing.

#include <QIcon>
#include <string>

class QWidget;

// The icon of a tool button or menu item by its object name; a null icon
// when the command has none.
QIcon iconaComandoQt(const std::string &voce);
// Gives every action under `finestra` that has an entry its icon.
void impostaIconeComandi(QWidget *finestra);
