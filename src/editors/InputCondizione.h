#pragma once
// The rules of the one-condition input, without the widgets: what the
// chosen load type does to the three generation flags, and what OK
// accepts as name and description.

#include "editors/GrigliaCondizioni.h"

#include <cstdint>
#include <string>
#include <string_view>

class GestTipoCondiz;
class TipoCondiz;

// What the caller puts into the one-condition input and reads back on OK.
struct DatiInputCondizione
{
    std::string nome;        // Windows-1252
    std::string descrizione; // Windows-1252
    int voceTipo = 0;        // entry of the load-type list, -1 none
    bool attiva = true;
    bool favSfav = true;
    bool cambioSegno = false;
    int posizione = 1; // 0 before the selected condition, 1 at the end
};

// The entries of the load-type list are the load types in list order:
// entry i is the type at position i + 1. None for an entry out of range.
const TipoCondiz *tipoDiVoce(const GestTipoCondiz &tipi, int voce);
// The entry of the load type of that name (without regard to case); the
// first entry when there is none.
int voceDiTipo(const GestTipoCondiz &tipi, std::string_view nomeTipo);

// A new condition: empty texts, the first type, active and favourable /
// unfavourable, no sign change, added at the end.
DatiInputCondizione datiNuovaCondizione();
// The values of a row for Modify.
DatiInputCondizione datiDaRiga(const RigaCondizione &riga, const GestTipoCondiz &tipi);
// The row the input's values make (GrigliaCondizioni::rigaDaInput).
RigaCondizione rigaDaDati(const DatiInputCondizione &dati, const GestTipoCondiz &tipi, bool modifica);

// The three check boxes of the dialog: checked, enabled, and the string
// numbers of the two captions that depend on the type.
struct CaselleCondizione
{
    bool attiva = true;
    bool favSfav = true;
    bool cambioSegno = false;
    bool attivaAbilitata = true;
    bool favSfavAbilitata = true;
    bool cambioSegnoAbilitata = true;
    std::uint16_t testoFavSfav = 20385;
    std::uint16_t testoCambioSegno = 20386;
};

// Applies the rules of a load type of kind `tipoCarico` (-1: no type) to
// the boxes. `cambiato`: the user has just chosen that type, so the sign
// change takes the type's default (checked for a seismic type, clear for
// any other).
//  - A seismic type (Ex, Ey, Ez, Etx, Ety) never takes the favourable /
//    unfavourable factors: that box is cleared and disabled. Ez with
//    allowable stresses or with seismic formula 0, and Etx or Ety without
//    the torsion option, are forced: active and sign change checked and
//    locked. Any other seismic type leaves those two free.
//  - Any other type (or none) frees every box; the favourable / unfavourable
//    box keeps its mark.
void aggiornaCaselle(CaselleCondizione &caselle, std::int32_t tipoCarico, bool cambiato, std::int32_t metodo,
                     std::int32_t formulaSismica, bool coeffTorsione);

// Which field OK refused.
enum class CampoInputCondizione { Nessuno, Nome, Descrizione };

// The checks of OK on the typed texts (UTF-8), each failure in its error
// box, and the texts as the model keeps them (Windows-1252):
//  - an empty name: 20042;
//  - a name that Windows-1252 cannot hold, that does not fit its field
//    (29 bytes) or that holds a NUL: the reason; any other character is
//    taken;
//  - the name of another row of the grid, without regard to case (the
//    edited row `rigaModificata` left out; 0 for a new condition): 20043;
//  - a description that Windows-1252 cannot hold or that does not fit its
//    field (50 bytes): the reason.
CampoInputCondizione controllaInputCondizione(const std::string &nomeUtf8, const std::string &descrizioneUtf8,
                                              const GrigliaCondizioni &griglia, int rigaModificata, std::string &nome,
                                              std::string &descrizione);
