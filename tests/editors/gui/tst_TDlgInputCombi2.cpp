// The manual combination input: its controls, the kind and its sub-kind,
// the value list over a gamma or psi cell, what the combination editor
// gives and reads back, and the remembered geometry.
#include "base/gui/PosizioneDialoghi.h"
#include "base/gui/ProfiloIni.h"
#include "editors/gui/LavoroGui.h"
#include "editors/gui/TDlgInputCombi2.h"
#include "model/TipoCondiz.h"
#include "platform/gui/Lancio.h"
#include "support/gui/SuModale.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>

namespace {

// One G1 (unfavourable STR 1.3, favourable 1.0) and two variables
// (unfavourable STR 1.5, favourable 0, psi0 0.7, psi1 0.5, psi2 0.3).
struct Lavoro : LavoroGui
{
    // The second argument of LavoroGui is used as given. Type Q's STR gammas are set so the
    // variables read 1.5 when unfavourable and 0 when favourable, and the three conditions fill
    // grid rows 1 to 3.
    Lavoro() : LavoroGui(STATI_LIMITE, NTC2008, 2)
    {
        auto *q = static_cast<TipoCondiz *>(m.tipologie.cercaNome("Q"));
        q->gammaSfavStr = 1.5;
        q->gammaFavStr = 0.0;
        condizione("Peso", "G1", "Solaio");
        condizione("Folla", "Q");
        condizione("Neve", "Q");
    }
};

// cella reads the text of an AStringGrid2 item and assumes the item exists. riga returns columns 1
// to 3 (gamma, psi, total) and skips the name column.
QString cella(TDlgInputCombi2 &d, int r, int c) { return d.AStringGrid2()->item(r, c)->text(); }
QStringList riga(TDlgInputCombi2 &d, int r) { return {cella(d, r, 1), cella(d, r, 2), cella(d, r, 3)}; }
QComboBox *combo(TDlgInputCombi2 &d, const char *nome) { return d.findChild<QComboBox *>(nome); }
QStringList voci(QComboBox *c)
{
    QStringList t;
    for (int i = 0; i < c->count(); ++i)
        t << c->itemText(i);
    return t;
}
// Clicks the centre of cell (r, c), using the viewport coordinates from visualRect.
void clicCella(TDlgInputCombi2 &d, int r, int c)
{
    QTableWidget *g = d.AStringGrid2();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, c)).center());
}

} // namespace

class TestTDlgInputCombi2 : public QObject
{
    Q_OBJECT
private slots:
    // With STR, the total is gamma times psi. Peso has no psi (" --- "), so its total is its
    // gamma, 1.30. Folla shows psi 1.00, giving 1.5 × 1.00 = 1.50. Neve shows psi0, giving 1.5 ×
    // 0.70 = 1.05.
    void showsTheConditionsForTheStaticKind()
    {
        Lavoro l;
        TDlgInputCombi2 d(nullptr, 0, 0, l.m.combinazioni);
        QCOMPARE(d.windowTitle(), QStringLiteral("Inserimento nuova combinazione di carico"));
        QCOMPARE(d.findChild<QLabel *>("Label1")->text(),
                 QStringLiteral("Inserire i coefficienti per la combinazione di carico S.L.U. statici"));
        QCOMPARE(d.findChild<QGroupBox *>("GroupBoxTipComMan")->title(), QStringLiteral("Tipo di combinazione"));
        QCOMPARE(voci(combo(d, "ComboBoxTipoCombMan")),
                 (QStringList{QStringLiteral("S.L.U. statici"), QStringLiteral("S.L.U. sismici (S.L.V.)")}));
        QVERIFY(combo(d, "ComboBoxTipoCombMan")->isEnabled());
        QCOMPARE(d.findChild<QGroupBox *>("GroupBoxTipSLU")->title(), QStringLiteral("Tipo combinazione S.L.U."));
        QCOMPARE(voci(combo(d, "ComboBoxTipoSLU")), (QStringList{"EQU", "STR", "GEO"}));
        QCOMPARE(combo(d, "ComboBoxTipoSLU")->currentText(), QStringLiteral("STR"));
        QCOMPARE(d.findChild<QGroupBox *>("RadioGroupPos")->title(), QStringLiteral("Posizione di inserimento"));
        QCOMPARE(d.findChild<QRadioButton *>("RadioGroupPos_0")->text(), QStringLiteral("&Inserisci prima"));
        QCOMPARE(d.findChild<QRadioButton *>("RadioGroupPos_1")->text(),
                 QStringLiteral("&Aggiungi in ultima posizione"));
        QCOMPARE(d.findChild<QPushButton *>("ButtonCancel")->text(), QStringLiteral("&Annulla"));

        QTableWidget *g = d.AStringGrid2();
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->columnCount(), 4);
        QCOMPARE(cella(d, 0, 0), QStringLiteral("Condizione di carico"));
        QCOMPARE(cella(d, 0, 1), QStringLiteral("\u03B3"));
        QCOMPARE(cella(d, 0, 2), QStringLiteral("\u03C80i"));
        QCOMPARE(cella(d, 0, 3), QStringLiteral("Coeff. tot."));
        QCOMPARE(cella(d, 1, 0), QStringLiteral(" 1) Peso - G1 - Solaio"));
        QCOMPARE(riga(d, 1), (QStringList{"1.30", " --- ", "1.30"}));
        QCOMPARE(riga(d, 2), (QStringList{"1.50", "1.00", "1.50"}));
        QCOMPARE(riga(d, 3), (QStringList{"1.50", "0.70", "1.05"}));
        // Rows as high as the grid font plus 9, the header's plus 14.
        const int pixel = QFontInfo(g->font()).pixelSize();
        QCOMPARE(g->rowHeight(0), pixel + 14);
        QCOMPARE(g->rowHeight(2), pixel + 9);
        // The value list over the cells stays hidden until a gamma or psi cell is clicked.
        QVERIFY(d.ComboBoxCella()->isHidden());
    }

    void enterEndsTheCellEditFirst()
    {
        Lavoro l;
        TDlgInputCombi2 d(nullptr, 0, 0, l.m.combinazioni);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTableWidget *g = d.AStringGrid2();
        // The list over Folla's gamma: a value picked, then Enter.
        clicCella(d, 2, 1);
        QVERIFY(d.ComboBoxCella()->isVisible());
        // The gamma list for a variable is 1.50, 0.00, -1.50, so Down picks 0.00 and the total
        // becomes 0.00 × 1.00 = 0.00 at once.
        QTest::keyClick(d.ComboBoxCella(), Qt::Key_Down);
        QCOMPARE(riga(d, 2), (QStringList{"0.00", "1.00", "0.00"}));
        // Return while the list is open only ends the cell edit. The list hides, focus returns to
        // the grid, and the dialog stays open.
        QTest::keyClick(d.ComboBoxCella(), Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(d.ComboBoxCella()->isHidden());
        QVERIFY(g->hasFocus());
        QCOMPARE(riga(d, 2), (QStringList{"0.00", "1.00", "0.00"}));
        // Esc too ends the edit and keeps the dialog.
        clicCella(d, 3, 1);
        QTest::keyClick(d.ComboBoxCella(), Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QVERIFY(d.ComboBoxCella()->isHidden());

        // Typing on a cell edits that cell: the row stays.
        QCOMPARE(g->currentRow(), 3);
        QVERIFY(g->hasFocus());
        // Minus on a gamma cell opens the list with the sign flipped, giving -1.50, and the total
        // becomes -1.50 × 0.70 = -1.05. The current row stays at 3.
        QTest::keyClick(g, Qt::Key_Minus);
        QCOMPARE(g->currentRow(), 3);
        QVERIFY(d.ComboBoxCella()->isVisible());
        QCOMPARE(riga(d, 3), (QStringList{"-1.50", "0.70", "-1.05"}));
        QTest::keyClick(d.ComboBoxCella(), Qt::Key_Return);
        // A digit on the name or the total neither edits nor moves.
        for (const int colonna : {0, 3}) {
            g->setCurrentCell(2, colonna);
            QTest::keyClick(g, Qt::Key_1);
            QCOMPARE(g->currentRow(), 2);
            QCOMPARE(g->currentColumn(), colonna);
            QVERIFY(d.ComboBoxCella()->isHidden());
        }
        QCOMPARE(cella(d, 2, 3), QStringLiteral("0.00"));

        // Enter with no edit open is OK, with the values as edited.
        g->setFocus();
        // Return with no edit open accepts the dialog. leggiInput then hands back totals 0.00 for
        // Folla and -1.05 for Neve.
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        InputCombinazione input;
        d.leggiInput(input);
        QCOMPARE(input.totali.at(1).value(), std::string("0.00"));
        QCOMPARE(input.totali.at(2).value(), std::string("-1.05"));
    }

    void kindAndSubKindRefillTheCells()
    {
        Lavoro l;
        TDlgInputCombi2 d(nullptr, 0, 0, l.m.combinazioni);
        d.show();
        // EQU gives the test's G1 a gamma of 0.00, so Peso's total is 0.00 too.
        combo(d, "ComboBoxTipoSLU")->setCurrentIndex(0); // EQU: the test types offer 0
        QCOMPARE(riga(d, 1), (QStringList{"0.00", " --- ", "0.00"}));
        QCOMPARE(combo(d, "ComboBoxTipoSLU")->currentText(), QStringLiteral("EQU"));
        // Kind 1 (seismic) hides the SLU sub-kind group and switches the psi header to psi2. Folla
        // then reads gamma 1.00 × psi2 0.30 = 0.30.
        combo(d, "ComboBoxTipoCombMan")->setCurrentIndex(1);
        QVERIFY(d.findChild<QGroupBox *>("GroupBoxTipSLU")->isHidden());
        QCOMPARE(riga(d, 2), (QStringList{"1.00", "0.30", "0.30"}));
        QCOMPARE(cella(d, 0, 2), QStringLiteral("\u03C82i"));
        QCOMPARE(d.findChild<QLabel *>("Label1")->text(),
                 QStringLiteral("Inserire i coefficienti per la combinazione di carico S.L.U. sismici (S.L.V.)"));
        // Going back to the static kind shows the group again and resets the sub-kind to STR,
        // which refills the gammas.
        combo(d, "ComboBoxTipoCombMan")->setCurrentIndex(0);
        QVERIFY(d.findChild<QGroupBox *>("GroupBoxTipSLU")->isVisible());
        QCOMPARE(combo(d, "ComboBoxTipoSLU")->currentText(), QStringLiteral("STR"));
        QCOMPARE(combo(d, "ComboBoxTipoSLU")->count(), 3);
        QCOMPARE(riga(d, 1), (QStringList{"1.30", " --- ", "1.30"}));
    }

    void fromTheFrequentPageTheKindIsFixed()
    {
        Lavoro l;
        // Opening from page 1 lists 7 kinds and fixes the choice on S.L.E. frequenti. Both
        // variables get gamma 1.00; the psi shown is 0.50 for Folla and 0.30 for Neve.
        TDlgInputCombi2 d(nullptr, 0, 1, l.m.combinazioni);
        QCOMPARE(combo(d, "ComboBoxTipoCombMan")->count(), 7);
        QCOMPARE(combo(d, "ComboBoxTipoCombMan")->currentText(), QStringLiteral("S.L.E. frequenti"));
        QVERIFY(!combo(d, "ComboBoxTipoCombMan")->isEnabled());
        QVERIFY(d.findChild<QGroupBox *>("GroupBoxTipSLU")->isHidden());
        QCOMPARE(riga(d, 2), (QStringList{"1.00", "0.50", "0.50"}));
        QCOMPARE(riga(d, 3), (QStringList{"1.00", "0.30", "0.30"}));
    }

    void aValueListOverTheClickedCell()
    {
        Lavoro l;
        TDlgInputCombi2 d(nullptr, 0, 0, l.m.combinazioni);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QComboBox *lista = d.ComboBoxCella();
        clicCella(d, 3, 1);
        QVERIFY(lista->isVisible());
        QVERIFY(lista->isEnabled());
        QCOMPARE(voci(lista), (QStringList{"1.50", "0.00", "-1.50"}));
        QCOMPARE(lista->currentIndex(), 0);
        QTableWidget *g = d.AStringGrid2();
        // The list is placed exactly over the clicked cell's visual rectangle.
        QCOMPARE(lista->geometry(), g->visualRect(g->model()->index(3, 1)));
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(riga(d, 3), (QStringList{"0.00", "0.70", "0.00"}));
        clicCella(d, 3, 2);
        // The psi list holds 1.00 and the cell's own psi. Neve's 0.70 is preselected at index 1,
        // so Up picks 1.00 and the total stays 0.00 × 1.00.
        QCOMPARE(voci(lista), (QStringList{"1.00", "0.70"}));
        QCOMPARE(lista->currentIndex(), 1);
        QTest::keyClick(lista, Qt::Key_Up);
        QCOMPARE(riga(d, 3), (QStringList{"0.00", "1.00", "0.00"}));
        // No psi for a permanent load, no list on the names or the totals.
        clicCella(d, 1, 2);
        QVERIFY(lista->isHidden());
        clicCella(d, 2, 1);
        QVERIFY(lista->isVisible());
        clicCella(d, 2, 3);
        QVERIFY(lista->isHidden());
        // The totals are what OK hands back.
        InputCombinazione in;
        d.leggiInput(in);
        QCOMPARE(in.tipo, 0);
        // leggiInput returns kind 0 and the total column as strings: Peso 1.30, Folla's untouched
        // 1.50, and Neve's 0.00.
        QCOMPARE(in.totali, (std::vector<std::optional<std::string>>{"1.30", "1.50", "0.00"}));
    }

    void modifyShowsTheGivenTotals()
    {
        Lavoro l;
        InputCombinazione in;
        in.modo = 1;
        in.titolo = "Modifica combinazione di carico";
        in.tipoAbilitato = false;
        in.posizioneAbilitata = false;
        in.totali = {std::string("1.35"), std::string("1.50"), std::string("")};
        // In mode 1 the given totals are shown as they are. The gamma and psi cells read " --- ",
        // and an empty total stays an empty cell.
        TDlgInputCombi2 d(nullptr, in.modo, 0, l.m.combinazioni);
        d.impostaInput(in);
        QCOMPARE(d.windowTitle(), QStringLiteral("Modifica combinazione di carico"));
        QVERIFY(!combo(d, "ComboBoxTipoCombMan")->isEnabled());
        QVERIFY(!d.findChild<QGroupBox *>("RadioGroupPos")->isEnabled());
        // With the position group disabled, the last-position choice stays checked.
        QVERIFY(d.findChild<QRadioButton *>("RadioGroupPos_1")->isChecked());
        QCOMPARE(riga(d, 1), (QStringList{" --- ", " --- ", "1.35"}));
        QCOMPARE(riga(d, 3), (QStringList{" --- ", " --- ", ""}));
    }

    void theEditorsHookRunsItModally()
    {
        Lavoro l;
        InputCombinazione in;
        in.posizione = InputCombinazione::IN_ULTIMA_POSIZIONE;
        suModale<TDlgInputCombi2>([](TDlgInputCombi2 *d) {
            d->findChild<QRadioButton *>("RadioGroupPos_0")->click();
            d->findChild<QComboBox *>("ComboBoxTipoCombMan")->setCurrentIndex(1);
            d->findChild<QPushButton *>("ButtonOk")->click();
        });
        // inputCombinazioneManuale runs the dialog modally and returns true on OK, copying kind,
        // position and totals into in. In the seismic kind Peso's gamma reads 1.00.
        QVERIFY(inputCombinazioneManuale(nullptr, l.m.combinazioni, in));
        QCOMPARE(in.tipo, 1);
        QCOMPARE(in.posizione, int(InputCombinazione::INSERISCI_PRIMA));
        QCOMPARE(in.totali, (std::vector<std::optional<std::string>>{"1.00", "0.30", "0.30"}));
        InputCombinazione annullato;
        suModale<TDlgInputCombi2>([](TDlgInputCombi2 *d) { d->findChild<QPushButton *>("ButtonCancel")->click(); });
        // Cancel makes it return false and leaves the totals of the given input empty.
        QVERIFY(!inputCombinazioneManuale(nullptr, l.m.combinazioni, annullato));
        QVERIFY(annullato.totali.empty());
    }

    void torsionConditionsNeedTheirOption()
    {
        Lavoro l;
        // An Etx condition gets a grid row only once the coeffTorsione option is 1. Before that
        // the grid keeps 4 rows.
        l.condizione("Torsione", "Etx");
        {
            TDlgInputCombi2 d(nullptr, 0, 0, l.m.combinazioni);
            QCOMPARE(d.AStringGrid2()->rowCount(), 4);
        }
        {
            OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
            nuoveOpzioni.coeffTorsione = 1;
            l.contesto().impostaOpzioni(nuoveOpzioni);
        }
        TDlgInputCombi2 d(nullptr, 0, 0, l.m.combinazioni);
        QCOMPARE(d.AStringGrid2()->rowCount(), 5);
        // A condition with no description still gets the separator, so the name cell ends in " -
        // ".
        QCOMPARE(cella(d, 4, 0), QStringLiteral(" 4) Torsione - Etx - "));
    }

    void geometryAndHelp()
    {
        Lavoro l;
        // The stored values are top 50, left 60, height 400 and width 640, in the same order as
        // leggiPosizioneDlg, which is why the dialog opens at (60, 50).
        scriviPosizioneDlg(50, 60, 400, 640, TDlgInputCombi2::kSezioneFinestra);
        {
            TDlgInputCombi2 d(nullptr, 0, 0, l.m.combinazioni);
            d.show();
            QCOMPARE(d.geometry().topLeft(), QPoint(60, 50));
            d.resize(700, 420);
            d.findChild<QPushButton *>("ButtonOk")->click();
        }
        const ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
        // After OK and destruction, fulcra.ini holds the resized 700 by 420, the height stored
        // under the key "heigh".
        QCOMPARE(ini.leggiIntero(TDlgInputCombi2::kSezioneFinestra, "width", -1), 700);
        QCOMPARE(ini.leggiIntero(TDlgInputCombi2::kSezioneFinestra, "heigh", -1), 420);

        QList<QUrl> aperti;
        // URL opening is swapped for a recorder, so Help and F1 each add one URL. It is cleared
        // again with an empty function before the counts are checked.
        impostaAperturaUrl([&](const QUrl &u) { aperti << u; return true; });
        TDlgInputCombi2 d(nullptr, 0, 0, l.m.combinazioni);
        d.findChild<QPushButton *>("ButtonHelp")->click();
        QTest::keyClick(&d, Qt::Key_F1);
        impostaAperturaUrl({});
        QCOMPARE(aperti.size(), 2);
        QVERIFY(aperti[0].toLocalFile().endsWith(QStringLiteral("help/inserimento-combinazione.html")));
    }
};

QTEST_MAIN(TestTDlgInputCombi2)
#include "tst_TDlgInputCombi2.moc"
