#pragma once
// The rolling backup made after every save: the job zipped into
// "<work folder>Backup/<job name>_NNNN.zip", numbered by the counter
// "dati.nbk" of the work folder (int32, little-endian: the number of the
// last backup made), keeping only the newest backups.

#include <cstdint>
#include <string>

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
