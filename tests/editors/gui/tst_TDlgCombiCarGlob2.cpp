// The combination editor's window: tabs, grids and labels from the editor,
// the commands on their buttons, keys and hooks, the generation dialog,
// OK and Cancel and the remembered geometry.
#include "base/gui/PosizioneDialoghi.h"
#include "base/gui/ProfiloIni.h"
#include "editors/gui/LavoroGui.h"
#include "editors/gui/TDlgCombiCarGlob2.h"
#include "editors/gui/TDlgInputCombiAuto.h"
#include "editors/gui/VistaGrigliaCombinazioni.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/SuModale.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using P = EditorCombinazioni;

namespace {
// Takes a 1-based grid column (a combination) and row (a condition), in that order, and reads the
// 0-based model cell at (row - 1, column - 1).
QString cella(VistaGrigliaCombinazioni *v, int colonnaGriglia, int rigaGriglia)
{
    return v->model()->index(rigaGriglia - 1, colonnaGriglia - 1).data().toString();
}
// Collects one condition's texts across every combination column, in column order.
QStringList riga(VistaGrigliaCombinazioni *v, int rigaGriglia)
{
    QStringList r;
    for (int c = 1; c <= v->model()->columnCount(); ++c)
        r << cella(v, c, rigaGriglia);
    return r;
}
// Finds a button by object name; it returns null when the dialog has no such button.
QPushButton *bottone(QDialog &d, const char *nome) { return d.findChild<QPushButton *>(nome); }

// Three conditions, SLU combinations 1, 2, 3 (all conditions alike).
struct Lavoro : LavoroGui
{
    // The SLU combinations give every condition the same coefficient, so row 1 reads 1.00, 2.00,
    // 3.00. clearDirty leaves the job unchanged before any test starts.
    explicit Lavoro(std::int32_t metodo = STATI_LIMITE, std::int32_t normativa = NTC2018, std::int32_t formula = 7)
        : LavoroGui(metodo, normativa, formula)
    {
        condizione("Peso proprio", "G1");
        condizione("Folla", "Q");
        condizione("Sisma X", "Ex");
        for (double v : {1.0, 2.0, 3.0})
            combinazione(DatiCombiGlob::SLU, {v, v, v});
        // The rare combination also gives Ex a coefficient, but the rare grid shows that cell
        // empty.
        combinazione(DatiCombiGlob::RARA, {1.0, 0.7, 1.0});
        contesto().clearDirty();
    }
};
} // namespace

class TestTDlgCombiCarGlob2 : public QObject
{
    Q_OBJECT
private slots:
    void showsTheTabsGridsAndLabels()
    {
        Lavoro l;
        P e(l.m);
        TDlgCombiCarGlob2 d(nullptr, e);
        QCOMPARE(d.windowTitle(), QStringLiteral("Combinazioni di carico - Coefficienti"));
        auto *schede = d.findChild<QTabWidget *>("PageControl1");
        QCOMPARE(schede->currentIndex(), 0);
        QCOMPARE(schede->tabText(0), QStringLiteral("Stati limite ultimi (S.L.U. e S.L.V.)"));
        QCOMPARE(schede->tabText(3), QStringLiteral("S.L.E. rare"));
        // With variant 7 every tab is visible, unlike variant 0, which hides SLD.
        for (int p = 0; p < 6; ++p)
            QVERIFY(schede->isTabVisible(p));
        QCOMPARE(bottone(d, "ButtonAddAuto")->text(), QStringLiteral("&Aggiungi automatiche"));
        QCOMPARE(bottone(d, "ButtonEsporta")->text(), QStringLiteral("Es&porta su file"));
        QCOMPARE(bottone(d, "ButtonCancel")->text(), QStringLiteral("&Annulla"));
        QCOMPARE(d.findChild<QToolButton *>("SpeedButtonSu")->statusTip(), QStringLiteral("Sposta a sinistra"));
        QCOMPARE(d.findChild<QLabel *>("LabelSlu")->text(), QStringLiteral("Combinazioni SLU: 3"));
        QCOMPARE(d.findChild<QLabel *>("LabelRare")->text(), QStringLiteral("Combinazioni SLE Rare: 1"));
        QCOMPARE(d.findChild<QLabel *>("LabelSld")->text(), QStringLiteral("Combinazioni SLD: 0"));
        QVERIFY(d.findChild<QLabel *>("LabelSlu")->font().bold());

        VistaGrigliaCombinazioni *slu = d.vistaGriglia(P::PAGINA_SLU);
        QCOMPARE(slu, d.findChild<VistaGrigliaCombinazioni *>("AdvStringGridSlu"));
        QCOMPARE(slu->titoloAngolo(), QStringLiteral("Combinazioni->"));
        QCOMPARE(slu->model()->columnCount(), 3);
        // Column headers are the combination number right-aligned in five characters.
        QCOMPARE(slu->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("    2"));
        QCOMPARE(slu->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Peso proprio"));
        QCOMPARE(riga(slu, 1), (QStringList{"1.00", "2.00", "3.00"}));
        // Ex stays out of the rare list.
        QCOMPARE(riga(d.vistaGriglia(P::PAGINA_RARA), 2), QStringList{"0.70"});
        QCOMPARE(riga(d.vistaGriglia(P::PAGINA_RARA), 3), QStringList{""});
        // The names column: the widest text of the first grid + 8, on all six.
        const QFontMetrics fm(slu->verticalHeader()->font());
        // The corner title is measured in the grid's font and the condition names in the header's
        // font. The wider of the two, plus 8, becomes the names column width on all six grids.
        const int attesa = std::max(QFontMetrics(slu->font()).horizontalAdvance("Combinazioni->"),
                                    fm.horizontalAdvance("Peso proprio")) + 8;
        for (int p = 0; p < 6; ++p)
            QCOMPARE(d.vistaGriglia(p)->verticalHeader()->maximumWidth(), attesa);
        // Rows are as tall as the column header, and columns are four rows wide.
        QCOMPARE(slu->verticalHeader()->defaultSectionSize(), slu->horizontalHeader()->height());
        QCOMPARE(slu->horizontalHeader()->defaultSectionSize(), 4 * slu->verticalHeader()->defaultSectionSize());
        QVERIFY(slu->editTriggers() == QAbstractItemView::NoEditTriggers);
    }

    // The grids read the job's lists where they are: each cell shows the
    // text the coefficient has always shown (three decimals less one
    // trailing zero, no sign on zero), an excluded condition nothing, and a
    // changed column its new texts.
    void gridModelShowsTheTextsOfTheListsValues()
    {
        // Each value is rounded to three decimals and one trailing zero is dropped. For example
        // 1.35 becomes 1.350 and then 1.35, -1.5 becomes -1.500 and then -1.50, and -0.0004 rounds
        // to zero and shows as "0.00" with no sign.
        const struct
        {
            double valore;
            const char *testo;
        } casi[] = {
            {1.35, "1.35"},           {1.3499999, "1.35"}, {0.12345, "0.123"}, {1.0 / 3.0, "0.333"},
            {-0.0004, "0.00"},        {-0.0, "0.00"},      {0.0, "0.00"},      {2.6749999, "2.675"},
            {-1.5, "-1.50"},          {1e6, "1000000.00"}, {0.001, "0.001"},   {0.0005, "0.001"},
            {123456.7891, "123456.789"},
        };
        LavoroGui l;
        l.condizione("Peso proprio", "G1");
        l.condizione("Folla", "Q");
        l.condizione("Sisma X", "Ex");
        for (const auto &c : casi) {
            // Each case adds one SLU and one rare combination with G1 and Ex set to the value and
            // Q at 1, so column k + 1 carries case k.
            l.combinazione(DatiCombiGlob::SLU, {c.valore, 1.0, c.valore});
            l.combinazione(DatiCombiGlob::RARA, {c.valore, 1.0, c.valore});
        }
        P e(l.m);
        TDlgCombiCarGlob2 d(nullptr, e);
        VistaGrigliaCombinazioni *slu = d.vistaGriglia(P::PAGINA_SLU);
        VistaGrigliaCombinazioni *rara = d.vistaGriglia(P::PAGINA_RARA);
        QCOMPARE(slu->model()->columnCount(), int(std::size(casi)));
        for (int k = 0; k < int(std::size(casi)); ++k) {
            QCOMPARE(cella(slu, k + 1, 1), QString(casi[k].testo));
            QCOMPARE(cella(slu, k + 1, 3), QString(casi[k].testo));
            QCOMPARE(cella(rara, k + 1, 1), QString(casi[k].testo));
            QCOMPARE(cella(rara, k + 1, 3), QString()); // Ex stays out of the rare list
            QCOMPARE(slu->model()->headerData(k, Qt::Horizontal).toString(), QString("%1").arg(k + 1, 5));
        }
        // A changed column, then moved: its texts go with it.
        InputCombinazione in = e.inputModifica(P::PAGINA_SLU, 2, false);
        in.totali[1] = "0.25";
        e.modifica(P::PAGINA_SLU, 2, in);
        e.sposta(P::PAGINA_SLU, 2, true);
        d.aggiornaGriglia(P::PAGINA_SLU);
        QCOMPARE(cella(slu, 1, 1), QStringLiteral("1.35"));
        QCOMPARE(cella(slu, 1, 2), QStringLiteral("0.25"));
        QCOMPARE(cella(slu, 2, 1), QStringLiteral("1.35"));
        QCOMPARE(cella(slu, 2, 2), QStringLiteral("1.00"));
    }

    void hiddenTabsByVariantAndMethod()
    {
        {
            // The DM96 code with variant 0 hides only the SLD tab.
            Lavoro l(STATI_LIMITE, DM96, 0);
            P e(l.m);
            TDlgCombiCarGlob2 d(nullptr, e);
            auto *schede = d.findChild<QTabWidget *>("PageControl1");
            QVERIFY(!schede->isTabVisible(P::PAGINA_SLD));
            QVERIFY(schede->isTabVisible(P::PAGINA_RARA));
        }
        Lavoro l(TENSIONI_AMMISSIBILI);
        P e(l.m);
        TDlgCombiCarGlob2 d(nullptr, e);
        auto *schede = d.findChild<QTabWidget *>("PageControl1");
        QCOMPARE(schede->tabText(0), QStringLiteral("Tensioni Ammissibili"));
        for (int p = 1; p < 6; ++p)
            QVERIFY(!schede->isTabVisible(p));
        QCOMPARE(d.findChild<QLabel *>("LabelSlu")->text(), QStringLiteral("Combinazioni TA: 3"));
        QCOMPARE(d.findChild<QLabel *>("LabelRare")->text(), QString());
        // The hidden grid is filled all the same.
        QCOMPARE(d.vistaGriglia(P::PAGINA_RARA)->model()->columnCount(), 1);
    }

    void moveButtonsAndArrowKeys()
    {
        Lavoro l;
        P e(l.m);
        TDlgCombiCarGlob2 d(nullptr, e);
        d.show();
        VistaGrigliaCombinazioni *slu = d.vistaGriglia(P::PAGINA_SLU);
        // The current column is 1-based; the left button moves combination 2 to column 1, and the
        // current column follows it.
        d.impostaColonnaCorrente(P::PAGINA_SLU, 2);
        d.findChild<QToolButton *>("SpeedButtonSu")->click();
        QCOMPARE(riga(slu, 1), (QStringList{"2.00", "1.00", "3.00"}));
        // The current column goes with the combination.
        QCOMPARE(d.colonnaCorrente(P::PAGINA_SLU), 1);
        // Left on the first column: nothing.
        d.findChild<QToolButton *>("SpeedButtonSu")->click();
        QCOMPARE(riga(slu, 1), (QStringList{"2.00", "1.00", "3.00"}));
        // The arrow keys move it and then move the current column themselves.
        slu->setFocus();
        QTest::keyClick(slu, Qt::Key_Right);
        QCOMPARE(riga(slu, 1), (QStringList{"1.00", "2.00", "3.00"}));
        QCOMPARE(d.colonnaCorrente(P::PAGINA_SLU), 2);
        QTest::keyClick(slu, Qt::Key_Right);
        QCOMPARE(riga(slu, 1), (QStringList{"1.00", "3.00", "2.00"}));
        QCOMPARE(d.colonnaCorrente(P::PAGINA_SLU), 3);
        QTest::keyClick(slu, Qt::Key_Right);
        QCOMPARE(riga(slu, 1), (QStringList{"1.00", "3.00", "2.00"}));
        QTest::keyClick(slu, Qt::Key_Left);
        QCOMPARE(riga(slu, 1), (QStringList{"1.00", "2.00", "3.00"}));
        QCOMPARE(d.colonnaCorrente(P::PAGINA_SLU), 2);
        // The working list follows.
        QCOMPARE(ModelloEditor::coefficienti(e.listaLavoro(P::PAGINA_SLU), 1),
                 (std::vector<std::vector<double>>{{1}, {2}, {3}}));
    }

    void modifyDuplicateAndAddManualGoThroughTheInputHook()
    {
        Lavoro l;
        P e(l.m);
        TDlgCombiCarGlob2 d(nullptr, e);
        d.show();
        VistaGrigliaCombinazioni *slu = d.vistaGriglia(P::PAGINA_SLU);
        // Without the hook nothing happens.
        d.impostaColonnaCorrente(P::PAGINA_SLU, 2);
        bottone(d, "ButtonMod")->click();
        QCOMPARE(riga(slu, 1), (QStringList{"1.00", "2.00", "3.00"}));

        std::vector<InputCombinazione> ricevuti;
        bool conferma = true;
        // The hook gets a copy of the editor's input, may change it in place, and its return value
        // is the confirmation: false drops the change.
        d.impostaInputCombinazione([&](TDlgCombiCarGlob2 &dlg, InputCombinazione &in) {
            // QCOMPARE returns from the function it is in when it fails, so it is wrapped in a
            // void lambda inside this bool-returning hook.
            [&] { QCOMPARE(&dlg, &d); }();
            ricevuti.push_back(in);
            in.totali.assign(3, std::string("5"));
            in.tipo = 4; // rare, for Add manual
            return conferma;
        });
        bottone(d, "ButtonMod")->click();
        QCOMPARE(ricevuti.back().titolo, std::string("Modifica combinazione di carico"));
        QCOMPARE(*ricevuti.back().totali[0], std::string("2.00"));
        QCOMPARE(riga(slu, 1), (QStringList{"1.00", "5.00", "3.00"}));
        // A double click modifies too; Cancel changes nothing.
        conferma = false;
        // A double click goes through the same hook for the current column, which is still column
        // 2 and now reads 5.00.
        emit slu->doubleClicked(slu->model()->index(0, 0));
        QCOMPARE(ricevuti.size(), std::size_t(2));
        QCOMPARE(*ricevuti.back().totali[0], std::string("5.00"));
        conferma = true;

        // The duplicate is appended as a new last column, and the count label follows.
        bottone(d, "ButtonDuplica")->click();
        QCOMPARE(ricevuti.back().titolo, std::string("Duplica combinazione di carico"));
        QCOMPARE(riga(slu, 1), (QStringList{"1.00", "5.00", "3.00", "5.00"}));
        QCOMPARE(d.findChild<QLabel *>("LabelSlu")->text(), QStringLiteral("Combinazioni SLU: 4"));

        // Add manual opens with mode AGGIUNGI at the last position. Setting tipo to 4 sends the
        // new combination to the rare list, where the Ex row stays empty.
        bottone(d, "ButtonAddManual")->click();
        QCOMPARE(ricevuti.back().modo, int(InputCombinazione::AGGIUNGI));
        QCOMPARE(ricevuti.back().posizione, int(InputCombinazione::IN_ULTIMA_POSIZIONE));
        QCOMPARE(riga(d.vistaGriglia(P::PAGINA_RARA), 1), (QStringList{"1.00", "5.00"}));
        QCOMPARE(riga(d.vistaGriglia(P::PAGINA_RARA), 3), (QStringList{"", ""}));
        QCOMPARE(d.findChild<QLabel *>("LabelRare")->text(), QStringLiteral("Combinazioni SLE Rare: 2"));
    }

    void modifyWithoutCombinationsWarns()
    {
        LavoroGui l;
        l.condizione("A", "G1");
        l.condizione("B", "Q");
        P e(l.m);
        TDlgCombiCarGlob2 d(nullptr, e);
        int chiamate = 0;
        // Neither command reaches the hook when the list has no combinations: each shows one
        // message box instead.
        d.impostaInputCombinazione([&](TDlgCombiCarGlob2 &, InputCombinazione &) { return ++chiamate, true; });
        bottone(d, "ButtonMod")->click();
        bottone(d, "ButtonDuplica")->click();
        QCOMPARE(chiamate, 0);
        QCOMPARE(l.msg.conta(MessaggioRegistrato::Box), std::size_t(2));
        QVERIFY(l.msg.contiene("Non sono presenti combinazioni."));
    }

    void deleteImportAndExportHooks()
    {
        Lavoro l;
        P e(l.m);
        TDlgCombiCarGlob2 d(nullptr, e);
        d.show();
        // Unset: nothing happens.
        bottone(d, "ButtonElim")->click();
        bottone(d, "ButtonImporta")->click();
        bottone(d, "ButtonEsporta")->click();
        QStringList chiamate;
        // The delete, import and export commands are hooks; until they are set their buttons do
        // nothing. The Delete key on a grid calls the same delete hook.
        TDlgCombiCarGlob2::Comandi comandi;
        comandi.elimina = [&](TDlgCombiCarGlob2 &) { chiamate << "elimina"; };
        comandi.importa = [&](TDlgCombiCarGlob2 &) { chiamate << "importa"; };
        comandi.esporta = [&](TDlgCombiCarGlob2 &) { chiamate << "esporta"; };
        d.impostaComandi(std::move(comandi));
        bottone(d, "ButtonElim")->click();
        bottone(d, "ButtonImporta")->click();
        bottone(d, "ButtonEsporta")->click();
        VistaGrigliaCombinazioni *slu = d.vistaGriglia(P::PAGINA_SLU);
        slu->setFocus();
        QTest::keyClick(slu, Qt::Key_Delete);
        QCOMPARE(chiamate, (QStringList{"elimina", "importa", "esporta", "elimina"}));
    }

    void addAutomaticRunsTheGenerationDialog()
    {
        Lavoro l;
        P e(l.m);
        TDlgCombiCarGlob2 d(nullptr, e);
        d.show();
        // The modal handler is queued before the click, and Generate fills the editor's SLU grid.
        // The view and the label then show the editor's new column count.
        suModale<TDlgInputCombiAuto>([](TDlgInputCombiAuto *g) {
            g->findChild<QPushButton *>("ButtonGenera")->click();
        });
        bottone(d, "ButtonAddAuto")->click();
        const int colonne = d.vistaGriglia(P::PAGINA_SLU)->model()->columnCount();
        QVERIFY(colonne > 3);
        QCOMPARE(colonne, e.griglia(P::PAGINA_SLU).colonne());
        QCOMPARE(d.findChild<QLabel *>("LabelSlu")->text(), QStringLiteral("Combinazioni SLU: %1").arg(colonne));
        QVERIFY2(d.isVisible(), "the editor stays open");
        // The Insert key opens it too; Cancel there changes nothing.
        suModale<TDlgInputCombiAuto>([](TDlgInputCombiAuto *g) { g->reject(); });
        QTest::keyClick(d.vistaGriglia(P::PAGINA_SLU), Qt::Key_Insert);
        QCOMPARE(d.vistaGriglia(P::PAGINA_SLU)->model()->columnCount(), colonne);
        // Nothing reached the job.
        QCOMPARE(l.m.combinazioni.slu().contaElementi(), 3);
    }

    void okCancelAndTheRememberedGeometry()
    {
        Lavoro l;
        P e(l.m);
        // The stored values are top 40, left 30, height 300 and width 500, so the window opens at
        // x 30, y 40 and 300 tall.
        scriviPosizioneDlg(40, 30, 300, 500, TDlgCombiCarGlob2::kSezioneFinestra);
        QSize dimensione;
        {
            TDlgCombiCarGlob2 d(nullptr, e);
            d.show();
            QCOMPARE(d.geometry().topLeft(), QPoint(30, 40));
            // No narrower than its buttons allow.
            QCOMPARE(d.size(), QSize(std::max(500, d.minimumSizeHint().width()), 300));
            d.resize(d.width() + 20, 320);
            dimensione = d.size();
            // OK writes the current geometry back to the profile under the same section.
            bottone(d, "ButtonOk")->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
        const std::string sezione = TDlgCombiCarGlob2::kSezioneFinestra;
        QCOMPARE(ini.leggiIntero(sezione, "top", -1), 40);
        QCOMPARE(ini.leggiIntero(sezione, "left", -1), 30);
        QCOMPARE(ini.leggiIntero(sezione, "heigh", -1), dimensione.height());
        QCOMPARE(ini.leggiIntero(sezione, "width", -1), dimensione.width());
        TDlgCombiCarGlob2 d(nullptr, e);
        d.show();
        bottone(d, "ButtonCancel")->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // Esc or Annulla with changes in the grids (a duplicate, a whole
    // generation) asks before they go; with none the editor closes at once.
    void escAndCancelAskBeforeChangesGo()
    {
        Lavoro l;
        P e(l.m);
        MessaggiRegistrati m;
        {
            TDlgCombiCarGlob2 d(nullptr, e);
            d.show();
            // With nothing changed Esc closes at once, without asking.
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QVERIFY(m.messaggi.empty());
        }
        {
            TDlgCombiCarGlob2 d(nullptr, e);
            d.impostaInputCombinazione([](TDlgCombiCarGlob2 &, InputCombinazione &) { return true; });
            d.show();
            d.impostaColonnaCorrente(P::PAGINA_SLU, 2);
            bottone(d, "ButtonDuplica")->click();
            QCOMPARE(e.griglia(P::PAGINA_SLU).colonne(), 4);
            // No: the editor stays open with the duplicate.
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(m.contiene("Vuoi abbandonare le modifiche?"));
            QVERIFY(d.isVisible());
            QCOMPARE(e.griglia(P::PAGINA_SLU).colonne(), 4);
            // Yes: it closes, and nothing reached the job.
            m.svuota();
            // Yes closes the editor as Rejected; the duplicate is dropped and the job keeps its
            // three combinations.
            m.rispondi(IDYES);
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(m.contiene("Vuoi abbandonare le modifiche?"));
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(l.m.combinazioni.slu().contaElementi(), 3);
        }
        // A new editor on the same job starts again from the job's three combinations. A whole
        // generation there also makes Cancel ask first.
        P dopo(l.m);
        TDlgCombiCarGlob2 d(nullptr, dopo);
        d.show();
        suModale<TDlgInputCombiAuto>([](TDlgInputCombiAuto *g) {
            g->findChild<QPushButton *>("ButtonGenera")->click();
        });
        bottone(d, "ButtonAddAuto")->click();
        m.svuota();
        bottone(d, "ButtonCancel")->click();
        QVERIFY(m.contiene("Vuoi abbandonare le modifiche?"));
        QVERIFY(d.isVisible());
        m.rispondi(IDYES);
        bottone(d, "ButtonCancel")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(l.m.combinazioni.slu().contaElementi(), 3);
    }
};

QTEST_MAIN(TestTDlgCombiCarGlob2)
#include "tst_TDlgCombiCarGlob2.moc"
