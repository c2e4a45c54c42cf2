#include "shell/gui/SuggerimentiBarraStato.h"

#include <QApplication>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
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
        // A tool button has only its picture: its tooltip names the command.
        return !qobject_cast<QToolButton *>(oggetto);
    case QEvent::StatusTip: {
        // Only the event of the control itself: it then travels up the
        // parents, and a parent without a tip would clear the text.
        auto *w = qobject_cast<QWidget *>(oggetto);
        // A dialog with a status bar of its own shows its hints there.
        if (w && w->window()->findChild<QStatusBar *>())
            return false;
        if (m_barra && w && w->window() != m_barra->window()) {
            m_suggerimento = static_cast<QStatusTipEvent *>(evento)->tip();
            m_finestraSuggerimento = w->window();
            m_barra->showMessage(m_suggerimento);
            return true;
        }
        return false;
    }
    case QEvent::Hide:
        // The dialog has closed: its hint goes with it, unless the bar
        // shows something else by now.
        if (m_finestraSuggerimento && oggetto == m_finestraSuggerimento) {
            if (m_barra && m_barra->currentMessage() == m_suggerimento)
                m_barra->clearMessage();
            m_finestraSuggerimento = nullptr;
        }
        return false;
    default:
        return false;
    }
}
