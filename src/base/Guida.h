#pragma once
// The program's help: one HTML page per help context number in the help
// folder of the share folder, a contents page, and the printable manual.

#include <string>
#include <vector>

struct PaginaGuida
{
    int contesto;       // help context number
    const char *file;   // page in the help folder
    const char *titolo; // what the page is about
};

// Every help context the program uses, with its page, by number.
const std::vector<PaginaGuida> &pagineGuida();
// The page of a context, nullptr when the context has none.
const PaginaGuida *paginaGuida(int contesto);

// The help folder ("<share folder>help/"), the contents page and the manual.
std::string cartellaGuida();
inline constexpr const char *kSommarioGuida = "index.html";
std::string percorsoSommarioGuida();
// The page of a context, "" when the context has none.
std::string percorsoGuida(int contesto);
std::string percorsoManuale();
