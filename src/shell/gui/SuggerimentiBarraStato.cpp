#include "shell/gui/SuggerimentiBarraStato.h"

#include <QApplication>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWidget>

SuggerimentiBarraStato::SuggerimentiBarraStato(QStatusBar *barra, QObject *parent)
    : QObject(parent), m_barra(barra)
{
}

void SuggerimentiBarraStato::installa() { qApp->installEventFilter(this); }

bool SuggerimentiBarraStato::eventFilter(QObject *oggetto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::ToolTip:
        return true;
    case QEvent::StatusTip: {
        // Only the event of the control itself: it then travels up the
        // parents, and a parent without a tip would clear the text.
        auto *w = qobject_cast<QWidget *>(oggetto);
        // A dialog with a status bar of its own shows its hints there.
        if (w && w->window()->findChild<QStatusBar *>())
            return false;
        if (m_barra && w && w->window() != m_barra->window()) {
            m_barra->showMessage(static_cast<QStatusTipEvent *>(evento)->tip());
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
