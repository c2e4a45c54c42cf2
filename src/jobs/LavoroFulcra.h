#pragma once
// The job operations of this program over the framework ProgGen: what a
// job holds and in which order its files are read and written.
//  - "dati.cm2": the job record with the job parameters;
//  - the model files: load types "dati.tcd", load conditions "dati.cnd",
//    then the six combination lists (each combination holds one
//    coefficient per condition, by position, so the lists come last);
//    beside them "torsione.cm2" and "metodoliste.cm2", how and for which
//    method and code the lists were made;
//  - "dati.dau": the creation data.
// The main window owns the open job and is told of it through VistaLavoro.
// The editors and the report see the open job through LavoroAperto.

#include "jobs/ProgGen.h"
#include "model/FileRecordLavoro.h"
#include "model/LavoroAperto.h"
#include "model/ModelloLavoro.h"

#include <string>
#include <vector>

class SalvataggioGruppo;

class LavoroFulcra : public ProgGen, public LavoroAperto
{
public:
    explicit LavoroFulcra(InterfacciaLavoro *interfaccia = nullptr);

    // The job's load types, load conditions and combination lists.
    ModelloLavoro &modello() { return m_modello; }
    const ModelloLavoro &modello() const { return m_modello; }

    // ---- the open job, as the editors and the report see it ----
    using ProgGen::contesto;
    ContestoLavoro &contesto() override { return ProgGen::contesto(); }
    ModelloLavoro &modelloLavoro() override { return m_modello; }
    InterfacciaLavoro *interfaccia() const override { return ProgGen::interfaccia(); }
    bool scriviConfigurazione() override { return ProgGen::scriviConfigurazione(); }
    void apriConEditor(const std::string &file) override { ProgGen::apriConEditor(file); }

    // The library folder made sure of, then the new-job defaults.
    void inizializzaLavoro() override;
    // New job: code, variant and method of a new job (the gammas and the
    // generation options stay), the model's defaults, no creation data.
    void datiDefault() override;
    // "dati.cm2", then the model files, then "dati.dau"; the dirty marker
    // cleared and the job remembered as the last one. A save of the job
    // that was cut short after all its files were written is first finished
    // (SalvataggioGruppo); what cannot be finished is told, and the job
    // opens with its files as they are. A job file that is there but cannot
    // be opened for reading stops the reading (-1, as for a missing
    // "dati.cm2"). A folder or another kind of file in a model
    // file's place is reported by the model, whose list keeps that file.
    int leggiDati() override;
    // The document file, then "dati.cm2", the model files and "dati.dau"
    // together: every one of them written beside its old file first, and
    // all put in place only when all were written (SalvataggioGruppo); on a
    // failure no old file changed, the one that failed is reported (10317)
    // and the dirty marker stays.
    bool scriviDati() override;
    void cancellaLavoro(const std::string &percorso) override;
    // Every file of the old work folder into the new one (a file named
    // like the old job takes the new job's name; sub-folders, links, the
    // old job's lock and the documents of jobs found there stay behind),
    // then the job written. The first file that cannot be copied is told
    // and ends the copy.
    bool copiaLavoro(const std::string &vecchiaCartella, const std::string &vecchioNome) override;
    // Deletes the report and result files of the open job.
    void cancellaRisultati() override;

    // ---- the model's files ----
    // The method of the job just read or defaulted, for the combination data.
    void impostaMetodoModello(std::int32_t metodo);
    // The model's new-job state: the default load types of the library, no
    // conditions, six empty combination lists.
    void modelloDefault();
    // Reads load types, conditions, then the six lists. A missing load-type
    // file gives the default load types; a missing list file an empty list.
    // A model file that is refused is reported by the model; the job still
    // opens.
    void leggiModello();
    // The model's files, in the same order, into the job's save; false when
    // the save failed. After the conditions moved, the contemporaneity
    // matrix file goes into the same save, by their new positions (one that
    // is there but cannot be read fails the save); so do the characteristic
    // values ("current.krt"), those accepted since the last save or the
    // file's moved with the conditions (editors/ValoriLavoro.h).
    virtual bool scriviModello(SalvataggioGruppo &salvataggio);
    // After the save was put in place: the model's files are its own again.
    void modelloSalvato();
    // The names of the files a save of the job writes in its work folder.
    static std::vector<std::string> fileSalvati();
    // May a save of the job write this name of its work folder (one of
    // fileSalvati() or the kept copy of a damaged one)? The journal of a
    // save cut short puts files onto these names only.
    static bool fileDelSalvataggio(const std::string &nome);
    // Is this one of the files the program itself names in a work folder
    // (the job's data, the values, the applied combinations, the reports)?
    static bool fileDiLavoroFisso(const std::string &nome);
    // Those names (with the configuration copy an archive leaves there).
    static std::vector<std::string> fileDiLavoroPropri();

private:
    // Finishes a save of the job cut short, or tells what it cannot finish.
    // False while a journal stays in the work folder (for the next opening):
    // the temporary files it names must stay too.
    bool riprendiSalvataggioInterrotto();

    ModelloLavoro m_modello;
    // "dati.cm2" as the last reading found it.
    FileRecordLavoro m_fileDatiLavoro;
};
