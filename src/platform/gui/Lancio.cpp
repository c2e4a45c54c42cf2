#include "platform/gui/Lancio.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// xdg-open's exit code for "a required tool could not be found": no
// program for that kind of file or link.
constexpr int kApritoreSenzaProgramma = 3;

// What stands for the desktop in this process: empty, the desktop itself.
// One per process, as the desktop is; only tests fill it in, through the
// setters at the end of this file.
struct SostitutiDesktop
{
    std::function<bool(const QUrl &)> apri;
    std::function<bool(const QString &, const QStringList &)> avvia;
    QString programmaApertura;
};

SostitutiDesktop &sostituti()
{
    static SostitutiDesktop s;
    return s;
}

// Hands `url` to the desktop's opener and watches it: its failure within
// the first seconds is told through `seFallisce` (`testo` names what was
// to be opened). The process object lives until the opener ends; an opener
// that waits for the program it started (as xdg-open may) is left running
// when this program ends, so that program stays open.
bool apriConApritore(const QString &apritore, const QUrl &url, const QString &testo, SeAperturaFallisce seFallisce)
{
    auto *processo = new QProcess;
    processo->setProgram(apritore);
    processo->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    processo->setProcessChannelMode(QProcess::SeparateChannels);
    processo->setStandardOutputFile(QProcess::nullDevice());
    auto orologio = std::make_shared<QElapsedTimer>();
    orologio->start();
    auto segnala = [orologio, testo, seFallisce](MotivoApertura motivo, const QString &dettaglio) {
        if (!seFallisce || orologio->elapsed() > kAttesaEsitoApertura)
            return;
        if (motivo == MotivoApertura::nessunProgramma)
            seFallisce(testo, motivo);
        else
            seFallisce(testo + QStringLiteral("\n(") + dettaglio + QLatin1Char(')'), motivo);
    };
    QObject::connect(processo, &QProcess::finished, processo,
                     [processo, segnala, apritore](int codice, QProcess::ExitStatus stato) {
                         // xdg-open ends with 3 when it found no program: what it
                         // wrote on the way ("x-www-browser: not found") is the
                         // shell's, and tells the user nothing more.
                         if (stato == QProcess::NormalExit && codice == kApritoreSenzaProgramma) {
                             segnala(MotivoApertura::nessunProgramma, {});
                         } else if (stato != QProcess::NormalExit || codice != 0) {
                             QString dettaglio = QString::fromLocal8Bit(processo->readAllStandardError()).trimmed();
                             dettaglio = dettaglio.section(QLatin1Char('\n'), 0, 0);
                             segnala(MotivoApertura::nonRiuscita,
                                     QStringLiteral("%1 è terminato con il codice %2%3")
                                         .arg(QFileInfo(apritore).fileName())
                                         .arg(codice)
                                         .arg(dettaglio.isEmpty() ? QString() : QStringLiteral(": ") + dettaglio));
                         }
                         processo->deleteLater();
                     });
    // What the opened program writes later is not kept.
    QObject::connect(processo, &QProcess::readyReadStandardError, processo, [processo, orologio] {
        if (orologio->elapsed() > kAttesaEsitoApertura)
            processo->readAllStandardError();
    });
    QObject::connect(processo, &QProcess::errorOccurred, processo, [processo, segnala](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        segnala(MotivoApertura::nonRiuscita, processo->errorString());
        processo->deleteLater();
    });
    processo->start();
    return true;
}

bool apri(const QUrl &url, const QString &testo, SeAperturaFallisce seFallisce)
{
    const SostitutiDesktop &d = sostituti();
    if (d.apri)
        return d.apri(url);
    const QString apritore =
        trovaProgramma(d.programmaApertura.isEmpty() ? QStringLiteral("xdg-open") : d.programmaApertura);
    if (!apritore.isEmpty())
        return apriConApritore(apritore, url, testo, std::move(seFallisce));
    return QDesktopServices::openUrl(url);
}

bool fallisce(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
    return false;
}

} // namespace

bool apriCollegamento(const QString &collegamento, QString *errore, SeAperturaFallisce seFallisce)
{
    const QUrl url(collegamento, QUrl::StrictMode);
    const QString schema = url.scheme();
    if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https") &&
                           schema != QLatin1String("mailto")))
        return fallisce(errore, QStringLiteral("Collegamento non valido: %1").arg(collegamento));
    const QString testo = QStringLiteral("Nessun programma ha potuto aprire il collegamento: %1").arg(collegamento);
    if (!apri(url, testo, std::move(seFallisce)))
        return fallisce(errore, testo);
    return true;
}

bool apriFileLocale(const QString &percorso, QString *errore, SeAperturaFallisce seFallisce)
{
    if (percorso.isEmpty() || !QFileInfo::exists(percorso))
        return fallisce(errore, QStringLiteral("File non trovato: %1").arg(percorso));
    const QString assoluto = QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
    const QString testo = QStringLiteral("Nessun programma ha potuto aprire il file: %1").arg(assoluto);
    if (!apri(QUrl::fromLocalFile(assoluto), testo, std::move(seFallisce)))
        return fallisce(errore, testo);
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
    const SostitutiDesktop &d = sostituti();
    const bool ok = d.avvia ? d.avvia(percorso, argomenti) : QProcess::startDetached(percorso, argomenti);
    if (!ok)
        return fallisce(errore, QStringLiteral("Impossibile avviare il programma: %1").arg(percorso));
    return true;
}

void impostaAperturaUrl(std::function<bool(const QUrl &)> a) { sostituti().apri = std::move(a); }
void impostaAvvioProgramma(std::function<bool(const QString &, const QStringList &)> a)
{
    sostituti().avvia = std::move(a);
}
void impostaProgrammaApertura(const QString &programma) { sostituti().programmaApertura = programma; }
