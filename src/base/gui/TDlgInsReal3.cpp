/*
 * Builds the one-number input dialog from its form and sends OK through a range check. imposta
 * fills the caption and texts and binds m_campo to EditReal, and accept closes the dialog only
 * when m_campo.controlla() passes.
 */
#include "base/gui/TDlgInsReal3.h"

#include "base/gui/ImpostaControlli.h"
#include "ui_TDlgInsReal3.h"

// A tool window that stays on top, with a title bar but none of the default title buttons, since
// CustomizeWindowHint turns them off.
TDlgInsReal3::TDlgInsReal3(QWidget *owner, int contestoGuida)
    : DialogoFulcra(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TDlgInsReal3>())
{
    ui->setupUi(this);
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);
    // OK goes to the overridden accept so the check runs; Cancel goes straight to reject,
    // unchecked.
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgInsReal3::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A zero context falls back to page 123.
    impostaGuida(contestoGuida ? contestoGuida : 123, ui->ButtonHelp);
    ui->EditReal->setFocus();
}

TDlgInsReal3::~TDlgInsReal3() = default;

QLabel *TDlgInsReal3::Label() const { return ui->Label; }
QLabel *TDlgInsReal3::LabelEd() const { return ui->LabelEd; }
QLineEdit *TDlgInsReal3::EditReal() const { return ui->EditReal; }

void TDlgInsReal3::imposta(const QString &titolo, const QString &spiegazione, const QString &etichetta,
                           double valore, double minimo, double massimo, int lunghezzaMassima, int decimali)
{
    setWindowTitle(titolo);
    ui->Label->setText(spiegazione);
    ui->LabelEd->setText(etichetta);
    // From here on, checking and reading the value both go through m_campo.
    m_campo.inizializza(ui->EditReal, ui->LabelEd, valore, minimo, massimo, lunghezzaMassima, decimali);
}

void TDlgInsReal3::accept()
{
    // The check shows its own error box.
    m_valoreNonValido = !m_campo.controlla();
    // On a failed check the dialog stays open for a correction; m_valoreNonValido keeps the last
    // outcome.
    if (m_valoreNonValido)
        return;
    QDialog::accept();
}
