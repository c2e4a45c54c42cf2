/*
 * Sends the report to the message layer, then yields -1.
 */
#include "model/ErrVirtual.h"

#include "base/Messaggi.h"

int errVirtual(std::string_view nome)
{
    segnalaFunzioneVirtuale(nome);
    return -1;
}
