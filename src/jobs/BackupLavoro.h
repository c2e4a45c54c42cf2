#pragma once
// The rolling backup made after every save: the job zipped into
// "<work folder>Backup/<job name>_NNNN.zip", numbered by the counter
// "dati.nbk" of the work folder (int32, little-endian: the number of the
// last backup made), keeping only the newest backups.

#include "platform/ArchivioZip.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The deflate level of a backup. One is made after every save and
// auto-save, so speed counts more than size. Measured (bench/backup_bench)
// on a job of 1,000,000 combinations of 50 conditions, 417 MB, as the
// processor time of one thread and the zip's size:
//   level 1: 1.69 s, 34.9 MB   level 2: 1.44 s, 22.4 MB
//   level 3: 1.76 s, 19.5 MB   level 4: 2.27 s, 27.3 MB
//   level 5: 2.33 s, 18.3 MB   level 6: 3.20 s, 12.4 MB
//   level 9: 29.9 s, 10.3 MB
// On lists made of few distinct values level 2 is the fastest (its
// longer matches leave deflate less to emit) and its zip a third smaller
// than level 1's; on a small job (300 x 20) every level takes a few ms.
constexpr int kLivelloBackup = 2;

// The number of backups kept, as the configuration gives it, within 1..1000.
int limitaNumMaxBackup(int numMaxBackup);

// The counter of "dati.nbk": 0 when the file is missing, short or holds a
// value that cannot grow (negative or the largest int32).
std::int32_t leggiContatoreBackup(const std::string &fileContatore);

// "<backup folder><job name>_%04d.zip".
std::string nomeFileBackup(const std::string &cartellaBackup, const std::string &nomeLavoro, std::int32_t numero);

// The counter a new backup goes on from: the one of "dati.nbk" while it is
// in step with the backups present, else the number of the newest backup
// present. In step means not behind the newest backup (a counter lost, or
// carried from another job by a Save as) and not more than N ahead of it
// (a counter damaged or carried in an archive), so the numbers never go
// back among the backups present and never run up to the largest int32.
std::int32_t contatoreInPasso(std::int32_t contatore, std::int32_t ultimoPresente, int numMaxBackup);

// Makes one backup of the job. The counter, set in step with the backups
// present, grows by one and is written first (a counter that cannot be
// written is reported, and the backup still made); the new zip is written
// through a temporary file, and only once it is in place do the backups
// beyond the newest N go, so a failure never costs an older backup and a
// save never deletes more than the backups the new one pushes past N. A
// backup folder that cannot be created or a zip that cannot be written is
// reported. True when the new backup is in place.
bool backupLavoro(const std::string &cartellaLavoro, const std::string &percorsoDocumento,
                  const std::string &nomeLavoro, int numMaxBackup);

// A backup in two steps, so the zip can be written on another thread: the
// first (on the caller's thread, where it may tell the user) makes the
// backup folder sure, moves the counter on and opens the job's files; the
// second writes the zip from those open files (the job as it was when the
// first step ended, whatever a save does meanwhile) and removes the
// backups it pushes past N. The second tells nothing: it returns why it
// failed, for the caller's thread to tell.
struct BackupPreparato
{
    bool pronto = false; // false: the first step failed and has told the user
    std::string percorsoZip;
    std::string cartellaBackup;
    std::string nomeLavoro;
    int numMaxBackup = 1;
    std::vector<FileDaZippare> file;
};
BackupPreparato preparaBackup(const std::string &cartellaLavoro, const std::string &percorsoDocumento,
                              const std::string &nomeLavoro, int numMaxBackup);
bool scriviBackup(const BackupPreparato &backup, std::string *errore = nullptr);

// One backup at a time, written on a worker thread. `consegna` hands a
// task to the thread that made this object (the window's event loop) and
// must be safe to call from the worker; the end of every backup is run
// there through it: a failure told (10317) and `fatto` called with the
// result. Without `consegna` a backup is made at once on the caller's
// thread. `scrittura` writes the zip of a prepared backup (scriviBackup
// when not given).
//
// A backup asked for while another runs waits in a queue and the caller
// goes on at once. Every save gets its own backup, in the order of the
// saves, none replacing another: the queued one opens the job's files when
// it is asked for, so it holds them as they were when its save ended, and
// takes its number (and writes the counter it carries) only when the one
// before has ended, so the numbers and the backups kept go one at a time.
class BackupInCorso
{
public:
    using Consegna = std::function<void(std::function<void()>)>;
    using Fatto = std::function<void(bool)>;
    using Scrittura = std::function<bool(const BackupPreparato &)>;

    explicit BackupInCorso(Consegna consegna = {}, Scrittura scrittura = {});
    // Waits for the running backup and the queued ones (their ends are run
    // here).
    ~BackupInCorso();
    BackupInCorso(const BackupInCorso &) = delete;
    BackupInCorso &operator=(const BackupInCorso &) = delete;

    void impostaConsegna(Consegna consegna) { m_consegna = std::move(consegna); }
    bool suAltroThread() const { return bool(m_consegna); }

    // Starts one backup of the job, or queues it behind the one that runs.
    // The files are opened before it returns: a save made afterwards, even
    // while the zip is written, changes nothing of this backup. A first step
    // that fails calls `fatto`(false) before it returns (for a queued
    // backup, when its turn comes).
    void avvia(const std::string &cartellaLavoro, const std::string &percorsoDocumento, const std::string &nomeLavoro,
               int numMaxBackup, Fatto fatto = {});
    // Waits for the running backup and every queued one, and runs their
    // ends here, if they have not run yet. Nothing to do when none runs.
    void attendi();
    bool inCorso() const { return m_stato != nullptr || !m_coda.empty(); }

private:
    struct Stato;
    void scrivi(const std::shared_ptr<Stato> &stato);
    void avviaProssimo();
    void concludi(const std::shared_ptr<Stato> &stato);

    Consegna m_consegna;
    Scrittura m_scrittura;
    std::shared_ptr<Stato> m_stato;             // the running backup
    std::deque<std::shared_ptr<Stato>> m_coda; // asked for while it runs, files open
};
