#include "base/gui/GuidaQt.h"

#include "base/Guida.h"
#include "base/Messaggi.h"
#include "base/gui/DialogoFileSicuro.h"
#include "platform/Formato.h"
#include "platform/gui/Lancio.h"

#include <QDir>
#include <QFileInfo>

namespace {

void segnala(const QString &errore) { msgErrore("%s", errore.toStdString()); }

// The desktop may find no program for it only later: that is told too.
SeAperturaFallisce segnalaDopo()
{
    return [](const QString &errore, MotivoApertura) { segnala(errore); };
}

// A file or folder: with no program for it, the user learns for which kind
// and where it is.
SeAperturaFallisce segnalaDocumentoDopo(const QString &percorso)
{
    return [percorso](const QString &errore, MotivoApertura motivo) {
        segnala(motivo == MotivoApertura::nessunProgramma ? testoNessunProgramma(percorso) : errore);
    };
}

} // namespace

QString testoNessunProgramma(const QString &percorso)
{
    const QFileInfo info(percorso);
    const std::string p = QDir::toNativeSeparators(info.absoluteFilePath()).toStdString();
    if (info.isDir())
        return QString::fromStdString(caricaStringa(20722, p));
    const QString tipo = tipoDaNome(info.fileName());
    if (tipo.isEmpty())
        return QString::fromStdString(caricaStringa(20721, p));
    return QString::fromStdString(caricaStringa(20720, tipo.toStdString(), p));
}

bool apriDocumentoSegnalando(const QString &percorso)
{
    QString errore;
    if (apriFileLocale(percorso, &errore, segnalaDocumentoDopo(percorso)))
        return true;
    // Refused at once: the path is missing, or there is no opener and Qt
    // found no program either.
    segnala(!percorso.isEmpty() && QFileInfo::exists(percorso) ? testoNessunProgramma(percorso) : errore);
    return false;
}

bool apriFileSegnalando(const QString &percorso)
{
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile()) {
        msgErroreId(10318, percorso.toStdString());
        return false;
    }
    return apriDocumentoSegnalando(percorso);
}

bool apriCollegamentoSegnalando(const QString &collegamento)
{
    QString errore;
    if (!apriCollegamento(collegamento, &errore, segnalaDopo())) {
        segnala(errore);
        return false;
    }
    return true;
}

void mostraGuida(int contesto)
{
    const std::string pagina = percorsoGuida(contesto);
    if (pagina.empty()) {
        msgErroreId(10318, formatta("%s (%d)", cartellaGuida(), contesto));
        return;
    }
    apriFileSegnalando(QString::fromStdString(pagina));
}

void mostraSommarioGuida() { apriFileSegnalando(QString::fromStdString(percorsoSommarioGuida())); }
