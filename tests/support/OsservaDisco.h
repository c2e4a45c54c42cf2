#pragma once
// The disk's observer for the length of a scope: each change the platform
// makes on the disk goes to `alModificato`, each flush of a folder fails
// with `guasto` (0: none). The observer it replaced comes back at its end.

#include "platform/FileSistema.h"

#include <functional>
#include <string>
#include <utility>

class OsservaDisco : public OsservatoreDisco
{
public:
    explicit OsservaDisco(std::function<void(const std::string &)> modificatoFn = {})
        : alModificato(std::move(modificatoFn)), m_prima(impostaOsservatoreDisco(this))
    {
    }
    ~OsservaDisco() override { impostaOsservatoreDisco(m_prima); }
    OsservaDisco(const OsservaDisco &) = delete;
    OsservaDisco &operator=(const OsservaDisco &) = delete;

    void modificato(const std::string &percorso) override
    {
        if (alModificato)
            alModificato(percorso);
    }
    int erroreSincronizzazione(const std::string &) override { return guasto; }

    std::function<void(const std::string &)> alModificato;
    int guasto = 0;

private:
    OsservatoreDisco *m_prima;
};

// Tells the files that a group save puts in place among the changes: those
// of the folder where its journal was just written, the journal aside.
class FileDelGruppo
{
public:
    bool operator()(const std::string &percorso)
    {
        const auto barra = percorso.rfind('/');
        const std::string cartella = percorso.substr(0, barra + 1);
        if (percorso.compare(barra + 1, std::string::npos, "salvataggio_in_corso") == 0) {
            m_cartella = cartella;
            return false;
        }
        return !m_cartella.empty() && cartella == m_cartella;
    }

private:
    std::string m_cartella;
};
