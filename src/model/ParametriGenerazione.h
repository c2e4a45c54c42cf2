#pragma once
// What one run of the automatic generation receives from the generation
// options dialog, besides the job: per condition position (0-based, the
// condition with ID position + 1) its three flags; which conditions may act
// together; which passes to run. And the kinds of the conditions by
// position, which the run takes once at its start.

#include <array>
#include <cstdint>

constexpr int kMassimoCondizioniGenerazione = 50;

// Three bytes, in this order, as the dialog builds them; 0 or 1 each. They
// need not equal the flags stored in the conditions.
struct FlagCondizione
{
    std::uint8_t attiva = 0;
    std::uint8_t favSfav = 0;     // may also act favourably
    std::uint8_t cambioSegno = 0; // may act with either sign
};
static_assert(sizeof(FlagCondizione) == 3);
using FlagCondizioni = std::array<FlagCondizione, kMassimoCondizioniGenerazione>;

// [i][j] = 0: the conditions at positions i and j never act in the same
// combination; anything else allows it. Only entries with i < j are read.
using MatriceContemporaneita =
    std::array<std::array<std::int32_t, kMassimoCondizioniGenerazione>, kMassimoCondizioniGenerazione>;

inline MatriceContemporaneita matriceTutteContemporanee()
{
    MatriceContemporaneita m;
    for (auto &riga : m)
        riga.fill(1);
    return m;
}

// Kind of the load type of each condition position (TipoCarico); -1 none.
using TipiCondizioni = std::array<std::int32_t, kMassimoCondizioniGenerazione>;

// The nine passes, in the order they run.
struct PassiGenerazione
{
    bool str = false;
    bool equ = false;
    bool geo = false;
    bool sismica = false;
    bool eccezionale = false;
    bool rara = false;
    bool frequente = false;
    bool quasiPermanente = false;
    bool sld = false;
};
