#pragma once
// The contemporaneity matrix of a job, "indiceCont.din" in its work folder:
// 2500 little-endian int32 (10000 bytes, no header), row by row, row i and
// column j the 0-based positions of two load conditions; 1 when they may
// act in the same combination, 0 when they may not. Only 0 and 1 are ever
// written. The entries go by position, so reordering, adding or deleting
// conditions hands them to whatever condition now holds the position.

#include "model/ParametriGenerazione.h"

#include <string>

class ContestoLavoro;

// "<work folder>indiceCont.din".
std::string percorsoContemporaneita(const ContestoLavoro &contesto);

// Reads the matrix. A file that cannot be opened gives every entry 1 and
// false. A shorter file gives the whole entries it holds, in row order, and
// 1 for the rest; bytes past the 10000th are not read; any value but 0
// reads 1.
bool leggiMatriceContemporaneita(const std::string &percorso, MatriceContemporaneita &matrice);

// Writes the matrix safely (the old file stays when writing fails; the
// reason goes to `errore`).
bool scriviMatriceContemporaneita(const std::string &percorso, const MatriceContemporaneita &matrice,
                                  std::string *errore = nullptr);
