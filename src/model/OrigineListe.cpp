/*
 * Records the choice (method, code, seismic formula) under which the lists were generated,
 * compares two choices, describes one with string table text, and stores it as four int32 after a
 * version.
 */
#include "model/OrigineListe.h"

#include "base/Messaggi.h"
#include "platform/RecordCodec.h"

namespace {

constexpr std::int32_t kVersioneFile = 1;

// The descriptions of the choices in the string table.
constexpr std::uint16_t kTestoNTC2018 = 20706;
constexpr std::uint16_t kTestoNTC2008 = 20707;
constexpr std::uint16_t kTestoNTC2005 = 20708;
constexpr std::uint16_t kTestoDM96 = 20709;
constexpr std::uint16_t kTestoDM96Ordinanza = 20710;
constexpr std::uint16_t kTestoTensioniAmmissibili = 20711;
constexpr std::uint16_t kTestoNormativaIgnota = 20712;

// Only these formula values are accepted on decoding.
bool variante(std::int32_t v) { return v == 0 || v == 1 || v == 2 || v == 7; }

} // namespace

SceltaCombinazioni sceltaDaParametri(const ParametriLavoro &p) { return {p.metodo, p.normativa, p.formulaSismica}; }

// Outside STATI_LIMITE, code and formula are ignored: two choices of another method with different
// codes count as the same.
bool stessaScelta(const SceltaCombinazioni &a, const SceltaCombinazioni &b)
{
    if (a.metodo != b.metodo)
        return false;
    return a.metodo != STATI_LIMITE || (a.normativa == b.normativa && a.formulaSismica == b.formulaSismica);
}

std::string descrizioneScelta(const SceltaCombinazioni &s)
{
    if (s.metodo != STATI_LIMITE)
        return testoStringa(kTestoTensioniAmmissibili);
    switch (s.normativa) {
    case NTC2018: return testoStringa(kTestoNTC2018);
    case NTC2008: return testoStringa(kTestoNTC2008);
    case NTC2005: return testoStringa(kTestoNTC2005);
    // Under DM96, formula 1 picks the Ordinanza text.
    case DM96: return testoStringa(s.formulaSismica == 1 ? kTestoDM96Ordinanza : kTestoDM96);
    // An unknown code gets the generic text filled with its number.
    default: return caricaStringa(kTestoNormativaIgnota, s.normativa);
    }
}

std::string codificaOrigineListe(const SceltaCombinazioni &s)
{
    RecordWriter w;
    w.int32(kVersioneFile);
    w.int32(s.metodo);
    w.int32(s.normativa);
    w.int32(s.formulaSismica);
    return std::move(w.data());
}

std::optional<SceltaCombinazioni> decodificaOrigineListe(std::string_view dati)
{
    RecordReader r(dati);
    const std::int32_t versione = r.int32();
    SceltaCombinazioni s;
    s.metodo = r.int32();
    s.normativa = r.int32();
    s.formulaSismica = r.int32();
    // All four values are read before checking; short data or trailing bytes reject the record.
    if (!r.ok() || !r.atEnd() || versione != kVersioneFile)
        return std::nullopt;
    // The code is accepted only between DM96 and NTC2018 as numbers, both included.
    if ((s.metodo != STATI_LIMITE && s.metodo != TENSIONI_AMMISSIBILI) || s.normativa < DM96 ||
        s.normativa > NTC2018 || !variante(s.formulaSismica))
        return std::nullopt;
    return s;
}
