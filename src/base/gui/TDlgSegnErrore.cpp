/*
 * Shows an error report: the reported text, an explanation chosen by the error type, and a button
 * that opens a mail link built from the support address, the program version and the reported
 * text.
 */
#include "base/gui/TDlgSegnErrore.h"

#include "base/Messaggi.h"
#include "base/SegnalazioneErrore.h"
#include "base/VersioneProgramma.h"
#include "ui_TDlgSegnErrore.h"

#include <QDesktopServices>
#include <QUrl>

TDlgSegnErrore::TDlgSegnErrore(QWidget *owner, int tipo, const QString &testo)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgSegnErrore>()), m_testo(testo)
{
    ui->setupUi(this);
    ui->Label1->setText(testo);
    ui->Label2->setText(QString::fromStdString(spiegazioneSegnalazione(tipo)));
    ui->ButtonSegnala->setText(QString::fromStdString(testoStringa(10108)));
    connect(ui->ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonSegnala, &QPushButton::clicked, this, &TDlgSegnErrore::ButtonSegnalaClick);
}

TDlgSegnErrore::~TDlgSegnErrore() = default;

QString TDlgSegnErrore::linkMail() const
{
    // The version is read first, before its text goes into the link.
    leggiVersioneProgramma();
    return QString::fromStdString(componiMailSegnalazione(indirizzoAssistenza(), "Fulcra", testoVersione(),
                                                          m_testo.toStdString()));
}

void TDlgSegnErrore::ButtonSegnalaClick()
{
    // The result is ignored: nothing to say when no mail program is set up.
    QDesktopServices::openUrl(QUrl(linkMail(), QUrl::StrictMode));
}
