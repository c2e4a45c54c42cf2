#pragma once
// Load kinds, variable sub-kinds and duration classes of the load types,
// and the duration class that follows from the kind (older load-type
// records carry none of their own, and the default library derives it the
// same way).

#include <cstdint>

enum TipoCarico : std::int32_t {
    CARICO_NON_DEFINITO = -1,
    CARICO_PP = 0,    // self-weight of structural members (G1)
    CARICO_PERM = 1,  // permanent (G2)
    CARICO_PRE = 2,   // prestress
    CARICO_ECC = 3,   // accidental
    CARICO_VAR = 4,   // variable
    CARICO_EX = 5,
    CARICO_EY = 6,
    CARICO_EZ = 7,
    CARICO_ETX = 8,
    CARICO_ETY = 9,
};

enum SottoTipoVariabile : std::int32_t { VAR_ALTRO = 0, VAR_VENTO = 1, VAR_NEVE = 2, VAR_TERMICO = 3 };

enum ClasseDurata : std::int32_t {
    DURATA_PERMANENTE = 0,
    DURATA_LUNGA = 1,
    DURATA_MEDIA = 2,
    DURATA_BREVE = 3,
    DURATA_ISTANTANEA = 4,
};

inline bool tipoSismico(std::int32_t tipo) { return tipo >= CARICO_EX && tipo <= CARICO_ETY; }

// The duration class of a load of that kind; `attuale` when the kind (or a
// variable's sub-kind) says nothing.
inline std::int32_t durataDaTipo(std::int32_t tipo, std::int32_t sottoTipo, std::int32_t attuale)
{
    switch (tipo) {
    case CARICO_PP:
    case CARICO_PERM:
    case CARICO_PRE:
        return DURATA_PERMANENTE;
    case CARICO_ECC:
        return DURATA_ISTANTANEA;
    case CARICO_VAR:
        switch (sottoTipo) {
        case VAR_ALTRO: return DURATA_MEDIA;
        case VAR_VENTO: return DURATA_ISTANTANEA;
        case VAR_NEVE: return DURATA_BREVE;
        case VAR_TERMICO: return DURATA_LUNGA;
        default: return attuale;
        }
    default:
        return tipoSismico(tipo) ? DURATA_ISTANTANEA : attuale;
    }
}
