/*
 * Handles the manual input of one combination without its widgets. The constructor picks the kind
 * items and starting kind from the page, lists one row per load condition and fills columns 1 to 3
 * through riempiCelle. valoriCoefficienti computes the gamma and psi candidates for a load type,
 * kind and sub-kind; candidati, cellaConValori and valoriCella read them for a row, and
 * riempiCelle and scegliValore write m_celle. Each kind or sub-kind change refills the cells.
 * impostaTotali and totali move column 3 in and out by the condition's list position, not by its
 * grid row.
 */
#include "editors/InputCombinazioneManuale.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/Condizione2.h"
#include "model/DurataCarico.h"
#include "model/GestCondizioni2.h"
#include "model/TipoCondiz.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"
#include "platform/MiniHtml.h"
#include "platform/Numeri.h"

#include <algorithm>

namespace {

// The kinds' texts, in item order.
constexpr std::uint16_t kTestiTipo[] = {20459, 20460, 20452, 20453, 20451, 20454, 20458};
constexpr std::uint16_t kTestoTensioniAmmissibili = 20455;
constexpr std::uint16_t kTestoEtichetta = 20432;
constexpr std::uint16_t kTitoloCondizione = 20440;
constexpr std::uint16_t kTitoloTotale = 20456;
constexpr std::uint16_t kTipoMancante = 20044;
constexpr int kNumeroTipi = 7;

// The Greek letters the Symbol font shows for "g" and "y".
constexpr const char *kGamma = "\xCE\xB3";
constexpr const char *kPsi = "\xCF\x88";

std::string intestazioneTesto(const std::string &testo)
{
    return "<P align=\"center\"><FONT color=\"clBlue\">" + testoMiniHtml(testo) + "</FONT></P>";
}

std::string letteraSymbol(const char *lettera)
{
    return std::string("<FONT face=\"Symbol\" color=\"clBlue\">") + lettera + "</FONT>";
}

std::string pedice(const char *testo)
{
    return std::string("<sub><FONT face=\"Arial\" color=\"clBlue\">") + testo + "</FONT></sub>";
}

// The psi heading's subscripts by kind: "0i" for the static and rare
// kinds, "11" and a second psi "2i" for the frequent one, "2i" otherwise.
bool psiFrequente(int tipo) { return tipo == MANUALE_SLE_FREQUENTE; }
// Both the text header (riempiCelle) and the mini-HTML header (griglia) take their subscript from
// here, so the two always agree.
const char *pedicePsi(int tipo)
{
    if (tipo == MANUALE_SLU_STATICA || tipo == MANUALE_SLE_RARA)
        return "0i";
    return psiFrequente(tipo) ? "11" : "2i";
}

} // namespace

// Starts from empty lists, so a kind outside 0..6 for a non-seismic, non-accidental load offers no
// gamma, and only variable loads get psi.
CandidatiCoefficienti valoriCoefficienti(const TipoCondiz *tipo, int tipoCombinazione, int sottoTipo,
                                         std::int32_t normativa)
{
    CandidatiCoefficienti c;
    const std::int32_t k = tipo ? tipo->tipo : CARICO_NON_DEFINITO;
    const int t = tipoCombinazione;
    // Seismic loads take signed factors only in the seismic SLU and SLD kinds; in every other kind
    // the only offer is 0, so they drop out of the combination.
    if (k >= CARICO_EX && k <= CARICO_ETY) {
        if (t == MANUALE_SLU_SISMICA || t == MANUALE_SLD)
            c.gamma = {1.0, -1.0, 0.3, -0.3, 0.0};
        else
            c.gamma = {0.0};
    } else if (k == CARICO_ECC) {
        if (t == MANUALE_SLU_ECCEZIONALE)
            c.gamma = {tipo->gammaSfavStr, tipo->gammaFavStr};
        else
            c.gamma = {0.0};
    } else if (t >= 1 && t <= 6) {
        c.gamma = {1.0};
    } else if (t == MANUALE_SLU_STATICA) {
        double sfav = 0.0, fav = 0.0, gammaE = 0.0;
        if (tipo) {
            gammaE = tipo->gammaESlu;
            switch (sottoTipo) {
            case SOTTOTIPO_EQU: sfav = tipo->gammaSfavEqu; fav = tipo->gammaFavEqu; break;
            case SOTTOTIPO_GEO: sfav = tipo->gammaSfavGeo; fav = tipo->gammaFavGeo; break;
            default: sfav = tipo->gammaSfavStr; fav = tipo->gammaFavStr; break;
            }
        }
        // For example, a variable load under STR with sfav 1.5 and fav 0 offers {1.5, 0, -1.5}
        // here; NTC 2005 puts gammaE in front, and the zero fav is not repeated as -0.
        if (normativa == NTC2005)
            c.gamma.push_back(gammaE);
        c.gamma.push_back(sfav);
        c.gamma.push_back(fav);
        if (k == CARICO_VAR) {
            c.gamma.push_back(-sfav);
            if (fav != 0.0)
                c.gamma.push_back(-fav);
        }
    }
    // tipo is dereferenced here, on the assumption that a CARICO_VAR kind only comes from a
    // non-null load type.
    if (k == CARICO_VAR) {
        if (t == MANUALE_SLU_STATICA || t == MANUALE_SLE_RARA)
            c.psi = {1.0, tipo->psi0};
        else if (t == MANUALE_SLE_FREQUENTE)
            c.psi = {tipo->psi1, tipo->psi2};
        else if (t >= 1 && t <= 6)
            c.psi = {tipo->psi2};
    }
    return c;
}

// Two decimals throughout, so values are compared and multiplied as their texts read back, not at
// full precision.
std::string testoValore(double v) { return formattaRealeSenzaSegnoZero(v, 2); }

// The mode collapses to MODIFICA or AGGIUNGI and the page is clamped to 0..5 before they choose
// the items and the kind.
InputCombinazioneManuale::InputCombinazioneManuale(const GestCondizioni2 &condizioni, std::int32_t normativa,
                                                   bool tensioniAmmissibili, bool coeffTorsione, int modo,
                                                   int pagina)
    : m_normativa(normativa), m_tensioniAmmissibili(tensioniAmmissibili),
      m_modo(modo == MODIFICA ? MODIFICA : AGGIUNGI), m_pagina(std::clamp(pagina, 0, 5))
{
    if (m_tensioniAmmissibili) {
        m_vociTipo.push_back(testoStringa(kTestoTensioniAmmissibili));
        m_tipo = 0;
    } else {
        const int voci = m_pagina == 0 ? 2 : kNumeroTipi;
        for (int i = 0; i < voci; ++i)
            m_vociTipo.push_back(testoStringa(kTestiTipo[i]));
        // Pages after the first map straight to a kind: page 1 gives kind 2 (frequent), page 5
        // gives kind 6 (accidental). The first page starts on the static kind.
        m_tipo = m_pagina == 0 ? 0 : m_pagina + 1;
    }

    int posizione = 0;
    for (const Condizione2 *c : condizioni.condizioni()) {
        const std::int32_t k = c->tipoCarico();
        if (coeffTorsione || (k != CARICO_ETX && k != CARICO_ETY))
            m_righe.push_back({c, posizione});
        // Counted for every condition, skipped ones included, so a row's posizione stays the
        // condition's index in the full list.
        ++posizione;
    }
    // With no listed condition, one row holds no condition, so the grid still has a body row.
    // Every per-row method skips it.
    if (m_righe.empty())
        m_righe.push_back({});

    // m_celle has one more row than m_righe: row 0 is the header, and grid row r maps to m_righe[r
    // - 1].
    m_celle.assign(m_righe.size() + 1, std::vector<std::string>(kColonne));
    m_celle[0][0] = testoStringa(kTitoloCondizione);
    m_celle[0][1] = kGamma;
    m_celle[0][3] = testoStringa(kTitoloTotale);
    for (std::size_t r = 0; r < m_righe.size(); ++r)
        if (const Condizione2 *c = m_righe[r].condizione)
            m_celle[r + 1][0] = formatta("%2d) %s - %s - %s", c->id(), cp1252ToUtf8(c->nome()),
                                         cp1252ToUtf8(c->nomeTipo), cp1252ToUtf8(c->descrizione));
    m_sottoTipo = SOTTOTIPO_STR;
    riempiCelle();
}

const std::vector<std::string> &InputCombinazioneManuale::vociSottoTipo()
{
    static const std::vector<std::string> voci{"EQU", "STR", "GEO"};
    return voci;
}

void InputCombinazioneManuale::cambiaTipo(int tipo)
{
    // STR is reset only when the kind changes into the static kind; reselecting it keeps the
    // chosen sub-kind.
    if (tipo == MANUALE_SLU_STATICA && m_tipo != MANUALE_SLU_STATICA)
        m_sottoTipo = SOTTOTIPO_STR;
    m_tipo = tipo;
    riempiCelle();
}

void InputCombinazioneManuale::cambiaSottoTipo(int sottoTipo)
{
    // Out-of-range sub-kinds are pulled to EQU or GEO, never left outside the enum.
    m_sottoTipo = std::clamp(sottoTipo, int(SOTTOTIPO_EQU), int(SOTTOTIPO_GEO));
    riempiCelle();
}

const Condizione2 *InputCombinazioneManuale::condizioneRiga(int r) const
{
    return r >= 1 && r <= int(m_righe.size()) ? m_righe[std::size_t(r - 1)].condizione : nullptr;
}

int InputCombinazioneManuale::posizioneRiga(int r) const
{
    return r >= 1 && r <= int(m_righe.size()) ? m_righe[std::size_t(r - 1)].posizione : -1;
}

bool InputCombinazioneManuale::variabile(int r) const
{
    const Condizione2 *c = condizioneRiga(r);
    return c && c->tipoCarico() == CARICO_VAR;
}

CandidatiCoefficienti InputCombinazioneManuale::candidati(int r) const
{
    const Condizione2 *c = condizioneRiga(r);
    if (!c)
        return {};
    // The kind's index is the kind; under allowable stresses the one item
    // is the static kind's index.
    return valoriCoefficienti(c->tipo(), m_tipo, m_sottoTipo, m_normativa);
}

void InputCombinazioneManuale::riempiCelle()
{
    m_celle[0][2] = std::string(kPsi) + pedicePsi(m_tipo);
    if (psiFrequente(m_tipo))
        m_celle[0][2] += std::string(", ") + kPsi + "2i";
    // Only the first variable load in grid order takes psi[0]. For the static kind with psi {1,
    // psi0 = 0.7}, the first variable row shows 1.00 and the later ones 0.70.
    bool primaVariabile = true;
    for (int r = 1; r < righe(); ++r) {
        if (!condizioneRiga(r))
            continue;
        const CandidatiCoefficienti c = candidati(r);
        std::vector<std::string> &riga = m_celle[std::size_t(r)];
        // In modify mode gamma and psi are blanked and the totals left untouched, since those come
        // from impostaTotali.
        riga[1] = c.gamma.empty() || m_modo == MODIFICA ? kSenzaValore : testoValore(c.gamma.front());
        if (variabile(r) && !c.psi.empty() && m_modo == AGGIUNGI) {
            // The first variable load leads with its first value; the others
            // accompany it with their second.
            const double psi = primaVariabile || c.psi.size() < 2 ? c.psi[0] : c.psi[1];
            primaVariabile = false;
            riga[2] = testoValore(psi);
        } else {
            riga[2] = kSenzaValore;
        }
        if (m_modo == AGGIUNGI) {
            // A row without psi multiplies by 1. For example, gamma 1.50 and psi 0.70 give the
            // total 1.05.
            const double psi = riga[2] == kSenzaValore ? 1.0 : leggiNumero(riga[2]);
            riga[3] = testoValore(leggiNumero(riga[1]) * psi);
        }
    }
}

GrigliaTesti InputCombinazioneManuale::griglia() const
{
    GrigliaTesti g;
    g.righeFisse = 1;
    g.colonneFisse = 1;
    g.dimensiona(righe(), kColonne);
    g.cella(0, 0) = intestazioneTesto(m_celle[0][0]);
    // The header row is built here from markup; only the body cells come from m_celle, escaped
    // through testoMiniHtml.
    g.cella(0, 1) = "<P align=\"center\">" + letteraSymbol("g") + "</P>";
    std::string psi = letteraSymbol("y") + pedice(pedicePsi(m_tipo));
    if (psiFrequente(m_tipo))
        psi += "<FONT face=\"Arial\" color=\"clBlue\">, </FONT>" + letteraSymbol("y") + pedice("2i");
    g.cella(0, 2) = "<P align=\"center\">" + psi + "</P>";
    g.cella(0, 3) = intestazioneTesto(m_celle[0][3]);
    for (int r = 1; r < righe(); ++r)
        for (int c = 0; c < kColonne; ++c)
            g.cella(r, c) = testoMiniHtml(m_celle[std::size_t(r)][std::size_t(c)]);
    return g;
}

std::string InputCombinazioneManuale::testoEtichetta() const
{
    // A kind outside the items gives an empty text in the label rather than an out-of-range read.
    const std::string tipo =
        m_tipo >= 0 && m_tipo < int(m_vociTipo.size()) ? m_vociTipo[std::size_t(m_tipo)] : std::string();
    return caricaStringa(kTestoEtichetta, tipo);
}

bool InputCombinazioneManuale::cellaConValori(int r, int c) const
{
    if (!condizioneRiga(r) || (c != 1 && c != 2))
        return false;
    const CandidatiCoefficienti v = candidati(r);
    return c == 1 ? !v.gamma.empty() : !v.psi.empty();
}

InputCombinazioneManuale::ValoriCella InputCombinazioneManuale::valoriCella(int r, int c) const
{
    ValoriCella v;
    if (!cellaConValori(r, c))
        return v;
    const CandidatiCoefficienti k = candidati(r);
    const double corrente = leggiNumero(cella(r, c));
    // selezionata is overwritten on every match, so among equal texts the last one is kept, and it
    // stays -1 when the cell matches none.
    for (double x : c == 1 ? k.gamma : k.psi) {
        v.voci.push_back(testoValore(x));
        // The value as its text shows it, so a factor of more decimals
        // than the list shows is still found.
        if (leggiNumero(v.voci.back()) == corrente)
            v.selezionata = int(v.voci.size()) - 1;
    }
    return v;
}

void InputCombinazioneManuale::scegliValore(int r, int c, const std::string &testo)
{
    if (!condizioneRiga(r) || (c != 1 && c != 2))
        return;
    std::vector<std::string> &riga = m_celle[std::size_t(r)];
    riga[std::size_t(c)] = testo;
    // A non-variable row uses 1 as psi even though column 2 shows the no-value text, so its total
    // is just gamma.
    const double psi = variabile(r) ? leggiNumero(riga[2]) : 1.0;
    riga[3] = testoValore(leggiNumero(riga[1]) * psi);
}

void InputCombinazioneManuale::impostaTotali(const std::vector<std::optional<std::string>> &totali)
{
    for (int r = 1; r < righe(); ++r) {
        const int p = posizioneRiga(r);
        // Positions missing from the vector or holding nullopt leave the row's computed total in
        // place.
        if (p >= 0 && std::size_t(p) < totali.size() && totali[std::size_t(p)])
            m_celle[std::size_t(r)][3] = *totali[std::size_t(p)];
    }
}

std::vector<std::optional<std::string>> InputCombinazioneManuale::totali(int numeroCondizioni) const
{
    // A negative count gives an empty result; positions at or beyond the count are dropped.
    std::vector<std::optional<std::string>> t(std::size_t(std::max(numeroCondizioni, 0)));
    for (int r = 1; r < righe(); ++r) {
        const int p = posizioneRiga(r);
        if (p >= 0 && p < numeroCondizioni)
            t[std::size_t(p)] = cella(r, 3);
    }
    return t;
}

bool InputCombinazioneManuale::controllaChiusura() const
{
    // Only a kind outside 0..6 fails, and the error is shown before false is returned.
    if (m_tipo < 0 || m_tipo >= kNumeroTipi) {
        msgErroreId(kTipoMancante);
        return false;
    }
    return true;
}
