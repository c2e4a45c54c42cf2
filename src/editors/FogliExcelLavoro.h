#pragma once
// The main window's spreadsheet export: the coefficients of the job's
// combination lists as SpreadsheetML sheets ("risultExcell.xml" in the
// work folder). Only the lists that hold combinations get a sheet, in the
// order SLU (or allowable stresses), frequent, rare, quasi-permanent, SLD,
// accidental; a sheet has one row per load condition and one column per
// combination, each cell the coefficient as the model holds it ("%f").

#include "editors/FoglioXml.h"

#include <string>
#include <vector>

class DatiCombiGlob;
class GestCombinazioni2;

// "risultExcell.xml", in the work folder.
inline constexpr const char *kFileEsportazioneExcel = "risultExcell.xml";

// One sheet: `numeroCondizioni` rows, one column per combination.
FoglioXml scriviFoglioExcel(const std::string &nome, const GestCombinazioni2 &lista, int numeroCondizioni);

// The sheets of the lists that are not empty.
std::vector<FoglioXml> fogliExcelLavoro(const DatiCombiGlob &dati, int numeroCondizioni);
