#include "base/gui/DialogoFulcra.h"

#include "base/gui/GuidaQt.h"
#include "base/gui/PosizioneDialoghi.h"

#include <QAbstractButton>
#include <QKeyEvent>

DialogoFulcra::DialogoFulcra(QWidget *owner, Qt::WindowFlags flag) : QDialog(owner, flag) {}

DialogoFulcra::~DialogoFulcra()
{
    // Closed by the program's end or its owner, not by the user.
    if (isVisible())
        salvaPosizione();
}

void DialogoFulcra::chiediGuida()
{
    if (!m_conGuida)
        return;
    emit guidaRichiesta(m_contestoGuida);
    if (!m_guidaAlChiamante)
        mostraGuida(m_contestoGuida);
}

void DialogoFulcra::impostaGuida(int contesto, QAbstractButton *bottone)
{
    m_conGuida = true;
    m_contestoGuida = contesto;
    if (bottone)
        connect(bottone, &QAbstractButton::clicked, this, &DialogoFulcra::chiediGuida);
}

void DialogoFulcra::ricordaPosizione(std::string sezione, SenzaPosizioneSalvata prima)
{
    m_sezionePosizione = std::move(sezione);
    m_primaVolta = prima;
}

void DialogoFulcra::keyPressEvent(QKeyEvent *evento)
{
    // F1 alone; the controls never take it, so it reaches the dialog from
    // any of them.
    if (m_conGuida && evento->key() == Qt::Key_F1 && evento->modifiers() == Qt::NoModifier) {
        chiediGuida();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void DialogoFulcra::showEvent(QShowEvent *evento)
{
    if (!m_mostrato) {
        m_mostrato = true;
        if (!m_sezionePosizione.empty() &&
            (m_primaVolta == SenzaPosizioneSalvata::posizionePredefinita || posizioneDlgSalvata(m_sezionePosizione)))
            applicaPosizioneDlg(this, m_sezionePosizione);
    }
    QDialog::showEvent(evento);
}

void DialogoFulcra::done(int risultato)
{
    salvaPosizione();
    QDialog::done(risultato);
}

void DialogoFulcra::salvaPosizione()
{
    // Only a window that was shown has a geometry worth remembering.
    if (m_mostrato && !m_sezionePosizione.empty())
        salvaPosizioneDlg(this, m_sezionePosizione);
}
