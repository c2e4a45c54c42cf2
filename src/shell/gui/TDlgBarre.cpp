/*
 * Lists the given toolbars as check items, one per bar in the same order, each ticked when its bar
 * is not hidden. The caller reads the ticks with barreVisibili and the reset request with
 * ripristinoRichiesto, and applies them itself.
 */
#include "shell/gui/TDlgBarre.h"

#include "base/Messaggi.h"
#include "base/Suggerimenti.h"
#include "base/gui/ImpostaControlli.h"
#include "ui_TDlgBarre.h"

#include <QToolBar>

namespace {
QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
// The help page of the bars' customising.
constexpr int kContestoGuida = 159;
} // namespace

TDlgBarre::TDlgBarre(QWidget *owner, const QList<QToolBar *> &barre)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgBarre>()), m_barre(barre)
{
    ui->setupUi(this);
    // "Personalizza" and "Barre degli strumenti" of the Options menu.
    setWindowTitle(QString::fromStdString(suggerimentoBreve(testoStringa(10678))));
    ui->Label1->setText(testoQ(10675).remove(QLatin1Char('&')) + QLatin1Char(':'));
    ui->ButtonRipristina->setText(QStringLiteral("&Ripristina la disposizione iniziale"));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);
    for (QToolBar *b : m_barre) {
        auto *voce = new QListWidgetItem(b->windowTitle(), ui->ListaBarre);
        // Items can be ticked but not selected.
        voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        voce->setCheckState(b->isHidden() ? Qt::Unchecked : Qt::Checked);
    }
    connect(ui->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    connect(ui->ButtonRipristina, &QPushButton::clicked, this, [this] {
        // The button only records the request and ticks every bar; the flag stays set whatever is
        // ticked afterwards.
        m_ripristina = true;
        for (int i = 0; i < ui->ListaBarre->count(); ++i)
            ui->ListaBarre->item(i)->setCheckState(Qt::Checked);
    });
}

TDlgBarre::~TDlgBarre() = default;

QList<bool> TDlgBarre::barreVisibili() const
{
    QList<bool> v;
    // Item i belongs to bar i of the list given to the constructor.
    for (int i = 0; i < ui->ListaBarre->count(); ++i)
        v << (ui->ListaBarre->item(i)->checkState() == Qt::Checked);
    return v;
}
