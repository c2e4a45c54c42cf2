#pragma once
// Messages shown with Qt's message boxes and the error report window.

#include "shell/Messaggi.h"

class QWidget;

class MessaggiQt : public InterfacciaMessaggi
{
public:
    explicit MessaggiQt(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    int mostraBox(const std::string &testo, const std::string &titolo, unsigned flags) override;
    void mostraSegnalazione(int tipo, const std::string &testo) override;
    void mostraAvviso(const std::string &testo, int millisecondi) override;

private:
    QWidget *m_parent;
};
