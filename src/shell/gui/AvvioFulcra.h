#pragma once
// The start of the program, step by step: Qt's Italian texts, the document
// of the command line made absolute, the program folder, the lock that
// keeps a second copy from touching the first one's files (the second copy
// hands its job to the first one instead), the hand-over of the command
// line to "fulcra.ini", the main window with the socket it listens on, the
// splash and the message loop.

#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class QApplication;
class QLockFile;
class QWidget;
class MessaggiQt;

// The document named on the command line (the first argument after the
// program's name; a "file:" URL gives its local path), made absolute
// against the folder the program was started from. Empty when none.
std::string documentoDaRigaComando(const QStringList &argomenti);

// The program folder (the files the program writes, the untitled job):
// "instdir" of section "INSTDIR" of "fulcra.ini" when it holds an absolute
// path, else the user's data folder. Never the current folder.
std::string cartellaProgrammaFulcra();

// One running copy per program folder: the lock file "fulcra.lock" in it.
// A lock left by a copy that no longer runs is taken over.
class BloccoIstanza
{
public:
    explicit BloccoIstanza(const std::string &cartellaProgramma);
    ~BloccoIstanza();
    BloccoIstanza(const BloccoIstanza &) = delete;
    BloccoIstanza &operator=(const BloccoIstanza &) = delete;

    // True when this copy now holds the lock (the folder is made when
    // missing); false when another running copy holds it.
    bool acquisisci();
    const std::string &percorso() const { return m_percorso; }

private:
    std::string m_percorso;
    std::unique_ptr<QLockFile> m_blocco;
};

// The command line handed over for the commands that read it: "par" of
// section "PARAMWINMAIN" of "fulcra2.ini", copied into "fulcra.ini" (an
// empty command line writes an empty value).
void consegnaRigaComando(const std::string &documento);

struct OpzioniAvvio
{
    // The splash window for 2000 ms before the main window.
    bool splash = true;
    // When set, runs in place of the message loop once the main window is
    // shown with its job, and gives the exit code; it must close the window
    // (the start-up benchmark measures there).
    std::function<int(QWidget &finestra)> finestraPronta;
};

// How long a second start tries to reach the copy that runs (ms).
constexpr int kAttesaConsegna = 5000;

// Runs the program with its command line (the program's name first) and
// returns its exit code. When another copy runs on the same program
// folder, the document of the command line (or none) is handed over to it
// (shell/gui/IstanzaUnica.h) and the result is 0; when that copy does not
// answer, a box says so and the result is 1. Either way no file is
// touched. `messaggi` (may be null) gets the main window as the owner of
// its boxes and the notice window of the run.
int eseguiFulcra(QApplication &app, const QStringList &argomenti, MessaggiQt *messaggi,
                 const OpzioniAvvio &opzioni);

// The whole program from main(): the application with numbers always
// written with ".", its message boxes, eseguiFulcra; what escapes start-up
// or the message loop is shown in a box and the program ends.
int avviaProgramma(int argc, char *argv[], const OpzioniAvvio &opzioni);
