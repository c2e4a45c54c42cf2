#include "editors/InputCombinazioni.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "editors/EditorCombinazioni.h"
#include "editors/GrigliaCombinazioni.h"
#include "model/DatiCombiGlob.h"
#include "model/GestCondizioni2.h"
#include "model/ModelloLavoro.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTolleranza = 0.001;

int condizioniLavoro(const DatiCombiGlob &dati)
{
    return std::clamp(dati.condizioni().contaElementi(), 0, int(Combinazione2::kMassimoCoefficienti));
}

// The cell of a condition row the grid may not have (conditions added
// behind its back) reads 0, as an empty cell does.
double cella(const GrigliaCombinazioni &g, int c, int r) { return r <= g.righe() ? g.valore(c, r) : 0.0; }
} // namespace

bool confrontaGriglia(const DatiCombiGlob &dati, const GrigliaCombinazioni &griglia, const GestCombinazioni2 &lista)
{
    if (griglia.colonne() != lista.contaElementi())
        return true;
    const int n = condizioniLavoro(dati);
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
            qualcuno = cella(griglia, c, i + 1) != 0.0;
        const int k = qualcuno ? lista.inserisci(c) : -1;
        for (int i = 0; i < n && k >= 0; ++i)
            lista.setCoeff(k, i, cella(griglia, c, i + 1));
    }
}

void inputCombinazioni(ModelloLavoro &modello, int, bool svuotaDopo, bool conservaSld,
                       const FinestraCombinazioni &finestra)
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

    {
        EditorCombinazioni editor(modello);
        if (finestra && finestra(editor)) {
            bool diversa = false;
            for (int p = 0; p < EditorCombinazioni::kPagine && !diversa; ++p)
                diversa = confrontaGriglia(dati, editor.griglia(p), dati.lista(EditorCombinazioni::listaLavoroDati(p)));
            if (diversa) {
                // All six at once, so that the job never keeps a mix of
                // the old lists and the new grids.
                for (int p = 0; p < EditorCombinazioni::kPagine; ++p)
                    dati.lista(EditorCombinazioni::listaLavoroDati(p)).eliminaTutti();
                for (int p = 0; p < EditorCombinazioni::kPagine; ++p)
                    leggiGriglia(dati, editor.griglia(p), dati.lista(EditorCombinazioni::listaLavoroDati(p)));
                dati.contesto().setDirty();
            }
            // The torsion mode goes with the lists it was generated for;
            // lists left empty have none.
            bool vuote = true;
            for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
                vuote = vuote && dati.lista(l).isVuota();
            const ModoTorsione modo = vuote ? ModoTorsione::NON_REGISTRATO : editor.modoTorsione;
            if (modo != dati.modoTorsione && (diversa || modo != dati.modoTorsioneListe())) {
                dati.modoTorsione = modo;
                dati.contesto().setDirty();
            }
        }
    }

    if (svuotaDopo) {
        dati.rara().eliminaTutti();
        dati.frequente().eliminaTutti();
        dati.quasiPermanente().eliminaTutti();
        dati.eccezionale().eliminaTutti();
        if (!conservaSld)
            dati.sld().eliminaTutti();
    }
}
