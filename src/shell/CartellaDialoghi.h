#pragma once
// The folder a file dialog opens on. The program folder (by default the
// hidden "~/.local/share/fulcra") holds the program's own files and the
// untitled job, whose files are deleted when another job replaces it: a
// job, an archive or an export left there by accepting a dialog's folder
// would be hidden from the user or lost. So a dialog never opens there (its
// "Library/" folder of load-type archives excepted): in its place comes the
// folder the user last chose in a dialog, else the desktop's documents
// folder, else the home folder.

#include <string>

struct CartelleUtente
{
    std::string programma;  // the program folder
    std::string ultima;     // the folder last chosen in a dialog, may be empty
    std::string documenti;  // the desktop's documents folder, may be empty
    std::string home;       // the home folder
};

// The folder to open the dialog on, ending in "/"; `proposta` is the one
// the command asks for (may be empty). Folders that do not exist are
// passed over.
std::string cartellaInizialeDialogo(const std::string &proposta, const CartelleUtente &cartelle);

// True when a folder the user chose is worth remembering as the last one:
// any folder but the program folder and what lies inside it.
bool cartellaDaRicordare(const std::string &cartella, const std::string &cartellaProgramma);
