#pragma once
// The open job as the editors and the report reach it: its context (job
// parameters, program options, folders, dirty marker), its model, and the
// few services of the program they call. The program's job class
// implements it; the editors never see the job's lifecycle.

#include "base/ContestoLavoro.h"
#include "base/InterfacciaLavoro.h"
#include "model/ModelloLavoro.h"

#include <string>

class LavoroAperto
{
public:
    virtual ~LavoroAperto() = default;

    virtual ContestoLavoro &contesto() = 0;
    virtual ModelloLavoro &modelloLavoro() = 0;
    // The windows of the program (file dialogs, other programs); null when
    // there are none.
    virtual InterfacciaLavoro *interfaccia() const = 0;
    // Writes the program options to the configuration file; false when the
    // file could not be written (the failure has been reported).
    virtual bool scriviConfigurazione() = 0;
    // Opens a file with the editor of the program options.
    virtual void apriConEditor(const std::string &file) = 0;
};
