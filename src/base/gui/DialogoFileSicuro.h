#pragma once
// What every file dialog of the program shows is taken from names alone.
// Qt's own dialog guesses a file's type, and with it its icon, by reading
// the start of the file when its name says nothing: in a folder such as
// "/proc" that read never returns ("/proc/kmsg") and the dialog, and the
// program with it, hangs. Here the icons and types come from the name (the
// extension), the folders' own icon files are not read, and the desktop's
// native dialog, which guesses the same way, is not used. The types are the
// program's own Italian words ("Cartella", "File RTF"), and the columns of
// the detail view are as wide as their Italian headings.

#include <QString>

class QFileDialog;
class QAbstractFileIconProvider;

// Sets the dialog up as above.
void impostaDialogoFileSicuro(QFileDialog &dialogo);

// The icons and types by name that the dialogs use (owned here, alive for
// the whole run).
QAbstractFileIconProvider *iconeFileSoloNome();

// The kind of a file by its name, as the dialogs and messages name it: its
// extension in capitals ("Relaz.rtf" -> "RTF"); empty when it has none
// (".bashrc", "dati").
QString tipoDaNome(const QString &nome);
