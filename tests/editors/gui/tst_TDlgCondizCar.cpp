// The conditions editor offscreen: the grid it shows, Add and Modify
// through the one-condition input, Delete, the moves and their keys, the
// checks of OK, the remembered geometry, and the whole road from the
// job's list through the editor and back.
#include "base/gui/PosizioneDialoghi.h"
#include "editors/ModelloCondizioni.h"
#include "editors/gui/TDlgCondizCar.h"
#include "editors/gui/TDlgInputCondiz3.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/Figlio.h"
#include "support/gui/SuModale.h"

#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Collects the text of column c from every row, with the header row 0 included. A row whose cell
// has no item contributes an empty string, so a whole column compares to a single QStringList.
QStringList colonna(const QTableWidget *g, int c)
{
    QStringList v;
    for (int r = 0; r < g->rowCount(); ++r)
        v << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return v;
}

} // namespace

// Each test starts from a fresh temporary job folder, context, model and message recorder made by
// init. cleanup destroys them in the reverse order, so the model goes before the context it was
// built on.
class TestTDlgCondizCar : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ContestoLavoro> c;
    std::unique_ptr<ModelloLavoro> m;
    std::unique_ptr<MessaggiRegistrati> msg;

    // The three conditions get types G1, G2 and Qab, which assegnaTipologie then resolves. As
    // captionsAndGrid checks, the first flag shows in the Att column (X, X, -) and the last in the
    // +/- column (-, -, X).
    void condizioniABC()
    {
        aggiungiCondizione(*m, "A", "G1", "Travi", true, true, false);
        aggiungiCondizione(*m, "B", "G2", "Massetto", true, false, false);
        aggiungiCondizione(*m, "C", "Qab", "Folla", false, true, true);
        m->condizioni.assegnaTipologie();
    }
    // The conditions grid is found by its object name, AStringGrid1.
    static QTableWidget *griglia(TDlgCondizCar &d) { return figlio<QTableWidget>(&d, "AStringGrid1"); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        c = std::make_unique<ContestoLavoro>();
        // The temporary folder path gets a trailing slash before it becomes the job folder, and
        // the job is named ponte; some tests rename it.
        c->impostaCartellaLavoro(m_dir->path().toStdString() + "/");
        c->impostaNomeLavoro("ponte");
        m = std::make_unique<ModelloLavoro>(*c);
        tipiUsuali(*m);
        msg = std::make_unique<MessaggiRegistrati>();
    }
    // Reset in reverse order of init: the recorder first, then the model, which holds a reference
    // to the context, then the context, and the folder last.
    void cleanup()
    {
        msg.reset();
        m.reset();
        c.reset();
        m_dir.reset();
    }

    void captionsAndGrid()
    {
        condizioniABC();
        // The dialog is built straight on the model's condition list; none of these tests goes
        // through inputCondizioni.
        TDlgCondizCar d(nullptr, m->condizioni);
        QCOMPARE(d.windowTitle(), QStringLiteral("Condizioni di carico indipendenti"));
        QCOMPARE(figlio<QPushButton>(&d, "ButtonAdd")->text(), QStringLiteral("&Aggiungi"));
        QCOMPARE(figlio<QPushButton>(&d, "ButtonMod")->text(), QStringLiteral("&Modifica"));
        QCOMPARE(figlio<QPushButton>(&d, "ButtonElim")->text(), QStringLiteral("&Elimina"));
        QCOMPARE(figlio<QPushButton>(&d, "ButtonOk")->text(), QStringLiteral("OK"));
        QCOMPARE(figlio<QPushButton>(&d, "ButtonOk")->statusTip(), QStringLiteral("Chiudi la finestra"));
        QVERIFY(figlio<QPushButton>(&d, "ButtonOk")->isDefault());
        QCOMPARE(figlio<QPushButton>(&d, "ButtonHelp")->text(), QStringLiteral("&?"));
        // The editor has no Cancel.
        QVERIFY(!d.findChild<QPushButton *>(QStringLiteral("ButtonCancel")));
        QCOMPARE(figlio<QToolButton>(&d, "SpeedButtonUp")->statusTip(), QStringLiteral("Sposta su"));
        QCOMPARE(figlio<QToolButton>(&d, "SpeedButtonDown")->statusTip(), QStringLiteral("Sposta giù"));
        QVERIFY(figlio<QToolButton>(&d, "SpeedButtonUp")->toolTip().isEmpty());

        QTableWidget *g = griglia(d);
        // Four rows are the header plus A, B and C; row 0 carries the captions read back by
        // colonna.
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->columnCount(), 8);
        // The numbers are right-aligned to three characters with spaces, so condition 1 shows as "
        // 1".
        QCOMPARE(colonna(g, 0), (QStringList{"Nr", "  1", "  2", "  3"}));
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "A", "B", "C"}));
        QCOMPARE(colonna(g, 3), (QStringList{"Descrizione tipologia", "Peso proprio", "Permanenti portati",
                                             "Abitazioni"}));
        QCOMPARE(colonna(g, 5), (QStringList{"Att", "X", "X", "-"}));
        QCOMPARE(colonna(g, 7), (QStringList{"+/-", "-", "-", "X"}));
        // The header row cannot be selected; the condition rows are.
        QVERIFY(!(g->item(0, 1)->flags() & Qt::ItemIsSelectable));
        QVERIFY(g->item(1, 1)->flags() & Qt::ItemIsSelectable);
        QVERIFY(!(g->item(1, 1)->flags() & Qt::ItemIsEditable));
        QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(g->selectionMode(), QAbstractItemView::SingleSelection);
        // Row height is the grid font's pixel size plus 9, and column 0 is four times that size.
        // For example, a 13-pixel font gives 22-pixel rows and a 52-pixel number column.
        const int pixel = QFontInfo(g->font()).pixelSize();
        QCOMPARE(g->rowHeight(2), pixel + 9);
        QCOMPARE(g->columnWidth(0), 4 * pixel);
        // The current row starts at 1, the first condition, because row 0 is the unselectable
        // header.
        QCOMPARE(d.rigaCorrente(), 1);
    }

    void anEmptyJobShowsOneEmptyRow()
    {
        // An empty list still shows one blank row under the header, so the grid has 2 rows and not
        // 1.
        TDlgCondizCar d(nullptr, m->condizioni);
        QTableWidget *g = griglia(d);
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", ""}));
        // The first Add fills it.
        suModale<TDlgInputCondiz3>([](TDlgInputCondiz3 *i) {
            figlio<QLineEdit>(i, "EditNome")->setText(QStringLiteral("Pp"));
            figlio<QPushButton>(i, "ButtonOk")->click();
        });
        // The first Add fills the blank row instead of appending, so the count stays 2. The new
        // condition takes the defaults G1, Att X, F/S X and +/- -.
        d.ButtonAddClick();
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(colonna(g, 0), (QStringList{"Nr", "  1"}));
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "Pp"}));
        QCOMPARE(colonna(g, 2), (QStringList{"Tipologia", "G1"}));
        QCOMPARE(colonna(g, 5), (QStringList{"Att", "X"}));
        QCOMPARE(colonna(g, 6), (QStringList{"F/S", "X"}));
        QCOMPARE(colonna(g, 7), (QStringList{"+/-", "-"}));
    }

    void addBeforeTheSelectedCondition()
    {
        condizioniABC();
        TDlgCondizCar d(nullptr, m->condizioni);
        // Row 2 (B) is selected and RadioPrima is checked, so D goes in before B. B and C shift
        // down, and the number column is rebuilt as 1 to 4.
        d.impostaRigaCorrente(2);
        QString titolo;
        suModale<TDlgInputCondiz3>([&](TDlgInputCondiz3 *i) {
            titolo = i->windowTitle();
            figlio<QLineEdit>(i, "EditNome")->setText(QStringLiteral("D"));
            figlio<QLineEdit>(i, "EditDescr")->setText(QStringLiteral("Vento è"));
            // Index 1 in the type combo comes out as G2 in the grid below.
            figlio<QComboBox>(i, "ComboBoxTipo")->setCurrentIndex(1);
            figlio<QRadioButton>(i, "RadioPrima")->setChecked(true);
            figlio<QPushButton>(i, "ButtonOk")->click();
        });
        d.ButtonAddClick();
        QCOMPARE(titolo, QStringLiteral("Inserimento nuova condizione di carico indipendente"));
        QTableWidget *g = griglia(d);
        QCOMPARE(colonna(g, 0), (QStringList{"Nr", "  1", "  2", "  3", "  4"}));
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "A", "D", "B", "C"}));
        QCOMPARE(colonna(g, 2), (QStringList{"Tipologia", "G1", "G2", "G2", "Qab"}));
        QCOMPARE(colonna(g, 4), (QStringList{"Descrizione", "Travi", "Vento è", "Massetto", "Folla"}));
        // The grid's own copy stores the description as a std::string in which è is the single
        // byte 0xE8, while the table cell shows it as "Vento è".
        QCOMPARE(d.griglia().riga(2).descrizione, std::string("Vento \xE8"));
        // Cancel adds nothing; the list itself is untouched until OK.
        suModale<TDlgInputCondiz3>([](TDlgInputCondiz3 *i) { i->reject(); });
        // A rejected input adds no row. Even the earlier accepted Add touched only the dialog's
        // copy: the model still has 3 conditions and the job is not dirty.
        d.ButtonAddClick();
        QCOMPARE(g->rowCount(), 5);
        QCOMPARE(m->condizioni.contaElementi(), 3);
        QVERIFY(!c->isDirty());
    }

    void addStopsAtFifty()
    {
        // Fifty conditions fill the list. Add then shows the limit message without opening the
        // input, and the grid keeps its 51 rows (header plus 50).
        for (int i = 1; i <= 50; ++i)
            aggiungiCondizione(*m, "C" + std::to_string(i), "G1");
        TDlgCondizCar d(nullptr, m->condizioni);
        d.ButtonAddClick();
        QVERIFY(msg->contiene("Le condizioni non possono essere maggiori di 50."));
        QCOMPARE(griglia(d)->rowCount(), 51);
    }

    void modifyByDoubleClick()
    {
        condizioniABC();
        TDlgCondizCar d(nullptr, m->condizioni);
        // The dialog is shown and exposed so that visualItemRect gives real viewport coordinates
        // for the mouse events.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTableWidget *g = griglia(d);
        QString titolo;
        bool posizione = true;
        QString nome;
        int voce = -1;
        suModale<TDlgInputCondiz3>([&](TDlgInputCondiz3 *i) {
            titolo = i->windowTitle();
            posizione = figlio<QGroupBox>(i, "RadioGroup1")->isEnabled();
            nome = figlio<QLineEdit>(i, "EditNome")->text();
            voce = figlio<QComboBox>(i, "ComboBoxTipo")->currentIndex();
            figlio<QLineEdit>(i, "EditDescr")->setText(QStringLiteral("Folla compatta"));
            figlio<QPushButton>(i, "ButtonOk")->click();
        });
        // The centre of row 3, column 1 is condition C. The single click selects it, and the
        // double click then opens Modify on that row.
        const QPoint centro = g->visualItemRect(g->item(3, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(titolo, QStringLiteral("Modifica condizione di carico indipendente"));
        // In Modify the position group is disabled, the name arrives preloaded as C, and Qab is
        // preselected at combo index 2. Only the description changes; the +/- flag stays X.
        QVERIFY(!posizione);
        QCOMPARE(nome, QStringLiteral("C"));
        QCOMPARE(voce, 2);
        QCOMPARE(colonna(g, 4), (QStringList{"Descrizione", "Travi", "Massetto", "Folla compatta"}));
        QCOMPARE(colonna(g, 7), (QStringList{"+/-", "-", "-", "X"}));
    }

    void modifyOnAnUnknownTypePreselectsTheFirst()
    {
        // "Sparita" matches no type, so the grid shows Not Assigned. The recorder is emptied after
        // assegnaTipologie so that only the dialog's own messages are counted.
        aggiungiCondizione(*m, "A", "Sparita");
        aggiungiCondizione(*m, "B", "G1");
        m->condizioni.assegnaTipologie();
        msg->svuota();
        TDlgCondizCar d(nullptr, m->condizioni);
        QTableWidget *g = griglia(d);
        QCOMPARE(colonna(g, 2), (QStringList{"Tipologia", "Not Assigned", "G1"}));
        int voce = -1;
        suModale<TDlgInputCondiz3>([&](TDlgInputCondiz3 *i) {
            voce = figlio<QComboBox>(i, "ComboBoxTipo")->currentIndex();
            figlio<QComboBox>(i, "ComboBoxTipo")->setCurrentIndex(2);
            figlio<QPushButton>(i, "ButtonOk")->click();
        });
        d.impostaRigaCorrente(1);
        d.ButtonModClick();
        // For an unresolved type, Modify preselects index 0. Picking index 2 then resolves the row
        // to Qab, whose description is Abitazioni.
        QCOMPARE(voce, 0);
        QCOMPARE(colonna(g, 2), (QStringList{"Tipologia", "Qab", "G1"}));
        QCOMPARE(colonna(g, 3), (QStringList{"Descrizione tipologia", "Abitazioni", "Peso proprio"}));
    }

    void deleteAsksAndMarksTheJobAtOnce()
    {
        condizioniABC();
        // The dirty mark is cleared so the test can see exactly when Delete sets it.
        c->clearDirty();
        TDlgCondizCar d(nullptr, m->condizioni);
        d.show();
        QTableWidget *g = griglia(d);
        d.impostaRigaCorrente(2);
        msg->rispondi(IDNO);
        // Answering No to the question keeps all 4 grid rows and leaves the job clean.
        d.ButtonElimClick();
        QVERIFY(msg->contiene("Vuoi eliminare le condizioni selezionate?"));
        QCOMPARE(g->rowCount(), 4);
        QVERIFY(!c->isDirty());
        // The Del key, answered Yes.
        msg->rispondi(IDYES);
        g->setFocus();
        // The Del key goes down the same path as the button. After a Yes, B is removed, the
        // numbers are rebuilt as 1 and 2, and the job is marked dirty at once.
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "A", "C"}));
        QCOMPARE(colonna(g, 0), (QStringList{"Nr", "  1", "  2"}));
        QVERIFY(c->isDirty());
        // The close box: the list stays, the mark too.
        d.close();
        // The close box rejects the dialog: the model still holds its 3 conditions, but the dirty
        // mark set by Delete remains.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(m->condizioni.contaElementi(), 3);
    }

    void deletingTheLastConditionLeavesTheEmptyRow()
    {
        aggiungiCondizione(*m, "A", "G1");
        TDlgCondizCar d(nullptr, m->condizioni);
        d.show();
        msg->rispondi(IDYES);
        d.impostaRigaCorrente(1);
        d.ButtonElimClick();
        QTableWidget *g = griglia(d);
        // Removing the only condition brings back the single blank row rather than leaving a
        // header-only grid.
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", ""}));
        // Nothing more to delete: no question.
        msg->svuota();
        // With only the blank row left, Delete returns without asking; the emptied recorder proves
        // no question was shown.
        d.ButtonElimClick();
        QVERIFY(msg->messaggi.empty());
    }

    void movesWithButtonsAndKeys()
    {
        condizioniABC();
        TDlgCondizCar d(nullptr, m->condizioni);
        d.show();
        QTableWidget *g = griglia(d);
        d.impostaRigaCorrente(3);
        // Moving C up from row 3 swaps it with B, and the current row follows it to 2.
        figlio<QToolButton>(&d, "SpeedButtonUp")->click();
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "A", "C", "B"}));
        QCOMPARE(d.rigaCorrente(), 2);
        g->setFocus();
        // Alt+Up and Alt+Down on the grid do the same as the up and down buttons.
        QTest::keyClick(g, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "C", "A", "B"}));
        QCOMPARE(d.rigaCorrente(), 1);
        // Up from the first row: nothing.
        QTest::keyClick(g, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "C", "A", "B"}));
        QTest::keyClick(g, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "A", "C", "B"}));
        QCOMPARE(d.rigaCorrente(), 2);
        figlio<QToolButton>(&d, "SpeedButtonDown")->click();
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "A", "B", "C"}));
        figlio<QToolButton>(&d, "SpeedButtonDown")->click();
        QCOMPARE(colonna(g, 1), (QStringList{"Nome", "A", "B", "C"}));
        // The numbers never move.
        QCOMPARE(colonna(g, 0), (QStringList{"Nr", "  1", "  2", "  3"}));
        // Ins opens the input for a new condition.
        bool aperto = false;
        suModale<TDlgInputCondiz3>([&](TDlgInputCondiz3 *i) {
            aperto = true;
            i->reject();
        });
        // The Insert key opens the same input as Add; rejecting it here just records that the
        // input opened.
        QTest::keyClick(g, Qt::Key_Insert);
        QVERIFY(aperto);
    }

    void okChecksTheGrid()
    {
        aggiungiCondizione(*m, "A", "G1");
        m->condizioni.assegnaTipologie();
        TDlgCondizCar d(nullptr, m->condizioni);
        d.show();
        // With a single condition, OK shows the at-least-two message and the dialog stays open.
        figlio<QPushButton>(&d, "ButtonOk")->click();
        QVERIFY(d.isVisible());
        QVERIFY(msg->contiene("Inserire almeno due condizioni di carico."));
        suModale<TDlgInputCondiz3>([](TDlgInputCondiz3 *i) {
            figlio<QLineEdit>(i, "EditNome")->setText(QStringLiteral("SismaX"));
            // Combo index 3 picks a type that the OK check counts among Ex, Ey, Ez, Etx and Ety.
            // Adding two of them triggers the second refusal.
            figlio<QComboBox>(i, "ComboBoxTipo")->setCurrentIndex(3);
            figlio<QPushButton>(i, "ButtonOk")->click();
        });
        d.ButtonAddClick();
        suModale<TDlgInputCondiz3>([](TDlgInputCondiz3 *i) {
            figlio<QLineEdit>(i, "EditNome")->setText(QStringLiteral("SismaX2"));
            figlio<QComboBox>(i, "ComboBoxTipo")->setCurrentIndex(3);
            figlio<QPushButton>(i, "ButtonOk")->click();
        });
        d.ButtonAddClick();
        msg->svuota();
        figlio<QPushButton>(&d, "ButtonOk")->click();
        QVERIFY(d.isVisible());
        QVERIFY(msg->contiene("Non può esservi più di una condizione del tipo Ex, Ey, Ez, Etx o Ety."));
        msg->rispondi(IDYES);
        d.impostaRigaCorrente(3);
        // Deleting row 3 (SismaX2) leaves A and SismaX, two conditions with only one of those
        // types, so OK now accepts.
        d.ButtonElimClick();
        figlio<QPushButton>(&d, "ButtonOk")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.griglia().condizioni().size(), std::size_t(2));
    }

    void anUnresolvedTypeInTheUntitledJobIsKept()
    {
        // In the job named Senzanome an unresolved type passes OK. The same OK is refused once the
        // job is named ponte.
        c->impostaNomeLavoro("Senzanome");
        aggiungiCondizione(*m, "A", "G1");
        // No assegnaTipologie follows, yet the grid still shows Not Assigned for the type name
        // Qsparita.
        aggiungiCondizione(*m, "B", "Qsparita", "Tipo cancellato");
        c->clearDirty();
        // With this editor set, inputCondizioni opens a TDlgCondizCar; suModale drives it while it
        // runs modally.
        m->condizioni.impostaEditorCondizioni(editorCondizioniQt);
        QStringList tipi;
        suModale<TDlgCondizCar>([&](TDlgCondizCar *d) {
            tipi = colonna(griglia(*d), 2);
            figlio<QPushButton>(d, "ButtonOk")->click();
        });
        m->condizioni.inputCondizioni();
        QCOMPARE(tipi, (QStringList{"Tipologia", "G1", "Not Assigned"}));
        // OK without a change: nothing changed, the type name is still there.
        QCOMPARE(m->condizioni.condizioneID(2)->nomeTipo, std::string("Qsparita"));
        QVERIFY(!c->isDirty());
        QVERIFY(msg->messaggi.empty());
        // In a named job the same OK is refused.
        c->impostaNomeLavoro("ponte");
        msg->svuota();
        suModale<TDlgCondizCar>([&](TDlgCondizCar *d) {
            figlio<QPushButton>(d, "ButtonOk")->click();
            // In a named job, OK leaves the dialog visible; only the close box ends it. The type
            // name is kept, and the invalid-type message names condition B.
            QVERIFY(d->isVisible());
            d->close();
        });
        m->condizioni.inputCondizioni();
        QVERIFY(msg->contiene("La tipologia assegnata alla condizione B non è valida."));
        QCOMPARE(m->condizioni.condizioneID(2)->nomeTipo, std::string("Qsparita"));
    }

    void escapeDoesNothing()
    {
        condizioniABC();
        TDlgCondizCar d(nullptr, m->condizioni);
        d.show();
        // Escape leaves the editor open; only closing it ends the dialog, with the Rejected
        // result.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        d.close();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void geometryIsRemembered()
    {
        QRect geometria;
        {
            TDlgCondizCar d(nullptr, m->condizioni);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            d.setGeometry(40, 30, 500, 350);
            geometria = d.geometry();
        }
        int top, left, height, width;
        // leggiPosizioneDlg returns top, left, height and width, so the QRect is rebuilt as left,
        // top, width, height.
        leggiPosizioneDlg(top, left, height, width, "DLGCONDI");
        QCOMPARE(QRect(left, top, width, height), geometria);
        TDlgCondizCar e(nullptr, m->condizioni);
        e.show();
        // A new dialog opens at the stored geometry as soon as it is shown.
        QCOMPARE(e.geometry(), geometria);
    }

    void hintsAndHelp()
    {
        TDlgCondizCar d(nullptr, m->condizioni);
        d.show();
        auto *su = figlio<QToolButton>(&d, "SpeedButtonUp");
        // The status tip event is sent directly, so the status bar shows the hint without a mouse
        // hover.
        QStatusTipEvent tip(su->statusTip());
        QApplication::sendEvent(su, &tip);
        QCOMPARE(figlio<QStatusBar>(&d, "StatusBar1")->currentMessage(), QStringLiteral("Sposta su"));
        QSignalSpy guida(&d, &TDlgCondizCar::guidaRichiesta);
        figlio<QPushButton>(&d, "ButtonHelp")->click();
        // The input's help goes the same way, with its own context.
        suModale<TDlgInputCondiz3>([](TDlgInputCondiz3 *i) {
            figlio<QPushButton>(i, "ButtonHelp")->click();
            i->reject();
        });
        d.ButtonAddClick();
        // Both help requests reach the editor's guidaRichiesta signal: first its own context
        // number, then the input's different one.
        QCOMPARE(guida.count(), 2);
        QCOMPARE(guida.at(0).at(0).toInt(), 162);
        QCOMPARE(guida.at(1).at(0).toInt(), 163);
    }

    void theJobsConditionsGoThroughTheEditor()
    {
        condizioniABC();
        // One combination 1, 2, 3 in the SLU list.
        const Combinazione2 k = m->combinazioni.slu().combinazione(m->combinazioni.slu().inserisci(1));
        for (int i = 0; i < 3; ++i)
            k.setCoeff(i, i + 1);
        c->clearDirty();
        m->condizioni.impostaEditorCondizioni(editorCondizioniQt);
        // C to the top and renamed, then OK: it keeps its coefficient.
        suModale<TDlgCondizCar>([](TDlgCondizCar *d) {
            d->impostaRigaCorrente(3);
            d->SpeedButtonUpClick();
            d->SpeedButtonUpClick();
            suModale<TDlgInputCondiz3>([](TDlgInputCondiz3 *i) {
                figlio<QLineEdit>(i, "EditNome")->setText(QStringLiteral("Q_neve"));
                figlio<QPushButton>(i, "ButtonOk")->click();
            });
            d->ButtonModClick();
            figlio<QPushButton>(d, "ButtonOk")->click();
        });
        m->condizioni.inputCondizioni();
        // The move and the rename are applied together. Q_neve keeps C's inactive flag and its Qab
        // type, the job is marked dirty, and the change message is shown.
        QCOMPARE(m->condizioni.nomi(), (std::vector<std::string>{"Q_neve", "A", "B"}));
        QCOMPARE(m->condizioni.condizioneID(1)->attiva, std::uint8_t(0));
        QCOMPARE(m->condizioni.condizioneID(1)->tipo(), m->tipologie.cercaTipo("Qab"));
        QVERIFY(c->isDirty());
        QVERIFY(msg->contiene("Le condizioni di carico sono state modificate"));
        // The coefficients follow their conditions: C's 3 is now first, then A's 1 and B's 2.
        QCOMPARE(k.coeff(0), 3.0);
        QCOMPARE(k.coeff(1), 1.0);
        QCOMPARE(k.coeff(2), 2.0);
        // The close box: nothing changes, no mark.
        c->clearDirty();
        msg->svuota();
        // A move followed by the close box applies nothing: the order is unchanged, the job stays
        // clean, and no message is shown.
        suModale<TDlgCondizCar>([](TDlgCondizCar *d) {
            d->SpeedButtonDownClick();
            d->close();
        });
        m->condizioni.inputCondizioni();
        QCOMPARE(m->condizioni.nomi(), (std::vector<std::string>{"Q_neve", "A", "B"}));
        QVERIFY(!c->isDirty());
        QVERIFY(msg->messaggi.empty());
    }
};

QTEST_MAIN(TestTDlgCondizCar)
#include "tst_TDlgCondizCar.moc"
