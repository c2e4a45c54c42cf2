/*
 * riempiModello replaces the model's conditions and combinations with a fixed set built from two
 * tables, and descrizioneModello turns load types, conditions and every combination list into one
 * line each, so equal text means equal models. riempiModello needs a model whose load type list
 * already holds at least two entries, such as one loaded at start-up. It empties both collections
 * before adding, so the ids it hands out from the current count start again at 1.
 */
#pragma once
// A small job content for the lifecycle tests, and a text that tells every
// value of a job's model, so two models can be compared whole.

#include "model/ModelloLavoro.h"
#include "platform/Formato.h"

#include <gtest/gtest.h>
#include <string>

// Two load conditions on the first two load types of the list and a few
// combinations; `variante` changes every value.
inline void riempiModello(ModelloLavoro &m, int variante)
{
    // In a void function a failed ASSERT returns at once, so nothing below runs on a model without
    // the two load types.
    ASSERT_GE(m.tipologie.contaElementi(), 2);
    // The names are copied into strings because the table below keeps references to them; they
    // live to the end of the function.
    const std::string tipo1 = m.tipologie.elementoInPosizione(1)->nome();
    const std::string tipo2 = m.tipologie.elementoInPosizione(2)->nome();
    // Emptied first so that count + 1 gives ids 1 and 2 and the model holds only these conditions.
    m.condizioni.eliminaTutte();
    m.combinazioni.eliminaTutte();
    const struct
    {
        const char *nome;
        const std::string &tipo;
        std::uint8_t favSfav, cambioSegno, attiva;
    } condizioni[] = {{"G1", tipo1, 1, 0, 1}, {"Q1", tipo2, 0, 1, std::uint8_t(variante % 2)}};
    for (const auto &c : condizioni) {
        auto k = m.condizioni.nuovaCondizione();
        k->setId(m.condizioni.contaElementi() + 1);
        // The variante is appended to the name: "G1" with variante 1 becomes "G11".
        k->setNome(std::string(c.nome) + std::to_string(variante));
        k->descrizione = "Descrizione di " + std::string(c.nome);
        k->nomeTipo = c.tipo;
        k->favSfav = c.favSfav;
        k->cambioSegno = c.cambioSegno;
        k->attiva = c.attiva;
        m.condizioni.insertEl(std::move(k));
    }
    m.condizioni.assegnaTipologie();
    const struct
    {
        int lista;
        double a, b;
        std::uint8_t sismica;
    } combinazioni[] = {{DatiCombiGlob::SLU, 1.3, 1.5, 0},
                        {DatiCombiGlob::SLU, 1.0, 0.0, 0},
                        {DatiCombiGlob::RARA, 1.0, 1.0, 0},
                        {DatiCombiGlob::SLD, 1.0, 0.3, 1}};
    for (const auto &c : combinazioni) {
        GestCombinazioni2 &l = m.combinazioni.lista(c.lista);
        const Combinazione2 k = l.combinazione(l.inserisci(l.contaElementi() + 1));
        // Only the first coefficient moves with variante: with variante 2, 1.3 becomes 3.3 while
        // the second stays 1.5.
        k.setCoeff(0, c.a + variante);
        k.setCoeff(1, c.b);
        k.setSismica(c.sismica);
    }
}

// Every value of the model, one line per element.
inline std::string descrizioneModello(const ModelloLavoro &m)
{
    std::string s;
    // Load types use %g, so gammas print short: 1.0 prints as "1".
    for (const TipoCondiz *t : m.tipologie.tipologie())
        s += formatta("T %d %s|%s|%d %d %d|%g %g %g %g %g %g %g|%g %g %g %g %g|%g %g %g|%d\n", t->id(), t->nome(),
                      t->descrizione, t->tipo, t->sottoTipo, t->durata, t->gammaESlu, t->gammaFavStr,
                      t->gammaSfavStr, t->gammaFavEqu, t->gammaSfavEqu, t->gammaFavGeo, t->gammaSfavGeo, t->psi0,
                      t->psi1, t->psi2, t->psi2Sismico, t->psi0DM96, t->gammaESle, t->gammaFavSle, t->gammaSfavSle,
                      int(t->esclusione));
    for (const Condizione2 *c : m.condizioni.condizioni())
        s += formatta("C %d %s|%s|%s|%d %d %d|%d\n", c->id(), c->nome(), c->descrizione, c->nomeTipo,
                      int(c->favSfav), int(c->cambioSegno), int(c->attiva), c->tipoCarico());
    // Lists are walked by index over all kNumeroListe, but each line carries the list's
    // codiceLista, and an empty list adds no line.
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l) {
        const GestCombinazioni2 &lista = m.combinazioni.lista(l);
        for (const VistaCombinazione k : lista.combinazioni()) {
            s += formatta("K %d %d %d", lista.codiceLista, k.id(), int(k.sismica()));
            for (int i = 0; i < k.numeroCoefficienti(); ++i)
                s += formatta(" %.9g", k.coeff(i));
            s += '\n';
        }
    }
    return s;
}
