#pragma once
// A job for the combination editor's tests: load types of the kinds a test
// names, load conditions on them, combinations in the job's lists, the
// messages recorded and the questions scripted.

#include "editors/GrigliaCombinazioni.h"
#include "model/ContestoProva.h"
#include "model/ModelloLavoro.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

class LavoroEditor
{
public:
    explicit LavoroEditor(std::int32_t metodo = STATI_LIMITE, std::int32_t normativa = NTC2018,
                          std::int32_t formulaSismica = 7)
        : m(p.contesto)
    {
        p.contesto.parametri.normativa = normativa;
        p.contesto.parametri.formulaSismica = formulaSismica;
        p.contesto.parametri.metodo = metodo;
        p.contesto.opzioni.coeffTorsione = 0;
        m.combinazioni.setMetodo(metodo);
        // One load type of each kind, named after it.
        const char *nomi[] = {"G1", "G2", "P", "A", "Q", "Ex", "Ey", "Ez", "Etx", "Ety"};
        for (int k = 0; k < 10; ++k) {
            auto *t = static_cast<TipoCondiz *>(m.tipologie.getNewPoint());
            t->setId(k + 1);
            t->setNome(nomi[k]);
            t->tipo = k;
            t->gammaSfavStr = 1.3;
            t->gammaFavStr = 1.0;
            t->psi0 = 0.7;
            t->psi1 = 0.5;
            t->psi2 = 0.3;
            t->psi2Sismico = 0.3;
            EXPECT_EQ(m.tipologie.insertEl(t), 1);
        }
    }

    // A condition at the next position on the load type of that name.
    Condizione2 &condizione(const char *nome, const char *nomeTipo, const char *descrizione = "")
    {
        auto *c = static_cast<Condizione2 *>(m.condizioni.getNewPoint());
        c->setId(m.condizioni.contaElementi() + 1);
        c->setNome(nome);
        c->nomeTipo = nomeTipo;
        c->descrizione = descrizione;
        EXPECT_EQ(m.condizioni.insertEl(c), 1);
        m.condizioni.assegnaTipologie();
        return *c;
    }

    // A combination at the end of a job list (DatiCombiGlob::Lista).
    Combinazione2 &combinazione(int lista, std::initializer_list<double> coeff)
    {
        GestCombinazioni2 &l = m.combinazioni.lista(lista);
        Combinazione2 *c = l.nuovaCombinazione();
        int i = 0;
        for (double v : coeff)
            c->setCoeff(i++, v);
        c->setId(l.contaElementi() + 1);
        EXPECT_EQ(l.insertEl(c), 1);
        return *c;
    }

    static std::vector<std::vector<double>> coefficienti(const GestCombinazioni2 &l, int n)
    {
        std::vector<std::vector<double>> v;
        for (const Combinazione2 *c : l.combinazioni()) {
            std::vector<double> r;
            for (int i = 0; i < n; ++i)
                r.push_back(c->coeff(i));
            v.push_back(r);
        }
        return v;
    }
    static std::vector<int> id(const GestCombinazioni2 &l)
    {
        std::vector<int> v;
        for (const Combinazione2 *c : l.combinazioni())
            v.push_back(c->id());
        return v;
    }

    ContestoLavoro &contesto() { return p.contesto; }

    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m;
};

// The texts of a grid's row r, columns 1 to the last.
inline std::vector<std::string> rigaTesti(const GrigliaCombinazioni &g, int r)
{
    std::vector<std::string> t;
    for (int c = 1; c <= g.colonne(); ++c)
        t.push_back(g.testo(c, r));
    return t;
}
