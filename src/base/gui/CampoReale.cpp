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
    edit = e;
    label = l;
    didascalia = nullptr;
    valoreIniziale = valore;
    minimo = min;
    massimo = max;
    lunghezzaMassima = lunghezza;
    decimali = dec;
    if (label)
        label->setBuddy(edit);
    scriviValore(valore);
    if (edit)
        impostaSuggerimento(edit, testoIntervallo());
}

void CampoReale::scriviValore(double valore)
{
    if (!edit)
        return;
    impostaEdit(edit, QString::fromStdString(formattaReale(valore, decimali)), lunghezzaMassima);
}

QString CampoReale::testoIntervallo() const
{
    return QString::fromStdString(::testoIntervallo(decimali, minimo, massimo));
}

bool CampoReale::controlla() const
{
    if (!edit)
        return false;
    QString nome = label ? label->text() : QString();
    if (didascalia) {
        if (auto *l = qobject_cast<QLabel *>(didascalia))
            nome += l->text();
        else
            nome += didascalia->windowTitle();
    }
    const QString intervallo = edit->statusTip().isEmpty() ? testoIntervallo() : edit->statusTip();
    return controllaCampoReale(edit->text().toStdString(), minimo, massimo, intervallo.toStdString(),
                               nome.toStdString());
}

double CampoReale::getReale() const { return edit ? leggiNumero(edit->text().toStdString()) : 0.0; }

std::int32_t CampoReale::getIntero() const { return troncaIntero(getReale()); }
