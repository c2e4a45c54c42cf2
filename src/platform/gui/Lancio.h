#pragma once
// Handing documents, folders, web pages and mails to the desktop, and
// starting other programs. A program is always started with its arguments
// as a list, never through a shell; a link must be one valid URL.
// Each call returns false with the reason in `errore` (Italian, ready for
// the user) and shows nothing itself.

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

// Opens a web page or a mail ("http", "https", "mailto") in the desktop's
// browser or mail program.
bool apriCollegamento(const QString &collegamento, QString *errore = nullptr);
// Opens an existing local file or folder with the desktop's application.
// With `fallitoDopo`, a launcher that accepts the file and then finds no
// application for it (xdg-open ending with an error within a few seconds)
// is told through it, later, with the reason.
bool apriFileLocale(const QString &percorso, QString *errore = nullptr,
                    std::function<void(const QString &errore)> fallitoDopo = {});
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
