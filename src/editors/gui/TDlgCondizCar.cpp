/*
 * Shows a working grid of the load conditions (GrigliaCondizioni) in a QTableWidget, where row 0
 * is a fixed header and the conditions start at row 1. Each command changes the grid model first
 * and then calls aggiornaTabella, which rewrites every text, flag and size of the widget from it.
 * Add and Modify open TDlgInputCondiz3 modally, pass on its help requests, and turn what it
 * returns into a row with rigaDaDati. Keys on the table reach StringGrid1KeyDown through the event
 * filter. OK runs the grid's acceptance checks, and editorCondizioniQt copies the accepted
 * conditions out.
 */
#include "editors/gui/TDlgCondizCar.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "base/gui/Griglie.h"
#include "base/gui/GuidaQt.h"
#include "base/gui/ImpostaControlli.h"
#include "editors/InputCondizione.h"
#include "editors/gui/GrigliaEditori.h"
#include "editors/gui/TDlgInputCondiz3.h"
#include "model/GestTipoCondiz.h"
#include "ui_TDlgCondizCar.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStatusTipEvent>

namespace {
// Turns a message id into the text shown on a control.
QString testo(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
} // namespace

TDlgCondizCar::TDlgCondizCar(QWidget *owner, GestCondizioni2 &condizioni)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgCondizCar>()), m_condizioni(condizioni), m_griglia(condizioni)
{
    ui->setupUi(this);
    setWindowTitle(testo(20353));
    ui->ButtonAdd->setText(testo(20352));
    ui->ButtonMod->setText(testo(20361));
    ui->ButtonElim->setText(testo(20362));
    impostaSuggerimento(ui->SpeedButtonUp, testo(20366));
    impostaSuggerimento(ui->SpeedButtonDown, testo(20367));
    // There is no Cancel button (nullptr), so OK and the close box are the only ways out.
    impostaBottoniStandard(ui->ButtonOk, nullptr, ui->ButtonHelp);
    impostaSuggerimento(ui->ButtonOk, testo(10243));

    QTableWidget *g = ui->AStringGrid1;
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setColumnCount(GrigliaCondizioni::kColonne);
    // Column 4 takes whatever width the other columns leave free.
    g->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // Lets eventFilter see key presses on the table before the table's own navigation handles
    // them.
    g->installEventFilter(this);

    // The accept override is connected, not QDialog::accept, so OK always goes through the grid's
    // checks.
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgCondizCar::accept);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    lasciaGuidaAlChiamante();
    ricordaPosizione(kSezione);
    connect(ui->ButtonAdd, &QPushButton::clicked, this, &TDlgCondizCar::ButtonAddClick);
    connect(ui->ButtonMod, &QPushButton::clicked, this, &TDlgCondizCar::ButtonModClick);
    connect(ui->ButtonElim, &QPushButton::clicked, this, &TDlgCondizCar::ButtonElimClick);
    connect(ui->SpeedButtonUp, &QToolButton::clicked, this, &TDlgCondizCar::SpeedButtonUpClick);
    connect(ui->SpeedButtonDown, &QToolButton::clicked, this, &TDlgCondizCar::SpeedButtonDownClick);
    // Row 0 is the header, so a double click on it is ignored. On any other row Modify acts on the
    // current row, which the click has already set.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int riga) {
        if (riga >= 1)
            ButtonModClick();
    });

    aggiornaTabella();
    // Selects the first condition. impostaRigaCorrente ignores rows out of range, so with only the
    // header row nothing is selected.
    impostaRigaCorrente(1);
}

TDlgCondizCar::~TDlgCondizCar() = default;

QTableWidget *TDlgCondizCar::tabella() const { return ui->AStringGrid1; }

int TDlgCondizCar::rigaCorrente() const { return ui->AStringGrid1->currentRow(); }

void TDlgCondizCar::impostaRigaCorrente(int riga)
{
    QTableWidget *g = ui->AStringGrid1;
    if (riga >= 1 && riga < g->rowCount())
        g->setCurrentCell(riga, std::max(g->currentColumn(), 1));
}

void TDlgCondizCar::aggiornaTabella()
{
    QTableWidget *g = ui->AStringGrid1;
    // Row and column are read before setRowCount, which can drop the current row when the grid has
    // shrunk.
    const int corrente = g->currentRow();
    const int colonna = std::max(g->currentColumn(), 1);
    g->setRowCount(m_griglia.numeroRighe());
    const QBrush fisso = g->palette().brush(QPalette::Button);
    for (int r = 0; r < m_griglia.numeroRighe(); ++r)
        for (int c = 0; c < GrigliaCondizioni::kColonne; ++c) {
            // Items are reused and created only for cells the widget does not have yet.
            QTableWidgetItem *item = g->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                g->setItem(r, c, item);
            }
            item->setText(QString::fromStdString(m_griglia.cellaUtf8(r, c)));
            // The header row is enabled but not selectable, and it is painted in the button
            // colour. This keeps it out of the selection that Delete reads.
            item->setFlags(r == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (r == 0)
                item->setBackground(fisso);
        }
    // Rows as high as the grid's font in pixels plus 9; the number column
    // four times that size; the others fitted to their texts.
    for (int r = 0; r < g->rowCount(); ++r)
        g->setRowHeight(r, altezzaRigaEditori(g));
    g->setColumnWidth(0, 4 * pixelFontGriglia(g));
    for (int c = 1; c < GrigliaCondizioni::kColonne; ++c)
        adattaLarghezzaColonna(g, c, 0);
    // The old current row is clamped to the last row. Example: with five conditions (rows 0–5),
    // deleting row 5 leaves rowCount 5, so row min(5, 4) = 4 becomes current.
    if (corrente >= 1)
        g->setCurrentCell(std::min(corrente, g->rowCount() - 1), colonna);
}

void TDlgCondizCar::accept()
{
    // The checks get the load types and whether the job has no name. If they refuse,
    // QDialog::accept is skipped and the editor stays open.
    if (m_griglia.controllaAccettazione(m_condizioni.tipologie(), m_condizioni.contesto().lavoroSenzaNome()))
        QDialog::accept();
}

void TDlgCondizCar::ButtonAddClick()
{
    // The grid can refuse a new condition before any dialog opens.
    if (!m_griglia.controllaAggiunta())
        return;
    const GestTipoCondiz &tipi = m_condizioni.tipologie();
    // The last argument is 0 for a new condition. Modify passes the row it edits.
    TDlgInputCondiz3 d(this, tipi, m_condizioni.contesto(), m_griglia, 0);
    connect(&d, &TDlgInputCondiz3::guidaRichiesta, this, &TDlgCondizCar::guidaRichiesta);
    d.setWindowTitle(testo(20378));
    d.impostaDati(datiNuovaCondizione(), true);
    if (d.exec() != QDialog::Accepted)
        return;
    const DatiInputCondizione v = d.dati();
    // The chosen position (0 or not) and the current row go to the grid, which places the new row.
    // The third argument of rigaDaDati is false here and true in Modify.
    m_griglia.aggiungi(rigaDaDati(v, tipi, false), v.posizione == 0, rigaCorrente());
    aggiornaTabella();
}

void TDlgCondizCar::ButtonModClick()
{
    const int r = rigaCorrente();
    // Does nothing on the header, on no row (-1), or on a row without a condition.
    if (!m_griglia.haCondizione(r))
        return;
    const GestTipoCondiz &tipi = m_condizioni.tipologie();
    TDlgInputCondiz3 d(this, tipi, m_condizioni.contesto(), m_griglia, r);
    connect(&d, &TDlgInputCondiz3::guidaRichiesta, this, &TDlgCondizCar::guidaRichiesta);
    d.setWindowTitle(testo(20379));
    d.impostaDati(datiDaRiga(m_griglia.riga(r), tipi), false);
    if (d.exec() != QDialog::Accepted)
        return;
    m_griglia.modifica(r, rigaDaDati(d.dati(), tipi, true));
    aggiornaTabella();
}

void TDlgCondizCar::ButtonElimClick()
{
    QTableWidget *g = ui->AStringGrid1;
    std::vector<int> selezionate;
    // Only data rows are collected, from row 1 on. The current row is passed as well, and the
    // widget is refreshed only when the grid reports that something was deleted.
    for (int riga = 1; riga < g->rowCount(); ++riga)
        if (rigaSelezionata(g, riga))
            selezionate.push_back(riga);
    if (m_griglia.eliminaSelezionate(rigaCorrente(), selezionate, m_condizioni))
        aggiornaTabella();
}

void TDlgCondizCar::SpeedButtonUpClick()
{
    const int r = rigaCorrente();
    // Does nothing when the grid refuses the move, for example on the first condition. Otherwise
    // the current row follows the condition: moving row 3 up makes row 2 current.
    if (!m_griglia.spostaSu(r))
        return;
    aggiornaTabella();
    impostaRigaCorrente(r - 1);
}

void TDlgCondizCar::SpeedButtonDownClick()
{
    const int r = rigaCorrente();
    if (!m_griglia.spostaGiu(r))
        return;
    aggiornaTabella();
    impostaRigaCorrente(r + 1);
}

bool TDlgCondizCar::StringGrid1KeyDown(int tasto, Qt::KeyboardModifiers modificatori)
{
    // Del and Ins act only without Alt, and Up and Down only with Alt, so plain arrows still move
    // through the table.
    const bool alt = modificatori & Qt::AltModifier;
    if (tasto == Qt::Key_Delete && !alt) {
        ButtonElimClick();
        return true;
    }
    if (tasto == Qt::Key_Insert && !alt) {
        ButtonAddClick();
        return true;
    }
    if (tasto == Qt::Key_Up && alt) {
        SpeedButtonUpClick();
        return true;
    }
    if (tasto == Qt::Key_Down && alt) {
        SpeedButtonDownClick();
        return true;
    }
    return false;
}

bool TDlgCondizCar::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == ui->AStringGrid1 && evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        // Only a key that ran a command is consumed. Other keys reach the table as usual.
        if (StringGrid1KeyDown(k->key(), k->modifiers()))
            return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

bool TDlgCondizCar::event(QEvent *e)
{
    // The hints of the controls go to the editor's own status bar.
    if (e->type() == QEvent::StatusTip) {
        ui->StatusBar1->showMessage(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

void TDlgCondizCar::keyPressEvent(QKeyEvent *e)
{
    // Esc would be Cancel, which this editor does not have.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // The key is consumed here so that Esc never reaches the base dialog as a reject.
        e->accept();
        return;
    }
    DialogoFulcra::keyPressEvent(e);
}

bool editorCondizioniQt(GestCondizioni2 &condizioni, std::vector<DatiCondizione> &nuove)
{
    // Help asked for in the editor is shown by mostraGuida. If the editor is closed without OK,
    // `nuove` is left as it was.
    TDlgCondizCar dlg(QApplication::activeWindow(), condizioni);
    QObject::connect(&dlg, &TDlgCondizCar::guidaRichiesta, &dlg, [](int contesto) { mostraGuida(contesto); });
    if (dlg.exec() != QDialog::Accepted)
        return false;
    nuove = dlg.griglia().condizioni();
    return true;
}
