/*
 * Edits the general options. The constructor turns opzioni into radio indexes and field values
 * through sceltaDaOpzioni and valoreCampoOpzioni, then fills the controls. It keeps the enabled
 * state of dependent controls in step with the radio groups. On OK, accept checks each numeric
 * field and the editor path, and only then writes everything back into the OpzioniProgramma the
 * caller passed by reference. The units tab and the page layout stay hidden, but their values are
 * still loaded and written back.
 */
#include "shell/gui/TDlgConfC.h"

#include "base/Messaggi.h"
#include "base/gui/DialogoFileSicuro.h"
#include "base/gui/ImpostaControlli.h"
#include "ui_TDlgConfC.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRadioButton>

namespace {

constexpr int kContestoGuida = 128;

QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }

// Sets the group's title, then gives the group's radio buttons, in order, the texts of `voci`; the
// group needs at least as many buttons as there are ids.
void vociGruppo(QGroupBox *gruppo, std::uint16_t titolo, std::initializer_list<std::uint16_t> voci)
{
    gruppo->setTitle(testoQ(titolo));
    const QList<QRadioButton *> radio = vociRadioGroup(gruppo);
    int i = 0;
    for (std::uint16_t id : voci)
        radio[i++]->setText(testoQ(id));
}

// The default way to pick the editor: a file dialog for one existing file, which returns its path,
// or an empty string when it is cancelled or nothing is chosen.
QString scegliConDialogo(QWidget *parent, const QString &titolo, const QString &cartella, const QString &)
{
    QFileDialog d(parent, titolo, cartella, QStringLiteral("Tutti i file (*)"));
    d.setFileMode(QFileDialog::ExistingFile);
    impostaDialogoFileSicuro(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

} // namespace

TDlgConfC::TDlgConfC(QWidget *owner, OpzioniProgramma &opzioni)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgConfC>()), m_opzioni(opzioni)
{
    ui->setupUi(this);
    // The chooser is held in a member and BtnEditClick calls it through m_scegliProgramma, after
    // checking that it is set.
    m_scegliProgramma = scegliConDialogo;
    setWindowTitle(testoQ(10486));

    // Captions and radio items.
    ui->PageControl1->setTabText(0, testoQ(10487));
    ui->PageControl1->setTabText(1, testoQ(10488));
    ui->PageControl1->setTabText(2, testoQ(10544));
    vociGruppo(ui->RadioGroupUnita, 10493, {10495, 10494});
    vociGruppo(ui->RadioGroupUnitaTens, 10498, {10499, 10500});
    vociGruppo(ui->RadioEdit, 10515, {10529, 10519});
    vociGruppo(ui->RadioPag, 10520, {10522, 10521});
    ui->BtnEdit->setText(testoQ(10514));
    ui->LblMar->setText(testoQ(10523));
    ui->LblNri->setText(testoQ(10524));
    ui->LblNpri->setText(testoQ(10525));
    // Writer numbers an RTF report's pages from 1 whatever its first page
    // number says.
    ui->LblNotaPrimaPg->setText(testoQ(20750));
    ui->LabelDistNrPag->setText(testoQ(10526));
    ui->LabelLimiteComb->setText(testoQ(10546));
    ui->CheckBoxCoeffTors->setText(testoQ(20186));
    ui->LabelSalvAut->setText(testoQ(10545));
    ui->LabelNumMaxBk->setText(testoQ(10547));

    // The units tab is not shown; the editor tab comes first.
    ui->PageControl1->setTabVisible(0, false);
    ui->PageControl1->setCurrentIndex(1);
    // The page layout rides along unseen.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->RadioPag, ui->MargSin, ui->LblMar, ui->NumRighe, ui->LblNri,
                                                       ui->NrPrimaPg, ui->LblNpri, ui->LblNotaPrimaPg,
                                                       ui->EditDistNrPag, ui->LabelDistNrPag}) {
        w->setVisible(false);
        w->setEnabled(false);
    }

    const SceltaOpzioniGenerali s = sceltaDaOpzioni(opzioni);
    impostaRadioGroup(ui->RadioGroupUnita, s.indiceUnita);
    impostaRadioGroup(ui->RadioGroupUnitaTens, s.indiceUnitaTensioni);
    impostaRadioGroup(ui->RadioEdit, s.indiceEditor);
    impostaRadioGroup(ui->RadioPag, s.indicePagine);
    impostaEdit(ui->NomeEditor, QString::fromStdString(s.percorsoEditor), 255);

    // Each numeric option is bound to its edit and its label. m_campi is indexed by the option,
    // and accept checks and reads every index below NUM_CAMPI_OPZIONI_GENERALI, so each option
    // needs its row here.
    const struct { CampoOpzioniGenerali campo; QLineEdit *edit; QLabel *label; } campi[] = {
        {CAMPO_MARGINE_SINISTRO, ui->MargSin, ui->LblMar},
        {CAMPO_RIGHE_PAGINA, ui->NumRighe, ui->LblNri},
        {CAMPO_PRIMA_PAGINA, ui->NrPrimaPg, ui->LblNpri},
        {CAMPO_MARGINE_NUMERO_PAGINA, ui->EditDistNrPag, ui->LabelDistNrPag},
        {CAMPO_MINUTI_SALVATAGGIO, ui->EditSalvAut, ui->LabelSalvAut},
        {CAMPO_NUM_MAX_BACKUP, ui->EditMaxNumBackup, ui->LabelNumMaxBk},
        {CAMPO_LIMITE_COMBINAZIONI, ui->EditLimiteComb, ui->LabelLimiteComb},
    };
    for (const auto &c : campi) {
        const LimitiCampo &l = limitiCampoOpzioni(c.campo);
        // Each field gets the option's current value, with the minimum, maximum and length from
        // limitiCampoOpzioni.
        m_campi[c.campo].inizializza(c.edit, c.label, valoreCampoOpzioni(opzioni, c.campo), l.minimo, l.massimo,
                                     l.lunghezzaMassima, 0);
    }
    ui->CheckBoxCoeffTors->setChecked(s.coeffTorsione);
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);

    for (QRadioButton *r : vociRadioGroup(ui->RadioEdit))
        connect(r, &QRadioButton::clicked, this, &TDlgConfC::RadioEditClick);
    for (QRadioButton *r : vociRadioGroup(ui->RadioGroupUnita))
        connect(r, &QRadioButton::clicked, this, &TDlgConfC::RadioGroupUnitaClick);
    for (QRadioButton *r : vociRadioGroup(ui->RadioPag))
        connect(r, &QRadioButton::clicked, this, &TDlgConfC::RadioPagClick);
    connect(ui->BtnEdit, &QPushButton::clicked, this, &TDlgConfC::BtnEditClick);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgConfC::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    // Sets the enabled state from the loaded selection; showEvent does it again before each
    // showing.
    RadioEditClick();
    RadioGroupUnitaClick();
}

TDlgConfC::~TDlgConfC() = default;

void TDlgConfC::showEvent(QShowEvent *e)
{
    RadioEditClick();
    RadioGroupUnitaClick();
    DialogoFulcra::showEvent(e);
}

void TDlgConfC::RadioEditClick()
{
    // The path and its browse button can be used only for the editor choice that
    // percorsoEditorAbilitato accepts.
    const bool abilitato = percorsoEditorAbilitato(indiceRadioGroup(ui->RadioEdit));
    ui->NomeEditor->setEnabled(abilitato);
    ui->BtnEdit->setEnabled(abilitato);
}

void TDlgConfC::RadioGroupUnitaClick()
{
    ui->RadioGroupUnitaTens->setEnabled(unitaTensioniAbilitata(indiceRadioGroup(ui->RadioGroupUnita)));
}

void TDlgConfC::RadioPagClick()
{
    const bool abilitato = campiPaginaAbilitati(indiceRadioGroup(ui->RadioPag));
    for (QWidget *w : std::initializer_list<QWidget *>{ui->LblNpri, ui->NrPrimaPg, ui->LblNotaPrimaPg,
                                                       ui->LabelDistNrPag, ui->EditDistNrPag})
        w->setEnabled(abilitato);
}

void TDlgConfC::BtnEditClick()
{
    const QString attuale = ui->NomeEditor->text();
    const QFileInfo fi(attuale);
    // The dialog starts in the folder of the current path when the text is not empty and that
    // folder exists, else in /usr/bin. For example, "/opt/ed/bin/ed" starts in /opt/ed/bin if that
    // folder is there; an empty text or a missing folder starts in /usr/bin.
    const QString cartella = !attuale.isEmpty() && fi.dir().exists() ? fi.absolutePath() : QStringLiteral("/usr/bin");
    const QString scelto = m_scegliProgramma ? m_scegliProgramma(this, testoQ(10528), cartella, attuale) : QString();
    // An empty answer, such as a cancel, leaves the text as it was.
    if (!scelto.isEmpty())
        ui->NomeEditor->setText(scelto);
}

SceltaOpzioniGenerali TDlgConfC::scelta() const
{
    // Reads the controls back into the same shape that sceltaDaOpzioni fills, for opzioniDaScelta.
    SceltaOpzioniGenerali s;
    s.indiceUnita = indiceRadioGroup(ui->RadioGroupUnita);
    s.indiceUnitaTensioni = indiceRadioGroup(ui->RadioGroupUnitaTens);
    s.indiceEditor = indiceRadioGroup(ui->RadioEdit);
    s.indicePagine = indiceRadioGroup(ui->RadioPag);
    s.coeffTorsione = ui->CheckBoxCoeffTors->isChecked();
    s.percorsoEditor = ui->NomeEditor->text().toStdString();
    return s;
}

void TDlgConfC::accept()
{
    // The first field that fails has shown its message; the dialog stays.
    for (int c = 0; c < NUM_CAMPI_OPZIONI_GENERALI; ++c)
        if (!m_campi[c].controlla())
            return;
    const SceltaOpzioniGenerali s = scelta();
    std::string errore;
    // The editor path is checked after the fields, and its check supplies the message shown.
    if (!percorsoEditorValido(s.percorsoEditor, errore)) {
        msgErrore("%s", errore);
        return;
    }
    // m_opzioni changes only here, after every check has passed, so a failing check or Cancel
    // leaves the caller's options as they were. The radio choices go in first, then each field's
    // whole-number value.
    opzioniDaScelta(s, m_opzioni);
    for (int c = 0; c < NUM_CAMPI_OPZIONI_GENERALI; ++c)
        impostaCampoOpzioni(m_opzioni, CampoOpzioniGenerali(c), m_campi[c].getIntero());
    QDialog::accept();
}
