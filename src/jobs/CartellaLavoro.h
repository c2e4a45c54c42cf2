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

// Empties the work folder of a job that another is saved over: every file
// and sub-folder goes but the backups ("Backup/") and the lock file. Links
// are removed, never followed; a work folder that is a link is left alone.
void svuotaCartellaLavoro(const std::string &cartella);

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
