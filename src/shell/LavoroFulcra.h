#pragma once
// The job operations of this program over the framework ProgGen: what a
// job holds and in which order its files are read and written.
//  - "dati.cm2": the job record with the job parameters;
//  - the model files (load types, load conditions, the six combination
//    lists), through the model operations below;
//  - "dati.dau": the creation data.
// The main window derives from this class and adds the windows.

#include "shell/ProgGen.h"

#include <string>

class LavoroFulcra : public ProgGen
{
public:
    using ProgGen::ProgGen;

    // The library folder made sure of, then the new-job defaults.
    void inizializzaLavoro() override;
    // New job: code, variant and method of a new job (the gammas and the
    // generation options stay), the model's defaults, no creation data.
    void datiDefault() override;
    // "dati.cm2", then the model files, then "dati.dau"; the dirty marker
    // cleared and the job remembered as the last one.
    int leggiDati() override;
    // The document file, "dati.cm2", the model files and "dati.dau", each
    // replaced safely; the dirty marker is cleared only when all were
    // written. Each file that fails is reported.
    bool scriviDati() override;
    void cancellaLavoro(const std::string &percorso) override;
    // Every file of the old work folder into the new one (a file named
    // like the old job takes the new job's name), then the job written.
    bool copiaLavoro(const std::string &vecchiaCartella, const std::string &vecchioNome) override;
    // Deletes the report and result files of the open job.
    void cancellaRisultati() override;

    // ---- the model's files ----
    // The method of the job just read or defaulted, for the combination data.
    virtual void impostaMetodoModello(std::int32_t) {}
    // The model's new-job state: default load types, no conditions, six
    // empty combination lists.
    virtual void modelloDefault() {}
    // Reads load types, conditions, then the six lists (each combination
    // holds one coefficient per condition, by position). A model file that
    // is missing or refused is reported by the model and leaves its list
    // with its defaults or empty; the job still opens.
    virtual void leggiModello() {}
    // Writes them in the same order; true when every file was written.
    virtual bool scriviModello() { return true; }
};
