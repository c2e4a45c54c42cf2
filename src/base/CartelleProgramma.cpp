/*
 * Resolves the user's data and configuration folders from the XDG variables, falling back to HOME
 * and then /tmp, and resolves the read-only share folder from the executable's location, cached
 * until overridden.
 */
#include "base/CartelleProgramma.h"

#include "base/Percorsi.h"
#include "platform/FileSistema.h"

#include <cstdlib>

namespace {

// Empty means not resolved yet; the first cartellaRisorse call fills it, and
// impostaCartellaRisorse replaces it at any time.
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
    const std::string programma = percorsoEseguibile();
    // With no executable path the share folder becomes the relative "../share/fulcra/".
    if (programma.empty())
        return {};
    return estraiPercorso(programma);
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
