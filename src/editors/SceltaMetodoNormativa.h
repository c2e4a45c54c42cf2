#pragma once
// The rules of the method and code dialog (TDlgTipoFormuleNorm), without
// widgets: the choice and the Ordinanza mark that the job's parameters
// show, what a click on a choice does to the Ordinanza box, and what OK
// stores.
//
// The five choices and the parameters they stand for:
//   NTC 2018            method 1, code 3, variant 7
//   NTC 2008            method 1, code 2, variant 2
//   NTC 2005 (generic)  method 1, code 1, variant 1
//   D.M. 1996           method 1, code 0, variant 1 with Ordinanza 3274, else 0
//   allowable stresses  method 0, code and variant left as they are

#include "base/ContestoLavoro.h"

#include <cstdint>

class DatiCombiGlob;

enum SceltaNormativa : int {
    SCELTA_NESSUNA = -1,
    SCELTA_NTC2018 = 0,
    SCELTA_NTC2008 = 1,
    SCELTA_NTC2005 = 2,
    SCELTA_DM96 = 3,
    SCELTA_TA = 4,
};

class SceltaMetodoNormativa
{
public:
    // The dialog as it opens on the job's parameters; the method, code and
    // variant are remembered for OK.
    explicit SceltaMetodoNormativa(const ParametriLavoro &parametri);

    SceltaNormativa scelta() const { return m_scelta; }
    // The Ordinanza box is enabled only while D.M. 1996 is chosen; it keeps
    // its mark while disabled.
    bool ordinanzaAbilitata() const { return m_scelta == SCELTA_DM96; }
    bool ordinanza() const { return m_ordinanza; }
    void impostaOrdinanza(bool spuntata) { m_ordinanza = spuntata; }

    // A click on a choice. D.M. 1996 checks the Ordinanza box when the
    // job's variant (`parametri`, the job's current values) is 1, and never
    // clears it; the other choices leave the mark as it is.
    void scegli(SceltaNormativa scelta, const ParametriLavoro &parametri);

    // OK: writes the method, the code and the variant of the choice into the
    // job's parameters and marks the job modified when any of the three
    // differs from its value when the dialog opened. With no choice (a code
    // the dialog does not know) nothing is stored. True when marked.
    bool conferma(ContestoLavoro &contesto) const;
    // The same for the open job with its combination lists. When the
    // choice changes while the lists hold combinations made for another
    // choice than the new one, the user is told what they were made for and
    // asked whether to delete them (20700): Yes empties the six lists; No
    // keeps them, and the job remembers the choice they were made for
    // (DatiCombiGlob::origineListe), which the editor, the applying and the
    // report then tell.
    bool conferma(ContestoLavoro &contesto, DatiCombiGlob &combinazioni) const;

    std::int32_t metodoIniziale() const { return m_metodoIniziale; }
    std::int32_t normativaIniziale() const { return m_normativaIniziale; }
    std::int32_t formulaSismicaIniziale() const { return m_formulaSismicaIniziale; }

private:
    SceltaNormativa m_scelta = SCELTA_NESSUNA;
    bool m_ordinanza = false;
    std::int32_t m_normativaIniziale = 0;
    std::int32_t m_formulaSismicaIniziale = 0;
    std::int32_t m_metodoIniziale = 0;
};
