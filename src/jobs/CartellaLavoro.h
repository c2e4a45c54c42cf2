#pragma once
// The job on disk: the document "<name>.cmb" and the work folder
// "<name>.lav/" beside it. What may be taken for a job document, and how a
// work folder is made and emptied without touching anything outside it.

#include <string>
#include <vector>

// True when the path names a job document: a file name "<name>.cmb" (the
// extension in either letter case, as the file dialogs show it) with a name
// before the extension. Any other file is not a job, even beside a work
// folder of its name.
bool documentoLavoro(const std::string &percorso);

// "<document folder><name>.lav/".
std::string cartellaLavoroDi(const std::string &documento);

// True when a job of that document lies there, or what is left of one: the
// document or its work folder, whatever it is (a link counts).
bool lavoroPresente(const std::string &documento);

// True when the work folder itself (not a folder above it) is a symbolic
// link.
bool cartellaLavoroCollegamento(const std::string &cartella);

// Creates the work folder itself, never the folder that holds the
// document. 1 when it exists or was made; -1 after error 10327.
int creaCartellaLavoro(const std::string &cartella);

// The work folder that holds the path (the nearest folder above it whose
// name ends in ".lav", in either letter case), "" when none. A job's
// document is never made inside another job's work folder: that folder is
// emptied when its own job is deleted or saved over.
std::string cartellaLavoroContenitrice(const std::string &percorso);

// True when the path names a job document with its work folder beside it:
// what the deletion of an outer work folder leaves alone. The empty copy of
// the document that an archive leaves in a work folder has no work folder
// beside it and is no job.
bool lavoroCompleto(const std::string &documento);

// True when a job (lavoroCompleto) lies in the folder, at any depth.
bool contieneLavori(const std::string &cartella);

// Deletes the job of a document: every file and sub-folder of its work
// folder (links removed, never followed) but the jobs found inside it, then
// the document; the work folder itself stays (one that is a link is left
// alone).
// The documents of the jobs kept are returned.
std::vector<std::string> cancellaFileLavoro(const std::string &documento);

// Save as builds the job in a folder beside its work folder,
// "<name>.lav.salvaconnomeXXXXXX/", which takes the work folder's place
// only once the job is complete. "" after telling the user.
std::string creaCartellaCantiere(const std::string &cartella);

// Puts the folder built in the place of the work folder `cartella`. A work
// folder already there gives the new one its backups ("Backup/") and the
// jobs found inside it, and goes with the rest of its files. False, after
// telling the user, when the folder could not be put in place: the work
// folder is then as it was.
bool sostituisciCartellaLavoro(const std::string &cantiere, const std::string &cartella);

// Removes a folder built that did not take a work folder's place.
void scartaCartellaCantiere(const std::string &cantiere);

// What a Save as cut short left beside the work folder: a folder built, or
// the old work folder moved aside ("<name>.lav.sostituitaXXXXXX", where
// folders cannot be exchanged in one step), goes; the backups and jobs it
// holds return into the work folder, and an old work folder whose
// replacement never came takes its place again. Folders that a copy of
// the program holds are left alone.
void recuperaCartelleCantiere(const std::string &cartella);

// True for a file that is no part of a job's content: the lock of a copy
// that has it open, the journal of a save cut short, and the temporary files
// of a write in progress ("<file>.tmpXXXXXX", and the one libzip makes
// beside it, "<file>.tmpXXXXXX.XXXXXX"). Backups, archives, Save as and the
// restore leave them out.
bool fileTransitorioLavoro(const std::string &nome);

// Removes what writes cut short left behind for this job, and nothing else:
// in the work folder the temporary files of the names given (the program's
// own files there), in the backup folder those of the job's backups, beside
// the document those of the document. A temporary still named by a save
// journal is not touched: the journal is settled before this is called.
void rimuoviTemporaneiLavoro(const std::string &documento, const std::vector<std::string> &nomiPropri);
