#include "model/Combinazione2.h"

#include "model/GestCombinazioni2.h"
#include "platform/RecordCodec.h"

#include <algorithm>
#include <cstdlib>

Combinazione2::Combinazione2(GestElemBase2 *lista) : ElemBase2(lista)
{
    m_coeff.assign(std::size_t(numeroCondizioni()), 0.0);
}

int Combinazione2::numeroCondizioni() const
{
    const auto *g = dynamic_cast<const GestCombinazioni2 *>(lista());
    return g ? g->numeroCondizioni() : 0;
}

void Combinazione2::setCoeff(int i, double v)
{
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
    if (std::size_t(i) >= m_favorevoli.size()) {
        if (v == 0)
            return;
        m_favorevoli.resize(std::max(m_coeff.size(), std::size_t(i) + 1), 0);
    }
    m_favorevoli[std::size_t(i)] = v;
}

void Combinazione2::ridimensiona(int n)
{
    n = std::clamp(n, 0, kMassimoCoefficienti);
    m_coeff.resize(std::size_t(n), 0.0);
    if (m_favorevoli.size() > std::size_t(n))
        m_favorevoli.resize(std::size_t(n));
}

int Combinazione2::copiaDa(const ElemBase2 &altro)
{
    const auto *c = dynamic_cast<const Combinazione2 *>(&altro);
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
    const int n = numeroCondizioni();
    w.int32(kVersione);
    w.int32(id());
    for (int i = 0; i < n; ++i)
        w.float64(coeff(i));
    w.uint8(riservato);
    w.uint8(sismica);
    w.zeros(2);
    w.uint8(sismica);
    w.int32(riservatoInt);
    return 1;
}

int Combinazione2::leggiDatiElementoVarNew(RecordReader &r)
{
    const std::int32_t versione = r.int32();
    if (!r.ok())
        return -1;
    const std::int32_t idLetto = r.int32();
    // An ID beyond +-100000 means the stream is out of step.
    if (!r.ok() || std::llabs(static_cast<long long>(idLetto)) > kIDMassimoRecord)
        return -1;
    const int n = numeroCondizioni();
    std::vector<double> c(std::size_t(n), 0.0);
    for (double &x : c)
        x = versione == 124 ? double(r.float32()) : r.float64();
    const std::uint8_t ris = r.uint8();
    r.uint8(); // the first seismic flag: the second one wins
    r.skip(2);
    const std::uint8_t sism = r.uint8();
    const std::int32_t risInt = r.int32();
    if (!r.ok())
        return -1;
    setId(idLetto);
    m_coeff = std::move(c);
    riservato = ris;
    sismica = sism;
    riservatoInt = risInt;
    return 1;
}
