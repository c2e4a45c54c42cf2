#include "base/gui/GuidaQt.h"

#include "base/Guida.h"
#include "base/Messaggi.h"
#include "platform/Formato.h"
#include "platform/gui/Lancio.h"

#include <QFileInfo>

namespace {

void segnala(const QString &errore) { msgErrore("%s", errore.toStdString()); }

// The desktop may find no program for it only later: that is told too.
SeAperturaFallisce segnalaDopo() { return [](const QString &errore) { segnala(errore); }; }

} // namespace

bool apriFileSegnalando(const QString &percorso)
{
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile()) {
        msgErroreId(10318, percorso.toStdString());
        return false;
    }
    QString errore;
    if (!apriFileLocale(percorso, &errore, segnalaDopo())) {
        segnala(errore);
        return false;
    }
    return true;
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
