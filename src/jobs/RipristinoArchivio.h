#pragma once
// The restore of a job archive ("Apri lavoro archiviato"). Nothing in the
// archive is trusted: every entry is reduced to a plain file name and
// unpacked flat into a private temporary folder beside the job's work
// folder; folders, links and other special entries are skipped, stored
// permissions ignored and the total size capped. Only when every entry has
// been unpacked and checked does that folder take the work folder's place,
// so a damaged archive leaves everything as it was.
//
// The restore replaces the job, it does not merge into it: afterwards the
// work folder holds the archive's files and, of the old work folder, only
// its sub-folders (the backups) and the lock of the copy that has it open.
// Whatever the old folder held besides (files the archive lacks, the
// journal and the temporary files of a save cut short) goes with it.
//
// All or nothing, also when the program ends half-way: the folder unpacked
// whole is renamed "<work folder>.ripristino"; from there the old work
// folder is renamed "<work folder>.sostituita", the new one takes its name,
// the sub-folders and the lock move back and the old folder's files are
// deleted. A restore cut short is finished by completaRipristinoInterrotto()
// at the next opening of the job, and at the next start from the note that
// the command leaves in the program folder while it runs; a folder still
// being unpacked is removed there.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class DialoghiArchivio;
class LavoroPerRipristino;
class LettoreZip;
struct VoceZip;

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
    // outside the temporary folder is touched. A refusal caused by an entry
    // names it. Entries named like the lock of an open job, a save journal
    // or a temporary file are skipped (fileTransitorioLavoro).
    bool prepara(const std::string &percorsoZip, const std::string &cartellaLavoro);

    // The file names unpacked, in archive order.
    const std::vector<std::string> &file() const { return m_file; }
    // The entries skipped or unpacked without their stored path, each as
    // "<stored name> (<why>)", for a warning.
    const std::vector<std::string> &vociScartate() const { return m_scartate; }

    // Puts the unpacked files in the work folder's place (see above),
    // settling first a restore of that folder cut short. An entry whose name
    // is a sub-folder there is skipped and noted. False with errorString()
    // when the unpacked folder cannot be flushed to the disk or the old work
    // folder cannot be set aside (a link, a rename that fails): then nothing
    // changed.
    bool completa();

    const std::string &errorString() const { return m_errore; }
    // True when completa() failed past the point of no return: the folder
    // unpacked whole stays for the next start or opening to finish.
    bool inSospeso() const { return m_inSospeso; }

private:
    bool fallisci(const std::string &errore);
    void pulisci();
    // The steps of prepara(): the archive's declared sizes within the
    // limits; the private folder made; one entry unpacked or skipped (the
    // names unpacked so far and the bytes they took are carried along);
    // what was skipped, for the refusal of an archive without files.
    bool entroILimiti(const std::string &percorsoZip, const std::vector<VoceZip> &voci);
    bool creaCartellaPrivata();
    bool estraiVoce(LettoreZip &zip, const VoceZip &voce, std::set<std::string> &estratte, std::uint64_t &usati);
    std::string elencoScartate(const std::vector<VoceZip> &voci) const;

    LimitiRipristino m_limiti;
    std::string m_cartellaLavoro;
    std::string m_temp;
    std::vector<std::string> m_file;
    std::vector<std::string> m_scartate;
    std::string m_errore;
    bool m_inSospeso = false;
};

// Finishes a restore into `cartellaLavoro` that was cut short after the
// archive was unpacked whole, and removes the folders of one cut short
// before. Nothing to do without one. False, with the reason, when the old
// work folder cannot be set aside.
bool completaRipristinoInterrotto(const std::string &cartellaLavoro, std::string *errore = nullptr);

// At start-up: the restore that the program folder notes as under way is
// finished (or, when cut short before the archive was unpacked whole,
// undone), with its document. A failure is told, and the note stays for the
// next start. False then.
bool completaRipristinoRegistrato(const std::string &cartellaProgramma);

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
