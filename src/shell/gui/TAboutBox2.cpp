/*
 * Fills the About box once, in the constructor, and makes the web and mail labels behave as links.
 * The dialog filters the labels' events: the label under the mouse turns red, and a left click
 * opens its address. The dialog's own mouseMoveEvent turns both labels blue again when the mouse
 * is elsewhere.
 */
#include "shell/gui/TAboutBox2.h"

#include "base/DataEseguibile.h"
#include "base/Messaggi.h"
#include "base/SegnalazioneErrore.h"
#include "base/VersioneProgramma.h"
#include "base/gui/GuidaQt.h"
#include "jobs/InfoLavoro.h"
#include "shell/CollegamentiWeb.h"
#include "shell/gui/ImmagineSplash.h"
#include "ui_TAboutBox2.h"

#include <QMouseEvent>

namespace {
const QColor kRosso(0xFF, 0, 0);
const QColor kBlu(0, 0, 0xFF);

void colora(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}
} // namespace

TAboutBox2::TAboutBox2(QWidget *owner) : DialogoFulcra(owner), ui(std::make_unique<Ui::TAboutBox2>())
{
    ui->setupUi(this);
    // Mouse tracking on the dialog and on both labels makes move events arrive without a button
    // held, which the colouring needs.
    setMouseTracking(true);
    for (QWidget *l : {static_cast<QWidget *>(ui->LabelURL), static_cast<QWidget *>(ui->LabelEMail)}) {
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
    FormShow();
}

TAboutBox2::~TAboutBox2() = default;

void TAboutBox2::FormShow()
{
    setWindowTitle(QString::fromStdString(testoStringa(10280)));
    ui->LabelURL->setText(QString::fromStdString(indirizzoSito(sitoProduttore().host)));
    ui->Label3->setText(QStringLiteral("Combinazioni di carico secondo le norme tecniche per le costruzioni"));
    // The version must be read before versioneProgramma() is used.
    leggiVersioneProgramma();
    const VersioneProgramma &v = versioneProgramma();
    int g, m, a;
    dataFileEseguibile(g, m, a);
    ui->LabelVers->setText(
        QString::fromStdString(rigaVersioneProgramma(v.major, v.minor, v.release, v.build, g, m, a)));
    ui->LabelEMail->setText(QString::fromStdString(indirizzoAssistenza()));
    ui->Image1->setPixmap(immagineSplash());
    coloraCollegamenti(kBlu, kBlu);
}

QString TAboutBox2::collegamentoSito() const
{
    int g, m, a;
    dataFileEseguibile(g, m, a);
    // The address comes from the label's text, so the link opened is the one shown, with the page,
    // the source and the year added by creaUrlTracciato.
    return QString::fromStdString(creaUrlTracciato(ui->LabelURL->text().toStdString(), "pag_home", "ButtonAbout", a));
}

QString TAboutBox2::collegamentoMail() const
{
    return QString::fromStdString(mailInformazioni(ui->LabelEMail->text().toStdString()));
}

void TAboutBox2::UrlClick() { apriCollegamentoSegnalando(collegamentoSito()); }

void TAboutBox2::LabelEMailClick() { apriCollegamentoSegnalando(collegamentoMail()); }


void TAboutBox2::coloraCollegamenti(QColor url, QColor mail)
{
    colora(ui->LabelURL, url);
    colora(ui->LabelEMail, mail);
}

bool TAboutBox2::eventFilter(QObject *oggetto, QEvent *evento)
{
    // Only the two labels carry this filter, so any object that is not LabelURL is the mail label.
    const bool url = oggetto == ui->LabelURL;
    switch (evento->type()) {
    case QEvent::Enter:
        coloraCollegamenti(url ? kRosso : kBlu, url ? kBlu : kRosso);
        break;
    case QEvent::MouseMove:
        // Kept from the window, whose own handler turns both blue.
        coloraCollegamenti(url ? kRosso : kBlu, url ? kBlu : kRosso);
        return true;
    case QEvent::MouseButtonRelease:
        // Only a left-button release opens a link and is consumed; other buttons go on to
        // QDialog's handler.
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            if (url)
                UrlClick();
            else
                LabelEMailClick();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void TAboutBox2::mouseMoveEvent(QMouseEvent *e)
{
    coloraCollegamenti(kBlu, kBlu);
    QDialog::mouseMoveEvent(e);
}
