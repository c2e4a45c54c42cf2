#pragma once
// The manual input of one combination (editors/gui/TDlgInputCombi2.h)
// without its widgets: for each load condition a partial factor gamma and,
// for a variable load, a combination factor psi, each picked from the
// values its load type offers for the kind of combination, and the
// condition's total gamma x psi. The combination editor reads the totals.
//
// Grid, as the dialog shows it: row 0 the headers ("Condizione di carico",
// gamma, psi, "Coeff. tot."), then one row per load condition in list
// order ("%2d) %s - %s - %s": ID, name, load-type name, description),
// leaving out Etx and Ety when the torsion coefficients are off. Columns:
// 1 gamma, 2 psi, 3 total, texts "%.2f" or " --- ". A grid without a
// listed condition keeps one empty row.

#include "platform/GrigliaTesti.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Condizione2;
class GestCondizioni2;
class TipoCondiz;

// Kinds of combination: the items of the kind selector.
enum TipoCombinazioneManuale : int {
    MANUALE_SLU_STATICA = 0,
    MANUALE_SLU_SISMICA = 1,
    MANUALE_SLE_FREQUENTE = 2,
    MANUALE_SLE_QUASI_PERMANENTE = 3,
    MANUALE_SLE_RARA = 4,
    MANUALE_SLD = 5,
    MANUALE_SLU_ECCEZIONALE = 6,
};
// SLU sub-kinds (static kind only): the factors of which limit state.
enum SottoTipoSlu : int { SOTTOTIPO_EQU = 0, SOTTOTIPO_STR = 1, SOTTOTIPO_GEO = 2 };

// The values offered for one condition (TDlgInputCombi2::valoriCoefficienti).
struct CandidatiCoefficienti
{
    std::vector<double> gamma;
    std::vector<double> psi;
};

// The candidates of a load type (none: every factor 0, kind "other") for
// the kind of combination and, for the static kind, its sub-kind.
// `normativa`: NTC 2005 offers the load type's gammaE SLU first.
CandidatiCoefficienti valoriCoefficienti(const TipoCondiz *tipo, int tipoCombinazione, int sottoTipo,
                                         std::int32_t normativa);

// The text of a value in the grid and in the value lists: "%.2f" (a value
// of -0 shows as 0.00).
std::string testoValore(double v);
// What a gamma or psi cell shows without a value.
inline constexpr const char *kSenzaValore = " --- ";

class InputCombinazioneManuale
{
public:
    enum Modo { AGGIUNGI = 0, MODIFICA = 1 };
    static constexpr int kColonne = 4;

    // `modo` 0 add, 1 modify or duplicate; `pagina` the editor's page
    // (0 SLU or allowable stresses, 1 frequent, 2 quasi-permanent, 3 rare,
    // 4 SLD, 5 accidental). The cells are filled for the starting kind.
    InputCombinazioneManuale(const GestCondizioni2 &condizioni, std::int32_t normativa, bool tensioniAmmissibili,
                             bool coeffTorsione, int modo, int pagina);

    int modo() const { return m_modo; }
    int pagina() const { return m_pagina; }

    // ---- kind of combination ----
    // The items (UTF-8): under limit states "S.L.U. statici" and "S.L.U.
    // sismici (S.L.V.)", and from any page but the first the other five;
    // under allowable stresses "Tensioni Ammissibili" alone (kind 0).
    const std::vector<std::string> &vociTipo() const { return m_vociTipo; }
    // The selector is enabled only from the first page; from another it
    // stays on that page's kind.
    bool tipoAbilitato() const { return m_pagina == 0; }
    int tipo() const { return m_tipo; }
    // The kind changed: the cells are filled again; becoming the static
    // kind selects "STR".
    void cambiaTipo(int tipo);

    // ---- SLU sub-kind ----
    // "EQU", "STR", "GEO".
    static const std::vector<std::string> &vociSottoTipo();
    bool sottoTipoVisibile() const { return m_tipo == MANUALE_SLU_STATICA; }
    int sottoTipo() const { return m_sottoTipo; }
    // The sub-kind changed: the cells are filled again; it stays chosen.
    void cambiaSottoTipo(int sottoTipo);

    // ---- grid ----
    // Rows of the grid, the header's included.
    int righe() const { return int(m_celle.size()); }
    // The condition listed on row r (from 1); none on the empty row.
    const Condizione2 *condizioneRiga(int r) const;
    // Position (0-based, list order) of that condition; -1 for none.
    int posizioneRiga(int r) const;
    // The text of a cell: plain text, the headers' too (UTF-8).
    const std::string &cella(int r, int c) const { return m_celle[std::size_t(r)][std::size_t(c)]; }
    // Everything the grid shows, headers as mini-HTML (blue, centred;
    // gamma and psi as Symbol letters, psi with the kind's subscript).
    GrigliaTesti griglia() const;
    // "Inserire i coefficienti per la combinazione di carico %s" with the
    // kind's text.
    std::string testoEtichetta() const;

    // ---- picking a value ----
    struct ValoriCella
    {
        std::vector<std::string> voci; // "%.2f" of each candidate
        int selezionata = -1;          // the (last) one that equals the cell
    };
    // Does a click on cell (r, c) offer a list of values? Columns 1 (gamma)
    // and 2 (psi) of a row with a condition, when it has such candidates.
    bool cellaConValori(int r, int c) const;
    ValoriCella valoriCella(int r, int c) const;
    // A value picked for cell (r, c): the cell shows it and the row's total
    // becomes gamma x psi (psi only for a variable load), as the cells read.
    void scegliValore(int r, int c, const std::string &testo);

    // ---- totals ----
    // Modify and duplicate: the editor's totals by condition position go
    // into column 3 of the rows that list those conditions.
    void impostaTotali(const std::vector<std::optional<std::string>> &totali);
    // The text of column 3 for each condition position; nothing for a
    // condition that has no row.
    std::vector<std::optional<std::string>> totali(int numeroCondizioni) const;

    // Closing: error 20044 when no kind is chosen; false keeps the dialog open.
    bool controllaChiusura() const;

private:
    struct Riga
    {
        const Condizione2 *condizione = nullptr;
        int posizione = -1;
    };
    CandidatiCoefficienti candidati(int r) const;
    // The kind change: cells of columns 1 to 3 for the kind and sub-kind.
    void riempiCelle();
    bool variabile(int r) const;

    std::int32_t m_normativa;
    bool m_tensioniAmmissibili;
    int m_modo;
    int m_pagina;
    int m_tipo = 0;
    int m_sottoTipo = SOTTOTIPO_STR;
    std::vector<std::string> m_vociTipo;
    std::vector<Riga> m_righe;                           // grid rows 1..
    std::vector<std::vector<std::string>> m_celle;       // grid rows 0..
};
