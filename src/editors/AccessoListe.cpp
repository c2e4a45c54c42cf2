#include "editors/AccessoListe.h"

#include "model/GestCombinazioni2.h"

LetturaLista::LetturaLista(const GestCombinazioni2 &lista) : m_lista(&lista) {}

int LetturaLista::combinazioni() const { return m_lista->contaElementi(); }

double LetturaLista::coefficiente(int k, int i) const { return m_lista->coeff(k, i); }

namespace {
bool tuttiZero(const GestCombinazioni2 &lista, int p, int n)
{
    for (int i = 0; i < n; ++i)
        if (lista.coeff(p, i) != 0.0)
            return false;
    return true;
}

// Row p of `da` at the end of `a` with that ID, whole: coefficients,
// favourable flags, seismic flag and reserved fields.
int accodaIntera(GestCombinazioni2 &a, std::int32_t id, const GestCombinazioni2 &da, int p)
{
    const int q = a.accoda(id);
    if (q < 0)
        return q;
    for (int i = 0; i < da.larghezza(); ++i) {
        a.setCoeff(q, i, da.coeff(p, i));
        if (const std::uint8_t f = da.favorevole(p, i))
            a.setFavorevole(q, i, f);
    }
    a.setSismica(q, da.sismica(p));
    a.setRiservato(q, da.riservato(p));
    a.setRiservatoInt(q, da.riservatoInt(p));
    return q;
}
} // namespace

void riscriviLista(GestCombinazioni2 &lista, int n, const std::vector<CombinazioneRiscritta> &nuove,
                   const std::vector<std::uint8_t> &fuori)
{
    // The rows as they were, then the list rebuilt from them and the new
    // ones in the grid's order.
    GestCombinazioni2 vecchia(lista.contesto(), lista.condizioniLavoro(), lista.codiceLista);
    vecchia.copiaRigheDa(lista);
    lista.eliminaTutti();

    for (std::size_t p = 0; p < nuove.size(); ++p) {
        const CombinazioneRiscritta &voce = nuove[p];
        const auto id = std::int32_t(p + 1);
        int q = -1;
        if (voce.sorgente >= 0) {
            if (voce.sorgente >= vecchia.contaElementi())
                continue;
            q = accodaIntera(lista, id, vecchia, voce.sorgente);
            for (std::size_t i = 0; q >= 0 && i < fuori.size() && int(i) < n; ++i)
                if (fuori[i] && lista.coeff(q, int(i)) != 0.0)
                    lista.setCoeff(q, int(i), 0.0);
        } else {
            q = lista.accoda(id);
            for (int i = 0; q >= 0 && i < n; ++i)
                lista.setCoeff(q, i, voce.coefficienti ? voce.coefficienti[i] : 0.0);
        }
        if (q >= 0 && tuttiZero(lista, q, n))
            lista.elimina(q);
    }
}
