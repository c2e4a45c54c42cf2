/*
 * Builds the status-bar message shown after an export from the paths that were written. The folder
 * is taken from the first path only. Each file is shown by its name and extension.
 */
#include "editors/EsitoEsportazione.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "platform/Formato.h"

namespace {
std::string nomeFile(const std::string &percorso) { return estraiNome(percorso) + estraiEstensione(percorso); }
} // namespace

std::string testoEsportazioneScritta(const std::vector<std::string> &scritti)
{
    if (scritti.empty())
        return {};
    const std::string cartella = estraiPercorso(scritti.front());
    if (scritti.size() == 1)
        return formatta("Esportazione completata: scritto il file %s nella cartella %s", nomeFile(scritti.front()),
                        cartella);
    // Two files are joined with a comma. Three or more show only the first and the last, joined by
    // " ... ", so the text stays short however many were written.
    const std::string elenco = scritti.size() == 2
                                   ? nomeFile(scritti.front()) + ", " + nomeFile(scritti.back())
                                   : nomeFile(scritti.front()) + " ... " + nomeFile(scritti.back());
    return formatta("Esportazione completata: scritti %d file (%s) nella cartella %s", int(scritti.size()), elenco,
                    cartella);
}

void segnalaEsportazione(const std::vector<std::string> &scritti)
{
    if (!scritti.empty())
        mostraInBarraStato(testoEsportazioneScritta(scritti));
}
