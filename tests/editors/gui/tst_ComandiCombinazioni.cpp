// The combination editor's Delete, Import, Export and manual input as the
// main window installs them: the dialogs they open, the grids and labels
// they change, the files they read and write.
#include "editors/ModelloEditor.h"
#include "editors/gui/ComandiCombinazioni.h"
#include "editors/gui/TDlgCombiCarGlob2.h"
#include "editors/gui/TDlgInputCombi2.h"
#include "editors/gui/TDlgSelezElimina.h"
#include "editors/gui/TDlgSelezTipoEsport.h"
#include "editors/gui/VistaGrigliaCombinazioni.h"
#include "jobs/FileConfigurazione.h"
#include "jobs/LavoroFulcra.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/gui/FileProva.h"
#include "support/gui/SuModale.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using P = EditorCombinazioni;

namespace {

// A job on a temporary program folder: two conditions (G1, Q), SLU
// combinations 1, 2, 3 (both coefficients alike) and one rare (1, 0.5).
struct Lavoro
{
    // Deleted with the Lavoro; the program folder, the work folder ponte.lav/ and every file the
    // tests write live inside it.
    QTemporaryDir dir;
    InterfacciaLavoroFinta finestre;
    // finestre is declared first so it is built before pg takes its address; the tests queue the
    // paths its file dialogs return and read back the dialogs it recorded.
    LavoroFulcra pg{&finestre};
    // Built after pg by declaration order, so pg.contesto() is ready; me.msg collects the messages
    // the commands post, and me.m is the model the editor opens.
    ModelloEditor me{pg.contesto(), STATI_LIMITE, NTC2018, 7};

    explicit Lavoro(bool conCombinazioni = true)
    {
        pg.impostaCartellaProgramma(dir.path().toStdString());
        pg.contesto().impostaCartellaLavoro(pg.contesto().cartellaProgramma() + "ponte.lav/");
        // The work folder must exist for the exports into it to succeed; its subfolder manca/ is
        // never created, which is how exportAsText makes a write fail.
        QDir().mkpath(QString::fromStdString(pg.contesto().cartellaLavoro()));
        me.condizione("G", "G1");
        me.condizione("Q", "Q");
        if (conCombinazioni) {
            // SLU columns 1, 2 and 3 hold v for both G1 and Q, so rows 1 and 2 of that grid both
            // read 1.00, 2.00, 3.00.
            for (double v : {1.0, 2.0, 3.0})
                me.combinazione(DatiCombiGlob::SLU, {v, v});
            // One rare column: 1 for G1 in row 1, 0.5 for Q in row 2.
            me.combinazione(DatiCombiGlob::RARA, {1.0, 0.5});
        }
    }
    // Joins the program folder and nome by plain concatenation, so a subfolder in nome carries its
    // own slash, as in import/comb.prn.
    std::string file(const char *nome) const { return pg.contesto().cartellaProgramma() + nome; }
};

// The editor's window with the commands installed.
struct Finestra
{
    // Declared before d, which is built from it, so it exists first and is destroyed last; it
    // edits l.me.m.
    P editor;
    TDlgCombiCarGlob2 d;
    explicit Finestra(Lavoro &l) : editor(l.me.m), d(nullptr, editor)
    {
        // Fills the hooks the dialog's buttons call (Delete, Import, Export, manual input) with
        // commands working on l.pg.
        installaComandiCombinazioni(d, l.pg);
        d.show();
    }
    // Reads row r of a page's editor grid, columns 1 to colonne(); row 1 is G1 and row 2 is Q, and
    // a grid with no columns gives an empty list.
    QStringList riga(int pagina, int r) const
    {
        QStringList t;
        for (int c = 1; c <= editor.griglia(pagina).colonne(); ++c)
            t << QString::fromStdString(editor.griglia(pagina).testo(c, r));
        return t;
    }
    QString etichetta(const char *nome) const { return d.findChild<QLabel *>(nome)->text(); }
    void clic(const char *bottone) { d.findChild<QPushButton *>(bottone)->click(); }
    // Selects the tab by index; Delete's choice 1 then acts on this page.
    void pagina(int p) { d.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(p); }
};

// Prepares the answer to the next delete-choice dialog: click the radio at index voce among
// RadioGroup1's direct children, then OK or Cancel. Choice 0 takes the selected or current
// columns, 1 the shown tab, 2 every tab. Call it before the click that opens the dialog.
void scegliEliminazione(int voce, bool ok = true)
{
    suModale<TDlgSelezElimina>([voce, ok](TDlgSelezElimina *s) {
        s->RadioGroup1()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly).at(voce)->click();
        s->findChild<QPushButton *>(ok ? "ButtonOk" : "ButtonCancel")->click();
    });
}

// Same for the export-format dialog, always confirmed: 0 writes the spreadsheet XML, 1 a text file
// with one line per condition, 2 a text file with one line per combination.
void scegliFormato(int voce)
{
    suModale<TDlgSelezTipoEsport>([voce](TDlgSelezTipoEsport *s) {
        s->RadioGroup1()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly).at(voce)->click();
        s->findChild<QPushButton *>("ButtonOk")->click();
    });
}

} // namespace

class TestComandiCombinazioni : public QObject
{
    Q_OBJECT
private slots:
    void installsEveryHook()
    {
        Lavoro l;
        Finestra f(l);
        // installaComandiCombinazioni must have set all four hooks the dialog exposes.
        QVERIFY(f.d.comandi().elimina);
        QVERIFY(f.d.comandi().importa);
        QVERIFY(f.d.comandi().esporta);
        QVERIFY(f.d.comandi().inputCombinazione);
    }

    void deleteTheSelectedColumns()
    {
        Lavoro l;
        Finestra f(l);
        VistaGrigliaCombinazioni *slu = f.d.vistaGriglia(P::PAGINA_SLU);
        // View columns are 0-based: current (0,1) and the selection from (0,1) to (1,2) cover
        // combinations 2 and 3, leaving combination 1 with its 1.00.
        slu->setCurrentIndex(slu->model()->index(0, 1));
        slu->selectionModel()->select(QItemSelection(slu->model()->index(0, 1), slu->model()->index(1, 2)),
                                      QItemSelectionModel::ClearAndSelect);
        bool preselezione = false;
        // The dialog must open on choice 0 with three radios, the first naming the SLU page whose
        // grid has the selection.
        suModale<TDlgSelezElimina>([&preselezione](TDlgSelezElimina *s) {
            preselezione = s->scelta() == 0 && s->RadioGroup1()->findChildren<QRadioButton *>().size() == 3 &&
                           s->findChildren<QRadioButton *>().at(0)->text().endsWith("Stati limite ultimi (S.L.U. e S.L.V.)");
            s->findChild<QPushButton *>("ButtonOk")->click();
        });
        f.clic("ButtonElim");
        QVERIFY(preselezione);
        // Row 1 keeps only combination 1; the view, the count label and the job list all drop to
        // one.
        QCOMPARE(f.riga(P::PAGINA_SLU, 1), QStringList{"1.00"});
        QCOMPARE(slu->model()->columnCount(), 1);
        QCOMPARE(f.etichetta("LabelSlu"), QStringLiteral("Combinazioni SLU: 1"));
        QCOMPARE(f.editor.listaLavoro(P::PAGINA_SLU).contaElementi(), 1);
        // Without a selection the current column goes, as the grid shows it.
        slu->selectionModel()->clearSelection();
        // The Delete key opens the same dialog as the button; with the selection cleared, choice 0
        // removes the one remaining column.
        scegliEliminazione(0);
        QTest::keyClick(slu, Qt::Key_Delete);
        // With no columns left riga returns an empty list.
        QCOMPARE(f.riga(P::PAGINA_SLU, 1), QStringList{});
        QCOMPARE(f.etichetta("LabelSlu"), QStringLiteral("Combinazioni SLU: 0"));
    }

    void deleteTheTabOrEveryTabAndCancel()
    {
        Lavoro l;
        Finestra f(l);
        // The rare page is shown, so choice 1 below means that page only.
        f.pagina(P::PAGINA_RARA);
        // Cancel: the rare grid keeps its one column.
        scegliEliminazione(1, false);
        f.clic("ButtonElim");
        QCOMPARE(f.editor.griglia(P::PAGINA_RARA).colonne(), 1);
        // OK on choice 1 empties the rare grid alone; SLU keeps its three.
        scegliEliminazione(1);
        f.clic("ButtonElim");
        QCOMPARE(f.editor.griglia(P::PAGINA_RARA).colonne(), 0);
        QCOMPARE(f.editor.griglia(P::PAGINA_SLU).colonne(), 3);
        QCOMPARE(f.etichetta("LabelRare"), QStringLiteral("Combinazioni SLE Rare: 0"));
        // Choice 2 empties every page, and the SLU view and label follow.
        scegliEliminazione(2);
        f.clic("ButtonElim");
        QVERIFY(!f.editor.qualcheCombinazione());
        QCOMPARE(f.d.vistaGriglia(P::PAGINA_SLU)->model()->columnCount(), 0);
        QCOMPARE(f.etichetta("LabelSlu"), QStringLiteral("Combinazioni SLU: 0"));
        // Nothing left: a warning, no choice.
        l.me.msg.svuota();
        f.clic("ButtonElim");
        QVERIFY(l.me.msg.contiene("Non sono presenti combinazioni."));
        // The job's lists wait for OK.
        QCOMPARE(l.me.m.combinazioni.slu().contaElementi(), 3);
    }

    void importAppendsToTheGridsOfTheirKinds()
    {
        Lavoro l;
        Finestra f(l);
        QDir().mkpath(QString::fromStdString(l.file("import/")));
        const std::string percorso = l.file("import/comb.prn");
        // Three lines ending in CR LF, CR and LF, with spaces and semicolons between numbers. The
        // first becomes a fourth SLU column (1.35 for G1), the second a frequent column with 0.25
        // for Q, the third a quasi-permanent column with 1 for G1.
        scriviFile(percorso, "1.35 1.5\r\n0.5;0.25;2\r1 1 9\n");
        {
            // The import folder points at the program folder, which the open dialog must start in.
            OpzioniProgramma nuoveOpzioni = l.pg.contesto().opzioni();
            nuoveOpzioni.cartellaImport = l.pg.contesto().cartellaProgramma();
            l.pg.contesto().impostaOpzioni(nuoveOpzioni);
        }
        // The fake file dialog returns this path to the import.
        l.finestre.fileDaAprire.push_back(percorso);
        // The quasi-permanent page is shown, yet the first line still goes to SLU: the file, not
        // the page, picks each grid.
        f.pagina(P::PAGINA_QUASI_PERMANENTE);
        f.clic("ButtonImporta");
        QCOMPARE(l.finestre.aperture.at(0).titolo, std::string("Importa combinazioni"));
        QCOMPARE(l.finestre.aperture.at(0).cartellaIniziale, l.pg.contesto().cartellaProgramma());
        // Imported columns go after the existing ones: 1, 2, 3 then 1.35.
        QCOMPARE(f.riga(P::PAGINA_SLU, 1), (QStringList{"1.00", "2.00", "3.00", "1.35"}));
        QCOMPARE(f.riga(P::PAGINA_FREQUENTE, 2), QStringList{"0.25"});
        QCOMPARE(f.riga(P::PAGINA_QUASI_PERMANENTE, 1), QStringList{"1.00"});
        QCOMPARE(f.d.vistaGriglia(P::PAGINA_SLU)->model()->columnCount(), 4);
        QCOMPARE(f.etichetta("LabelSlu"), QStringLiteral("Combinazioni SLU: 4"));
        QCOMPARE(f.etichetta("LabelFreq"), QStringLiteral("Combinazioni SLE Frequenti: 1"));
        // The folder of the file is the next import's, and it is kept in
        // the configuration file.
        QCOMPARE(l.pg.contesto().opzioni().cartellaImport, l.file("import/"));
        OpzioniProgramma letto;
        // Dati_cfg.cm2 is read back from the program folder; the read must return 1 and carry the
        // new import folder.
        QCOMPARE(leggiFileConfigurazione(l.pg.contesto().cartellaProgramma() + "Dati_cfg.cm2", letto), 1);
        QCOMPARE(letto.cartellaImport, l.file("import/"));
        // No error and no status message.
        QVERIFY(l.me.msg.messaggi.empty());
    }

    void aFaultyFileAddsNothing()
    {
        Lavoro l;
        Finestra f(l);
        const std::string percorso = l.file("comb.txt");
        // The comma in the second line makes the whole file fail, so even the valid first line is
        // not added.
        scriviFile(percorso, "1 2\n1,5 2\n");
        l.finestre.fileDaAprire.push_back(percorso);
        f.clic("ButtonImporta");
        QVERIFY(l.me.msg.contiene("Il carattere , non è valido"));
        QCOMPARE(f.editor.griglia(P::PAGINA_SLU).colonne(), 3);
        // The import folder is left as it was, the program folder.
        QCOMPARE(l.pg.contesto().opzioni().cartellaImport, l.pg.contesto().cartellaProgramma());
        // Cancel in the file dialog changes nothing either.
        f.clic("ButtonImporta");
        QCOMPARE(f.editor.griglia(P::PAGINA_SLU).colonne(), 3);
    }

    void aLongImportFolderIsNotRemembered()
    {
        Lavoro l;
        Finestra f(l);
        // Repeats the 24-character segment until the path reaches at least 300 characters.
        std::string cartella = l.pg.contesto().cartellaProgramma();
        while (cartella.size() < 300)
            cartella += "cartella-dal-nome-lungo/";
        QDir().mkpath(QString::fromStdString(cartella));
        scriviFile(cartella + "c.txt", "2 2\n");
        {
            OpzioniProgramma nuoveOpzioni = l.pg.contesto().opzioni();
            // A marker value, to see whether the import overwrites it.
            nuoveOpzioni.cartellaImport = "/prima/";
            l.pg.contesto().impostaOpzioni(nuoveOpzioni);
        }
        l.finestre.fileDaAprire.push_back(cartella + "c.txt");
        f.clic("ButtonImporta");
        // The file itself is imported: three columns plus the 2 2 line.
        QCOMPARE(f.editor.griglia(P::PAGINA_SLU).colonne(), 4);
        // At this length the folder is not stored as the next import's, so /prima/ stays.
        QCOMPARE(l.pg.contesto().opzioni().cartellaImport, std::string("/prima/"));
        // The configuration file is still written.
        OpzioniProgramma letto;
        QCOMPARE(leggiFileConfigurazione(l.pg.contesto().cartellaProgramma() + "Dati_cfg.cm2", letto), 1);
        // The configuration file keeps /prima/ as well.
        QCOMPARE(letto.cartellaImport, std::string("/prima/"));
        QVERIFY(l.me.msg.messaggi.empty());
    }

    void exportAsText()
    {
        Lavoro l;
        Finestra f(l);
        const std::string colonne = l.pg.contesto().cartellaLavoro() + "colonne.txt";
        // The fake save dialog hands back this path.
        l.finestre.fileDaSalvare.push_back(colonne);
        scegliFormato(1);
        f.clic("ButtonEsporta");
        QCOMPARE(l.finestre.salvataggi.at(0).titolo, std::string("Esporta in file testo"));
        // The folder last chosen, not the work folder.
        QCOMPARE(l.finestre.salvataggi.at(0).cartellaIniziale, std::string());
        // The dialog is asked for the txt extension under the title checked above.
        QCOMPARE(l.finestre.salvataggi.at(0).estensione, std::string("txt"));
        const std::string vuoto2 = "\r\n\r\n\r\n"; // two condition lines and the block's end
        // Each block is a title, one line per condition (G1, then Q) with every value in seven
        // characters and three decimals, and an empty line; all six kinds appear in this order
        // even when empty. SLU: G1 and Q both read 1.000 2.000 3.000; rare: 1.000 then 0.500.
        QCOMPARE(leggiFile(colonne), "S.l.u.\r\n  1.000  2.000  3.000\r\n  1.000  2.000  3.000\r\n\r\n"
                                 "S.l.e. Frequenti\r\n" + vuoto2 + "S.l.e. Quasi Permanenti\r\n" + vuoto2 +
                                     "S.l.e. Rare\r\n  1.000\r\n  0.500\r\n\r\n"
                                     "S.l.d.\r\n" + vuoto2 + "S.l.u. Eccezionali\r\n" + vuoto2);
        // The status bar says what was written and where.
        QCOMPARE(l.me.msg.messaggi.size(), std::size_t(1));
        // A status message, the only one posted.
        QCOMPARE(l.me.msg.messaggi[0].tipo, MessaggioRegistrato::Stato);
        QCOMPARE(l.me.msg.messaggi[0].testo,
                 "Esportazione completata: scritto il file colonne.txt nella cartella " + l.pg.contesto().cartellaLavoro());
        const std::string righe = l.pg.contesto().cartellaLavoro() + "righe.txt";
        l.finestre.fileDaSalvare.push_back(righe);
        // Format 2 turns the grid: each line is one combination, G1 then Q, so the SLU block reads
        // 1, 2, 3 down the lines.
        scegliFormato(2);
        f.clic("ButtonEsporta");
        const std::string inizio = "S.l.u.\r\n  1.000  1.000\r\n  2.000  2.000\r\n  3.000  3.000\r\n\r\n";
        // Only the SLU block is compared.
        QCOMPARE(leggiFile(righe).substr(0, inizio.size()), inizio);
        // A file that cannot be written is told.
        l.finestre.fileDaSalvare.push_back(l.pg.contesto().cartellaLavoro() + "manca/x.txt");
        scegliFormato(1);
        l.me.msg.svuota();
        f.clic("ButtonEsporta");
        QVERIFY(l.me.msg.contiene("Impossibile scrivere il file: " + l.pg.contesto().cartellaLavoro() + "manca/x.txt"));
        // After a failed write no completion message is posted.
        QCOMPARE(l.me.msg.conta(MessaggioRegistrato::Stato), std::size_t(0));
    }

    void exportAsSpreadsheetMl()
    {
        Lavoro l;
        Finestra f(l);
        const std::string uscita = l.pg.contesto().cartellaLavoro() + "comb.xml";
        l.finestre.fileDaSalvare.push_back(uscita);
        // Format 0, the spreadsheet XML.
        scegliFormato(0);
        f.clic("ButtonEsporta");
        QCOMPARE(l.finestre.salvataggi.at(0).titolo, std::string("Esporta per Excel"));
        QCOMPARE(l.finestre.salvataggi.at(0).estensione, std::string("xml"));
        const std::string xml = leggiFile(uscita);
        // On failure the whole file is printed.
        QVERIFY2(xml.find("<Worksheet ss:Name=\"S.l.u.\">") != std::string::npos, xml.c_str());
        QVERIFY(xml.find("<Worksheet ss:Name=\"S.l.u. Eccezionali\">") != std::string::npos);
        // Values carry six decimals under the style Decimali6; 3.000000 is combination 3.
        QVERIFY(xml.find("<Cell ss:StyleID=\"Decimali6\"><Data ss:Type=\"Number\">3.000000</Data></Cell>") != std::string::npos);
        QVERIFY(xml.find("inputdati") == std::string::npos);
        // No message box, and only the completion status.
        QCOMPARE(l.me.msg.conta(MessaggioRegistrato::Box), std::size_t(0));
        QCOMPARE(l.me.msg.messaggi.size(), std::size_t(1));
        QCOMPARE(l.me.msg.messaggi[0].testo,
                 "Esportazione completata: scritto il file comb.xml nella cartella " + l.pg.contesto().cartellaLavoro());
    }

    void exportWithoutCombinationsWarns()
    {
        // Conditions only, no combinations.
        Lavoro l(false);
        Finestra f(l);
        f.clic("ButtonEsporta");
        QVERIFY(l.me.msg.contiene("Non sono presenti combinazioni."));
        // The warning comes before any file dialog: nothing was asked to save.
        QVERIFY(l.finestre.salvataggi.empty());
    }

    void addManualThroughTheInputDialog()
    {
        Lavoro l;
        Finestra f(l);
        // Columns here are 1-based: 2 is the combination holding 2.00.
        f.d.impostaColonnaCorrente(P::PAGINA_SLU, 2);
        suModale<TDlgInputCombi2>([](TDlgInputCombi2 *d) {
            d->findChild<QRadioButton *>("RadioGroupPos_0")->click();
            d->findChild<QPushButton *>("ButtonOk")->click();
        });
        f.clic("ButtonAddManual");
        // G1 1.30, Q 1.30 x psi 1.00, inserted before the current column.
        QCOMPARE(f.riga(P::PAGINA_SLU, 1), (QStringList{"1.00", "1.30", "2.00", "3.00"}));
        QCOMPARE(f.riga(P::PAGINA_SLU, 2), (QStringList{"1.00", "1.30", "2.00", "3.00"}));
        QCOMPARE(f.etichetta("LabelSlu"), QStringLiteral("Combinazioni SLU: 4"));
        // Modify hands the column's totals to the dialog and takes them back.
        QString titolo, totale;
        // Answers the Modify dialog: records its title and the total at row 1, column 3 of its
        // second grid, then OK without changes.
        suModale<TDlgInputCombi2>([&](TDlgInputCombi2 *d) {
            titolo = d->windowTitle();
            totale = d->AStringGrid2()->item(1, 3)->text();
            d->findChild<QPushButton *>("ButtonOk")->click();
        });
        // Column 3 is now the 2.00 combination after the insertion, so its total is 2.00.
        f.d.impostaColonnaCorrente(P::PAGINA_SLU, 3);
        f.clic("ButtonMod");
        QCOMPARE(titolo, QStringLiteral("Modifica combinazione di carico"));
        QCOMPARE(totale, QStringLiteral("2.00"));
        // OK without edits leaves the grid as it was.
        QCOMPARE(f.riga(P::PAGINA_SLU, 1), (QStringList{"1.00", "1.30", "2.00", "3.00"}));
    }
};

QTEST_MAIN(TestComandiCombinazioni)
#include "tst_ComandiCombinazioni.moc"
