#pragma once
// What the job's combination lists were made for: the method, the code and
// the seismic formula variant under which they were generated, imported or
// typed. Their coefficients follow that choice (limit-state factors such as
// 1.30/1.50, or 1.00 at allowable stresses), so lists kept across a change
// of the choice are not combinations of the new one; the program says so
// wherever it shows or uses them.
//
// The job keeps it in "metodoliste.cm2" of the work folder, written with
// the lists in the job's save (little-endian, 16 bytes):
//   0  int32 version (1)
//   4  int32 method (1 limit states, 0 allowable stresses)
//   8  int32 code (0 D.M. 1996, 1 NTC 2005, 2 NTC 2008, 3 NTC 2018)
//   12 int32 seismic formula variant (0, 1, 2 or 7)
// A job without the file (every job saved before it existed) has lists made
// for the job's current choice.

#include "base/ContestoLavoro.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SceltaCombinazioni
{
    std::int32_t metodo = STATI_LIMITE;
    std::int32_t normativa = NTC2018;
    std::int32_t formulaSismica = 7;

    bool operator==(const SceltaCombinazioni &) const = default;
};

inline constexpr const char *kFileOrigineListe = "metodoliste.cm2";

// The choice the job's parameters hold now.
SceltaCombinazioni sceltaDaParametri(const ParametriLavoro &p);

// Do combinations made for `a` serve under `b`? At allowable stresses the
// code and the variant do not enter the combinations, so only the method
// counts there.
bool stessaScelta(const SceltaCombinazioni &a, const SceltaCombinazioni &b);

// The choice as the user reads it, from the string table ("Stati limite -
// NTC 2018", "Tensioni ammissibili", ...).
std::string descrizioneScelta(const SceltaCombinazioni &s);

// "metodoliste.cm2": its bytes, and the choice they hold; none for bytes
// this program did not write (a damaged file).
std::string codificaOrigineListe(const SceltaCombinazioni &s);
std::optional<SceltaCombinazioni> decodificaOrigineListe(std::string_view dati);
