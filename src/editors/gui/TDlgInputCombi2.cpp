/*
 * Edits one combination through InputCombinazioneManuale, which holds every value, while the
 * widgets only mirror it. A change of kind or sub-kind goes to the rules, then mostraTipo redraws
 * the sub-kind, the label and the whole grid. One QComboBox floats over the current gamma or psi
 * cell inside the grid's viewport. A pick from it goes to scegliValore, and only that row is
 * redrawn. A caller presets with impostaInput before exec and reads with leggiInput after OK. The
 * m_riempimento flag stops the change handlers from reacting to indexes set by code, and done
 * refuses any close the rules do not allow.
 */
#include "editors/gui/TDlgInputCombi2.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "editors/gui/GrigliaEditori.h"
#include "model/DatiCombiGlob.h"
#include "model/GestCondizioni2.h"
#include "platform/gui/GrigliaHtml.h"
#include "ui_TDlgInputCombi2.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStatusTipEvent>

namespace {
// Message id to QString.
QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
QString q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

TDlgInputCombi2::TDlgInputCombi2(QWidget *owner, int modo, int pagina, const DatiCombiGlob &datiGlob,
                                 std::optional<bool> torsione)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgInputCombi2>()), m_dati(datiGlob),
      m_regole(datiGlob.condizioni(), datiGlob.contesto().parametri().normativa, datiGlob.metodo() != STATI_LIMITE,
               torsione.value_or(torsioneNeiCoefficienti(datiGlob.modoTorsioneListe(),
                                                         datiGlob.contesto().opzioni().coeffTorsione != 0)),
               modo, pagina)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowTitle(testoQ(20429));

    // The flag marks index changes made by code, so the change handlers ignore them.
    m_riempimento = true;
    ui->GroupBoxTipComMan->setTitle(testoQ(20437));
    for (const std::string &voce : m_regole.vociTipo())
        ui->ComboBoxTipoCombMan->addItem(q(voce));
    ui->ComboBoxTipoCombMan->setCurrentIndex(m_regole.tipo());
    // Enabled only when the rules allow it. impostaInput can disable it further but never enable
    // it.
    ui->ComboBoxTipoCombMan->setEnabled(m_regole.tipoAbilitato());
    ui->GroupBoxTipSLU->setTitle(testoQ(20461));
    for (const std::string &voce : InputCombinazioneManuale::vociSottoTipo())
        ui->ComboBoxTipoSLU->addItem(q(voce));
    m_riempimento = false;

    ui->RadioGroupPos->setTitle(testoQ(20389));
    ui->RadioGroupPos_0->setText(testoQ(20436));
    ui->RadioGroupPos_1->setText(testoQ(20391));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);

    // The value list opens over a gamma or psi cell, inside the grid.
    m_cella = new QComboBox(ui->AStringGrid2->viewport());
    m_cella->setObjectName(QStringLiteral("ComboBoxCella"));
    m_cella->hide();
    m_cella->setEnabled(false);
    m_cella->installEventFilter(this);

    QTableWidget *g = ui->AStringGrid2;
    g->installEventFilter(this);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Lets rows be made shorter than the header's default minimum.
    g->verticalHeader()->setMinimumSectionSize(1);
    // Fills the grid before the handlers are connected.
    mostraTipo();

    connect(ui->ComboBoxTipoCombMan, &QComboBox::currentIndexChanged, this,
            &TDlgInputCombi2::ComboBoxTipoCombManChange);
    connect(ui->ComboBoxTipoSLU, &QComboBox::currentIndexChanged, this, &TDlgInputCombi2::ComboBoxTipoSLUChange);
    connect(g, &QTableWidget::cellClicked, this, &TDlgInputCombi2::AStringGrid2Click);
    // Keyboard moves as well as clicks call AStringGrid2Click, so reaching a value cell opens its
    // list.
    connect(g, &QTableWidget::currentCellChanged, this, &TDlgInputCombi2::AStringGrid2Click);
    // activated fires only on a user's pick, not on the setCurrentIndex in AStringGrid2Click.
    connect(m_cella, &QComboBox::activated, this, &TDlgInputCombi2::ComboBoxCellaChange);
    // The list belongs to its cell: it goes when the grid scrolls.
    connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this, &TDlgInputCombi2::nascondiCella);
    connect(g->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TDlgInputCombi2::nascondiCella);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    ricordaPosizione(kSezioneFinestra);
}

TDlgInputCombi2::~TDlgInputCombi2() = default;

QTableWidget *TDlgInputCombi2::AStringGrid2() const { return ui->AStringGrid2; }

void TDlgInputCombi2::impostaInput(const InputCombinazione &input)
{
    if (!input.titolo.empty())
        setWindowTitle(q(input.titolo));
    // Both the rules and the caller must allow a change of kind.
    ui->ComboBoxTipoCombMan->setEnabled(m_regole.tipoAbilitato() && input.tipoAbilitato);
    ui->RadioGroupPos->setEnabled(input.posizioneAbilitata);
    impostaRadioGroup(ui->RadioGroupPos, input.posizione);
    // Only Modify and Duplicate bring totals to show. Add keeps the grid as the rules first built
    // it.
    if (m_regole.modo() == InputCombinazioneManuale::MODIFICA) {
        m_regole.impostaTotali(input.totali);
        mostraGriglia();
    }
}

void TDlgInputCombi2::leggiInput(InputCombinazione &input) const
{
    input.tipo = m_regole.tipo();
    input.posizione = indiceRadioGroup(ui->RadioGroupPos);
    // The rules are given the number of conditions for the totals they return.
    input.totali = m_regole.totali(m_dati.condizioni().contaElementi());
}

// ---- the kind and the grid ----

void TDlgInputCombi2::mostraTipo()
{
    const bool slu = m_regole.sottoTipoVisibile();
    m_riempimento = true;
    // Guarded so that setting the index does not call cambiaSottoTipo and mostraTipo again.
    ui->ComboBoxTipoSLU->setCurrentIndex(m_regole.sottoTipo());
    m_riempimento = false;
    ui->GroupBoxTipSLU->setVisible(slu);
    ui->ComboBoxTipoSLU->setEnabled(slu);
    ui->Label1->setText(q(m_regole.testoEtichetta()));
    mostraGriglia();
}

void TDlgInputCombi2::mostraGriglia()
{
    QTableWidget *g = ui->AStringGrid2;
    riempiGriglia(g, m_regole.griglia());
    const int pixel = pixelFontGriglia(g);
    // The header row is the font's pixel size plus 14. Each value column is four data rows high in
    // width, so with rows of 25 pixels a column is 100 pixels wide.
    g->setRowHeight(0, pixel + 14);
    const int altezza = altezzaRigaEditori(g);
    for (int r = 1; r < g->rowCount(); ++r)
        g->setRowHeight(r, altezza);
    for (int c = 1; c < g->columnCount(); ++c)
        g->setColumnWidth(c, 4 * altezza);
    // The rebuilt grid may no longer have the list's cell, so the list is closed.
    nascondiCella();
}

void TDlgInputCombi2::mostraRiga(int r)
{
    // Rebuilds the rules' grid but rewrites only columns 1 and on of row r. The names in column 0
    // stay as they were.
    const GrigliaTesti testi = m_regole.griglia();
    for (int c = 1; c < testi.colonne; ++c)
        impostaCellaHtml(ui->AStringGrid2, r, c, testi.cella(r, c));
}

void TDlgInputCombi2::nascondiCella()
{
    // Hiding the list while it has the focus would pass the focus on as
    // Tab does, and the grid would move its current cell.
    if (m_cella->hasFocus())
        ui->AStringGrid2->setFocus();
    m_cella->hide();
    m_cella->setEnabled(false);
    // -1 marks no open cell, and ComboBoxCellaChange ignores picks while it holds.
    m_rigaCella = m_colonnaCella = -1;
}

void TDlgInputCombi2::ComboBoxTipoCombManChange()
{
    if (m_riempimento)
        return;
    m_regole.cambiaTipo(ui->ComboBoxTipoCombMan->currentIndex());
    mostraTipo();
}

void TDlgInputCombi2::ComboBoxTipoSLUChange()
{
    if (m_riempimento)
        return;
    m_regole.cambiaSottoTipo(ui->ComboBoxTipoSLU->currentIndex());
    mostraTipo();
}

// ---- picking a value ----

void TDlgInputCombi2::AStringGrid2Click()
{
    QTableWidget *g = ui->AStringGrid2;
    const int r = g->currentRow();
    const int c = g->currentColumn();
    // On a cell without values any open list closes and the grid keeps the keyboard.
    if (!m_regole.cellaConValori(r, c)) {
        nascondiCella();
        g->setFocus();
        return;
    }
    const InputCombinazioneManuale::ValoriCella valori = m_regole.valoriCella(r, c);
    m_cella->clear();
    for (const std::string &v : valori.voci)
        m_cella->addItem(q(v));
    // The list starts on the cell's current value and takes the focus, so the arrow keys and
    // typing act on it.
    m_cella->setCurrentIndex(valori.selezionata);
    m_rigaCella = r;
    m_colonnaCella = c;
    m_cella->setGeometry(g->visualRect(g->model()->index(r, c)));
    m_cella->setEnabled(true);
    m_cella->show();
    m_cella->setFocus();
}

void TDlgInputCombi2::chiudiCella()
{
    // The grid takes the focus before the list hides, so hiding it passes no focus on (see
    // nascondiCella).
    ui->AStringGrid2->setFocus();
    nascondiCella();
}

bool TDlgInputCombi2::eventFilter(QObject *oggetto, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(oggetto, e);
    auto *tasto = static_cast<QKeyEvent *>(e);
    if (oggetto == m_cella && m_cella->isVisible()) {
        // Enter ends the edit of the cell, not the dialog: it would close
        // with OK and take the combination as it was before.
        switch (tasto->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Enter and Esc both keep the index the list shows, so a value reached by typing in
            // the list stays chosen.
            if (m_rigaCella >= 0 && m_cella->currentIndex() >= 0)
                ComboBoxCellaChange(m_cella->currentIndex());
            chiudiCella();
            return true;
        default: break;
        }
        // Other keys go to the list itself.
        return false;
    }
    if (oggetto == ui->AStringGrid2) {
        // Typing on a cell edits that cell: a gamma or psi cell opens its
        // list with the typed text as the start of the value, any other
        // cell takes no text (the grid would jump to another row).
        const QString testo = tasto->text();
        // Printable text counts as typing, with Shift allowed. Ctrl, Alt and Meta combinations are
        // shortcuts.
        const bool carattere = !testo.isEmpty() && testo.at(0).isPrint() &&
                               !(tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Arrows, Tab and other keys keep their normal effect in the grid. F2 opens the list
        // without typing anything.
        if (!carattere && tasto->key() != Qt::Key_F2)
            return false;
        QTableWidget *g = ui->AStringGrid2;
        // Typing on a cell without values is swallowed, so the grid does not jump to a row
        // starting with that letter.
        if (!m_regole.cellaConValori(g->currentRow(), g->currentColumn()))
            return true;
        if (!m_cella->isVisible())
            AStringGrid2Click();
        if (carattere && m_cella->isVisible()) {
            // A copy of the key is sent to the list that has just opened, so the first typed
            // character already starts its search.
            QKeyEvent copia(QEvent::KeyPress, tasto->key(), tasto->modifiers(), testo);
            QCoreApplication::sendEvent(m_cella, &copia);
        }
        return true;
    }
    return QDialog::eventFilter(oggetto, e);
}

void TDlgInputCombi2::ComboBoxCellaChange(int indice)
{
    if (m_rigaCella < 0 || indice < 0)
        return;
    // The value is passed as the text of the chosen entry.
    m_regole.scegliValore(m_rigaCella, m_colonnaCella, m_cella->itemText(indice).toStdString());
    mostraRiga(m_rigaCella);
}

// ---- window ----

bool TDlgInputCombi2::event(QEvent *e)
{
    // The hints of the dialog's controls in its own status bar.
    if (e->type() == QEvent::StatusTip) {
        ui->StatusBar1->showMessage(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

void TDlgInputCombi2::done(int risultato)
{
    // Every close wants a kind of combination.
    if (!m_regole.controllaChiusura())
        return;
    DialogoFulcra::done(risultato);
}

bool inputCombinazioneManuale(QWidget *owner, const DatiCombiGlob &datiGlob, InputCombinazione &input)
{
    // The mode, the page and the torsion flag come from `input`. leggiInput runs only on OK, so
    // Cancel leaves `input` unchanged.
    TDlgInputCombi2 d(owner, input.modo, input.pagina, datiGlob, input.torsioneNeiCoefficienti);
    d.impostaInput(input);
    if (d.exec() != QDialog::Accepted)
        return false;
    d.leggiInput(input);
    return true;
}
