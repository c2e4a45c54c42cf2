/*
 * Picks a dialog's starting folder by trying candidates in a fixed order, skipping any that is
 * empty, missing or inside the program folder, and decides which chosen folders are worth keeping
 * as the last one.
 */
#include "shell/CartellaDialoghi.h"

#include "base/Percorsi.h"

namespace {

// A folder of the program's own: the program folder or one inside it, but
// the load-type archives' library.
bool nascosta(const std::string &cartella, const std::string &programma)
{
    return cartellaDentro(cartella, programma) && !cartellaDentro(cartella, cartellaReale(programma) + "Library/");
}

bool utilizzabile(const std::string &cartella, const std::string &programma)
{
    return !cartella.empty() && esisteDir(cartella) == 1 && !nascosta(cartella, programma);
}

} // namespace

std::string cartellaInizialeDialogo(const std::string &proposta, const CartelleUtente &c)
{
    for (const std::string *s : {&proposta, &c.ultima, &c.documenti})
        if (utilizzabile(*s, c.programma))
            return conBarraFinale(*s);
    // The home folder is checked only for existence, not for lying inside the program folder;
    // after it comes the root "/".
    if (!c.home.empty() && esisteDir(c.home) == 1)
        return conBarraFinale(c.home);
    return "/";
}

bool cartellaDaRicordare(const std::string &cartella, const std::string &cartellaProgramma)
{
    // Only absolute paths are kept, so an empty or relative path is never remembered.
    return !cartella.empty() && cartella.front() == '/' && !cartellaDentro(cartella, cartellaProgramma);
}
