// The combination editor's grids with many combinations: the grid filled
// from a list, compared with it and read back (what OK does), the table
// view over it shown and scrolled, against a QTableWidget of one item per
// cell (the plain stand-in for a grid of items); and the whole editor
// (its window over the job's lists) opened, closed with OK and nothing
// changed, and with OK after one changed cell, beside reading the job's
// coefficients once.
//
//   griglia_combinazioni_gui_bench [combinations] [conditions] [editor|vista|widget|tutte]
//   griglia_combinazioni_gui_bench 1000000 50 editor
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. Peak memory is the
// process's, so run "editor", "vista" and "widget" separately to compare
// them; the editor's figures also give the resident memory it added.
// The reference of the editor and of the grid's steps is the least their
// path needs: every coefficient of the job's list read once, run in turn
// with them; the QTableWidget is a comparison, not a reference.
#include "BenchUtil.h"

#include "base/ContestoLavoro.h"
#include "editors/EditorCombinazioni.h"
#include "editors/InputCombinazioni.h"
#include "editors/gui/TDlgCombiCarGlob2.h"
#include "editors/gui/VistaGrigliaCombinazioni.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void riempiLavoro(ModelloLavoro &m, int combinazioni, int condizioni)
{
    auto t = m.tipologie.nuovoTipo();
    t->setId(1);
    t->setNome("Q");
    t->tipo = CARICO_VAR;
    m.tipologie.insertEl(std::move(t));
    for (int i = 0; i < condizioni; ++i) {
        auto c = m.condizioni.nuovaCondizione();
        c->setId(i + 1);
        c->setNome(formatta("Condizione %d", i + 1));
        c->nomeTipo = "Q";
        m.condizioni.insertEl(std::move(c));
    }
    m.condizioni.assegnaTipologie();
    GestCombinazioni2 &slu = m.combinazioni.slu();
    for (int k = 0; k < combinazioni; ++k) {
        const Combinazione2 c = slu.combinazione(slu.inserisci(k + 1));
        for (int i = 0; i < condizioni; ++i)
            c.setCoeff(i, ((k + i) % 7) * 0.25 + 0.0004);
    }
}

void scorri(QTableView *v)
{
    // Show, then jump to the end and back: the view paints only what is in sight.
    v->show();
    QApplication::processEvents();
    v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    v->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
}

// Resident memory now, in MiB.
double memoriaAttualeMiB()
{
    std::ifstream statm("/proc/self/statm");
    long totale = 0, residente = 0;
    statm >> totale >> residente;
    return double(residente) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The plain reference: every coefficient of the job's list read once.
double leggiCoefficienti(const GestCombinazioni2 &lista, int condizioni)
{
    double somma = 0.0;
    for (const VistaCombinazione c : lista.combinazioni())
        for (int i = 0; i < condizioni; ++i)
            somma += c.coeff(i);
    return somma;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t k = v.size();
    return k == 0 ? 0.0 : k % 2 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) / 2;
}

// The reference, timed.
double riferimento(ModelloLavoro &m, int condizioni)
{
    Cronometro r;
    volatile double somma = leggiCoefficienti(m.combinazioni.slu(), condizioni);
    (void)somma;
    return r.secondi();
}

// The editor's window opened over the job, shown and scrolled to the end,
// then closed with OK, through the command's own path (inputCombinazioni),
// three times, each after a run of the reference; the medians.
// `modifica`: one cell of the first combination changed before OK (to
// another value each time).
void editorConOk(ModelloLavoro &m, int condizioni, bool modifica)
{
    constexpr int kGiri = 3;
    std::vector<double> riferimenti, aperture, chiusure;
    double aggiunta = 0.0;
    const double residentePrima = memoriaAttualeMiB();
    for (int giro = 0; giro < kGiri; ++giro) {
        riferimenti.push_back(riferimento(m, condizioni));
        Cronometro t;
        Cronometro chiusura;
        inputCombinazioni(m, 0, [&](EditorCombinazioni &e) {
            TDlgCombiCarGlob2 d(nullptr, e);
            d.resize(900, 600);
            d.show();
            scorri(d.vistaGriglia(EditorCombinazioni::PAGINA_SLU));
            aperture.push_back(t.secondi());
            aggiunta = std::max(aggiunta, memoriaAttualeMiB() - residentePrima);
            if (modifica) {
                InputCombinazione in = e.inputModifica(EditorCombinazioni::PAGINA_SLU, 1, false);
                in.totali[0] = formatta("%d.5", 9 - giro);
                e.modifica(EditorCombinazioni::PAGINA_SLU, 1, in);
                d.aggiornaGriglia(EditorCombinazioni::PAGINA_SLU);
            }
            chiusura.riparti();
            return true;
        });
        chiusure.push_back(chiusura.secondi());
    }
    const double r = mediana(riferimenti), apertura = mediana(aperture), ok = mediana(chiusure);
    std::printf("reference: the job's coefficients read once: %8.3f s (medians of %d runs, each before the editor's)\n",
                r, kGiri);
    std::printf("editor opened, shown and scrolled:           %8.3f s (%.1fx the reference), %.0f MiB added\n",
                apertura, apertura / r, aggiunta);
    std::printf("OK with %-37s %8.3f s (%.2fx the reference)\n", modifica ? "one cell changed:" : "nothing changed:", ok,
                ok / r);
    std::printf("peak memory: %.0f MiB (resident before %.0f MiB, now %.0f MiB)\n", piccoMemoriaMiB(),
                residentePrima, memoriaAttualeMiB());
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int combinazioni = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int condizioni = argc > 2 ? std::atoi(argv[2]) : 20;
    const std::string modo = argc > 3 ? argv[3] : "tutte";
    QApplication app(argc, argv);

    ContestoLavoro contesto;
    // A work folder of its own: OK after a change marks the job there.
    char cartella[] = "/tmp/griglia_bench_XXXXXX";
    if (::mkdtemp(cartella))
        contesto.impostaCartellaLavoro(std::string(cartella) + "/");
    {
        ParametriLavoro nuoviParametri = contesto.parametri();
        nuoviParametri.metodo = STATI_LIMITE;
        contesto.impostaParametri(nuoviParametri);
    }
    ModelloLavoro m(contesto);
    m.combinazioni.setMetodo(STATI_LIMITE);
    riempiLavoro(m, combinazioni, condizioni);
    std::printf("%d combinations of %d conditions (%.0f MiB with the job's list)\n", combinazioni, condizioni,
                piccoMemoriaMiB());

    if (modo == "editor" || modo == "tutte") {
        editorConOk(m, condizioni, false);
        editorConOk(m, condizioni, true);
    }

    if (modo == "vista" || modo == "tutte") {
        // Each step once, each after a run of the reference.
        std::vector<double> riferimenti;
        std::vector<std::pair<std::string, double>> passi;
        riferimenti.push_back(riferimento(m, condizioni));
        Cronometro t;
        EditorCombinazioni editor(m);
        passi.emplace_back("editor opened (six grids filled):", t.secondi());
        riferimenti.push_back(riferimento(m, condizioni));
        t.riparti();
        VistaGrigliaCombinazioni vista;
        vista.resize(800, 500);
        vista.impostaGriglia(editor.griglia(EditorCombinazioni::PAGINA_SLU));
        scorri(&vista);
        passi.emplace_back("table view shown and scrolled:", t.secondi());
        riferimenti.push_back(riferimento(m, condizioni));
        t.riparti();
        const bool diversa = confrontaGriglia(m.combinazioni, editor.griglia(EditorCombinazioni::PAGINA_SLU),
                                              m.combinazioni.slu());
        passi.emplace_back(diversa ? "grid compared with the job's list (differs):"
                                   : "grid compared with the job's list (equal):",
                           t.secondi());
        riferimenti.push_back(riferimento(m, condizioni));
        t.riparti();
        editor.sposta(EditorCombinazioni::PAGINA_SLU, 1, false);
        vista.aggiorna();
        QApplication::processEvents();
        passi.emplace_back("one combination moved, view refreshed:", t.secondi());
        riferimenti.push_back(riferimento(m, condizioni));
        t.riparti();
        const int lette = editor.listaLavoro(EditorCombinazioni::PAGINA_SLU).contaElementi();
        passi.emplace_back(formatta("working list read back (%d rows):", lette), t.secondi());
        const double r = mediana(riferimenti);
        std::printf("reference: the job's coefficients read once: %8.3f s (median of %zu runs, one before each step)\n",
                    r, riferimenti.size());
        for (const auto &[cosa, secondi] : passi)
            std::printf("%-44s %8.3f s (%.1fx the reference)\n", cosa.c_str(), secondi, secondi / r);
        std::printf("peak memory: %.0f MiB\n", piccoMemoriaMiB());
    }

    if (modo == "widget" || modo == "tutte") {
        Cronometro t;
        QTableWidget tabella;
        tabella.resize(800, 500);
        tabella.setRowCount(condizioni + 1);
        tabella.setColumnCount(combinazioni + 1);
        int k = 0;
        for (const VistaCombinazione c : m.combinazioni.slu().combinazioni()) {
            ++k;
            tabella.setItem(0, k, new QTableWidgetItem(QString::number(k).rightJustified(5)));
            for (int i = 0; i < condizioni; ++i)
                tabella.setItem(i + 1, k, new QTableWidgetItem(QString::number(c.coeff(i), 'f', 2)));
        }
        std::printf("QTableWidget filled (one item per cell): %8.3f s\n", t.secondi());
        t.riparti();
        scorri(&tabella);
        std::printf("QTableWidget shown and scrolled:         %8.3f s\n", t.secondi());
        std::printf("peak memory: %.0f MiB\n", piccoMemoriaMiB());
    }
    if (!contesto.cartellaLavoro().empty()) {
        ::unlink((contesto.cartellaLavoro() + "isdirty.cm2").c_str());
        ::rmdir(contesto.cartellaLavoro().c_str());
    }
    return 0;
}
