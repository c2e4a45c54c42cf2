/*
 * Manages the elements of an archive in a grid: row 0 is the header, element rows start at 1,
 * column 0 holds the names. Element commands go to m_comandi and file commands to m_file, and each
 * returns whether the archive changed before the grid is refilled from
 * archivio().aggiornaGriglia(). Importing opens a second dialog, set up by preparaImportazione,
 * over the file's archive; the names of its selected rows go back to m_file. The results are
 * RISULTATO_OK, RISULTATO_ANNULLA and RISULTATO_INDIETRO.
 */
#include "editors/gui/TDlgArchiviNew.h"

#include "base/DialoghiArchivio.h"
#include "base/Messaggi.h"
#include "base/gui/Griglie.h"
#include "base/gui/ImpostaControlli.h"
#include "editors/gui/GrigliaEditori.h"
#include "model/GestTipoCondiz.h"
#include "platform/gui/GrigliaHtml.h"
#include "ui_TDlgArchiviNew.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace {
// A message text by its id.
QString testo(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
QString q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

// `flag` is ignored. m_file is built from m_comandi, which relies on m_comandi being declared
// before it.
TDlgArchiviNew::TDlgArchiviNew(GestElemArcBaseNew &archivio, DialoghiArchivio &dialoghi, bool selectMode,
                               bool backButton, bool hideFileButtons, int /*flag*/, QWidget *owner)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgArchiviNew>()), m_dialoghi(dialoghi),
      m_comandi(archivio, dialoghi, selectMode),
      m_file(m_comandi,
             [this](GestElemArcBaseNew &s, const std::string &p, std::vector<std::string> &n) {
                 return secondoGestore(s, p, n);
             }),
      m_selectMode(selectMode)
{
    ui->setupUi(this);
    impostaTesti();
    impostaBottoni(selectMode, backButton, hideFileButtons);
    preparaGriglia();
    collegaComandi();
    collegaGriglia();
    impostaGuida(archivio.contestoAiuto(), ui->ButtonHelp);
    ricordaPosizione(archivio.sezioneFinestra());

    // A first filling with row 1 current; showEvent fills the grid again once the remembered
    // geometry sets its width.
    aggiornaGriglia(1);
    // The undo copy belongs to the undo button, one of the file buttons.
    if (!hideFileButtons)
        m_comandi.salvaCopia();
}

void TDlgArchiviNew::impostaTesti()
{
    setWindowTitle(q(archivio().titolo()));
    ui->Label1->setText(testo(11356));
    ui->ButtonNew->setText(q(archivio().testoNuovo()));
    ui->ButtonMod->setText(testo(11343));
    ui->ButtonDuplica->setText(testo(11344));
    ui->ButtonModNome->setText(testo(11345));
    ui->ButtonImp->setText(testo(11346));
    ui->ButtonEsp->setText(testo(11347));
    ui->ButtonSalvaPredef->setText(testo(11348));
    ui->ButtonApriArch->setText(testo(11349));
    ui->ButtonSalvaArch->setText(testo(11350));
    ui->ButtonAnnullaModifiche->setText(testo(11351));
    ui->ButtonElim->setText(testo(11352));
    ui->ButtonChiudi->setText(testo(11353));
    ui->ButtonCancel->setText(testo(11354));
    ui->ButtonSelez->setText(testo(11355));
    impostaBottoniStandard(nullptr, nullptr, ui->ButtonHelp);
}

void TDlgArchiviNew::impostaBottoni(bool selectMode, bool backButton, bool hideFileButtons)
{
    if (selectMode) {
        ui->ButtonChiudi->hide();
        ui->ButtonSelez->setDefault(true);
    } else {
        ui->ButtonSelez->hide();
        ui->ButtonCancel->hide();
        ui->ButtonChiudi->setDefault(true);
        // In manage mode nothing is current, so no name is preselected.
        m_comandi.impostaNomeCorrente(std::string());
    }
    ui->ButtonIndietro->setVisible(backButton);
    if (backButton) {
        ui->ButtonIndietro->setText(testo(10262));
        impostaSuggerimento(ui->ButtonIndietro, testo(10263));
        // With Back offered, Close gets its own label and tooltip.
        ui->ButtonChiudi->setText(testo(10258));
        impostaSuggerimento(ui->ButtonChiudi, testo(10259));
    }
    // The four file buttons are hidden and also disabled; the table-type choice is never shown.
    for (QPushButton *b : {ui->ButtonSalvaPredef, ui->ButtonApriArch, ui->ButtonSalvaArch, ui->ButtonAnnullaModifiche}) {
        b->setVisible(!hideFileButtons);
        b->setEnabled(!hideFileButtons);
    }
    ui->Panel1->setVisible(!hideFileButtons);
    ui->LabelTipoTabella->hide();
    ui->ComboBoxTipoTabella->hide();
}

void TDlgArchiviNew::preparaGriglia()
{
    QTableWidget *g = ui->AdvStringGrid1;
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->horizontalHeader()->setStretchLastSection(false);
    g->verticalHeader()->setMinimumSectionSize(1);
    // Rows take the editors' height, with no minimum above 1.
    g->verticalHeader()->setDefaultSectionSize(altezzaRigaEditori(g));
}

void TDlgArchiviNew::collegaComandi()
{
    connect(ui->ButtonNew, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonNewClick);
    connect(ui->ButtonMod, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonModClick);
    connect(ui->ButtonDuplica, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonDuplicaClick);
    connect(ui->ButtonModNome, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonModNomeClick);
    connect(ui->ButtonElim, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonElimClick);
    connect(ui->ButtonSelez, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonSelezClick);
    connect(ui->SpeedButtonUp, &QToolButton::clicked, this, &TDlgArchiviNew::SpeedButtonUpClick);
    connect(ui->SpeedButtonDown, &QToolButton::clicked, this, &TDlgArchiviNew::SpeedButtonDownClick);
    connect(ui->ButtonAnnullaModifiche, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonAnnullaModificheClick);
    connect(ui->ButtonImp, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonImpClick);
    connect(ui->ButtonEsp, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonEspClick);
    connect(ui->ButtonApriArch, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonApriArchClick);
    connect(ui->ButtonSalvaArch, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonSalvaArchClick);
    connect(ui->ButtonSalvaPredef, &QPushButton::clicked, this, &TDlgArchiviNew::ButtonSalvaPredefClick);
    // Close, Cancel and Back end the dialog with their own result codes instead of QDialog's.
    connect(ui->ButtonChiudi, &QPushButton::clicked, this, [this] { done(RISULTATO_OK); });
    connect(ui->ButtonCancel, &QPushButton::clicked, this, [this] { done(RISULTATO_ANNULLA); });
    connect(ui->ButtonIndietro, &QPushButton::clicked, this, [this] { done(RISULTATO_INDIETRO); });
}

void TDlgArchiviNew::collegaGriglia()
{
    QTableWidget *g = ui->AdvStringGrid1;
    connect(g, &QTableWidget::cellDoubleClicked, this, &TDlgArchiviNew::AdvStringGrid1DblClick);
    // A click on a name, or the keyboard reaching one, selects the name's
    // row: Modify, Delete and the double-click then act on the row the
    // user pointed at instead of finding no selection.
    connect(g, &QTableWidget::cellPressed, this, [this](int riga, int colonna) {
        // Ctrl adds the row to the selection instead of replacing it.
        if (colonna == 0)
            selezionaRigaNome(riga, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    });
    connect(g, &QTableWidget::currentCellChanged, this, [this](int riga, int colonna) {
        if (colonna != 0)
            return;
        // After the view's own selection for the key, which comes later.
        QMetaObject::invokeMethod(
            this,
            [this, riga] {
                QTableWidget *t = ui->AdvStringGrid1;
                // The name's row is selected only when the cell is still current and the key
                // selected nothing.
                if (t->currentRow() == riga && t->currentColumn() == 0 && ::primaRigaSelezionata(t) < 0)
                    selezionaRigaNome(riga, false);
            },
            Qt::QueuedConnection);
    });
}

// Pairs with salvaCopia in the constructor.
TDlgArchiviNew::~TDlgArchiviNew() { m_comandi.eliminaCopia(); }

QTableWidget *TDlgArchiviNew::griglia() const { return ui->AdvStringGrid1; }

// Turns the second dialog into a chooser of elements to import: Select confirms and Cancel is
// offered, while import, export and rename are hidden.
void TDlgArchiviNew::preparaImportazione(const std::string &percorso)
{
    ui->ButtonImp->hide();
    ui->ButtonEsp->hide();
    ui->ButtonModNome->hide();
    setWindowTitle(q(caricaStringa(11360, percorso)));
    ui->Label1->setText(testo(11361));
    ui->ButtonSelez->setText(testo(11362));
    ui->ButtonSelez->show();
    ui->ButtonSelez->setDefault(true);
    ui->ButtonCancel->show();
    ui->ButtonChiudi->hide();
}

// ---- grid ----

void TDlgArchiviNew::aggiornaGriglia(int riga)
{
    // A row of 0 or less keeps the current row; column 0, the names, is never made current.
    QTableWidget *g = ui->AdvStringGrid1;
    if (riga <= 0)
        riga = rigaCorrente();
    const int colonna = std::max(g->currentColumn(), 1);
    riempiGriglia(g, archivio().aggiornaGriglia());

    const int px = pixelFontGriglia(g);
    // The header row gets 30 pixels more than the font; element rows get the editors' height.
    if (g->rowCount() > 0)
        g->setRowHeight(0, px + 30);
    for (int r = 1; r < g->rowCount(); ++r)
        g->setRowHeight(r, altezzaRigaEditori(g));
    if (const auto *tipi = dynamic_cast<const GestTipoCondiz *>(&archivio())) {
        const DimensioniGriglia d = tipi->dimensioniGriglia(px, g->viewport()->width());
        // Only load types give widths, and only from column 2 on; column 1 stretches and column 0
        // fits its names.
        for (int c = 2; c < g->columnCount() && c < int(d.larghezze.size()); ++c)
            g->setColumnWidth(c, d.larghezze[std::size_t(c)]);
    }
    if (g->columnCount() > 1)
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    adattaLarghezzaColonna(g, 0, 1);

    if (g->rowCount() > 1 && g->columnCount() > 1) {
        // Example: with a header and four elements, a requested row 9 becomes 4.
        riga = std::clamp(riga, 1, g->rowCount() - 1);
        g->setCurrentCell(riga, std::min(colonna, g->columnCount() - 1));
    }
}

int TDlgArchiviNew::rigaCorrente() const
{
    const int r = ui->AdvStringGrid1->currentRow();
    // The current row when it is an element, else the first selected row, below 0 when there is
    // none.
    return r >= 1 ? r : primaRigaSelezionata();
}

int TDlgArchiviNew::primaRigaSelezionata() const { return ::primaRigaSelezionata(ui->AdvStringGrid1); }

std::vector<int> TDlgArchiviNew::righeSelezionate() const
{
    std::vector<int> righe;
    // Element rows in grid order, starting at row 1.
    for (int r = 1; r < ui->AdvStringGrid1->rowCount(); ++r)
        if (::rigaSelezionata(ui->AdvStringGrid1, r))
            righe.push_back(r);
    return righe;
}

void TDlgArchiviNew::selezionaRigaNome(int riga, bool aggiungi)
{
    QTableWidget *g = ui->AdvStringGrid1;
    if (riga < 1 || riga >= g->rowCount() || g->columnCount() < 2)
        return;
    // Columns 1 to the last are selected, never the name column itself.
    const QItemSelection celle(g->model()->index(riga, 1), g->model()->index(riga, g->columnCount() - 1));
    g->selectionModel()->select(celle, aggiungi ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
}

void TDlgArchiviNew::selezionaNome(const std::string &nome)
{
    // Row r is taken as element r; without a match, the current cell stays where it is.
    for (int r = 1; r <= archivio().contaElementi(); ++r)
        if (nomiUguali(m_comandi.nomeRiga(r), nome)) {
            ui->AdvStringGrid1->setCurrentCell(r, 1);
            return;
        }
}

void TDlgArchiviNew::dopoComando(bool cambiato)
{
    // Nothing changed, so the grid, its current cell and its selection stay as they are.
    if (!cambiato)
        return;
    aggiornaGriglia();
    if (m_selectMode)
        selezionaNome(archivio().nomeCorrente());
}

// ---- show and close ----

void TDlgArchiviNew::showEvent(QShowEvent *e)
{
    // Read before the base call.
    const bool primaVolta = !giaMostrato();
    // The remembered geometry first: the grid's columns follow its width.
    DialogoFulcra::showEvent(e);
    if (primaVolta) {
        aggiornaGriglia(1);
        if (m_selectMode)
            selezionaNome(archivio().nomeCorrente());
    }
}

// Closing the window gives RISULTATO_ANNULLA instead of QDialog's 0.
void TDlgArchiviNew::reject() { done(RISULTATO_ANNULLA); }

void TDlgArchiviNew::keyPressEvent(QKeyEvent *e)
{
    // Esc is "&Chiudi" (OK) while that button is offered.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !ui->ButtonChiudi->isHidden()) {
        done(RISULTATO_OK);
        return;
    }
    DialogoFulcra::keyPressEvent(e);
}

// ---- commands ----

void TDlgArchiviNew::ButtonNewClick() { dopoComando(m_comandi.nuovo(primaRigaSelezionata())); }

void TDlgArchiviNew::ButtonModClick() { dopoComando(m_comandi.modifica(primaRigaSelezionata())); }

void TDlgArchiviNew::ButtonDuplicaClick() { dopoComando(m_comandi.duplica(primaRigaSelezionata(), false)); }

void TDlgArchiviNew::ButtonModNomeClick() { dopoComando(m_comandi.duplica(primaRigaSelezionata(), true)); }

void TDlgArchiviNew::ButtonElimClick()
{
    // Delete acts on every selected row; the other element commands use only the first.
    if (m_comandi.elimina(righeSelezionate()))
        aggiornaGriglia();
}

void TDlgArchiviNew::ButtonSelezClick()
{
    // Closes with OK whatever seleziona did.
    m_comandi.seleziona(primaRigaSelezionata());
    done(RISULTATO_OK);
}

void TDlgArchiviNew::AdvStringGrid1DblClick(int riga, int)
{
    if (riga < 1)
        return;
    // In selection mode a double-click selects without closing the dialog.
    if (m_selectMode)
        m_comandi.seleziona(primaRigaSelezionata());
    else
        ButtonModClick();
}

void TDlgArchiviNew::sposta(bool su)
{
    // A result above 0 is the element's new row, which becomes current.
    const int dopo = m_comandi.sposta(rigaCorrente(), su);
    if (dopo > 0)
        aggiornaGriglia(dopo);
}

void TDlgArchiviNew::SpeedButtonUpClick() { sposta(true); }
void TDlgArchiviNew::SpeedButtonDownClick() { sposta(false); }

void TDlgArchiviNew::ButtonAnnullaModificheClick()
{
    if (m_comandi.annulla())
        aggiornaGriglia();
}

void TDlgArchiviNew::ButtonImpClick()
{
    if (m_file.importa())
        aggiornaGriglia();
}

void TDlgArchiviNew::ButtonEspClick() { m_file.esporta(righeSelezionate()); }

void TDlgArchiviNew::ButtonApriArchClick()
{
    // An archive opened from file is shown from its first row.
    if (m_file.apri())
        aggiornaGriglia(1);
}

void TDlgArchiviNew::ButtonSalvaArchClick() { m_file.salvaConNome(); }
void TDlgArchiviNew::ButtonSalvaPredefClick() { m_file.salvaPredefinito(); }
int TDlgArchiviNew::secondoGestore(GestElemArcBaseNew &sorgente, const std::string &percorso,
                                   std::vector<std::string> &nomi)
{
    // A managing dialog without Back and without file buttons, so it keeps no undo copy, owned by
    // this one.
    TDlgArchiviNew secondo(sorgente, m_dialoghi, false, false, true, 0, this);
    secondo.preparaImportazione(percorso);
    const int risultato = secondo.exec();
    ComandiArchivio comandiSecondo(sorgente, m_dialoghi);
    // The rows selected when it closed, read through their own commands, are returned whatever the
    // result.
    nomi = comandiSecondo.nomiRighe(secondo.righeSelezionate());
    return risultato;
}

int eseguiTDlgArchiviNew(QWidget *owner, GestElemArcBaseNew &archivio, DialoghiArchivio &dialoghi, bool indietro,
                         bool nascondiFile, int flag)
{
    TDlgArchiviNew d(archivio, dialoghi, false, indietro, nascondiFile, flag, owner);
    const int r = d.exec();
    // 0, QDialog's rejection, is reported as RISULTATO_ANNULLA.
    return r == 0 ? int(TDlgArchiviNew::RISULTATO_ANNULLA) : r;
}
