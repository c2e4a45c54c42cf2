#pragma once
// The restore of a job archive ("Apri lavoro archiviato"). Nothing in the
// archive is trusted: every entry is reduced to a plain file name and
// unpacked flat into a private temporary folder beside the job's work
// folder; folders, links and other special entries are skipped, stored
// permissions ignored and the total size capped. Only when every entry has
// been unpacked and checked are the files moved into the work folder, so a
// damaged archive leaves everything as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DialoghiArchivio;
class LavoroPerRipristino;

struct LimitiRipristino
{
    std::uint64_t byteMassimi = std::uint64_t(1) << 30; // all entries together, once unpacked
    std::size_t vociMassime = 10000;
};

// The plain file name a stored entry name is unpacked under: the part after
// its last "/" or "\". "" when that part is empty, "." or "..", longer than
// a file name can be, or holds a ':' (a drive or a stream) or a control
// character.
std::string nomeVoceSicuro(const std::string &nomeArchiviato);

// True when a stored name pointed outside the folder it is unpacked into:
// an absolute path, a drive prefix or a ".." part.
bool percorsoVoceSospetto(const std::string &nomeArchiviato);

// True when `nome` can name a restored job: a plain file name (as above, at
// most 250 bytes so that "<name>.lav" fits) that is not the untitled job's
// name.
bool nomeLavoroAccettabile(const std::string &nome);

class RipristinoArchivio
{
public:
    explicit RipristinoArchivio(LimitiRipristino limiti = {});
    ~RipristinoArchivio(); // removes the temporary folder and what is left in it
    RipristinoArchivio(const RipristinoArchivio &) = delete;
    RipristinoArchivio &operator=(const RipristinoArchivio &) = delete;

    // Unpacks the archive into a temporary folder created beside
    // `cartellaLavoro` (whose parent folder must exist) and checks every
    // entry. False with errorString() on an archive that cannot be read, is
    // damaged or truncated, exceeds the limits, holds no file, or holds two
    // entries of one name with different contents (which of them is the
    // job's cannot be told; the same bytes twice are one file); nothing
    // outside the temporary folder is touched. An entry named like the lock
    // file of an open job is skipped.
    bool prepara(const std::string &percorsoZip, const std::string &cartellaLavoro);

    // The file names unpacked, in archive order.
    const std::vector<std::string> &file() const { return m_file; }
    // The entries skipped or unpacked without their stored path, each as
    // "<stored name> (<why>)", for a warning.
    const std::vector<std::string> &vociScartate() const { return m_scartate; }

    // Moves the unpacked files into the work folder (created when missing).
    // A file there with an entry's name is replaced (a link is replaced, not
    // followed); an entry whose name is a folder there is skipped and noted.
    // False with errorString() when the folder cannot be made or a file
    // cannot be moved.
    bool completa();

    const std::string &errorString() const { return m_errore; }

private:
    bool fallisci(const std::string &errore);
    void pulisci();

    LimitiRipristino m_limiti;
    std::string m_cartellaLavoro;
    std::string m_temp;
    std::vector<std::string> m_file;
    std::vector<std::string> m_scartate;
    std::string m_errore;
};

// The command: the Open dialog for the archive, the destination folder, the
// job name (the archive's base name; when a job of that name exists there,
// the overwrite question and, on No, the name input until a free name, a
// confirmed overwrite or Cancel), then the unpacking, the empty document
// "<destination><name>.cmb" and the opening of the job. A job that another
// copy of the program has open is not restored over. When the restore
// replaces the work folder of the open job and that job has unsaved
// changes, the save question comes first (Cancel stops the restore). A
// failure is reported and opens nothing. The result is that of the opening,
// 0 when the restore did not get that far.
int unZippaLavoro(const std::string &cartellaProgramma, DialoghiArchivio &dialoghi, LavoroPerRipristino &lavoro,
                  const LimitiRipristino &limiti = {});
