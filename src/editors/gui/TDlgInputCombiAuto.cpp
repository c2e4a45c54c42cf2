/*
 * Builds the dialog that sets up automatic generation of load combinations. An OpzioniGenerazione
 * built from the editor supplies the condition grid, the contemporaneity grid, the three options,
 * the seismic gamma and the look of the limit-state boxes, and each box ticked in a grid is
 * written back into it at once. The constructor fills the parts in a fixed order, then connects
 * the signals, then restores or computes the geometry. m_riempimento is raised while the code
 * fills cells itself, so the itemChanged handlers skip those changes. Generation runs on the
 * window's thread with a delayed progress window and then rejects; done hands gamma and options
 * back once, whatever closes the dialog.
 */
#include "editors/gui/TDlgInputCombiAuto.h"

#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "base/gui/PosizioneDialoghi.h"
#include "editors/EditorCombinazioni.h"
#include "editors/gui/GrigliaEditori.h"
#include "ui_TDlgInputCombiAuto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <memory>

namespace {
// Help context handed to impostaGuida together with the Help button.
constexpr int kContestoAiuto = 166;

QString q(const std::string &s) { return QString::fromStdString(s); }

// A read-only cell: enabled and selectable but not editable. Given empty text, it also fills the
// box columns of conditions that have no such box.
QTableWidgetItem *cellaTesto(const QString &testo)
{
    auto *item = new QTableWidgetItem(testo);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A cell with no text that the user can tick because it is ItemIsUserCheckable; it is still not
// editable.
QTableWidgetItem *cellaCasella(bool spuntata)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(spuntata ? Qt::Checked : Qt::Unchecked);
    return item;
}

bool spuntata(const QTableWidgetItem *item)
{
    // Null cells and plain text cells count as unticked, so blank contemporaneity rows read as
    // false.
    return item && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked;
}

void impostaCasella(QCheckBox *box, const CasellaGenerazione &c)
{
    // A negative spunta keeps the current state; 0 clears the box and any other value ticks it.
    // Visibility and enablement are set in every case.
    if (c.spunta >= 0)
        box->setChecked(c.spunta != 0);
    box->setVisible(c.visibile);
    box->setEnabled(c.abilitata);
}

void impostaFormula(QLabel *immagine, FormulaGenerazione f)
{
    immagine->setText(q(testoFormula(f)));
    // FORMULA_NESSUNA hides the label; any other formula shows its text.
    immagine->setVisible(f != FORMULA_NESSUNA);
}

// A grid of rows `pixelFont` + 9 high with the check-box columns 5 x
// `pixelFont` wide and the first column taking the rest.
void preparaGriglia(QTableWidget *g, int colonne, int pixelFont)
{
    g->setColumnCount(colonne);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Example: with a 13-pixel font, rows and header are 22 px high and each box column is 65 px
    // wide.
    g->verticalHeader()->setDefaultSectionSize(pixelFont + 9);
    g->horizontalHeader()->setFixedHeight(pixelFont + 9);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < colonne; ++c) {
        g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        g->setColumnWidth(c, 5 * pixelFont);
    }
    // Cells change only through their check boxes.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(false);
}
} // namespace

TDlgInputCombiAuto::TDlgInputCombiAuto(QWidget *owner, EditorCombinazioni &editorCombi)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgInputCombiAuto>()), m_editor(editorCombi),
      m_opzioni(editorCombi)
{
    // setupUi must run before any ui widget is touched.
    ui->setupUi(this);
    // Its grids grow with it: it can be enlarged, and is remembered so.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(q(testoStringa(20581)));
    // The look is read once for the two steps that take it as a parameter; applicaAspetto reads
    // its own copy.
    const AspettoGenerazione aspetto = m_opzioni.aspetto();
    mostraOpzioni(aspetto);
    // Must come before dimensioneIniziale, which uses the m_pixelFont and the grids' minimum
    // heights set here.
    preparaCondizioni();
    preparaGammaSismico();
    impostaTestiBottoni();
    mostraStatiLimite(aspetto);
    // Connected only after both grids are filled, so the first fill reaches no handler.
    collegaGriglie();
    collegaBottoni();
    impostaGuida(kContestoAiuto, ui->ButtonHelp);
    // The first time it keeps the size it chose (dimensioneIniziale).
    ricordaPosizione(kSezioneFinestra, SenzaPosizioneSalvata::dimensionePropria);
    // Only a first opening, with no saved geometry, computes its own height.
    if (!posizioneDlgSalvata(kSezioneFinestra))
        dimensioneIniziale();
}

// The three options.
void TDlgInputCombiAuto::mostraOpzioni(const AspettoGenerazione &aspetto)
{
    // The three boxes start from the working options; opzioniBox reads them back at generation and
    // at close.
    const OpzioniGenerazione::Opzioni opzioni = m_opzioni.opzioniLavoro();
    ui->CheckBoxAzzVarCont->setText(q(testoStringa(20424)));
    ui->CheckBoxFavSfavSism->setText(q(aspetto.testoFavSfavSism));
    ui->CheckBoxPermFavCont->setText(q(testoStringa(20427)));
    ui->CheckBoxAzzVarCont->setChecked(opzioni[OpzioniGenerazione::ANNULLA_VARIABILI]);
    ui->CheckBoxFavSfavSism->setChecked(opzioni[OpzioniGenerazione::OMETTI_FAVOREVOLI]);
    ui->CheckBoxPermFavCont->setChecked(opzioni[OpzioniGenerazione::G1_G2_INSIEME]);
    ui->ButtonResetCheckState->setText(q(testoStringa(20428)));
}

// The conditions and their contemporaneity.
void TDlgInputCombiAuto::preparaCondizioni()
{
    // The grid font's pixel size sets the row height and box column width of both grids.
    m_pixelFont = pixelFontGriglia(ui->StringGrid1);
    ui->GroupBoxTipComMan->setTitle(q(testoStringa(20438)));
    ui->ButtonArchivioCoff->setText(q(testoStringa(20439)));
    ui->LabelAvvTors->setText(q(testoStringa(20446)));
    // Column 0 holds the condition text; columns 1 to 3 hold boxes 0 to 2 of m_opzioni.
    preparaGriglia(ui->StringGrid1, 4, m_pixelFont);
    ui->StringGrid1->setHorizontalHeaderLabels({q(testoStringa(20440)), q(testoStringa(20441)),
                                                q(testoStringa(20442)), q(testoStringa(20443))});
    // One whole row at a time: that row chooses which condition the contemporaneity grid shows.
    ui->StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    preparaGriglia(ui->StringGrid2, 2, m_pixelFont);
    ui->StringGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // The conditions are filled first because mostraContemporanee reads the selection; with none
    // it shows condition 0.
    riempiCondizioni();
    mostraContemporanee();
    // Uses the box column width set above. The minimum heights below allow 1 to 5 rows: with 8
    // conditions, a 22-px header, 22-px rows and a 1-px frame, 22 + 5*22 + 2 = 134 px.
    adattaLarghezzaContemporanee();
    // Never so low that the grids show no more than a row or two.
    for (QTableWidget *g : {ui->StringGrid1, ui->StringGrid2})
        g->setMinimumHeight(g->horizontalHeader()->height() +
                            std::clamp(m_opzioni.numeroCondizioni(), 1, 5) * (m_pixelFont + 9) + 2 * g->frameWidth());
}

// The seismic gamma, shown only where the mode lets the user change it.
void TDlgInputCombiAuto::preparaGammaSismico()
{
    ui->LabelGammaSismico->setText(QStringLiteral("γ="));
    // Only here is the field bound to its label, holding the current gamma within the
    // kGammaMinimo–kGammaMassimo range.
    if (m_opzioni.gammaModificabile()) {
        m_gamma.inizializza(ui->EditGammaSismico, ui->LabelGammaSismico, m_opzioni.gammaSismico(),
                            OpzioniGenerazione::kGammaMinimo, OpzioniGenerazione::kGammaMassimo, 4, 2);
    } else {
        // Hidden and also disabled, so neither widget can take focus or input.
        for (QWidget *w : {static_cast<QWidget *>(ui->EditGammaSismico), static_cast<QWidget *>(ui->LabelGammaSismico)}) {
            w->hide();
            w->setEnabled(false);
        }
    }
    // These two widgets are hidden in every mode.
    ui->LabelGamma2->hide();
    ui->Button1->hide();
    // The note takes the row's free width, the gamma stays by its label.
    ui->gamma->setStretchFactor(ui->Label1, 1);
}

// Captions of the buttons; OK is never offered (the generation closes).
void TDlgInputCombiAuto::impostaTestiBottoni()
{
    // Every "all" button gets one caption and every "none" button another.
    for (QPushButton *b : {ui->ButtonTuttAtt, ui->ButtonTuttFavSf, ui->ButtonTuttSegno, ui->ButtonTuttCont,
                           ui->ButtonTuttTipoSl})
        b->setText(q(testoStringa(20444)));
    for (QPushButton *b : {ui->ButtonNessAtt, ui->ButtonNessFavSf, ui->ButtonNessSegno, ui->ButtonNessCont,
                           ui->ButtonNessTipoSl})
        b->setText(q(testoStringa(20445)));
    ui->ButtonGenera->setText(QStringLiteral("Genera combinazioni"));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);
    // OK stays hidden and disabled: the dialog closes through Genera, which rejects, or through
    // Cancel.
    ui->ButtonOk->hide();
    ui->ButtonOk->setEnabled(false);
}

// The limit states, their formulas and the notes of the mode.
void TDlgInputCombiAuto::mostraStatiLimite(const AspettoGenerazione &aspetto)
{
    // Only the STR and seismic captions depend on the mode; the others are fixed.
    ui->CheckBoxSluStaticSTR->setText(q(aspetto.testoStr));
    ui->CheckBoxSluStaticEQU->setText(QStringLiteral("Slu Statiche EQU"));
    ui->CheckBoxSluStaticGEO->setText(QStringLiteral("Slu Statiche GEO"));
    ui->CheckBoxSluSism->setText(q(aspetto.testoSismica));
    ui->CheckBoxSld->setText(QStringLiteral("Sld"));
    ui->CheckBoxSleFreq->setText(QStringLiteral("Sle Frequenti"));
    ui->CheckBoxSleQperm->setText(QStringLiteral("Sle Quasi Perm."));
    ui->CheckBoxSleRare->setText(QStringLiteral("Sle Rare"));
    ui->CheckBoxSluEccezionali->setText(QStringLiteral("Slu Eccezionali"));
    ui->LabelDove->setText(QStringLiteral("Dove:"));
    // Runs after the captions, since it then sets each box's state, visibility and enablement from
    // the look.
    applicaAspetto();
}

// A box ticked in a grid goes into the options at once.
void TDlgInputCombiAuto::collegaGriglie()
{
    // A new selection rebuilds the contemporaneity grid for that condition.
    connect(ui->StringGrid1, &QTableWidget::itemSelectionChanged, this, &TDlgInputCombiAuto::StringGrid1Click);
    connect(ui->StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Grid column c maps to box c - 1. Text cells in the box columns are skipped because they
        // are not checkable.
        if (!m_riempimento && item->column() >= 1 && (item->flags() & Qt::ItemIsUserCheckable))
            m_opzioni.impostaSpunta(item->row(), item->column() - 1, item->checkState() == Qt::Checked);
    });
    // Any change sends the ticks of the whole grid, not only the cell that changed.
    connect(ui->StringGrid2, &QTableWidget::itemChanged, this, [this] {
        if (!m_riempimento)
            aggiornaContemporanee();
    });
}

void TDlgInputCombiAuto::collegaBottoni()
{
    // The column constants are box indices; impostaColonna adds 1 to find the grid column.
    connect(ui->ButtonTuttAtt, &QPushButton::clicked, this, [this] { impostaColonna(OpzioniGenerazione::ATTIVA, true); });
    connect(ui->ButtonNessAtt, &QPushButton::clicked, this, [this] { impostaColonna(OpzioniGenerazione::ATTIVA, false); });
    connect(ui->ButtonTuttFavSf, &QPushButton::clicked, this,
            [this] { impostaColonna(OpzioniGenerazione::FAV_SFAV, true); });
    connect(ui->ButtonNessFavSf, &QPushButton::clicked, this,
            [this] { impostaColonna(OpzioniGenerazione::FAV_SFAV, false); });
    connect(ui->ButtonTuttSegno, &QPushButton::clicked, this, [this] { impostaColonna(OpzioniGenerazione::SEGNO, true); });
    connect(ui->ButtonNessSegno, &QPushButton::clicked, this,
            [this] { impostaColonna(OpzioniGenerazione::SEGNO, false); });
    connect(ui->ButtonTuttCont, &QPushButton::clicked, this, [this] { impostaTuttiContemporanei(true); });
    connect(ui->ButtonNessCont, &QPushButton::clicked, this, [this] { impostaTuttiContemporanei(false); });
    connect(ui->ButtonResetCheckState, &QPushButton::clicked, this, &TDlgInputCombiAuto::ButtonResetCheckStateClick);
    connect(ui->ButtonTuttTipoSl, &QPushButton::clicked, this, [this] { impostaTipiSl(true); });
    connect(ui->ButtonNessTipoSl, &QPushButton::clicked, this, [this] { impostaTipiSl(false); });
    connect(ui->ButtonArchivioCoff, &QPushButton::clicked, this, &TDlgInputCombiAuto::ButtonArchivioCoffClick);
    connect(ui->ButtonGenera, &QPushButton::clicked, this, &TDlgInputCombiAuto::ButtonGeneraClick);
    // Cancel also passes through done, so the gamma and options are still stored.
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDlgInputCombiAuto::~TDlgInputCombiAuto() = default;

void TDlgInputCombiAuto::applicaAspetto()
{
    const AspettoGenerazione a = m_opzioni.aspetto();
    impostaFormula(ui->ImageSlu, a.immagineSlu);
    impostaFormula(ui->ImageSluSism, a.immagineSluSism);
    impostaFormula(ui->ImageSld, a.immagineSld);
    impostaFormula(ui->ImageFreq, a.immagineFreq);
    impostaFormula(ui->ImageQPerm, a.immagineQPerm);
    impostaFormula(ui->ImageRare, a.immagineRare);
    impostaFormula(ui->ImageEcc, a.immagineEcc);
    impostaFormula(ui->ImageCombE, a.immagineCombE);
    impostaFormula(ui->ImageCombiEtxEx, a.immagineEtxEx);
    // The torsion note appears only together with the EtxEx formula.
    ui->LabelAvvTors->setVisible(a.immagineEtxEx != FORMULA_NESSUNA);
    ui->LabelConCoeff->setText(q(a.testoConCoeff));
    ui->Label1->setText(q(a.testoNota));
    if (a.rareAccantoStatiche) {
        // The rare formula goes beside the static box, in the row of the
        // hidden SLU formula.
        auto *griglia = static_cast<QGridLayout *>(ui->GroupBoxTipComMan->layout());
        // The group box's layout is cast to QGridLayout without a check, so it must be one. The
        // label is moved to row 0, column 1.
        griglia->removeWidget(ui->ImageRare);
        griglia->addWidget(ui->ImageRare, 0, 1);
    }
    impostaCasella(ui->CheckBoxSluStaticSTR, a.casellaStr);
    impostaCasella(ui->CheckBoxSluStaticEQU, a.casellaEqu);
    impostaCasella(ui->CheckBoxSluStaticGEO, a.casellaGeo);
    impostaCasella(ui->CheckBoxSluSism, a.casellaSismica);
    impostaCasella(ui->CheckBoxSld, a.casellaSld);
    impostaCasella(ui->CheckBoxSleFreq, a.casellaFreq);
    impostaCasella(ui->CheckBoxSleQperm, a.casellaQPerm);
    impostaCasella(ui->CheckBoxSleRare, a.casellaRare);
    impostaCasella(ui->CheckBoxSluEccezionali, a.casellaEcc);
    // With a negative spunta in the look, these two keep the state that mostraOpzioni gave them.
    impostaCasella(ui->CheckBoxAzzVarCont, a.casellaAzzVarCont);
    impostaCasella(ui->CheckBoxFavSfavSism, a.casellaFavSfavSism);
}

void TDlgInputCombiAuto::adattaLarghezzaContemporanee()
{
    QTableWidget *g = ui->StringGrid2;
    QHeaderView *testata = g->horizontalHeader();
    const QFontMetrics fm(testata->font());
    int testo = 0;
    // Measured over every condition's heading, not just the selected one, so the width does not
    // change with the selection.
    for (int p = 0; p < m_opzioni.numeroCondizioni(); ++p)
        testo = std::max(testo, fm.horizontalAdvance(q(m_opzioni.titoloContemporanee(p))));
    // The heading's margins as the style draws them, the box column, the
    // scroll bar and the frame.
    const int margini = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, testata) + 8;
    g->setMinimumWidth(testo + margini + g->columnWidth(1) + g->verticalScrollBar()->sizeHint().width() +
                       2 * g->frameWidth());
}

// ---- the conditions ----

void TDlgInputCombiAuto::riempiCondizioni()
{
    // Stops the itemChanged handler from writing these cells back into the options.
    m_riempimento = true;
    QTableWidget *g = ui->StringGrid1;
    const int n = m_opzioni.numeroCondizioni();
    // At least one row is kept, even with no conditions; that row gets no items.
    g->setRowCount(std::max(n, 1));
    for (int p = 0; p < n; ++p) {
        g->setItem(p, 0, cellaTesto(q(m_opzioni.testoCondizione(p))));
        const std::array<bool, 3> caselle = m_opzioni.caselle(p);
        for (int c = 0; c < 3; ++c)
            g->setItem(p, c + 1, caselle[std::size_t(c)] ? cellaCasella(m_opzioni.spunta(p, c)) : cellaTesto({}));
    }
    m_riempimento = false;
}

// Returns the lowest selected row. With no selection it returns -1, clamped to 0, so the first
// condition is used.
int TDlgInputCombiAuto::selezionata() const
{
    const QList<QTableWidgetItem *> scelte = ui->StringGrid1->selectedItems();
    int riga = -1;
    for (const QTableWidgetItem *i : scelte)
        riga = riga < 0 ? i->row() : std::min(riga, i->row());
    return std::max(riga, 0);
}

void TDlgInputCombiAuto::StringGrid1Click() { mostraContemporanee(); }

void TDlgInputCombiAuto::mostraContemporanee()
{
    m_riempimento = true;
    // The model learns the selected condition first, since the headings and cells below depend on
    // it.
    m_opzioni.seleziona(selezionata());
    QTableWidget *g = ui->StringGrid2;
    // clearContents deletes the items but keeps the rows. The headings are then reset: column 0's
    // depends on the selection and column 1's is empty.
    g->clearContents();
    g->setHorizontalHeaderLabels({q(m_opzioni.titoloContemporanee()), QString()});
    const int n = m_opzioni.numeroCondizioni();
    g->setRowCount(n);
    for (int p = 0; p < n; ++p) {
        // Blank rows still get cells, so row p stays condition p and aggiornaContemporanee reads
        // them as false.
        if (m_opzioni.rigaContemporaneaVuota(p)) {
            g->setItem(p, 0, cellaTesto({}));
            g->setItem(p, 1, cellaTesto({}));
            continue;
        }
        g->setItem(p, 0, cellaTesto(q(m_opzioni.testoCondizione(p))));
        g->setItem(p, 1, m_opzioni.haCasellaContemporanea(p) ? cellaCasella(m_opzioni.contemporanea(p)) : cellaTesto({}));
    }
    m_riempimento = false;
}

void TDlgInputCombiAuto::aggiornaContemporanee()
{
    std::vector<bool> spunte;
    // One flag per row, in row order; unticked, blank or missing cells give false.
    for (int r = 0; r < ui->StringGrid2->rowCount(); ++r)
        spunte.push_back(spuntata(ui->StringGrid2->item(r, 1)));
    m_opzioni.aggiornaContemporanee(spunte);
}

void TDlgInputCombiAuto::impostaColonna(int colonna, bool valore)
{
    // The model is changed first. The grid then shows what the model holds for each row, which may
    // not be valore.
    m_opzioni.impostaColonna(colonna, valore);
    m_riempimento = true;
    for (int p = 0; p < m_opzioni.numeroCondizioni(); ++p)
        if (QTableWidgetItem *item = ui->StringGrid1->item(p, colonna + 1); item && (item->flags() & Qt::ItemIsUserCheckable))
            item->setCheckState(m_opzioni.spunta(p, colonna) ? Qt::Checked : Qt::Unchecked);
    m_riempimento = false;
}

void TDlgInputCombiAuto::impostaTuttiContemporanei(bool valore)
{
    m_opzioni.impostaTutteContemporanee(valore);
    // Redraws the whole grid from the model.
    mostraContemporanee();
}

void TDlgInputCombiAuto::ButtonResetCheckStateClick()
{
    // Resets the contemporaneities in the model, then redraws the grid.
    m_opzioni.tutteContemporanee();
    mostraContemporanee();
}

void TDlgInputCombiAuto::impostaTipiSl(bool valore)
{
    // EQU and GEO are left as they are.
    for (QCheckBox *b : {ui->CheckBoxSluStaticSTR, ui->CheckBoxSluSism, ui->CheckBoxSleRare, ui->CheckBoxSleFreq,
                         ui->CheckBoxSleQperm, ui->CheckBoxSld, ui->CheckBoxSluEccezionali})
        if (b->isEnabled())
            b->setChecked(valore);
}

// ---- commands ----

double TDlgInputCombiAuto::gammaEdit() const { return m_gamma.getReale(); }

OpzioniGenerazione::Opzioni TDlgInputCombiAuto::opzioniBox() const
{
    return {ui->CheckBoxAzzVarCont->isChecked(), ui->CheckBoxFavSfavSism->isChecked(),
            ui->CheckBoxPermFavCont->isChecked()};
}

PassiGenerazione TDlgInputCombiAuto::passiBox() const
{
    PassiGenerazione p;
    // Every limit-state box is read, hidden ones included.
    p.str = ui->CheckBoxSluStaticSTR->isChecked();
    p.equ = ui->CheckBoxSluStaticEQU->isChecked();
    p.geo = ui->CheckBoxSluStaticGEO->isChecked();
    p.sismica = ui->CheckBoxSluSism->isChecked();
    p.eccezionale = ui->CheckBoxSluEccezionali->isChecked();
    p.rara = ui->CheckBoxSleRare->isChecked();
    p.frequente = ui->CheckBoxSleFreq->isChecked();
    p.quasiPermanente = ui->CheckBoxSleQperm->isChecked();
    p.sld = ui->CheckBoxSld->isChecked();
    return p;
}

void TDlgInputCombiAuto::ButtonGeneraClick()
{
    // The gamma is the field's number or nothing is generated: "1,4" read
    // as 1, or an empty field as 0, would change every seismic combination.
    if (m_opzioni.gammaModificabile() && !m_gamma.controlla()) {
        // Focuses the field and selects its text so the user can retype the value.
        ui->EditGammaSismico->setFocus();
        ui->EditGammaSismico->selectAll();
        return;
    }
    // The generator runs here, on the window's thread, and tells its
    // progress now and then: a run that lasts shows a progress window
    // with Cancel, and the events are handled at every report so that the
    // windows never freeze. The window is application-modal: nothing else
    // can be used while the lists are being built.
    QElapsedTimer tempo;
    tempo.start();
    // Invalid until the first report is handled; afterwards it times the gap since the last
    // handled report.
    QElapsedTimer ultimoGiro;
    std::unique_ptr<QProgressDialog> finestra;
    // Returns true to go on and false once Cancel is pressed. Example with the default 500 ms: a
    // report at 300 ms does nothing. The first report at 500 ms or later opens the window. Later
    // reports within 50 ms of the last handled one only check Cancel.
    const AvanzamentoGenerazione avanzamento = [&](std::int64_t combinazioni) {
        if (!finestra) {
            if (tempo.elapsed() < m_ritardoAvanzamento)
                return true;
            finestra = std::make_unique<QProgressDialog>(this);
            finestra->setWindowTitle(windowTitle());
            finestra->setCancelButtonText(q(testoStringa(10246)));
            // A 0..0 range shows a busy bar, since the total number of combinations is not known
            // in advance.
            finestra->setRange(0, 0);
            finestra->setMinimumDuration(0);
            // The window stays up until finestra.reset() below.
            finestra->setAutoClose(false);
            finestra->setAutoReset(false);
            finestra->setWindowModality(Qt::ApplicationModal);
            finestra->show();
            // Listeners get the window as soon as it shows; it lives only until genera returns.
            emit avanzamentoMostrato(finestra.get());
        } else if (ultimoGiro.isValid() && ultimoGiro.elapsed() < 50) {
            return !finestra->wasCanceled();
        }
        finestra->setLabelText(QStringLiteral("Generazione delle combinazioni in corso: %1 combinazioni.")
                                   .arg(qlonglong(combinazioni)));
        // Lets the window repaint and register Cancel, at most about every 50 ms.
        QCoreApplication::processEvents();
        ultimoGiro.restart();
        return !finestra->wasCanceled();
    };
    // The callback captures locals by reference, so it is valid only during this call.
    const OpzioniGenerazione::Esito esito = m_opzioni.genera(gammaEdit(), opzioniBox(), passiBox(), avanzamento);
    finestra.reset();
    // Kept for pagineRiempite.
    m_pagine = esito.pagineRiempite;
    // Closed as by Cancel: the editor does not take it for OK.
    reject();
}

void TDlgInputCombiAuto::ButtonArchivioCoffClick() { m_opzioni.archivio(); }

void TDlgInputCombiAuto::dimensioneIniziale()
{
    // Tall enough for every condition, as far as the screen allows: the
    // lowest height of the layout has the grids at their lowest, and only
    // the grids take what the dialog gains above it.
    const int righe = std::max(m_opzioni.numeroCondizioni(), 1);
    QTableWidget *g = ui->StringGrid1;
    const int piena = g->horizontalHeader()->height() + righe * (m_pixelFont + 9) + 2 * g->frameWidth();
    const int bassa = g->minimumHeight();
    const int minima = minimumSizeHint().height();
    int altezza = std::max(minima + std::max(piena - bassa, 0), height());
    // Uses the window's screen, or the primary screen if it has none yet.
    if (const QScreen *schermo = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // The window manager's title bar and borders come on top.
        const int cornice = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) +
                            2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 8;
        altezza = std::min(altezza, schermo->availableGeometry().height() - cornice);
    }
    // The height never goes below the layout's minimum, even on a smaller screen.
    resize(std::max(width(), minimumSizeHint().width()), std::max(altezza, minima));
}

void TDlgInputCombiAuto::done(int risultato)
{
    // Every close path passes here, so m_chiuso makes chiudi run only once.
    if (!m_chiuso) {
        m_chiuso = true;
        // The gamma and the three boxes are stored even when closing by Cancel.
        m_opzioni.chiudi(gammaEdit(), opzioniBox());
    }
    DialogoFulcra::done(risultato);
}
