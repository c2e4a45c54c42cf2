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

// Deletes the job of a document: the document first, in one step (a
// document that cannot be removed keeps the whole job: nothing else goes),
// then every file and sub-folder of its work folder (links removed, never
// followed) but the jobs found inside it; the work folder itself stays (one
// that is a link is left alone). Killed half-way, it leaves the whole job
// or no job, never a job of mixed files; completaEliminazioneInterrotta
// removes the rest. The documents of the jobs kept are returned.
std::vector<std::string> cancellaFileLavoro(const std::string &documento);

// Save as builds the job in a folder beside its work folder,
// "<name>.lav.salvaconnomeXXXXXX/", which takes the work folder's place
// only once the job is complete. "" after telling the user.
std::string creaCartellaCantiere(const std::string &cartella);

// The mark of a folder built that holds the whole job: the document's file
// name. Written last into the folder built; removed from the work folder
// once the document is beside it.
inline constexpr const char *kCantiereCompleto = "salvaconnome_completo";

// Marks the folder built complete for the document `documento` and flushes
// it. False after telling the user.
bool segnaCantiereCompleto(const std::string &cantiere, const std::string &documento);

// Puts the folder built in the place of the work folder `cartella`. A work
// folder already there gives the new one its backups ("Backup/") and the
// jobs found inside it, and goes with the rest of its files. False, after
// telling the user, when the folder could not be put in place: the work
// folder is then as it was.
bool sostituisciCartellaLavoro(const std::string &cantiere, const std::string &cartella);

// Removes a folder built that did not take a work folder's place.
void scartaCartellaCantiere(const std::string &cantiere);

// The last step of a Save as, once the folder built is the work folder
// `cartella`: the document beside it (made when missing, emptied when it is
// not an empty file), then the mark goes. A document is never in place
// without its work folder. False, with the reason, when a missing document
// cannot be made (the mark stays).
bool concludiSalvaConNome(const std::string &cartella, const std::string &documento, std::string *errore = nullptr);

// What a Save as cut short left beside the work folder. When the work
// folder is missing, a folder built complete (marked) takes its place and
// the Save as is finished (told; one that cannot be put there stays and is
// told). Otherwise a folder built, or the old work folder moved aside
// ("<name>.lav.sostituitaXXXXXX", where folders cannot be exchanged in one
// step), goes; the backups and jobs it holds return into the work folder,
// and an old work folder whose replacement never came takes its place
// again. A work folder still marked gets its missing document. Folders that
// a copy of the program holds are left alone.
void recuperaCartelleCantiere(const std::string &cartella);

// Finishes the deletion of the job of that document that was cut short
// after its document went: the rest of its work folder goes (jobs found
// inside it are kept). Nothing when the document is there.
void completaEliminazioneInterrotta(const std::string &documento);

// True for a file that is no part of a job's content: the lock of a copy
// that has it open, the journal of a save cut short, the mark of a Save as
// not yet finished, and the temporary files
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
