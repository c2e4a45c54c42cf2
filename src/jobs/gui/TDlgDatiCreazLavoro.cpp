/*
 * Shows the job's author and notes for editing, with lines on the last save and its program
 * version, and hands back the edited texts only when OK is accepted. The texts come in as
 * Windows-1252 bytes, are turned into UTF-8 for the Qt controls, and on OK are checked and
 * converted back by testiInfoLavoro before the dialog closes.
 */
#include "jobs/gui/TDlgDatiCreazLavoro.h"

#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "platform/Cp1252.h"
#include "ui_TDlgDatiCreazLavoro.h"

namespace {
// Converts the job's Windows-1252 bytes to UTF-8, after aCapoFinestra, before they reach a Qt
// control.
QString daLavoro(const std::string &cp1252)
{
    return QString::fromStdString(aCapoFinestra(cp1252ToUtf8(cp1252)));
}
} // namespace

TDlgDatiCreazLavoro::TDlgDatiCreazLavoro(QWidget *owner, const UltimoSalvataggio &salvataggio,
                                         const std::string &autore, const std::string &note)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgDatiCreazLavoro>()), m_autore(autore), m_note(note)
{
    ui->setupUi(this);
    setWindowTitle(QString::fromStdString(testoStringa(11053)));
    ui->LabelAutore->setText(QString::fromStdString(testoStringa(11054)));
    ui->LabelNote->setText(QString::fromStdString(testoStringa(11055)));
    ui->LabelAutore->setBuddy(ui->EditAutore);
    ui->LabelNote->setBuddy(ui->Memo1);
    impostaEdit(ui->EditAutore, daLavoro(autore), 99);
    ui->Memo1->setPlainText(daLavoro(note));
    ui->Label1->setText(QString::fromStdString(rigaUltimaModifica(salvataggio)));
    ui->Label2->setText(QString::fromStdString(rigaVersioneLavoro(salvataggio)));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, nullptr);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgDatiCreazLavoro::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDlgDatiCreazLavoro::~TDlgDatiCreazLavoro() = default;

// When testiInfoLavoro refuses the texts, its error is shown and the dialog stays open with the
// members unchanged.
void TDlgDatiCreazLavoro::accept()
{
    std::string autore, note, errore;
    if (!testiInfoLavoro(ui->EditAutore->text().toStdString(), ui->Memo1->toPlainText().toStdString(), autore,
                         note, errore)) {
        msgErrore("%s", errore);
        return;
    }
    // The members change only here, so after Cancel autore() and note() still return the texts
    // given to the constructor.
    m_autore = std::move(autore);
    m_note = std::move(note);
    QDialog::accept();
}
