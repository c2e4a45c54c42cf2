/*
 * Decides how the generation options dialog looks for a method, code and seismic variant, and
 * renders each picture's formula as Qt rich text. aspettoGenerazione starts from limit-state
 * defaults, then one branch per method or code sets the pictures and excludes check boxes.
 * testoFormula turns a compact string with "_{...}" and "^{...}" groups into sub and sup tags.
 */
#include "editors/AspettoGenerazione.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"

namespace {

// "_{...}" becomes a subscript, "^{...}" a superscript.
std::string html(std::string_view compatto)
{
    std::string h;
    // A stack of the open group kinds, so nested groups close with matching tags: "E_{x}^{2}"
    // gives "E<sub>x</sub><sup>2</sup>".
    std::string chiusure;
    for (std::size_t i = 0; i < compatto.size(); ++i) {
        const char c = compatto[i];
        // A '_' or '^' not followed by '{' is copied unchanged, as is a '}' with no open group.
        // Groups still open at the end are never closed.
        if ((c == '_' || c == '^') && i + 1 < compatto.size() && compatto[i + 1] == '{') {
            h += c == '_' ? "<sub>" : "<sup>";
            chiusure += c;
            // Skips the '{'.
            ++i;
        } else if (c == '}' && !chiusure.empty()) {
            h += chiusure.back() == '_' ? "</sub>" : "</sup>";
            chiusure.pop_back();
        } else {
            // Other bytes pass through one by one, so UTF-8 Greek letters and entities such as
            // "&nbsp;" survive intact.
            h += c;
        }
    }
    return h;
}

const char *compatto(FormulaGenerazione f)
{
    switch (f) {
    case FORMULA_NESSUNA: return "";
    // The limit-state and rare pictures share one formula.
    case FORMULA_SLU_FORM:
    case FORMULA_RARE_FORM:
        return "Σ_{j} γ_{Gj}·γ_{EGj}·G_{kj} + γ_{Q1}·γ_{EQ1}·Q_{k1} + Σ_{i≥2} ψ_{0i}·γ_{Qi}·γ_{EQi}·Q_{ki}"
               " + Σ_{h} γ_{Ph}·γ_{EPh}·P_{kh}";
    case FORMULA_FREQ_FORM:
        return "Σ_{j} γ_{Gj}·γ_{EGj}·G_{kj} + ψ_{11}·γ_{EQ1}·γ_{Q1}·Q_{k1} + Σ_{i≥2} ψ_{2i}·γ_{Qi}·γ_{EQi}·Q_{ki}"
               " + Σ_{h} γ_{Ph}·γ_{EPh}·P_{kh}";
    case FORMULA_QPERM_FORM:
        return "Σ_{j} γ_{Gj}·γ_{EGj}·G_{kj} + Σ_{i≥1} ψ_{2i}·γ_{Qi}·γ_{EQi}·Q_{ki} + Σ_{h} γ_{Ph}·γ_{EPh}·P_{kh}";
    case FORMULA_SISMA_FORM: return "±γ·E + G_{k} + P_{k} + Σ_{i≥1} ψ_{2i}·Q_{ki}";
    case FORMULA_ECC_FORM: return "G_{1} + G_{2} + P + A_{d} + ψ_{21}·Q_{k1} + ψ_{22}·Q_{k2} + ...";
    case FORMULA_COMB_E_FORM: return "E = 1·E_{x} + 0.30·E_{y} + 0.30·E_{z}";
    case FORMULA_ETX_EX_FORM: return "E_{x} = max(|E_{x} + E_{tx}|, |E_{x} − E_{tx}|)";
    case FORMULA_FSLU08:
        return "γ_{G1}·G_{1} + γ_{G2}·G_{2} + γ_{P}·P + γ_{Q1}·Q_{k1} + γ_{Q2}·ψ_{02}·Q_{k2}"
               " + γ_{Q3}·ψ_{03}·Q_{k3} + ...";
    case FORMULA_FSISM08: return "±E + G_{1} + G_{2} + P + ψ_{21}·Q_{k1} + ψ_{22}·Q_{k2} + ...";
    case FORMULA_FRARE08: return "G_{1} + G_{2} + P + Q_{k1} + ψ_{02}·Q_{k2} + ψ_{03}·Q_{k3} + ...";
    case FORMULA_FFREQ08: return "G_{1} + G_{2} + P + ψ_{11}·Q_{k1} + ψ_{22}·Q_{k2} + ψ_{23}·Q_{k3} + ...";
    case FORMULA_FQPERM08: return "G_{1} + G_{2} + P + ψ_{21}·Q_{k1} + ψ_{22}·Q_{k2} + ψ_{23}·Q_{k3} + ...";
    case FORMULA_FSLU96: return "γ_{G}·G_{k} + γ_{P}·P_{k} + γ_{Q1}·Q_{k1} + Σ_{i≥2} γ_{Qi}·ψ_{0i}·Q_{ki}";
    case FORMULA_FSISM96:
        return "±γ·E + γ_{G}·G_{k} + γ_{P}·P_{k} + γ_{Q1}·Q_{k1} + Σ_{i≥2} γ_{Qi}·ψ_{0i}·Q_{ki}";
    case FORMULA_FFREQ96: return "G_{k} + P_{k} + ψ_{11}·Q_{k1} + Σ_{i≥2} ψ_{2i}·Q_{ki}";
    case FORMULA_FQPERM96: return "G_{k} + P_{k} + Σ_{i≥1} ψ_{2i}·Q_{ki}";
    case FORMULA_FRARE96: return "G_{k} + P_{k} + Q_{k1} + Σ_{i≥2} ψ_{0i}·Q_{ki}";
    case FORMULA_FSISTA: return "±γ·E + G_{1} + G_{2} + P + Q_{k1} + ψ_{02}·Q_{k2} + ψ_{03}·Q_{k3} + ...";
    // The two formulas are spaced apart with non-breaking spaces.
    case FORMULA_CBEXEZ96: return "E = √(E_{x}^{2} + E_{z}^{2});&nbsp;&nbsp;E = √(E_{y}^{2} + E_{z}^{2})";
    case FORMULA_EXETX: return "E_{x} = E_{x} + E_{tx} ,&nbsp;&nbsp;E_{x} = E_{x} − E_{tx}";
    }
    // Reached only by values outside the enumeration.
    return "";
}

} // namespace

std::string testoFormula(FormulaGenerazione formula) { return html(compatto(formula)); }

AspettoGenerazione aspettoGenerazione(std::int32_t metodo, std::int32_t normativa, std::int32_t formulaSismica,
                                      bool torsioni, bool coeffTorsione)
{
    AspettoGenerazione a;
    // Any value other than STATI_LIMITE counts as allowable stresses.
    const bool statiLimite = metodo == STATI_LIMITE;
    // Limit-state defaults; the branches below override them.
    a.testoConCoeff = "con coefficienti 1.0, 0.3, 0.3 a rotazione e cambio di segno";
    a.testoStr = statiLimite ? "Slu Statiche STR" : testoStringa(20448);
    a.testoSismica = statiLimite ? "Slu Sismiche" : testoStringa(20449);
    a.testoFavSfavSism = testoStringa(statiLimite ? 20425 : 20426);
    a.testoNota = testoStringa(statiLimite ? 20433 : 20434);
    a.immagineCombE = FORMULA_COMB_E_FORM;
    a.immagineEcc = FORMULA_ECC_FORM;

    // Shared by allowable stresses and by DM96 without the ordinance: the E picture and its text
    // switch together.
    auto dm96 = [&] {
        a.immagineCombE = FORMULA_CBEXEZ96;
        a.testoConCoeff = testoStringa(20447);
    };

    // Allowable stresses: immagineSlu stays hidden, the accident picture is hidden, and casellaStr
    // and casellaSismica keep their defaults.
    if (!statiLimite) {
        a.immagineSluSism = FORMULA_FSISTA;
        a.immagineRare = FORMULA_FRARE08;
        a.rareAccantoStatiche = true;
        a.immagineEcc = FORMULA_NESSUNA;
        dm96();
        // The box is hidden and disabled but still set ticked.
        a.casellaAzzVarCont = {false, false, 1};
        for (CasellaGenerazione *c : {&a.casellaEqu, &a.casellaGeo, &a.casellaSld, &a.casellaFreq, &a.casellaQPerm,
                                      &a.casellaRare, &a.casellaEcc})
            *c = CasellaGenerazione::esclusa();
    } else if (normativa == NTC2005) {
        // The accident picture keeps its default.
        a.immagineSlu = FORMULA_SLU_FORM;
        a.immagineSluSism = FORMULA_SISMA_FORM;
        a.immagineSld = FORMULA_SISMA_FORM;
        a.immagineFreq = FORMULA_FREQ_FORM;
        a.immagineQPerm = FORMULA_QPERM_FORM;
        a.immagineRare = FORMULA_RARE_FORM;
    } else if (normativa == DM96) {
        a.immagineSlu = FORMULA_FSLU96;
        a.immagineFreq = FORMULA_FFREQ96;
        a.immagineQPerm = FORMULA_FQPERM96;
        a.immagineRare = FORMULA_FRARE96;
        // formulaSismica 0 uses the DM96 seismic formula; the SLD box is excluded and its picture
        // stays hidden.
        if (formulaSismica == 0) {
            a.immagineSluSism = FORMULA_FSISM96;
            dm96();
            a.casellaSld = CasellaGenerazione::esclusa();
        } else {
            // With Ordinanza 3274.
            a.immagineSluSism = FORMULA_SISMA_FORM;
            a.immagineSld = FORMULA_SISMA_FORM;
        }
    } else {
        // NTC 2008 and NTC 2018.
        a.immagineSlu = FORMULA_FSLU08;
        a.immagineSluSism = FORMULA_FSISM08;
        a.immagineSld = FORMULA_FSISM08;
        a.immagineFreq = FORMULA_FFREQ08;
        a.immagineQPerm = FORMULA_FQPERM08;
        a.immagineRare = FORMULA_FRARE08;
    }
    // Only under limit states: with allowable stresses formulaSismica is also 0, yet the box stays
    // visible. When hidden it is still enabled.
    if (statiLimite && formulaSismica == 0)
        a.casellaFavSfavSism.visibile = false;
    // Without torsions the picture stays hidden; coeffTorsione chooses the two-formula variant.
    if (torsioni)
        a.immagineEtxEx = coeffTorsione ? FORMULA_EXETX : FORMULA_ETX_EX_FORM;
    return a;
}
