#pragma once
// The factors that give a load condition its coefficient in a generated
// combination, by list code, building code, limit state and load kind. The
// coefficient is E x U x P in the unfavourable branch and E x F x P in the
// favourable one, with either sign.

#include <cstdint>

struct ParametriLavoro;
class TipoCondiz;

// The ultimate limit states of a static pass.
enum TipoSlu : int { SLU_NESSUNO = -1, SLU_STR = 0, SLU_EQU = 1, SLU_GEO = 2 };

struct FattoriCoefficiente
{
    double E = 1.0; // gammaE
    double F = 1.0; // gamma favourable
    double U = 1.0; // gamma unfavourable
    double P = 1.0; // psi
};

// The lookup for the condition at `posizione` whose load type is `tipo`,
// in a combination of list code `codiceLista` led by the condition at
// `leader`. `vento` (the static part of the D.M. 1996 and allowable-stress
// seismic combinations) zeroes a non-leading wind variable in the SLU list
// and every wind variable in the allowable-stress list. A
// list code without rules (4, or anything outside 0..6) reports the
// internal error "elaboraAsteSlAutoStat_NTC(" and gives factors 1.
FattoriCoefficiente elaboraAsteSlAutoStat_NTC(const ParametriLavoro &parametri, int leader, int posizione,
                                              const TipoCondiz &tipo, std::int32_t codiceLista, int tipoSlu,
                                              bool vento);
