#pragma once
// The model opens the archive manager and the one-element editor through
// hooks of the archive (GestElemArcBaseNew); the main window installs the
// Qt dialogs on its job's archive here. Each dialog opens over the modal window open at that moment (the
// manager, or a dialog that asked for the load types), else over the main
// window.

#include <functional>

class DialoghiArchivio;
class GestElemArcBaseNew;
class QWidget;

// `dialoghi` gives the file dialogs and the name input in use when a
// manager opens.
void installaEditoriArchivio(GestElemArcBaseNew &archivio, QWidget *finestraPrincipale,
                             std::function<DialoghiArchivio &()> dialoghi);
void rimuoviEditoriArchivio(GestElemArcBaseNew &archivio);
