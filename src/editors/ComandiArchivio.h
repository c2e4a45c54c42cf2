#pragma once
// The commands of the archive manager (TDlgArchiviNew) on its archive,
// without widgets: New, Modify, Duplicate, Rename, Delete, the moves, Undo
// and Select, and the input of a new element name.
//
// The manager's grid shows the archive's elements in list order, one per
// row from row 1 (GestElemArcBaseNew::aggiornaGriglia numbers them 1..n),
// so a command receives grid rows and finds the element of row r at
// position r; an empty archive shows one empty row, which holds no element.
// Every command that changes the archive marks the job modified, except
// Undo; the one-element editor marks it itself on OK.
//
// The name input and the file dialogs come through DialoghiArchivio, which
// the Qt layer implements and tests script; messages and questions through
// the message helpers.

#include "model/GestElemArcBaseNew.h"

#include <optional>
#include <string>
#include <vector>

class DialoghiArchivio;

// The characters of a name asked anew: letters, digits, underscore, blank
// and slash.
inline constexpr std::string_view kCaratteriNuovoNome =
    "ABCDEFGHIJKLMNOPQRSTUVXYWZabcdefghijklmnopqrstuvwxyz_1234567890 /";
// The archive's current name holds at most 31 characters; a name asked
// anew at most 29.
inline constexpr std::size_t kLunghezzaNomeCorrente = GestElemArcBaseNew::kLunghezzaNomeCorrente;
inline constexpr int kLunghezzaNuovoNome = 29;

class ComandiArchivio
{
public:
    ComandiArchivio(GestElemArcBaseNew &archivio, DialoghiArchivio &dialoghi, bool selectMode = false);

    GestElemArcBaseNew &archivio() const { return m_archivio; }
    DialoghiArchivio &dialoghi() const { return m_dialoghi; }
    bool selectMode() const { return m_selectMode; }

    // The element of a grid row, none for the empty row or a row past the
    // end; its name ("" when none).
    ElemArcBaseNew *elementoRiga(int riga) const;
    std::string nomeRiga(int riga) const;
    // The names of rows, in the order given; rows without an element are
    // left out.
    std::vector<std::string> nomiRighe(const std::vector<int> &righe) const;
    // The archive's current name, kept to its 31 characters.
    void impostaNomeCorrente(const std::string &nome);

    // ---- the undo copy "<work folder>ArchivioPrec.<ext>" ----
    // Written when the manager is built; true when it was written.
    bool salvaCopia();
    // Deleted when the manager is destroyed (only the copy it wrote).
    void eliminaCopia();
    // Undo: reads the copy back (nothing when this manager could not write
    // it, so that an older copy never comes back); the job's modified mark
    // is not touched. True when the archive was read again.
    bool annulla();

    // ---- the commands; each returns true when the grid must be filled
    // again. `riga` is the first selected row (-1 none). ----
    // New: a new element with its defaults, edited with its name editable
    // and inserted after the element of `riga` (at the end when that row
    // holds none). A name already in the archive asks 10376: No edits
    // again, Yes replaces that element.
    bool nuovo(int riga);
    // Modify the element of the row (its name not editable); New on a row
    // without an element.
    bool modifica(int riga);
    // Duplicate (`rinomina` false) or Rename the element of the row.
    bool duplica(int riga, bool rinomina);
    // Delete the elements of the rows (each asked of the archive), after
    // question 10419.
    bool elimina(const std::vector<int> &righe);
    // Move the element of the row up or down; the row it stands in
    // afterwards, 0 when nothing moved.
    int sposta(int riga, bool su);
    // Select mode: the row's name becomes the current name. False outside
    // select mode or without an element on the row.
    bool seleziona(int riga);

    // The name input: caption 10452, prompt 10453, the current name at
    // most 29 characters. A name that `confronto` already holds asks 10416
    // (No asks again); an empty name or one with a character outside
    // kCaratteriNuovoNome gives error 10340 and no name. The name in
    // Windows-1252 bytes, or none.
    std::optional<std::string> inputNuovoNome(const GestElemBase2 &confronto);
    std::optional<std::string> inputNuovoNome() { return inputNuovoNome(m_archivio); }

private:
    void segnaModificato();

    GestElemArcBaseNew &m_archivio;
    DialoghiArchivio &m_dialoghi;
    bool m_selectMode = false;
    bool m_copiaScritta = false;
    std::vector<std::string> m_assegnazioni;
};
