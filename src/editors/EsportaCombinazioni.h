#pragma once
// The combination editor's exports of its six grids: the text file and
// the SpreadsheetML sheets (editors/FoglioXml.h). Both always write all six
// grids in page order, whatever the method and whichever tabs are shown,
// each value read back from its cell (an empty cell, a condition that the
// list leaves out, gives 0).
//
// Text file, one block per grid: the block's title (the page's name in
// editors/PagineCombinazioni.h), the values "%7.3f" (with one blank before
// a value that fills its seven places, unless it begins its line:
// editors/ColonneTesto.h), an empty line. Two layouts: combinations in columns (a line per
// load condition, its coefficient in each combination) or in rows (a line
// per combination, its coefficients for every condition). Lines end in
// CRLF, the line ends the readers of these files expect.

#include "editors/FoglioXml.h"

#include <string>
#include <vector>

class EditorCombinazioni;
class GrigliaCombinazioni;

enum DisposizioneTesto : int { COMBINAZIONI_SU_COLONNE = 0, COMBINAZIONI_SU_RIGHE = 1 };

// One block of the text file (TDlgCombiCarGlob2::scriviTestoStato).
std::string testoStato(const char *titolo, const GrigliaCombinazioni &griglia, int disposizione);
// The whole text file (TDlgCombiCarGlob2::esportaTesto).
std::string testoEsportazione(const EditorCombinazioni &editor, int disposizione);

// One sheet (TDlgCombiCarGlob2::scriviFoglioXml): a row per load condition,
// a column per combination, each cell a number "%f". It reads the grid when
// it is written.
FoglioXml foglioXml(const char *nome, const GrigliaCombinazioni &griglia);
// The six sheets of the editor's SpreadsheetML export.
std::vector<FoglioXml> fogliXmlCombinazioni(const EditorCombinazioni &editor);
