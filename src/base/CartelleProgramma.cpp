#include "base/CartelleProgramma.h"

#include "base/Percorsi.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

std::string g_risorse;

std::string daAmbiente(const char *variabile, const char *sottoCartellaHome)
{
    const char *v = std::getenv(variabile);
    // A relative XDG path is invalid and must be ignored.
    if (v && v[0] == '/')
        return conBarraFinale(v) + "fulcra/";
    const char *home = std::getenv("HOME");
    return conBarraFinale(home && home[0] ? home : "/tmp") + sottoCartellaHome + "fulcra/";
}

std::string cartellaEseguibile()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    return estraiPercorso(std::string(buf, std::size_t(n)));
}

} // namespace

std::string cartellaDatiUtente() { return daAmbiente("XDG_DATA_HOME", ".local/share/"); }

std::string cartellaConfigurazioneUtente() { return daAmbiente("XDG_CONFIG_HOME", ".config/"); }

std::string cartellaRisorse()
{
    if (g_risorse.empty())
        g_risorse = cartellaEseguibile() + "../share/fulcra/";
    return g_risorse;
}

void impostaCartellaRisorse(std::string cartella) { g_risorse = conBarraFinale(cartella); }
