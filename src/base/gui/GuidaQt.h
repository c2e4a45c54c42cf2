#pragma once
// Help pages, the manual, web pages and mails, opened through the desktop.
// What cannot be opened (a missing page, manual or program to open it) is
// reported to the user with its path or address, also when the desktop
// finds no program for it only after the call; nothing is started through
// a shell.

#include <QString>

// Shows the help page of a context number in the browser.
void mostraGuida(int contesto);
// Shows the contents page of the help.
void mostraSommarioGuida();
// Opens a web page or a mail link; a failure is reported.
bool apriCollegamentoSegnalando(const QString &collegamento);
// Opens a local file with the desktop's application; a missing file is
// reported with 10318.
bool apriFileSegnalando(const QString &percorso);
// Opens a local file or folder with the desktop's application. When the
// desktop has no program for it, the user is told for which kind of file
// ("i file RTF", by the extension) and where it is, to open it by hand;
// any other failure with its reason.
bool apriDocumentoSegnalando(const QString &percorso);
// The text that tells that no program opens `percorso`, a file or folder.
QString testoNessunProgramma(const QString &percorso);
