#pragma once
// The grid of the conditions editor without the widget: a working copy of
// the job's load conditions, one row each, that the editor adds to,
// changes, deletes and reorders until OK hands it back to the list.
//
//   column  0 "Nr"  1 "Nome"  2 "Tipologia"  3 "Descrizione tipologia"
//           4 "Descrizione"   5 "Att"  6 "F/S"  7 "+/-"
//
// Row 0 is the header; rows 1..n hold the conditions in list order. A grid
// without conditions keeps one empty row, the place of the first one to be
// added. The row number of column 0 always follows the row, so it never
// moves with a condition. Texts are Windows-1252 bytes, as the model keeps
// them; cellaUtf8 gives what the widget shows.

#include "model/GestCondizioni2.h"

#include <string>
#include <string_view>
#include <vector>

class GestTipoCondiz;
class TipoCondiz;

struct RigaCondizione
{
    std::string nome;
    std::string nomeTipo;    // the load type's name (or a placeholder text)
    std::string descrTipo;   // the load type's description
    std::string descrizione; // the condition's own
    bool attiva = false;
    bool favSfav = false;
    bool cambioSegno = false;
    // The type name names no load type: the grid shows "Not Assigned" in
    // both type columns, while the name itself is kept for the list.
    bool tipoMancante = false;
    // The 0-based position in the list of the condition the row holds, -1
    // for one added in the editor: it stays with the condition when it is
    // changed (renamed too) or moved, so that it keeps its coefficients.
    int origine = -1;

    // What the row shows and gives the list; where it came from does not count.
    bool operator==(const RigaCondizione &o) const
    {
        return nome == o.nome && nomeTipo == o.nomeTipo && descrTipo == o.descrTipo &&
               descrizione == o.descrizione && attiva == o.attiva && favSfav == o.favSfav &&
               cambioSegno == o.cambioSegno && tipoMancante == o.tipoMancante;
    }
};

class GrigliaCondizioni
{
public:
    static constexpr int kColonne = 8;
    static constexpr int kMassimo = GestCondizioni2::kMassimoCondizioni;

    // One empty row.
    GrigliaCondizioni();
    // The conditions of the list in order; a condition whose load type is
    // not resolved shows "Not Assigned" as type name and type description
    // (its type name is kept: OK without a change gives it back as it was).
    explicit GrigliaCondizioni(const GestCondizioni2 &condizioni);

    // Rows of the grid, header included (at least 2).
    int numeroRighe() const { return int(m_righe.size()) + 1; }
    // Rows that hold a condition (the empty row of an empty grid does not).
    int numeroCondizioni() const;
    // Row r, 1..numeroRighe()-1.
    const RigaCondizione &riga(int r) const { return m_righe[std::size_t(r - 1)]; }
    // Is r a row of the grid with a name?
    bool haCondizione(int r) const;

    // The header texts (UTF-8).
    static std::string intestazione(int colonna);
    // The text of a cell as the grid shows it (UTF-8): the header in row 0,
    // "%3d" of the row in column 0, "X" or "-" for the flags.
    std::string cellaUtf8(int r, int colonna) const;

    // Add is allowed below 50 conditions; at 50 error 10345 with 50.
    bool controllaAggiunta() const;
    // Puts a new condition into the empty row of an empty grid, else into a
    // row appended at the end; with `primaDellaCorrente` it is then moved
    // up to the row `corrente` (the rows between move down one place).
    // Returns the row where it stands; 0 when the grid is full.
    int aggiungi(const RigaCondizione &nuova, bool primaDellaCorrente, int corrente);
    // Replaces the condition of row r (a row without a name: nothing); the
    // row keeps its origin.
    bool modifica(int r, const RigaCondizione &nuova);
    // Removes the condition of row r: the rows below move up; the last
    // condition leaves the empty row behind. False when r holds none.
    bool elimina(int r);
    // The editor's Delete: nothing without a condition in the current row
    // `corrente` or without a selected row. The list is asked whether the
    // current row's condition may go (error 10420 with its name when not),
    // then the user (20017); on Yes every row of `selezionate` goes, from
    // the bottom up, and the job is marked modified at once, before OK.
    // True when rows went.
    bool eliminaSelezionate(int corrente, std::vector<int> selezionate, GestCondizioni2 &condizioni);
    // Exchange the condition of row r with the one above or below; false
    // when nothing moved (fewer than two conditions, or at the edge).
    bool spostaSu(int r);
    bool spostaGiu(int r);

    // Is `nome` the name of a row other than `esclusa` (0: none left out),
    // without regard to case?
    bool nomeEsistente(std::string_view nome, int esclusa) const;

    // The checks of OK, each failure in its error box: fewer than two
    // conditions (20049, the checks go on); a type name that names no load
    // type (20052 with the condition's name; in the untitled job the checks
    // end there with the verdict so far); more than one condition of one of
    // the kinds Ex, Ey, Ez, Etx, Ety (20047). True when the editor may close.
    bool controllaAccettazione(const GestTipoCondiz &tipi, bool lavoroSenzaNome) const;

    // The conditions of the rows, in order, for the list, each with its origin.
    std::vector<DatiCondizione> condizioni() const;

    // A row from what the one-condition input gives: the load type's name
    // and description from `tipo`; without a type, empty texts for a new
    // condition, "N.A." and " -- - Non assegnato" (20392) for a changed one.
    static RigaCondizione rigaDaInput(std::string nome, std::string descrizione, const TipoCondiz *tipo,
                                      bool attiva, bool favSfav, bool cambioSegno, bool modifica);

private:
    bool soloRigaVuota() const { return m_righe.size() == 1 && m_righe[0].nome.empty(); }

    std::vector<RigaCondizione> m_righe; // grid rows 1..n
};
