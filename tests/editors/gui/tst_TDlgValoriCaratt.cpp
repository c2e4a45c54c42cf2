// The characteristic-values dialog: its fields and grid, the values kept
// with the job on OK ("current.krt" at the job's save), .krt files, the text import, the column factor and the applied
// combinations.
#include "base/gui/PosizioneDialoghi.h"
#include "base/gui/TDlgInsReal3.h"
#include "editors/CombinazioniApplicate.h"
#include "editors/ValoriCaratteristici.h"
#include "editors/ValoriLavoro.h"
#include "editors/gui/TDlgCombiApplicate.h"
#include "editors/gui/TDlgValoriCaratt.h"
#include "jobs/LavoroFulcra.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/FileProva.h"
#include "support/gui/SuModale.h"
#include "platform/SalvataggioGruppo.h"
#include "platform/gui/GrigliaLeggera.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <QtTest>

namespace {

// A job of three conditions and one SLU combination (1.3, 1.5, 0).
struct Lavoro
{
    QTemporaryDir dir;
    InterfacciaLavoroFinta finestre;
    LavoroFulcra l{&finestre};

    Lavoro()
    {
        l.contesto().impostaCartellaLavoro(dir.path().toStdString() + "/ponte.lav/");
        QDir().mkpath(QString::fromStdString(l.contesto().cartellaLavoro()));
        auto t = l.modello().tipologie.nuovoTipo();
        t->setId(1);
        t->setNome("Perm");
        t->tipo = CARICO_PERM;
        l.modello().tipologie.insertEl(std::move(t));
        for (const char *nome : {"G1", "G2", "Q\xE0"}) { // "Qà" in Windows-1252
            auto c = l.modello().condizioni.nuovaCondizione();
            c->setId(l.modello().condizioni.contaElementi() + 1);
            c->setNome(nome);
            c->nomeTipo = "Perm";
            l.modello().condizioni.insertEl(std::move(c));
        }
        l.modello().condizioni.assegnaTipologie();
        l.modello().combinazioni.setMetodo(STATI_LIMITE);
        {
            ParametriLavoro nuoviParametri = l.contesto().parametri();
            nuoviParametri.formulaSismica = 2;
            l.contesto().impostaParametri(nuoviParametri);
        }
        GestCombinazioni2 &slu = l.modello().combinazioni.slu();
        const Combinazione2 k = slu.combinazione(slu.inserisci(1));
        k.setCoeff(0, 1.3);
        k.setCoeff(1, 1.5);
    }
    std::string lavoro(const char *nome) const { return l.contesto().cartellaLavoro() + nome; }
    std::string file(const char *nome) const { return dir.path().toStdString() + "/" + nome; }
};

QString cella(TDlgValoriCaratt &d, int r, int c)
{
    QTableWidgetItem *i = d.AdvStringGrid1()->item(r, c);
    return i ? i->text().trimmed() : QString();
}
void scriviCella(TDlgValoriCaratt &d, int r, int c, const QString &t) { d.AdvStringGrid1()->item(r, c)->setText(t); }
void clicca(QDialog &d, const char *bottone) { d.findChild<QPushButton *>(bottone)->click(); }

// The values as the job holds them (accepted, or its "current.krt").
ValoriCaratteristici valoriDelLavoro(Lavoro &j)
{
    ValoriCaratteristici v;
    std::string errore;
    valoriLavoro(j.l.contesto(), j.l.modello().condizioni, v, errore);
    return v;
}

// What the job's save does with the values.
bool salvaValori(Lavoro &j)
{
    SalvataggioGruppo salvataggio(j.l.contesto().cartellaLavoro());
    if (!preparaSalvataggioValori(j.l.contesto(), j.l.modello().condizioni, salvataggio) || !salvataggio.conferma())
        return false;
    j.l.modello().condizioni.valoriSalvati();
    return true;
}

} // namespace

class TestTDlgValoriCaratt : public QObject
{
    Q_OBJECT
private slots:
    void opensWithDefaultsAndZeros()
    {
        Lavoro j;
        MessaggiRegistrati m;
        TDlgValoriCaratt d(nullptr, j.l);
        QCOMPARE(d.windowTitle(), QStringLiteral("Valori caratteristici"));
        QCOMPARE(d.EditDenom()->text(), QStringLiteral("Azioni caratteristiche"));
        QCOMPARE(d.EditNumCaratt()->text(), QStringLiteral("6"));
        QCOMPARE(d.EditNumSezioni()->text(), QStringLiteral("8"));
        QCOMPARE(d.EditNumDecimali()->text(), QStringLiteral("2"));
        QCOMPARE(d.EditElencoCar()->text(), QStringLiteral("N,Mx, My,Tx, Ty, Mt"));
        QTableWidget *g = d.AdvStringGrid1();
        QCOMPARE(g->rowCount(), 32);
        QCOMPARE(g->columnCount(), 8);
        QCOMPARE(cella(d, 0, 0), QStringLiteral("Condizione"));
        QCOMPARE(cella(d, 0, 3), QStringLiteral("Mx"));
        QCOMPARE(cella(d, 3, 0), QStringLiteral("Q\u00e0"));
        QCOMPARE(cella(d, 31, 1), QStringLiteral("8"));
        QCOMPARE(cella(d, 31, 7), QStringLiteral("0.00"));
        QCOMPARE(cella(d, 4, 2), QString()); // the separator row
        // Values are typed; names, section numbers and headers are not.
        QVERIFY(g->item(1, 2)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(g->item(1, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(g->item(0, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(g->item(4, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(m.messaggi.empty());
        QVERIFY(d.findChild<QPushButton *>("ButtonOk")->isDefault());
    }

    void okKeepsTheValuesWithTheJob()
    {
        Lavoro j;
        MessaggiRegistrati m;
        {
            TDlgValoriCaratt d(nullptr, j.l);
            scriviCella(d, 1, 2, QStringLiteral("12.5"));
            scriviCella(d, 7, 7, QStringLiteral("-3"));
            d.show();
            clicca(d, "ButtonOk");
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QVERIFY(j.l.contesto().isDirty());
        // Kept with the job, written with its save.
        QVERIFY(!QFile::exists(QString::fromStdString(j.lavoro("current.krt"))));
        QCOMPARE(valoriDelLavoro(j).valore(0, 0, 0), 12.5);
        QVERIFY(salvaValori(j));
        ValoriCaratteristici v;
        QVERIFY(leggiFileValoriCaratteristici(j.lavoro("current.krt"), v));
        QCOMPARE(leggiFile(j.lavoro("current.krt")).size(), std::size_t(1316 + 8 * 8 * 3 * 6));
        QCOMPARE(v.titolo, std::string("Azioni caratteristiche"));
        QCOMPARE(v.etichette, std::string("N,Mx, My,Tx, Ty, Mt"));
        QCOMPARE(v.numCondizioni, 3);
        QCOMPARE(v.valore(0, 0, 0), 12.5);
        QCOMPARE(v.valore(1, 2, 5), -3.0);
        // The next opening shows them.
        TDlgValoriCaratt d(nullptr, j.l);
        QCOMPARE(cella(d, 1, 2), QStringLiteral("12.50"));
        QCOMPARE(cella(d, 7, 7), QStringLiteral("-3.00"));
        QVERIFY(m.messaggi.empty());
    }

    void aTypedValueIsTheNumberUsedOrIsRefused()
    {
        Lavoro j;
        MessaggiRegistrati m;
        {
            TDlgValoriCaratt d(nullptr, j.l);
            // The grid shows what it holds, in its format.
            scriviCella(d, 1, 2, QStringLiteral("12.5"));
            QCOMPARE(cella(d, 1, 2), QStringLiteral("12.50"));
            QVERIFY(m.messaggi.empty());
            // Decimal commas, thousands points, words: refused on the spot,
            // the cell keeps its value.
            for (const QString &t : {QStringLiteral("12,5"), QStringLiteral("1.000,5"), QStringLiteral("abc")}) {
                m.svuota();
                scriviCella(d, 1, 2, t);
                QCOMPARE(cella(d, 1, 2), QStringLiteral("12.50"));
                QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
                QVERIFY(m.contiene("Il valore \"" + t.toStdString() +
                                   "\" della colonna 1 (N), condizione G1, sezione 1, non \xC3\xA8 un numero valido: i "
                                   "decimali si separano con il punto"));
            }
            // Typed as a user types: the editor, then Enter.
            QTableWidget *g = d.AdvStringGrid1();
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            g->setFocus();
            g->setCurrentCell(2, 3);
            m.svuota();
            QTest::keyClick(g, Qt::Key_F2);
            QLineEdit *editor = g->findChild<QLineEdit *>();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("3,75"));
            QTest::keyClick(editor, Qt::Key_Return);
            // The view commits the edit from its event loop.
            QTRY_COMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
            QCOMPARE(cella(d, 2, 3), QStringLiteral("0.00"));
            QVERIFY(d.isVisible());
            clicca(d, "ButtonOk");
        }
        // What the job keeps is what the grid showed.
        const ValoriCaratteristici v = valoriDelLavoro(j);
        QCOMPARE(v.valore(0, 0, 0), 12.5);
        QCOMPARE(v.valore(0, 1, 1), 0.0);
    }

    void tabGoesFromValueToValue()
    {
        Lavoro j;
        MessaggiRegistrati m;
        TDlgValoriCaratt d(nullptr, j.l);
        d.EditNumCaratt()->setText(QStringLiteral("2"));
        d.EditNumSezioni()->setText(QStringLiteral("2"));
        clicca(d, "ButtonApplica");
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTableWidget *g = d.AdvStringGrid1();
        // From the labels' button Tab enters the grid at the first value.
        d.findChild<QPushButton *>("ButtonApplica")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g);
        auto posto = [&] { return QPoint(g->currentColumn(), g->currentRow()); };
        QCOMPARE(posto(), QPoint(2, 1));
        // Along the row, on to the next condition's values, over the
        // separator row to the next section, never to a name or a section
        // number.
        const QPoint avanti[] = {{3, 1}, {2, 2}, {3, 2}, {2, 3}, {3, 3}, {2, 5}, {3, 5}};
        for (const QPoint &atteso : avanti) {
            QTest::keyClick(g, Qt::Key_Tab);
            QCOMPARE(posto(), atteso);
        }
        QTest::keyClick(g, Qt::Key_Backtab);
        QCOMPARE(posto(), QPoint(2, 5));
        QTest::keyClick(g, Qt::Key_Backtab);
        QCOMPARE(posto(), QPoint(3, 3));
        // Tab in an open edit commits it and selects the next value, without
        // opening its editor.
        QTest::keyClick(g, Qt::Key_F2);
        QLineEdit *editor = g->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("2.5"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QTRY_COMPARE(cella(d, 3, 3), QStringLiteral("2.50"));
        QCOMPARE(posto(), QPoint(2, 5));
        QCOMPARE(QApplication::focusWidget(), g);
        // Past the last value Tab leaves the grid.
        g->setCurrentCell(g->rowCount() - 1, 3);
        QTest::keyClick(g, Qt::Key_Tab);
        QVERIFY(d.isVisible());
        QCOMPARE(QApplication::focusWidget(), d.findChild<QPushButton *>("ButtonApplicaCombi"));
        QVERIFY(m.messaggi.empty());
    }

    // Typed as in a spreadsheet: Tab and Enter select the next value, a
    // click on it changes nothing, and what is typed replaces its content.
    // Editing the text a cell holds takes F2 or a double-click.
    void whatIsTypedIsTheNumberUsed()
    {
        Lavoro j;
        MessaggiRegistrati m;
        TDlgValoriCaratt d(nullptr, j.l);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTableWidget *g = d.AdvStringGrid1();
        g->setFocus();
        g->setCurrentCell(1, 2);
        auto posto = [&] { return QPoint(g->currentColumn(), g->currentRow()); };
        // The click of a user on the cell he means to type in: it lands on
        // whatever the cell shows, an editor included.
        auto clicSu = [&](int r, int c, bool doppio = false) {
            const QPoint p = g->visualRect(g->model()->index(r, c)).center();
            QWidget *sotto = g->viewport()->childAt(p);
            QWidget *w = sotto ? sotto : g->viewport();
            const QPoint qui = w->mapFrom(g->viewport(), p);
            // A widget's double click comes after the press and release
            // of its first click.
            QTest::mouseClick(w, Qt::LeftButton, {}, qui);
            if (doppio)
                QTest::mouseDClick(w, Qt::LeftButton, {}, qui);
        };
        auto digita = [&](const QString &testo) {
            for (const QChar ch : testo)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        };
        auto tasto = [&](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };

        digita(QStringLiteral("1"));
        tasto(Qt::Key_Tab);
        QTRY_COMPARE(cella(d, 1, 2), QStringLiteral("1.00"));
        QCOMPARE(posto(), QPoint(3, 1));
        clicSu(1, 3);
        digita(QStringLiteral("5"));
        tasto(Qt::Key_Tab);
        QTRY_COMPARE(cella(d, 1, 3), QStringLiteral("5.00")); // never 0.005
        QCOMPARE(d.valori().numero(1, 3), 5.0);
        QCOMPARE(posto(), QPoint(4, 1));
        clicSu(1, 4);
        digita(QStringLiteral("-310.50"));
        tasto(Qt::Key_Tab);
        QTRY_COMPARE(cella(d, 1, 4), QStringLiteral("-310.50")); // never "0.00-310.50"
        QVERIFY(m.messaggi.empty());
        // Enter commits and selects the value below it.
        digita(QStringLiteral("7"));
        tasto(Qt::Key_Return);
        QTRY_COMPARE(cella(d, 1, 5), QStringLiteral("7.00"));
        QCOMPARE(posto(), QPoint(5, 2));
        QVERIFY(d.isVisible());
        // Typing replaces the text however the cell was reached, a click
        // included.
        clicSu(1, 5);
        QCOMPARE(posto(), QPoint(5, 1));
        digita(QStringLiteral("8"));
        tasto(Qt::Key_Tab);
        QTRY_COMPARE(cella(d, 1, 5), QStringLiteral("8.00"));
        // A double-click edits the text the cell holds: the user sees it
        // whole, selected, and places the cursor where he wants.
        clicSu(1, 2, true);
        QLineEdit *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("1.00"));
        QCOMPARE(editor->selectedText(), QStringLiteral("1.00"));
        tasto(Qt::Key_End);
        digita(QStringLiteral("25"));
        tasto(Qt::Key_Tab);
        QTRY_COMPARE(cella(d, 1, 2), QStringLiteral("1.0025"));
        // And so does F2.
        g->setCurrentCell(2, 2);
        tasto(Qt::Key_F2);
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->selectedText(), QStringLiteral("0.00"));
        tasto(Qt::Key_Home);
        digita(QStringLiteral("3"));
        tasto(Qt::Key_Tab);
        QTRY_COMPARE(cella(d, 2, 2), QStringLiteral("30.00"));
        QVERIFY(m.messaggi.empty());
        m.rispondi(IDYES);
        d.reject();
    }

    void reopensWhereItWasClosed()
    {
        Lavoro j;
        MessaggiRegistrati m;
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect posto(schermo.x() + 90, schermo.y() + 175, 640, 420);
        scriviPosizioneDlg(posto.y(), posto.x(), posto.height(), posto.width(), "DLGVALCAR");
        for (int volta = 1; volta <= 6; ++volta) {
            TDlgValoriCaratt d(nullptr, j.l);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.geometry(), posto);
            clicca(d, volta % 2 ? "ButtonOk" : "ButtonCancel");
        }
    }

    void cancelKeepsThePreviousValues()
    {
        Lavoro j;
        MessaggiRegistrati m;
        {
            TDlgValoriCaratt d(nullptr, j.l);
            scriviCella(d, 1, 2, QStringLiteral("7"));
            clicca(d, "ButtonOk");
        }
        j.l.contesto().clearDirty();
        QVERIFY(salvaValori(j));
        const std::string prima = leggiFile(j.lavoro("current.krt"));
        TDlgValoriCaratt d(nullptr, j.l);
        m.rispondi(IDYES);
        clicca(d, "ButtonAzzera");
        QVERIFY(m.contiene("Vuoi eliminare tutti i valori caratteristici?"));
        QCOMPARE(cella(d, 1, 2), QStringLiteral("0.00"));
        m.rispondi(IDYES); // "Vuoi abbandonare le modifiche?"
        clicca(d, "ButtonCancel");
        QVERIFY(m.contiene("Vuoi abbandonare le modifiche?"));
        QCOMPARE(leggiFile(j.lavoro("current.krt")), prima);
        QCOMPARE(valoriDelLavoro(j).valore(0, 0, 0), 7.0);
        QVERIFY(!j.l.contesto().isDirty());
    }

    // The values are written by the job's save: one that cannot write them
    // fails and keeps them waiting, with the job still modified.
    void aSaveThatCannotWriteKeepsTheValuesWaiting()
    {
        Lavoro j;
        MessaggiRegistrati m;
        {
            TDlgValoriCaratt d(nullptr, j.l);
            scriviCella(d, 1, 2, QStringLiteral("7"));
            d.show();
            clicca(d, "ButtonOk");
            QVERIFY(!d.isVisible());
        }
        const std::string cartella = j.l.contesto().cartellaLavoro();
        j.l.contesto().impostaCartellaLavoro(j.file("manca/"));
        QVERIFY(!salvaValori(j));
        QVERIFY(j.l.modello().condizioni.valoriInAttesa());
        QVERIFY(j.l.contesto().modificato());
        j.l.contesto().impostaCartellaLavoro(cartella);
        QVERIFY(salvaValori(j));
        ValoriCaratteristici v;
        QVERIFY(leggiFileValoriCaratteristici(j.lavoro("current.krt"), v));
        QCOMPARE(v.valore(0, 0, 0), 7.0);
    }

    // Esc (no cell being edited), Annulla or the close box with changes ask
    // before the typed values go; with none the dialog closes at once.
    void escAsksBeforeTypedValuesGo()
    {
        Lavoro j;
        MessaggiRegistrati m;
        {
            TDlgValoriCaratt d(nullptr, j.l);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
            QVERIFY(m.messaggi.empty());
        }
        TDlgValoriCaratt d(nullptr, j.l);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        scriviCella(d, 1, 2, QStringLiteral("12.5"));
        scriviCella(d, 2, 3, QStringLiteral("4"));
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(m.contiene("Vuoi abbandonare le modifiche?"));
        QVERIFY(d.isVisible());
        QCOMPARE(cella(d, 1, 2), QStringLiteral("12.50"));
        m.svuota();
        d.close(); // the close box asks too
        QVERIFY(m.contiene("Vuoi abbandonare le modifiche?"));
        QVERIFY(d.isVisible());
        // A field changed is a change as well.
        scriviCella(d, 1, 2, QStringLiteral("0"));
        scriviCella(d, 2, 3, QStringLiteral("0"));
        d.EditDenom()->setText(QStringLiteral("Travi"));
        m.svuota();
        m.rispondi(IDYES);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(m.contiene("Vuoi abbandonare le modifiche?"));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!j.l.modello().condizioni.valoriInAttesa());
        QVERIFY(!j.l.contesto().isDirty());
    }

    // A "current.krt" that cannot be read opens as zeros but is never
    // written over as zeros: OK without a change leaves it as it is; values
    // given in its place are saved beside a copy of it.
    void aDamagedCurrentFileIsNeverReplacedByZeros()
    {
        Lavoro j;
        MessaggiRegistrati m;
        const std::string danneggiato = std::string(1316 + 4, '\0')
                                            .replace(1300, 4, "\x01\0\0\0", 4)
                                            .replace(1304, 4, "\x01\0\0\0", 4)
                                            .replace(1308, 4, "\x03\0\0\0", 4);
        scriviFile(j.lavoro("current.krt"), danneggiato);
        {
            TDlgValoriCaratt d(nullptr, j.l);
            QVERIFY(m.contiene("non contiene valori caratteristici validi"));
            QVERIFY(m.contiene(j.lavoro("current.krt.danneggiato")));
            d.show();
            clicca(d, "ButtonOk");
            QVERIFY(!d.isVisible());
        }
        QVERIFY(!j.l.modello().condizioni.valoriInAttesa());
        QVERIFY(!j.l.contesto().isDirty());
        QVERIFY(salvaValori(j));
        QCOMPARE(leggiFile(j.lavoro("current.krt")), danneggiato);
        {
            TDlgValoriCaratt d(nullptr, j.l);
            scriviCella(d, 1, 2, QStringLiteral("3"));
            d.show();
            clicca(d, "ButtonOk");
        }
        QVERIFY(salvaValori(j));
        QCOMPARE(leggiFile(j.lavoro("current.krt.danneggiato")), danneggiato);
        ValoriCaratteristici v;
        QVERIFY(leggiFileValoriCaratteristici(j.lavoro("current.krt"), v));
        QCOMPARE(v.valore(0, 0, 0), 3.0);
    }

    // A file of more sections than the field lets the user type (written
    // by older versions) is read whole and kept whole by OK.
    void aFileOfMoreSectionsThanTheFieldTakesIsKept()
    {
        Lavoro j;
        MessaggiRegistrati m;
        ValoriCaratteristici v;
        v.titolo = "Molte";
        v.etichette = "N";
        v.numCaratt = 1;
        v.numSezioni = 1200;
        v.numCondizioni = 3;
        v.numDecimali = 2;
        v.dimensiona();
        v.valore(1199, 2, 0) = 8.5;
        QVERIFY(scriviFileValoriCaratteristici(j.lavoro("current.krt"), v));
        TDlgValoriCaratt d(nullptr, j.l);
        QVERIFY(m.messaggi.empty());
        QCOMPARE(d.EditNumSezioni()->text(), QStringLiteral("1200"));
        QCOMPARE(cella(d, 4 * 1199 + 3, 2), QStringLiteral("8.50"));
        scriviCella(d, 1, 2, QStringLiteral("1"));
        d.show();
        clicca(d, "ButtonOk");
        QVERIFY(!d.isVisible());
        QVERIFY(m.messaggi.empty());
        const ValoriCaratteristici letti = valoriDelLavoro(j);
        QCOMPARE(letti.numSezioni, 1200);
        QCOMPARE(letti.valore(1199, 2, 0), 8.5);
        QCOMPARE(letti.valore(0, 0, 0), 1.0);
    }

    // "A&pplica" keeps the values of the sections and columns that stay,
    // and asks before a typed value goes.
    void applyRebuildsFromTheFields()
    {
        Lavoro j;
        MessaggiRegistrati m;
        TDlgValoriCaratt d(nullptr, j.l);
        scriviCella(d, 1, 2, QStringLiteral("5"));
        scriviCella(d, 1, 3, QStringLiteral("1.2345"));
        d.EditNumCaratt()->setText(QStringLiteral("2"));
        d.EditNumSezioni()->setText(QStringLiteral("1"));
        d.EditNumDecimali()->setText(QStringLiteral("3"));
        d.EditElencoCar()->setText(QStringLiteral("N,,Mx;  My"));
        clicca(d, "ButtonApplica");
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(0)); // only zeros went
        QCOMPARE(d.AdvStringGrid1()->rowCount(), 4);
        QCOMPARE(d.AdvStringGrid1()->columnCount(), 4);
        QCOMPARE(cella(d, 0, 3), QStringLiteral("Mx"));
        QCOMPARE(cella(d, 1, 2), QStringLiteral("5.000"));
        QCOMPARE(cella(d, 1, 3), QStringLiteral("1.2345")); // three decimals would change it
        // One more section: the values stay, the new ones are 0.
        d.EditNumSezioni()->setText(QStringLiteral("2"));
        clicca(d, "ButtonApplica");
        QCOMPARE(d.AdvStringGrid1()->rowCount(), 8);
        QCOMPARE(cella(d, 1, 2), QStringLiteral("5.000"));
        QCOMPARE(cella(d, 5, 2), QStringLiteral("0.000"));
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(0));
        // A section with a typed value would go: the question; No keeps all.
        scriviCella(d, 5, 2, QStringLiteral("7"));
        d.EditNumSezioni()->setText(QStringLiteral("1"));
        m.rispondi(IDNO);
        clicca(d, "ButtonApplica");
        QVERIFY(m.contiene("Verranno eliminati eventuali dati presenti. Vuoi continuare?"));
        QCOMPARE(d.AdvStringGrid1()->rowCount(), 8);
        QCOMPARE(cella(d, 5, 2), QStringLiteral("7.000"));
        m.rispondi(IDYES);
        clicca(d, "ButtonApplica");
        QCOMPARE(d.AdvStringGrid1()->rowCount(), 4);
        QCOMPARE(cella(d, 1, 2), QStringLiteral("5.000"));
        // Numbers outside their limits are refused and change nothing.
        d.EditNumCaratt()->setText(QStringLiteral("0"));
        clicca(d, "ButtonApplica");
        QVERIFY(m.contiene("Il numero di valori caratteristici deve essere compreso tra 1 e 50."));
        QCOMPARE(d.AdvStringGrid1()->columnCount(), 4);
    }

    void savedFilesOpenAgain()
    {
        Lavoro j;
        MessaggiRegistrati m;
        TDlgValoriCaratt d(nullptr, j.l);
        d.EditDenom()->setText(QStringLiteral("Trave \u00e0 sbalzo"));
        scriviCella(d, 2, 3, QStringLiteral("4.25"));
        j.finestre.fileDaSalvare.push_back(j.file("trave.krt"));
        clicca(d, "ButtonSalvaCaratt");
        QCOMPARE(j.finestre.salvataggi.size(), std::size_t(1));
        const SceltaFile &s = j.finestre.salvataggi[0];
        QCOMPARE(s.titolo, std::string("Salva grandezze caratteristiche"));
        QCOMPARE(s.estensione, std::string("krt"));
        QCOMPARE(s.descrizioneFiltro, std::string("Valori caratteristici (*.krt)"));
        QCOMPARE(s.maschera, std::string("*.KRT"));
        // The folder last chosen, not the work folder.
        QCOMPARE(s.cartellaIniziale, std::string());
        ValoriCaratteristici v;
        QVERIFY(leggiFileValoriCaratteristici(j.file("trave.krt"), v));
        QCOMPARE(v.titolo, std::string("Trave \xE0 sbalzo"));

        // Opening: the question, zeros at once, then the file.
        d.EditDenom()->setText(QStringLiteral("altro"));
        d.EditNumSezioni()->setText(QStringLiteral("2"));
        clicca(d, "ButtonApplica");
        m.rispondi(IDYES);
        j.finestre.fileDaAprire.push_back(j.file("trave.krt"));
        clicca(d, "ButtonApriCaratt");
        QVERIFY(m.contiene("Verranno eliminati eventuali dati presenti. Vuoi continuare?"));
        QCOMPARE(j.finestre.aperture.back().cartellaIniziale, std::string());
        QCOMPARE(d.EditDenom()->text(), QStringLiteral("Trave \u00e0 sbalzo"));
        QCOMPARE(d.EditNumSezioni()->text(), QStringLiteral("8"));
        QCOMPARE(cella(d, 2, 3), QStringLiteral("4.25"));
        // No: nothing changes.
        scriviCella(d, 2, 3, QStringLiteral("9"));
        m.rispondi(IDNO);
        clicca(d, "ButtonApriCaratt");
        QCOMPARE(cella(d, 2, 3), QStringLiteral("9.00"));
        // Yes, then Cancel in the file dialog: the values stay.
        m.rispondi(IDYES);
        clicca(d, "ButtonApriCaratt");
        QCOMPARE(cella(d, 2, 3), QStringLiteral("9.00"));
    }

    void filesOfAnotherJobOrDamaged()
    {
        Lavoro j;
        MessaggiRegistrati m;
        // Written for two conditions.
        ValoriCaratteristici v;
        v.titolo = "Due";
        v.numCaratt = 1;
        v.numSezioni = 2;
        v.numCondizioni = 2;
        v.numDecimali = 1;
        v.dimensiona();
        v.valore(1, 1, 0) = 6;
        QVERIFY(scriviFileValoriCaratteristici(j.lavoro("current.krt"), v));
        {
            TDlgValoriCaratt d(nullptr, j.l);
            QVERIFY(m.contiene("Il numero di condizioni lette non coincide con quelle del lavoro corrente."));
            QCOMPARE(cella(d, 6, 2), QStringLiteral("6.0"));
            QCOMPARE(cella(d, 7, 2), QString()); // the third condition: nothing read
        }
        // A file holding the values of three conditions, announced as two,
        // is damaged: told, never cut to the conditions it announces.
        {
            ValoriCaratteristici tre;
            tre.numCaratt = 1;
            tre.numSezioni = 2;
            tre.numCondizioni = 3;
            tre.numDecimali = 1;
            tre.dimensiona();
            for (std::size_t k = 0; k < tre.valori.size(); ++k)
                tre.valori[k] = double(k + 1);
            std::string dati;
            QVERIFY(scriviValoriCaratteristici(tre, dati));
            dati.replace(1308, 4, "\x02\0\0\0", 4);
            scriviFile(j.lavoro("current.krt"), dati);
            m.svuota();
            TDlgValoriCaratt d(nullptr, j.l);
            QVERIFY(m.contiene("non contiene valori caratteristici validi: il file \xC3\xA8 lungo 1364 byte, ma i numeri "
                               "che annuncia (sezioni 2, condizioni 2, valori 1) ne occupano 1348: il file \xC3\xA8 "
                               "danneggiato"));
            QVERIFY(!m.contiene("Il numero di condizioni lette non coincide"));
            QCOMPARE(cella(d, 1, 2), QStringLiteral("0.00"));
            QCOMPARE(cella(d, 5, 2), QStringLiteral("0.00"));
            QCOMPARE(leggiFile(j.lavoro("current.krt")), dati); // left as it is
            // Opened as a .krt file, the same.
            m.svuota();
            QCOMPARE(d.apriCaratt(j.lavoro("current.krt")), 0);
            QVERIFY(m.contiene("il file \xC3\xA8 danneggiato"));
            QCOMPARE(cella(d, 5, 2), QStringLiteral("0.00"));
            d.reject();
        }
        // A damaged "current.krt" is told, not silently taken for zeros.
        m.svuota();
        scriviFile(j.lavoro("current.krt"), std::string(1316 + 4, '\0').replace(1300, 4, "\x01\0\0\0", 4)
                                                .replace(1304, 4, "\x01\0\0\0", 4)
                                                .replace(1308, 4, "\x03\0\0\0", 4));
        TDlgValoriCaratt d(nullptr, j.l);
        QVERIFY(m.contiene("non contiene valori caratteristici validi"));
        QCOMPARE(cella(d, 1, 2), QStringLiteral("0.00"));
    }

    void importFromText()
    {
        Lavoro j;
        MessaggiRegistrati m;
        TDlgValoriCaratt d(nullptr, j.l);
        d.EditNumCaratt()->setText(QStringLiteral("3"));
        d.EditNumSezioni()->setText(QStringLiteral("2"));
        clicca(d, "ButtonApplica");
        scriviFile(j.file("valori.txt"), "1.5;2 3\r\n4 5 6\r\n7 8 9\r\n\r\n1 1 1\r\n2 2 2\r\n3 3 3");
        m.rispondi(IDYES);
        j.finestre.fileDaAprire.push_back(j.file("valori.txt"));
        clicca(d, "ButtonImpDaFile");
        QCOMPARE(j.finestre.aperture.back().titolo, std::string("Importa da file"));
        QCOMPARE(cella(d, 1, 2), QStringLiteral("1.50"));
        QCOMPARE(cella(d, 1, 4), QStringLiteral("3.00"));
        QCOMPARE(cella(d, 3, 3), QStringLiteral("8.00"));
        QCOMPARE(cella(d, 7, 4), QStringLiteral("3.00")); // the last line without a line break
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1)); // the question only
        // A file that is not there: told.
        m.rispondi(IDYES);
        j.finestre.fileDaAprire.push_back(j.file("manca.txt"));
        clicca(d, "ButtonImpDaFile");
        QVERIFY(m.contiene("Impossibile aprire il file: " + j.file("manca.txt")));
        QCOMPARE(cella(d, 1, 2), QStringLiteral("1.50")); // and the values stay
        // A file with an invalid number imports nothing and leaves them too.
        scriviFile(j.file("virgola.txt"), "12,50 1 1\r\n4 5 6\r\n7 8 9\r\n\r\n1 1 1\r\n2 2 2\r\n3 3 3");
        m.rispondi(IDYES);
        j.finestre.fileDaAprire.push_back(j.file("virgola.txt"));
        clicca(d, "ButtonImpDaFile");
        QVERIFY(m.contiene("12,50"));
        QCOMPARE(cella(d, 1, 2), QStringLiteral("1.50"));
        QCOMPARE(cella(d, 7, 4), QStringLiteral("3.00"));
        // So does a word among the numbers, and a line short of a value:
        // no value moves to another column, none is made up.
        const struct
        {
            const char *testo;
            const char *messaggio;
        } rifiutati[] = {
            {"1 INF 2 3\r\n4 5 6\r\n7 8 9\r\n\r\n1 1 1\r\n2 2 2\r\n3 3 3",
             "Il valore 'INF' da importare non \xC3\xA8 valido."},
            {"1 2 3\r\n4 5 6\r\n7 8 9\r\n\r\n1 1 1\r\n22 2\r\n3 3 3",
             "Numeri nella riga 6 del file di importazione: 2. Ne servono 3"},
        };
        for (const auto &r : rifiutati) {
            m.svuota();
            scriviFile(j.file("rifiutato.txt"), r.testo);
            m.rispondi(IDYES);
            j.finestre.fileDaAprire.push_back(j.file("rifiutato.txt"));
            clicca(d, "ButtonImpDaFile");
            QVERIFY2(m.contiene(r.messaggio), r.testo);
            QCOMPARE(cella(d, 1, 2), QStringLiteral("1.50"));
            QCOMPARE(cella(d, 1, 3), QStringLiteral("2.00"));
            QCOMPARE(cella(d, 6, 4), QStringLiteral("2.00"));
        }
    }

    void multiplyingTheCurrentColumn()
    {
        Lavoro j;
        MessaggiRegistrati m;
        TDlgValoriCaratt d(nullptr, j.l);
        scriviCella(d, 1, 3, QStringLiteral("2.5"));
        scriviCella(d, 5, 3, QStringLiteral("-1"));
        d.AdvStringGrid1()->setCurrentCell(2, 3);
        suModale<TDlgInsReal3>([](TDlgInsReal3 *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Moltiplica colonna"));
            QCOMPARE(f->EditReal()->text(), QStringLiteral("1.00"));
            f->EditReal()->setText(QStringLiteral("-2"));
            f->findChild<QPushButton *>("ButtonOk")->click();
        });
        clicca(d, "ButtonMoltCol");
        QCOMPARE(cella(d, 1, 3), QStringLiteral("-5.00"));
        QCOMPARE(cella(d, 5, 3), QStringLiteral("2.00"));
        QCOMPARE(cella(d, 1, 2), QStringLiteral("0.00"));
        // On the names' column nothing changes.
        d.AdvStringGrid1()->setCurrentCell(1, 0);
        suModale<TDlgInsReal3>([](TDlgInsReal3 *f) {
            f->EditReal()->setText(QStringLiteral("3"));
            f->findChild<QPushButton *>("ButtonOk")->click();
        });
        clicca(d, "ButtonMoltCol");
        QCOMPARE(cella(d, 1, 3), QStringLiteral("-5.00"));
    }

    void creatingTheCombinationsWritesTheAppliedFile()
    {
        Lavoro j;
        MessaggiRegistrati m;
        TDlgValoriCaratt d(nullptr, j.l);
        d.EditNumSezioni()->setText(QStringLiteral("2"));
        clicca(d, "ButtonApplica");
        scriviCella(d, 1, 2, QStringLiteral("10"));
        scriviCella(d, 2, 2, QStringLiteral("20"));
        scriviCella(d, 6, 2, QStringLiteral("1"));
        QString mostrato;
        suModale<TDlgCombiApplicate>([&](TDlgCombiApplicate *a) {
            mostrato = a->griglia(0)->model()->index(1, 2).data().toString() + " " +
                       a->griglia(0)->model()->index(3, 2).data().toString();
            a->close(); // the close box
        });
        clicca(d, "ButtonApplicaCombi");
        QCOMPARE(mostrato, QStringLiteral("43.00 1.50"));
        CombinazioniApplicate c;
        QVERIFY(leggiFileCombinazioniApplicate(j.lavoro("combapplicate.int"), c));
        QCOMPARE(c.numCaratt, 6);
        QCOMPARE(c.numSezioni, 2);
        QCOMPARE(c.blocchi.size(), std::size_t(6));
        QCOMPARE(c.valore(0, 0, 0, 0), 43.0);
        QCOMPARE(c.valore(0, 1, 0, 0), 1.5);
        // "current.krt" is written only by the job's save.
        QVERIFY(!QFile::exists(QString::fromStdString(j.lavoro("current.krt"))));
        m.rispondi(IDYES);
        d.reject();
    }
};

QTEST_MAIN(TestTDlgValoriCaratt)
#include "tst_TDlgValoriCaratt.moc"
