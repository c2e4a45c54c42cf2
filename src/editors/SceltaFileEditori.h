#pragma once
// The file dialogs of the editors' exports and imports, set up from the
// texts of the string table: a title, a filter "description|pattern" and a
// default extension, opening on a folder with no file name proposed.

#include "base/InterfacciaLavoro.h"

#include <cstdint>
#include <string>
#include <string_view>

// The folder of the exports and imports of the user's own files: none
// proposed, so that the dialog opens on the folder last chosen in a file
// dialog (the first time the documents folder), not on the job's work
// folder.
inline constexpr const char *kCartellaUltimaScelta = "";

SceltaFile sceltaFileEditori(const std::string &titolo, std::string_view filtro, const char *estensione,
                             const std::string &cartella);
// The same with the title and the filter by string number.
SceltaFile sceltaFileEditori(std::uint16_t titolo, std::uint16_t filtro, const char *estensione,
                             const std::string &cartella);
