/*
 * Keeps one combination's coefficients, one double per load condition of the owning list, and
 * optional favourable flags per condition, and copies, writes and reads it. A record holds the
 * version, the ID, exactly as many doubles as the list has conditions, the reserved byte, the
 * seismic flag, two zero bytes, the seismic flag again and the reserved int. Reading accepts
 * version 124 with floats in place of doubles.
 */
#include "model/Combinazione2.h"

#include "model/GestCombinazioni2.h"
#include "platform/RecordCodec.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string_view>

// The coefficients are written and read by copying their bytes, which matches the stored order
// only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "coefficients are stored as little-endian doubles");

Combinazione2::Combinazione2(GestElemBase2 *lista) : ElemBase2(lista)
{
    // A list that is null or not a GestCombinazioni2 gives zero conditions, so the coefficient
    // array starts empty.
    m_coeff.assign(std::size_t(numeroCondizioni()), 0.0);
}

int Combinazione2::numeroCondizioni() const
{
    const auto *g = dynamic_cast<const GestCombinazioni2 *>(lista());
    return g ? g->numeroCondizioni() : 0;
}

void Combinazione2::setCoeff(int i, double v)
{
    // Indexes outside 0..kMassimoCoefficienti-1 are ignored; an index past the end grows the
    // array, filling the gap with zeros.
    if (i < 0 || i >= kMassimoCoefficienti)
        return;
    if (std::size_t(i) >= m_coeff.size())
        m_coeff.resize(std::size_t(i) + 1, 0.0);
    m_coeff[std::size_t(i)] = v;
}

void Combinazione2::setFavorevole(int i, std::uint8_t v)
{
    if (i < 0 || i >= kMassimoCoefficienti)
        return;
    // The flags stay empty until a nonzero one is set. For example, with five coefficients,
    // setting flag 2 sizes the flags to five.
    if (std::size_t(i) >= m_favorevoli.size()) {
        if (v == 0)
            return;
        m_favorevoli.resize(std::max(m_coeff.size(), std::size_t(i) + 1), 0);
    }
    m_favorevoli[std::size_t(i)] = v;
}

void Combinazione2::ridimensiona(int n)
{
    // Flags are only cut to the new size, never grown.
    n = std::clamp(n, 0, kMassimoCoefficienti);
    m_coeff.resize(std::size_t(n), 0.0);
    if (m_favorevoli.size() > std::size_t(n))
        m_favorevoli.resize(std::size_t(n));
}

int Combinazione2::copiaDa(const ElemBase2 &altro)
{
    const auto *c = dynamic_cast<const Combinazione2 *>(&altro);
    // The ID is not copied; -1 means the other element is not a combination.
    if (!c)
        return -1;
    m_coeff = c->m_coeff;
    m_favorevoli = c->m_favorevoli;
    sismica = c->sismica;
    riservato = c->riservato;
    riservatoInt = c->riservatoInt;
    return 1;
}

int Combinazione2::scriviDatiElementoVarNew(RecordWriter &w)
{
    scriviRecord(w, id());
    return 1;
}

void Combinazione2::scriviRecord(RecordWriter &w, std::int32_t idRecord) const
{
    const int n = numeroCondizioni();
    w.int32(kVersione);
    w.int32(idRecord);
    // The coefficients go out as they are kept (little-endian doubles).
    const std::size_t presenti = std::min(m_coeff.size(), std::size_t(n));
    w.bytes(std::string_view(reinterpret_cast<const char *>(m_coeff.data()), presenti * sizeof(double)));
    w.zeros((std::size_t(n) - presenti) * sizeof(double));
    w.uint8(riservato);
    w.uint8(sismica);
    w.zeros(2);
    // The seismic flag goes out twice; reading keeps the second copy.
    w.uint8(sismica);
    w.int32(riservatoInt);
}

int Combinazione2::leggiDatiElementoVarNew(RecordReader &r)
{
    const std::int32_t versione = r.int32();
    if (!r.ok())
        return -1;
    const std::int32_t idLetto = r.int32();
    // An ID beyond what the stream can hold means it is out of step.
    const long long massimo = lista() ? lista()->idMassimoLettura() : GestElemBase2::kIDMassimoFile;
    // A negative ID is bounded by its absolute value.
    if (!r.ok() || std::llabs(static_cast<long long>(idLetto)) > massimo)
        return -1;
    // Read straight into the element: a record that cannot be read whole
    // makes the list drop the element.
    const std::size_t n = std::size_t(numeroCondizioni());
    m_coeff.resize(n);
    // Version 124 stores each coefficient as a float. Otherwise, when the stream gives fewer bytes
    // than the conditions need, nothing is copied.
    if (versione == 124) {
        for (double &x : m_coeff)
            x = double(r.float32());
    } else {
        const std::string_view b = r.bytes(n * sizeof(double));
        if (b.size() == n * sizeof(double) && n > 0)
            std::memcpy(m_coeff.data(), b.data(), b.size());
    }
    riservato = r.uint8();
    r.uint8(); // the first seismic flag: the second one wins
    r.skip(2);
    sismica = r.uint8();
    riservatoInt = r.int32();
    if (!r.ok())
        return -1;
    // The ID is set only once the whole record has been read.
    setId(idLetto);
    return 1;
}
