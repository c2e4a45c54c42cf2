#pragma once
// The filter line of a file dialog. The texts of the program give a
// description that may already end with its pattern ("File Fulcra
// (*.cmb)") and a pattern, sometimes in capitals ("*.ZIP"). File names on
// Linux keep their case, so the filter offers every pattern in lower and
// in upper case: "File Fulcra (*.cmb *.CMB)".

#include <string>
#include <string_view>

std::string filtroDialogoFile(std::string_view descrizione, std::string_view maschera);

// The same from a "description|pattern" text of the string table.
std::string filtroDaTesto(std::string_view testo);
