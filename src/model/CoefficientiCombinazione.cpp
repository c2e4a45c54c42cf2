/*
 * Works out the factors for one load condition's coefficient in a generated combination. It starts
 * from all factors at 1 and overrides only those that the list code, the building code, the
 * ultimate limit state and the load kind call for.
 */
#include "model/CoefficientiCombinazione.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/GestCombinazioni2.h"
#include "model/TipoCondiz.h"

FattoriCoefficiente elaboraAsteSlAutoStat_NTC(const ParametriLavoro &parametri, int leader, int posizione,
                                              const TipoCondiz &tipo, std::int32_t codiceLista, int tipoSlu,
                                              bool vento)
{
    FattoriCoefficiente f;
    const bool ntc2005 = parametri.normativa == NTC2005;
    const bool variabile = tipo.tipo == CARICO_VAR;
    const bool guida = posizione == leader;
    switch (codiceLista) {
    case LISTA_SLU:
        // Only under NTC 2005 does an SLU combination take gammaE from the load type; otherwise E
        // stays 1.
        if (ntc2005)
            f.E = tipo.gammaESlu;
        // A tipoSlu other than STR, EQU or GEO, SLU_NESSUNO among them, leaves F and U at 1.
        switch (tipoSlu) {
        case SLU_STR:
            f.F = tipo.gammaFavStr;
            f.U = tipo.gammaSfavStr;
            break;
        case SLU_EQU:
            f.F = tipo.gammaFavEqu;
            f.U = tipo.gammaSfavEqu;
            break;
        case SLU_GEO:
            f.F = tipo.gammaFavGeo;
            f.U = tipo.gammaSfavGeo;
            break;
        default:
            break;
        }
        // For example, a non-leading variable with psi0 = 0.7 gets P = 0.7, a leading one gets 1,
        // and a non-leading wind variable gets 0 when `vento` is set.
        if (variabile)
            f.P = guida ? 1.0 : (vento && tipo.sottoTipo == VAR_VENTO ? 0.0 : tipo.psi0);
        break;
    case LISTA_SLE_RARA:
    case LISTA_SLE_FREQUENTE:
    case LISTA_SLE_QUASI_PERMANENTE:
    case LISTA_SLU_ECCEZIONALE:
        // Under NTC 2005 these lists take the SLE gammas; otherwise U stays 1 and only the zeroed
        // F can differ from 1.
        if (ntc2005) {
            f.E = tipo.gammaESle;
            f.F = tipo.gammaFavSle;
            f.U = tipo.gammaSfavSle;
        } else if (variabile || (tipo.tipo == CARICO_PERM && tipo.gammaFavStr == 0.0)) {
            // A variable, or a G2 that the STR factors already leave out when
            // favourable, is absent when it would help.
            f.F = 0.0;
        }
        // Rare: leader 1, others psi0. Frequent: leader psi1, others psi2. Quasi-permanent and
        // exceptional: psi2 for every variable.
        if (variabile) {
            if (codiceLista == LISTA_SLE_RARA)
                f.P = guida ? 1.0 : tipo.psi0;
            else if (codiceLista == LISTA_SLE_FREQUENTE)
                f.P = guida ? tipo.psi1 : tipo.psi2;
            else
                f.P = tipo.psi2;
        }
        break;
    case LISTA_TENSIONI_AMMISSIBILI:
        // A permanent load loses its favourable factor here only when the job's option to omit
        // favourable loads is on.
        if (variabile || (tipo.tipo == CARICO_PERM && parametri.opzioneOmettiFavorevoli))
            f.F = 0.0;
        // The seismic combinations of allowable stresses leave wind out
        // altogether, leading or not, as the generation dialog tells the user.
        if (variabile)
            f.P = vento && tipo.sottoTipo == VAR_VENTO ? 0.0 : guida ? 1.0 : tipo.psi0;
        break;
    default:
        // The factors returned are then still 1.
        segnalaErrore(0, "elaboraAsteSlAutoStat_NTC(");
        break;
    }
    return f;
}
