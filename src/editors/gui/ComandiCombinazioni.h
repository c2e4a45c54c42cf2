#pragma once
// The combination editor's commands that open windows of their own:
// Delete with its choice, Import from a text file, Export as SpreadsheetML
// or text, and the manual input of Add manual, Modify and Duplicate. The
// main window installs them into the editor's hooks; they work on the
// editor's grids and working lists, never on the job's lists.

class LavoroAperto;
class TDlgCombiCarGlob2;
class VistaGrigliaCombinazioni;

// Sets the editor's hooks to the commands below. `formPrincipale` gives the
// folders, the file dialogs and the configuration file.
void installaComandiCombinazioni(TDlgCombiCarGlob2 &finestra, LavoroAperto &formPrincipale);

// Delete (also the Delete key): warning 20028 without combinations; else
// the choice of TDlgSelezElimina and, on OK, the removal.
void comandoEliminaCombinazioni(TDlgCombiCarGlob2 &finestra);

// Import: the file from the import folder, read whole and checked before
// any combination is added; the chosen file's folder becomes the import
// folder and the configuration file is written.
void comandoImportaCombinazioni(TDlgCombiCarGlob2 &finestra, LavoroAperto &formPrincipale);

// Export: warning 20028 without combinations; else the format choice, the
// output file and the SpreadsheetML or text file of the six grids. A file
// that cannot be written is told.
void comandoEsportaCombinazioni(TDlgCombiCarGlob2 &finestra, LavoroAperto &formPrincipale);

// The combination columns (from 1) that the selection of a grid spans
// (the current column when nothing is selected); false when none.
bool colonneSelezionate(const VistaGrigliaCombinazioni &vista, int &prima, int &ultima);
