/*
 * Edits one load condition in a dialog: name, description, load type, three generation flags and
 * position. impostaDati fills the controls and dati reads them back. A change of load type calls
 * aggiornaControlli, which passes the three boxes through aggiornaCaselle with the job's method,
 * seismic formula and torsion flag, then writes back their states, enablement and captions. accept
 * checks name and description with controllaInputCondizione. Only when both pass does it keep
 * their model form, which dati returns from then on. The first show applies the type's rules
 * without its defaults.
 */
#include "editors/gui/TDlgInputCondiz3.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "model/Condizione2.h"
#include "model/GestTipoCondiz.h"
#include "platform/Cp1252.h"
#include "ui_TDlgInputCondiz3.h"

#include <QSignalBlocker>

namespace {
QString testo(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
// Model strings are Windows-1252; Qt gets them as UTF-8.
QString daModello(const std::string &cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }
// A typed text as the model keeps it; what Windows-1252 cannot hold is
// refused by OK, so before OK it only has to be readable.
std::string inModello(const QString &testo)
{
    std::string out;
    // Text that does not convert comes back empty.
    return utf8ToCp1252(testo.toStdString(), out) ? out : std::string();
}
} // namespace

TDlgInputCondiz3::TDlgInputCondiz3(QWidget *owner, const GestTipoCondiz &tipi, const ContestoLavoro &contesto,
                                   const GrigliaCondizioni &griglia, int rigaModificata)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgInputCondiz3>()), m_tipi(tipi), m_contesto(contesto),
      m_griglia(griglia), m_riga(rigaModificata)
{
    ui->setupUi(this);
    ui->LabelNome->setText(testo(20380));
    ui->LabelTipo->setText(testo(20381));
    ui->LabelDesc->setText(QString::fromStdString(caricaStringa(20382, int(Condizione2::kCampoDescrizione - 1))));
    ui->GroupBoxCombAuto->setTitle(testo(20383));
    ui->CheckBoxAttivo->setText(testo(20384));
    ui->CheckBoxFavSfav->setText(testo(20385));
    ui->CheckBoxCambSegno->setText(testo(20386));
    ui->RadioGroup1->setTitle(testo(20389));
    ui->RadioPrima->setText(testo(20390));
    ui->RadioUltima->setText(testo(20391));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);
    // Entries keep the type manager's order; an entry's index is the voceTipo of the data.
    for (const std::string &voce : m_tipi.vociComboBox())
        ui->ComboBoxTipo->addItem(QString::fromStdString(voce));

    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgInputCondiz3::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    lasciaGuidaAlChiamante();
    // Connected after the combo is filled, so adding the first entry does not call
    // ComboBoxTipoChange.
    connect(ui->ComboBoxTipo, &QComboBox::currentIndexChanged, this, &TDlgInputCondiz3::ComboBoxTipoChange);

    // The dialog starts with a new condition's values and the position choice enabled.
    impostaDati(datiNuovaCondizione(), true);
}

TDlgInputCondiz3::~TDlgInputCondiz3() = default;

void TDlgInputCondiz3::impostaDati(const DatiInputCondizione &d, bool posizioneAbilitata)
{
    impostaEdit(ui->EditNome, daModello(d.nome), int(ElemBase2::kCampoNome - 1));
    impostaEdit(ui->EditDescr, daModello(d.descrizione), int(Condizione2::kCampoDescrizione - 1));
    {
        // Setting the entry is not a choice of the user: the type's
        // defaults are not applied.
        const QSignalBlocker blocco(ui->ComboBoxTipo);
        // An entry past the end leaves the combo with no selection.
        ui->ComboBoxTipo->setCurrentIndex(d.voceTipo < ui->ComboBoxTipo->count() ? d.voceTipo : -1);
    }
    ui->CheckBoxAttivo->setChecked(d.attiva);
    ui->CheckBoxFavSfav->setChecked(d.favSfav);
    ui->CheckBoxCambSegno->setChecked(d.cambioSegno);
    impostaRadioGroup(ui->RadioGroup1, d.posizione);
    ui->RadioGroup1->setEnabled(posizioneAbilitata);
    // Before the first show this is left to showEvent; afterwards the type's rules are applied
    // now, without its defaults.
    if (giaMostrato())
        aggiornaControlli(false);
}

DatiInputCondizione TDlgInputCondiz3::dati() const
{
    DatiInputCondizione d;
    // Before OK, the converted field text, empty if it cannot be converted; after OK, the values
    // checked by accept.
    d.nome = m_accettato ? m_nome : inModello(ui->EditNome->text());
    d.descrizione = m_accettato ? m_descrizione : inModello(ui->EditDescr->text());
    d.voceTipo = ui->ComboBoxTipo->currentIndex();
    d.attiva = ui->CheckBoxAttivo->isChecked();
    d.favSfav = ui->CheckBoxFavSfav->isChecked();
    d.cambioSegno = ui->CheckBoxCambSegno->isChecked();
    d.posizione = indiceRadioGroup(ui->RadioGroup1);
    return d;
}

void TDlgInputCondiz3::aggiornaControlli(bool cambiato)
{
    // With no type selected, the rules of CARICO_NON_DEFINITO apply.
    const TipoCondiz *tipo = tipoDiVoce(m_tipi, ui->ComboBoxTipo->currentIndex());
    CaselleCondizione c;
    c.attiva = ui->CheckBoxAttivo->isChecked();
    c.favSfav = ui->CheckBoxFavSfav->isChecked();
    c.cambioSegno = ui->CheckBoxCambSegno->isChecked();
    // aggiornaCaselle changes c in place; the results are copied back to the boxes below.
    aggiornaCaselle(c, tipo ? tipo->tipo : CARICO_NON_DEFINITO, cambiato, m_contesto.parametri().metodo,
                    m_contesto.parametri().formulaSismica, m_contesto.opzioni().coeffTorsione != 0);
    ui->CheckBoxAttivo->setChecked(c.attiva);
    ui->CheckBoxFavSfav->setChecked(c.favSfav);
    ui->CheckBoxCambSegno->setChecked(c.cambioSegno);
    ui->CheckBoxAttivo->setEnabled(c.attivaAbilitata);
    ui->CheckBoxFavSfav->setEnabled(c.favSfavAbilitata);
    ui->CheckBoxCambSegno->setEnabled(c.cambioSegnoAbilitata);
    ui->CheckBoxFavSfav->setText(testo(c.testoFavSfav));
    ui->CheckBoxCambSegno->setText(testo(c.testoCambioSegno));
}

void TDlgInputCondiz3::accept()
{
    std::string nome, descrizione;
    // Returns the field that failed, and on success fills nome and descrizione in model form.
    switch (controllaInputCondizione(ui->EditNome->text().toStdString(), ui->EditDescr->text().toStdString(),
                                     m_griglia, m_riga, nome, descrizione)) {
    // A refusal focuses the field and keeps the dialog open.
    case CampoInputCondizione::Nome: ui->EditNome->setFocus(); return;
    case CampoInputCondizione::Descrizione: ui->EditDescr->setFocus(); return;
    case CampoInputCondizione::Nessuno: break;
    }
    m_nome = std::move(nome);
    m_descrizione = std::move(descrizione);
    m_accettato = true;
    QDialog::accept();
}

void TDlgInputCondiz3::showEvent(QShowEvent *e)
{
    // Read before the base showEvent runs, so later shows do nothing here.
    const bool primaVolta = !giaMostrato();
    DialogoFulcra::showEvent(e);
    if (!primaVolta)
        return;
    // The rules of the caller's type, without the sign-change default.
    aggiornaControlli(false);
    // The first field takes what the user types; Enter is still OK, the
    // default button.
    ui->EditNome->setFocus();
    ui->EditNome->selectAll();
}

void TDlgInputCondiz3::ComboBoxTipoChange() { aggiornaControlli(true); }

