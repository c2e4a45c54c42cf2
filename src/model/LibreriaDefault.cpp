/*
 * Finds the user's default library file, copying it from the shipped resources into the user's
 * data folder when the user has none yet. The installed file is only ever a source for that copy,
 * never returned, and each failure is reported through the optional error string.
 */
#include "model/LibreriaDefault.h"

#include "shell/CartelleProgramma.h"
#include "shell/Percorsi.h"

#include <sys/stat.h>

namespace {
// True only for an existing regular file: a folder or other entry with that name counts as
// missing.
bool esiste(const std::string &p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

std::string cartellaLibreriaUtente() { return cartellaDatiUtente() + "Library/"; }

std::string libreriaDefaultInstallata() { return cartellaRisorse() + "Library/LibDefault.tcd"; }

std::string trovaLibreriaDefault(std::string *errore)
{
    const std::string utente = cartellaLibreriaUtente() + "LibDefault.tcd";
    if (esiste(utente))
        return utente;
    const std::string installata = libreriaDefaultInstallata();
    if (!esiste(installata)) {
        if (errore)
            *errore = "missing " + installata;
        return {};
    }
    // Anything but 1 counts as failure, and the folder must exist before the copy can be written
    // into it.
    if (assicuraDir(cartellaLibreriaUtente()) != 1) {
        if (errore)
            *errore = "cannot create " + cartellaLibreriaUtente();
        return {};
    }
    // copiaFile sets `errore` itself, so nothing is added here.
    if (copiaFile(installata, utente, errore) != 1)
        return {};
    return utente;
}
