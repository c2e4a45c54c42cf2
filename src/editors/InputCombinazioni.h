#pragma once
// The combination editor as the job's combination data run it: the checks
// before it opens, and its result applied to the job's six lists.

#include <functional>

class DatiCombiGlob;
class EditorCombinazioni;
class GestCombinazioni2;
class GrigliaCombinazioni;
struct ModelloLavoro;

// Shows the editor's window modally on the editor; true when it closed
// with OK.
using FinestraCombinazioni = std::function<bool(EditorCombinazioni &)>;

// Runs the editor (DatiCombiGlob::inputCombinazioni):
//  - fewer than two load conditions: error 20049, nothing opens;
//  - a load type that cannot be resolved (assegnaTipologie has told it):
//    the conditions editor (GestCondizioni2::inputCondizioni) runs instead;
//  - else the editor; after OK, when a grid differs from its job list
//    (SLU, frequent, quasi-permanent, rare, SLD, accidental), the six job
//    lists are rebuilt from the six grids and the job is marked modified:
//    each list becomes its grid's columns in order, IDs by column number,
//    columns of nothing but 0 left out; a combination whose column the
//    user did not change keeps its values as they were (0 only where its
//    list leaves the condition out), a changed or new one takes the values
//    as their texts read back. OK with nothing changed reads no cell.
// Cancel leaves the six lists as they were: the editor never empties a list
// the user did not empty in it.
// The first argument is not used (the callers pass 0 for the generation
// command and 1 for the guided sequence).
void inputCombinazioni(ModelloLavoro &modello, int, const FinestraCombinazioni &finestra);

// DatiCombiGlob::confrontaGriglia: true when the grid differs from the
// list: another number of combinations, or a cell more than 0.001 from its
// coefficient (an empty cell reads 0), for the job's current conditions.
bool confrontaGriglia(const DatiCombiGlob &dati, const GrigliaCombinazioni &griglia, const GestCombinazioni2 &lista);

// DatiCombiGlob::leggiGriglia: appends to the list one combination per
// column, with the values the grid keeps (GrigliaCombinazioni::
// valoreScritto: those the user put in as their texts read back, those
// read from a list as they are) and the column number as ID; a column of
// nothing but 0 is left out. The list is not emptied.
void leggiGriglia(const DatiCombiGlob &dati, const GrigliaCombinazioni &griglia, GestCombinazioni2 &lista);
