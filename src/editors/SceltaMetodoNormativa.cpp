/*
 * Holds the method-and-code dialog's state between opening and OK. The constructor turns the job's
 * parameters into a choice and remembers the method, code and variant it found. scegli records
 * clicks, and conferma writes the choice back and compares it with those remembered values. The
 * second conferma then settles the combination lists against the new choice, asking the user when
 * needed.
 */
#include "editors/SceltaMetodoNormativa.h"

#include "base/Messaggi.h"
#include "model/DatiCombiGlob.h"

namespace {
constexpr std::uint16_t kDomandaEliminaCombinazioni = 20700;
} // namespace

SceltaMetodoNormativa::SceltaMetodoNormativa(const ParametriLavoro &p)
{
    // A limit-state job with a code outside the four known ones gives SCELTA_NESSUNA, which
    // conferma refuses to store.
    if (p.metodo == STATI_LIMITE) {
        switch (p.normativa) {
        case NTC2018: m_scelta = SCELTA_NTC2018; break;
        case NTC2008: m_scelta = SCELTA_NTC2008; break;
        case NTC2005: m_scelta = SCELTA_NTC2005; break;
        case DM96:
            m_scelta = SCELTA_DM96;
            // The Ordinanza mark starts checked only for variant 1; variant 0 or any other leaves
            // it unchecked.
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
    // Values outside 0..4, SCELTA_NESSUNA included, are ignored, so the current choice stays.
    if (scelta < SCELTA_NTC2018 || scelta > SCELTA_TA)
        return;
    m_scelta = scelta;
    if (scelta == SCELTA_DM96 && p.formulaSismica == 1)
        m_ordinanza = true;
}

bool SceltaMetodoNormativa::conferma(ContestoLavoro &contesto) const
{
    ParametriLavoro p = contesto.parametri();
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
    // Allowable stresses keep the code and variant already in p, so going from NTC 2008 to TA
    // changes only the method.
    case SCELTA_TA: p.metodo = TENSIONI_AMMISSIBILI; break;
    case SCELTA_NESSUNA: return false;
    }
    contesto.impostaParametri(p);
    // The parameters are stored even when equal to the initial ones; only the modified mark and
    // the result depend on this comparison.
    if (p.normativa == m_normativaIniziale && p.formulaSismica == m_formulaSismicaIniziale &&
        p.metodo == m_metodoIniziale)
        return false;
    contesto.setDirty();
    return true;
}

bool SceltaMetodoNormativa::conferma(ContestoLavoro &contesto, DatiCombiGlob &combinazioni) const
{
    // What the lists were made for is pinned down before the choice moves:
    // without a record they were made for the choice of the job until now.
    const SceltaCombinazioni liste = combinazioni.sceltaListe();
    if (!conferma(contesto))
        return false;
    const SceltaCombinazioni nuova = sceltaDaParametri(contesto.parametri());
    // Empty lists, or lists made for the same choice as the new one, need no question: the change
    // simply stands.
    if (!combinazioni.qualcheCombinazione() || stessaScelta(liste, nuova))
        return true;
    int conta = 0;
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        conta += combinazioni.lista(l).contaElementi();
    if (domandaId(kDomandaEliminaCombinazioni, conta, descrizioneScelta(liste), descrizioneScelta(nuova)) == IDYES) {
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
            combinazioni.lista(l).eliminaTutti();
        // Empty lists were made for nothing: the job's choice from now on.
        combinazioni.impostaOrigineListe(std::nullopt);
        combinazioni.impostaModoTorsione(ModoTorsione::NON_REGISTRATO);
    } else {
        combinazioni.impostaOrigineListe(liste);
    }
    return true;
}
