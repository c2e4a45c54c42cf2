#pragma once
// Load types and load conditions put into a job's model by hand, for the
// tests of the conditions editor (with and without widgets).

#include "base/ContestoLavoro.h"
#include "model/ModelloLavoro.h"

#include <string>

inline TipoCondiz &aggiungiTipo(ModelloLavoro &m, const std::string &nome, std::int32_t tipoCarico,
                                const std::string &descrizione = {})
{
    auto t = m.tipologie.nuovoTipo();
    t->setId(m.tipologie.primoIDLibero());
    t->setNome(nome);
    t->tipo = tipoCarico;
    t->descrizione = descrizione;
    return *static_cast<TipoCondiz *>(m.tipologie.insertEl(std::move(t)));
}

inline Condizione2 &aggiungiCondizione(ModelloLavoro &m, const std::string &nome, const std::string &nomeTipo,
                                       const std::string &descrizione = {}, bool attiva = true, bool favSfav = true,
                                       bool cambioSegno = false)
{
    auto c = m.condizioni.nuovaCondizione();
    c->setId(m.condizioni.contaElementi() + 1);
    c->setNome(nome);
    c->nomeTipo = nomeTipo;
    c->descrizione = descrizione;
    c->attiva = attiva;
    c->favSfav = favSfav;
    c->cambioSegno = cambioSegno;
    return *static_cast<Condizione2 *>(m.condizioni.insertEl(std::move(c)));
}

// The usual load types: G1, G2, a variable one and the five seismic ones.
inline void tipiUsuali(ModelloLavoro &m)
{
    aggiungiTipo(m, "G1", CARICO_PP, "Peso proprio");
    aggiungiTipo(m, "G2", CARICO_PERM, "Permanenti portati");
    aggiungiTipo(m, "Qab", CARICO_VAR, "Abitazioni");
    aggiungiTipo(m, "Ex", CARICO_EX, "Sisma X");
    aggiungiTipo(m, "Ey", CARICO_EY, "Sisma Y");
    aggiungiTipo(m, "Ez", CARICO_EZ, "Sisma Z");
    aggiungiTipo(m, "Etx", CARICO_ETX, "Torsione X");
    aggiungiTipo(m, "Ety", CARICO_ETY, "Torsione Y");
}
