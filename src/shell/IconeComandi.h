#pragma once
// The icon of every command of the main window: the standard icon name of
// the desktop's theme (the names every freedesktop theme provides, such as
// "document-open") where one says what the command does, and the program's own drawing in the share
// folder's "icons/" folder, used when the theme has no such icon and for
// the commands of this program that no standard name describes. A menu
// item and its tool button show the same icon.

#include <string>
#include <vector>

struct IconaComando
{
    const char *voce;      // the tool button (QAction object name)
    const char *gemella;   // its menu item, nullptr when it has none
    const char *nomeTema;  // the theme's standard name, nullptr when none fits
    const char *file;      // the program's drawing, in "<share folder>icons/"
};

// Every command with a tool button, each with an icon of its own.
const std::vector<IconaComando> &iconeComandi();
// The entry of a tool button or of its menu item; nullptr when none.
const IconaComando *iconaComando(const std::string &voce);
// "<share folder>icons/<file>".
std::string percorsoIcona(const IconaComando &icona);
