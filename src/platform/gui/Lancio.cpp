#include "platform/gui/Lancio.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

std::function<bool(const QUrl &)> g_apri;
std::function<bool(const QString &, const QStringList &)> g_avvia;

bool apri(const QUrl &url)
{
    return g_apri ? g_apri(url) : QDesktopServices::openUrl(url);
}

bool fallisce(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
    return false;
}

} // namespace

bool apriCollegamento(const QString &collegamento, QString *errore)
{
    const QUrl url(collegamento, QUrl::StrictMode);
    const QString schema = url.scheme();
    if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https") &&
                           schema != QLatin1String("mailto")))
        return fallisce(errore, QStringLiteral("Collegamento non valido: %1").arg(collegamento));
    if (!apri(url))
        return fallisce(errore, QStringLiteral("Nessun programma ha potuto aprire il collegamento: %1").arg(collegamento));
    return true;
}

namespace {

// xdg-open run as a child, so that its exit code tells when no application
// took the file (QDesktopServices starts it detached and only knows that it
// started). Only outside a sandbox, where Qt would go through the portal.
bool apriConXdgOpen(const QString &percorso, const std::function<void(const QString &)> &fallitoDopo)
{
    if (QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP"))
        return false;
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return false;
    auto *processo = new QProcess(QCoreApplication::instance());
    processo->setProgram(xdgOpen);
    processo->setArguments({percorso});
    processo->setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer avvio;
    avvio.start();
    const QString messaggio = QStringLiteral("Nessun programma ha potuto aprire il file: %1").arg(percorso);
    QObject::connect(processo, &QProcess::finished, processo,
                     [processo, avvio, messaggio, fallitoDopo](int codice, QProcess::ExitStatus stato) {
                         // A launcher that gives up does so at once; an application that
                         // xdg-open waited for may end with any code much later.
                         if ((stato != QProcess::NormalExit || codice != 0) && avvio.elapsed() < 10000)
                             fallitoDopo(messaggio);
                         processo->deleteLater();
                     });
    processo->start();
    if (!processo->waitForStarted(5000)) {
        delete processo;
        return false;
    }
    return true;
}

} // namespace

bool apriFileLocale(const QString &percorso, QString *errore, std::function<void(const QString &)> fallitoDopo)
{
    if (percorso.isEmpty() || !QFileInfo::exists(percorso))
        return fallisce(errore, QStringLiteral("File non trovato: %1").arg(percorso));
    const QString assoluto = QFileInfo(percorso).absoluteFilePath();
    if (fallitoDopo && !g_apri && apriConXdgOpen(assoluto, fallitoDopo))
        return true;
    if (!apri(QUrl::fromLocalFile(assoluto)))
        return fallisce(errore, QStringLiteral("Nessun programma ha potuto aprire il file: %1").arg(percorso));
    return true;
}

QString trovaProgramma(const QString &programma)
{
    if (programma.isEmpty())
        return {};
    if (programma.contains(QLatin1Char('/'))) {
        const QFileInfo fi(programma);
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(programma);
}

QString primoProgrammaDisponibile(const QStringList &nomi)
{
    for (const QString &n : nomi) {
        const QString p = trovaProgramma(n);
        if (!p.isEmpty())
            return p;
    }
    return {};
}

bool avviaProgramma(const QString &programma, const QStringList &argomenti, QString *errore)
{
    const QString percorso = trovaProgramma(programma);
    if (percorso.isEmpty())
        return fallisce(errore, QStringLiteral("Programma non trovato: %1").arg(programma));
    const bool ok = g_avvia ? g_avvia(percorso, argomenti) : QProcess::startDetached(percorso, argomenti);
    if (!ok)
        return fallisce(errore, QStringLiteral("Impossibile avviare il programma: %1").arg(percorso));
    return true;
}

void impostaAperturaUrl(std::function<bool(const QUrl &)> a) { g_apri = std::move(a); }
void impostaAvvioProgramma(std::function<bool(const QString &, const QStringList &)> a) { g_avvia = std::move(a); }
