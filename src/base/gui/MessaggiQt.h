#pragma once
// Messages shown with Qt's message boxes and the error report window.

#include "base/Messaggi.h"

#include <memory>

class QWidget;
class TDlgQuadro;

class MessaggiQt : public InterfacciaMessaggi
{
public:
    explicit MessaggiQt(QWidget *parent = nullptr);
    ~MessaggiQt() override;
    void setParent(QWidget *parent) { m_parent = parent; }
    // The notice window of the run; without one, a window of its own is
    // made on first use.
    void setFinestraAvviso(TDlgQuadro *finestra) { m_avviso = finestra; }
    TDlgQuadro *finestraAvviso();

    int mostraBox(const std::string &testo, const std::string &titolo, unsigned flags) override;
    void mostraSegnalazione(int tipo, const std::string &testo) override;
    // The notice window shows the text for the given time, then hides.
    void mostraAvviso(const std::string &testo, int millisecondi) override;
    // In the status bar of the dialog the user works in, when it has one,
    // and in the main window's (the parent's) one.
    void mostraStato(const std::string &testo) override;

private:
    QWidget *m_parent;
    TDlgQuadro *m_avviso = nullptr;
    std::unique_ptr<TDlgQuadro> m_avvisoProprio;
};
