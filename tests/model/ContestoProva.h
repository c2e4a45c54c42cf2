#pragma once
// A job context on a temporary work folder, with a library folder beside it,
// and the job's model wired together.

#include "base/ContestoLavoro.h"
#include "model/ModelloLavoro.h"
#include "support/CartellaTemporanea.h"

#include <sys/stat.h>

struct ContestoProva
{
    ContestoProva()
    {
        contesto.impostaCartellaProgramma(dir.path());
        contesto.impostaCartellaLavoro(dir.file("lavoro.lav/"));
        contesto.impostaCartellaLibreria(dir.file("Library/"));
        contesto.impostaNomeLavoro("lavoro");
        ::mkdir(contesto.cartellaLavoro().c_str(), 0755);
        ::mkdir(contesto.cartellaLibreria().c_str(), 0755);
    }
    std::string lavoro(const char *nome) const { return contesto.cartellaLavoro() + nome; }

    CartellaTemporanea dir;
    ContestoLavoro contesto;
};
