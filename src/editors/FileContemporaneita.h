#pragma once
// The contemporaneity matrix of a job, "indiceCont.din" in its work folder:
// 2500 little-endian int32 (10000 bytes, no header), row by row, row i and
// column j the 0-based positions of two load conditions; 1 when they may
// act in the same combination, 0 when they may not. Only 0 and 1 are ever
// written. The entries go by position: when the conditions move, the file
// is read through the list's map of positions (riallineaMatrice) until the
// job is saved; a generation meanwhile leaves its choice waiting in the
// list (GestCondizioni2::impostaMatriceInAttesa) for that save.

#include "model/ParametriGenerazione.h"

#include <string>
#include <vector>

class ContestoLavoro;

// "<work folder>indiceCont.din".
std::string percorsoContemporaneita(const ContestoLavoro &contesto);

// Reads the matrix. A file that is not there gives every entry 1 and
// false; so does one that is there but cannot be read (permissions, a
// folder in its place, larger than 1 MiB), with the reason in `errore`. A
// shorter file gives the whole entries it holds, in row order, and 1 for
// the rest; bytes past the 10000th are not used; any value but 0 reads 1.
bool leggiMatriceContemporaneita(const std::string &percorso, MatriceContemporaneita &matrice,
                                 std::string *errore = nullptr);

// The bytes of the file.
std::string codificaMatriceContemporaneita(const MatriceContemporaneita &matrice);

// Writes the matrix safely (the old file stays when writing fails; the
// reason goes to `errore`).
bool scriviMatriceContemporaneita(const std::string &percorso, const MatriceContemporaneita &matrice,
                                  std::string *errore = nullptr);

// The matrix by the list's positions from one by the file's: entry [i][j]
// becomes [posizioni[i]][posizioni[j]]; a position without one (-1, or past
// the end of `posizioni`: a new condition) may act with every other (1).
// An empty map leaves the matrix as it is.
void riallineaMatrice(MatriceContemporaneita &matrice, const std::vector<int> &posizioni);
