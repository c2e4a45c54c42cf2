#include "editors/AccessoListe.h"

#include "model/GestCombinazioni2.h"

LetturaLista::LetturaLista(const GestCombinazioni2 &lista) : m_lista(&lista)
{
    m_combinazioni.reserve(std::size_t(lista.contaElementi()));
    for (const Combinazione2 *c : lista.combinazioni())
        m_combinazioni.push_back(c);
}

double LetturaLista::coefficiente(int k, int i) const { return m_combinazioni[std::size_t(k)]->coeff(i); }

namespace {
bool tuttiZero(const Combinazione2 &c, int n)
{
    for (int i = 0; i < n; ++i)
        if (c.coeff(i) != 0.0)
            return false;
    return true;
}
} // namespace

void riscriviLista(GestCombinazioni2 &lista, int n, const std::vector<CombinazioneRiscritta> &nuove,
                   const std::vector<std::uint8_t> &fuori)
{
    // Every combination taken out of the list, from the last one: with the
    // IDs in order first, each goes in constant time, and the list's own
    // combinations are moved, not copied.
    lista.rinumera();
    std::vector<Combinazione2 *> vecchie(std::size_t(lista.contaElementi()), nullptr);
    for (std::size_t k = vecchie.size(); k-- > 0;)
        vecchie[k] = static_cast<Combinazione2 *>(lista.staccaEl(lista.ultimo()));
    std::vector<std::uint8_t> prese(vecchie.size(), 0);

    for (std::size_t p = 0; p < nuove.size(); ++p) {
        const CombinazioneRiscritta &voce = nuove[p];
        Combinazione2 *c = nullptr;
        if (voce.sorgente >= 0) {
            const auto s = std::size_t(voce.sorgente);
            if (s >= vecchie.size() || !vecchie[s])
                continue;
            if (!prese[s]) {
                c = vecchie[s];
                prese[s] = 1;
            } else {
                c = lista.nuovaCombinazione();
                c->copiaDa(*vecchie[s]);
            }
            for (std::size_t i = 0; i < fuori.size() && int(i) < n; ++i)
                if (fuori[i] && c->coeff(int(i)) != 0.0)
                    c->setCoeff(int(i), 0.0);
        } else {
            c = lista.nuovaCombinazione();
            for (int i = 0; i < n; ++i)
                c->setCoeff(i, voce.coefficienti ? voce.coefficienti[i] : 0.0);
        }
        c->setId(std::int32_t(p + 1));
        if (tuttiZero(*c, n) || !lista.insertEl(c)) {
            if (voce.sorgente >= 0 && vecchie[std::size_t(voce.sorgente)] == c)
                vecchie[std::size_t(voce.sorgente)] = nullptr;
            delete c;
        }
    }
    for (std::size_t k = 0; k < vecchie.size(); ++k)
        if (!prese[k])
            delete vecchie[k];
}
