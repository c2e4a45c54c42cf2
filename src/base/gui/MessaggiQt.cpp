/*
 * Implements the message interface on top of Qt. A message-box flag word becomes a QMessageBox,
 * and the clicked button becomes an ID code. Error reports open a TDlgSegnErrore. Notices go to a
 * TDlgQuadro, either one handed in or one made on first use. Status text goes to the status bar of
 * the active modal dialog and to the one of the main window.
 */
#include "base/gui/MessaggiQt.h"

#include "base/gui/TDlgQuadro.h"
#include "base/gui/TDlgSegnErrore.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

MessaggiQt::MessaggiQt(QWidget *parent) : m_parent(parent) {}

MessaggiQt::~MessaggiQt() = default;

int MessaggiQt::mostraBox(const std::string &testo, const std::string &titolo, unsigned flags)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(QString::fromStdString(titolo));
    box.setText(QString::fromStdString(testo));
    box.setTextFormat(Qt::PlainText);
    // The flag word packs three fields: buttons in bits 0–3, the icon in bits 4–7 and the default
    // button in bits 8–11.
    switch (flags & 0xF0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const unsigned buttons = flags & 0xF;
    QAbstractButton *yes = nullptr, *no = nullptr, *cancel = nullptr, *ok = nullptr;
    // Any button code other than the Yes/No ones gets an OK button. Cancel is added below only for
    // YESNOCANCEL and OKCANCEL.
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) {
        yes = box.addButton(QMessageBox::Yes);
        no = box.addButton(QMessageBox::No);
        yes->setText(QStringLiteral("&Sì"));
        no->setText(QStringLiteral("&No"));
    } else {
        ok = box.addButton(QMessageBox::Ok);
    }
    if (buttons == MB_YESNOCANCEL || buttons == MB_OKCANCEL) {
        cancel = box.addButton(QMessageBox::Cancel);
        cancel->setText(QStringLiteral("Annulla"));
    }
    const unsigned def = flags & 0xF00;
    // The first button is the default. DEFBUTTON2 picks No, or Cancel when there is no No, which
    // is null for a plain OK box. DEFBUTTON3 applies only when Cancel exists. A null default sets
    // nothing.
    QAbstractButton *defaultButton = yes ? yes : ok;
    if (def == MB_DEFBUTTON2)
        defaultButton = no ? no : cancel;
    else if (def == MB_DEFBUTTON3 && cancel)
        defaultButton = cancel;
    if (auto *p = qobject_cast<QPushButton *>(defaultButton))
        box.setDefaultButton(p);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == yes) return IDYES;
    if (clicked && clicked == no) return IDNO;
    if (clicked && clicked == ok) return IDOK;
    if (clicked && clicked == cancel) return IDCANCEL;
    // Closed by Esc or the window button.
    if (buttons == MB_YESNO) return IDNO;
    return cancel ? IDCANCEL : IDOK;
}

void MessaggiQt::mostraSegnalazione(int tipo, const std::string &testo)
{
    TDlgSegnErrore dlg(m_parent, tipo, QString::fromStdString(testo));
    dlg.exec();
}

void MessaggiQt::mostraAvviso(const std::string &testo, int millisecondi)
{
    TDlgQuadro *avviso = finestraAvviso();
    avviso->mostraTesto(QString::fromStdString(testo), millisecondi);
    // The window is hidden once mostraTesto returns, so the notice does not stay on screen.
    avviso->hide();
}

void MessaggiQt::mostraStato(const std::string &testo)
{
    const QString t = QString::fromStdString(testo);
    // Both status bars may show the same text, for example when a modal dialog is open over the
    // main window.
    if (QWidget *dialogo = QApplication::activeModalWidget())
        if (auto *barra = dialogo->findChild<QStatusBar *>())
            barra->showMessage(t);
    if (auto *principale = qobject_cast<QMainWindow *>(m_parent))
        principale->statusBar()->showMessage(t);
}

TDlgQuadro *MessaggiQt::finestraAvviso()
{
    // A window handed in with setFinestraAvviso takes precedence. The window made here belongs to
    // this object, keeps the parent it was made with, and is created only once.
    if (m_avviso)
        return m_avviso;
    if (!m_avvisoProprio)
        m_avvisoProprio = std::make_unique<TDlgQuadro>(m_parent);
    return m_avvisoProprio.get();
}
