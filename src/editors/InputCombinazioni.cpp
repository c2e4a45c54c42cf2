#include "editors/InputCombinazioni.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "editors/AccessoListe.h"
#include "editors/EditorCombinazioni.h"
#include "editors/GrigliaCombinazioni.h"
#include "model/DatiCombiGlob.h"
#include "model/GestCondizioni2.h"
#include "model/ModelloLavoro.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTolleranza = 0.001;
constexpr std::uint16_t kTestoListeDiAltraScelta = 20701;

int condizioniLavoro(const DatiCombiGlob &dati)
{
    return std::clamp(dati.condizioni().contaElementi(), 0, int(Combinazione2::kMassimoCoefficienti));
}

// The cell of a condition row the grid may not have (conditions added
// behind its back) reads 0, as an empty cell does.
double cella(const GrigliaCombinazioni &g, int c, int r) { return r <= g.righe() ? g.valore(c, r) : 0.0; }
double cellaScritta(const GrigliaCombinazioni &g, int c, int r) { return r <= g.righe() ? g.valoreScritto(c, r) : 0.0; }

bool colonnaDiversa(const GrigliaCombinazioni &g, int c, int n, const LetturaLista &lista, int k)
{
    for (int i = 0; i < n; ++i)
        if (std::fabs(lista.coefficiente(k, i) - cella(g, c, i + 1)) > kTolleranza)
            return true;
    return false;
}

// Does the grid show the list it was filled from (mostraLista) and then
// this very list?
bool mostraLaLista(const GrigliaCombinazioni &g, const GestCombinazioni2 &lista)
{
    return g.listaMostrata() && &g.listaMostrata()->lista() == &lista;
}

// The grid compared with the list it shows. A column still reading the
// list's combination at its own position shows each coefficient within
// half a thousandth, so it equals it but where a row the grid leaves
// empty holds a value (known from the filling); only the other columns
// are read.
bool confrontaConLaListaMostrata(const GrigliaCombinazioni &g, int n)
{
    const LetturaLista &lista = *g.listaMostrata();
    for (const std::int32_t k : g.combinazioniConValoriFuori())
        if (k < g.colonne() && g.combinazioneDellaLista(k + 1) == k && colonnaDiversa(g, k + 1, n, lista, k))
            return true;
    if (g.comeLaLista())
        return false;
    for (int c = 1; c <= g.colonne(); ++c)
        if (g.combinazioneDellaLista(c) != c - 1 && colonnaDiversa(g, c, n, lista, c - 1))
            return true;
    return false;
}

// The job's list becomes what the grid shows: the list's own combinations
// the grid still reads are kept as they are (0 where the list leaves a
// condition out), every other column is a new combination of the values
// the grid keeps (valoreScritto).
void riscriviDallaGriglia(const DatiCombiGlob &dati, const GrigliaCombinazioni &g, GestCombinazioni2 &lista)
{
    const int n = condizioniLavoro(dati);
    const bool propria = mostraLaLista(g, lista);
    std::vector<CombinazioneRiscritta> nuove(std::size_t(g.colonne()));
    std::size_t proprie = 0;
    for (int c = 1; c <= g.colonne(); ++c)
        if (!propria || g.combinazioneDellaLista(c) < 0)
            ++proprie;
    std::vector<double> valori;
    valori.reserve(proprie * std::size_t(n));
    for (int c = 1; c <= g.colonne(); ++c) {
        CombinazioneRiscritta &voce = nuove[std::size_t(c - 1)];
        if (propria && g.combinazioneDellaLista(c) >= 0) {
            voce.sorgente = g.combinazioneDellaLista(c);
            continue;
        }
        const std::size_t inizio = valori.size();
        for (int i = 0; i < n; ++i)
            valori.push_back(cellaScritta(g, c, i + 1));
        voce.coefficienti = valori.data() + inizio;
    }
    riscriviLista(lista, n, nuove, propria ? g.righeFuori() : std::vector<std::uint8_t>{});
}
} // namespace

bool confrontaGriglia(const DatiCombiGlob &dati, const GrigliaCombinazioni &griglia, const GestCombinazioni2 &lista)
{
    if (griglia.colonne() != lista.contaElementi())
        return true;
    const int n = condizioniLavoro(dati);
    if (mostraLaLista(griglia, lista) && n <= griglia.righe())
        return confrontaConLaListaMostrata(griglia, n);
    int k = 0;
    for (const VistaCombinazione c : lista.combinazioni()) {
        ++k;
        for (int i = 0; i < n; ++i)
            if (std::fabs(c.coeff(i) - cella(griglia, k, i + 1)) > kTolleranza)
                return true;
    }
    return false;
}

void leggiGriglia(const DatiCombiGlob &dati, const GrigliaCombinazioni &griglia, GestCombinazioni2 &lista)
{
    const int n = condizioniLavoro(dati);
    for (int c = 1; c <= griglia.colonne(); ++c) {
        bool qualcuno = false;
        for (int i = 0; i < n && !qualcuno; ++i)
            qualcuno = cellaScritta(griglia, c, i + 1) != 0.0;
        const int k = qualcuno ? lista.inserisci(c) : -1;
        for (int i = 0; i < n && k >= 0; ++i)
            lista.setCoeff(k, i, cellaScritta(griglia, c, i + 1));
    }
}

void inputCombinazioni(ModelloLavoro &modello, int, const FinestraCombinazioni &finestra)
{
    DatiCombiGlob &dati = modello.combinazioni;
    GestCondizioni2 &condizioni = modello.condizioni;
    if (condizioni.contaElementi() < 2) {
        msgErroreId(20049);
        return;
    }
    if (condizioni.assegnaTipologie() == 0) {
        condizioni.inputCondizioni();
        return;
    }

    // Lists kept across a change of the method or the code are not
    // combinations of the job's choice: said before they are shown.
    if (dati.listeDiAltraScelta())
        msgAttenzioneId(kTestoListeDiAltraScelta, descrizioneScelta(dati.sceltaListe()),
                        descrizioneScelta(sceltaDaParametri(dati.contesto().parametri())));

    {
        EditorCombinazioni editor(modello);
        if (finestra && finestra(editor)) {
            bool diversa = false;
            for (int p = 0; p < EditorCombinazioni::kPagine && !diversa; ++p)
                diversa = confrontaGriglia(dati, editor.griglia(p), dati.lista(EditorCombinazioni::listaLavoroDati(p)));
            if (diversa) {
                // All six, so that the job never keeps a mix of the old
                // lists and the new grids; each keeps the values the user
                // did not touch as they are.
                for (int p = 0; p < EditorCombinazioni::kPagine; ++p)
                    riscriviDallaGriglia(dati, editor.griglia(p), dati.lista(EditorCombinazioni::listaLavoroDati(p)));
                dati.contesto().setDirty();
            }
            // The torsion mode goes with the lists it was generated for;
            // lists left empty have none.
            bool vuote = true;
            for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
                vuote = vuote && dati.lista(l).isVuota();
            const ModoTorsione modo = vuote ? ModoTorsione::NON_REGISTRATO : editor.modoTorsione();
            if (modo != dati.modoTorsione() && (diversa || modo != dati.modoTorsioneListe())) {
                dati.impostaModoTorsione(modo);
                dati.contesto().setDirty();
            }
            // So does the choice they were made for; lists left empty were
            // made for none, which is the job's own.
            if (vuote) {
                dati.impostaOrigineListe(std::nullopt);
            } else if ((diversa || !stessaScelta(editor.origineListe(), dati.sceltaListe())) &&
                       dati.origineListe() != editor.origineListe()) {
                dati.impostaOrigineListe(editor.origineListe());
                dati.contesto().setDirty();
            }
        }
    }
}
