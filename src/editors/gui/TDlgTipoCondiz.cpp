/*
 * Edits one load type in a dialog. The constructor copies the edited type into m_copia, fills
 * captions and lists, checks the kind, binds the factor edits to CampoReale fields and lets
 * aggiornaControlli show, enable and bind what that kind needs; every later change of kind calls
 * it again. On OK, accept gathers texts and starting values into DatiTipoCondiz and passes them,
 * with the copy and the edited type, to confermaTipoCondiz. Only a valid result closes the dialog;
 * otherwise focus moves to the failing control. eseguiTDlgTipoCondiz runs the dialog modally and
 * returns the name typed.
 */
#include "editors/gui/TDlgTipoCondiz.h"

#include "base/Messaggi.h"
#include "base/gui/GuidaQt.h"
#include "base/gui/ImpostaControlli.h"
#include "model/GestElemBase2.h"
#include "platform/Cp1252.h"
#include "ui_TDlgTipoCondiz.h"


namespace {

QString testo(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }

// The fields' names in the messages of the check, in field order.
const std::array<std::string, NUMERO_CAMPI_TIPO_CONDIZ> &nomiCampi()
{
    // Built once, on the first call; each name belongs to the edit at the same index in editCampo,
    // e.g. index 9, "ψ2i sism", is EditPsi2iORD.
    static const std::array<std::string, NUMERO_CAMPI_TIPO_CONDIZ> nomi = {
        "γ fav STR", "γ sf STR", "γ fav EQU", "γ sf EQU", "γ fav GEO", "γ sf GEO", "ψ0i", "ψ1i",
        "ψ2i",       "ψ2i sism", "ψ0i DM96",  "γE SLU",   "γE SLE",    "γ fav SLE", "γ sf SLE"};
    return nomi;
}

} // namespace

// tipo.lista() is dereferenced here, so the type must belong to a list; eseguiTDlgTipoCondiz
// returns 0 before building the dialog when it does not.
TDlgTipoCondiz::TDlgTipoCondiz(QWidget *owner, bool nomeModificabile, const std::string &nome, TipoCondiz &tipo)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgTipoCondiz>()), m_nomeModificabile(nomeModificabile),
      m_tipo(tipo), m_contesto(tipo.lista()->contesto()), m_copia(std::make_unique<TipoCondiz>(tipo.lista()))
{
    ui->setupUi(this);
    // The factors shown come from this copy, so the dialog itself leaves the edited type as it is
    // until OK.
    m_copia->copiaDa(tipo);
    // A type being created, or the one being modified by name.
    setWindowTitle(nomeModificabile ? testo(20579) : QString::fromStdString(caricaStringa(20580, cp1252ToUtf8(nome))));

    ui->LabelNome->setText(testo(10298));
    ui->RadioGroupTipo->setTitle(testo(20538));
    const QList<QRadioButton *> voci = vociRadioGroup(ui->RadioGroupTipo);
    // The captions take consecutive ids from 20539, one per button in their order in the group.
    for (int i = 0; i < voci.size(); ++i)
        voci[i]->setText(testo(std::uint16_t(20539 + i)));
    ui->GroupBoxTipoVariabile->setTitle(testo(20549));
    // The items' order must follow the sub-kind values, since the current index is set from
    // tipo.sottoTipo and read back as indiceSottoTipo; the duration list below works the same way
    // with five items.
    for (std::uint16_t id = 20550; id <= 20553; ++id)
        ui->ComboBoxTipoVariabile->addItem(testo(id));
    ui->GroupBoxDurata->setTitle(testo(20573));
    for (std::uint16_t id = 20574; id <= 20578; ++id)
        ui->ComboBoxDurata->addItem(testo(id));
    ui->GroupBoxGamma->setTitle(testo(20554));
    ui->GroupBoxGammaGen->setTitle(testo(20555));
    ui->GroupBoxPsi->setTitle(testo(20556));
    ui->LabelDescr->setText(testo(20557));
    ui->LabelDescr->setBuddy(ui->EditDescr);
    ui->LabelNome->setBuddy(ui->EditNome);
    ui->ButtonTabNTC2005->setText(testo(20558));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);
    // psi0 of D.M. 1996 is kept and copied but never shown.
    ui->EditPsi0iDM96->hide();
    ui->LabelPsi0DM96->hide();

    // An empty name means a new type, which starts as CARICO_VAR, VAR_ALTRO and DURATA_BREVE
    // instead of the stored kind, sub-kind and duration.
    const bool esistente = !nome.empty();
    setTipoDaRadioGroupTipo(esistente ? tipo.tipo : CARICO_VAR);
    ui->ComboBoxTipoVariabile->setCurrentIndex(esistente ? tipo.sottoTipo : VAR_ALTRO);
    ui->ComboBoxDurata->setCurrentIndex(esistente ? tipo.durata : DURATA_BREVE);
    // The check box stays hidden but is still set from tipo.esclusione, so dati hands its value
    // back unchanged.
    ui->CheckBoxEsclComb1TA->hide();
    ui->CheckBoxEsclComb1TA->setChecked(tipo.esclusione != 0);

    // The factor edits are as wide as their four characters.
    const int larghezza = fontMetrics().horizontalAdvance(QStringLiteral("0.000")) + 14;
    for (int c = 0; c < NUMERO_CAMPI_TIPO_CONDIZ; ++c)
        editCampo(c)->setMaximumWidth(larghezza);
    // Only the fields up to CAMPO_PSI0_DM96 are bound here; the four gamma E fields after it are
    // bound in aggiornaControlli, since their values depend on the checked kind.
    for (int c = 0; c <= CAMPO_PSI0_DM96; ++c)
        m_campi[std::size_t(c)].inizializza(editCampo(c), nullptr, fattoreTipo(*m_copia, c), kFattoreMinimo,
                                            kFattoreMassimo, kLunghezzaFattore, kDecimaliFattore);
    impostaEdit(ui->EditDescr, QString::fromStdString(cp1252ToUtf8(tipo.descrizione)), kLunghezzaDescrizioneTipo);
    // This must follow the kind selection and the first bindings: it reads the checked kind and
    // binds the remaining four fields.
    aggiornaControlli();
    impostaEdit(ui->EditNome, QString::fromStdString(cp1252ToUtf8(nome)), kLunghezzaNomeTipo);
    ui->EditNome->setEnabled(nomeModificabile);

    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgTipoCondiz::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    connect(ui->ButtonTabNTC2005, &QPushButton::clicked, this, &TDlgTipoCondiz::ButtonTabNTC2005Click);
    // toggled fires both for the button turned off and for the one turned on; keeping only acceso
    // runs aggiornaControlli once per change. The connection comes after the kind was first set,
    // so that setting does not trigger it.
    for (QRadioButton *b : voci)
        connect(b, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso)
                RadioGroupTipoClick();
        });
    (nomeModificabile ? static_cast<QWidget *>(ui->EditNome) : ui->EditDescr)->setFocus();
}

TDlgTipoCondiz::~TDlgTipoCondiz() = default;

QLineEdit *TDlgTipoCondiz::EditNome() const { return ui->EditNome; }

std::string TDlgTipoCondiz::nome() const
{
    std::string byte;
    // The text must fit Windows-1252; otherwise the result is empty.
    return utf8ToCp1252(ui->EditNome->text().toStdString(), byte) ? byte : std::string();
}

QLineEdit *TDlgTipoCondiz::editCampo(int campo) const
{
    QLineEdit *const edit[NUMERO_CAMPI_TIPO_CONDIZ] = {
        ui->EditGammaFavSTR, ui->EditGammaSfavSTR, ui->EditGammaFavEQU, ui->EditGammaSfavEQU, ui->EditGammaFavGEO,
        ui->EditGammaSfavGEO, ui->EditPsi0i,      ui->EditPsi1i,       ui->EditPsi2i,         ui->EditPsi2iORD,
        ui->EditPsi0iDM96,   ui->EditGammaESLU,   ui->EditGammaESLE,   ui->EditGammaFavSLE,   ui->EditGammaSfavSLE};
    // The table is rebuilt on each call and campo is not range-checked: it must lie in 0 to
    // NUMERO_CAMPI_TIPO_CONDIZ - 1.
    return edit[campo];
}

std::int32_t TDlgTipoCondiz::getTipoDaRadioGroupTipo() const
{
    return tipoDaIndiceRadio(indiceRadioGroup(ui->RadioGroupTipo));
}

void TDlgTipoCondiz::setTipoDaRadioGroupTipo(std::int32_t tipo)
{
    impostaRadioGroup(ui->RadioGroupTipo, indiceRadioDaTipo(tipo));
}

void TDlgTipoCondiz::aggiornaControlli()
{
    const std::int32_t tipo = getTipoDaRadioGroupTipo();
    const AspettoTipoCondiz a = aspettoTipoCondiz(tipo, m_contesto.parametri());
    ui->GroupBoxGamma->setVisible(a.gruppoGamma);
    ui->GroupBoxGammaGen->setVisible(a.gruppoGammaGen);
    ui->GroupBoxTipoVariabile->setVisible(a.tipoVariabile);
    ui->ComboBoxTipoVariabile->setVisible(a.tipoVariabile);
    ui->GroupBoxPsi->setVisible(a.gruppoPsi);
    ui->EditPsi2iORD->setVisible(a.psi2Sismico);
    ui->LabelPsi2ORD->setVisible(a.psi2Sismico || a.etichettePsi2);
    ui->Label23->setVisible(a.etichettePsi2);
    ui->Label31->setVisible(a.etichettePsi2);
    for (QWidget *w : {static_cast<QWidget *>(ui->EditPsi1i), static_cast<QWidget *>(ui->EditPsi2i),
                       static_cast<QWidget *>(ui->LabelPsi1), static_cast<QWidget *>(ui->LabelPsi2)})
        w->setVisible(a.psi1Psi2);
    ui->ButtonTabNTC2005->setVisible(a.bottoneTabelle);
    // Each edit is enabled by campoVisibile alone, even one whose group is hidden above.
    for (int c = 0; c < NUMERO_CAMPI_TIPO_CONDIZ; ++c)
        editCampo(c)->setEnabled(a.campoVisibile(c));
    // Fields 12 to 15: the copy's values with NTC 2005, fixed ones
    // otherwise; a click of the kind discards what was typed into them.
    const std::array<double, 4> gammaE = valoriGammaE(*m_copia, tipo, m_contesto.parametri());
    // Rebinding sets both the shown value and the starting value of these four fields.
    for (int i = 0; i < 4; ++i)
        m_campi[std::size_t(CAMPO_GAMMA_E_SLU + i)].inizializza(editCampo(CAMPO_GAMMA_E_SLU + i), nullptr,
                                                                 gammaE[std::size_t(i)], kFattoreMinimo,
                                                                 kFattoreMassimo, kLunghezzaFattore, kDecimaliFattore);
    ui->GroupBoxGammaGen->setEnabled(a.gammaEDallaCopia);
}

DatiTipoCondiz TDlgTipoCondiz::dati() const
{
    DatiTipoCondiz d;
    // Name and description go as UTF-8 text from the edits, unlike nome(), which converts to
    // Windows-1252.
    d.nome = ui->EditNome->text().toStdString();
    d.descrizione = ui->EditDescr->text().toStdString();
    d.indiceTipo = indiceRadioGroup(ui->RadioGroupTipo);
    d.indiceSottoTipo = ui->ComboBoxTipoVariabile->currentIndex();
    d.indiceDurata = ui->ComboBoxDurata->currentIndex();
    d.esclusione = ui->CheckBoxEsclComb1TA->isChecked();
    for (int c = 0; c < NUMERO_CAMPI_TIPO_CONDIZ; ++c) {
        d.testi[std::size_t(c)] = editCampo(c)->text().toStdString();
        // Beside each typed text goes the value its field was last bound with.
        d.iniziali[std::size_t(c)] = m_campi[std::size_t(c)].valoreIniziale();
    }
    return d;
}

void TDlgTipoCondiz::accept()
{
    const int esito = confermaTipoCondiz(dati(), m_nomeModificabile, nomiCampi(), *m_copia, m_tipo, m_contesto);
    if (esito == TIPO_CONDIZ_VALIDO) {
        QDialog::accept();
        return;
    }
    // A result from 0 to NUMERO_CAMPI_TIPO_CONDIZ - 1 is the index of a factor field; the named
    // error codes map to their controls, and any other result leaves the focus where it is, with
    // the dialog still open.
    if (esito >= 0 && esito < NUMERO_CAMPI_TIPO_CONDIZ)
        editCampo(esito)->setFocus();
    else if (esito == ERRORE_NOME_TIPO)
        ui->EditNome->setFocus();
    else if (esito == ERRORE_DESCRIZIONE_TIPO)
        ui->EditDescr->setFocus();
    else if (esito == ERRORE_SOTTOTIPO)
        ui->ComboBoxTipoVariabile->setFocus();
}

void TDlgTipoCondiz::RadioGroupTipoClick() { aggiornaControlli(); }
void TDlgTipoCondiz::ButtonTabNTC2005Click() { mostraGuida(kContestoTabelle); }

int eseguiTDlgTipoCondiz(QWidget *owner, TipoCondiz &tipo, std::string &nome, bool nomeModificabile)
{
    // No list: nothing is shown, 0 is returned and nome is left as it was.
    if (!tipo.lista())
        return 0;
    TDlgTipoCondiz d(owner, nomeModificabile, nome, tipo);
    const int risultato = d.exec() == QDialog::Accepted ? 1 : 2;
    std::string byte;
    // The name is copied back even after Cancel, but only when the text converts to Windows-1252;
    // otherwise nome keeps its old value.
    if (utf8ToCp1252(d.EditNome()->text().toStdString(), byte))
        nome = byte;
    return risultato;
}
