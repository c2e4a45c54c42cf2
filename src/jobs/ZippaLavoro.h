#pragma once
// The job archive (Utilities menu, "Archivia lavoro"): the document file,
// every file lying directly in the work folder and a copy of the program's
// configuration, zipped by file name alone into a file the user chooses.

#include "platform/ArchivioZip.h"

#include <string>
#include <vector>

class DialoghiArchivio;

// The deflate level of an archive the user makes: the usual default of zip
// tools, smaller than a backup's for the file that leaves the job.
constexpr int kLivelloArchivio = 6;

// What a backup or an archive of the job holds: the document file, then
// every regular file lying directly in the work folder (sub-folders, the
// backups among them, links, the job's lock file, a save journal and
// temporary files stay out), each stored
// by its file name alone; a name already taken is not added twice.
// `escludi`, when it names a file of the work folder (an archive being
// written there), is left out.
std::vector<FileDaZippare> contenutoLavoro(const std::string &cartellaLavoro, const std::string &percorsoDocumento,
                                           const std::string &escludi = {});

// Copies "Dati_cfg.cm2" from the program folder into the work folder (where
// it stays, so later backups carry it too; a failed copy is not reported)
// and writes the archive at `percorsoZip` through a temporary file, so an
// older file of that name is lost only once the new one is complete.
// False with `errore` when the archive could not be written.
bool archiviaLavoro(const std::string &percorsoZip, const std::string &cartellaProgramma,
                    const std::string &cartellaLavoro, const std::string &percorsoDocumento,
                    std::string *errore = nullptr);

// The command: asks for the archive's path (Save dialog "Archivia lavoro",
// proposing "<job name>.zip" in the program folder) and writes it; a
// failure is reported. False on Cancel or failure.
bool zippaLavoro(const std::string &cartellaProgramma, const std::string &cartellaLavoro,
                 const std::string &percorsoDocumento, const std::string &nomeLavoro, DialoghiArchivio &dialoghi);
