/*
 * The program's main window. The constructor builds the actions first, then the menus, the tool
 * bars and the status bar, then the timers, and last the texts and icons. A menu item or tool
 * button passes its menu and its Tag through comandoDaVoce and comandoMenu to eseguiComando.
 * eseguiOperazione maps each operation onto the job (m_lavoro) or onto one of the window's own
 * dialogs. The auto-save timer, the update reminder and jobs handed over by a second start share
 * m_comandiInCorso, m_tickInCorso and the open modal dialog, and wait while any of these is busy.
 * avvia must be called once after construction; closeEvent waits for backups, asks to save and
 * stores the position and the bars.
 */
#include "shell/gui/TFulcra2.h"

#include "base/CartelleProgramma.h"
#include "base/DataEseguibile.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "base/VersioneProgramma.h"
#include "base/gui/ImpostaControlli.h"
#include "base/gui/DimensioniDialoghi.h"
#include "base/gui/PosizioneDialoghi.h"
#include "base/gui/ProfiloIni.h"
#include "editors/EsitoEsportazione.h"
#include "editors/FogliExcelLavoro.h"
#include "editors/InputCombinazioni.h"
#include "editors/gui/ComandiCombinazioni.h"
#include "editors/gui/EditoriArchivio.h"
#include "editors/gui/TDlgCombiCarGlob2.h"
#include "editors/gui/TDlgCondizCar.h"
#include "editors/gui/TDlgTipoFormuleNorm.h"
#include "editors/gui/TDlgValoriCaratt.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"
#include "platform/gui/Lancio.h"
#include "report/OutComb.h"
#include "shell/CollegamentiWeb.h"
#include "shell/ConsegnaLavoro.h"
#include "shell/PosizioneFinestra.h"
#include "shell/PromemoriaAggiornamenti.h"
#include "shell/gui/AvvioFulcra.h"
#include "shell/gui/IconeBarre.h"
#include "shell/gui/ImmagineSplash.h"
#include "shell/gui/SuggerimentiBarraStato.h"
#include "shell/gui/TDlgBarre.h"
#include "shell/gui/TemiBarre.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Looks up a program text by its id and converts it from std::string to QString.
QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }

// The version of the bars' layout in "fulcra4.tbr"; a layout of another
// version is ignored.
constexpr int kVersioneBarre = 1;
// The banner timer's period in milliseconds: the update reminder is first tried 50 s after avvia,
// and again every 50 s while the window is busy.
constexpr int kIntervalloBanner = 50000;

// The calculators looked for on PATH, in order.
const QStringList kCalcolatrici = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                   QStringLiteral("galculator"), QStringLiteral("xcalc")};

// Counts the commands running, also when one ends by an exception.
class ComandoInCorso
{
public:
    explicit ComandoInCorso(int &n) : m_n(n) { ++m_n; }
    ~ComandoInCorso() { --m_n; }

private:
    // The counter is held by reference, so the guard must not outlive the window whose counter it
    // changes.
    int &m_n;
};

} // namespace

// Any part of AmbienteFinestra left empty falls back to the window's own: its file dialogs for the
// archive, dialogoCombinazioni for the combination editor and adessoInGiorni for the clock. The
// lambda captures this but runs only later.
TFulcra2::TFulcra2(const std::string &documento, const std::string &cartellaProgramma, QWidget *parent,
                   AmbienteFinestra ambiente)
    : QMainWindow(parent), m_documento(documento), m_finestre(this),
      m_dialoghiArchivio(ambiente.dialoghiArchivio ? ambiente.dialoghiArchivio : &m_finestre),
      m_finestraCombinazioni(ambiente.finestraCombinazioni
                                 ? std::move(ambiente.finestraCombinazioni)
                                 : [this](EditorCombinazioni &e) { return dialogoCombinazioni(e); }),
      m_orologio(ambiente.orologio ? std::move(ambiente.orologio) : adessoInGiorni),
      m_relazione(std::make_unique<OutComb>(m_lavoro))
{
    setObjectName(QStringLiteral("Fulcra2"));
    // Qt shows the "[*]" only while windowModified is set and hides it otherwise.
    setWindowTitle(QString::fromLatin1(ProgGen::kNomeBreve) + QStringLiteral("[*]"));
    resize(969, 436);
    // The job reaches the window through these two pointers; the destructor sets them back to
    // null.
    m_lavoro.impostaInterfaccia(&m_finestre);
    m_lavoro.impostaVista(this);
    // Backups are zipped on a worker thread; their end (a failure told,
    // the save's notice) comes back to this window's thread.
    m_lavoro.impostaConsegnaBackup([this](std::function<void()> fine) {
        // The end is queued as an event of this window, so it runs on the GUI thread from the
        // event loop and not on the backup worker.
        QMetaObject::invokeMethod(this, std::move(fine), Qt::QueuedConnection);
    });
    m_lavoro.modelloLavoro().condizioni.impostaEditorCondizioni(editorCondizioniQt);
    // An empty folder from the caller means the program's default folder.
    m_lavoro.impostaCartellaProgramma(cartellaProgramma.empty() ? cartellaProgrammaFulcra() : cartellaProgramma);
    // The file dialogs never open in the program folder.
    m_finestre.impostaCartellaProgramma(m_lavoro.contesto().cartellaProgramma());

    // The work area with the program's logo, kept centred.
    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(Panel1);
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(immagineSplash());
    layout->addWidget(Image2);
    setCentralWidget(Panel1);

    // The actions must exist before the menus and bars that hold them. creaBarre also needs the
    // help items that creaMenu stores in m_vociHelp.
    creaAzioni();
    creaMenu();
    creaBarre();
    creaBarraStato();

    // The banner timer is only built here; avvia starts it.
    TimerBanner = new QTimer(this);
    TimerBanner->setObjectName(QStringLiteral("TimerBanner"));
    TimerBanner->setInterval(kIntervalloBanner);
    connect(TimerBanner, &QTimer::timeout, this, &TFulcra2::TimerBannerTimer);
    // No interval is set here: applicaConfigurazione starts this timer with the configured
    // minutes.
    TimerBackup = new QTimer(this);
    TimerBackup->setObjectName(QStringLiteral("TimerBackup"));
    connect(TimerBackup, &QTimer::timeout, this, &TFulcra2::TimerBackupTimer);
    // Jobs handed over by a second start wait for a free moment.
    m_timerConsegne = new QTimer(this);
    // While jobs wait, another try is made every 300 ms.
    m_timerConsegne->setInterval(300);
    connect(m_timerConsegne, &QTimer::timeout, this, &TFulcra2::eseguiConsegne);

    // Hints of every control, dialogs' included, go to the status bar.
    m_suggerimenti = new SuggerimentiBarraStato(statusBar(), this);
    m_suggerimenti->installa();
    // Every dialog wide enough for its title; forms not resizable.
    (new DimensioniDialoghi(this))->installa();
    // Help on the window: the help contents.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [] { mostraSommarioGuida(); });

    // The texts need every menu, bar and action. This call also reads the recent-jobs list and
    // fills the Reopen items.
    impostaTestiMenu();
    // Every command's own icon, on its tool button and its menu item.
    impostaIconeComandi(this);
    // The layout as built, taken before any saved one is restored, so that personalizzaBarre can
    // go back to it on request.
    m_barreIniziali = saveState(kVersioneBarre);
    ripristinaBarre();

    // The load-type archive manager and the one-type editor that the model opens.
    installaEditoriArchivio(m_lavoro.modelloLavoro().tipologie, this,
                            [this]() -> DialoghiArchivio & { return *m_dialoghiArchivio; });
}

// The job ends its backup, drops the archive editors and forgets the window before the window's
// members go away.
TFulcra2::~TFulcra2()
{
    // The worker hands its end to this window: it ends before the window.
    m_lavoro.attendiBackup();
    // Undoes what installaEditoriArchivio set up in the constructor, so the load-type archive
    // keeps no editor bound to this window.
    rimuoviEditoriArchivio(m_lavoro.modelloLavoro().tipologie);
    m_lavoro.impostaInterfaccia(nullptr);
    m_lavoro.impostaVista(nullptr);
}

// ---- building the window ----

void TFulcra2::creaAzioni()
{
    // collegaComandi connects every action created by the three calls before it, so it must come
    // last.
    creaVociMenu();
    creaVociTemi();
    creaBottoniBarre();
    collegaComandi();
}

QAction *TFulcra2::nuovaAzione(const char *nome)
{
    // The window is the QObject parent, so it owns and deletes each action; the object name is set
    // from nome.
    auto *a = new QAction(this);
    a->setObjectName(QLatin1String(nome));
    return a;
}

void TFulcra2::creaVociMenu()
{
    MnFileNew = nuovaAzione("MnFileNew");
    MnFileOpen = nuovaAzione("MnFileOpen");
    MnFileOpen->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    MnFileSave = nuovaAzione("MnFileSave");
    MnFileSave->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    MnFileSaveAs = nuovaAzione("MnFileSaveAs");
    MnFileGui = nuovaAzione("MnFileGui");
    MnFileExit = nuovaAzione("MnFileExit");
    MnFileExit->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
    // Eleven recent-job items, MnFileReOpen1 to MnFileReOpen11, at indexes 0 to 10.
    for (int i = 0; i < 11; ++i)
        MnFileReOpen[std::size_t(i)] = nuovaAzione(("MnFileReOpen" + std::to_string(i + 1)).c_str());

    MnDatiInSucc = nuovaAzione("MnDatiInSucc");
    MnDatiFormNorm = nuovaAzione("MnDatiFormNorm");
    MnDatiCoefCombi = nuovaAzione("MnDatiCoefCombi");
    MnDatiCondiz = nuovaAzione("MnDatiCondiz");
    MnDatiCreazLavoro = nuovaAzione("MnDatiCreazLavoro");
    MnDatiGui = nuovaAzione("MnDatiGui");

    MnElabCombi = nuovaAzione("MnElabCombi");
    MnElabEsporta = nuovaAzione("MnElabEsporta");
    MnElabApplica = nuovaAzione("MnElabApplica");
    MnElabGui = nuovaAzione("MnElabGui");

    MnRisulInSucc = nuovaAzione("MnRisulInSucc");
    MnRisulVediRis = nuovaAzione("MnRisulVediRis");
    MnRisulRelaz = nuovaAzione("MnRisulRelaz");
    MnRisulGui = nuovaAzione("MnRisulGui");

    MnUtilZippa = nuovaAzione("MnUtilZippa");
    MnUtilUnZippa = nuovaAzione("MnUtilUnZippa");
    MnUtilElim = nuovaAzione("MnUtilElim");
    MnUtilCalc = nuovaAzione("MnUtilCalc");
    MnUtilCalc->setShortcut(QKeySequence(QStringLiteral("Ctrl+F1")));
    MnUtilEdit = nuovaAzione("MnUtilEdit");
    MnUtilApriDirInst = nuovaAzione("MnUtilApriDirInst");
    MnUtilApriDirLav = nuovaAzione("MnUtilApriDirLav");
    MnUtilGui = nuovaAzione("MnUtilGui");

    MnOpziSucc = nuovaAzione("MnOpziSucc");
    MnOpziConf = nuovaAzione("MnOpziConf");
    MnOpziRel = nuovaAzione("MnOpziRel");
    MnTBPersonalizza = nuovaAzione("MnTBPersonalizza");
    MnTBTemi = nuovaAzione("MnTBTemi");
    MnTBTemi->setEnabled(false); // a label, no command
    MnOpziGui = nuovaAzione("MnOpziGui");
}

// The four themes, one checked at a time.
void TFulcra2::creaVociTemi()
{
    // In an exclusive group, checking one theme unchecks the others. applicaTema checks by index,
    // so the order of temi is the order of the tema option, 0 to 3.
    m_gruppoTemi = new QActionGroup(this);
    m_gruppoTemi->setExclusive(true);
    const char *temi[] = {"MnTBTemiWin98", "MnTBTemiFlat", "MnTBTemiWinXP", "MnTBTemiOff2003"};
    for (std::size_t i = 0; i < 4; ++i) {
        MnTBTemiVoci[i] = nuovaAzione(temi[i]);
        MnTBTemiVoci[i]->setCheckable(true);
        m_gruppoTemi->addAction(MnTBTemiVoci[i]);
    }
}

// Tool buttons; those that share a Tag with a menu item get its texts (and
// its icon, given once the bars are built).
void TFulcra2::creaBottoniBarre()
{
    ToolButtonNew = nuovaAzione("ToolButtonNew");
    ToolButtonOpen = nuovaAzione("ToolButtonOpen");
    ToolButtonSave = nuovaAzione("ToolButtonSave");
    ToolButtonDatiCalcSucc = nuovaAzione("ToolButtonDatiCalcSucc");
    // F9 runs the whole data input in sequence.
    ToolButtonDatiCalcSucc->setShortcut(QKeySequence(Qt::Key_F9));
    ToolButtonOpziSucc = nuovaAzione("ToolButtonOpziSucc");
    ToolButtonExit = nuovaAzione("ToolButtonExit");
    ToolButtonDatiSucc = nuovaAzione("ToolButtonDatiSucc");
    ToolButtonDatiFormNorm = nuovaAzione("ToolButtonDatiFormNorm");
    ToolButtonDatiCoefCombi = nuovaAzione("ToolButtonDatiCoefCombi");
    ToolbuttonDatiCondiz = nuovaAzione("ToolbuttonDatiCondiz");
    ToolButtonElabCombi = nuovaAzione("ToolButtonElabCombi");
    ToolButtonElabEsporta = nuovaAzione("ToolButtonElabEsporta");
    ToolButtonElabApplica = nuovaAzione("ToolButtonElabApplica");
    ToolButtonRisulInSucc = nuovaAzione("ToolButtonRisulInSucc");
    ToolButtonRis = nuovaAzione("ToolButtonRis");
    ToolButtonRelaz = nuovaAzione("ToolButtonRelaz");
    // The "in sequence" key works with its bar hidden too.
    addAction(ToolButtonDatiCalcSucc);
}

// Handlers, one per menu; each item is connected once.
void TFulcra2::collegaComandi()
{
    // Each action is listed under the menu whose handler runs it. A tool button goes in the same
    // list as the menu item that shares its Tag, so both reach the same command.
    const std::pair<MenuFulcra, std::vector<QAction *>> gruppi[] = {
        {MenuFulcra::File,
         {MnFileNew, MnFileOpen, MnFileSave, MnFileSaveAs, MnFileGui, MnFileExit, ToolButtonNew, ToolButtonOpen,
          ToolButtonSave, ToolButtonExit}},
        {MenuFulcra::Dati,
         {MnDatiInSucc, MnDatiFormNorm, MnDatiCoefCombi, MnDatiCondiz, MnDatiCreazLavoro, MnDatiGui, ToolButtonDatiSucc,
          ToolButtonDatiFormNorm, ToolButtonDatiCoefCombi, ToolbuttonDatiCondiz}},
        {MenuFulcra::Elabora,
         {MnElabCombi, MnElabEsporta, MnElabApplica, MnElabGui, ToolButtonElabCombi, ToolButtonElabEsporta,
          ToolButtonElabApplica}},
        {MenuFulcra::Risultati,
         {MnRisulInSucc, MnRisulVediRis, MnRisulRelaz, MnRisulGui, ToolButtonRisulInSucc, ToolButtonRis,
          ToolButtonRelaz}},
        {MenuFulcra::Utilita,
         {MnUtilZippa, MnUtilUnZippa, MnUtilElim, MnUtilCalc, MnUtilEdit, MnUtilApriDirInst, MnUtilApriDirLav,
          MnUtilGui}},
        {MenuFulcra::Opzioni, {MnOpziSucc, MnOpziConf, MnOpziRel, MnTBPersonalizza, MnOpziGui, ToolButtonOpziSucc}},
        {MenuFulcra::Temi, {MnTBTemiVoci.begin(), MnTBTemiVoci.end()}},
        {MenuFulcra::InSuccessione, {ToolButtonDatiCalcSucc}},
    };
    for (const auto &[menu, voci] : gruppi)
        for (QAction *a : voci)
            connect(a, &QAction::triggered, this, [this, m = menu, a] { comandoDaVoce(m, a); });
    // The Reopen items all go to the File handler; the Tag that aggiornaRiapri gives each one
    // tells which recent job to open.
    for (QAction *a : MnFileReOpen)
        connect(a, &QAction::triggered, this, [this, a] { comandoDaVoce(MenuFulcra::File, a); });
}

void TFulcra2::creaMenu()
{
    QMenuBar *barra = menuBar();
    barra->setObjectName(QStringLiteral("BarraMenu"));
    auto menu = [&](const char *nome) {
        // Menus start without titles; impostaTestiMenu sets them.
        auto *m = barra->addMenu(QString());
        m->setObjectName(QLatin1String(nome));
        return m;
    };
    MnFile = menu("MnFile");
    MnFile->addAction(MnFileNew);
    MnFile->addAction(MnFileOpen);
    // The Reopen submenu holds the same eleven actions as the Open button's drop-down, so one
    // update serves both.
    MnFileReOpenMenu = MnFile->addMenu(QString());
    MnFileReOpenMenu->setObjectName(QStringLiteral("MnFileReOpen"));
    for (QAction *a : MnFileReOpen)
        MnFileReOpenMenu->addAction(a);
    MnFile->addAction(MnFileSave);
    MnFile->addAction(MnFileSaveAs);
    MnFile->addSeparator();
    MnFile->addAction(MnFileGui);
    MnFile->addSeparator();
    MnFile->addAction(MnFileExit);

    MnDati = menu("MnDati");
    MnDati->addAction(MnDatiInSucc);
    MnDati->addSeparator();
    MnDati->addActions({MnDatiFormNorm, MnDatiCoefCombi, MnDatiCondiz});
    MnDati->addSeparator();
    MnDati->addAction(MnDatiCreazLavoro);
    MnDati->addSeparator();
    MnDati->addAction(MnDatiGui);

    MnElab = menu("MnElab");
    MnElab->addActions({MnElabCombi, MnElabEsporta, MnElabApplica});
    MnElab->addSeparator();
    MnElab->addAction(MnElabGui);

    MnRisul = menu("MnRisul");
    MnRisul->addActions({MnRisulInSucc, MnRisulVediRis, MnRisulRelaz});
    MnRisul->addSeparator();
    MnRisul->addAction(MnRisulGui);

    MnUtilita = menu("MnUtilita");
    MnUtilita->addActions({MnUtilZippa, MnUtilUnZippa, MnUtilElim});
    MnUtilita->addSeparator();
    MnUtilita->addActions({MnUtilCalc, MnUtilEdit});
    MnUtilita->addSeparator();
    MnUtilita->addActions({MnUtilApriDirInst, MnUtilApriDirLav});
    MnUtilita->addSeparator();
    MnUtilita->addAction(MnUtilGui);

    MnOpzi = menu("MnOpzi");
    MnOpzi->addAction(MnOpziSucc);
    MnOpzi->addSeparator();
    MnOpzi->addActions({MnOpziConf, MnOpziRel});
    // The tool-bar submenu sits inside the Options menu: customizing first, then the disabled
    // themes label, then the four theme items.
    MnToolBars = MnOpzi->addMenu(QString());
    MnToolBars->setObjectName(QStringLiteral("MnToolBars"));
    MnToolBars->addAction(MnTBPersonalizza);
    MnToolBars->addSeparator();
    MnToolBars->addAction(MnTBTemi);
    for (QAction *a : MnTBTemiVoci)
        MnToolBars->addAction(a);
    MnOpzi->addSeparator();
    MnOpzi->addAction(MnOpziGui);

    MnHelp = menu("MnHelp");
    // creaMenuHelp fills the Help menu and returns its items; either help button in the result may
    // be null.
    m_vociHelp = creaMenuHelp(MnHelp, this);
}

void TFulcra2::creaBarre()
{
    auto barra = [&](const char *nome) {
        // QMainWindow::saveState and restoreState find tool bars by object name, so renaming one
        // loses its saved place in fulcra4.tbr.
        auto *b = addToolBar(QString());
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    BarraStandard = barra("BarraStandard");
    BarraStandard->addActions({ToolButtonNew, ToolButtonOpen, ToolButtonSave});
    BarraStandard->addSeparator();
    BarraStandard->addActions({ToolButtonDatiCalcSucc, ToolButtonOpziSucc});
    BarraStandard->addSeparator();
    // A help button that creaMenuHelp did not make is left out of the bar.
    if (m_vociHelp.ToolButtonWebHome)
        BarraStandard->addAction(m_vociHelp.ToolButtonWebHome);
    if (m_vociHelp.ToolButtonHelpSomm)
        BarraStandard->addAction(m_vociHelp.ToolButtonHelpSomm);
    BarraStandard->addSeparator();
    BarraStandard->addAction(ToolButtonExit);

    // The Open button drops down the recent jobs.
    m_menuBottoneApri = new QMenu(this);
    m_menuBottoneApri->setObjectName(QStringLiteral("dxBarPopupMenu1"));
    for (QAction *a : MnFileReOpen)
        m_menuBottoneApri->addAction(a);
    // qobject_cast yields null when the bar has no tool button for Open; the drop-down is then
    // left out.
    if (auto *b = qobject_cast<QToolButton *>(BarraStandard->widgetForAction(ToolButtonOpen))) {
        b->setMenu(m_menuBottoneApri);
        // A click on the button opens a job; its arrow drops down the recent jobs.
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }

    BarraDati = barra("BarraDati");
    BarraDati->addActions({ToolButtonDatiSucc, ToolButtonDatiFormNorm, ToolButtonDatiCoefCombi, ToolbuttonDatiCondiz});
    BarraElabora = barra("BarraElabora");
    BarraElabora->addActions({ToolButtonElabCombi, ToolButtonElabEsporta, ToolButtonElabApplica});
    BarraRisultati = barra("BarraRisultati");
    BarraRisultati->addActions({ToolButtonRisulInSucc, ToolButtonRis, ToolButtonRelaz});
}

void TFulcra2::creaBarraStato()
{
    // Panel 0 is the bar's message (hints, the auto-save text); panel 1 is
    // kept, hidden, 200 pixels wide on the right.
    QStatusBar *barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar"));
    StatusPanel1 = new QLabel(barra);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setFixedWidth(200);
    StatusPanel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    barra->addPermanentWidget(StatusPanel1);
    StatusPanel1->hide();
}

void TFulcra2::impostaTestiMenu()
{
    // Bar names; the menu bar is "Barra Menù" (20081).
    BarraStandard->setWindowTitle(testoQ(20082));
    BarraDati->setWindowTitle(testoQ(20083));
    BarraElabora->setWindowTitle(testoQ(20084));
    BarraRisultati->setWindowTitle(testoQ(20085));

    // The menus and the standard bar.
    impostaVoce(20091, MnFile->menuAction(), 0, true);
    impostaVoceMenu(20093, MnFileNew, ToolButtonNew, 101, true);
    impostaVoceMenu(20095, MnFileOpen, ToolButtonOpen, 102, true);
    impostaVoce(20097, MnFileReOpenMenu->menuAction(), 103, true);
    impostaVoceMenu(20099, MnFileSave, ToolButtonSave, 104, true);
    impostaVoce(20101, MnFileSaveAs, 105, true);
    impostaVoce(20103, MnFileGui, 106, true);
    impostaVoceMenu(20105, MnFileExit, ToolButtonExit, 107, true);
    impostaVoce(20112, ToolButtonDatiCalcSucc, 211, true);
    // The recent list is read only after the Reopen actions exist, so that aggiornaRiapri has
    // items to fill.
    m_lavoro.leggiListPrec();
    aggiornaRiapri();

    impostaVoce(20119, MnDati->menuAction(), 0, true);
    impostaVoceMenu(20121, MnDatiInSucc, ToolButtonDatiSucc, 321, true);
    impostaVoceMenu(20123, MnDatiFormNorm, ToolButtonDatiFormNorm, 322, true);
    impostaVoceMenu(20125, MnDatiCoefCombi, ToolButtonDatiCoefCombi, 323, true);
    impostaVoceMenu(20127, MnDatiCondiz, ToolbuttonDatiCondiz, 324, true);
    impostaVoce(10581, MnDatiCreazLavoro, 325, true);
    // Every menu's last item uses the same text id, 20103, with its own Tag.
    impostaVoce(20103, MnDatiGui, 326, true);

    impostaVoce(20134, MnElab->menuAction(), 0, true);
    impostaVoceMenu(20136, MnElabCombi, ToolButtonElabCombi, 330, true);
    impostaVoceMenu(20138, MnElabEsporta, ToolButtonElabEsporta, 331, false);
    impostaVoceMenu(20140, MnElabApplica, ToolButtonElabApplica, 332, true);
    impostaVoce(20103, MnElabGui, 335, true);

    impostaVoce(20147, MnRisul->menuAction(), 0, true);
    impostaVoceMenu(20149, MnRisulInSucc, ToolButtonRisulInSucc, 501, false);
    impostaVoceMenu(20151, MnRisulVediRis, ToolButtonRis, 502, false);
    impostaVoceMenu(20153, MnRisulRelaz, ToolButtonRelaz, 503, true);
    impostaVoce(20103, MnRisulGui, 506, true);

    impostaVoce(10588, MnUtilita->menuAction(), 0, true);
    impostaVoce(10594, MnUtilZippa, 550, true);
    impostaVoce(10596, MnUtilUnZippa, 551, true);
    impostaVoce(10606, MnUtilElim, 552, true);
    // Without a calculator on this computer the item is hidden.
    impostaVoce(10608, MnUtilCalc, 553, !primoProgrammaDisponibile(kCalcolatrici).isEmpty());
    impostaVoce(10610, MnUtilEdit, 554, true);
    impostaVoce(10614, MnUtilApriDirInst, 556, true);
    impostaVoce(10616, MnUtilApriDirLav, 557, true);
    impostaVoce(20103, MnUtilGui, 558, true);

    impostaVoce(20164, MnOpzi->menuAction(), 0, true);
    impostaVoceMenu(20166, MnOpziSucc, ToolButtonOpziSucc, 651, true);
    impostaVoce(20168, MnOpziConf, 654, true);
    impostaVoce(20176, MnOpziRel, 661, true);
    impostaVoce(10675, MnToolBars->menuAction(), 0, true);
    impostaVoce(10677, MnTBPersonalizza, 662, true);
    impostaVoce(10679, MnTBTemi, 0, true);
    MnTBTemi->setEnabled(false);
    // The four theme items carry Tags 0 to 3, in the order of MnTBTemiVoci.
    impostaVoce(10681, MnTBTemiVoci[0], 0, true);
    impostaVoce(10683, MnTBTemiVoci[1], 1, true);
    impostaVoce(10685, MnTBTemiVoci[2], 2, true);
    impostaVoce(10687, MnTBTemiVoci[3], 3, true);
    impostaVoce(20103, MnOpziGui, 663, true);

    // Items that are never shown still carry their Tags.
    const std::pair<QAction *, int> nascoste[] = {{MnElabEsporta, 331}, {ToolButtonElabEsporta, 331},
                                                  {MnRisulInSucc, 501}, {ToolButtonRisulInSucc, 501},
                                                  {MnRisulVediRis, 502}, {ToolButtonRis, 502}};
    for (const auto &[a, tag] : nascoste)
        a->setData(tag);
    // QAction::isVisible reports the action's own flag, so this branch is taken when no calculator
    // was found and the item was hidden.
    if (!MnUtilCalc->isVisible())
        MnUtilCalc->setData(553);

    // The Help menu got its texts from creaMenuHelp.
    MnHelp->setTitle(QStringLiteral("&?"));
}

// The order matters: personalizzaBarre matches TDlgBarre's visibility list to these bars by index.
QList<QToolBar *> TFulcra2::barreStrumenti() const { return {BarraStandard, BarraDati, BarraElabora, BarraRisultati}; }

std::string TFulcra2::fileBarre() { return cartellaConfigurazioneUtente() + "fulcra4.tbr"; }

void TFulcra2::salvaBarre()
{
    // The layout is written only when assicuraDir returns 1; on any other result nothing is
    // written and nothing is reported.
    if (assicuraDir(cartellaConfigurazioneUtente()) != 1)
        return;
    const QByteArray stato = saveState(kVersioneBarre);
    // On a failed write the error is shown with the file's path.
    if (!scriviFileSicuro(fileBarre(), std::string_view(stato.constData(), std::size_t(stato.size()))))
        msgErroreId(10317, fileBarre());
}

void TFulcra2::ripristinaBarre()
{
    std::string dati;
    // Nothing is restored when the read fails; the limit passed is 1 << 20, that is 1048576 bytes.
    if (!readWholeFile(fileBarre(), dati, nullptr, std::size_t(1) << 20))
        return;
    // A layout that cannot be read leaves the bars as they were built.
    restoreState(QByteArray(dati.data(), qsizetype(dati.size())), kVersioneBarre);
}

// ---- start-up and shutdown ----

void TFulcra2::applicaPosizioneSalvata()
{
    // Reads the DIMWIN section of fulcra.ini, which salvaPosizione writes.
    const ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
    // The window was designed maximized: that is the state without a saved one.
    const int stato = statoFinestraValido(ini.leggiIntero("DIMWIN", "Winstato", FINESTRA_INGRANDITA),
                                          FINESTRA_INGRANDITA);
    // Only a normal window takes the saved place and size; the current geometry fills any key that
    // is missing.
    if (stato == FINESTRA_NORMALE) {
        const QRect g = geometry();
        PosizioneDlg p;
        // "x" holds the top edge and "y" the left one.
        p.top = ini.leggiIntero("DIMWIN", "x", g.y());
        p.left = ini.leggiIntero("DIMWIN", "y", g.x());
        p.height = ini.leggiIntero("DIMWIN", "cy", g.height());
        p.width = ini.leggiIntero("DIMWIN", "cx", g.width());
        // The saved rectangle is checked against the areas of the screens now present before it is
        // used.
        correggiPosizioneFinestra(p, areeSchermi());
        // setGeometry takes left and top first; p keeps them apart from the ini's swapped keys.
        setGeometry(p.left, p.top, p.width, p.height);
        showNormal();
    } else if (stato == FINESTRA_RIDOTTA) {
        showMinimized();
    } else {
        showMaximized();
    }
}

// Writes the keys that applicaPosizioneSalvata reads, with the same swap: "x" gets the top edge
// and "y" the left one.
void TFulcra2::salvaPosizione()
{
    if (assicuraDir(cartellaConfigurazioneUtente()) != 1)
        return;
    ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
    // Minimized is tested first, so a window that is both minimized and maximized is stored as
    // minimized.
    const int stato = isMinimized() ? FINESTRA_RIDOTTA : isMaximized() ? FINESTRA_INGRANDITA : FINESTRA_NORMALE;
    ini.scriviIntero("DIMWIN", "Winstato", stato);
    // For a minimized or maximized window only Winstato changes, so the last normal geometry stays
    // in the file.
    if (stato != FINESTRA_NORMALE)
        return;
    const QRect g = geometry();
    ini.scriviIntero("DIMWIN", "x", g.y());
    ini.scriviIntero("DIMWIN", "y", g.x());
    ini.scriviIntero("DIMWIN", "cy", g.height());
    ini.scriviIntero("DIMWIN", "cx", g.width());
}

void TFulcra2::avvia()
{
    // The body runs once; any later call returns at once.
    if (m_avviata)
        return;
    m_avviata = true;
    applicaPosizioneSalvata();
    // The job starts with the document given to the constructor.
    m_lavoro.avvio(m_documento);
    applicaTema(m_lavoro.contesto().opzioni().tema);
    // The next banner tick runs the update reminder.
    m_controlloAggiornamenti = true;
    TimerBanner->start();
}

void TFulcra2::closeEvent(QCloseEvent *e)
{
    // Once a close has gone through, any further close event is accepted without asking again.
    if (m_chiusa) {
        e->accept();
        return;
    }
    // The backup must end before the save question, since the job's files may still be zipping.
    attendiBackupAllaChiusura();
    // A modified job is saved or left by the user's choice; Cancel, or a
    // save that failed, keeps the program running.
    if (m_lavoro.avviato() && !m_lavoro.chiediSalvataggio()) {
        e->ignore();
        return;
    }
    // The timers stop first, so no auto-save, reminder or queued open starts while the job closes.
    TimerBackup->stop();
    TimerBanner->stop();
    // Jobs handed over and not opened yet are left.
    m_timerConsegne->stop();
    m_consegne.clear();
    // The position and the bars are stored before the job's chiusura runs.
    salvaPosizione();
    salvaBarre();
    if (m_lavoro.avviato())
        m_lavoro.chiusura();
    m_chiusa = true;
    e->accept();
}

// The end of the program waits for a backup under way (and those queued
// behind it), and says so: the job's files must all be in the zip before
// the program lets them go.
void TFulcra2::attendiBackupAllaChiusura()
{
    if (!m_lavoro.backupInCorso())
        return;
    // repaint draws the message at once, since the window does not come back to its event loop
    // until attendiBackup returns.
    statusBar()->showMessage(testoQ(20740));
    statusBar()->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_lavoro.attendiBackup();
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
}

// ---- commands ----

bool TFulcra2::comandoMenu(MenuFulcra menu, int tag)
{
    // While the guard lives, the auto-save, the reminder and handed-over jobs see that a command
    // is running and wait.
    ComandoInCorso inCorso(m_comandiInCorso);
    const bool noto = eseguiComando(menu, tag, *this);
    // File commands may replace or change the job, so the window is repainted after them.
    if (menu == MenuFulcra::File)
        update();
    return noto;
}

void TFulcra2::comandoDaVoce(MenuFulcra menu, QAction *voce) { comandoMenu(menu, tagVoce(voce)); }

// ---- jobs handed over by a second start ----

void TFulcra2::accodaConsegna(const std::string &documento)
{
    // After the window has closed, a handed-over job is dropped.
    if (m_chiusa)
        return;
    // The window comes forward even for an empty path, which only raises it.
    portaInPrimoPiano();
    if (documento.empty())
        return;
    m_consegne.push_back(documento);
    // When consegnaEseguibile refuses now (job not started, a modal dialog open, a command or an
    // auto-save under way), a notice naming the job stays in the status bar.
    if (!consegnaEseguibile(m_avviata && m_lavoro.avviato(), QApplication::activeModalWidget() != nullptr,
                            m_comandiInCorso, m_tickInCorso)) {
        m_avvisoConsegna = QStringLiteral("Il lavoro %1 sarà aperto appena chiusa la finestra in uso.")
                               .arg(QString::fromStdString(documento));
        statusBar()->showMessage(m_avvisoConsegna);
    }
    // A first try runs from the event loop (singleShot 0), then the timer tries every 300 ms until
    // the queue is empty.
    m_timerConsegne->start();
    QTimer::singleShot(0, this, &TFulcra2::eseguiConsegne);
}

void TFulcra2::eseguiConsegne()
{
    while (!m_consegne.empty() && !m_chiusa) {
        // One refusal ends the loop; the jobs left stay queued in order.
        if (!consegnaEseguibile(m_avviata && m_lavoro.avviato(), QApplication::activeModalWidget() != nullptr,
                                m_comandiInCorso, m_tickInCorso))
            return; // the timer tries again
        // The path is copied before pop_front, which would destroy the element front() refers to.
        const std::string documento = m_consegne.front();
        m_consegne.pop_front();
        {
            // The Open command with the path: the save question first.
            ComandoInCorso inCorso(m_comandiInCorso);
            // If the timer fires inside a dialog that apriLavoro opens, the count makes that tick
            // find a command running, so no second open starts.
            m_lavoro.apriLavoro(documento);
        }
        update();
        portaInPrimoPiano();
    }
    // The notice is cleared only if the bar still shows it, so a later message is not wiped.
    m_timerConsegne->stop();
    if (!m_avvisoConsegna.isEmpty() && statusBar()->currentMessage() == m_avvisoConsegna)
        statusBar()->clearMessage();
    m_avvisoConsegna.clear();
}

void TFulcra2::portaInPrimoPiano()
{
    // Only the minimized flag is cleared, so a window that was maximized comes back maximized.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!isVisible())
        return;
    raise();
    activateWindow();
    // A dialog the user is in stays in front of the window, with the focus.
    if (QWidget *dialogo = QApplication::activeModalWidget()) {
        dialogo->raise();
        dialogo->activateWindow();
    }
}

bool TFulcra2::eseguiOperazione(OperazioneFulcra operazione, int argomento)
{
    using Op = OperazioneFulcra;
    // Every operation returns true except InputOpzioniRelazione, which returns whether its dialog
    // gave 1; InputOpzioniDisegno does nothing.
    switch (operazione) {
    case Op::RiapriLavoro: m_lavoro.riapriLavoro(argomento); break;
    case Op::NuovoLavoro: m_lavoro.nuovoLavoro(); break;
    case Op::ApriLavoro: m_lavoro.apriLavoro(); break;
    case Op::SalvaLavoro: m_lavoro.comandoSalva(); break;
    case Op::SalvaLavoroConNome: m_lavoro.salvaLavoroConNome(false); break;
    case Op::Esci: close(); break;
    case Op::Guida: mostraGuida(argomento); break;
    case Op::InputDatiInSuccessione: inputDatiInSuccessione(); break;
    case Op::InputMetodoNormativa: inputMetodoNormativa(); break;
    case Op::InputTipologie: inputTipologie(); break;
    case Op::InputCondizioni: inputCondizioni(); break;
    case Op::DatiCreazLavoro: m_lavoro.datiCreazLavoro(); break;
    case Op::AggiornaStato: aggiornaStato(); break;
    case Op::AssegnaTipologie: m_lavoro.modello().condizioni.assegnaTipologie(); break;
    case Op::InputCombinazioni: inputCombinazioni(argomento); break;
    case Op::EsportaCombinazioni: esportaCombinazioni(); break;
    case Op::ValoriCaratteristici: valoriCaratteristici(); break;
    case Op::InputOpzioniRelazione: return m_lavoro.inputOpzioniRelazione() == 1;
    case Op::StampaRelazione: stampaRelazione(argomento); break;
    case Op::ZippaLavoro: m_lavoro.zippaLavoro(*m_dialoghiArchivio); break;
    case Op::UnZippaLavoro: m_lavoro.unZippaLavoro(*m_dialoghiArchivio); break;
    case Op::EliminaLavoro: m_lavoro.eliminaLavoro(); break;
    case Op::Calcolatrice: calcolatrice(); break;
    case Op::ApriEditor: m_lavoro.apriEditor(); break;
    case Op::ApriDirInst: m_lavoro.apriDirInst(); break;
    case Op::ApriDirLav: m_lavoro.apriDirLav(); break;
    case Op::InputOpzioniGenerali: m_lavoro.inputOpzioniGenerali(); break;
    case Op::InputOpzioniDisegno: break; // this program has no drawing options
    case Op::Ridisegna: update(); break;
    case Op::PersonalizzaBarre: personalizzaBarre(); break;
    case Op::ScriviConfigurazione: m_lavoro.scriviConfigurazione(); break;
    case Op::ImpostaTema: {
        // The options are copied, changed and set back as a whole; applicaTema then ignores a
        // theme outside 0 to 3.
        OpzioniProgramma opzioni = m_lavoro.contesto().opzioni();
        opzioni.tema = argomento;
        m_lavoro.contesto().impostaOpzioni(opzioni);
        applicaTema(argomento);
        break;
    }
    }
    return true;
}

void TFulcra2::inputDatiInSuccessione()
{
    // The order matters: the method and the code set which load types apply, and the load types
    // come before the conditions.
    inputMetodoNormativa();
    inputTipologie();
    inputCondizioni();
}

void TFulcra2::inputMetodoNormativa()
{
    // parametri is a reference, so after the dialog it shows the new values while the three copies
    // keep the old ones. For example, a method going from 1 to 2 raises the warning and opens the
    // load types.
    const ParametriLavoro &parametri = m_lavoro.contesto().parametri();
    const std::int32_t metodo = parametri.metodo;
    const std::int32_t normativa = parametri.normativa;
    const std::int32_t formula = parametri.formulaSismica;
    dlgTipoFormuleNorm();
    if (m_lavoro.modello().tipologie.contaElementi() == 0 || metodo != parametri.metodo ||
        normativa != parametri.normativa || formula != parametri.formulaSismica) {
        msgAttenzioneId(20033);
        inputTipologie();
    }
    // The model takes the method chosen, whether or not it changed.
    m_lavoro.impostaMetodoModello(parametri.metodo);
}

void TFulcra2::inputTipologie()
{
    m_lavoro.modello().tipologie.inputTipologie(false);
    // Load types the program adds are a change of the job like any other.
    if (m_lavoro.modello().tipologie.inserisciTipiSismici() > 0)
        m_lavoro.contesto().setDirty();
}

// The conditions editor on the job's conditions; on OK the model rebuilds
// them and re-aligns the combinations.
void TFulcra2::inputCondizioni() { m_lavoro.modello().condizioni.inputCondizioni(); }

void TFulcra2::dlgTipoFormuleNorm()
{
    TDlgTipoFormuleNorm d(m_lavoro.contesto(), this, &m_lavoro.modello().combinazioni);
    d.exec();
}

void TFulcra2::valoriCaratteristici()
{
    // With fewer than two conditions, for example one, an error is shown and the dialog does not
    // open.
    if (m_lavoro.modello().condizioni.contaElementi() < 2) {
        msgErroreId(20049);
        return;
    }
    dlgValoriCaratt();
}

void TFulcra2::calcolatrice()
{
    // The first calculator found on PATH, in the order of kCalcolatrici; nothing starts when none
    // is found or the job has no interface.
    const QString programma = primoProgrammaDisponibile(kCalcolatrici);
    if (!programma.isEmpty() && m_lavoro.interfaccia())
        m_lavoro.interfaccia()->avviaProgramma(programma.toStdString(), {});
}

void TFulcra2::personalizzaBarre()
{
    TDlgBarre d(this, barreStrumenti());
    if (d.exec() != QDialog::Accepted)
        return;
    // The reset to the built layout comes first, so the user's visibility choices apply on top of
    // it.
    if (d.ripristinoRichiesto())
        restoreState(m_barreIniziali, kVersioneBarre);
    const QList<bool> visibili = d.barreVisibili();
    const QList<QToolBar *> barre = barreStrumenti();
    // The loop stops at the shorter of the two lists.
    for (int i = 0; i < barre.size() && i < visibili.size(); ++i)
        barre[i]->setVisible(visibili[i]);
    // The layout is written after every accepted dialog.
    salvaBarre();
}

// The coefficients of the job's lists as a workbook in the work folder,
// opened with the desktop's application for it.
void TFulcra2::esportaCombinazioni()
{
    const ModelloLavoro &modello = m_lavoro.modello();
    const std::string uscita = m_lavoro.contesto().cartellaLavoro() + kFileEsportazioneExcel;
    // The workbook is made from the template at percorsoModelloXml plus the job's sheets; on a
    // false return nothing more is done.
    if (!esportaFogliXmlSegnalando(percorsoModelloXml(), uscita,
                                   fogliExcelLavoro(modello.combinazioni, modello.condizioni.contaElementi())))
        return;
    segnalaEsportazione({uscita});
    if (m_lavoro.interfaccia())
        m_lavoro.interfaccia()->apriConApplicazionePredefinita(uscita);
}

void TFulcra2::dlgValoriCaratt()
{
    TDlgValoriCaratt d(this, m_lavoro);
    d.exec();
}

// ---- the combination editor ----

void TFulcra2::inputCombinazioni(int argomento)
{
    ::inputCombinazioni(m_lavoro.modello(), argomento, m_finestraCombinazioni);
}

bool TFulcra2::dialogoCombinazioni(EditorCombinazioni &editor)
{
    // The combination commands are installed before exec, so they are in place while the dialog
    // runs; the result is true only on OK.
    TDlgCombiCarGlob2 dialogo(this, editor);
    installaComandiCombinazioni(dialogo, m_lavoro);
    return dialogo.exec() == QDialog::Accepted;
}

// The report of the job as "Relaz.rtf", opened with the configured editor.
// Its software line names the maker's web host only when one is
// configured: the default host is a placeholder.
void TFulcra2::stampaRelazione(int liste)
{
    const std::string &host = sitoProduttore().host;
    leggiVersioneProgramma();
    // A host equal to a default-built SitoProduttore's host becomes an empty string.
    // leggiVersioneProgramma runs first, before testoVersione builds the version text.
    m_relazione->impostaSoftware(host == SitoProduttore{}.host ? std::string() : host,
                                 std::string(ProgGen::kNomeBreve) + " " + testoVersione());
    // STAMPA_SLU_E_SLD prints only the SLU and SLD lists; any other value prints all of them.
    m_relazione->stampaRelazione(liste == STAMPA_SLU_E_SLD
                                     ? ListeRelazione::sole({DatiCombiGlob::SLU, DatiCombiGlob::SLD})
                                     : ListeRelazione::tutte());
}

// ---- the look ----

void TFulcra2::applicaTema(int tema)
{
    // The menu check moves only after a successful apply, so a failed or out-of-range theme leaves
    // the checked item as it was.
    if (tema < 0 || tema > 3 || !applicaStileTema(tema))
        return;
    MnTBTemiVoci[std::size_t(tema)]->setChecked(true);
}

// ---- what the job tells the window ----

void TFulcra2::applicaConfigurazione()
{
    // A zero or negative interval turns auto-save off.
    const std::int32_t minuti = m_lavoro.contesto().opzioni().minutiSalvataggio;
    if (minuti <= 0) {
        TimerBackup->stop();
        return;
    }
    // Minutes become milliseconds in 64 bits and are capped at 2147483647, the most an int holds.
    // For example, 10 minutes gives 600000 ms, while 40000 minutes would give 2400000000 and is
    // capped.
    TimerBackup->start(int(std::min<std::int64_t>(std::int64_t(minuti) * 60000, 2147483647)));
}

void TFulcra2::aggiornaStato() { update(); }

void TFulcra2::aggiornaRiapri()
{
    const auto voci = m_lavoro.vociRiapri();
    // Each entry's Tag is stored in the action's data, and it also picks the full path shown as
    // the status tip.
    for (std::size_t i = 0; i < voci.size(); ++i) {
        QAction *a = MnFileReOpen[i];
        a->setText(QString::fromStdString(voci[i].testo));
        a->setData(voci[i].tag);
        a->setVisible(voci[i].visibile);
        a->setEnabled(voci[i].abilitata);
        a->setStatusTip(QString::fromStdString(m_lavoro.recenti().voce(voci[i].tag)));
    }
}

void TFulcra2::impostaTitoloFinestra(const std::string &t)
{
    setWindowTitle(QString::fromStdString(t));
    // The mark follows the job's modified flag at the moment the title is set.
    setWindowModified(m_lavoro.contesto().modificato());
}

// The title's "[*]" becomes the desktop's unsaved-changes mark.
void TFulcra2::modificatoCambiato(bool m) { setWindowModified(m); }

// ---- timers ----

void TFulcra2::TimerBackupTimer()
{
    // Never in the middle of something else: start-up, a dialog (the
    // Save-as of an earlier tick among them), a command, an earlier tick.
    if (!m_lavoro.avviato() || m_tickInCorso || m_comandiInCorso > 0 || QApplication::activeModalWidget())
        return;
    // A job with no unsaved changes is not saved.
    if (!m_lavoro.contesto().isDirty())
        return;
    // The flag keeps handed-over jobs, the reminder and any later tick waiting while the save
    // runs.
    m_tickInCorso = true;
    const QString testo = testoQ(10283);
    // The text stays two seconds; the window is not held up meanwhile.
    statusBar()->showMessage(testo, 2000);
    // repaint draws the text at once, since the save runs on this thread before the event loop
    // comes back.
    statusBar()->repaint();
    m_lavoro.salvataggioAutomatico();
    m_tickInCorso = false;
}

void TFulcra2::TimerBannerTimer()
{
    // With the reminder already done, the timer just stops.
    if (!m_controlloAggiornamenti) {
        TimerBanner->stop();
        return;
    }
    // The question waits for a free moment (the next tick).
    if (QApplication::activeModalWidget() || m_comandiInCorso > 0 || m_tickInCorso)
        return;
    // The flag is cleared and the timer stopped before the check runs, so the reminder runs once
    // for each avvia.
    m_controlloAggiornamenti = false;
    TimerBanner->stop();
    int giorno = 0, mese = 0, anno = 0;
    // Reads the executable's file date; only the year goes to the reminder.
    dataFileEseguibile(giorno, mese, anno);
    // A missing browser is not reported.
    ControllaAggiornamenti(m_lavoro.contesto().cartellaProgramma(), m_orologio(),
                           sitoProduttore().host, anno,
                           [](const std::string &u) { apriCollegamento(QString::fromStdString(u)); });
}
