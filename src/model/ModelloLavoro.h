#pragma once
// The combination model of one job, wired together: the load types, the
// load conditions (which resolve their types among them) and the six
// combination lists (one coefficient per condition).

#include "model/DatiCombiGlob.h"
#include "model/GestCondizioni2.h"
#include "model/GestTipoCondiz.h"

struct ModelloLavoro
{
    explicit ModelloLavoro(ContestoLavoro &contesto)
        : tipologie(contesto), condizioni(contesto, tipologie), combinazioni(contesto, condizioni)
    {
        tipologie.impostaCondizioniLavoro(&condizioni);
        condizioni.impostaCombinazioniLavoro(&combinazioni);
    }

    GestTipoCondiz tipologie;
    GestCondizioni2 condizioni;
    DatiCombiGlob combinazioni;
};
