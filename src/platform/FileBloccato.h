#pragma once
// A small file held open for an advisory lock on it (flock): the system
// drops the lock when the holder ends, also after a crash. The lock
// belongs to the open file, not to the process: two objects of one process
// exclude each other as two processes do. The file's content (who holds
// it) is read and written in place.

#include <string>
#include <string_view>

class FileBloccato
{
public:
    enum class Modo {
        Scrittura, // read and write, made when missing (readable and writable by all, less the umask)
        Lettura    // read only, never made
    };
    enum class EsitoApertura {
        Aperto,
        Collegamento,   // a symbolic link stands in its place: never followed
        NonAccessibile, // this user may not open it (another user's file)
        Errore          // missing, a read-only medium, ...
    };
    enum class EsitoBlocco {
        Preso,
        Occupato,      // another open file holds it
        NonSupportato, // the file system has no such lock
        Errore
    };

    FileBloccato() = default;
    ~FileBloccato(); // closes, which lets the lock go
    FileBloccato(FileBloccato &&altro) noexcept;
    FileBloccato &operator=(FileBloccato &&altro) noexcept;
    FileBloccato(const FileBloccato &) = delete;
    FileBloccato &operator=(const FileBloccato &) = delete;

    EsitoApertura apri(const std::string &percorso, Modo modo);
    bool aperto() const { return m_fd >= 0; }
    void chiudi();

    // Tries the lock without waiting: exclusive, or shared with others.
    EsitoBlocco blocca(bool esclusivo);
    // The first 4096 bytes of the content.
    std::string contenuto() const;
    // The content replaced by `testo`.
    bool scriviContenuto(std::string_view testo);
    // Readable by everyone, whatever the umask (a file of another user
    // keeps its mode).
    void rendiLeggibileATutti();
    // True when `percorso` (not followed when a link) still names this
    // open file.
    bool eNelPercorso(const std::string &percorso) const;

private:
    int m_fd = -1;
};

// This process's id.
int idProcesso();
// The computer's host name; "" when it cannot be read.
std::string nomeComputer();
// True when a process of that id runs on this computer (also one of
// another user).
bool processoVivo(long id);
