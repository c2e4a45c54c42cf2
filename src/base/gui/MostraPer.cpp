#include "base/gui/MostraPer.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

void mostraEAttendi(QWidget *finestra, int millisecondi)
{
    if (!finestra)
        return;
    finestra->show();
    finestra->raise();
    // Deliver the pending show, layout and paint events of the window only;
    // timers and input wait until the time is over.
    QCoreApplication::sendPostedEvents(finestra);
    for (QWidget *figlio : finestra->findChildren<QWidget *>())
        QCoreApplication::sendPostedEvents(figlio);
    finestra->repaint();
    if (millisecondi > 0)
        QThread::msleep(static_cast<unsigned long>(millisecondi));
}
