/*
 * Reads the running executable's modification time, following links, and converts it to the local
 * day, month (1-12) and four-digit year; on failure all three stay 0 and false is returned.
 */
#include "base/DataEseguibile.h"

#include "platform/FileSistema.h"
#include "platform/OraLocale.h"

#include <ctime>

bool dataFileEseguibile(int &giorno, int &mese, int &anno)
{
    giorno = mese = anno = 0;
    const InfoVoce programma = infoVoce("/proc/self/exe", Collegamenti::Segui);
    if (!programma.esiste())
        return false;
    std::tm t{};
    const std::time_t quando = std::time_t(programma.modifica);
    if (!oraLocale(quando, t))
        return false;
    giorno = t.tm_mday;
    mese = t.tm_mon + 1;
    anno = t.tm_year + 1900;
    return true;
}
