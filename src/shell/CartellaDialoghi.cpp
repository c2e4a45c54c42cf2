#include "shell/CartellaDialoghi.h"

#include "base/Percorsi.h"

#include <climits>
#include <cstdlib>

namespace {

// The folder with links and "." or ".." resolved when it exists, so that
// "~/.local/share/fulcra/../fulcra" is recognised too.
std::string reale(const std::string &cartella)
{
    char buf[PATH_MAX];
    if (!cartella.empty() && ::realpath(cartella.c_str(), buf))
        return conBarraFinale(buf);
    return cartella.empty() ? std::string() : conBarraFinale(cartella);
}

bool dentro(const std::string &interna, const std::string &esterna)
{
    return !esterna.empty() && interna.compare(0, esterna.size(), esterna) == 0;
}

// A folder of the program's own: the program folder or one inside it, but
// the load-type archives' library.
bool nascosta(const std::string &cartella, const std::string &programma)
{
    const std::string c = reale(cartella);
    const std::string p = reale(programma);
    return dentro(c, p) && !dentro(c, p + "Library/");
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
    if (!c.home.empty() && esisteDir(c.home) == 1)
        return conBarraFinale(c.home);
    return "/";
}

bool cartellaDaRicordare(const std::string &cartella, const std::string &cartellaProgramma)
{
    return !cartella.empty() && cartella.front() == '/' && !dentro(reale(cartella), reale(cartellaProgramma));
}
