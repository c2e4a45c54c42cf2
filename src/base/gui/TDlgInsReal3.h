#pragma once
// One number typed with a range check: the dialog stays open until the
// value is valid or the user cancels. The caller sets the caption, the
// explanation and the field's label, binds the field (campo().inizializza
// on EditReal()) and reads campo().getReale() after OK.

#include "base/gui/CampoReale.h"
#include "base/gui/DialogoFulcra.h"

#include <memory>

namespace Ui { class TDlgInsReal3; }
class QLabel;
class QLineEdit;

class TDlgInsReal3 : public DialogoFulcra
{
    Q_OBJECT
public:
    // `contestoGuida` 0 gives the dialog's own help page (123).
    TDlgInsReal3(QWidget *owner, int contestoGuida = 0);
    ~TDlgInsReal3() override;

    // Caption, explanation, field label and the bound field in one call.
    void imposta(const QString &titolo, const QString &spiegazione, const QString &etichetta, double valore,
                 double minimo, double massimo, int lunghezzaMassima, int decimali);

    CampoReale &campo() { return m_campo; }
    QLabel *Label() const;
    QLabel *LabelEd() const;
    QLineEdit *EditReal() const;

    // OK closes only when the value passes the check.
    void accept() override;

private:
    std::unique_ptr<Ui::TDlgInsReal3> ui;
    CampoReale m_campo;
    bool m_valoreNonValido = false;
};
