/*
 * Runs the export-format choice. The constructor settles the variant, derives from it the file
 * that holds the last choice, fills the radio group from that variant's description and checks the
 * item read back from the file. OK writes the checked index to the same file before accepting, so
 * the next dialog of that variant starts from it. scegliTipoEsport wraps the modal run and turns
 * anything but OK into ESPORT_NESSUNO.
 */
#include "editors/gui/TDlgSelezTipoEsport.h"

#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "ui_TDlgSelezTipoEsport.h"

#include <QRadioButton>

namespace {
QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
} // namespace

// Any variante other than ESPORT_COMBINAZIONI becomes ESPORT_APPLICATE; m_file is built from
// m_variante, which works because m_variante is declared before m_file and so is initialised
// first.
TDlgSelezTipoEsport::TDlgSelezTipoEsport(QWidget *owner, const std::string &cartellaProgramma, int variante)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgSelezTipoEsport>()),
      m_variante(variante == ESPORT_COMBINAZIONI ? ESPORT_COMBINAZIONI : ESPORT_APPLICATE),
      m_file(fileTipoEsport(cartellaProgramma, m_variante))
{
    ui->setupUi(this);
    const DescrizioneSelezTipoEsport &d = descrizioneSelezTipoEsport(m_variante);
    setWindowTitle(testoQ(20526));
    ui->RadioGroup1->setTitle(testoQ(20527));
    for (std::size_t i = 0; i < d.voci.size(); ++i) {
        auto *voce = new QRadioButton(testoQ(d.voci[i]), ui->RadioGroup1);
        voce->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        ui->RadioGroup1->layout()->addWidget(voce);
    }
    impostaRadioGroup(ui->RadioGroup1, leggiTipoEsport(m_file, int(d.voci.size())));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgSelezTipoEsport::ButtonOkClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(d.contestoGuida, ui->ButtonHelp);
    // A small window of fixed size, at least as large as its texts need.
    setFixedSize(size().expandedTo(sizeHint()));
}

TDlgSelezTipoEsport::~TDlgSelezTipoEsport() = default;

QGroupBox *TDlgSelezTipoEsport::RadioGroup1() const { return ui->RadioGroup1; }

int TDlgSelezTipoEsport::indiceSelezionato() const { return indiceRadioGroup(ui->RadioGroup1); }

void TDlgSelezTipoEsport::ButtonOkClick()
{
    // The choice is only a convenience for the next time: a file that
    // cannot be written does not stop the export.
    scriviTipoEsport(m_file, indiceSelezionato());
    accept();
}

int scegliTipoEsport(QWidget *owner, const std::string &cartellaProgramma, int variante)
{
    TDlgSelezTipoEsport d(owner, cartellaProgramma, variante);
    if (d.exec() != QDialog::Accepted)
        return ESPORT_NESSUNO;
    return d.indiceSelezionato();
}
