#pragma once
// The main window: the menu bar, the four toolbars, the status bar and the
// work area with the program's logo. It owns the open job (LavoroFulcra,
// for the whole run) and shows it: the job tells it of its title, reopen
// items, options and changes (VistaLavoro). Every item carries its Tag;
// each menu's handler looks the Tag up in the command table
// (shell/ComandiFulcra.h) and runs its steps here (eseguiOperazione), on
// the job or on the window. Two timers drive the auto-save and the update
// reminder. A job handed over by a second start of the program waits for
// a free moment and is then opened as the Open command opens it.
//
// Start-up (avvia): the saved window placement, the window shown, then the
// start-up sequence of the job (configuration, leftover untitled job, the
// given or last job), the theme, and the reminder due. Closing asks to
// save a modified job; once accepted, the window state goes into
// "fulcra.ini", the bars' layout into "fulcra4.tbr" and the marker
// "chiusura.ok" is deleted.

#include "base/gui/GuidaQt.h"
#include "editors/InputCombinazioni.h"
#include "jobs/LavoroFulcra.h"
#include "jobs/VistaLavoro.h"
#include "shell/ComandiFulcra.h"
#include "shell/gui/FinestreLavoroQt.h"
#include "shell/gui/MenuHelp.h"

#include <QMainWindow>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class EditorCombinazioni;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTimer;
class OutComb;
class QToolBar;
class SuggerimentiBarraStato;

// What the main window uses of the world around it that a test may give
// in its place; each part left empty is the program's own.
struct AmbienteFinestra
{
    // The combination editor's window, modal on the editor, true on OK.
    FinestraCombinazioni finestraCombinazioni;
    // The windows of the archive and restore commands (the job lifecycle's
    // windows are set with lavoro().impostaInterfaccia).
    DialoghiArchivio *dialoghiArchivio = nullptr;
    // Today in days since 30 December 1899: the update reminder's clock.
    std::function<double()> orologio;
};

class TFulcra2 : public QMainWindow, public VistaLavoro, public EsecutoreComandi
{
    Q_OBJECT
public:
    // `documento`: the job named on the command line (absolute), or empty
    // for the last job. `cartellaProgramma`: the program folder, empty for
    // the one start-up uses (cartellaProgrammaFulcra).
    explicit TFulcra2(const std::string &documento = {}, const std::string &cartellaProgramma = {},
                      QWidget *parent = nullptr, AmbienteFinestra ambiente = {});
    ~TFulcra2() override;

    // The open job.
    LavoroFulcra &lavoro() { return m_lavoro; }
    const LavoroFulcra &lavoro() const { return m_lavoro; }

    // The first show with the start-up sequence; runs once.
    void avvia();

    // Runs the item `tag` of a menu as its handler does; false when no item
    // of that menu carries the Tag.
    bool comandoMenu(MenuFulcra menu, int tag);

    // A job handed over by a second start (empty: none): the window comes
    // to the front and, once no dialog, command or auto-save is under way,
    // opens it as the Open command does (the save question first). Jobs
    // handed over meanwhile wait in their order.
    void accodaConsegna(const std::string &documento);

    // ---- timers ----
    // The auto-save tick: saves and backs up a modified job, never before
    // start-up has finished, while a modal window is open, while a command
    // runs, or while an earlier tick is still at work.
    void TimerBackupTimer();
    // The banner tick: the first one after start-up runs the reminder
    // (put off while a modal window is open).
    void TimerBannerTimer();

    // ---- the look ----
    // Themes 0..3: the style of the bars and the theme's item checked;
    // other values change nothing.
    void applicaTema(int tema);

    // ---- what the job tells the window ----
    // The auto-save timer set from the options.
    void applicaConfigurazione() override;
    void aggiornaStato() override;
    void aggiornaRiapri() override;
    void impostaTitoloFinestra(const std::string &titolo) override;
    void modificatoCambiato(bool modificato) override;

    // ---- the command table's operations, on the job or on the window ----
    bool eseguiOperazione(OperazioneFulcra operazione, int argomento) override;

    // ---- the guided commands ----
    // Method and code, load types, load conditions: each step runs
    // whatever the previous one answered.
    void inputDatiInSuccessione();
    // The method and code dialog; when the load types are empty or the
    // method, code or variant changed, warning 20033 and the load types.
    void inputMetodoNormativa();
    // The characteristic values, with at least two load conditions (else
    // error 20049).
    void valoriCaratteristici();
    // The load-type archive, then the seismic load types added.
    void inputTipologie();
    // The conditions editor (GestCondizioni2::inputCondizioni).
    void inputCondizioni();
    // Options > Toolbars > Customise.
    void personalizzaBarre();

    // ---- the bars ----
    QList<QToolBar *> barreStrumenti() const;
    // "fulcra4.tbr" in the configuration folder.
    static std::string fileBarre();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    // The spreadsheet export of the job's lists (its items are never shown).
    void esportaCombinazioni();
    void dlgValoriCaratt();         // the characteristic values
    void dlgTipoFormuleNorm();      // the method and code dialog
    // The report, written and opened; `liste` (ListeStampate) chooses the
    // lists it shows.
    void stampaRelazione(int liste);

    // The combination editor; `argomento` is handed to it unused.
    void inputCombinazioni(int argomento);
    // The program's combination editor dialog; true on OK.
    bool dialogoCombinazioni(EditorCombinazioni &editor);

    // Opens the waiting jobs while the window is free; else tries again.
    void eseguiConsegne();
    void portaInPrimoPiano();
    // At the close: waits for the job's backups, saying so on the status bar.
    void attendiBackupAllaChiusura();

    // Every item and tool button, connected to its menu's handler.
    void creaAzioni();
    QAction *nuovaAzione(const char *nome);
    void creaVociMenu();
    void creaVociTemi();
    void creaBottoniBarre();
    void collegaComandi();
    void creaMenu();
    void creaBarre();
    void creaBarraStato();
    void impostaTestiMenu();
    void comandoDaVoce(MenuFulcra menu, QAction *voce);
    void calcolatrice();
    // The saved window state and geometry, corrected against the screens.
    void applicaPosizioneSalvata();
    void salvaPosizione();
    void salvaBarre();
    void ripristinaBarre();

    // First: the window's parts that see the job go before it.
    LavoroFulcra m_lavoro;
    std::string m_documento;
    FinestreLavoroQt m_finestre;
    DialoghiArchivio *m_dialoghiArchivio;
    FinestraCombinazioni m_finestraCombinazioni;
    std::function<double()> m_orologio;
    std::unique_ptr<OutComb> m_relazione; // the report writer, for the whole run
    SuggerimentiBarraStato *m_suggerimenti = nullptr;
    QByteArray m_barreIniziali;
    bool m_avviata = false;
    bool m_controlloAggiornamenti = false;
    bool m_chiusa = false;
    bool m_tickInCorso = false;
    int m_comandiInCorso = 0;
    std::deque<std::string> m_consegne;
    QString m_avvisoConsegna; // the status line while a job waits
    QTimer *m_timerConsegne = nullptr;

    // Menus and items, named as the form names them.
    QMenu *MnFile, *MnDati, *MnElab, *MnRisul, *MnUtilita, *MnOpzi, *MnToolBars, *MnHelp;
    QMenu *MnFileReOpenMenu;
    QMenu *m_menuBottoneApri;
    QAction *MnFileNew, *MnFileOpen, *MnFileSave, *MnFileSaveAs, *MnFileGui, *MnFileExit;
    // The eleven reopen items (Tags 1..11), shared by the File menu's
    // submenu and the Open button's drop-down.
    std::array<QAction *, 11> MnFileReOpen{};
    QAction *MnDatiInSucc, *MnDatiFormNorm, *MnDatiCoefCombi, *MnDatiCondiz, *MnDatiCreazLavoro, *MnDatiGui;
    QAction *MnElabCombi, *MnElabEsporta, *MnElabApplica, *MnElabGui;
    QAction *MnRisulInSucc, *MnRisulVediRis, *MnRisulRelaz, *MnRisulGui;
    QAction *MnUtilZippa, *MnUtilUnZippa, *MnUtilElim, *MnUtilCalc, *MnUtilEdit, *MnUtilApriDirInst,
        *MnUtilApriDirLav, *MnUtilGui;
    QAction *MnOpziSucc, *MnOpziConf, *MnOpziRel, *MnTBPersonalizza, *MnTBTemi, *MnOpziGui;
    std::array<QAction *, 4> MnTBTemiVoci{}; // Win98, Flat, WinXP, Off2003
    QActionGroup *m_gruppoTemi;
    // Tool buttons.
    QAction *ToolButtonNew, *ToolButtonOpen, *ToolButtonSave, *ToolButtonExit, *ToolButtonDatiCalcSucc,
        *ToolButtonOpziSucc;
    QAction *ToolButtonDatiSucc, *ToolButtonDatiFormNorm, *ToolButtonDatiCoefCombi, *ToolbuttonDatiCondiz;
    QAction *ToolButtonElabCombi, *ToolButtonElabEsporta, *ToolButtonElabApplica;
    QAction *ToolButtonRisulInSucc, *ToolButtonRis, *ToolButtonRelaz;
    VociMenuHelp m_vociHelp;
    QToolBar *BarraStandard, *BarraDati, *BarraElabora, *BarraRisultati;
    QLabel *Image2;
    QLabel *StatusPanel1;
    QTimer *TimerBanner;
    QTimer *TimerBackup;
};
