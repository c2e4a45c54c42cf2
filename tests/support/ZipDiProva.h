#pragma once
// Archives made and read with libzip directly, so the tests of the program's
// zip code never check it against itself.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct VoceDiProva
{
    // FileSenzaTipo: a Unix mode of permission bits alone, no file type (as
    // Python's zipfile.writestr stores it); FifoUnix: the mode of a pipe.
    enum Tipo { File, Cartella, Collegamento, FileDos, CartellaDos, FileSenzaTipo, FifoUnix } tipo = File;
    std::string nome;
    std::string dati;      // the content (the target of a link)
    unsigned permessi = 0644; // Unix permission bits stored with a file
};

// Writes the archive (deflated entries); throws on a libzip failure.
void creaZipDiProva(const std::string &percorso, const std::vector<VoceDiProva> &voci);

struct VoceLetta
{
    std::string dati;
    int metodo = -1; // compression method
    std::uint64_t compressa = 0; // size of the stored (compressed) data
};

// name -> content and method of every entry; throws when the archive
// cannot be read.
std::map<std::string, VoceLetta> leggiZipDiProva(const std::string &percorso);
