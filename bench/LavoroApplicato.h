#pragma once
// The job both benchmarks of applying combinations use: one list of
// `combinazioni` combinations of `condizioni` conditions (a seventh of the
// coefficients 0), and characteristic values for `sezioni` sections of
// `valori` values each.

#include "editors/GrigliaValoriCaratt.h"
#include "jobs/LavoroFulcra.h"
#include "platform/Formato.h"

struct Misura
{
    int combinazioni, sezioni, valori, condizioni;
};

inline void riempiLavoro(LavoroFulcra &l, const Misura &m)
{
    ModelloLavoro &mod = l.modello;
    mod.combinazioni.setMetodo(STATI_LIMITE);
    auto *t = static_cast<TipoCondiz *>(mod.tipologie.getNewPoint());
    t->setId(1);
    t->setNome("Q");
    t->tipo = CARICO_VAR;
    mod.tipologie.insertEl(t);
    for (int i = 0; i < m.condizioni; ++i) {
        auto *c = static_cast<Condizione2 *>(mod.condizioni.getNewPoint());
        c->setId(i + 1);
        c->setNome(formatta("Condizione %d", i + 1));
        c->nomeTipo = t->nome();
        mod.condizioni.insertEl(c);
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
    GrigliaValoriCaratt v(l.modello.condizioni.nomi());
    v.costruisciGriglia(m.valori, m.sezioni, "N,Tx,Ty,Mx,My,Mz");
    v.azzeraValori(m.valori, m.sezioni, 2);
    for (int s = 0; s < m.sezioni; ++s)
        for (int c = 1; c <= m.condizioni; ++c)
            for (int j = 0; j < m.valori; ++j)
                v.scriviNumero(v.riga(s, c), j + 2, 10.0 * (s + 1) + c - 0.37 * j, 2);
    return v;
}
