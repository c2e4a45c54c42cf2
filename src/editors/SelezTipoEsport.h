#pragma once
// The choice of an export's format, as the rules of its dialog
// (editors/gui/TDlgSelezTipoEsport.h): the items of each variant, its help
// page and the small file of the program folder that remembers the last
// answer for the next time.
//
// Two variants: 1 for the combination coefficients of the combination
// editor (three formats), 0 for the applied combinations (two formats).
// The remembered-choice file holds exactly one little-endian int32: the
// index of the item selected when OK was last pressed (-1 for none).

#include <cstdint>
#include <string>
#include <vector>

enum VarianteEsport : int { ESPORT_APPLICATE = 0, ESPORT_COMBINAZIONI = 1 };

// The items, by index, as callers act on them.
enum TipoEsport : int {
    ESPORT_NESSUNO = -1,     // Cancel, or OK with nothing selected
    ESPORT_XML = 0,          // SpreadsheetML for the spreadsheet program
    ESPORT_TESTO = 1,        // text (variant 1: combinations in columns)
    ESPORT_TESTO_RIGHE = 2,  // text, combinations in rows (variant 1 only)
};

struct DescrizioneSelezTipoEsport
{
    std::vector<std::uint16_t> voci; // string numbers of the items, in order
    int contestoGuida = 0;
    const char *nomeFile = "";       // base name of the remembered-choice file
};

// Variant 1, or any other value as variant 0.
const DescrizioneSelezTipoEsport &descrizioneSelezTipoEsport(int variante);

// "<program folder>tipExp1.cm2" or "<program folder>tipExp2.cm2".
std::string fileTipoEsport(const std::string &cartellaProgramma, int variante);

// The item to select from the remembered-choice file of a choice of
// `numeroVoci` items: 0 when the file is missing or shorter than 4 bytes;
// a value below -1 gives -1 (nothing selected), one beyond the last item
// the last item.
int leggiTipoEsport(const std::string &percorso, int numeroVoci);

// Replaces the file with the index (-1 for none). False when it cannot be
// written; the old file then stays as it was.
bool scriviTipoEsport(const std::string &percorso, int indice, std::string *errore = nullptr);
