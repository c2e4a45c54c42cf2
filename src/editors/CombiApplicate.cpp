/*
 * Holds the applied-combination grids of one job. creaCombiApplicate first checks how large the
 * file would be, warns about the torsion mode and the lists' origin, and then riempi fills one
 * ValoriApplicati table per page from the job's lists; the origin fingerprint is recorded last.
 * The dialog reads cells through testo and numero, which turn a grid row into a section and a
 * combination with rigaValori. The text, exchange, spreadsheet and file exports each walk the same
 * tables. The method and the seismic formula decide which grids are shown and exported.
 */
#include "editors/CombiApplicate.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "editors/ColonneTesto.h"
#include "editors/GrigliaValoriCaratt.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"

#include <cmath>
#include <unordered_set>

namespace {
// The lists were made for another method or code than the job's.
constexpr std::uint16_t kTestoListeDiAltraScelta = 20702;
// Ids of the messages and strings used by creaCombiApplicate's size check and warnings.
constexpr std::uint16_t kTroppiValoriApplicati = 20870;
constexpr std::uint16_t kApplicateConAltraTorsione = 20871;
constexpr std::uint16_t kTorsioneDaiCoefficienti = 20872;
constexpr std::uint16_t kTorsioneSommataSfavorevole = 20873;
} // namespace


CombiApplicate::CombiApplicate(std::int32_t metodo, std::int32_t formulaSismica)
    : m_metodo(metodo), m_formulaSismica(formulaSismica)
{
}

bool CombiApplicate::tensioniAmmissibili() const { return m_metodo == TENSIONI_AMMISSIBILI; }

bool CombiApplicate::mostrata(int griglia) const
{
    // Whether a tab is shown depends only on the method and the seismic formula variant.
    return paginaMostrata(griglia, tensioniAmmissibili(), m_formulaSismica);
}

void CombiApplicate::riempi(const GrigliaValoriCaratt &valori, const DatiCombiGlob &dati, const IndiciSisma &indici,
                            bool torsioneNeiCoefficienti, int n, int s, int decimali)
{
    m_numCaratt = n;
    m_numSezioni = s;
    m_numDecimali = decimali;
    // The labels are read once and shared by every grid's header row.
    m_etichette = valori.intestazioni();
    for (int g = 0; g < kNumeroGriglie; ++g) {
        const GestCombinazioni2 &lista = dati.lista(listaPagina(g));
        // Grid g applies the list of its page, listaPagina(g), with the same sections, value count
        // and decimals as every other grid.
        valori.applicaCombinazioni(m_tabelle[std::size_t(g)], lista, s, n, decimali, indici, torsioneNeiCoefficienti);
    }
}

void CombiApplicate::sostituisciTabella(int griglia, ValoriApplicati tabella)
{
    m_tabelle[std::size_t(griglia)] = std::move(tabella);
}

std::string CombiApplicate::testo(int griglia, int r, int c) const
{
    const ValoriApplicati &t = m_tabelle[std::size_t(griglia)];
    // Cells outside the table read as empty text.
    if (r < 0 || c < 0 || r >= t.righe() || c >= t.colonne())
        return {};
    if (r == 0)
        return intestazioneApplicate(c, m_etichette);
    int s = 0, k = 0;
    // rigaValori gives section s and combination k for a row and fails on the blank row after each
    // section. Example: with 3 combinations, rows 1-3 are section 0, row 4 is blank, and row 5 is
    // section 1, combination 0.
    if (!t.rigaValori(r, s, k))
        return {};
    // Numbers are shown from 1, so combination k reads k + 1.
    if (c == 0)
        return testoNumeroCombinazione(k + 1);
    if (c == 1)
        return testoNumeroSezione(s + 1);
    // Value columns start at column 2, so column c shows value c - 2.
    return t.testo(s, k, c - 2);
}

double CombiApplicate::numero(int griglia, int r, int c) const
{
    const ValoriApplicati &t = m_tabelle[std::size_t(griglia)];
    int s = 0, k = 0;
    // The number columns, the header row and the blank rows all read 0.
    if (c < 2 || c >= t.colonne() || !t.rigaValori(r, s, k))
        return 0.0;
    return t.numero(s, k, c - 2);
}

void CombiApplicate::azzeraIdentiche(int griglia) { m_tabelle[std::size_t(griglia)].azzeraIdentiche(); }

void CombiApplicate::azzeraTutteIdentiche()
{
    for (int g = 0; g < kNumeroGriglie; ++g) {
        // The first four grids count as shown whatever mostrata says; the SLD and exceptional
        // grids count only when their tab is shown.
        const bool sempre = g == GRIGLIA_SLU || g == GRIGLIA_FREQUENTI || g == GRIGLIA_QUASI_PERMANENTI ||
                            g == GRIGLIA_RARE;
        // Grids without combinations are skipped.
        if ((sempre || mostrata(g)) && conta(g) > 0)
            azzeraIdentiche(g);
    }
}

std::vector<int> CombiApplicate::griglieEsportate() const
{
    // The same four grids start every export; SLD and exceptional follow only when shown.
    std::vector<int> g{GRIGLIA_SLU, GRIGLIA_FREQUENTI, GRIGLIA_QUASI_PERMANENTI, GRIGLIA_RARE};
    if (mostrata(GRIGLIA_SLD))
        g.push_back(GRIGLIA_SLD);
    if (mostrata(GRIGLIA_ECCEZIONALI))
        g.push_back(GRIGLIA_ECCEZIONALI);
    return g;
}

std::string CombiApplicate::testoTestoStato(int griglia, const char *nome) const
{
    const ValoriApplicati &t = m_tabelle[std::size_t(griglia)];
    std::string out = formatta("%s\n", nome);
    // The heading of section 1 is written before the loop, so later headings can start with the
    // separating blank line.
    out += formatta("Sezione %3d\n", 1);
    for (int s = 0; s < t.numSezioni; ++s) {
        // The empty row between two sections heads the next one.
        if (s > 0)
            out += formatta("\nSezione %3d\n", s + 1);
        for (int k = 0; k < t.conta; ++k) {
            for (int j = 0; j < t.numCaratt; ++j) {
                const double v = t.valore(s, k, j);
                // Only finite values of a calculated grid are formatted afresh; otherwise the
                // cell's own text is written in the same 14-place column.
                if (t.calcolati && std::isfinite(v))
                    aggiungiColonna(out, formatta("%.*f", m_numDecimali, v), 14);
                else
                    aggiungiColonna(out, t.testo(s, k, j), 14);
            }
            out += "\n";
        }
    }
    out += "\n\n";
    return out;
}

std::string CombiApplicate::testoTesto() const
{
    std::string out;
    for (int g : griglieEsportate())
        out += testoTestoStato(g, nomePagina(g));
    return out;
}

std::string CombiApplicate::testoMgx(int sezione) const
{
    // The first line gives the number of values per combination. Each block then gives its line
    // count, followed by one line of n values for each combination of each section.
    std::string out = formatta("%7d  %s", m_numCaratt, testoStringa(20520));
    struct Blocco
    {
        int griglia;
        std::uint16_t titolo;
    };
    std::vector<Blocco> blocchi;
    // Allowable stresses write only the first grid, under its own title. Limit states write four
    // grids, in the order SLU, rare, frequent, quasi-permanent.
    if (tensioniAmmissibili())
        blocchi = {{GRIGLIA_SLU, 20413}};
    else
        blocchi = {{GRIGLIA_SLU, 20414}, {GRIGLIA_RARE, 20415}, {GRIGLIA_FREQUENTI, 20416},
                   {GRIGLIA_QUASI_PERMANENTI, 20417}};
    // Example: sezione 2 gives the range [1, 2), which is section index 1 only; sezione 0 gives
    // [0, S), every section.
    const int prima = sezione > 0 ? sezione - 1 : 0;
    const int ultima = sezione > 0 ? sezione : m_numSezioni;
    for (const Blocco &b : blocchi) {
        const int k = conta(b.griglia);
        // A block's count is its combinations times the sections written; for example, 4
        // combinations over 3 sections give 12.
        out += formatta("\n%7d  %s", k * (ultima - prima), testoStringa(b.titolo));
        for (int s = prima; s < ultima; ++s) {
            for (int i = 0; i < k; ++i) {
                out += "\n";
                for (int j = 0; j < m_numCaratt; ++j)
                    out += formatta("  %12.*f", m_numDecimali, m_tabelle[std::size_t(b.griglia)].numero(s, i, j));
            }
        }
    }
    return out;
}

FoglioXml CombiApplicate::foglioXml(int griglia, const char *nome) const
{
    // The sheet reads the values when it is written: one row per grid row
    // below the header, the rows between the sections blank.
    const ValoriApplicati *t = &m_tabelle[std::size_t(griglia)];
    FoglioXml f;
    f.nome = nome;
    // The two number columns and the header row are left out; max with 0 keeps an empty grid at
    // zero size.
    f.colonne = std::max(t->colonne() - 2, 0);
    f.righe = std::max(t->righe() - 1, 0);
    const int decimali = m_numDecimali;
    // The lambda keeps a pointer into m_tabelle, so the sheet is valid only while this object
    // lives and that grid is not replaced.
    f.cella = [t, decimali](int riga, int colonna) {
        int s = 0, k = 0;
        // riga + 1 skips the header row. Blank rows, and grids that were never calculated, give
        // empty cells.
        if (!t->calcolati || !t->rigaValori(riga + 1, s, k))
            return CellaXml::vuota();
        const double v = t->valore(s, k, colonna);
        if (!std::isfinite(v))
            return CellaXml::vuota();
        return CellaXml::numero(v, decimali);
    };
    return f;
}

std::vector<FoglioXml> CombiApplicate::fogliXml() const
{
    std::vector<FoglioXml> f;
    for (int g : griglieEsportate())
        f.push_back(foglioXml(g, nomePagina(g)));
    return f;
}

VistaCombinazioniApplicate CombiApplicate::vistaFile() const
{
    VistaCombinazioniApplicate v;
    v.numCaratt = m_numCaratt;
    v.numSezioni = m_numSezioni;
    // The blocks in the file's order, each the values of its list's grid
    // (zeros when nothing was applied) as the cells read: a value that is no
    // number reads 0.
    for (int lista : blocchiCombinazioniApplicate(m_metodo, m_formulaSismica)) {
        // Each block comes from the grid of its list, in the order blocchiCombinazioniApplicate
        // gives for the method and formula.
        const ValoriApplicati &t = m_tabelle[std::size_t(paginaLista(lista))];
        // An uncalculated grid passes null values, which the writer writes as zeros; the last
        // field makes it write non-finite values as 0.
        v.blocchi.push_back({t.conta, t.calcolati ? t.valori.data() : nullptr, true});
    }
    return v;
}

CombinazioniApplicate CombiApplicate::contenutoFile() const
{
    CombinazioniApplicate c;
    c.numCaratt = m_numCaratt;
    c.numSezioni = m_numSezioni;
    for (int lista : blocchiCombinazioniApplicate(m_metodo, m_formulaSismica)) {
        const ValoriApplicati &t = m_tabelle[std::size_t(paginaLista(lista))];
        BloccoApplicate b;
        b.conta = t.conta;
        // Negative sizes are clamped to zero before the reserve, so the product cannot wrap
        // around.
        b.valori.reserve(std::size_t(b.conta) * std::size_t(std::max(m_numSezioni, 0)) *
                         std::size_t(std::max(m_numCaratt, 0)));
        // Values go section by section, then combination by combination, then value by value.
        for (int s = 0; s < m_numSezioni; ++s)
            for (int k = 0; k < b.conta; ++k)
                for (int j = 0; j < m_numCaratt; ++j)
                    b.valori.push_back(t.numero(s, k, j));
        c.blocchi.push_back(std::move(b));
    }
    return c;
}

std::unique_ptr<CombiApplicate> creaCombiApplicate(const GrigliaValoriCaratt &valori, ModelloLavoro &modello,
                                                   const ContestoLavoro &contesto, int n, int s, int decimali)
{
    // Every list is kept in memory as it would be written: beyond what the
    // file can hold, nothing is made (and no memory asked for it).
    std::uint64_t combinazioni = 0;
    // All combinations over all grids are counted before anything is made; negative counts count
    // as zero.
    for (int g = 0; g < CombiApplicate::kNumeroGriglie; ++g)
        combinazioni += std::uint64_t(std::max(modello.combinazioni.lista(listaPagina(g)).contaElementi(), 0));
    // File size is 8 bytes of header, 4 per block count and 8 per value. Example: 6 grids, 10
    // combinations in all, 3 sections and 5 values give 8 + 24 + 8*10*3*5 = 1232 bytes.
    const std::uint64_t byte = 8 + 4 * std::uint64_t(CombiApplicate::kNumeroGriglie) +
                               8 * combinazioni * std::uint64_t(std::max(s, 0)) * std::uint64_t(std::max(n, 0));
    if (byte > kMassimoFileCombinazioniApplicate) {
        // The message gives the combinations, sections, values, their product, and the most values
        // the file limit leaves room for.
        msgErroreId(kTroppiValoriApplicati,
                    std::to_string(combinazioni), s, n,
                    std::to_string(combinazioni * std::uint64_t(s) * std::uint64_t(n)),
                    std::to_string((kMassimoFileCombinazioniApplicate - 8 - 4 * CombiApplicate::kNumeroGriglie) / 8));
        return nullptr;
    }
    const std::int32_t metodo = modello.combinazioni.metodo();
    auto c = std::make_unique<CombiApplicate>(metodo, contesto.getFormulaSismica());
    const IndiciSisma indici = indiciSismaLavoro(modello.condizioni, metodo, contesto.getFormulaSismica());
    const bool opzione = contesto.opzioni().coeffTorsione != 0;
    const bool torsioneNeiCoeff = torsioneNeiCoefficienti(modello.combinazioni.modoTorsioneListe(), opzione);
    // The torsion warning applies only when the job has Etx or Ety (a nonzero index) and the
    // lists' mode differs from the program option.
    if ((indici.etx != 0 || indici.ety != 0) && torsioneNeiCoeff != opzione)
        msgAttenzioneId(kApplicateConAltraTorsione, testoOpzioneTorsione(torsioneNeiCoeff),
                        testoOpzioneTorsione(opzione),
                        testoStringa(torsioneNeiCoeff ? kTorsioneDaiCoefficienti : kTorsioneSommataSfavorevole));
    if (modello.combinazioni.listeDiAltraScelta())
        msgAttenzioneId(kTestoListeDiAltraScelta, descrizioneScelta(modello.combinazioni.sceltaListe()),
                        descrizioneScelta(sceltaDaParametri(contesto.parametri())));
    c->riempi(valori, modello.combinazioni, indici, torsioneNeiCoeff, n, s, decimali);
    // The origin is fingerprinted from the full characteristic values, so a later change to them
    // can be detected against the written file.
    c->m_origine = origineApplicate(modello.combinazioni, valori.valori({}, {}, n, s, decimali),
                                  contesto.getFormulaSismica());
    return c;
}
