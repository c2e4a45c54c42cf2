#pragma once
// The configuration file "Dati_cfg.cm2": the program options, little-endian,
// 1760 bytes at version 138. Older versions hold fewer fields and are
// upgraded when read. Every number read is brought into the range the
// options dialogs allow, so a damaged file cannot hand the report or the
// generator a value the user could never have chosen.

#include "base/OpzioniProgramma.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::int32_t kVersioneConfigurazione = 138;
constexpr std::size_t kDimensioneConfigurazione = 1760;
constexpr std::int16_t kFineConfigurazione = 12;
// Both data versions the file carries after its version.
constexpr float kVersioneDatiLavoro = 1.0f;
constexpr float kVersioneDatiConfigurazione = 1.0f;

// The external editor a new configuration names: the full path of the
// first of lowriter, libreoffice, abiword found on PATH; empty when none.
std::string editorEsternoPredefinito();

// Every option to its default. The stress unit, the import folder and the
// reserved values are left as they are.
void configurazioneDefault(OpzioniProgramma &opzioni);

// The file's bytes at the current version. False (and `errore` set) when a
// text does not fit its field.
bool codificaConfigurazione(const OpzioniProgramma &opzioni, std::string &out, std::string *errore = nullptr);

// Reads the bytes of any version into `opzioni` and upgrades the fields the
// version did not hold. 1 when read; 0 when the data versions differ, the
// file is shorter than its version requires or the end mark is not 12; on
// 0 no option changes.
int decodificaConfigurazione(std::string_view dati, OpzioniProgramma &opzioni);

// Brings every number into the range its dialog allows and every switch
// to 0 or 1.
void limitaOpzioni(OpzioniProgramma &opzioni);

// Writes the file safely; on failure shows error 10317 with the path and
// returns false (the old file stays).
bool scriviFileConfigurazione(const std::string &path, const OpzioniProgramma &opzioni);
// 1 when the file was read, else 0 (options unchanged).
int leggiFileConfigurazione(const std::string &path, OpzioniProgramma &opzioni);
