#pragma once
// Two small files of the program folder: "Prec_nom.cm2", the document of
// the last job opened or saved as (reopened at the next start), and
// "nome_dir_open.cm2", the folder last chosen in the Open dialog. Each holds
// a path in a 256-byte field; a path that does not fit is not written
// (never cut). Failures to write are not reported: both files are optional.

#include <cstddef>
#include <string>

constexpr std::size_t kCampoPercorso = 256;

// 1 and the path when "Prec_nom.cm2" could be read; else 0 and the bare
// untitled name "Senzanome".
int leggiPrecNom(const std::string &cartellaProgramma, std::string &percorso);
bool scriviPrecNom(const std::string &cartellaProgramma, const std::string &percorso);

// The folder of "nome_dir_open.cm2" when the file exists and names an
// existing folder; else empty.
std::string leggiDirOpen(const std::string &cartellaProgramma);
bool scriviDirOpen(const std::string &cartellaProgramma, const std::string &cartella);
