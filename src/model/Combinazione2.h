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
// The records carry no name.
//
// The combinations live in their list (GestCombinazioni2), row by row in
// flat arrays; the classes here are views of one row of a list, valid while
// the list holds that position.

#include <cstdint>

class GestCombinazioni2;

// A read-only view of the combination at a 0-based position of a list.
class VistaCombinazione
{
public:
    static constexpr std::int32_t kVersione = 125;
    static constexpr int kMassimoCoefficienti = 50;

    VistaCombinazione(const GestCombinazioni2 &lista, int posizione) : m_lista(&lista), m_posizione(posizione) {}

    int posizione() const { return m_posizione; }
    std::int32_t id() const;
    // Coefficient and favourable flag of the condition at a 0-based
    // position; 0 where none was set. Positions from 50 on are ignored.
    double coeff(int i) const;
    std::uint8_t favorevole(int i) const;
    std::uint8_t sismica() const;
    std::uint8_t riservato() const;
    std::int32_t riservatoInt() const;
    // The coefficients as kept: numeroCoefficienti() of them.
    int numeroCoefficienti() const;
    const double *coefficienti() const;

protected:
    const GestCombinazioni2 *m_lista;
    int m_posizione;
};

// A view that may change the combination (not its ID, which the list keeps
// in order).
class Combinazione2 : public VistaCombinazione
{
public:
    Combinazione2(GestCombinazioni2 &lista, int posizione) : VistaCombinazione(lista, posizione) {}

    void setCoeff(int i, double v) const;
    void setFavorevole(int i, std::uint8_t v) const;
    void setSismica(std::uint8_t v) const;
    void setRiservato(std::uint8_t v) const;
    void setRiservatoInt(std::int32_t v) const;

private:
    GestCombinazioni2 &lista() const { return const_cast<GestCombinazioni2 &>(*m_lista); }
};
