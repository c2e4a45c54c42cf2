#pragma once
// The job both benchmarks of applying combinations use: one list of
// `combinazioni` combinations of `condizioni` conditions (a seventh of the
// coefficients 0), and characteristic values for `sezioni` sections of
// `valori` values each.

#include "editors/GrigliaValoriCaratt.h"
#include "jobs/LavoroFulcra.h"
#include "platform/Formato.h"

#include <algorithm>
#include <vector>

struct Misura
{
    int combinazioni, sezioni, valori, condizioni;
};

inline void riempiLavoro(LavoroFulcra &l, const Misura &m)
{
    ModelloLavoro &mod = l.modello();
    mod.combinazioni.setMetodo(STATI_LIMITE);
    auto t = mod.tipologie.nuovoTipo();
    t->setId(1);
    t->setNome("Q");
    t->tipo = CARICO_VAR;
    mod.tipologie.insertEl(std::move(t));
    for (int i = 0; i < m.condizioni; ++i) {
        auto c = mod.condizioni.nuovaCondizione();
        c->setId(i + 1);
        c->setNome(formatta("Condizione %d", i + 1));
        c->nomeTipo = "Q";
        mod.condizioni.insertEl(std::move(c));
    }
    mod.condizioni.assegnaTipologie();
    GestCombinazioni2 &slu = mod.combinazioni.slu();
    for (int k = 0; k < m.combinazioni; ++k) {
        const int c = slu.inserisci(k + 1);
        for (int i = 0; i < m.condizioni; ++i)
            slu.setCoeff(c, i, ((k + i) % 7) * 0.25); // a seventh of them 0, so left out
    }
}

inline GrigliaValoriCaratt valoriCaratteristici(LavoroFulcra &l, const Misura &m)
{
    GrigliaValoriCaratt v(l.modello().condizioni.nomi());
    v.costruisciGriglia(m.valori, m.sezioni, "N,Tx,Ty,Mx,My,Mz");
    v.azzeraValori(m.valori, m.sezioni, 2);
    for (int s = 0; s < m.sezioni; ++s)
        for (int c = 1; c <= m.condizioni; ++c)
            for (int j = 0; j < m.valori; ++j)
                v.scriviNumero(v.riga(s, c), j + 2, 10.0 * (s + 1) + c - 0.37 * j, 2);
    return v;
}

// The characteristic values as the reference reads them: one array, section
// by section, condition by condition, value by value, made before its clock
// starts.
inline std::vector<double> terminiRiferimento(const GrigliaValoriCaratt &v, const Misura &m)
{
    const std::size_t n = std::size_t(m.valori), nc = std::size_t(m.condizioni);
    std::vector<double> termini(std::size_t(m.sezioni) * nc * n);
    for (int s = 0; s < m.sezioni; ++s)
        for (int c = 0; c < m.condizioni; ++c)
            for (int j = 0; j < m.valori; ++j)
                termini[(std::size_t(s) * nc + std::size_t(c)) * n + std::size_t(j)] =
                    v.numero(v.riga(s, c + 1), j + 2);
    return termini;
}

// The sums of one row of W values (W a constant, so they stay in registers).
template<std::size_t W>
inline void sommaRiga(const double *coeff, std::size_t nc, const double *ts, std::size_t n, double *u)
{
    double x[W] = {};
    for (std::size_t c = 0; c < nc; ++c) {
        const double a = coeff[c];
        const double *t = ts + c * n;
        for (std::size_t i = 0; i < W; ++i)
            x[i] += a * t[i];
    }
    std::copy(x, x + W, u);
}

// The least work of applying a list: for every combination, section and
// value the sum of coefficient x value over the conditions, in their order,
// into one array of S x m x n doubles (section by section). The values of
// a row are summed side by side, up to eight at a time, so that the sums do
// not wait on each other.
inline std::vector<double> applicaRiferimento(const GestCombinazioni2 &lista, const std::vector<double> &termini,
                                              const Misura &m)
{
    const std::size_t n = std::size_t(m.valori), nc = std::size_t(m.condizioni);
    std::vector<double> uscita(std::size_t(m.sezioni) * std::size_t(m.combinazioni) * n);
    using Somma = void (*)(const double *, std::size_t, const double *, std::size_t, double *);
    static constexpr Somma somme[] = {nullptr,        sommaRiga<1>, sommaRiga<2>, sommaRiga<3>, sommaRiga<4>,
                                      sommaRiga<5>,   sommaRiga<6>, sommaRiga<7>, sommaRiga<8>};
    std::size_t k = 0;
    for (const VistaCombinazione comb : lista.combinazioni()) {
        const double *coeff = comb.coefficienti();
        for (int s = 0; s < m.sezioni; ++s) {
            const double *ts = termini.data() + std::size_t(s) * nc * n;
            double *u = uscita.data() + (std::size_t(s) * std::size_t(m.combinazioni) + k) * n;
            for (std::size_t j0 = 0; j0 < n; j0 += 8)
                somme[std::min<std::size_t>(8, n - j0)](coeff, nc, ts + j0, n, u + j0);
        }
        ++k;
    }
    return uscita;
}
