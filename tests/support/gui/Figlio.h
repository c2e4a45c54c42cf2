#pragma once
// The child widgets of a dialog by object name, for the widget tests. A
// name that is not there stops the test program at once: every later
// check would only fail less clearly.

#include <QWidget>
#include <QtGlobal>

template<typename T> T *figlio(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(QString::fromLatin1(nome));
    if (!c)
        qFatal("no child %s", nome);
    return c;
}

// Would the named child show while the dialog shows?
inline bool visibile(QWidget *dlg, const char *nome) { return figlio<QWidget>(dlg, nome)->isVisibleTo(dlg); }
