#pragma once
// The window that shows the open job, as the job lifecycle (ProgGen) sees
// it: what the job tells it when its title, its recent jobs, its options or
// its unsaved-changes state change. The main window implements it; tests
// record it. Each call does nothing unless overridden.

#include <string>

class VistaLavoro
{
public:
    virtual ~VistaLavoro() = default;

    // The options that act on the window were settled or changed (the
    // auto-save timer).
    virtual void applicaConfigurazione() {}
    // Refresh after a command.
    virtual void aggiornaStato() {}
    // The reopen items are to be filled again (ProgGen::vociRiapri()).
    virtual void aggiornaRiapri() {}
    // The job's title changed.
    virtual void impostaTitoloFinestra(const std::string & /*titolo*/) {}
    // The unsaved-changes state turned.
    virtual void modificatoCambiato(bool /*modificato*/) {}
};
