/*
 * Edits the job's load combinations on six pages, each with a grid of coefficients (conditions as
 * rows, combinations as columns) and a working list built from it. The constructor fills every
 * grid from the job's own lists. Commands then change grid columns and call ricostruisciLista,
 * which only marks the page stale and the editor modified. listaLavoro rebuilds a stale list from
 * its grid on demand, so whatever asks for lists (listeLavoro, the torsion and seismic checks)
 * sees the grids as they stand. Under allowable stresses only the SLU page has a count label, and
 * its list carries the allowable-stress code; conditions excluded for a page's list code stay
 * empty in its grid.
 */
#include "editors/EditorCombinazioni.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "editors/AccessoListe.h"
#include "editors/InputCombinazioni.h"
#include "model/DatiCombiGlob.h"
#include "model/DurataCarico.h"
#include "model/GestCondizioni2.h"
#include "model/ModelloLavoro.h"
#include "platform/Cp1252.h"
#include "platform/Numeri.h"

#include <algorithm>

namespace {
// Count labels of the pages under limit states.
constexpr std::uint16_t kEtichette[EditorCombinazioni::kPagine] = {20407, 20409, 20410, 20408, 20411, 20419};
// String id of the one count label shown under allowable stresses, in place of the per-page ids
// above.
constexpr std::uint16_t kEtichettaTensioniAmmissibili = 20412;
constexpr std::uint16_t kTitoloColonnaNomi = 20401;
constexpr std::uint16_t kTitoloModifica = 20430;
constexpr std::uint16_t kTitoloDuplica = 20431;
} // namespace

EditorCombinazioni::EditorCombinazioni(ModelloLavoro &modello)
    : m_modoTorsione(modello.combinazioni.modoTorsioneListe()), m_origineListe(modello.combinazioni.sceltaListe()),
      m_modello(modello), m_dati(modello.combinazioni)
{
    const GestCondizioni2 &cond = condizioni();
    std::vector<std::string> nomi;
    for (const Condizione2 *c : cond.condizioni()) {
        // Stops at GestCondizioni2::kMassimoCondizioni names; m_n, the grid rows and every loop
        // over conditions cover only those.
        if (int(nomi.size()) >= GestCondizioni2::kMassimoCondizioni)
            break;
        nomi.push_back(c->nome());
    }
    m_n = int(nomi.size());
    for (int p = 0; p < kPagine; ++p) {
        // Each page's working list takes the code codiceLista gives, so the method must already be
        // known here: under allowable stresses the SLU page gets the allowable-stress code.
        m_liste[std::size_t(p)] = std::make_unique<GestCombinazioni2>(contesto(), &cond, codiceLista(p));
        m_griglie[std::size_t(p)] = GrigliaCombinazioni(nomi);
    }
    // Filled from the job's lists, in the order SLU, rare, frequent,
    // quasi-permanent, SLD, accidental; each working list then reads its
    // grid back.
    for (int p : {PAGINA_SLU, PAGINA_RARA, PAGINA_FREQUENTE, PAGINA_QUASI_PERMANENTE, PAGINA_SLD, PAGINA_ECCEZIONALE})
        riempiGriglia(p, m_dati.lista(listaLavoroDati(p)));
    // riempiGriglia marks the editor modified for each page; reset here so that merely opening the
    // editor counts as no change.
    m_modificato = false;
}

EditorCombinazioni::~EditorCombinazioni() = default;

GestCondizioni2 &EditorCombinazioni::condizioni() const { return m_modello.condizioni; }

ContestoLavoro &EditorCombinazioni::contesto() const { return m_dati.contesto(); }

bool EditorCombinazioni::tensioniAmmissibili() const { return m_dati.metodo() != STATI_LIMITE; }

int EditorCombinazioni::listaLavoroDati(int pagina) { return listaPagina(pagina); }

std::int32_t EditorCombinazioni::codiceLista(int pagina) const
{
    static constexpr std::int32_t codici[kPagine] = {LISTA_SLU, LISTA_SLE_FREQUENTE, LISTA_SLE_QUASI_PERMANENTE,
                                                     LISTA_SLE_RARA, LISTA_SLD, LISTA_SLU_ECCEZIONALE};
    // Only the SLU page changes code with the method; the other pages keep their limit-state codes
    // either way.
    if (pagina == PAGINA_SLU && tensioniAmmissibili())
        return LISTA_TENSIONI_AMMISSIBILI;
    // A page out of range is clamped into the table, never read outside it.
    return codici[std::clamp(pagina, 0, kPagine - 1)];
}

GestCombinazioni2 &EditorCombinazioni::listaLavoro(int pagina)
{
    GestCombinazioni2 &lista = *m_liste[std::size_t(pagina)];
    if (m_daRileggere[std::size_t(pagina)]) {
        // Read back only when someone needs the list: a grid of many
        // combinations changes with every command, the list is wanted
        // by the generation alone.
        lista.eliminaTutti();
        leggiGriglia(m_dati, griglia(pagina), lista);
        m_daRileggere[std::size_t(pagina)] = false;
    }
    return lista;
}

void EditorCombinazioni::ricostruisciLista(int pagina)
{
    // Nothing is rebuilt here; the list is read back from the grid at the next listaLavoro call
    // for this page.
    m_daRileggere[std::size_t(pagina)] = true;
    m_modificato = true;
}

std::vector<const GestCombinazioni2 *> EditorCombinazioni::listeLavoro()
{
    std::vector<const GestCombinazioni2 *> liste;
    // Going through listaLavoro rebuilds every stale list before its pointer is handed out, six in
    // page order.
    for (int p = 0; p < kPagine; ++p)
        liste.push_back(&listaLavoro(p));
    return liste;
}

ModoTorsione EditorCombinazioni::modoTorsioneListe()
{
    // A torsion mode recorded with the job's lists wins; only NON_REGISTRATO makes it inferred
    // from the working lists, which rebuilds any stale ones.
    return m_modoTorsione != ModoTorsione::NON_REGISTRATO ? m_modoTorsione
                                                          : modoDalleCombinazioni(listeLavoro(), condizioni());
}

bool EditorCombinazioni::listeConCombinazioniSismiche()
{
    return contieneCombinazioniSismiche(listeLavoro(), condizioni());
}

std::string EditorCombinazioni::titoloScheda(int pagina) const
{
    return testoStringa(titoloPagina(pagina, tensioniAmmissibili()));
}

bool EditorCombinazioni::schedaVisibile(int pagina) const
{
    return paginaMostrata(pagina, tensioniAmmissibili(), contesto().parametri().formulaSismica);
}

bool EditorCombinazioni::etichettaImpostata(int pagina) const
{
    // Under allowable stresses only the SLU page is labelled; under limit states every page is.
    return pagina == PAGINA_SLU || !tensioniAmmissibili();
}

std::string EditorCombinazioni::testoEtichetta(int pagina) const
{
    if (!etichettaImpostata(pagina))
        return {};
    const std::uint16_t id =
        tensioniAmmissibili() ? kEtichettaTensioniAmmissibili : kEtichette[std::clamp(pagina, 0, kPagine - 1)];
    // The label text is given the grid's column count, the number of combinations on that page.
    return caricaStringa(id, griglia(pagina).colonne());
}

bool EditorCombinazioni::qualcheCombinazione() const
{
    return std::any_of(m_griglie.begin(), m_griglie.end(), [](const GrigliaCombinazioni &g) { return !g.isVuota(); });
}

void EditorCombinazioni::primaDiAggiungere()
{
    // While every grid is empty, the choice the lists belong to is retaken from the current
    // parameters, so a first combination is not counted against an older choice.
    if (!qualcheCombinazione())
        m_origineListe = sceltaDaParametri(contesto().parametri());
}

bool EditorCombinazioni::listeDiAltraScelta() const
{
    // Empty grids never count as another choice; only lists with combinations are compared with
    // what the parameters give now.
    return qualcheCombinazione() && !stessaScelta(m_origineListe, sceltaDaParametri(contesto().parametri()));
}

std::vector<std::string> EditorCombinazioni::testiColonnaNomi() const
{
    std::vector<std::string> t{testoStringa(kTitoloColonnaNomi)};
    // The names come from the SLU grid alone, since every grid was built from the same list of
    // names.
    for (const std::string &nome : griglia(PAGINA_SLU).nomiCondizioni())
        t.push_back(cp1252ToUtf8(nome));
    return t;
}

bool EditorCombinazioni::torsioneNeiCoefficienti() const
{
    return ::torsioneNeiCoefficienti(m_modoTorsione, contesto().opzioni().coeffTorsione != 0);
}

bool EditorCombinazioni::escluso(int posizione, std::int32_t codice) const
{
    // A condition without a load type (only the untitled job keeps one) is
    // not left out; asking would repeat its error for every row of every
    // grid.
    const Condizione2 *c = condizioni().condizioneID(posizione + 1);
    if (!c || !c->tipo())
        return false;
    const std::int32_t k = c->tipoCarico();
    if (k == CARICO_ETX || k == CARICO_ETY)
        return !torsioneNeiCoefficienti() || (codice >= LISTA_SLE_RARA && codice <= LISTA_SLE_QUASI_PERMANENTE);
    return condizioni().escludiDaCombinazione(posizione, codice);
}

std::vector<bool> EditorCombinazioni::esclusi(std::int32_t codice) const
{
    // Indexed by 0-based position, one entry per condition kept in the grids.
    std::vector<bool> e(std::size_t(m_n), false);
    for (int i = 0; i < m_n; ++i)
        e[std::size_t(i)] = escluso(i, codice);
    return e;
}

std::string EditorCombinazioni::testoCoefficiente(int posizione, const GestCombinazioni2 &lista,
                                                  const VistaCombinazione &c) const
{
    // An excluded condition shows as empty text rather than a coefficient.
    if (escluso(posizione, lista.codiceLista))
        return {};
    return ::testoCoefficiente(c.coeff(posizione));
}

void EditorCombinazioni::riempiGriglia(int pagina, const GestCombinazioni2 &lista)
{
    m_modificato = true;
    GrigliaCombinazioni &g = griglia(pagina);
    const std::vector<bool> fuori = esclusi(lista.codiceLista);
    if (&lista == &m_dati.lista(listaLavoroDati(pagina))) {
        // The job's own list stays as it is while the editor is open: the
        // grid reads it where it is.
        std::vector<std::uint8_t> righeFuori(fuori.begin(), fuori.end());
        g.mostraLista(std::make_shared<const LetturaLista>(lista), std::move(righeFuori));
    } else {
        // Any other list (a working list after a generation) changes
        // while the editor is open: the grid keeps a copy.
        const LetturaLista letta(lista);
        g.svuota();
        // Reserving first avoids growing the grid one column at a time for a long list.
        g.riservaColonne(letta.combinazioni());
        for (int k = 0; k < letta.combinazioni(); ++k) {
            const int c = g.aggiungiColonna();
            // Excluded rows are left empty; grid rows are 1-based, so condition i goes to row i +
            // 1.
            for (int i = 0; i < m_n; ++i)
                if (!fuori[std::size_t(i)])
                    g.impostaValoreLista(c, i + 1, letta.coefficiente(k, i));
        }
    }
    // The page's own working list already holds what the grid shows.
    m_daRileggere[std::size_t(pagina)] = &lista != m_liste[std::size_t(pagina)].get();
}

int EditorCombinazioni::paginaManuale(int tipo) const
{
    // Under allowable stresses every type goes to the one SLU page; otherwise type 2 lands on the
    // frequent page, 4 on rare, and any unlisted value on SLU.
    if (tensioniAmmissibili())
        return PAGINA_SLU;
    switch (tipo) {
    case 2: return PAGINA_FREQUENTE;
    case 3: return PAGINA_QUASI_PERMANENTE;
    case 4: return PAGINA_RARA;
    case 5: return PAGINA_SLD;
    case 6: return PAGINA_ECCEZIONALE;
    default: return PAGINA_SLU; // 0 static, 1 seismic
    }
}

double EditorCombinazioni::totale(const InputCombinazione &esito, int posizione) const
{
    // A position out of range or a total not given reads as 0, so every row of a new column gets a
    // number.
    if (posizione < 0 || std::size_t(posizione) >= esito.totali.size() || !esito.totali[std::size_t(posizione)])
        return 0.0;
    return leggiCella(*esito.totali[std::size_t(posizione)]);
}

int EditorCombinazioni::inserisciPrima(int pagina, int colonnaCorrente)
{
    GrigliaCombinazioni &g = griglia(pagina);
    // Called just after a column was appended, so the new one is the last, at colonne(); e.g. with
    // 5 columns and current column 2, column 5 moves to 2 and 2 is returned.
    const int nuova = g.colonne();
    // No current column (0) means inserting before column 1.
    const int x = colonnaCorrente > 0 ? colonnaCorrente : 1;
    // A new column already at or before x, such as the only column of the grid, stays where it is.
    if (nuova <= x)
        return nuova;
    g.spostaColonna(nuova, x);
    return x;
}

int EditorCombinazioni::aggiungiManuale(int pagina, const InputCombinazione &esito, int colonnaCorrente)
{
    // Called before the new column exists, so the emptiness check still sees the grids as they
    // were.
    primaDiAggiungere();
    GrigliaCombinazioni &g = griglia(pagina);
    const std::vector<bool> fuori = esclusi(codiceLista(pagina));
    int colonna = g.aggiungiColonna();
    for (int i = 0; i < m_n; ++i)
        if (!fuori[std::size_t(i)])
            g.impostaValore(colonna, i + 1, totale(esito, i));
    if (esito.posizione == InputCombinazione::INSERISCI_PRIMA)
        colonna = inserisciPrima(pagina, colonnaCorrente);
    ricostruisciLista(pagina);
    return colonna;
}

InputCombinazione EditorCombinazioni::inputModifica(int pagina, int colonna, bool duplica) const
{
    InputCombinazione e;
    e.modo = InputCombinazione::MODIFICA;
    e.pagina = pagina;
    e.titolo = testoStringa(duplica ? kTitoloDuplica : kTitoloModifica);
    e.tipoAbilitato = false;
    // Editing keeps the position fixed at last; only duplicating lets the user choose where the
    // copy goes.
    e.posizioneAbilitata = duplica;
    e.posizione = InputCombinazione::IN_ULTIMA_POSIZIONE;
    const GrigliaCombinazioni &g = griglia(pagina);
    e.totali.resize(std::size_t(m_n));
    // For a column out of range the m_n totals stay as constructed.
    if (colonna >= 1 && colonna <= g.colonne())
        for (int i = 0; i < m_n; ++i)
            e.totali[std::size_t(i)] = g.testo(colonna, i + 1);
    return e;
}

void EditorCombinazioni::modifica(int pagina, int colonna, const InputCombinazione &esito)
{
    GrigliaCombinazioni &g = griglia(pagina);
    // A column out of range leaves the grid untouched and the list not flagged.
    if (colonna < 1 || colonna > g.colonne())
        return;
    const bool torsioni = torsioneNeiCoefficienti();
    const std::int32_t codice = codiceLista(pagina);
    const bool sle = codice >= LISTA_SLE_RARA && codice <= LISTA_SLE_QUASI_PERMANENTE;
    for (int i = 0; i < m_n; ++i) {
        const Condizione2 *c = condizioni().condizioneID(i + 1);
        const std::int32_t k = c ? c->tipoCarico() : CARICO_NON_DEFINITO;
        // A cell whose total reads as the cell did stays as it was: the
        // dialog gives back every total, the user changed some.
        if ((!torsioni && (k == CARICO_ETX || k == CARICO_ETY)) ||
            (sle && (k == CARICO_EX || k == CARICO_EY || k == CARICO_EZ))) {
            // Only a cell that holds something is emptied.
            if (!g.cellaVuota(colonna, i + 1))
                g.svuotaCella(colonna, i + 1);
        } else if (g.cellaVuota(colonna, i + 1) || totale(esito, i) != g.valore(colonna, i + 1)) {
            g.impostaValore(colonna, i + 1, totale(esito, i));
        }
    }
    ricostruisciLista(pagina);
}

int EditorCombinazioni::duplica(int pagina, const InputCombinazione &esito, int colonnaCorrente)
{
    GrigliaCombinazioni &g = griglia(pagina);
    int colonna = g.aggiungiColonna();
    // Every row takes its total, excluded conditions included, and the choice of origin is not
    // retaken as aggiungiManuale does.
    for (int i = 0; i < m_n; ++i)
        g.impostaValore(colonna, i + 1, totale(esito, i));
    if (esito.posizione == InputCombinazione::INSERISCI_PRIMA)
        colonna = inserisciPrima(pagina, colonnaCorrente);
    ricostruisciLista(pagina);
    return colonna;
}

bool EditorCombinazioni::sposta(int pagina, int colonna, bool sinistra)
{
    GrigliaCombinazioni &g = griglia(pagina);
    // False, with nothing changed and no rebuild flagged, for fewer than two columns or a column
    // out of range.
    if (g.colonne() < 2 || colonna < 1 || colonna > g.colonne())
        return false;
    if (sinistra) {
        // The first column cannot move left, nor the last one right.
        if (colonna == 1)
            return false;
        g.scambiaColonne(colonna - 1, colonna);
    } else {
        if (colonna == g.colonne())
            return false;
        g.scambiaColonne(colonna, colonna + 1);
    }
    ricostruisciLista(pagina);
    return true;
}
