/*
 * Keeps the job's modified state in memory and as an empty marker file "isdirty.cm2" in the work
 * folder. isDirty also takes up a marker found on disk, and clearDirty removes both.
 */
#include "shell/ContestoLavoro.h"

#include "shell/Messaggi.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

std::string ContestoLavoro::fileMarcatore() const
{
    return cartellaLavoro + "isdirty.cm2";
}

void ContestoLavoro::setDirty()
{
    // The flag is set even when the marker cannot be created. The error is shown once, until a
    // creation succeeds or clearDirty runs.
    m_modificato = true;
    const std::string path = fileMarcatore();
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fclose(f);
        m_marcatoreSegnalato = false;
    } else if (!m_marcatoreSegnalato) {
        m_marcatoreSegnalato = true;
        msgErroreId(10317, path);
    }
}

bool ContestoLavoro::isDirty()
{
    struct stat st;
    // The marker can only set the flag, never clear it. It is consulted only when a work folder is
    // set.
    if (!cartellaLavoro.empty() && ::stat(fileMarcatore().c_str(), &st) == 0)
        m_modificato = true;
    return m_modificato;
}

void ContestoLavoro::clearDirty()
{
    ::unlink(fileMarcatore().c_str());
    m_modificato = false;
    m_marcatoreSegnalato = false;
}

bool ContestoLavoro::lavoroSenzaNome() const
{
    return nomeLavoro == testoStringa(10574);
}

std::string ContestoLavoro::nomeFileLavoro(std::string_view nome, int n) const
{
    std::string s = cartellaLavoro;
    s += nome;
    // A negative n adds no number: ("dati", -1) gives "<folder>dati", and ("dati", 2) gives
    // "<folder>dati2".
    if (n >= 0)
        s += std::to_string(n);
    return s;
}
