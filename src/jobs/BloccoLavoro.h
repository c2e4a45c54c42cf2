#pragma once
// The lock of the open job: the file ".lavoro.lock" in its work folder,
// held for as long as the job is open, so that a second copy of the program
// (one with another data folder, or on another computer sharing the folder)
// does not open the same job and write over it. The file names the process,
// the computer and the data folder of the copy that holds it, for the
// message shown to the second one.
//
// The lock proper is an flock on that file: the system drops it when the
// holder ends, also after a crash, so a file left behind by a copy that no
// longer runs is taken over. It belongs to the open file, not to the
// process: two objects of one process exclude each other as two copies do.
// Where the file system offers no such lock the file's content decides: a
// live process of this computer, or any process of another one, holds it.

#include "platform/FileBloccato.h"

#include <string>

struct TitolareBlocco
{
    std::string processo;          // process id, as written
    std::string computer;          // host name
    std::string cartellaProgramma; // the data folder of that copy
};

class BloccoLavoro
{
public:
    static constexpr const char *kNomeFile = ".lavoro.lock";

    enum class Esito {
        Preso,    // this object holds the lock
        Occupato, // another holder has it
        Errore    // the folder cannot hold a lock file (missing, read-only)
    };

    BloccoLavoro();
    ~BloccoLavoro(); // releases
    BloccoLavoro(BloccoLavoro &&altro) noexcept;
    BloccoLavoro &operator=(BloccoLavoro &&altro) noexcept; // releases its own first
    BloccoLavoro(const BloccoLavoro &) = delete;
    BloccoLavoro &operator=(const BloccoLavoro &) = delete;

    // Takes the lock of the work folder, writing into the file who holds it.
    // Occupato fills `titolare` (when given) from the file. A lock already
    // held by this object is released first.
    Esito acquisisci(const std::string &cartellaLavoro, const std::string &cartellaProgramma,
                     TitolareBlocco *titolare = nullptr);
    // Deletes the lock file (when it is still this object's) and lets the
    // lock go. Nothing when none is held.
    void rilascia();

    // The work folder that holds the lock was renamed to `cartellaLavoro`
    // (the lock file went with it): the lock now belongs to that folder.
    void cartellaRinominata(const std::string &cartellaLavoro);

    bool attivo() const;
    // True when this object holds the lock of that work folder.
    bool tiene(const std::string &cartellaLavoro) const;

    // True when someone holds the lock of that work folder; `titolare`
    // (when given) from its file. Creates nothing. An object of this process
    // that holds it counts as well.
    static bool occupato(const std::string &cartellaLavoro, TitolareBlocco *titolare = nullptr);

private:
    FileBloccato m_file;    // open while the lock is held
    std::string m_percorso; // the lock file
    std::string m_cartella; // the work folder, ending in "/"
};
