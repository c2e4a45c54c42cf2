#pragma once
// A load type: the code factors of one family of loads (kind, sub-kind of a
// variable load, duration class, partial factors gamma and combination
// factors psi). Its record ("VarNew", version 129, 222 bytes):
//
//   0 int32 version   4 int32 ID   8 name[30]   38 description[51]
//   89 int32 kind   93 int32 sub-kind   97 int32 duration
//   101 gammaE SLU, then doubles: gamma fav/unfav STR, EQU, GEO, psi0, psi1,
//   psi2, psi2 seismic, psi0 DM96 (109..189), gammaE SLE 197,
//   gamma fav SLE 205, gamma unfav SLE 213, 221 uint8 exclusion flag.
//
// Older versions, read and upgraded: 128 as 129; 127 with a 13-byte name;
// 126 also without the flag; up to 125 also without the three SLE factors.
// Below 129 the duration class follows from the kind.
//
// Every reader of these records (the job's load types, the library, the
// archive files) takes only factors the program could have written: a
// record of a version below kVersioneMinima, or whose factors fail
// motivoFattoriNonValidi, is refused, and the reader tells why.

#include "model/DurataCarico.h"
#include "model/ElemArcBaseNew.h"

#include <cstdint>
#include <string>

class GestTipoCondiz;

class TipoCondiz : public ElemArcBaseNew
{
public:
    static constexpr std::int32_t kVersione = 129;
    static constexpr std::size_t kCampoDescrizione = 51;
    static constexpr std::size_t kDimensioneRecord = 222;

    explicit TipoCondiz(GestElemBase2 *lista);

    int copiaDa(const ElemBase2 &altro) override;
    int scriviDatiElementoVarNew(RecordWriter &w) override;
    int leggiDatiElementoVarNew(RecordReader &r) override;
    int primaDiEliminare() override { return 0; }
    int impostaValoriDefault() override;

    // Why the program could not have written these factors (empty: it
    // could): one that is not a number, infinite, negative, above 10 or a
    // stray value this close to 0 (the editors take 0 to 2 with two
    // decimals).
    std::string motivoFattoriNonValidi() const;
    static constexpr double kFattoreMassimoFile = 10.0;

    std::string descrizione; // at most 50 bytes in the files
    std::int32_t tipo = CARICO_NON_DEFINITO;
    std::int32_t sottoTipo = -1;
    std::int32_t durata = -1;
    double gammaESlu = 1.0;
    double gammaESle = 1.0;
    double gammaFavSle = 0.0;
    double gammaSfavSle = 1.0;
    double gammaFavStr = 0.0;
    double gammaSfavStr = 0.0;
    double gammaFavEqu = 0.0;
    double gammaSfavEqu = 0.0;
    double gammaFavGeo = 0.0;
    double gammaSfavGeo = 0.0;
    double psi0 = 0.0;
    double psi1 = 0.0;
    double psi2 = 0.0;
    double psi2Sismico = 0.0;
    double psi0DM96 = 0.0;
    std::uint8_t esclusione = 0;
};
