/*
 * Edits the job's load combinations on six limit-state pages. Each page is a
 * VistaGrigliaCombinazioni over EditorCombinazioni's grid for that page, with a coloured count
 * label above it. Commands act on the current page and its current column. Automatic addition runs
 * TDlgInputCombiAuto; manual addition, modify and duplicate go through
 * m_comandi.inputCombinazione; delete, import and export are m_comandi callbacks, and an unset
 * callback does nothing. After a change the page's view is refreshed, the names-column width is
 * recomputed for all views, and the labels are refreshed. Keys reach tasto both from the grids,
 * through the event filter, and from the dialog, and Cancel asks before changes are lost.
 */
#include "editors/gui/TDlgCombiCarGlob2.h"

#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "editors/gui/GrigliaEditori.h"
#include "editors/gui/TDlgInputCombiAuto.h"
#include "editors/gui/VistaGrigliaCombinazioni.h"
#include "ui_TDlgCombiCarGlob2.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabBar>
#include <algorithm>

namespace {
constexpr int kContestoAiuto = 164;
constexpr std::uint16_t kNessunaCombinazione = 20028;
constexpr std::uint16_t kAbbandonaModifiche = 20880;
// The count labels' colours: red, green, navy, purple, olive, fuchsia.
const QColor kColoriEtichette[EditorCombinazioni::kPagine] = {
    QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x00, 0x00, 0x80),
    QColor(0x80, 0x00, 0x80), QColor(0x80, 0x80, 0x00), QColor(0xFF, 0x00, 0xFF)};

QString q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

TDlgCombiCarGlob2::TDlgCombiCarGlob2(QWidget *formPrincipale, EditorCombinazioni &editor)
    : DialogoFulcra(formPrincipale), ui(std::make_unique<Ui::TDlgCombiCarGlob2>()), m_editor(editor)
{
    ui->setupUi(this);
    m_viste = {ui->AdvStringGridSlu, ui->AdvStringGridFreq, ui->AdvStringGridQPerm,
               ui->AdvStringGridRare, ui->AdvStringGridSld, ui->AdvStringGridEcc};
    m_etichette = {ui->LabelSlu, ui->LabelFreq, ui->LabelQPerm, ui->LabelRare, ui->LabelSld, ui->LabelEcc};

    setWindowTitle(q(testoStringa(20398)));
    ui->ButtonAddAuto->setText(q(testoStringa(20358)));
    ui->ButtonAddManual->setText(q(testoStringa(20359)));
    ui->ButtonDuplica->setText(q(testoStringa(20360)));
    ui->ButtonMod->setText(q(testoStringa(20361)));
    ui->ButtonElim->setText(q(testoStringa(20362)));
    ui->ButtonImporta->setText(q(testoStringa(20364)));
    ui->ButtonEsporta->setText(q(testoStringa(20365)));
    impostaSuggerimento(ui->SpeedButtonSu, q(testoStringa(20405)));
    impostaSuggerimento(ui->SpeedButtonGiu, q(testoStringa(20406)));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);

    // Both colour roles are set so that the tab text is dark grey whichever role the style draws
    // it with.
    QPalette grigio = ui->PageControl1->tabBar()->palette();
    grigio.setColor(QPalette::WindowText, Qt::darkGray);
    grigio.setColor(QPalette::ButtonText, Qt::darkGray);
    ui->PageControl1->tabBar()->setPalette(grigio);

    // One row height, taken from the SLU grid, sizes every view. For example, a 20-pixel height
    // passes 20 and 80.
    const int altezza = altezzaRigaEditori(ui->AdvStringGridSlu);
    for (int p = 0; p < EditorCombinazioni::kPagine; ++p) {
        ui->PageControl1->setTabText(p, q(m_editor.titoloScheda(p)));
        ui->PageControl1->setTabVisible(p, m_editor.schedaVisibile(p));
        QLabel *etichetta = m_etichette[std::size_t(p)];
        QFont f = etichetta->font();
        f.setBold(true);
        f.setPixelSize(13);
        etichetta->setFont(f);
        QPalette colore = etichetta->palette();
        colore.setColor(QPalette::WindowText, kColoriEtichette[p]);
        etichetta->setPalette(colore);

        VistaGrigliaCombinazioni *vista = m_viste[std::size_t(p)];
        vista->impostaGriglia(m_editor.griglia(p));
        vista->impostaTitoloAngolo(q(testoStringa(20401)));
        vista->impostaDimensioni(altezza, 4 * altezza);
        // The dialog filters the views' key presses so that Delete, Insert and the arrows reach
        // tasto before the view handles them.
        vista->installEventFilter(this);
        // A double click runs Modify on the view's current column, so it needs a combination
        // column to be current.
        connect(vista, &QAbstractItemView::doubleClicked, this, &TDlgCombiCarGlob2::ButtonModClick);
    }
    ui->PageControl1->setCurrentIndex(EditorCombinazioni::PAGINA_SLU);
    aggiornaEtichette();
    adattaColonnaNomi();

    connect(ui->ButtonAddAuto, &QPushButton::clicked, this, &TDlgCombiCarGlob2::ButtonAddAutoClick);
    connect(ui->ButtonAddManual, &QPushButton::clicked, this, &TDlgCombiCarGlob2::ButtonAddManualClick);
    connect(ui->ButtonDuplica, &QPushButton::clicked, this, &TDlgCombiCarGlob2::ButtonDuplicaClick);
    connect(ui->ButtonMod, &QPushButton::clicked, this, &TDlgCombiCarGlob2::ButtonModClick);
    connect(ui->ButtonElim, &QPushButton::clicked, this, &TDlgCombiCarGlob2::ButtonElimClick);
    connect(ui->ButtonImporta, &QPushButton::clicked, this, &TDlgCombiCarGlob2::ButtonImportaClick);
    connect(ui->ButtonEsporta, &QPushButton::clicked, this, &TDlgCombiCarGlob2::ButtonEsportaClick);
    connect(ui->SpeedButtonSu, &QToolButton::clicked, this, &TDlgCombiCarGlob2::SpeedButtonSuClick);
    connect(ui->SpeedButtonGiu, &QToolButton::clicked, this, &TDlgCombiCarGlob2::SpeedButtonGiuClick);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoAiuto, ui->ButtonHelp);
    ricordaPosizione(kSezioneFinestra);
}

TDlgCombiCarGlob2::~TDlgCombiCarGlob2() = default;

// ---- what the commands work on ----

int TDlgCombiCarGlob2::paginaCorrente() const { return std::max(ui->PageControl1->currentIndex(), 0); }

VistaGrigliaCombinazioni *TDlgCombiCarGlob2::vistaGriglia(int pagina) const
{
    // An out-of-range page gives null, which colonnaCorrente, impostaColonnaCorrente and
    // aggiornaGriglia all test for.
    return pagina >= 0 && pagina < EditorCombinazioni::kPagine ? m_viste[std::size_t(pagina)] : nullptr;
}

QLabel *TDlgCombiCarGlob2::etichetta(int pagina) const
{
    return pagina >= 0 && pagina < EditorCombinazioni::kPagine ? m_etichette[std::size_t(pagina)] : nullptr;
}

int TDlgCombiCarGlob2::colonnaCorrente(int pagina) const
{
    const VistaGrigliaCombinazioni *v = vistaGriglia(pagina);
    // Without a view the result is 0, which combinazioneCorrente reads as no combination chosen.
    return v ? v->colonnaCorrente() : 0;
}

void TDlgCombiCarGlob2::impostaColonnaCorrente(int pagina, int colonna)
{
    if (VistaGrigliaCombinazioni *v = vistaGriglia(pagina))
        v->impostaColonnaCorrente(colonna);
}

void TDlgCombiCarGlob2::aggiornaGriglia(int pagina)
{
    if (VistaGrigliaCombinazioni *v = vistaGriglia(pagina))
        v->aggiorna();
    // The names-column width is measured across the editor's names, so it is recomputed after
    // every page refresh.
    adattaColonnaNomi();
}

void TDlgCombiCarGlob2::riempiGriglia(int pagina, const GestCombinazioni2 &lista)
{
    // The page indexes m_etichette directly here, so it must be within 0..kPagine-1. The label
    // changes only when the editor has a text for that page.
    m_editor.riempiGriglia(pagina, lista);
    aggiornaGriglia(pagina);
    if (m_editor.etichettaImpostata(pagina))
        m_etichette[std::size_t(pagina)]->setText(q(m_editor.testoEtichetta(pagina)));
}

void TDlgCombiCarGlob2::adattaColonnaNomi()
{
    const VistaGrigliaCombinazioni *slu = m_viste[EditorCombinazioni::PAGINA_SLU];
    const QFontMetrics nomi(slu->verticalHeader()->font());
    const QFontMetrics titolo(slu->font());
    const std::vector<std::string> testi = m_editor.testiColonnaNomi();
    // The first text is measured in the view's own font and the others in the vertical header's
    // font. The widest plus 8 pixels goes to every view, so all pages line up; for example, 60 and
    // 90 pixels give 98.
    int larghezza = testi.empty() ? 0 : titolo.horizontalAdvance(q(testi.front()));
    for (std::size_t i = 1; i < testi.size(); ++i)
        larghezza = std::max(larghezza, nomi.horizontalAdvance(q(testi[i])));
    for (VistaGrigliaCombinazioni *v : m_viste)
        v->impostaLarghezzaNomi(larghezza + 8);
}

void TDlgCombiCarGlob2::aggiornaEtichette()
{
    for (int p = 0; p < EditorCombinazioni::kPagine; ++p)
        if (m_editor.etichettaImpostata(p))
            m_etichette[std::size_t(p)]->setText(q(m_editor.testoEtichetta(p)));
}

// ---- commands ----

void TDlgCombiCarGlob2::ButtonAddAutoClick()
{
    TDlgInputCombiAuto opzioni(this, m_editor);
    // The options dialog fills the pages itself and its result is not checked. Only the pages it
    // reports as filled are refreshed, but every label is.
    opzioni.exec();
    for (int p : opzioni.pagineRiempite())
        aggiornaGriglia(p);
    aggiornaEtichette();
}

void TDlgCombiCarGlob2::ButtonAddManualClick()
{
    InputCombinazione input;
    input.modo = InputCombinazione::AGGIUNGI;
    input.pagina = paginaCorrente();
    input.posizione = InputCombinazione::IN_ULTIMA_POSIZIONE;
    if (m_comandi.inputCombinazione && m_comandi.inputCombinazione(*this, input)) {
        // The page a manual combination lands on comes from the type the user entered, not from
        // the tab, so it can differ from the current page. It is inserted relative to that page's
        // current column.
        const int pagina = m_editor.paginaManuale(input.tipo);
        m_editor.aggiungiManuale(pagina, input, colonnaCorrente(pagina));
        aggiornaGriglia(pagina);
    }
    // Labels are refreshed even when the input was cancelled.
    aggiornaEtichette();
}

bool TDlgCombiCarGlob2::combinazioneCorrente(int &pagina, int &colonna) const
{
    // The warning is shown only when there are no combinations at all. With some combinations but
    // column 0 current, this returns false without a message.
    if (!m_editor.qualcheCombinazione()) {
        msgAttenzioneId(kNessunaCombinazione);
        return false;
    }
    pagina = paginaCorrente();
    colonna = colonnaCorrente(pagina);
    return colonna != 0;
}

void TDlgCombiCarGlob2::ButtonModClick()
{
    int pagina, colonna;
    if (!combinazioneCorrente(pagina, colonna))
        return;
    // The third argument is false for Modify and true for Duplicate, which otherwise share this
    // path.
    InputCombinazione input = m_editor.inputModifica(pagina, colonna, false);
    if (m_comandi.inputCombinazione && m_comandi.inputCombinazione(*this, input)) {
        m_editor.modifica(pagina, colonna, input);
        aggiornaGriglia(pagina);
    }
}

void TDlgCombiCarGlob2::ButtonDuplicaClick()
{
    int pagina, colonna;
    if (!combinazioneCorrente(pagina, colonna))
        return;
    InputCombinazione input = m_editor.inputModifica(pagina, colonna, true);
    if (m_comandi.inputCombinazione && m_comandi.inputCombinazione(*this, input)) {
        m_editor.duplica(pagina, input, colonnaCorrente(pagina));
        aggiornaGriglia(pagina);
    }
    aggiornaEtichette();
}

void TDlgCombiCarGlob2::ButtonElimClick()
{
    // Delete, import and export are entirely up to the callbacks; the dialog refreshes nothing
    // itself here.
    if (m_comandi.elimina)
        m_comandi.elimina(*this);
}

void TDlgCombiCarGlob2::ButtonImportaClick()
{
    if (m_comandi.importa)
        m_comandi.importa(*this);
}

void TDlgCombiCarGlob2::ButtonEsportaClick()
{
    if (m_comandi.esporta)
        m_comandi.esporta(*this);
}

void TDlgCombiCarGlob2::SpeedButtonSuClick() { sposta(true, true); }

void TDlgCombiCarGlob2::SpeedButtonGiuClick() { sposta(false, true); }

void TDlgCombiCarGlob2::sposta(bool sinistra, bool daBottone)
{
    const int pagina = paginaCorrente();
    const int colonna = colonnaCorrente(pagina);
    // The editor refuses a move it cannot make, and then nothing is refreshed. For example, moving
    // column 3 to the left makes it column 2, and from a button the current column follows it to
    // 2.
    if (!m_editor.sposta(pagina, colonna, sinistra))
        return;
    aggiornaGriglia(pagina);
    // From the buttons the current column goes with the combination; from
    // the keys the arrow's own move in the grid does it.
    if (daBottone)
        impostaColonnaCorrente(pagina, sinistra ? colonna - 1 : colonna + 1);
}

// ---- keys ----

bool TDlgCombiCarGlob2::tasto(int tasto)
{
    // Delete and Insert are consumed. The arrows move the combination but return false, so the
    // view still moves its current cell the same way.
    switch (tasto) {
    case Qt::Key_Delete: ButtonElimClick(); return true;
    case Qt::Key_Insert: ButtonAddAutoClick(); return true;
    case Qt::Key_Left: sposta(true, false); return false;
    case Qt::Key_Right: sposta(false, false); return false;
    default: return false;
    }
}

bool TDlgCombiCarGlob2::eventFilter(QObject *oggetto, QEvent *evento)
{
    // Only key presses without modifiers on the six views are checked; anything else, and any key
    // tasto does not consume, passes on.
    if (evento->type() == QEvent::KeyPress &&
        std::find(m_viste.begin(), m_viste.end(), oggetto) != m_viste.end()) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->modifiers() == Qt::NoModifier && tasto(k->key()))
            return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void TDlgCombiCarGlob2::keyPressEvent(QKeyEvent *evento)
{
    // This catches the same keys when the focus is outside the grids.
    if (evento->modifiers() == Qt::NoModifier && tasto(evento->key())) {
        evento->accept();
        return;
    }
    DialogoFulcra::keyPressEvent(evento);
}

void TDlgCombiCarGlob2::reject()
{
    // The question is asked only after an edit, with No as the default button; any answer but Yes
    // keeps the dialog open. The close box, Esc and Cancel all pass through here.
    if (m_editor.modificato() && mostraTesto(testoStringa(kAbbandonaModifiche), titoloAttenzione(),
                                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    QDialog::reject();
}

