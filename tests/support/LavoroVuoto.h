#pragma once
// A job with nothing in it for the tests of what is built from a job: its
// work folder "<nome>.lav/" made in `cartella`, its load types, conditions
// and combination lists empty, and this code, seismic variant and method.

#include "jobs/LavoroFulcra.h"

#include <string>
#include <sys/stat.h>

inline void preparaLavoroVuoto(LavoroFulcra &l, const std::string &cartella, const std::string &nome,
                               std::int32_t normativa, std::int32_t formula, std::int32_t metodo)
{
    l.contesto().impostaCartellaLavoro(cartella + nome + ".lav/");
    ::mkdir(l.contesto().cartellaLavoro().c_str(), 0755);
    l.contesto().impostaNomeLavoro(nome);
    l.modello().tipologie.eliminaTutti();
    l.modello().condizioni.eliminaTutte();
    l.modello().combinazioni.eliminaTutte();
    {
        ParametriLavoro nuoviParametri = l.contesto().parametri();
        nuoviParametri.normativa = normativa;
        nuoviParametri.formulaSismica = formula;
        nuoviParametri.metodo = metodo;
        l.contesto().impostaParametri(nuoviParametri);
    }
    l.modello().combinazioni.setMetodo(metodo);
}
