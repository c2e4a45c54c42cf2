#pragma once
// A job with the usual load types (ModelloCondizioni.h) on a temporary work
// folder and its messages recorded, for the core tests of the conditions
// editor and of the one-condition input.

#include "editors/ModelloCondizioni.h"
#include "model/ContestoProva.h"
#include "support/MessaggiRegistrati.h"

struct LavoroCondizioni
{
    LavoroCondizioni() { tipiUsuali(m); }

    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m{p.contesto};
};
