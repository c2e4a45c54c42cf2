/*
 * Builds and runs the dialog of the applied combinations. The constructor captions and shows or
 * hides each tab from the CombiApplicate state, wires the buttons, and gives each grid its own
 * ModelloCombiApplicate over that same state. Commands change the state and then call
 * mostraGriglie, so every model shows the new values. Each export asks the job's InterfacciaLavoro
 * for a path, and only once a path is chosen and the file written does it call sceltaRiuscita and
 * report the paths. The text outputs go through scriviTestoWindows, which shows error 10317 itself
 * on failure.
 */
#include "editors/gui/TDlgCombiApplicate.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "base/gui/ImpostaControlli.h"
#include "editors/CombiApplicate.h"
#include "editors/EsitoEsportazione.h"
#include "editors/FoglioXml.h"
#include "editors/SceltaFileEditori.h"
#include "editors/SelezTipoEsport.h"
#include "editors/gui/GrigliaEditori.h"
#include "editors/gui/ModelloCombiApplicate.h"
#include "editors/gui/TDlgSelezTipoEsport.h"
#include "model/LavoroAperto.h"
#include "platform/Formato.h"
#include "platform/RigheTesto.h"
#include "platform/SaveFile.h"
#include "platform/gui/GrigliaHtml.h"
#include "platform/gui/GrigliaLeggera.h"
#include "ui_TDlgCombiApplicate.h"

#include <QStatusTipEvent>

namespace {

QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }

constexpr int kContestoGuida = 167;
constexpr const char *kSezionePosizione = "DLGCOMBIAPP";

// Writes a text export with CRLF line ends; error 10317 when it cannot.
bool scriviTestoWindows(const std::string &percorso, const std::string &testo)
{
    if (scriviFileSicuro(percorso, conFineRigaWindows(testo)))
        return true;
    msgErroreId(10317, percorso);
    return false;
}

} // namespace

TDlgCombiApplicate::TDlgCombiApplicate(QWidget *owner, LavoroAperto &formPrincipale, CombiApplicate &stato)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgCombiApplicate>()), m_formPrincipale(formPrincipale),
      m_stato(stato)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Tab captions by method; the first tab is the active one.
    for (int g = 0; g < CombiApplicate::kNumeroGriglie; ++g) {
        // The caption of a tab depends on whether the state uses allowable stresses. Hidden tabs
        // still get their caption, because visibility is decided separately, grid by grid, by the
        // state.
        ui->PageControl1->setTabText(g, testoQ(titoloPagina(g, m_stato.tensioniAmmissibili())));
        ui->PageControl1->setTabVisible(g, m_stato.mostrata(g));
    }
    ui->PageControl1->setCurrentIndex(0);

    setWindowTitle(testoQ(20516));
    ui->ButtonElimId->setText(testoQ(20517));
    ui->ButtonEsporta->setText(testoQ(20518));
    ui->ButtonEspMorGra->setText(testoQ(20519));
    impostaBottoniStandard(nullptr, nullptr, ui->ButtonHelp);
    // Auto-default is switched off on every push button so that a focused button does not take
    // Enter. The next line then makes ButtonOk the only default button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    ui->ButtonOk->setDefault(true);
    ui->ButtonOk->setText(testoQ(10251));
    impostaSuggerimento(ui->ButtonOk, testoQ(10252));

    connect(ui->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    ricordaPosizione(kSezionePosizione);
    connect(ui->ButtonElimId, &QPushButton::clicked, this, &TDlgCombiApplicate::ButtonElimIdClick);
    connect(ui->ButtonEsporta, &QPushButton::clicked, this, &TDlgCombiApplicate::ButtonEsportaClick);
    connect(ui->ButtonEspMorGra, &QPushButton::clicked, this, &TDlgCombiApplicate::ButtonEspMorGraClick);
    impostaEtichette();
    // Each grid gets the mini-HTML delegate and a model for its index g, built from the view's own
    // button brush. m_modelli keeps the models by the same index so that mostraGriglie can refresh
    // them all.
    for (int g = 0; g < CombiApplicate::kNumeroGriglie; ++g) {
        GrigliaLeggera *v = griglia(g);
        v->setItemDelegate(new DelegatoMiniHtml(v));
        m_modelli[std::size_t(g)] = new ModelloCombiApplicate(m_stato, g, v->palette().brush(QPalette::Button), v);
        v->setModel(m_modelli[std::size_t(g)]);
        dimensionaGrigliaEditori(v);
    }
}

TDlgCombiApplicate::~TDlgCombiApplicate() = default;

QTabWidget *TDlgCombiApplicate::PageControl1() const { return ui->PageControl1; }

GrigliaLeggera *TDlgCombiApplicate::griglia(int g) const
{
    // The order must match the grid index g used by the tabs and the state: 0 SLU, 1 frequent, 2
    // quasi-permanent, 3 rare, 4 SLD, 5 exceptional. g is not range-checked.
    GrigliaLeggera *const griglie[] = {ui->AdvStringGridSlu,  ui->AdvStringGridFreq, ui->AdvStringGridQPerm,
                                       ui->AdvStringGridRare, ui->AdvStringGridSld,  ui->AdvStringGridEcc};
    return griglie[g];
}

QLabel *TDlgCombiApplicate::etichetta(int g) const
{
    // Same order as griglia(g), so etichetta(g) is the label above griglia(g).
    QLabel *const etichette[] = {ui->LabelSlu, ui->LabelFreq, ui->LabelQPerm,
                                 ui->LabelRare, ui->LabelSld, ui->LabelEcc};
    return etichette[g];
}

void TDlgCombiApplicate::impostaEtichette()
{
    // With allowable stresses only LabelSlu gets a text; the other labels keep whatever text they
    // already had.
    if (m_stato.tensioniAmmissibili()) {
        ui->LabelSlu->setText(testoQ(20413));
        return;
    }
    // The ids follow the order of etichetta(g), not their numeric order. For example, g=1
    // (frequent) takes 20416 and g=3 (rare) takes 20415.
    const std::uint16_t testi[CombiApplicate::kNumeroGriglie] = {20414, 20416, 20417, 20415, 20418, 20420};
    for (int g = 0; g < CombiApplicate::kNumeroGriglie; ++g)
        etichetta(g)->setText(testoQ(testi[g]));
}

void TDlgCombiApplicate::mostraGriglie()
{
    for (ModelloCombiApplicate *m : m_modelli)
        m->aggiorna();
}

void TDlgCombiApplicate::ButtonElimIdClick()
{
    // Any grid may hold a repeated row, so every grid is refreshed, not only the visible one.
    m_stato.azzeraTutteIdentiche();
    mostraGriglie();
}

void TDlgCombiApplicate::ButtonEsportaClick()
{
    // Only the XML and text choices export anything; any other result of the chooser does nothing.
    switch (scegliTipoEsport(this, m_formPrincipale.contesto().cartellaProgramma(), ESPORT_APPLICATE)) {
    case ESPORT_XML: esportaExcel(); break;
    case ESPORT_TESTO: esportaTesto(); break;
    default: break;
    }
}

void TDlgCombiApplicate::esportaExcel()
{
    // Without the job's interface there is no file dialog, so nothing is exported.
    InterfacciaLavoro *finestre = m_formPrincipale.interfaccia();
    if (!finestre)
        return;
    const std::string scelto =
        finestre->scegliFileDaSalvare(sceltaFileEditori(20507, 20508, "xml", kCartellaUltimaScelta));
    if (scelto.empty())
        return;
    // The sheets of the state are written against the template at percorsoModelloXml(). The choice
    // is confirmed and the export reported only when this returns true.
    if (esportaFogliXmlSegnalando(percorsoModelloXml(), scelto, m_stato.fogliXml())) {
        finestre->sceltaRiuscita();
        segnalaEsportazione({scelto});
    }
}

void TDlgCombiApplicate::esportaTesto()
{
    InterfacciaLavoro *finestre = m_formPrincipale.interfaccia();
    if (!finestre)
        return;
    const std::string scelto =
        finestre->scegliFileDaSalvare(sceltaFileEditori(20509, 20510, "txt", kCartellaUltimaScelta));
    // An empty path means no file was chosen; scriviTesto is then never called.
    if (!scelto.empty() && scriviTesto(scelto)) {
        finestre->sceltaRiuscita();
        segnalaEsportazione({scelto});
    }
}

bool TDlgCombiApplicate::scriviTesto(const std::string &percorso)
{
    return scriviTestoWindows(percorso, m_stato.testoTesto());
}

void TDlgCombiApplicate::ButtonEspMorGraClick()
{
    // The per-section question is asked only when there are two or more sections; with zero or one
    // section a single file is written.
    const bool perSezione = m_stato.numSezioni() > 1 && domandaId(20027) == IDYES;
    InterfacciaLavoro *finestre = m_formPrincipale.interfaccia();
    if (!finestre)
        return;
    const std::string scelto =
        finestre->scegliFileDaSalvare(sceltaFileEditori(20503, 20504, "mgx", kCartellaUltimaScelta));
    if (scelto.empty())
        return;
    // esportaMgxSezioni reports its own files, so only the single-file branch calls
    // segnalaEsportazione here. sceltaRiuscita follows only when every section's file was written.
    if (perSezione) {
        if (esportaMgxSezioni(scelto))
            finestre->sceltaRiuscita();
    } else if (esportaMgx(scelto)) {
        finestre->sceltaRiuscita();
        segnalaEsportazione({scelto});
    }
}

bool TDlgCombiApplicate::esportaMgx(const std::string &percorso)
{
    // Index 0 is used for the single file, while esportaMgxSezioni asks for sections
    // 1..numSezioni.
    return scriviTestoWindows(percorso, m_stato.testoMgx(0));
}

bool TDlgCombiApplicate::esportaMgxSezioni(const std::string &percorso)
{
    const std::string cartella = estraiPercorso(percorso);
    const std::string nome = estraiNome(percorso);
    const std::string estensione = estraiEstensione(percorso);
    // A file that cannot be written is reported; the next section follows.
    std::vector<std::string> scritti;
    // For example, with 3 sections the chosen name gets _1, _2 and _3 before its extension, and
    // each file holds testoMgx of its own section.
    for (int s = 1; s <= m_stato.numSezioni(); ++s) {
        const std::string file = formatta("%s%s_%d%s", cartella, nome, s, estensione);
        if (scriviTestoWindows(file, m_stato.testoMgx(s)))
            scritti.push_back(file);
    }
    // The files that were written are reported even when another section failed. The result is
    // true only when their count equals numSezioni.
    segnalaEsportazione(scritti);
    return int(scritti.size()) == m_stato.numSezioni();
}

bool TDlgCombiApplicate::scriviCombApplicate(const std::string &percorso)
{
    std::string errore, fallito;
    if (scriviFileCombinazioniApplicate(percorso, m_stato.vistaFile(), m_stato.origine(), &errore, &fallito))
        return true;
    // When the writer names the file that failed (for example the origin file written beside the
    // main one), the message names that file; otherwise it names the main path.
    msgErroreId(10317, fallito.empty() ? percorso : fallito);
    return false;
}

bool TDlgCombiApplicate::event(QEvent *e)
{
    // The hints of the dialog's controls in its own status bar.
    if (e->type() == QEvent::StatusTip) {
        // Returning true marks the tip as handled by the dialog, so it is shown in StatusBar1 and
        // not passed on to QDialog.
        ui->StatusBar1->showMessage(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}
