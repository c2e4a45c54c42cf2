#pragma once
// The job's load types under the archive manager's commands, for the core
// tests of those commands: a job on a temporary work folder, scripted file
// and name dialogs, a scripted one-type editor and recorded messages.

#include "ArchivioDiProva.h"
#include "editors/ComandiArchivio.h"
#include "model/ContestoProva.h"
#include "model/ModelloLavoro.h"
#include "support/DialoghiArchivioFinti.h"
#include "support/MessaggiRegistrati.h"

#include <string>
#include <vector>

struct GestoreArchivioDiProva
{
    ContestoProva p;
    ModelloLavoro modello{p.contesto};
    GestTipoCondiz &tipi = modello.tipologie;
    DialoghiArchivioFinti dialoghi;
    MessaggiRegistrati m;
    EditorScritto editor{tipi};
    ComandiArchivio comandi{tipi, dialoghi};

    // Load types of these names (kind permanent, description "descr <name>"),
    // numbered as the manager's grid shows them.
    explicit GestoreArchivioDiProva(const std::vector<std::string> &nomi = {})
    {
        for (const std::string &n : nomi)
            aggiungiTipo(tipi, n, "descr " + n);
        tipi.aggiornaGriglia();
    }
};
