#include "editors/AccessoListe.h"

#include "model/GestCombinazioni2.h"

LetturaLista::LetturaLista(const GestCombinazioni2 &lista) : m_lista(&lista) {}

int LetturaLista::combinazioni() const { return m_lista->contaElementi(); }

double LetturaLista::coefficiente(int k, int i) const { return m_lista->coeff(k, i); }

namespace {
// True when the first n coefficients at `c` are all 0, those the list
// leaves out (`fuori`) read as 0.
bool tuttiZero(const double *c, int larghezza, int n, const std::vector<std::uint8_t> &fuori)
{
    for (int i = 0; i < n && i < larghezza; ++i)
        if (c[i] != 0.0 && !(std::size_t(i) < fuori.size() && fuori[std::size_t(i)]))
            return false;
    return true;
}

// The conditions the list leaves out take 0 in row q.
void azzeraEsclusi(GestCombinazioni2 &lista, int q, int n, const std::vector<std::uint8_t> &fuori)
{
    for (std::size_t i = 0; i < fuori.size() && int(i) < n; ++i)
        if (fuori[i] && lista.coeff(q, int(i)) != 0.0)
            lista.setCoeff(q, int(i), 0.0);
}

// The common case of an OK: every combination stays at its place, some
// edited. The rows are rewritten where they are, without a second list.
// False (nothing done) when the grid moved, added or deleted any.
bool riscriviSulPosto(GestCombinazioni2 &lista, int n, const std::vector<CombinazioneRiscritta> &nuove,
                      const std::vector<std::uint8_t> &fuori)
{
    if (nuove.size() != std::size_t(lista.contaElementi()))
        return false;
    for (std::size_t p = 0; p < nuove.size(); ++p)
        if (nuove[p].sorgente >= 0 && std::size_t(nuove[p].sorgente) != p)
            return false;
    static const std::vector<std::uint8_t> nessunaFuori;
    std::vector<std::uint8_t> vuote(nuove.size(), 0);
    lista.rinumera(); // IDs 1, 2, 3 ... by position, as the grid's columns
    for (std::size_t p = 0; p < nuove.size(); ++p) {
        const int q = int(p);
        const CombinazioneRiscritta &voce = nuove[p];
        if (voce.sorgente >= 0) {
            azzeraEsclusi(lista, q, n, fuori);
            vuote[p] = tuttiZero(lista.riga(q), lista.larghezza(), n, nessunaFuori);
        } else {
            // A combination made anew: its coefficients and nothing else.
            for (int i = 0; i < lista.larghezza(); ++i) {
                lista.setCoeff(q, i, voce.coefficienti && i < n ? voce.coefficienti[i] : 0.0);
                lista.setFavorevole(q, i, 0);
            }
            for (int i = lista.larghezza(); voce.coefficienti && i < n; ++i)
                lista.setCoeff(q, i, voce.coefficienti[i]);
            lista.setSismica(q, 0);
            lista.setRiservato(q, 0);
            lista.setRiservatoInt(q, 0);
            vuote[p] = !voce.coefficienti || tuttiZero(voce.coefficienti, n, n, nessunaFuori);
        }
    }
    lista.eliminaSegnate(vuote);
    return true;
}
} // namespace

void riscriviLista(GestCombinazioni2 &lista, int n, const std::vector<CombinazioneRiscritta> &nuove,
                   const std::vector<std::uint8_t> &fuori)
{
    if (riscriviSulPosto(lista, n, nuove, fuori))
        return;
    // The rows as they were taken aside, then the list rebuilt from them and
    // the new ones in the grid's order. A combination left empty is not added.
    GestCombinazioni2 vecchia(lista.contesto(), lista.condizioniLavoro(), lista.codiceLista);
    vecchia.scambiaRigheCon(lista);
    static const std::vector<std::uint8_t> nessunaFuori;

    for (std::size_t p = 0; p < nuove.size(); ++p) {
        const CombinazioneRiscritta &voce = nuove[p];
        const auto id = std::int32_t(p + 1);
        if (voce.sorgente >= 0) {
            const int s = voce.sorgente;
            if (s >= vecchia.contaElementi() || tuttiZero(vecchia.riga(s), vecchia.larghezza(), n, fuori))
                continue;
            // Kept whole: coefficients, favourable flags, seismic flag and
            // reserved fields; the conditions the list leaves out take 0.
            const int q = lista.accodaCopia(id, vecchia, s, vecchia.larghezza());
            if (q < 0)
                continue;
            lista.setSismica(q, vecchia.sismica(s));
            lista.setRiservato(q, vecchia.riservato(s));
            lista.setRiservatoInt(q, vecchia.riservatoInt(s));
            azzeraEsclusi(lista, q, n, fuori);
        } else {
            if (!voce.coefficienti || tuttiZero(voce.coefficienti, n, n, nessunaFuori))
                continue;
            const int q = lista.accoda(id);
            for (int i = 0; q >= 0 && i < n; ++i)
                lista.setCoeff(q, i, voce.coefficienti[i]);
        }
    }
}
