/*
 * Shows the choice of method and code, each beside its formula. m_scelta starts from the job's
 * parameters; mostraScelta reflects it in the radio buttons and the seismic check box, and each
 * newly checked button goes through scegli, which updates m_scelta and shows it again. The check
 * box writes straight into m_scelta. On OK, accept confirms the choice into the job, passing the
 * combination lists when they were given, and then closes.
 */
#include "editors/gui/TDlgTipoFormuleNorm.h"

#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "ui_TDlgTipoFormuleNorm.h"

namespace {

QString testo(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }

// The combination formulas shown beside the choices.
const char *const kFormulaNTC =
    "γ<sub>G1</sub>·G<sub>1</sub> + γ<sub>G2</sub>·G<sub>2</sub> + γ<sub>P</sub>·P + "
    "γ<sub>Q1</sub>·Q<sub>k1</sub> + γ<sub>Q2</sub>·ψ<sub>02</sub>·Q<sub>k2</sub> + "
    "γ<sub>Q3</sub>·ψ<sub>03</sub>·Q<sub>k3</sub> + …";
const char *const kFormulaGenerica =
    "γ<sub>E</sub>·( Σ<sub>j</sub> γ<sub>Gj</sub>·G<sub>kj</sub> + γ<sub>P</sub>·P<sub>k</sub> + "
    "γ<sub>Q1</sub>·Q<sub>k1</sub> + Σ<sub>i&gt;1</sub> γ<sub>Qi</sub>·ψ<sub>0i</sub>·Q<sub>ki</sub> )";
const char *const kFormulaDM96 =
    "F<sub>d</sub> = γ<sub>g</sub>·G<sub>k</sub> + γ<sub>p</sub>·P<sub>k</sub> + "
    "γ<sub>q</sub>·[ Q<sub>1k</sub> + Σ<sub>i=2..n</sub> ( ψ<sub>0i</sub>·Q<sub>ik</sub> ) ]";
const char *const kFormulaTA =
    "F = G<sub>k</sub> + P<sub>k</sub> + Q<sub>1k</sub> + Σ<sub>i=2..n</sub> ( ψ<sub>0i</sub>·Q<sub>ik</sub> )";

} // namespace

TDlgTipoFormuleNorm::TDlgTipoFormuleNorm(ContestoLavoro &contesto, QWidget *owner, DatiCombiGlob *combinazioni)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgTipoFormuleNorm>()), m_contesto(contesto),
      m_combinazioni(combinazioni), m_scelta(contesto.parametri())
{
    ui->setupUi(this);
    setWindowTitle(testo(20564));
    ui->GroupBoxNormat->setTitle(testo(20565));
    ui->RadioButtonNTC2018->setText(testo(20566));
    ui->RadioButtonNTC2008->setText(testo(20567));
    ui->RadioButtonNTC2005->setText(testo(20568));
    ui->RadioButtonDM96->setText(testo(20569));
    ui->CheckBoxORD3274->setText(testo(20572));
    ui->RadioButtonTA->setText(testo(20570));
    // NTC 2018 and NTC 2008 share one formula; the labels take rich text, with subscripts written
    // as HTML tags.
    ui->Image1->setText(QString::fromUtf8(kFormulaNTC));
    ui->Image5->setText(QString::fromUtf8(kFormulaNTC));
    ui->Image2->setText(QString::fromUtf8(kFormulaGenerica));
    ui->Image3->setText(QString::fromUtf8(kFormulaDM96));
    ui->Image4->setText(QString::fromUtf8(kFormulaTA));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);

    // The first display comes before any connection, so checking the initial button calls no
    // handler.
    mostraScelta();

    // A choice counts however it is checked (mouse, accelerator, arrows).
    auto alClic = [this](QRadioButton *b, void (TDlgTipoFormuleNorm::*gestore)()) {
        connect(b, &QRadioButton::toggled, this, [this, gestore](bool acceso) {
            if (acceso)
                (this->*gestore)();
        });
    };
    alClic(ui->RadioButtonNTC2018, &TDlgTipoFormuleNorm::RadioButtonNTC2018Click);
    // NTC 2008 shares the NTC 2018 handler, which tells the two apart by which button is checked.
    alClic(ui->RadioButtonNTC2008, &TDlgTipoFormuleNorm::RadioButtonNTC2018Click);
    alClic(ui->RadioButtonNTC2005, &TDlgTipoFormuleNorm::RadioButtonNTC2005Click);
    alClic(ui->RadioButtonDM96, &TDlgTipoFormuleNorm::RadioButtonDM96Click);
    alClic(ui->RadioButtonTA, &TDlgTipoFormuleNorm::RadioButtonTAClick);
    // The check box writes into m_scelta directly, without scegli and without a new display.
    connect(ui->CheckBoxORD3274, &QCheckBox::toggled, this, [this](bool v) { m_scelta.impostaOrdinanza(v); });
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgTipoFormuleNorm::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
}

TDlgTipoFormuleNorm::~TDlgTipoFormuleNorm() = default;

void TDlgTipoFormuleNorm::mostraScelta()
{
    QRadioButton *bottoni[] = {ui->RadioButtonNTC2018, ui->RadioButtonNTC2008, ui->RadioButtonNTC2005,
                               ui->RadioButtonDM96, ui->RadioButtonTA};
    const int s = m_scelta.scelta();
    // The index is a position in bottoni (NTC 2018, NTC 2008, NTC 2005, DM96, TA); a value outside
    // 0 to 4 leaves every button as it was.
    if (s >= 0 && s < 5)
        bottoni[s]->setChecked(true);
    // Blocking the signals keeps this setChecked from writing the value just read back through
    // impostaOrdinanza.
    const QSignalBlocker blocco(ui->CheckBoxORD3274);
    ui->CheckBoxORD3274->setChecked(m_scelta.ordinanza());
    ui->CheckBoxORD3274->setEnabled(m_scelta.ordinanzaAbilitata());
}

void TDlgTipoFormuleNorm::scegli(SceltaNormativa scelta)
{
    m_scelta.scegli(scelta, m_contesto.parametri());
    // mostraScelta re-reads m_scelta after each choice, so the check box follows whatever state
    // and enablement scegli left for the seismic variant.
    mostraScelta();
}

void TDlgTipoFormuleNorm::RadioButtonNTC2018Click()
{
    // For example, a click on NTC 2008 checks it first, so isChecked is true here and
    // SCELTA_NTC2008 is chosen.
    scegli(ui->RadioButtonNTC2008->isChecked() ? SCELTA_NTC2008 : SCELTA_NTC2018);
}

void TDlgTipoFormuleNorm::RadioButtonNTC2005Click() { scegli(SCELTA_NTC2005); }
void TDlgTipoFormuleNorm::RadioButtonDM96Click() { scegli(SCELTA_DM96); }
void TDlgTipoFormuleNorm::RadioButtonTAClick() { scegli(SCELTA_TA); }

void TDlgTipoFormuleNorm::accept()
{
    // With the job's combination lists, conferma gets them too, so it can ask whether to delete
    // combinations made for another choice; without them only the choice itself is confirmed.
    if (m_combinazioni)
        m_scelta.conferma(m_contesto, *m_combinazioni);
    else
        m_scelta.conferma(m_contesto);
    QDialog::accept();
}
