#pragma once
// A load combination: one coefficient per load condition, in the order of
// the condition list, and a seismic flag. Its record ("VarNew", version
// 125, 17 + 8n bytes with n the number of conditions of the job):
//
//   0 int32 version   4 int32 ID   8 n doubles
//   8+8n uint8 reserved   9+8n uint8 seismic flag   10+8n two zero bytes
//   12+8n uint8 seismic flag again   13+8n int32 reserved
//
// Version 124 (read only) has n float32 coefficients (17 + 4n bytes).
//
// Memory: the combination keeps as many coefficients as the job has
// conditions (growing up to 50 when written further); the favourable flags,
// which only the generation uses, exist only once one is set.

#include "model/ElemBase2.h"

#include <cstdint>
#include <vector>

class GestCombinazioni2;

class Combinazione2 : public ElemBase2
{
public:
    static constexpr std::int32_t kVersione = 125;
    static constexpr int kMassimoCoefficienti = 50;

    explicit Combinazione2(GestElemBase2 *lista);

    int copiaDa(const ElemBase2 &altro) override;
    int scriviDatiElementoVarNew(RecordWriter &w) override;
    int leggiDatiElementoVarNew(RecordReader &r) override;
    // The record with the given ID in place of the element's own.
    void scriviRecord(RecordWriter &w, std::int32_t id) const;
    int primaDiEliminare() override { return 0; }

    // Coefficient and favourable flag of the condition at a 0-based
    // position; 0 where none was set. Positions from 50 on are ignored.
    double coeff(int i) const { return i >= 0 && std::size_t(i) < m_coeff.size() ? m_coeff[std::size_t(i)] : 0.0; }
    void setCoeff(int i, double v);
    std::uint8_t favorevole(int i) const
    {
        return i >= 0 && std::size_t(i) < m_favorevoli.size() ? m_favorevoli[std::size_t(i)] : 0;
    }
    void setFavorevole(int i, std::uint8_t v);
    int numeroCoefficienti() const { return int(m_coeff.size()); }
    // The coefficients as kept: numeroCoefficienti() of them.
    const double *coefficienti() const { return m_coeff.data(); }
    // Keeps the first n coefficients and flags (n at most 50).
    void ridimensiona(int n);

    std::uint8_t sismica = 0;
    std::uint8_t riservato = 0;
    std::int32_t riservatoInt = 0;

    // Number of coefficients of a record: the conditions of the list's job.
    int numeroCondizioni() const;

private:
    std::vector<double> m_coeff;
    std::vector<std::uint8_t> m_favorevoli;
};
