#pragma once
// A job's model for the combination editor's tests (core and widget
// tests alike): load types of every kind, named after it, load conditions on
// them, combinations in the job's lists, messages recorded.

#include "base/ContestoLavoro.h"
#include "editors/GrigliaCombinazioni.h"
#include "model/ModelloLavoro.h"
#include "support/MessaggiRegistrati.h"

#include <initializer_list>
#include <string>
#include <vector>

class ModelloEditor
{
public:
    ModelloEditor(ContestoLavoro &contesto, std::int32_t metodo, std::int32_t normativa, std::int32_t formulaSismica)
        : m(contesto), m_contesto(contesto)
    {
        {
            ParametriLavoro nuoviParametri = contesto.parametri();
            nuoviParametri.normativa = normativa;
            nuoviParametri.formulaSismica = formulaSismica;
            nuoviParametri.metodo = metodo;
            contesto.impostaParametri(nuoviParametri);
        }
        {
            OpzioniProgramma nuoveOpzioni = contesto.opzioni();
            nuoveOpzioni.coeffTorsione = 0;
            contesto.impostaOpzioni(nuoveOpzioni);
        }
        m.combinazioni.setMetodo(metodo);
        const char *nomi[] = {"G1", "G2", "P", "A", "Q", "Ex", "Ey", "Ez", "Etx", "Ety"};
        for (int k = 0; k < 10; ++k) {
            auto t = m.tipologie.nuovoTipo();
            t->setId(k + 1);
            t->setNome(nomi[k]);
            t->tipo = k;
            t->gammaSfavStr = 1.3;
            t->gammaFavStr = 1.0;
            t->psi0 = 0.7;
            t->psi1 = 0.5;
            t->psi2 = 0.3;
            t->psi2Sismico = 0.3;
            m.tipologie.insertEl(std::move(t));
        }
    }

    ContestoLavoro &contesto() { return m_contesto; }

    // A condition at the next position on the load type of that name.
    Condizione2 &condizione(const char *nome, const char *nomeTipo, const char *descrizione = "")
    {
        auto c = m.condizioni.nuovaCondizione();
        c->setId(m.condizioni.contaElementi() + 1);
        c->setNome(nome);
        c->nomeTipo = nomeTipo;
        c->descrizione = descrizione;
        auto *inserita = static_cast<Condizione2 *>(m.condizioni.insertEl(std::move(c)));
        m.condizioni.assegnaTipologie();
        return *inserita;
    }

    // A combination at the end of a job list (DatiCombiGlob::Lista).
    Combinazione2 combinazione(int lista, std::initializer_list<double> coeff)
    {
        GestCombinazioni2 &l = m.combinazioni.lista(lista);
        const Combinazione2 c = l.combinazione(l.inserisci(l.contaElementi() + 1));
        int i = 0;
        for (double v : coeff)
            c.setCoeff(i++, v);
        return c;
    }

    static std::vector<std::vector<double>> coefficienti(const GestCombinazioni2 &l, int n)
    {
        std::vector<std::vector<double>> v;
        for (const VistaCombinazione c : l.combinazioni()) {
            std::vector<double> r;
            for (int i = 0; i < n; ++i)
                r.push_back(c.coeff(i));
            v.push_back(r);
        }
        return v;
    }
    static std::vector<int> id(const GestCombinazioni2 &l)
    {
        std::vector<int> v;
        for (const VistaCombinazione c : l.combinazioni())
            v.push_back(c.id());
        return v;
    }

    MessaggiRegistrati msg;
    ModelloLavoro m;

private:
    ContestoLavoro &m_contesto;
};

// The texts of a grid's row r, columns 1 to the last.
inline std::vector<std::string> rigaTesti(const GrigliaCombinazioni &g, int r)
{
    std::vector<std::string> t;
    for (int c = 1; c <= g.colonne(); ++c)
        t.push_back(g.testo(c, r));
    return t;
}
