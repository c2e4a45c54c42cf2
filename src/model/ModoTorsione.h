#pragma once
// How the seismic torsion of the conditions Etx and Ety enters a job's
// combinations. The program option "Calcola i coefficienti anche per Etx e
// Ety" decides it when combinations are generated; the combinations keep
// it, since applying them to the characteristic values must follow the
// way they were made whatever the option says later:
//  - separate (option off): Etx and Ety have no coefficient; applying adds
//    them to Ex and Ey by the unfavourable sum;
//  - in the coefficients (option on): Etx and Ety have their own
//    coefficients and are applied like any other condition.
//
// The job keeps the mode of its lists in "torsione.cm2" of the work folder
// (8 bytes: int32 version 1, int32 mode 0, 1 or 2), written with the lists
// in the job's save; a file that holds anything else is damaged, told and
// kept aside at the next save (model/FileRecordLavoro.h).
// Lists saved without it, imported or typed carry no recorded mode: it is
// then read from the combinations themselves (modoDalleCombinazioni).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GestCombinazioni2;
class GestCondizioni2;

enum class ModoTorsione : std::int32_t {
    NON_REGISTRATO = 0,
    SEPARATA = 1,
    NEI_COEFFICIENTI = 2,
};

inline constexpr const char *kFileModoTorsione = "torsione.cm2";

// The mode the program option gives to combinations generated now.
inline ModoTorsione modoDaOpzione(bool coeffTorsione)
{
    return coeffTorsione ? ModoTorsione::NEI_COEFFICIENTI : ModoTorsione::SEPARATA;
}

// Are Etx and Ety applied through their own coefficients? The mode of the
// lists when it is known, else the program option.
inline bool torsioneNeiCoefficienti(ModoTorsione modoListe, bool coeffTorsione)
{
    return modoListe == ModoTorsione::NON_REGISTRATO ? coeffTorsione : modoListe == ModoTorsione::NEI_COEFFICIENTI;
}

// What the combinations of the lists show of their mode: a seismic
// combination (a coefficient on Ex, Ey, Ez, Etx or Ety) with a coefficient
// on Etx or Ety was made with the torsion in the coefficients; seismic
// combinations without one, while the job has an Etx or Ety condition,
// with the torsion separate; otherwise nothing can be told.
ModoTorsione modoDalleCombinazioni(const std::vector<const GestCombinazioni2 *> &liste,
                                   const GestCondizioni2 &condizioni);
// Does any list hold a seismic combination?
bool contieneCombinazioniSismiche(const std::vector<const GestCombinazioni2 *> &liste,
                                  const GestCondizioni2 &condizioni);

// The option's state in a message: "attiva" or "disattivata".
const char *testoOpzioneTorsione(bool neiCoefficienti);

// "torsione.cm2": its bytes, and the mode they hold. False for anything
// but a whole record of this program (a damaged or foreign file): the mode
// is then NON_REGISTRATO.
inline constexpr std::size_t kDimensioneFileModoTorsione = 8;
std::string codificaModoTorsione(ModoTorsione modo);
bool decodificaModoTorsione(std::string_view dati, ModoTorsione &modo);
