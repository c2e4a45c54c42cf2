/*
 * A dialog that asks for one line of text. Call imposta before exec to set the title, the prompt,
 * the starting text and the length limit. OK accepts and Cancel rejects, and testo then returns
 * what was typed.
 */
#include "base/gui/TDlgInputNome.h"

#include "base/gui/ImpostaControlli.h"
#include "ui_TDlgInputNome.h"

TDlgInputNome::TDlgInputNome(QWidget *owner) : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgInputNome>())
{
    ui->setupUi(this);
    // This dialog has no help page, so the Help button is hidden.
    ui->ButtonHelp->setVisible(false);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui->Edit1->setFocus();
}

TDlgInputNome::~TDlgInputNome() = default;

QLabel *TDlgInputNome::Label1() const { return ui->Label1; }
QLineEdit *TDlgInputNome::Edit1() const { return ui->Edit1; }

void TDlgInputNome::imposta(const QString &titolo, const QString &richiesta, const QString &testo,
                            int lunghezzaMassima)
{
    setWindowTitle(titolo);
    ui->Label1->setText(richiesta);
    impostaEdit(ui->Edit1, testo, lunghezzaMassima);
}

QString TDlgInputNome::testo() const { return ui->Edit1->text(); }

void TDlgInputNome::showEvent(QShowEvent *e)
{
    // The standard captions and hints are set at every show, replacing whatever text the form file
    // gave the buttons.
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);
    // Focus is set again at each show, so the text field is ready for typing on every opening.
    ui->Edit1->setFocus();
    DialogoFulcra::showEvent(e);
}
