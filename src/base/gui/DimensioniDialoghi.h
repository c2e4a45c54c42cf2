#pragma once
// The size every dialog opens with, set once for the whole program:
//  - at least as wide as its title: a window manager cuts a title longer
//    than the window ("Inserimento nuova …carico indipendente"), and the
//    title is what names the dialog. The width taken is the title's text in
//    the title bar's bold font plus room for the icon and the buttons of
//    the title bar;
//  - a form (a dialog without grids, lists, trees, status bar or size grip)
//    keeps the size it opens with and grows only when its content needs
//    more room: it is not meant to be resized, and the window manager then
//    draws no resize handle along its bottom edge. Dialogs with grids or a
//    status bar of hints stay resizable.
// The standard boxes, file dialogs and progress windows size themselves and
// are left alone.

#include <QObject>

class QDialog;
class QString;
class QWidget;

// The width a window needs to show `titolo` whole in its title bar.
int larghezzaPerTitolo(const QString &titolo, const QWidget *finestra);
// True for a dialog the user may resize (see above).
bool dialogoRidimensionabile(const QDialog *dialogo);

class DimensioniDialoghi : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Installs the filter on the application.
    void installa();

    bool eventFilter(QObject *oggetto, QEvent *evento) override;
};
