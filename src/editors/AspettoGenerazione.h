#pragma once
// How the generation options dialog looks under the job's method, code and
// seismic formula variant: which formula each picture shows, which limit
// states may be chosen, and the texts that change with the method.

#include <cstdint>
#include <string>

// The formula pictures. The "_FORM" ones are those the dialog's own form
// carries; the others are named after their bitmaps.
enum FormulaGenerazione {
    FORMULA_NESSUNA = 0, // the picture is hidden
    FORMULA_SLU_FORM,
    FORMULA_FREQ_FORM,
    FORMULA_QPERM_FORM,
    FORMULA_RARE_FORM,   // as FORMULA_SLU_FORM
    FORMULA_SISMA_FORM,  // also FSISMORD
    FORMULA_ECC_FORM,
    FORMULA_COMB_E_FORM,
    FORMULA_ETX_EX_FORM,
    FORMULA_FSLU08,
    FORMULA_FSISM08,
    FORMULA_FRARE08,
    FORMULA_FFREQ08,
    FORMULA_FQPERM08,
    FORMULA_FSLU96,
    FORMULA_FSISM96,
    FORMULA_FFREQ96,
    FORMULA_FQPERM96,
    FORMULA_FRARE96,
    FORMULA_FSISTA,
    FORMULA_CBEXEZ96,
    FORMULA_EXETX,
};

// The formula a picture shows, as Qt rich text (UTF-8: Greek letters,
// subscripts); empty for FORMULA_NESSUNA.
std::string testoFormula(FormulaGenerazione formula);

// A check box of the dialog: shown, enabled, and its state when the mode
// sets it (-1 leaves the form's own).
struct CasellaGenerazione
{
    bool visibile = true;
    bool abilitata = true;
    int spunta = -1;

    // Cleared, hidden and disabled.
    static CasellaGenerazione esclusa() { return {false, false, 0}; }
};

struct AspettoGenerazione
{
    // Pictures.
    FormulaGenerazione immagineSlu = FORMULA_NESSUNA;
    FormulaGenerazione immagineSluSism = FORMULA_NESSUNA;
    FormulaGenerazione immagineSld = FORMULA_NESSUNA;
    FormulaGenerazione immagineFreq = FORMULA_NESSUNA;
    FormulaGenerazione immagineQPerm = FORMULA_NESSUNA;
    FormulaGenerazione immagineRare = FORMULA_NESSUNA;
    FormulaGenerazione immagineEcc = FORMULA_NESSUNA;
    FormulaGenerazione immagineCombE = FORMULA_NESSUNA;
    // The torsion formula, shown with its label only when some condition
    // is of kind Etx or Ety.
    FormulaGenerazione immagineEtxEx = FORMULA_NESSUNA;
    // The rare formula stands beside the static box (allowable stresses).
    bool rareAccantoStatiche = false;

    // How E is made of Ex, Ey, Ez.
    std::string testoConCoeff;

    // The pass boxes and two of the option boxes.
    CasellaGenerazione casellaStr, casellaEqu, casellaGeo, casellaSismica, casellaSld, casellaFreq, casellaQPerm,
        casellaRare, casellaEcc;
    CasellaGenerazione casellaAzzVarCont, casellaFavSfavSism;

    // Texts that follow the method.
    std::string testoStr;         // "Slu Statiche STR" or "TA Statiche"
    std::string testoSismica;     // "Slu Sismiche" or "TA Sismiche"
    std::string testoFavSfavSism; // the omission of favourable loads
    std::string testoNota;        // which conditions the lists leave out
};

// metodo 1 limit states, else allowable stresses; `normativa` and
// `formulaSismica` as the job holds them while the dialog is open (both 0
// under allowable stresses).
AspettoGenerazione aspettoGenerazione(std::int32_t metodo, std::int32_t normativa, std::int32_t formulaSismica,
                                      bool torsioni, bool coeffTorsione);
