#include "editors/SceltaMetodoNormativa.h"

SceltaMetodoNormativa::SceltaMetodoNormativa(const ParametriLavoro &p)
{
    if (p.metodo == STATI_LIMITE) {
        switch (p.normativa) {
        case NTC2018: m_scelta = SCELTA_NTC2018; break;
        case NTC2008: m_scelta = SCELTA_NTC2008; break;
        case NTC2005: m_scelta = SCELTA_NTC2005; break;
        case DM96:
            m_scelta = SCELTA_DM96;
            m_ordinanza = p.formulaSismica == 1;
            break;
        default: m_scelta = SCELTA_NESSUNA; break;
        }
    } else {
        m_scelta = SCELTA_TA;
    }
    m_metodoIniziale = p.metodo;
    m_normativaIniziale = p.normativa;
    m_formulaSismicaIniziale = p.formulaSismica;
}

void SceltaMetodoNormativa::scegli(SceltaNormativa scelta, const ParametriLavoro &p)
{
    if (scelta < SCELTA_NTC2018 || scelta > SCELTA_TA)
        return;
    m_scelta = scelta;
    if (scelta == SCELTA_DM96 && p.formulaSismica == 1)
        m_ordinanza = true;
}

bool SceltaMetodoNormativa::conferma(ContestoLavoro &contesto) const
{
    ParametriLavoro &p = contesto.parametri;
    switch (m_scelta) {
    case SCELTA_NTC2018:
        p.metodo = STATI_LIMITE;
        p.normativa = NTC2018;
        p.formulaSismica = 7;
        break;
    case SCELTA_NTC2008:
        p.metodo = STATI_LIMITE;
        p.normativa = NTC2008;
        p.formulaSismica = 2;
        break;
    case SCELTA_NTC2005:
        p.metodo = STATI_LIMITE;
        p.normativa = NTC2005;
        p.formulaSismica = 1;
        break;
    case SCELTA_DM96:
        p.metodo = STATI_LIMITE;
        p.normativa = DM96;
        p.formulaSismica = m_ordinanza ? 1 : 0;
        break;
    case SCELTA_TA: p.metodo = TENSIONI_AMMISSIBILI; break;
    case SCELTA_NESSUNA: return false;
    }
    if (p.normativa == m_normativaIniziale && p.formulaSismica == m_formulaSismicaIniziale &&
        p.metodo == m_metodoIniziale)
        return false;
    contesto.setDirty();
    return true;
}
