#pragma once
// A small layer over libzip for the job's backups and archives: standard zip
// files with deflated entries (method 8) that unzip and every archive
// manager open. Writing builds the archive in a temporary file beside the
// target and renames it into place only when it is complete; reading lists
// the entries with their kinds and unpacks one entry at a time into a new
// file, never through an existing one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct zip; // libzip's archive handle

enum class TipoVoceZip { File, Cartella, Collegamento, Altro };

struct VoceZip
{
    std::uint64_t indice = 0;
    std::string nome;             // UTF-8 (CP437 names converted); one with control bytes as stored
    std::uint64_t dimensione = 0; // declared size once unpacked
    TipoVoceZip tipo = TipoVoceZip::File;
};

// A file opened for reading, closed with the last copy of its pointer.
class FileAperto
{
public:
    explicit FileAperto(int fd) : m_fd(fd) {}
    ~FileAperto();
    FileAperto(const FileAperto &) = delete;
    FileAperto &operator=(const FileAperto &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

struct FileDaZippare
{
    std::string percorso; // the file on disk
    std::string nome;     // the entry's name in the archive
    // Set by apriFileDaZippare: the entry is read through this open file,
    // so it holds the file as it was when opened even when a save has
    // renamed a new file over it since.
    std::shared_ptr<const FileAperto> aperto = {};
};

// Opens every file of the list now (plain files only, links not
// followed), so an archive written later, on another thread, holds them as
// they are at this moment. False with `errore` at the first that cannot be
// opened.
bool apriFileDaZippare(std::vector<FileDaZippare> &file, std::string *errore = nullptr);

// Writes a new archive holding `file` (deflated at `livello`, 1 fastest to
// 9 smallest, in the given order) at `percorsoZip`. An existing file of that
// name is replaced only once the new archive is complete and flushed; on
// failure it stays as it was, no temporary file is left and `errore` says
// why. An empty list or two entries with the same name fail. It only
// touches the files it is given and the target, so it may run on any
// thread.
// `temporaneoCreato`, when given, is told the temporary file's path as soon
// as it exists, before anything is written into it (libzip's own file is
// that path followed by "." and six letters or digits).
bool scriviArchivioZip(const std::string &percorsoZip, const std::vector<FileDaZippare> &file, int livello,
                       std::string *errore = nullptr,
                       const std::function<void(const std::string &temporaneo)> &temporaneoCreato = {});

class LettoreZip
{
public:
    LettoreZip() = default;
    ~LettoreZip();
    LettoreZip(const LettoreZip &) = delete;
    LettoreZip &operator=(const LettoreZip &) = delete;

    // Opens an archive and reads its directory; false on a missing file, a
    // file that is not an archive or a truncated one. Damage inside an
    // entry's data shows when the entry is unpacked (checksum, size).
    bool apri(const std::string &percorso);
    void chiudi();

    // The entries in archive order; the kind comes from the entry's external
    // attributes (Unix mode or the DOS folder bit) and from a final "/". A
    // Unix mode without a file type is a file.
    const std::vector<VoceZip> &voci() const { return m_voci; }

    // Unpacks a file entry into a new file `destinazione`: anything already
    // there (a link included) makes it fail, so nothing is ever written
    // through an existing name. The new file gets the ordinary mode of a new
    // file, whatever the archive stored, and the entry's time. More than
    // `limite` bytes, a wrong checksum or a short entry fail; on failure the
    // partial file is removed. `scritti` receives the bytes written.
    bool estrai(const VoceZip &voce, const std::string &destinazione, std::uint64_t limite,
                std::uint64_t *scritti = nullptr);

    const std::string &errorString() const { return m_errore; }

private:
    bool fallisci(const std::string &errore);

    struct zip *m_zip = nullptr;
    std::vector<VoceZip> m_voci;
    std::string m_errore;
};
