// Writes the default load-type library "LibDefault.tcd" from its readable
// table (resources/library/LibDefault.txt) and, from the same reading of
// the table, the help page "Tabelle normative" that shows its
// coefficients (model/TabellaLibDefault.h).
//
//   GeneraLibDefault <table> <output file> [<page template> <page>]
//
// Built and run at build time; it links only the table reader and the
// platform sources it needs (record codec, Windows-1252, numbers, safe save).

#include "model/TabellaLibDefault.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int errore(const char *file, const std::string &msg)
{
    std::fprintf(stderr, "%s: %s\n", file, msg.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s <table> <output> [<page template> <page>]\n", argv[0]);
        return 2;
    }
    std::string tabella, err;
    if (!readWholeFile(argv[1], tabella, &err))
        return errore(argv[1], err);
    std::vector<RigaLibDefault> righe;
    if (!leggiTabellaLibDefault(tabella, righe, err))
        return errore(argv[1], err);
    const std::string record = recordLibDefault(righe);
    if (righe.empty() || record.size() != righe.size() * 222)
        return errore(argv[1], "record layout");
    if (!scriviFileSicuro(argv[2], record, &err))
        return errore(argv[2], err);
    if (argc == 5) {
        std::string modello, pagina;
        if (!readWholeFile(argv[3], modello, &err))
            return errore(argv[3], err);
        if (!paginaTabelleNormativa(modello, righe, pagina))
            return errore(argv[3], std::string("the template has no ") + kSegnapostoTabelle);
        if (!scriviFileSicuro(argv[4], pagina, &err))
            return errore(argv[4], err);
    }
    return 0;
}
