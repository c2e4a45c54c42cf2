// The real main window, offscreen: start-up decisions, every item and its
// Tag, save with backup and notice, the timers, the options and their
// configuration file, the themes, the reopen list, the window's geometry,
// the bars' layout and the single running copy.
#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "base/gui/ProfiloIni.h"
#include "editors/gui/TDlgArchiviNew.h"
#include "editors/gui/TDlgCondizCar.h"
#include "editors/gui/TDlgTipoCondiz.h"
#include "editors/gui/TDlgTipoFormuleNorm.h"
#include "editors/gui/TDlgValoriCaratt.h"
#include "jobs/FileConfigurazione.h"
#include "model/ModelloLavoro.h"
#include "platform/RecordCodec.h"
#include "platform/gui/Lancio.h"
#include "shell/CollegamentiWeb.h"
#include "shell/ComandiFulcra.h"
#include "shell/PromemoriaAggiornamenti.h"
#include "shell/gui/AvvioFulcra.h"
#include "shell/gui/IconeBarre.h"
#include "shell/gui/TDlgBarre.h"
#include "shell/gui/TDlgConfC.h"
#include "shell/gui/TFulcra2.h"
#include "support/DialoghiArchivioFinti.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/SuModale.h"

#include <QActionGroup>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <map>
#include <optional>
#include <set>

namespace {

// Converts std::string to QString. The paths in this file are kept as std::string and are
// converted here for Qt calls.
QString q(const std::string &s) { return QString::fromStdString(s); }

bool esiste(const std::string &p) { return QFileInfo::exists(q(p)); }

// Returns an empty array when the file cannot be opened, so a missing file reads as empty content.
QByteArray leggi(const std::string &p)
{
    QFile f(q(p));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the folders on the path first, then replaces any earlier content of the file with dati.
void scrivi(const std::string &p, const QByteArray &dati)
{
    QDir().mkpath(QFileInfo(q(p)).absolutePath());
    QFile f(q(p));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

// Every file and folder under a folder with its content.
std::map<QString, QByteArray> fotografia(const QString &radice)
{
    // Keys are full paths, and hidden entries are included. Folders map to '<dir>' and files that
    // cannot be opened to '?'. Two snapshots are equal only if the same entries exist with the
    // same bytes.
    std::map<QString, QByteArray> f;
    QDirIterator it(radice, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile file(p);
        f[p] = QFileInfo(p).isDir() ? QByteArray("<dir>") : (file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return f;
}

// Gives the name(argument) form that FinestraProva records and nomiPassi lists, so recorded and
// expected steps compare as plain strings.
std::string nomeOp(OperazioneFulcra op, int argomento)
{
    return std::string(nomeOperazione(op)) + "(" + std::to_string(argomento) + ")";
}

// Empty when passiComando has no steps for the menu and Tag. Otherwise, that item's expected
// operations in order.
std::vector<std::string> nomiPassi(MenuFulcra menu, int tag)
{
    std::vector<std::string> v;
    if (const auto passi = passiComando(menu, tag))
        for (const auto &p : *passi)
            v.push_back(nomeOp(p.operazione, p.argomento));
    return v;
}

// The main window with its operations recorded; `soloRegistra` keeps them
// from running. The conditions and combination editors are recorded in
// `finestreRegistrate` instead of being shown.
class FinestraProva : public TFulcra2
{
public:
    // The combination editor is not shown: it is recorded and answered.
    explicit FinestraProva(const std::string &documento = {}, DialoghiArchivio *dialoghi = nullptr,
                           std::function<double()> orologio = {})
        : TFulcra2(documento, {}, nullptr,
                   AmbienteFinestra{[this](EditorCombinazioni &) {
                                        // Records the call and answers with okCombinazioni. The
                                        // member is read when the editor is called, so a test can
                                        // change the answer between commands.
                                        finestreRegistrate.emplace_back("finestraCombinazioni");
                                        return okCombinazioni;
                                    },
                                    dialoghi, std::move(orologio)})
    {
    }
    bool soloRegistra = false;
    // The combination editor's answer: OK (with nothing changed) or Cancel.
    bool okCombinazioni = false;
    // Every operation asked of the window, in name(argument) form and in call order, whether or
    // not it ran.
    std::vector<std::string> operazioni;
    // Editors asked to open, in order: 'finestraCombinazioni' from this class, 'inputCondizioni'
    // from the conditions editor that nuova() sets up.
    std::vector<std::string> finestreRegistrate;

    // Records each operation first. With soloRegistra it reports success without running anything,
    // so menu items can be triggered without opening dialogs.
    bool eseguiOperazione(OperazioneFulcra op, int argomento) override
    {
        operazioni.push_back(nomeOp(op, argomento));
        return soloRegistra ? true : TFulcra2::eseguiOperazione(op, argomento);
    }
};

// A part of the window by its object name.
template<typename T> T *parte(const QObject &finestra, const char *nome)
{
    // Finds a child of any type by its object name. The check is made through Q_ASSERT.
    T *p = finestra.findChild<T *>(QLatin1String(nome));
    Q_ASSERT(p);
    return p;
}

// Two load conditions on the first two load types.
void dueCondizioni(ModelloLavoro &m)
{
    // Conditions get ids 1 and 2 and names C1 and C2, each on the load type at the same position
    // of tipologie. Both positions must already exist.
    for (int i = 1; i <= 2; ++i) {
        auto k = m.condizioni.nuovaCondizione();
        k->setId(i);
        k->setNome("C" + std::to_string(i));
        k->nomeTipo = m.tipologie.elementoInPosizione(i)->nome();
        m.condizioni.insertEl(std::move(k));
    }
    // Called once, after both conditions are inserted.
    m.condizioni.assegnaTipologie();
}

// Presses a button of the modal dialog of type T as soon as it is open.
template<typename T> void premiSuModale(const char *bottone)
{
    // The name is copied into the lambda because the callback runs later, when the dialog is open.
    // If the dialog has no button of that name, nothing happens.
    const QString nome = QString::fromLatin1(bottone);
    suModale<T>([nome](T *d) {
        if (auto *b = d->template findChild<QPushButton *>(nome))
            b->click();
    });
}

// The question the banner timer's update reminder asks. Tests look for it among the recorded
// messages.
const char *kDomandaAggiornamenti =
    "Sono passati oltre 30 giorni dall'ultimo controllo; vuoi vedere se il programma è stato aggiornato?";

} // namespace

// Every slot runs in a fresh temporary tree made by init(), with fresh fakes for messages, job
// windows and archive dialogs. Windows are built through nuova(), avviata() or conLavoro(), which
// wire those fakes in.
class TestTFulcra2 : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Recorded message boxes and notices. rispondi sets the answer to the next question.
    std::unique_ptr<MessaggiRegistrati> m;
    // Fake job interface. It records calls (chiamate, avvii, salvataggi), takes Save-as names from
    // fileDaSalvare, and lets tests edit options through modificaGenerali and modificaRelazione.
    std::unique_ptr<InterfacciaLavoroFinta> finestre;
    // Fake archive dialogs. They give the zip to write or open and the target folder, and record
    // each call's title.
    std::unique_ptr<DialoghiArchivioFinti> dialoghi;

    // Root of the temporary tree. prog() falls under XDG_DATA_HOME and config() under
    // XDG_CONFIG_HOME, as init() sets them.
    std::string radice() const { return m_dir->path().toStdString() + "/"; }
    std::string prog() const { return radice() + "data/fulcra/"; }
    std::string config() const { return radice() + "config/fulcra/"; }
    std::string lavori() const { return radice() + "lavori/"; }
    // The untitled job's file, which start-up creates in the program folder.
    std::string senzanome() const { return prog() + "Senzanome.cmb"; }

    // Builds a window wired to the fakes but not started. The optional clock replaces the date the
    // update reminder uses.
    std::unique_ptr<FinestraProva> nuova(const std::string &documento = {}, std::function<double()> orologio = {})
    {
        auto w = std::make_unique<FinestraProva>(documento, dialoghi.get(), std::move(orologio));
        w->lavoro().impostaInterfaccia(finestre.get());
        // The conditions editor is recorded, not opened.
        w->lavoro().modelloLavoro().condizioni.impostaEditorCondizioni(
            [p = w.get()](GestCondizioni2 &, std::vector<DatiCondizione> &) {
                // Records the call and answers false.
                p->finestreRegistrate.emplace_back("inputCondizioni");
                return false;
            });
        return w;
    }
    // nuova() followed by avvia(), the start-up that asks options when needed and opens the last
    // or given job.
    std::unique_ptr<FinestraProva> avviata(const std::string &documento = {})
    {
        auto w = nuova(documento);
        w->avvia();
        return w;
    }
    // A started window with the named job `nome` saved in the jobs folder.
    std::unique_ptr<FinestraProva> conLavoro(const std::string &nome)
    {
        // Saves the job under the given name through the fake Save-as, then clears the messages,
        // so a test sees only its own.
        auto w = avviata();
        finestre->fileDaSalvare.push_back(lavori() + nome + ".cmb");
        w->lavoro().salvaLavoroConNome(false);
        m->svuota();
        return w;
    }
    // A configuration on disk, so start-up opens no options dialog.
    void configurazioneScritta(int minuti = 10)
    {
        // Defaults from configurazioneDefault, with only the auto-save minutes changed.
        OpzioniProgramma o;
        configurazioneDefault(o);
        o.minutiSalvataggio = minuti;
        QDir().mkpath(q(prog()));
        QVERIFY(scriviFileConfigurazione(prog() + "Dati_cfg.cm2", o));
    }
    // Reads back what the program wrote. The result of leggiFileConfigurazione is not checked, so
    // on failure the options come back as constructed.
    OpzioniProgramma configurazioneSuDisco()
    {
        OpzioniProgramma o;
        leggiFileConfigurazione(prog() + "Dati_cfg.cm2", o);
        return o;
    }
    // Like parte, but for actions. qFatal ends the run and names the missing item.
    QAction *voce(QWidget &w, const char *nome)
    {
        QAction *a = w.findChild<QAction *>(QLatin1String(nome));
        if (!a)
            qFatal("missing item %s", nome);
        return a;
    }

private slots:
    // Each test gets a new temporary folder, and the data and config homes are pointed into it, so
    // the program's files and ini files stay inside the test tree. The fakes are rebuilt too.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        ::setenv("XDG_DATA_HOME", (m_dir->path() + "/data").toUtf8().constData(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_dir->path() + "/config").toUtf8().constData(), 1);
        QDir().mkpath(q(lavori()));
        m = std::make_unique<MessaggiRegistrati>();
        finestre = std::make_unique<InterfacciaLavoroFinta>();
        dialoghi = std::make_unique<DialoghiArchivioFinti>();
    }
    // Destroyed in reverse order of creation, the temporary folder last.
    void cleanup()
    {
        dialoghi.reset();
        finestre.reset();
        m.reset();
        m_dir.reset();
    }

    // ---- start-up ----

    void firstStartAsksTheOptionsAndCreatesTheUntitledJob()
    {
        // With no configuration on disk, start-up asks the general options and then the report
        // options. These lambdas play the user's edits, which must reach Dati_cfg.cm2.
        finestre->modificaGenerali = [](OpzioniProgramma &o) { o.minutiSalvataggio = 7; };
        finestre->modificaRelazione = [](OpzioniProgramma &o) { o.righeIntestazione[0] = "Studio Rossi"; };
        auto w = avviata();
        QCOMPARE(finestre->chiamate, (std::vector<std::string>{"opzioniGenerali", "opzioniRelazione"}));
        const OpzioniProgramma o = configurazioneSuDisco();
        QCOMPARE(o.minutiSalvataggio, 7);
        QCOMPARE(q(o.righeIntestazione[0]), QStringLiteral("Studio Rossi"));
        // The backup timer runs every minutiSalvataggio minutes, so 7 gives 7 × 60000 = 420000 ms.
        // The banner timer is set to 50000 ms.
        QVERIFY(parte<QTimer>(*w, "TimerBackup")->isActive());
        QCOMPARE(parte<QTimer>(*w, "TimerBackup")->interval(), 7 * 60000);
        QVERIFY(parte<QTimer>(*w, "TimerBanner")->isActive());
        QCOMPARE(parte<QTimer>(*w, "TimerBanner")->interval(), 50000);

        QCOMPARE(q(w->lavoro().percorsoDocumento()), q(senzanome()));
        QVERIFY(esiste(senzanome()));
        QVERIFY(esiste(prog() + "Senzanome.lav/dati.cm2"));
        // chiusura.ok exists while the program runs and is removed on a normal close. Finding it
        // at start-up marks an abnormal end, as the tests below use.
        QVERIFY(esiste(prog() + "chiusura.ok"));
        QVERIFY(w->isVisible());
        QVERIFY(w->isMaximized());
        // The untitled job by its name, without the program's own folder;
        // its changes marked as the desktop marks them.
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Senzanome[*] - FULCRA - Ver. ")));
        QVERIFY(!w->isWindowModified());
        w->lavoro().contesto().setDirty();
        QVERIFY(w->isWindowModified());
        w->lavoro().contesto().clearDirty();
        QVERIFY(!w->isWindowModified());
        QVERIFY(m->messaggi.empty());

        QVERIFY(w->close());
        QVERIFY(!esiste(prog() + "chiusura.ok"));
        QVERIFY(!esiste(senzanome()));
        // After closing the maximized window, Winstato holds 2.
        QCOMPARE(ProfiloIni::configurazione("fulcra.ini").leggiIntero("DIMWIN", "Winstato", -1), 2);
        // Closing writes the bars' layout file.
        QVERIFY(esiste(TFulcra2::fileBarre()));
    }

    // The bars' layout cannot be written at the close (a folder in its
    // place): the user is told.
    void aLayoutThatCannotBeWrittenIsTold()
    {
        auto w = avviata();
        // A subfolder under fileBarre() turns that path into a folder, so the layout file cannot
        // be written at the close.
        QVERIFY(QDir().mkpath(QString::fromStdString(TFulcra2::fileBarre() + "/cartella")));
        // Clears start-up messages, so only the close's error is looked for.
        m->svuota();
        QVERIFY(w->close());
        QVERIFY(m->contiene("Impossibile scrivere il file: " + TFulcra2::fileBarre()));
    }

    void theLastJobIsReopenedAfterANormalEnd()
    {
        auto w = conLavoro("ponte");
        QVERIFY(w->close());
        w.reset();
        auto w2 = avviata();
        QCOMPARE(q(w2->lavoro().percorsoDocumento()), q(lavori() + "ponte.cmb"));
        QVERIFY(m->messaggi.empty());
        // The same form as at the first start: the job's name and folder.
        const QString cartella = q(lavori()).chopped(1);
        QVERIFY(w2->windowTitle().startsWith(QStringLiteral("ponte[*] (") + cartella + QStringLiteral(") - FULCRA - Ver. ")));
        QVERIFY(w2->close());
    }

    void afterAnAbnormalEndAnUntitledJobStarts()
    {
        auto w = conLavoro("ponte");
        QVERIFY(w->close());
        w.reset();
        // The marker of a run that was killed: the last job waits, and the
        // user is told which it is.
        scrivi(prog() + "chiusura.ok", {});
        auto w2 = avviata();
        QCOMPARE(q(w2->lavoro().percorsoDocumento()), q(senzanome()));
        QCOMPARE(m->messaggi.size(), std::size_t(1));
        QVERIFY(m->contiene("L'ultima esecuzione del programma non si è conclusa normalmente: il lavoro " + lavori() +
                            "ponte.cmb non è stato riaperto."));
        QVERIFY(esiste(prog() + "chiusura.ok"));
        QVERIFY(esiste(lavori() + "ponte.lav/dati.cm2")); // the last job is left alone
        QVERIFY(w2->close());
        QVERIFY(!esiste(prog() + "chiusura.ok"));
    }

    void afterAnAbnormalEndTheCommandLineJobIsOpened()
    {
        auto w = conLavoro("ponte");
        QVERIFY(w->close());
        w.reset();
        // Killed; then the job is opened from the file manager.
        scrivi(prog() + "chiusura.ok", {});
        auto w2 = avviata(lavori() + "ponte.cmb");
        QCOMPARE(q(w2->lavoro().percorsoDocumento()), q(lavori() + "ponte.cmb"));
        QVERIFY(m->messaggi.empty());
        QVERIFY(esiste(prog() + "chiusura.ok"));
        QVERIFY(w2->close());
        QVERIFY(!esiste(prog() + "chiusura.ok"));
    }

    void theCommandLineJobIsOpened()
    {
        auto w = conLavoro("ponte");
        // Saving as 'trave' makes it the last job, so opening 'ponte' shows that the command line
        // wins over the last job.
        finestre->fileDaSalvare.push_back(lavori() + "trave.cmb");
        QVERIFY(w->lavoro().salvaLavoroConNome(false));
        QVERIFY(w->close());
        w.reset();
        // The last job is "trave"; the command line names "ponte".
        auto w2 = avviata(lavori() + "ponte.cmb");
        QCOMPARE(q(w2->lavoro().percorsoDocumento()), q(lavori() + "ponte.cmb"));
        QVERIFY(w2->close());
        w2.reset();
        // A command-line job that does not exist: an untitled job, no message.
        auto w3 = avviata(lavori() + "manca.cmb");
        QCOMPARE(q(w3->lavoro().percorsoDocumento()), q(senzanome()));
        QVERIFY(m->messaggi.empty());
        QVERIFY(w3->close());
    }

    // Each row either overwrites the job record with the given bytes or, when empty, removes it,
    // and names the warning expected at start-up.
    void anUnreadableJobGivesItsWarningAndAnUntitledJob_data()
    {
        QTest::addColumn<QByteArray>("datiCm2"); // empty: the file is missing
        QTest::addColumn<QString>("avviso");
        QTest::newRow("later version") << (QByteArray("\x00\x00\x00\x40", 4) + QByteArray(80, '\0'))
                                       << QStringLiteral("Dati appartenenti ad una versione successiva. Installare la "
                                                         "versione aggiornata.");
        QTest::newRow("short record") << QByteArray("\x00\x00\x80\x3f", 4)
                                      << QStringLiteral("Dati non validi od appartenenti ad una versione precedente");
        QTest::newRow("missing record") << QByteArray()
                                        << QStringLiteral("Dati mancanti o impossibili da leggere. Controllare che "
                                                          "tutti i dati siano nella cartella di lavoro.");
    }
    void anUnreadableJobGivesItsWarningAndAnUntitledJob()
    {
        QFETCH(QByteArray, datiCm2);
        QFETCH(QString, avviso);
        auto w = conLavoro("ponte");
        QVERIFY(w->close());
        w.reset();
        const std::string record = lavori() + "ponte.lav/dati.cm2";
        // The empty row removes the record instead of writing an empty file.
        if (datiCm2.isEmpty())
            QFile::remove(q(record));
        else
            scrivi(record, datiCm2);
        // Snapshot of the jobs folder before start-up. Comparing it afterwards shows that the
        // failed open wrote nothing there.
        const auto prima = fotografia(q(lavori()));
        auto w2 = avviata();
        QVERIFY(m->contiene(avviso.toStdString()));
        QCOMPARE(q(w2->lavoro().percorsoDocumento()), q(senzanome()));
        QVERIFY(esiste(prog() + "Senzanome.lav/dati.cm2")); // saved at once
        QVERIFY(fotografia(q(lavori())) == prima);           // the job untouched
        QVERIFY(w2->close());
    }

    // ---- items and Tags ----

    void everyItemCarriesItsTagCaptionAndHandler()
    {
        // One row per menu item or tool button: object name, menu, Tag, and caption (nullptr for
        // items never shown).
        struct Voce
        {
            const char *nome;
            MenuFulcra menu;
            int tag;
            const char *testo; // nullptr: never shown
        };
        using M = MenuFulcra;
        const Voce voci[] = {
            {"MnFileNew", M::File, 101, "&Nuovo"},
            {"ToolButtonNew", M::File, 101, "&Nuovo"},
            {"MnFileOpen", M::File, 102, "&Apri..."},
            {"ToolButtonOpen", M::File, 102, "&Apri..."},
            {"MnFileSave", M::File, 104, "&Salva"},
            {"ToolButtonSave", M::File, 104, "&Salva"},
            {"MnFileSaveAs", M::File, 105, "Sal&va con nome..."},
            {"MnFileGui", M::File, 106, "&Guida"},
            {"MnFileExit", M::File, 107, "&Esci"},
            {"ToolButtonExit", M::File, 107, "&Esci"},
            {"MnDatiInSucc", M::Dati, 321, "&In successione..."},
            {"ToolButtonDatiSucc", M::Dati, 321, "&In successione..."},
            {"MnDatiFormNorm", M::Dati, 322, "&Formule normativa..."},
            {"ToolButtonDatiFormNorm", M::Dati, 322, "&Formule normativa..."},
            {"MnDatiCoefCombi", M::Dati, 323, "Tipologia di &carico..."},
            {"ToolButtonDatiCoefCombi", M::Dati, 323, "Tipologia di &carico..."},
            {"MnDatiCondiz", M::Dati, 324, "&Condizioni di carico..."},
            {"ToolbuttonDatiCondiz", M::Dati, 324, "&Condizioni di carico..."},
            {"MnDatiCreazLavoro", M::Dati, 325, "Informazioni sul la&voro..."},
            {"MnDatiGui", M::Dati, 326, "&Guida"},
            {"MnElabCombi", M::Elabora, 330, "&Combinazioni..."},
            {"ToolButtonElabCombi", M::Elabora, 330, "&Combinazioni..."},
            {"MnElabEsporta", M::Elabora, 331, nullptr},
            {"ToolButtonElabEsporta", M::Elabora, 331, nullptr},
            {"MnElabApplica", M::Elabora, 332, "&Applica a valori caratteristici..."},
            {"ToolButtonElabApplica", M::Elabora, 332, "&Applica a valori caratteristici..."},
            {"MnElabGui", M::Elabora, 335, "&Guida"},
            {"MnRisulInSucc", M::Risultati, 501, nullptr},
            {"ToolButtonRisulInSucc", M::Risultati, 501, nullptr},
            {"MnRisulVediRis", M::Risultati, 502, nullptr},
            {"ToolButtonRis", M::Risultati, 502, nullptr},
            {"MnRisulRelaz", M::Risultati, 503, "&Relazione di calcolo..."},
            {"ToolButtonRelaz", M::Risultati, 503, "&Relazione di calcolo..."},
            {"MnRisulGui", M::Risultati, 506, "&Guida"},
            {"MnUtilZippa", M::Utilita, 550, "&Archivia lavoro..."},
            {"MnUtilUnZippa", M::Utilita, 551, "&Apri lavoro archiviato..."},
            {"MnUtilElim", M::Utilita, 552, "Elimina &lavoro..."},
            {"MnUtilEdit", M::Utilita, 554, "Avvia E&ditor"},
            {"MnUtilApriDirInst", M::Utilita, 556, "Vedi cartella &installazione"},
            {"MnUtilApriDirLav", M::Utilita, 557, "Vedi cartella &lavoro corrente"},
            {"MnUtilGui", M::Utilita, 558, "&Guida"},
            {"MnOpziSucc", M::Opzioni, 651, "&In successione"},
            {"ToolButtonOpziSucc", M::Opzioni, 651, "&In successione"},
            {"MnOpziConf", M::Opzioni, 654, "&Opzioni generali..."},
            {"MnOpziRel", M::Opzioni, 661, "Opzioni &relazione..."},
            {"MnTBPersonalizza", M::Opzioni, 662, "&Personalizza..."},
            {"MnOpziGui", M::Opzioni, 663, "&Guida"},
            {"MnTBTemiWin98", M::Temi, 0, "Windows &Classico"},
            {"MnTBTemiFlat", M::Temi, 1, "&Windows .NET"},
            {"MnTBTemiWinXP", M::Temi, 2, "Windows &XP"},
            {"MnTBTemiOff2003", M::Temi, 3, "&Office"},
            {"ToolButtonDatiCalcSucc", M::InSuccessione, 211, "In &successione"},
        };
        configurazioneScritta();
        auto w = avviata();
        // Operations are recorded but not run, so triggering items opens no dialog.
        w->soloRegistra = true;
        std::set<std::pair<MenuFulcra, int>> raggiunti;
        // A shown item must run exactly the steps passiComando lists for its menu and Tag. A
        // hidden item must do nothing when triggered, yet comandoMenu still accepts its Tag.
        for (const Voce &v : voci) {
            QAction *a = voce(*w, v.nome);
            QCOMPARE(tagVoce(a), v.tag);
            w->operazioni.clear();
            if (v.testo) {
                QVERIFY2(a->isVisible() && a->isEnabled(), v.nome);
                QCOMPARE(a->text(), QString::fromUtf8(v.testo));
                a->trigger();
                QVERIFY2(w->operazioni == nomiPassi(v.menu, v.tag), v.nome);
            } else {
                QVERIFY2(!a->isVisible() && !a->isEnabled(), v.nome);
                a->trigger(); // a hidden item does nothing
                QVERIFY2(w->operazioni.empty(), v.nome);
                // The command exists even though its item is hidden.
                QVERIFY(w->comandoMenu(v.menu, v.tag));
            }
            raggiunti.insert({v.menu, v.tag});
        }
        // The calculator follows what this computer has.
        QAction *calc = voce(*w, "MnUtilCalc");
        // Only the calculator's Tag and key are checked, not whether it is visible.
        QCOMPARE(tagVoce(calc), 553);
        QCOMPARE(calc->shortcut(), QKeySequence(QStringLiteral("Ctrl+F1")));
        raggiunti.insert({M::Utilita, 553});
        // Every Tag of the table has an item, but 655 and 660 (none carries
        // them) and the reopen items (below).
        for (const auto &[menu, tag] : comandiNoti()) {
            if ((menu == M::Opzioni && (tag == 655 || tag == 660)) || (menu == M::File && tag <= 11))
                continue;
            QVERIFY2(raggiunti.count({menu, tag}), qPrintable(QString::number(tag)));
        }
        // An item of another menu's Tag is refused by this one.
        QVERIFY(!w->comandoMenu(M::Dati, 101));
        // Keys.
        QCOMPARE(voce(*w, "MnFileOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(voce(*w, "MnFileSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(voce(*w, "MnFileExit")->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
        QCOMPARE(voce(*w, "ToolButtonDatiCalcSucc")->shortcut(), QKeySequence(Qt::Key_F9));
        // Hints: the long part goes to the status bar.
        QCOMPARE(voce(*w, "MnFileOpen")->statusTip(), QStringLiteral("Apri un lavoro esistente"));
        QCOMPARE(voce(*w, "MnFileNew")->statusTip(), QStringLiteral("Crea un nuovo lavoro"));
        // The menus' titles.
        QCOMPARE(w->findChild<QMenu *>(QStringLiteral("MnFile"))->title(), QStringLiteral("&File"));
        QCOMPARE(w->findChild<QMenu *>(QStringLiteral("MnUtilita"))->title(), QStringLiteral("&Utilità"));
        QCOMPARE(w->findChild<QMenu *>(QStringLiteral("MnFileReOpen"))->title(), QStringLiteral("&Riapri..."));
        QCOMPARE(w->findChild<QMenu *>(QStringLiteral("MnToolBars"))->title(), QStringLiteral("&Barre degli strumenti"));
        // The bars and their names.
        QStringList nomi;
        for (QToolBar *b : w->barreStrumenti())
            nomi << b->windowTitle();
        QCOMPARE(nomi, (QStringList{QStringLiteral("Barra Standard"), QStringLiteral("Barra Dati"),
                                    QStringLiteral("Barra Elabora"), QStringLiteral("Barra Risultati")}));
        // The status panel exists with a width of 200 but is hidden.
        QVERIFY(parte<QLabel>(*w, "StatusPanel1")->isHidden());
        QCOMPARE(parte<QLabel>(*w, "StatusPanel1")->width(), 200);
        // Operations run again, so the close does its real work.
        w->soloRegistra = false;
        QVERIFY(w->close());
    }

    void theToolButtonsShowTooltipsAndIconsOfTheirOwn()
    {
        // The program's own drawings: no icon theme is searched.
        const QStringList percorsi = QIcon::themeSearchPaths();
        const QString tema = QIcon::themeName();
        // With no search paths, no theme icon can be found, so every button must show the
        // program's own picture.
        QIcon::setThemeSearchPaths({});
        configurazioneScritta();
        auto w = avviata();
        QList<QImage> immagini;
        QStringList nomi;
        for (QToolBar *b : w->barreStrumenti()) {
            for (QAction *a : b->actions()) {
                // Separators and hidden actions get no button to check.
                if (a->isSeparator() || !a->isVisible())
                    continue;
                auto *bottone = qobject_cast<QToolButton *>(b->widgetForAction(a));
                QVERIFY(bottone);
                const QString nome = a->objectName();
                // The part of the hint before the bar.
                QVERIFY2(!bottone->toolTip().isEmpty(), qPrintable(nome));
                // The button's tooltip is the action's suggerimentoBreve property, and no '|' may
                // be left in it.
                QCOMPARE(bottone->toolTip(), a->property("suggerimentoBreve").toString());
                QVERIFY2(!bottone->toolTip().contains(QLatin1Char('|')), qPrintable(nome));
                const QImage immagine = a->icon().pixmap(24, 24).toImage();
                QVERIFY2(!immagine.isNull(), qPrintable(nome));
                immagini << immagine;
                nomi << nome;
            }
        }
        // There are fifteen visible buttons over the four bars, and every pair of pictures must
        // differ, so no two commands share one.
        QCOMPARE(nomi.size(), 15);
        for (int i = 0; i < immagini.size(); ++i)
            for (int j = i + 1; j < immagini.size(); ++j)
                QVERIFY2(immagini[i] != immagini[j], qPrintable(nomi[i] + QStringLiteral(" = ") + nomi[j]));
        const std::pair<const char *, const char *> suggerimenti[] = {
            {"ToolButtonNew", "Nuovo"},
            {"ToolButtonOpziSucc", "Opzioni in successione"},
            {"ToolButtonRelaz", "Relazione di calcolo"},
            {"ToolButtonDatiCalcSucc", "In successione"},
            {"ToolButtonWebHome", "Collegati al sito"},
            {"ToolButtonHelpSomm", "Sommario guida"},
        };
        for (const auto &[nome, testo] : suggerimenti)
            QCOMPARE(voce(*w, nome)->toolTip(), QString::fromUtf8(testo));
        // The menu item shows its tool button's icon.
        QCOMPARE(voce(*w, "MnRisulRelaz")->icon().pixmap(24, 24).toImage(),
                 voce(*w, "ToolButtonRelaz")->icon().pixmap(24, 24).toImage());
        QVERIFY(w->close());

        // With a theme that has the standard icon, the theme's is shown.
        QTemporaryDir temi;
        // A minimal icon theme: one fixed 24-pixel folder holding a red document-new.png.
        QDir(temi.path()).mkpath(QStringLiteral("prova/24x24/actions"));
        scrivi(temi.filePath(QStringLiteral("prova/index.theme")).toStdString(),
               "[Icon Theme]\nName=prova\nDirectories=24x24/actions\n\n[24x24/actions]\nSize=24\nType=Fixed\n");
        QImage rosso(24, 24, QImage::Format_ARGB32);
        rosso.fill(Qt::red);
        QVERIFY(rosso.save(temi.filePath(QStringLiteral("prova/24x24/actions/document-new.png"))));
        QIcon::setThemeSearchPaths({temi.path()});
        QIcon::setThemeName(QStringLiteral("prova"));
        // ToolButtonNew maps to the standard name document-new. Its menu item then gets the
        // theme's red picture, checked at the centre pixel.
        QCOMPARE(iconaComandoQt("ToolButtonNew").name(), QStringLiteral("document-new"));
        QCOMPARE(iconaComandoQt("MnFileNew").pixmap(24, 24).toImage().pixelColor(12, 12), QColor(Qt::red));
        // A command without a standard name keeps the program's drawing.
        QVERIFY(iconaComandoQt("ToolbuttonDatiCondiz").name().isEmpty());
        QVERIFY(!iconaComandoQt("ToolbuttonDatiCondiz").pixmap(24, 24).isNull());
        // Restores the global theme settings for later tests.
        QIcon::setThemeName(tema);
        QIcon::setThemeSearchPaths(percorsi);
    }

    void theReopenItemsAreInTheFileMenuAndTheOpenButton()
    {
        auto w = conLavoro("a");
        finestre->fileDaSalvare.push_back(lavori() + "b.cmb");
        QVERIFY(w->lavoro().salvaLavoroConNome(false));
        // The open job ("b") is not offered; "a" is item 2 (entry 2 of the list).
        const QList<QAction *> azioni = parte<QMenu>(*w, "MnFileReOpen")->actions();
        // Eleven reopen actions, of which only azioni[1] is visible. Its caption numbers it 1,
        // while its Tag is 2, its entry in the list.
        QCOMPARE(azioni.size(), 11);
        QVERIFY(!azioni[0]->isVisible());
        QVERIFY(azioni[1]->isVisible());
        QCOMPARE(azioni[1]->text(), QStringLiteral("&1) ") + q(lavori() + "a.cmb"));
        QCOMPARE(tagVoce(azioni[1]), 2);
        for (qsizetype i = 2; i < azioni.size(); ++i)
            QVERIFY(!azioni[i]->isVisible());
        // The same action is also in the Open button's drop-down menu, dxBarPopupMenu1.
        QVERIFY(parte<QMenu>(*w, "dxBarPopupMenu1")->actions().contains(azioni[1]));
        auto *bottone = qobject_cast<QToolButton *>(
            w->barreStrumenti()[0]->widgetForAction(voce(*w, "ToolButtonOpen")));
        QVERIFY(bottone);
        QCOMPARE(bottone->menu(), parte<QMenu>(*w, "dxBarPopupMenu1"));
        // Choosing it opens "a".
        azioni[1]->trigger();
        QCOMPARE(q(w->lavoro().percorsoDocumento()), q(lavori() + "a.cmb"));
        QVERIFY(w->close());
    }

    // The window's conditions command opens the conditions dialog on its
    // own job, and what the dialog's OK hands back becomes the job's
    // conditions.
    void theWindowsConditionsEditorChangesItsJob()
    {
        // Built directly, not through nuova(), so inputCondizioni opens the real conditions
        // dialog, which suModale drives.
        FinestraProva w;
        ModelloLavoro &mod = w.lavoro().modelloLavoro();
        for (const char *nome : {"G1", "G2"}) {
            auto t = mod.tipologie.nuovoTipo();
            // Each new id is one more than the number of types already present.
            t->setId(mod.tipologie.contaElementi() + 1);
            t->setNome(nome);
            mod.tipologie.insertEl(std::move(t));
        }
        dueCondizioni(mod);
        // Cleared so the dirty check at the end shows that the dialog's OK marked the job
        // modified.
        w.lavoro().contesto().clearDirty();
        bool aperto = false;
        suModale<TDlgCondizCar>([&aperto](TDlgCondizCar *d) {
            aperto = true;
            // Moving row 2 up puts C2 before C1, the order checked after OK.
            d->impostaRigaCorrente(2);
            d->SpeedButtonUpClick();
            d->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
        });
        w.inputCondizioni();
        QVERIFY(aperto);
        QCOMPARE(mod.condizioni.nomi(), (std::vector<std::string>{"C2", "C1"}));
        QVERIFY(w.lavoro().contesto().isDirty());
    }

    void theCommandsReachTheirOperations()
    {
        configurazioneScritta();
        auto w = avviata();
        // Method and code: its dialog; OK without a change opens nothing more.
        premiSuModale<TDlgTipoFormuleNorm>("ButtonOk");
        w->comandoMenu(MenuFulcra::Dati, 322);
        QVERIFY(w->finestreRegistrate.empty());
        QVERIFY(!w->lavoro().contesto().isDirty());
        // With no conditions, 324 opens the recorded conditions editor. 330 refuses with the
        // two-conditions message before any combination editor opens.
        w->comandoMenu(MenuFulcra::Dati, 324);
        w->comandoMenu(MenuFulcra::Elabora, 330);
        QCOMPARE(w->finestreRegistrate, std::vector<std::string>{"inputCondizioni"});
        // The combination editor needs two conditions.
        QVERIFY(m->contiene("Inserire almeno due condizioni di carico."));
        m->svuota();
        // The hidden spreadsheet export: the workbook in the work folder,
        // handed to the desktop.
        finestre->avvii.clear();
        w->comandoMenu(MenuFulcra::Elabora, 331);
        // The export writes risultExcell.xml in the work folder and asks the desktop to open it.
        // The fake records this as 'apri ' plus the path.
        QCOMPARE(finestre->avvii, std::vector<std::string>{"apri " + w->lavoro().contesto().cartellaLavoro() + "risultExcell.xml"});
        QVERIFY(QFile::exists(q(w->lavoro().contesto().cartellaLavoro() + "risultExcell.xml")));
        // Characteristic values need two conditions.
        w->finestreRegistrate.clear();
        w->comandoMenu(MenuFulcra::Elabora, 332);
        QVERIFY(m->contiene("Inserire almeno due condizioni di carico."));
        QVERIFY(w->finestreRegistrate.empty());
        // With two conditions, 332 opens its dialog. The callback checks that it got both and
        // rejects it.
        dueCondizioni(w->lavoro().modello());
        m->svuota();
        bool aperto = false;
        suModale<TDlgValoriCaratt>([&](TDlgValoriCaratt *d) {
            aperto = d->valori().numCondizioni() == 2;
            d->reject();
        });
        w->comandoMenu(MenuFulcra::Elabora, 332);
        QVERIFY(aperto);
        QVERIFY(m->messaggi.empty());
        QVERIFY(w->finestreRegistrate.empty());
        // The report: only after OK in its options, which are written; then
        // "Relaz.rtf" in the work folder, handed to the desktop.
        const std::string relazione = w->lavoro().contesto().cartellaLavoro() + "Relaz.rtf";
        w->finestreRegistrate.clear();
        finestre->avvii.clear();
        // Before modificaRelazione is set, the report options are not confirmed, so no report is
        // written and nothing is opened.
        w->comandoMenu(MenuFulcra::Risultati, 503);
        QVERIFY(!QFile::exists(q(relazione)));
        QVERIFY(finestre->avvii.empty());
        finestre->modificaRelazione = [](OpzioniProgramma &o) { o.righeIntestazione[1] = "Committente"; };
        w->comandoMenu(MenuFulcra::Risultati, 503);
        QVERIFY(w->finestreRegistrate.empty());
        QCOMPARE(q(configurazioneSuDisco().righeIntestazione[1]), QStringLiteral("Committente"));
        QCOMPARE(finestre->avvii, std::vector<std::string>{"apri " + relazione});
        QVERIFY(leggi(relazione).startsWith("{\\rtf1"));
        QVERIFY(leggi(relazione).contains("Committente"));
        QVERIFY(m->messaggi.empty());
        // The software line: the program and its version while the web host
        // is the placeholder default; the host once one is configured.
        QVERIFY(leggi(relazione).contains("Software: Fulcra Ver."));
        QVERIFY(!leggi(relazione).contains("fulcra.example"));
        // The producer site is global. It is kept, changed for one report, and put back.
        const SitoProduttore sito = sitoProduttore();
        SitoProduttore studio = sito;
        studio.host = "www.studio-rossi.it";
        impostaSitoProduttore(studio);
        w->comandoMenu(MenuFulcra::Risultati, 503);
        impostaSitoProduttore(sito);
        QVERIFY(leggi(relazione).contains("Software: www.studio-rossi.it "));
        finestre->avvii.clear();
        // F9: every step, whatever the one before did: method and code
        // (Cancel), the load-type archive, the conditions and combination
        // editors (recorded), the characteristic values, and the report,
        // written and opened.
        w->finestreRegistrate.clear();
        finestre->avvii.clear();
        // Each handler arms the one for the dialog F9 opens next, then closes its own: method and
        // code with reject, the archive with Chiudi, the characteristic values with reject.
        suModale<TDlgTipoFormuleNorm>([](TDlgTipoFormuleNorm *d) {
            suModale<TDlgArchiviNew>([](TDlgArchiviNew *a) {
                suModale<TDlgValoriCaratt>([](TDlgValoriCaratt *v) { v->reject(); });
                a->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"))->click();
            });
            d->reject();
        });
        w->comandoMenu(MenuFulcra::InSuccessione, 211);
        // Both editors are still recorded after method and code was cancelled, so each step runs
        // whatever the one before did.
        QCOMPARE(w->finestreRegistrate, (std::vector<std::string>{"inputCondizioni", "finestraCombinazioni"}));
        QCOMPARE(finestre->avvii, std::vector<std::string>{"apri " + relazione});
        // Load types: the archive manager on the job's load types; the
        // seismic ones are there, nothing is added.
        w->lavoro().contesto().clearDirty();
        int righe = 0;
        suModale<TDlgArchiviNew>([&righe](TDlgArchiviNew *d) {
            righe = d->griglia()->rowCount();
            d->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"))->click();
        });
        w->comandoMenu(MenuFulcra::Dati, 323);
        // The grid shows one row more than the job's load types.
        QCOMPARE(righe, w->lavoro().modello().tipologie.contaElementi() + 1);
        // Only opening and closing the archive leaves the job unmodified.
        QVERIFY(!w->lavoro().contesto().isDirty());
        // Job information through its dialog.
        finestre->confermaDatiCreazione = true;
        // The fake confirms the job-information dialog and sets this author, which must reach
        // datiCreazione and mark the job modified.
        finestre->nuovoAutore = "Ing. Bianchi";
        w->comandoMenu(MenuFulcra::Dati, 325);
        QVERIFY(w->lavoro().contesto().isDirty());
        QCOMPARE(q(w->lavoro().datiCreazione().autore), QStringLiteral("Ing. Bianchi"));
        // The folders open on the desktop.
        finestre->avvii.clear();
        w->comandoMenu(MenuFulcra::Utilita, 556);
        w->comandoMenu(MenuFulcra::Utilita, 557);
        QCOMPARE(finestre->avvii, (std::vector<std::string>{"apri " + prog(), "apri " + w->lavoro().contesto().cartellaLavoro()}));
        // The job is modified by now. No to the save question lets the close go on without saving.
        m->rispondi(IDNO);
        QVERIFY(w->close());
    }

    // F9 keeps every list of the job, after OK and after Cancel in the
    // combination editor; its report shows the SLU and SLD lists only; a
    // save after it writes every list as it was.
    void theSequenceKeepsEveryListAndReportsSluAndSld()
    {
        configurazioneScritta();
        auto w = conLavoro("ponte");
        ModelloLavoro &modello = w->lavoro().modello();
        dueCondizioni(modello);
        // Four combinations in every list, each with coefficient 1 plus the list's index, for
        // example 1.0 in list 0 and 2.0 in list 1.
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l) {
            GestCombinazioni2 &lista = modello.combinazioni.lista(l);
            for (int k = 1; k <= 4; ++k)
                lista.setCoeff(lista.inserisci(k), 0, 1.0 + l);
        }
        QVERIFY(w->lavoro().salvaLavoro());
        QVERIFY(!w->lavoro().contesto().isDirty());
        const std::string relazione = w->lavoro().contesto().cartellaLavoro() + "Relaz.rtf";
        // Cancel first, then OK, from the combination editor. After each, every list still has
        // four entries and the job is unmodified.
        for (const bool ok : {false, true}) {
            w->okCombinazioni = ok;
            w->finestreRegistrate.clear();
            suModale<TDlgTipoFormuleNorm>([](TDlgTipoFormuleNorm *d) {
                suModale<TDlgArchiviNew>([](TDlgArchiviNew *a) {
                    suModale<TDlgValoriCaratt>([](TDlgValoriCaratt *v) { v->reject(); });
                    a->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"))->click();
                });
                d->reject();
            });
            w->comandoMenu(MenuFulcra::InSuccessione, 211);
            QCOMPARE(w->finestreRegistrate, (std::vector<std::string>{"inputCondizioni", "finestraCombinazioni"}));
            for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
                QCOMPARE(modello.combinazioni.lista(l).contaElementi(), 4);
            QVERIFY(!w->lavoro().contesto().isDirty());
            const QByteArray testo = leggi(relazione);
            QVERIFY(testo.contains("Combinazioni SLU: 4"));
            QVERIFY(testo.contains("Combinazioni SLD: 4"));
            for (const char *altra : {"Combinazioni SLE", "Combinazioni SLU Eccezionali"})
                QVERIFY2(!testo.contains(altra), altra);
            // Removed so the next round shows that its own report was written.
            QFile::remove(q(relazione));
        }
        // The report command shows every list.
        finestre->modificaRelazione = [](OpzioniProgramma &) {};
        // The empty edit confirms the report options, so 503 writes a report that shows every
        // list.
        w->comandoMenu(MenuFulcra::Risultati, 503);
        QVERIFY(leggi(relazione).contains("Combinazioni SLE Rare: 4"));
        QVERIFY(leggi(relazione).contains("Combinazioni SLU Eccezionali: 4"));
        // Saved and opened again: every list as it was.
        w->lavoro().contesto().setDirty();
        QVERIFY(w->lavoro().salvaLavoro());
        QVERIFY(w->close());
        w.reset();
        // After the normal close, the restart reopens ponte, the last job, with all four lists
        // read back.
        auto w2 = avviata();
        QCOMPARE(q(w2->lavoro().percorsoDocumento()), q(lavori() + "ponte.cmb"));
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
            QCOMPARE(w2->lavoro().modello().combinazioni.lista(l).contaElementi(), 4);
        QVERIFY(w2->close());
    }

    void aChangeOfMethodOpensTheLoadTypes()
    {
        configurazioneScritta();
        auto w = avviata();
        w->lavoro().contesto().clearDirty();
        // Allowable stresses: warning 20033, then the archive manager, in
        // which the user deletes the seismic type Ex; closing it brings Ex back.
        suModale<TDlgTipoFormuleNorm>([](TDlgTipoFormuleNorm *d) {
            suModale<TDlgArchiviNew>([](TDlgArchiviNew *a) {
                // Row 0 is skipped, and the loop keeps the last row whose first cell reads Ex.
                int riga = 0;
                for (int r = 1; r < a->griglia()->rowCount(); ++r)
                    if (a->griglia()->item(r, 0)->text() == QStringLiteral("Ex"))
                        riga = r;
                QVERIFY(riga > 0);
                // Allowable stresses: six columns.
                QCOMPARE(a->griglia()->columnCount(), 6);
                // Column 1 of the Ex row is selected, then Elimina is clicked. The IDYES set
                // before the command answers its confirmation.
                a->griglia()->setCurrentCell(riga, 1);
                a->findChild<QPushButton *>(QStringLiteral("ButtonElim"))->click();
                a->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"))->click();
            });
            d->findChild<QRadioButton *>(QStringLiteral("RadioButtonTA"))->click();
            d->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
        });
        m->rispondi(IDYES); // delete the selected load type
        w->comandoMenu(MenuFulcra::Dati, 322);
        QVERIFY(m->contiene("Metodo di calcolo o normativa modificati, potrebbe essere necessario modificare la "
                            "seguente tabella dei coefficienti."));
        QCOMPARE(w->lavoro().contesto().parametri().metodo, std::int32_t(TENSIONI_AMMISSIBILI));
        QCOMPARE(w->lavoro().modello().combinazioni.metodo(), std::int32_t(TENSIONI_AMMISSIBILI));
        // After the archive closes, exactly one CARICO_EX type is there, and both the parameters
        // and the combinations carry the new method.
        QCOMPARE(w->lavoro().modello().tipologie.contaTipo(CARICO_EX), 1);
        QVERIFY(w->lavoro().contesto().isDirty());
        // The load types' editor is the model's: New opens the one-type editor.
        w->lavoro().contesto().clearDirty();
        suModale<TDlgArchiviNew>([](TDlgArchiviNew *a) {
            suModale<TDlgTipoCondiz>([](TDlgTipoCondiz *e) {
                // The new type gets the name Qneve, which cercaTipo must then find.
                e->EditNome()->setText(QStringLiteral("Qneve"));
                e->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
            });
            a->findChild<QPushButton *>(QStringLiteral("ButtonNew"))->click();
            a->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"))->click();
        });
        w->comandoMenu(MenuFulcra::Dati, 323);
        QVERIFY(w->lavoro().modello().tipologie.cercaTipo("Qneve"));
        QVERIFY(w->lavoro().contesto().isDirty());
        m->rispondi(IDNO);
        QVERIFY(w->close());
    }

    void archiveAndRestoreGoThroughTheirDialogs()
    {
        auto w = conLavoro("ponte");
        // The fake Save dialog names the zip that 550 must write.
        dialoghi->fileDaSalvare = lavori() + "ponte.zip";
        QVERIFY(w->comandoMenu(MenuFulcra::Utilita, 550));
        QVERIFY(esiste(lavori() + "ponte.zip"));
        QCOMPARE(q(dialoghi->chiamate.at(0).titolo), QStringLiteral("Archivia lavoro"));
        QDir().mkpath(q(radice() + "altrove/"));
        // Restoring asks for the zip and a target folder. The job then opens from that folder, and
        // the title shows the folder without its trailing slash.
        dialoghi->fileDaAprire = lavori() + "ponte.zip";
        dialoghi->cartella = radice() + "altrove/";
        QVERIFY(w->comandoMenu(MenuFulcra::Utilita, 551));
        QCOMPARE(q(w->lavoro().percorsoDocumento()), q(radice() + "altrove/ponte.cmb"));
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("ponte[*] (") + q(radice() + "altrove") + QStringLiteral(")")));
        QVERIFY(w->close());
    }

    // ---- save ----

    void saveMakesTheBackupAndShowsTheNotice()
    {
        auto w = conLavoro("ponte");
        // setDirty is mirrored in the window-modified flag behind the title's [*].
        w->lavoro().contesto().setDirty();
        QVERIFY(w->isWindowModified());
        voce(*w, "MnFileSave")->trigger();
        QVERIFY(!w->lavoro().contesto().isDirty());
        QVERIFY(!w->isWindowModified());
        // The backup is zipped on a worker; the notice follows its end.
        QTRY_COMPARE(m->conta(MessaggioRegistrato::Avviso), std::size_t(1));
        QVERIFY(esiste(lavori() + "ponte.lav/Backup/ponte_0001.zip"));
        QCOMPARE(q(m->messaggi.back().testo), QStringLiteral("Salvataggio e backup effettuati."));
        QCOMPARE(m->messaggi.back().flags, 500u);
        QVERIFY(w->close());
    }

    // A close while the backup of a save runs waits for it, and the status
    // bar says so, painted before the wait.
    void closingWhileABackupRunsSaysItIsWaiting()
    {
        auto w = conLavoro("ponte");
        // Shown and exposed, so the status bar really paints during the close.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->lavoro().contesto().setDirty();
        voce(*w, "MnFileSave")->trigger();
        QVERIFY(w->lavoro().backupInCorso()); // its end not handed back yet
        QStringList dipinti;
        // Keeps the bar's message at each paint made while the backup still runs. It returns
        // false, so painting goes on.
        struct Filtro : QObject
        {
            QStringList *dipinti;
            QStatusBar *barra;
            FinestraProva *finestra;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (o == barra && e->type() == QEvent::Paint && finestra->lavoro().backupInCorso())
                    dipinti->append(barra->currentMessage());
                return false;
            }
        } f;
        f.dipinti = &dipinti;
        f.barra = w->statusBar();
        f.finestra = w.get();
        w->statusBar()->installEventFilter(&f);
        QVERIFY(w->close());
        w->statusBar()->removeEventFilter(&f);
        QVERIFY(!w->lavoro().backupInCorso());
        // The string with id 20740 must be among the messages painted during the wait.
        QVERIFY2(dipinti.contains(QString::fromStdString(testoStringa(20740))), qPrintable(dipinti.join(u'|')));
        QVERIFY(esiste(lavori() + "ponte.lav/Backup/ponte_0001.zip"));
        // The save notice still comes, once, after the wait.
        QCOMPARE(m->conta(MessaggioRegistrato::Avviso), std::size_t(1));
    }

    void aFailedSaveMakesNoBackupAndNoNotice()
    {
        auto w = conLavoro("ponte");
        w->lavoro().contesto().setDirty();
        // The job record cannot be replaced: a folder stands in its place.
        const QString record = q(lavori() + "ponte.lav/dati.cm2");
        QFile::remove(record);
        // A folder stands where the record file was, so the save cannot write it.
        QVERIFY(QDir().mkpath(record + "/x"));
        voce(*w, "ToolButtonSave")->trigger();
        QVERIFY(w->lavoro().contesto().isDirty());
        QCOMPARE(m->conta(MessaggioRegistrato::Avviso), std::size_t(0));
        QVERIFY(m->conta(MessaggioRegistrato::Box) >= 1); // the failure was told
        QVERIFY(!esiste(lavori() + "ponte.lav/Backup/ponte_0001.zip"));
        // The folder is removed before closing, so the close's save can write the record again.
        QDir(record).removeRecursively();
        m->rispondi(IDNO);
        QVERIFY(w->close());
    }

    void saveOfTheUntitledJobCancelledShowsNoNotice()
    {
        configurazioneScritta();
        auto w = avviata();
        w->lavoro().contesto().setDirty();
        voce(*w, "MnFileSave")->trigger(); // the Save-as answers Cancel
        // One Save-as request. As it was cancelled, there is no notice and no backup folder, and
        // the job stays modified.
        QCOMPARE(finestre->salvataggi.size(), std::size_t(1));
        QCOMPARE(m->conta(MessaggioRegistrato::Avviso), std::size_t(0));
        QVERIFY(!esiste(prog() + "Senzanome.lav/Backup"));
        QVERIFY(w->lavoro().contesto().isDirty());
        m->rispondi(IDNO);
        QVERIFY(w->close());
    }

    void closingAModifiedJobCanBeCancelled()
    {
        auto w = conLavoro("ponte");
        w->lavoro().contesto().setDirty();
        // IDCANCEL to the save question stops the close: the window and chiusura.ok stay. IDYES
        // then saves and closes.
        m->rispondi(IDCANCEL);
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(esiste(prog() + "chiusura.ok"));
        m->rispondi(IDYES);
        QVERIFY(w->close());
        QVERIFY(!w->lavoro().contesto().isDirty());
        QVERIFY(!esiste(prog() + "chiusura.ok"));
    }

    // ---- timers ----

    void autoSaveSavesAndBacksUpAModifiedJob()
    {
        auto w = conLavoro("ponte");
        w->lavoro().contesto().setDirty();
        // Restarting the timer at 20 ms makes the auto-save fire during the test, and QTRY waits
        // for it.
        parte<QTimer>(*w, "TimerBackup")->start(20);
        QTRY_VERIFY(!w->lavoro().contesto().isDirty());
        // Auto-save shows its status message, and it raises no notice, unlike the Save command.
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Salvataggio automatico dei dati in corso."));
        QTRY_VERIFY(esiste(lavori() + "ponte.lav/Backup/ponte_0001.zip"));
        QCOMPARE(m->conta(MessaggioRegistrato::Avviso), std::size_t(0));
        // Without changes a tick does nothing.
        w->statusBar()->clearMessage();
        // The timer keeps ticking every 20 ms, so 100 ms gives several ticks on an unchanged job.
        QTest::qWait(100);
        QVERIFY(w->statusBar()->currentMessage().isEmpty());
        QVERIFY(!esiste(lavori() + "ponte.lav/Backup/ponte_0002.zip"));
        QVERIFY(w->close());
    }

    void autoSaveWaitsForModalWindowsAndStartUp()
    {
        // Before start-up: nothing, no file.
        auto prima = nuova();
        // Called directly on a window that was never started: it must neither save nor create the
        // untitled file.
        prima->TimerBackupTimer();
        QVERIFY(!QFileInfo::exists(q(prog() + "Senzanome.cmb")));
        prima.reset();

        auto w = conLavoro("ponte");
        w->lavoro().contesto().setDirty();
        QDialog dialogo(w.get());
        dialogo.setModal(true);
        dialogo.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialogo);
        // While a modal dialog is active, the tick leaves the job modified. Once the dialog has
        // closed, the same call saves.
        w->TimerBackupTimer();
        QVERIFY(w->lavoro().contesto().isDirty());
        dialogo.close();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        w->TimerBackupTimer();
        QVERIFY(!w->lavoro().contesto().isDirty());
        QVERIFY(w->close());
    }

    void autoSaveOfTheUntitledJobCancelledKeepsItModified()
    {
        configurazioneScritta();
        auto w = avviata();
        w->lavoro().contesto().setDirty();
        w->TimerBackupTimer();
        // Each tick on the untitled job asks Save-as again. Cancel leaves it modified and makes no
        // backup.
        QCOMPARE(finestre->salvataggi.size(), std::size_t(1)); // the Save-as was asked
        QVERIFY(w->lavoro().contesto().isDirty());
        QVERIFY(!esiste(prog() + "Senzanome.lav/Backup"));
        w->TimerBackupTimer(); // asks again
        QCOMPARE(finestre->salvataggi.size(), std::size_t(2));
        m->rispondi(IDNO);
        QVERIFY(w->close());
    }

    void autoSaveIntervalFollowsTheOptions()
    {
        // 0 minutes leaves the backup timer stopped.
        configurazioneScritta(0);
        auto w = avviata();
        QVERIFY(!parte<QTimer>(*w, "TimerBackup")->isActive());
        {
            OpzioniProgramma nuoveOpzioni = w->lavoro().contesto().opzioni();
            nuoveOpzioni.minutiSalvataggio = 3;
            w->lavoro().contesto().impostaOpzioni(nuoveOpzioni);
        }
        // applicaConfigurazione reads the context's options again. 3 minutes give 3 × 60000 =
        // 180000 ms, and 10000 minutes give 600000000 ms, which still fits in an int.
        w->applicaConfigurazione();
        QVERIFY(parte<QTimer>(*w, "TimerBackup")->isActive());
        QCOMPARE(parte<QTimer>(*w, "TimerBackup")->interval(), 180000);
        {
            OpzioniProgramma nuoveOpzioni = w->lavoro().contesto().opzioni();
            nuoveOpzioni.minutiSalvataggio = 10000;
            w->lavoro().contesto().impostaOpzioni(nuoveOpzioni);
        }
        w->applicaConfigurazione();
        QCOMPARE(parte<QTimer>(*w, "TimerBackup")->interval(), 600000000);
        QVERIFY(w->close());
    }

    void theBannerTickRunsTheReminderOnce()
    {
        configurazioneScritta();
        // The last check is written as 31 days before today, past the 30 days in the question.
        // Prec_agg.cm2 holds one float64.
        const double oggi = 45000.5;
        RecordWriter wr;
        wr.float64(oggi - 31);
        scrivi(prog() + "Prec_agg.cm2", QByteArray::fromStdString(wr.data()));
        std::vector<QUrl> aperti;
        impostaAperturaUrl([&](const QUrl &u) {
            aperti.push_back(u);
            return true;
        });
        // The window's clock always returns today, so the reminder's comparison is fixed.
        auto w = nuova({}, [oggi] { return oggi; });
        w->avvia();
        // Yes to the question opens the updates page through the recorded opener.
        m->rispondi(IDYES);
        // A modal window puts it off.
        QDialog dialogo(w.get());
        dialogo.setModal(true);
        dialogo.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialogo);
        // A tick while a modal dialog is active asks nothing.
        w->TimerBannerTimer();
        QVERIFY(!m->contiene(kDomandaAggiornamenti));
        dialogo.close();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);

        // A 10 ms restart lets it fire. After asking once, the banner timer is stopped, one URL
        // containing pag_modifiche is opened, and the file holds today.
        parte<QTimer>(*w, "TimerBanner")->start(10);
        QTRY_VERIFY(m->contiene(kDomandaAggiornamenti));
        QVERIFY(!parte<QTimer>(*w, "TimerBanner")->isActive());
        QCOMPARE(aperti.size(), std::size_t(1));
        QVERIFY(aperti[0].toString().contains(QStringLiteral("pag_modifiche")));
        const std::string data = leggi(prog() + "Prec_agg.cm2").toStdString();
        RecordReader r(data);
        QCOMPARE(r.float64(), oggi);
        impostaAperturaUrl({});
        QVERIFY(w->close());
    }

    // ---- options ----

    void theGeneralOptionsAreCheckedAndWritten()
    {
        configurazioneScritta(10);
        // The program's own windows.
        auto w = std::make_unique<FinestraProva>();
        w->avvia();
        bool rifiutato = false;
        suModale<TDlgConfC>([&](TDlgConfC *d) {
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("EditSalvAut"));
            QVERIFY(edit);
            // 20000 minutes is above the 10000 limit, so accept() leaves the dialog open with one
            // error box. 5 is then accepted.
            edit->setText(QStringLiteral("20000"));
            d->accept();
            rifiutato = d->isVisible();
            edit->setText(QStringLiteral("5"));
            d->accept();
        });
        QVERIFY(w->comandoMenu(MenuFulcra::Opzioni, 654));
        QVERIFY(rifiutato);
        QCOMPARE(m->conta(MessaggioRegistrato::Box), std::size_t(1)); // the range error
        // The accepted value reaches the file, the context and the timer (5 × 60000 ms).
        QCOMPARE(configurazioneSuDisco().minutiSalvataggio, 5);
        QCOMPARE(w->lavoro().contesto().opzioni().minutiSalvataggio, 5);
        QCOMPARE(parte<QTimer>(*w, "TimerBackup")->interval(), 5 * 60000);
        // Cancel changes nothing, yet the configuration is written again.
        const QByteArray scritto = leggi(prog() + "Dati_cfg.cm2");
        suModale<TDlgConfC>([](TDlgConfC *d) {
            d->findChild<QLineEdit *>(QStringLiteral("EditSalvAut"))->setText(QStringLiteral("9"));
            d->reject();
        });
        QVERIFY(w->comandoMenu(MenuFulcra::Opzioni, 654));
        QCOMPARE(configurazioneSuDisco().minutiSalvataggio, 5);
        // The file is byte for byte the same, though Cancel was pressed.
        QCOMPARE(leggi(prog() + "Dati_cfg.cm2"), scritto);
        QVERIFY(w->close());
    }

    void themesCheckOneItemAndWriteTheConfiguration()
    {
        configurazioneScritta();
        auto w = avviata();
        QVERIFY(voce(*w, "MnTBTemiOff2003")->isChecked()); // the default theme 3
        voce(*w, "MnTBTemiWin98")->trigger();
        QCOMPARE(configurazioneSuDisco().tema, 0);
        QVERIFY(voce(*w, "MnTBTemiWin98")->isChecked());
        int accesi = 0;
        // Exactly one theme item is checked at a time.
        for (const char *n : {"MnTBTemiWin98", "MnTBTemiFlat", "MnTBTemiWinXP", "MnTBTemiOff2003"})
            accesi += voce(*w, n)->isChecked();
        QCOMPARE(accesi, 1);
        // Theme 0 selects Qt's Fusion style.
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        voce(*w, "MnTBTemiOff2003")->trigger();
        QCOMPARE(configurazioneSuDisco().tema, 3);
        QVERIFY(voce(*w, "MnTBTemiOff2003")->isChecked());
        QVERIFY(!voce(*w, "MnTBTemiWin98")->isChecked());
        // Another value changes nothing.
        w->applicaTema(7);
        QVERIFY(voce(*w, "MnTBTemiOff2003")->isChecked());
        QVERIFY(w->close());
    }

    // ---- window and bars ----

    void theSavedGeometryIsAppliedOrReplacedWhenOffScreen()
    {
        configurazioneScritta();
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
        QDir().mkpath(q(config()));
        // Winstato 0 asks for a normal window. In the ini, x is the top, y the left, cy the height
        // and cx the width, so the QRect is built as (y, x, cx, cy).
        ini.scriviIntero("DIMWIN", "Winstato", 0);
        ini.scriviIntero("DIMWIN", "x", schermo.y() + 20);  // top
        ini.scriviIntero("DIMWIN", "y", schermo.x() + 30);  // left
        ini.scriviIntero("DIMWIN", "cy", 450);
        ini.scriviIntero("DIMWIN", "cx", 500);
        {
            auto w = avviata();
            QVERIFY(!w->isMaximized());
            QCOMPARE(w->geometry(), QRect(schermo.x() + 30, schermo.y() + 20, 500, 450));
            w->setGeometry(schermo.x() + 40, schermo.y() + 50, 510, 460);
            QVERIFY(w->close());
        }
        // On close, the new geometry is written back in the same form: 40 and 50 end up in y and
        // x.
        QCOMPARE(ini.leggiIntero("DIMWIN", "x", 0), schermo.y() + 50);
        QCOMPARE(ini.leggiIntero("DIMWIN", "y", 0), schermo.x() + 40);
        QCOMPARE(ini.leggiIntero("DIMWIN", "cy", 0), 460);
        QCOMPARE(ini.leggiIntero("DIMWIN", "cx", 0), 510);
        // Off every screen, or with no size: the centred default.
        for (const auto &[x, y, cy, cx] : {std::array<int, 4>{-5000, -5000, 300, 400}, std::array<int, 4>{20, 30, 0, 0}}) {
            ini.scriviIntero("DIMWIN", "x", x);
            ini.scriviIntero("DIMWIN", "y", y);
            ini.scriviIntero("DIMWIN", "cy", cy);
            ini.scriviIntero("DIMWIN", "cx", cx);
            auto w = avviata();
            const QRect g = w->geometry();
            QVERIFY(schermo.contains(g));
            // int() truncates, so a 1366-wide screen gives 1024.
            QCOMPARE(g.width(), int(0.75 * schermo.width()));
            QCOMPARE(g.height(), int(0.65 * schermo.height()));
            QVERIFY(qAbs(g.center().x() - schermo.center().x()) <= 1);
            QVERIFY(qAbs(g.center().y() - schermo.center().y()) <= 1);
            QVERIFY(w->close());
        }
    }

    void theBarsLayoutIsKeptAndCustomised()
    {
        configurazioneScritta();
        {
            auto w = avviata();
            // The customising dialog hides a bar.
            suModale<TDlgBarre>([](TDlgBarre *d) {
                auto *lista = d->findChild<QListWidget *>(QStringLiteral("ListaBarre"));
                QCOMPARE(lista->count(), 4);
                QCOMPARE(lista->item(1)->text(), QStringLiteral("Barra Dati"));
                // Unchecking Barra Dati and accepting hides the second bar. The choice survives
                // the close and the restart.
                lista->item(1)->setCheckState(Qt::Unchecked);
                d->accept();
            });
            voce(*w, "MnTBPersonalizza")->trigger();
            QVERIFY(w->barreStrumenti()[1]->isHidden());
            QVERIFY(esiste(prog() + "Dati_cfg.cm2"));
            QVERIFY(w->close());
        }
        {
            auto w = avviata();
            QVERIFY(w->barreStrumenti()[1]->isHidden());
            QVERIFY(!w->barreStrumenti()[0]->isHidden());
            // Putting the bars back shows them all.
            suModale<TDlgBarre>([](TDlgBarre *d) {
                // Ripristina followed by accept shows every bar again.
                d->findChild<QPushButton *>(QStringLiteral("ButtonRipristina"))->click();
                d->accept();
            });
            w->personalizzaBarre();
            for (QToolBar *b : w->barreStrumenti())
                QVERIFY(!b->isHidden());
            QVERIFY(w->close());
        }
        // A damaged layout file is ignored.
        scrivi(TFulcra2::fileBarre(), "rubbish");
        // A layout file that cannot be read is ignored, and every bar is shown.
        auto w = avviata();
        for (QToolBar *b : w->barreStrumenti())
            QVERIFY(!b->isHidden());
        QVERIFY(w->close());
    }

    // ---- the program's start ----

    void theCommandLinePathIsMadeAbsolute()
    {
        const QString corrente = QDir::currentPath();
        // No argument gives an empty path. Relative paths are made absolute against the current
        // folder, with . and .. resolved. A file URL becomes a local path with %20 decoded.
        QCOMPARE(q(documentoDaRigaComando({QStringLiteral("fulcra")})), QString());
        QCOMPARE(q(documentoDaRigaComando({QStringLiteral("fulcra"), QStringLiteral("lavori/ponte.cmb")})),
                 corrente + QStringLiteral("/lavori/ponte.cmb"));
        QCOMPARE(q(documentoDaRigaComando({QStringLiteral("fulcra"), QStringLiteral("./a/../ponte.cmb")})),
                 corrente + QStringLiteral("/ponte.cmb"));
        QCOMPARE(q(documentoDaRigaComando({QStringLiteral("fulcra"), QStringLiteral("/x/y.cmb")})),
                 QStringLiteral("/x/y.cmb"));
        QCOMPARE(q(documentoDaRigaComando({QStringLiteral("fulcra"), QStringLiteral("file:///x/y%20z.cmb")})),
                 QStringLiteral("/x/y z.cmb"));
    }

    void theProgramFolderIsFixed()
    {
        // Without an instdir entry, the folder is data/fulcra under XDG_DATA_HOME. A relative
        // instdir is ignored; an absolute one is used with a slash added.
        QCOMPARE(q(cartellaProgrammaFulcra()), q(prog()));
        QDir().mkpath(q(config()));
        ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
        ini.scriviTesto("INSTDIR", "instdir", "relativa/");
        QCOMPARE(q(cartellaProgrammaFulcra()), q(prog()));
        ini.scriviTesto("INSTDIR", "instdir", radice() + "altra");
        QCOMPARE(q(cartellaProgrammaFulcra()), q(radice() + "altra/"));
        auto w = nuova();
        // A new window's context uses the same folder.
        QCOMPARE(q(w->lavoro().contesto().cartellaProgramma()), q(radice() + "altra/"));
    }

    void aSecondCopyTouchesNoFile()
    {
        // Held in an optional so the first lock can be dropped at a chosen point.
        std::optional<BloccoIstanza> primo(std::in_place, prog());
        QVERIFY(primo->acquisisci());
        QVERIFY(esiste(prog() + "fulcra.lock"));
        BloccoIstanza secondo(prog());
        // While the first lock is held, a second BloccoIstanza on the same folder cannot take it.
        QVERIFY(!secondo.acquisisci());

        configurazioneScritta();
        scrivi(prog() + "chiusura.ok", {});
        // Snapshot of the whole temporary tree. The second start must change nothing in it,
        // chiusura.ok included.
        const auto prima = fotografia(m_dir->path());
        OpzioniAvvio opzioni;
        opzioni.splash = false;
        // The copy that holds the lock does not answer (it has no socket):
        // after trying for a while the second copy says so.
        QElapsedTimer tempo;
        tempo.start();
        // eseguiFulcra returns 1 after waiting at least kAttesaConsegna, less a 200 ms margin, for
        // the holder to answer.
        QCOMPARE(eseguiFulcra(*qApp, {QStringLiteral("fulcra")}, nullptr, opzioni), 1);
        QVERIFY(tempo.elapsed() >= kAttesaConsegna - 200);
        QCOMPARE(m->conta(MessaggioRegistrato::Box), std::size_t(1));
        QVERIFY(m->contiene("già in esecuzione"));
        QVERIFY(m->contiene("non risponde"));
        QVERIFY(fotografia(m_dir->path()) == prima);

        // Once the first copy ends, the lock can be taken.
        BloccoIstanza terzo(prog());
        // Fails while primo lives, and succeeds once primo is destroyed.
        QVERIFY(!terzo.acquisisci());
        primo.reset();
        QVERIFY(terzo.acquisisci());
    }

    // A job handed over by a second start is opened as the Open command
    // opens it, once the window is free.
    void aHandedOverJobIsOpenedLikeTheOpenCommand()
    {
        auto w = conLavoro("trave");
        finestre->fileDaSalvare.push_back(lavori() + "ponte.cmb");
        QVERIFY(w->lavoro().salvaLavoroConNome(false));
        // A modified job: the save question comes first; Cancel keeps it.
        w->lavoro().contesto().setDirty();
        // IDCANCEL answers the save question the handed-over job raises. The open job stays, still
        // modified.
        m->rispondi(IDCANCEL);
        // accodaConsegna only queues the path. It is handled later by the event loop, hence QTRY.
        w->accodaConsegna(lavori() + "trave.cmb");
        QTRY_VERIFY(m->contiene("Dati modificati. Vuoi salvare le modifiche?"));
        QCOMPARE(q(w->lavoro().percorsoDocumento()), q(lavori() + "ponte.cmb"));
        QVERIFY(w->lavoro().contesto().isDirty());
        // No: the handed-over job is opened, and comes first in the list.
        m->svuota();
        m->rispondi(IDNO);
        w->accodaConsegna(lavori() + "trave.cmb");
        QTRY_COMPARE(q(w->lavoro().percorsoDocumento()), q(lavori() + "trave.cmb"));
        QVERIFY(!w->lavoro().contesto().isDirty());
        // The reopen list file now holds the handed-over path.
        QVERIFY(leggi(prog() + "Prec_nom.cm2").contains(QByteArray::fromStdString(lavori() + "trave.cmb")));
        // A job that cannot be read: the Open command's warning, and the
        // open job stays.
        m->svuota();
        w->accodaConsegna(lavori() + "manca.cmb");
        QTRY_COMPARE(m->conta(MessaggioRegistrato::Box), std::size_t(1));
        QCOMPARE(q(w->lavoro().percorsoDocumento()), q(lavori() + "trave.cmb"));
        // No path: the window only comes to the front.
        m->svuota();
        w->accodaConsegna({});
        // A wait long enough for a queued open to run. None may run.
        QTest::qWait(300);
        QVERIFY(m->messaggi.empty());
        QCOMPARE(q(w->lavoro().percorsoDocumento()), q(lavori() + "trave.cmb"));
        QVERIFY(w->close());
    }

    void aHandedOverJobWaitsForTheOpenDialog()
    {
        auto w = conLavoro("trave");
        finestre->fileDaSalvare.push_back(lavori() + "ponte.cmb");
        QVERIFY(w->lavoro().salvaLavoroConNome(false));
        // While the job-information dialog is open, the hand-over waits.
        QString stato, documentoDuranteDialogo;
        // The dialog runs modally through exec(). While it is open, the queued job waits, and the
        // status bar names the waiting path.
        QDialog dialogo(w.get());
        suModale<QDialog>([&](QDialog *d) {
            w->accodaConsegna(lavori() + "trave.cmb");
            // 700 ms of event processing inside the modal loop, so an early open would show.
            QTest::qWait(700);
            stato = w->statusBar()->currentMessage();
            documentoDuranteDialogo = q(w->lavoro().percorsoDocumento());
            d->accept();
        });
        dialogo.exec();
        QCOMPARE(documentoDuranteDialogo, q(lavori() + "ponte.cmb"));
        QVERIFY(stato.contains(q(lavori() + "trave.cmb")));
        // Then it is opened, and the line goes.
        QTRY_COMPARE(q(w->lavoro().percorsoDocumento()), q(lavori() + "trave.cmb"));
        // Once the job is opened, the status line is cleared.
        QCOMPARE(w->statusBar()->currentMessage(), QString());
        QVERIFY(w->close());
        // A closed window takes nothing more.
        w->accodaConsegna(lavori() + "ponte.cmb");
        // After the close, a queued job must not be opened.
        QTest::qWait(300);
        QCOMPARE(q(w->lavoro().percorsoDocumento()), q(lavori() + "trave.cmb"));
    }

    void theMeasuredStartEndsNormally()
    {
        auto w = conLavoro("ponte");
        QVERIFY(w->close());
        w.reset();
        OpzioniAvvio opzioni;
        opzioni.splash = false;
        // finestraPronta closes the window as soon as it is ready and returns 0, the result
        // expected from eseguiFulcra.
        opzioni.finestraPronta = [](QWidget &finestra) {
            finestra.close();
            return 0;
        };
        QCOMPARE(eseguiFulcra(*qApp, {QStringLiteral("fulcra")}, nullptr, opzioni), 0);
        // A normal end leaves neither chiusura.ok nor the lock file.
        QVERIFY(!esiste(prog() + "chiusura.ok"));
        // Qt's own texts were Italian.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Cerca in:"));
        // The command line handed over, empty.
        QCOMPARE(q(ProfiloIni::configurazione("fulcra2.ini").leggiTesto("PARAMWINMAIN", "par", "x")), QString());
        // Both ini files are read with 'x' as the default, so an empty result shows the par entry
        // was written, and written empty.
        QCOMPARE(q(ProfiloIni::configurazione("fulcra.ini").leggiTesto("PARAMWINMAIN", "par", "x")), QString());
        QVERIFY(!esiste(prog() + "fulcra.lock"));
        // The last job was reopened and is still the last one.
        QVERIFY(leggi(prog() + "Prec_nom.cm2").contains(QByteArray::fromStdString(lavori() + "ponte.cmb")));
    }
};

QTEST_MAIN(TestTFulcra2)
#include "tst_TFulcra2.moc"
