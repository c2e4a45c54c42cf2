// The load-type archive manager: its buttons in each mode, the grid, the
// commands reached from the buttons (the one-type editor through the
// model's hook), the file commands, the modal results and the undo copy.
#include "base/gui/ProfiloIni.h"
#include "editors/ArchivioDiProva.h"
#include "editors/gui/EditoriArchivio.h"
#include "editors/gui/TDlgArchiviNew.h"
#include "editors/gui/TDlgTipoCondiz.h"
#include "platform/gui/Lancio.h"
#include "support/DialoghiArchivioFinti.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/Figlio.h"
#include "support/gui/FileProva.h"
#include "support/gui/SuModale.h"

#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

namespace {

// Short for figlio<QPushButton>, finding a button by object name inside w.
QPushButton *bottone(QWidget *w, const char *nome) { return figlio<QPushButton>(w, nome); }

using Nomi = std::vector<std::string>;

// A job in a temporary folder with work folder lavoro.lav/ and library folder Library/, an archive
// of load types built from nomi, each described as descr and its name, fake archive dialogs and
// recorded messages.
struct Lavoro
{
    QTemporaryDir dir;
    ContestoLavoro contesto;
    // Declared after contesto, which it is built from.
    GestTipoCondiz tipi{contesto};
    // Supplies the names and files the archive dialogs would ask for; the tests fill nomi,
    // fileDaAprire and fileDaSalvare, and read chiamate.
    DialoghiArchivioFinti dialoghi;
    // Records the messages shown; rispondi gives the answer for a confirmation, as IDYES before a
    // deletion.
    MessaggiRegistrati m;

    explicit Lavoro(const Nomi &nomi = {})
    {
        const std::string base = dir.path().toStdString() + "/";
        contesto.impostaCartellaLavoro(base + "lavoro.lav/");
        contesto.impostaCartellaLibreria(base + "Library/");
        // Both folders must exist on disk: the undo copy is written in the first, archive files in
        // the second.
        QDir().mkpath(QString::fromStdString(contesto.cartellaLavoro()));
        QDir().mkpath(QString::fromStdString(contesto.cartellaLibreria()));
        // Types are added in the order given and numbered from 1, as the undo copy's records show.
        for (const std::string &n : nomi)
            aggiungiTipo(tipi, n, "descr " + n);
        // The one-type editor through the model's hook, as the program installs it.
        installaEditoriArchivio(tipi, nullptr, [this]() -> DialoghiArchivio & { return dialoghi; });
    }
    // Removes the hooks installed in the constructor, whose lambda captures this, before the
    // members are destroyed.
    ~Lavoro() { rimuoviEditoriArchivio(tipi); }
    // The undo copy a manager writes in the work folder when it opens and deletes when it goes.
    std::string copia() const { return contesto.cartellaLavoro() + "ArchivioPrec.tcd"; }
    std::string libreria(const char *n) const { return contesto.cartellaLibreria() + n; }
};

// Cells with no item read as an empty string, so empty rows compare equal to QString().
QString cella(TDlgArchiviNew &d, int r, int c)
{
    const QTableWidgetItem *i = d.griglia()->item(r, c);
    return i ? i->text() : QString();
}

// Selects the cells from (r1, c1) to (r2, c2).
void selezionaCelle(TDlgArchiviNew &d, int r1, int c1, int r2, int c2)
{
    QTableWidget *g = d.griglia();
    g->clearSelection();
    // One rectangle, corners included; archive types start at row 1, row 0 being the heading.
    g->setRangeSelected(QTableWidgetSelectionRange(r1, c1, r2, c2), true);
}

} // namespace

class TestTDlgArchiviNew : public QObject
{
    Q_OBJECT
private slots:
    void theManagerShowsTheArchive()
    {
        Lavoro l({"G1", "Qab"});
        // Set before the manager opens, to show that outside select mode it is reset.
        l.tipi.impostaNomeCorrente("Qab");
        {
            // Arguments after the dialogs: select mode, back button, hidden file buttons, all off
            // here. The inner braces end the manager before the check below that its undo copy is
            // gone.
            TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
            QCOMPARE(d.windowTitle(), QStringLiteral("Archivio Tipologie di carico e coefficienti combinazioni"));
            QCOMPARE(figlio<QLabel>(&d, "Label1")->text(),
                     QStringLiteral("Selezionare una riga, poi premere un pulsante sulla destra."));
            QCOMPARE(bottone(&d, "ButtonNew")->text(), QStringLiteral("&Nuovo"));
            QCOMPARE(bottone(&d, "ButtonModNome")->text(), QStringLiteral("&Rinomina"));
            QCOMPARE(bottone(&d, "ButtonAnnullaModifiche")->text(), QStringLiteral("Annulla &modifiche"));
            QCOMPARE(bottone(&d, "ButtonChiudi")->text(), QStringLiteral("&Chiudi"));
            QCOMPARE(bottone(&d, "ButtonHelp")->text(), QStringLiteral("&?"));
            for (const char *n : {"ButtonChiudi", "ButtonNew", "ButtonImp", "ButtonEsp", "Panel1", "ButtonHelp"})
                QVERIFY2(visibile(&d, n), n);
            for (const char *n : {"ButtonSelez", "ButtonCancel", "ButtonIndietro", "LabelTipoTabella",
                                  "ComboBoxTipoTabella"})
                QVERIFY2(!visibile(&d, n), n);
            // Outside select mode the current name starts empty.
            QCOMPARE(l.tipi.nomeCorrente(), std::string());
            // One row per load type under the heading row.
            QCOMPARE(d.griglia()->rowCount(), 3);
            // Row 0 is the heading, rows 1 and 2 are G1 and Qab, across 15 columns.
            QCOMPARE(d.griglia()->columnCount(), 15);
            QCOMPARE(cella(d, 1, 0), QStringLiteral("G1"));
            QCOMPARE(cella(d, 2, 1), QStringLiteral("descr Qab"));
            const int px = QFontInfo(d.griglia()->font()).pixelSize();
            // Row heights follow the font: a 13-pixel font gives 22 for data rows and 43 for the
            // heading.
            QCOMPARE(d.griglia()->rowHeight(1), px + 9);
            QCOMPARE(d.griglia()->rowHeight(0), px + 30);
            // The undo copy is written with the manager...
            QCOMPARE(leggiFile(l.copia()), recordTipo(1, "G1", "descr G1") + recordTipo(2, "Qab", "descr Qab"));
        }
        // ... and deleted with it.
        QVERIFY(!esisteFile(l.copia()));
    }

    void anEmptyArchiveShowsOneEmptyRow()
    {
        Lavoro l;
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        QCOMPARE(d.griglia()->rowCount(), 2);
        // The single data row is blank.
        QCOMPARE(cella(d, 1, 0), QString());
        // Modify on that row acts as New, through the one-type editor.
        suModale<TDlgTipoCondiz>([](TDlgTipoCondiz *e) {
            // The name field is editable, as for a new type.
            QVERIFY(e->EditNome()->isEnabled());
            e->EditNome()->setText(QStringLiteral("G1"));
            bottone(e, "ButtonOk")->click();
        });
        bottone(&d, "ButtonMod")->click();
        QCOMPARE(nomiLista(l.tipi), Nomi{"G1"});
        QCOMPARE(cella(d, 1, 0), QStringLiteral("G1"));
        // Adding a type marks the job as changed.
        QVERIFY(l.contesto.isDirty());
    }

    void newGoesAfterTheSelectedRow()
    {
        Lavoro l({"A", "B", "C"});
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        // Any cells of row 2 select type B; the new type goes right after it.
        selezionaCelle(d, 2, 3, 2, 5);
        suModale<TDlgTipoCondiz>([](TDlgTipoCondiz *e) {
            e->EditNome()->setText(QStringLiteral("X"));
            figlio<QLineEdit>(e, "EditDescr")->setText(QStringLiteral("nuovo"));
            bottone(e, "ButtonOk")->click();
        });
        bottone(&d, "ButtonNew")->click();
        QCOMPARE(nomiLista(l.tipi), (Nomi{"A", "B", "X", "C"}));
        QCOMPARE(cella(d, 3, 0), QStringLiteral("X"));
        QCOMPARE(cella(d, 3, 1), QStringLiteral("nuovo"));
        // X, now third in the list, has id 3.
        QCOMPARE(l.tipi.cercaTipo("X")->id(), 3);
    }

    void deleteTakesEveryRowOfARangeSelection()
    {
        Lavoro l({"A", "B", "C", "D"});
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        // Rows 2 and 3 (B and C) across columns 1 to 4: both whole types go, not only the cells.
        selezionaCelle(d, 2, 1, 3, 4);
        // The confirmation is answered Yes in advance.
        l.m.rispondi(IDYES);
        bottone(&d, "ButtonElim")->click();
        QCOMPARE(nomiLista(l.tipi), (Nomi{"A", "D"}));
        QCOMPARE(d.griglia()->rowCount(), 3);
        QCOMPARE(cella(d, 2, 0), QStringLiteral("D"));
    }

    void aClickOnANameSelectsItsRow()
    {
        Lavoro l({"A", "B", "C"});
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTableWidget *g = d.griglia();
        // Clicks the centre of the name cell, column 0, of row r.
        auto clicNome = [&](int r) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, 0)).center());
        };
        // Modify edits that type, its name not editable.
        clicNome(2);
        QCOMPARE(d.primaRigaSelezionata(), 2);
        QString modificato;
        suModale<TDlgTipoCondiz>([&](TDlgTipoCondiz *e) {
            // An editable name would add nuovo, so a plain B shows Modify opened the existing
            // type.
            modificato = e->EditNome()->text() + (e->EditNome()->isEnabled() ? " nuovo" : "");
            bottone(e, "ButtonCancel")->click();
        });
        bottone(&d, "ButtonMod")->click();
        QCOMPARE(modificato, QStringLiteral("B"));
        // So does a double-click on the name.
        modificato.clear();
        suModale<TDlgTipoCondiz>([&](TDlgTipoCondiz *e) {
            modificato = e->EditNome()->text() + (e->EditNome()->isEnabled() ? " nuovo" : "");
            bottone(e, "ButtonCancel")->click();
        });
        // The first click of a double-click, then the second.
        clicNome(3);
        // The double-click lands on the same cell, C's name.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(3, 0)).center());
        QCOMPARE(modificato, QStringLiteral("C"));
        // Cancel left the list unchanged.
        QCOMPARE(nomiLista(l.tipi), (Nomi{"A", "B", "C"}));
        // The keyboard reaching a name selects its row too.
        g->setCurrentCell(1, 2);
        QTest::keyClick(g, Qt::Key_Left);
        QTest::keyClick(g, Qt::Key_Left);
        QCOMPARE(g->currentColumn(), 0);
        // The selection may follow later, so the check polls until it holds.
        QTRY_COMPARE(d.primaRigaSelezionata(), 1);
        // Delete deletes that type.
        clicNome(2);
        l.m.rispondi(IDYES);
        bottone(&d, "ButtonElim")->click();
        QCOMPARE(nomiLista(l.tipi), (Nomi{"A", "C"}));
        // Deletion asked first with this question.
        QVERIFY(l.m.contiene("Vuoi eliminare gli elementi selezionati?"));
    }

    void movesKeepTheMovedRowCurrent()
    {
        Lavoro l({"A", "B", "C"});
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        // Row 1 is A; Down swaps it with B and the current row follows it to 2, then to 3.
        d.griglia()->setCurrentCell(1, 2);
        figlio<QToolButton>(&d, "SpeedButtonDown")->click();
        QCOMPARE(nomiLista(l.tipi), (Nomi{"B", "A", "C"}));
        QCOMPARE(d.griglia()->currentRow(), 2);
        figlio<QToolButton>(&d, "SpeedButtonDown")->click();
        QCOMPARE(nomiLista(l.tipi), (Nomi{"B", "C", "A"}));
        QCOMPARE(d.griglia()->currentRow(), 3);
        // Down from the last row: nothing.
        figlio<QToolButton>(&d, "SpeedButtonDown")->click();
        QCOMPARE(nomiLista(l.tipi), (Nomi{"B", "C", "A"}));
        // A stays in row 3.
        QCOMPARE(cella(d, 3, 0), QStringLiteral("A"));
    }

    void undoBringsBackWhatTheManagerFound()
    {
        Lavoro l({"A", "B"});
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        // Selects A by a cell of its row.
        selezionaCelle(d, 1, 1, 1, 1);
        l.m.rispondi(IDYES);
        bottone(&d, "ButtonElim")->click();
        QCOMPARE(nomiLista(l.tipi), Nomi{"B"});
        // Restores the list saved in the undo copy when the manager opened, so A comes back before
        // B; the job stays marked as changed.
        bottone(&d, "ButtonAnnullaModifiche")->click();
        QCOMPARE(nomiLista(l.tipi), (Nomi{"A", "B"}));
        QCOMPARE(cella(d, 1, 0), QStringLiteral("A"));
        QVERIFY(l.contesto.isDirty());
    }

    void duplicateAsksTheNameAndOpensTheEditor()
    {
        Lavoro l({"A", "B"});
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        selezionaCelle(d, 1, 1, 1, 1);
        // The answer the name prompt will give.
        l.dialoghi.nomi.push_back(std::string("A2"));
        suModale<TDlgTipoCondiz>([](TDlgTipoCondiz *e) {
            // The name was already chosen in the prompt, so it is locked.
            QVERIFY(!e->EditNome()->isEnabled());
            QCOMPARE(e->EditNome()->text(), QStringLiteral("A2"));
            bottone(e, "ButtonOk")->click();
        });
        bottone(&d, "ButtonDuplica")->click();
        // The duplicate goes right after its source.
        QCOMPARE(nomiLista(l.tipi), (Nomi{"A", "A2", "B"}));
        // The prompt was offered the source's name.
        QCOMPARE(l.dialoghi.chiamate.at(0).testo, "A");
    }

    void selectModeSelectsAndClosesWithOk()
    {
        Lavoro l({"A", "B", "C"});
        // Lowercase b: row 2, B, is still found and selected when the manager shows.
        l.tipi.impostaNomeCorrente("b");
        TDlgArchiviNew d(l.tipi, l.dialoghi, true, false, false, 1);
        QVERIFY(visibile(&d, "ButtonSelez"));
        QVERIFY(visibile(&d, "ButtonCancel"));
        QVERIFY(!visibile(&d, "ButtonChiudi"));
        d.show();
        // The current name's row is selected when the manager shows.
        QCOMPARE(d.primaRigaSelezionata(), 2);
        // A double-click keeps the name without closing.
        d.griglia()->setCurrentCell(3, 1);
        // The signal is emitted directly on the current cell, row 3, C.
        emit d.griglia()->cellDoubleClicked(3, 1);
        QCOMPARE(l.tipi.nomeCorrente(), std::string("C"));
        // Still open after the double-click.
        QVERIFY(d.isVisible());
        d.griglia()->setCurrentCell(1, 1);
        bottone(&d, "ButtonSelez")->click();
        // Select closes with result 1 and stores the current row's name, A.
        QCOMPARE(d.result(), 1);
        QCOMPARE(l.tipi.nomeCorrente(), std::string("A"));
    }

    void modalResults()
    {
        Lavoro l({"A"});
        // Mode flags, the action done on the running dialog, and the result exec must return.
        struct Caso
        {
            bool selezione, indietro;
            std::function<void(TDlgArchiviNew *)> azione;
            int risultato;
        };
        // Outside select mode Close and Escape give 1 and the close box 2; in select mode Escape
        // and Cancel give 2; the back button gives 4.
        const Caso casi[] = {
            {false, false, [](TDlgArchiviNew *d) { bottone(d, "ButtonChiudi")->click(); }, 1},
            {false, false, [](TDlgArchiviNew *d) { QTest::keyClick(d, Qt::Key_Escape); }, 1},
            {false, false, [](TDlgArchiviNew *d) { d->close(); }, 2},
            {true, false, [](TDlgArchiviNew *d) { QTest::keyClick(d, Qt::Key_Escape); }, 2},
            {true, false, [](TDlgArchiviNew *d) { bottone(d, "ButtonCancel")->click(); }, 2},
            {false, true, [](TDlgArchiviNew *d) { bottone(d, "ButtonIndietro")->click(); }, 4},
        };
        for (const Caso &c : casi) {
            // A new manager per case, with the case's select and back flags.
            TDlgArchiviNew d(l.tipi, l.dialoghi, c.selezione, c.indietro, false, 1);
            // Queued before exec, so the action runs on the dialog once it is modal.
            suModale<TDlgArchiviNew>(c.azione);
            QCOMPARE(d.exec(), c.risultato);
        }
        // Through the runner, the close box gives Cancel too.
        suModale<TDlgArchiviNew>([](TDlgArchiviNew *d) { d->close(); });
        // The runner builds and runs its own manager; the close box returns 2.
        QCOMPARE(eseguiTDlgArchiviNew(nullptr, l.tipi, l.dialoghi, false, false, 1), 2);
    }

    void theBackButtonRenamesClose()
    {
        Lavoro l;
        // Back mode: the back button shows and Close becomes OK and next.
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, true, false, 1);
        QVERIFY(visibile(&d, "ButtonIndietro"));
        QCOMPARE(bottone(&d, "ButtonIndietro")->text(), QStringLiteral("< Indietro"));
        QCOMPARE(bottone(&d, "ButtonChiudi")->text(), QStringLiteral("Ok e avanti >"));
        QCOMPARE(bottone(&d, "ButtonChiudi")->statusTip(),
                 QStringLiteral("Chiudi la finestra, accetta i dati inseriti e continua nell'inserimento"));
    }

    void hiddenFileButtonsMeanNoUndoCopy()
    {
        Lavoro l({"A"});
        // Fifth argument true: the file panel is hidden, undo disabled, and no undo copy written.
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, true, 1);
        QVERIFY(!visibile(&d, "Panel1"));
        QVERIFY(!bottone(&d, "ButtonAnnullaModifiche")->isEnabled());
        QVERIFY(!esisteFile(l.copia()));
    }

    void importGoesThroughASecondManager()
    {
        Lavoro l({"A"});
        const std::string f = l.libreria("altro.tcd");
        // Three types P, Q and R in another library file, the one the open dialog will return.
        scriviFile(f, recordTipo(1, "P", "pi") + recordTipo(2, "Q", "qu") + recordTipo(3, "R", "erre"));
        l.dialoghi.fileDaAprire = f;
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        // The second manager runs in import mode, titled with the file's path.
        suModale<TDlgArchiviNew>([f](TDlgArchiviNew *s) {
            QCOMPARE(s->windowTitle(), QStringLiteral("Archivio ") + QString::fromStdString(f));
            QCOMPARE(figlio<QLabel>(s, "Label1")->text(),
                     QStringLiteral("Selezionare uno o più elementi, premere il pulsante Importa per importare."));
            QCOMPARE(bottone(s, "ButtonSelez")->text(), QStringLiteral("&Importa"));
            for (const char *n : {"ButtonSelez", "ButtonCancel", "ButtonElim", "ButtonDuplica"})
                QVERIFY2(visibile(s, n), n);
            for (const char *n : {"ButtonChiudi", "ButtonImp", "ButtonEsp", "ButtonModNome", "Panel1"})
                QVERIFY2(!visibile(s, n), n);
            // Heading plus P, Q and R.
            QCOMPARE(s->griglia()->rowCount(), 4);
            // Rows 2 and 3, Q and R, are imported.
            selezionaCelle(*s, 2, 1, 3, 2);
            bottone(s, "ButtonSelez")->click();
        });
        bottone(&d, "ButtonImp")->click();
        // Imported types go after A.
        QCOMPARE(nomiLista(l.tipi), (Nomi{"A", "Q", "R"}));
        QCOMPARE(cella(d, 3, 0), QStringLiteral("R"));
        QVERIFY(l.contesto.isDirty());
        // The second manager kept no undo copy of its own: the job's is still there.
        QCOMPARE(leggiFile(l.copia()), recordTipo(1, "A", "descr A"));
        // The source file is left untouched.
        QCOMPARE(leggiFile(f), recordTipo(1, "P", "pi") + recordTipo(2, "Q", "qu") + recordTipo(3, "R", "erre"));
    }

    void exportWritesTheSelectedRowsIntoTheFile()
    {
        Lavoro l({"A", "B", "C"});
        const std::string f = l.libreria("mio.tcd");
        // The target already has X as record 1; B and C are appended as records 2 and 3.
        scriviFile(f, recordTipo(1, "X", "ics"));
        l.dialoghi.fileDaAprire = f;
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        selezionaCelle(d, 2, 1, 3, 1);
        bottone(&d, "ButtonEsp")->click();
        QCOMPARE(leggiFile(f), recordTipo(1, "X", "ics") + recordTipo(2, "B", "descr B") + recordTipo(3, "C", "descr C"));
    }

    void openSaveAsAndDefault()
    {
        Lavoro l({"A"});
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        // The default library only after Yes.
        bottone(&d, "ButtonSalvaPredef")->click();
        QVERIFY(l.m.contiene("L'archivio predefinito "));
        QVERIFY(!QFile::exists(QString::fromStdString(l.libreria("LibDefault.tcd"))));
        l.m.rispondi(IDYES);
        bottone(&d, "ButtonSalvaPredef")->click();
        // After Yes, LibDefault.tcd holds the archive.
        QCOMPARE(leggiFile(l.libreria("LibDefault.tcd")), recordTipo(1, "A", "descr A"));
        l.dialoghi.fileDaSalvare = l.libreria("copia.tcd");
        // Save As writes to the file the save dialog returns and clears the changed flag.
        bottone(&d, "ButtonSalvaArch")->click();
        QCOMPARE(leggiFile(l.libreria("copia.tcd")), recordTipo(1, "A", "descr A"));
        QVERIFY(!l.contesto.isDirty());
        const std::string f = l.libreria("altro.tcd");
        scriviFile(f, recordTipo(1, "X", "ics") + recordTipo(2, "Y", "ipsilon"));
        l.dialoghi.fileDaAprire = f;
        // Open replaces the list with X and Y and marks the job changed.
        bottone(&d, "ButtonApriArch")->click();
        QCOMPARE(nomiLista(l.tipi), (Nomi{"X", "Y"}));
        QCOMPARE(cella(d, 2, 0), QStringLiteral("Y"));
        QVERIFY(l.contesto.isDirty());
    }

    void thePositionIsRemembered()
    {
        Lavoro l({"A"});
        {
            TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
            suModale<TDlgArchiviNew>([](TDlgArchiviNew *s) {
                // Resized while modal, then closed with Close.
                s->resize(700, 480);
                bottone(s, "ButtonChiudi")->click();
            });
            d.exec();
        }
        // The size sits in section TipConDimWArch2 under keys width and heigh; the default -1
        // makes a missing key fail.
        const ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
        QCOMPARE(ini.leggiIntero("TipConDimWArch2", "width", -1), 700);
        QCOMPARE(ini.leggiIntero("TipConDimWArch2", "heigh", -1), 480);
        // The next manager opens with that size.
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        d.show();
        // The second manager takes that size when shown.
        QCOMPARE(d.size(), QSize(700, 480));
    }

    void helpShowsTheArchivesPage()
    {
        QList<QUrl> aperti;
        // Replaces the URL opener with one that records each URL and reports success.
        impostaAperturaUrl([&](const QUrl &u) {
            aperti << u;
            return true;
        });
        Lavoro l;
        TDlgArchiviNew d(l.tipi, l.dialoghi, false, false, false, 1);
        bottone(&d, "ButtonHelp")->click();
        // Reset before the checks, so a failing check does not leave a hook holding a reference to
        // aperti.
        impostaAperturaUrl({});
        QCOMPARE(aperti.size(), 1);
        // The help page for the archive.
        QVERIFY(aperti[0].toString().endsWith(QStringLiteral("/help/archivio-tipologie.html")));
    }
};

QTEST_MAIN(TestTDlgArchiviNew)
#include "tst_TDlgArchiviNew.moc"
