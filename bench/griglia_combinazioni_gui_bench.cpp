// The combination editor's grids with many combinations: the grid filled
// from a list, compared with it and read back (what OK does), the table
// view over it shown and scrolled, against a QTableWidget of one item per
// cell (the plain stand-in for the original grid).
//
//   griglia_combinazioni_gui_bench [combinations] [conditions] [vista|widget|tutte]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. Peak memory is the
// process's, so run "vista" and "widget" separately to compare them.
#include "BenchUtil.h"

#include "base/ContestoLavoro.h"
#include "editors/EditorCombinazioni.h"
#include "editors/InputCombinazioni.h"
#include "editors/gui/VistaGrigliaCombinazioni.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void riempiLavoro(ModelloLavoro &m, int combinazioni, int condizioni)
{
    auto *t = static_cast<TipoCondiz *>(m.tipologie.getNewPoint());
    t->setId(1);
    t->setNome("Q");
    t->tipo = CARICO_VAR;
    m.tipologie.insertEl(t);
    for (int i = 0; i < condizioni; ++i) {
        auto *c = static_cast<Condizione2 *>(m.condizioni.getNewPoint());
        c->setId(i + 1);
        c->setNome(formatta("Condizione %d", i + 1));
        c->nomeTipo = t->nome();
        m.condizioni.insertEl(c);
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
    contesto.parametri.metodo = STATI_LIMITE;
    ModelloLavoro m(contesto);
    m.combinazioni.setMetodo(STATI_LIMITE);
    riempiLavoro(m, combinazioni, condizioni);
    std::printf("%d combinations of %d conditions (%.0f MiB with the job's list)\n", combinazioni, condizioni,
                piccoMemoriaMiB());

    if (modo == "vista" || modo == "tutte") {
        Cronometro t;
        EditorCombinazioni editor(m);
        std::printf("editor opened (six grids filled):        %8.3f s\n", t.secondi());
        t.riparti();
        VistaGrigliaCombinazioni vista;
        vista.resize(800, 500);
        vista.impostaGriglia(editor.griglia(EditorCombinazioni::PAGINA_SLU));
        scorri(&vista);
        std::printf("table view shown and scrolled:           %8.3f s\n", t.secondi());
        t.riparti();
        const bool diversa = confrontaGriglia(m.combinazioni, editor.griglia(EditorCombinazioni::PAGINA_SLU),
                                              m.combinazioni.slu());
        std::printf("grid compared with the job's list:       %8.3f s (%s)\n", t.secondi(),
                    diversa ? "differs" : "equal, every cell read");
        t.riparti();
        editor.sposta(EditorCombinazioni::PAGINA_SLU, 1, false);
        vista.aggiorna();
        QApplication::processEvents();
        std::printf("one combination moved, view refreshed:   %8.3f s\n", t.secondi());
        t.riparti();
        const int lette = editor.listaLavoro(EditorCombinazioni::PAGINA_SLU).contaElementi();
        std::printf("working list read back from the grid:    %8.3f s (%d combinations)\n", t.secondi(), lette);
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
    return 0;
}
