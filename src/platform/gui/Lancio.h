#pragma once
// Handing documents, folders, web pages and mails to the desktop, and
// starting other programs. A program is always started with its arguments
// as a list, never through a shell; a link must be one valid URL.
// Each call returns false with the reason in `errore` (Italian, ready for
// the user) and shows nothing itself.
//
// Pages, documents and folders go to the desktop's opener ("xdg-open" on
// PATH). It may find no program for them (no browser, no PDF viewer) only
// once it runs: its failure within the first seconds reaches `seFallisce`
// later, from the event loop, with the reason. Without the opener Qt's own
// desktop services are used, whose failure is known at once.

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

// Why the desktop's opener failed after the call had returned.
enum class MotivoApertura
{
    nessunProgramma, // it found no program for it (xdg-open's "a required tool could not be found")
    nonRiuscita,     // it, or the program it started, failed
};
// What to do when the desktop's opener fails after the call has returned.
// `errore` names what was to be opened; for nonRiuscita it adds, in
// brackets, the opener's exit code and the first line it wrote.
using SeAperturaFallisce = std::function<void(const QString &errore, MotivoApertura motivo)>;

// Opens a web page or a mail ("http", "https", "mailto") in the desktop's
// browser or mail program.
bool apriCollegamento(const QString &collegamento, QString *errore = nullptr, SeAperturaFallisce seFallisce = {});
// Opens an existing local file or folder with the desktop's application.
bool apriFileLocale(const QString &percorso, QString *errore = nullptr, SeAperturaFallisce seFallisce = {});
// Starts `programma` (a path, or a name looked up on PATH) with `argomenti`,
// detached from this program.
bool avviaProgramma(const QString &programma, const QStringList &argomenti, QString *errore = nullptr);

// The full path of an executable program (a path, or a name on PATH);
// empty when there is none.
QString trovaProgramma(const QString &programma);
// The first of the names found on PATH (full path), empty when none is.
QString primoProgrammaDisponibile(const QStringList &nomi);

// Tests replace what reaches the desktop: the URL handed over, or the
// program and its arguments; the hooks return the result to report.
// Passing empty functions restores the desktop.
void impostaAperturaUrl(std::function<bool(const QUrl &)> apri);
void impostaAvvioProgramma(std::function<bool(const QString &, const QStringList &)> avvia);
// The desktop's opener: "xdg-open" unless a test names another program;
// an empty name restores it.
void impostaProgrammaApertura(const QString &programma);
// How long a failure of the opener is reported (a failing opener gives up
// at once; later it is the opened program that ends).
constexpr int kAttesaEsitoApertura = 15000;
