/*
 * Builds the delete-choice dialog: its radio buttons come from the texts of vociSelezElimina, one
 * per text, and the first checked item from voceInizialeSelezElimina for the grid's current
 * column. OK and Cancel only close the dialog, and the caller then reads scelta, the index of the
 * checked button.
 */
#include "editors/gui/TDlgSelezElimina.h"

#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "editors/SelezElimina.h"
#include "ui_TDlgSelezElimina.h"

#include <QRadioButton>

namespace {
QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
} // namespace

TDlgSelezElimina::TDlgSelezElimina(QWidget *owner, int metodo, int colonnaCorrente, const std::string &titoloScheda)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgSelezElimina>())
{
    ui->setupUi(this);
    setWindowTitle(testoQ(20469));
    ui->RadioGroup1->setTitle(testoQ(20470));
    // Only metodo 1 counts as limit states; any other value asks for the allowable-stress list.
    const std::vector<std::string> voci = vociSelezElimina(metodo == 1, titoloScheda);
    for (std::size_t i = 0; i < voci.size(); ++i) {
        auto *voce = new QRadioButton(QString::fromStdString(voci[i]), ui->RadioGroup1);
        // Numbered names, RadioGroup1_0, RadioGroup1_1 and so on, give each added button its own
        // object name.
        voce->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        ui->RadioGroup1->layout()->addWidget(voce);
    }
    impostaRadioGroup(ui->RadioGroup1, voceInizialeSelezElimina(colonnaCorrente));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    // A small window of fixed size, at least as large as its texts need.
    setFixedSize(size().expandedTo(sizeHint()));
}

TDlgSelezElimina::~TDlgSelezElimina() = default;

QGroupBox *TDlgSelezElimina::RadioGroup1() const { return ui->RadioGroup1; }

int TDlgSelezElimina::scelta() const { return indiceRadioGroup(ui->RadioGroup1); }
