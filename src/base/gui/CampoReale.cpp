/*
 * Binds a QLineEdit, an optional label and an optional caption control to a numeric range.
 * impostaLimiti keeps the limits, writes the value and sets the hint. controlla gathers the
 * field's name and range text for the shared check of ValidazioneCampi.
 */
#include "base/gui/CampoReale.h"

#include "base/ValidazioneCampi.h"
#include "base/gui/ImpostaControlli.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"

#include <QLabel>
#include <QLineEdit>

void CampoReale::inizializza(QLineEdit *e, QLabel *l, double valore, double min, double max, int lunghezza,
                             int dec)
{
    m_edit = e;
    m_label = l;
    // A field that is bound again drops the caption control of its earlier binding.
    m_didascalia = nullptr;
    if (m_label)
        m_label->setBuddy(m_edit);
    impostaLimiti(valore, min, max, lunghezza, dec);
}

void CampoReale::impostaLimiti(double valore, double min, double max, int lunghezza, int dec)
{
    m_valoreIniziale = valore;
    m_minimo = min;
    m_massimo = max;
    m_lunghezzaMassima = lunghezza;
    m_decimali = dec;
    scriviValore(valore);
    if (m_edit)
        impostaSuggerimento(m_edit, testoIntervallo());
}

void CampoReale::scriviValore(double valore)
{
    if (!m_edit)
        return;
    impostaEdit(m_edit, QString::fromStdString(formattaReale(valore, m_decimali)), m_lunghezzaMassima);
}

QString CampoReale::testoIntervallo() const
{
    return QString::fromStdString(::testoIntervallo(m_decimali, m_minimo, m_massimo));
}

bool CampoReale::controlla() const
{
    if (!m_edit)
        return false;
    QString nome = m_label ? m_label->text() : QString();
    if (m_didascalia) {
        // A caption that is a QLabel adds its text; any other widget adds its window title.
        if (auto *l = qobject_cast<QLabel *>(m_didascalia))
            nome += l->text();
        else
            nome += m_didascalia->windowTitle();
    }
    // The edit's status tip is used when it is set, so the message names the range the user was
    // shown; otherwise the text is computed from the limits.
    const QString intervallo = m_edit->statusTip().isEmpty() ? testoIntervallo() : m_edit->statusTip();
    return controllaCampoReale(m_edit->text().toStdString(), m_minimo, m_massimo, intervallo.toStdString(),
                               nome.toStdString());
}

// Without an edit the value is 0, the same as for a text with no number.
double CampoReale::getReale() const { return m_edit ? leggiNumero(m_edit->text().toStdString()) : 0.0; }

std::int32_t CampoReale::getIntero() const { return troncaIntero(getReale()); }
