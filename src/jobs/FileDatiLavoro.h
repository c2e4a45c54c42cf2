#pragma once
// The job's own files in its work folder: the job record "dati.cm2" with
// the job parameters (84 bytes, record version 130, older versions upgraded
// when read) and the creation data "dati.dau" (1152 bytes).

#include "base/ContestoLavoro.h"
#include "jobs/InfoLavoro.h"
#include "model/FileRecordLavoro.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::int32_t kVersioneRecordLavoro = 130;
constexpr std::size_t kDimensioneDatiLavoro = 84;
constexpr std::size_t kDimensioneDatiCreazione = 1152;
constexpr std::size_t kCampoAutore = 100;
constexpr std::size_t kCampoNote = 1000;

// Who last saved the job and when. All zero and both texts empty: a job
// without creation data.
struct DatiCreazione
{
    std::array<std::int32_t, 3> dataFileProgramma{};  // day, month, year of the program file
    std::array<std::int32_t, 4> versioneProgramma{};  // major, minor, release, build
    std::array<std::int32_t, 6> dataUltimaModifica{}; // year, month, day, hour, minute, second
    std::string autore;                               // Windows-1252, at most 99 bytes
    std::string note;                                 // Windows-1252, at most 999 bytes

    void svuota() { *this = DatiCreazione(); }
    bool operator==(const DatiCreazione &) const = default;
};

// ---- "dati.cm2" ----
// The 84 bytes of the record at the current version.
std::string codificaDatiLavoro(const ParametriLavoro &parametri);
// Reads a record of any version and upgrades it. 1 when read (the
// parameters replaced); 0 when refused (parameters unchanged): a data
// version above 1.0 (`versioneDati` then tells), a file shorter than 84
// bytes, a code, variant or method outside their values, or a gamma that
// is not a number. `versioneDati` gets the data version read, 0 when none.
int decodificaDatiLavoro(std::string_view dati, ParametriLavoro &parametri, float &versioneDati);

// "<work folder>dati<extension>" ("%s%s.%s" when the extension has no dot).
std::string percorsoFileDati(const std::string &cartellaLavoro, std::string_view estensione);
// 1 read, 0 refused, -1 when the file cannot be opened. Only the record is
// read, whatever the file's size: bytes after a record that was read are a
// damage, which `file` (when given) records, to be told (messaggioFileDati)
// and kept aside by the job's next save. That save writes the record with
// the job's other files (LavoroFulcra::scriviDati).
int leggiFileDati(const std::string &cartellaLavoro, std::string_view estensione, ParametriLavoro &parametri,
                  float &versioneDati, FileRecordLavoro *file = nullptr);
// What the user is told of the "dati.cm2" read into `file` (empty when it
// was read whole).
std::string messaggioFileDati(const FileRecordLavoro &file);

// The warning for a job that could not be read: 10401 for a later data
// version, 10400 for any other result 0, 10399 for -1.
void segnalaLetturaLavoro(int risultato, float versioneDati);

// ---- "dati.dau" ----
std::string codificaDatiCreazione(const DatiCreazione &dati);
// False when the bytes are fewer than 1152 (a record cut short): the data
// then keep what is before the cut (the whole numbers, the texts up to it),
// the rest cleared.
bool decodificaDatiCreazione(std::string_view bytes, DatiCreazione &dati);
// Fills in the program's version, the date of the program file and the
// current local date and time. A program file that cannot be read shows
// error 10318 and gives the date 0, 0, 0.
void compilaDatiCreazione(DatiCreazione &dati);
// Reads "<work folder>dati.dau"; a missing or empty file clears the data,
// and so does one that cannot be read, which is told (naming it). A file
// cut short gives what is before the cut and is told (naming it, and the
// copy that the next save keeps of it): the result is then true.
bool leggiFileDatiCreazione(const std::string &cartellaLavoro, DatiCreazione &dati);

// What the job-information dialog shows of the creation data.
UltimoSalvataggio ultimoSalvataggio(const DatiCreazione &dati);

// True when the two Windows-1252 texts are equal without regard to case.
bool ugualiSenzaMaiuscole1252(std::string_view a, std::string_view b);
