#pragma once
// The model opens the archive manager and the one-element editor through
// hooks (GestElemArcBaseNew); the main window installs the Qt dialogs
// here. Each dialog opens over the modal window open at that moment (the
// manager, or a dialog that asked for the load types), else over the main
// window.

#include <functional>

class DialoghiArchivio;
class QWidget;

// `dialoghi` gives the file dialogs and the name input in use when a
// manager opens.
void installaEditoriArchivio(QWidget *finestraPrincipale, std::function<DialoghiArchivio &()> dialoghi);
// Removes them, when `finestraPrincipale` is the window that installed them.
void rimuoviEditoriArchivio(QWidget *finestraPrincipale);
