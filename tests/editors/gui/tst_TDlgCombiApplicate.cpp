// The applied-combinations dialog: tabs and labels by method, zeroing of
// repeated rows, the exports and "combapplicate.int".
#include "editors/CombiApplicate.h"
#include "editors/CombinazioniApplicate.h"
#include "editors/GrigliaValoriCaratt.h"
#include "editors/gui/TDlgCombiApplicate.h"
#include "editors/gui/TDlgSelezTipoEsport.h"
#include "jobs/LavoroFulcra.h"
#include "platform/gui/GrigliaLeggera.h"
#include "platform/gui/Lancio.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/FileProva.h"
#include "support/gui/SuModale.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// A job of two conditions, two equal SLU combinations (1, 0) and one rare
// (2, 0); value j of G1 in section s is 10 (s + 1) + j, n = 2.
struct Lavoro
{
    // The program folder is made inside this temporary directory, so every file the dialog writes
    // lands there and goes away with the fixture.
    QTemporaryDir dir;
    // Hands out the names queued in fileDaSalvare to the save dialogs and records each request in
    // salvataggi, which the export tests read back. It is declared before l, so it is built first
    // and destroyed last.
    InterfacciaLavoroFinta finestre;
    LavoroFulcra l{&finestre};
    // Built at the end of the constructor from the grid of values; a test may replace it with a
    // state built from a different grid.
    std::unique_ptr<CombiApplicate> stato;

    // With the defaults, two SLU combinations and one rare one over two sections give six SLU grid
    // rows: a header row, then a row for each section and each combination, with a separate row
    // that opens the second section.
    Lavoro(std::int32_t metodo, std::int32_t formula, int sezioni = 2)
    {
        // Paths are joined by plain concatenation, so both folders keep a trailing slash; file()
        // names files in the program folder, not in the work folder.
        l.contesto().impostaCartellaProgramma(dir.path().toStdString() + "/");
        l.contesto().impostaCartellaLavoro(l.contesto().cartellaProgramma() + "ponte.lav/");
        QDir().mkpath(QString::fromStdString(l.contesto().cartellaLavoro()));
        // The ids come from the running count, so G1 gets 1 and G2 gets 2; coefficient index 0 in
        // aggiungi is therefore G1.
        for (const char *nome : {"G1", "G2"}) {
            auto c = l.modello().condizioni.nuovaCondizione();
            c->setId(l.modello().condizioni.contaElementi() + 1);
            c->setNome(nome);
            l.modello().condizioni.insertEl(std::move(c));
        }
        // The method decides which tabs and labels the dialog shows, and the seismic formula
        // variant decides whether the SLD tab is visible.
        l.modello().combinazioni.setMetodo(metodo);
        {
            // The parameters are copied, changed and set back whole, because impostaParametri
            // takes a complete set.
            ParametriLavoro nuoviParametri = l.contesto().parametri();
            nuoviParametri.formulaSismica = formula;
            l.contesto().impostaParametri(nuoviParametri);
        }
        // The two SLU combinations are equal, which is what the zeroing of repeated rows looks
        // for.
        aggiungi(l.modello().combinazioni.slu(), 1);
        aggiungi(l.modello().combinazioni.slu(), 1);
        aggiungi(l.modello().combinazioni.rara(), 2);
        // The grid has two components, N and M, and values are written only on row 1 of each
        // section, the G1 row. Section 0 gets 10 and 11, section 1 gets 20 and 21.
        GrigliaValoriCaratt valori(l.modello().condizioni.nomi());
        valori.costruisciGriglia(2, sezioni, "N,M");
        valori.azzeraValori(2, sezioni, 2);
        for (int s = 0; s < sezioni; ++s)
            for (int j = 0; j < 2; ++j)
                valori.scriviNumero(valori.riga(s, 1), j + 2, 10 * (s + 1) + j, 2);
        // The applied value is the coefficient times the characteristic value. The rare
        // combination in section 1 gives M = 2 x 11 = 22, shown as "22.00" in column 3 of the rare
        // grid.
        stato = creaCombiApplicate(valori, l.modello(), l.contesto(), 2, sezioni, 2);
    }
    // Inserts at position count + 1, the end of the list, and sets only the G1 coefficient; G2
    // stays as the list creates it.
    static void aggiungi(GestCombinazioni2 &lista, double g1)
    {
        const Combinazione2 k = lista.combinazione(lista.inserisci(lista.contaElementi() + 1));
        k.setCoeff(0, g1);
    }
    std::string file(const char *nome) const { return l.contesto().cartellaProgramma() + nome; }
};

// The text a grid of the dialog shows in a cell.
QString cella(GrigliaLeggera *griglia, int r, int c) { return griglia->model()->index(r, c).data().toString(); }

// Queues the answer for the next modal export-type dialog, so it must be called before the click
// that opens that dialog. Item voce among the group's direct radio children is picked, then OK: 1
// gives text and 0 gives the spreadsheet.
void scegliVoce(int voce)
{
    suModale<TDlgSelezTipoEsport>([voce](TDlgSelezTipoEsport *d) {
        d->RadioGroup1()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly).at(voce)->click();
        d->findChild<QPushButton *>("ButtonOk")->click();
    });
}

} // namespace

class TestTDlgCombiApplicate : public QObject
{
    Q_OBJECT
private slots:
    // Column 0 and column 1 hold labels and columns 2 and 3 hold N and M. Row 4 is section 2,
    // combination 1: 1 x 20 = "20.00". Row 3 opens section 2 and shows no value.
    void tabsAndLabelsUnderLimitStates()
    {
        Lavoro j(STATI_LIMITE, 0);
        TDlgCombiApplicate d(nullptr, j.l, *j.stato);
        QCOMPARE(d.windowTitle(), QStringLiteral("Combinazioni di carico applicate"));
        QTabWidget *t = d.PageControl1();
        QCOMPARE(t->currentIndex(), 0);
        QCOMPARE(t->tabText(0), QStringLiteral("Stati limite ultimi (S.L.U. e S.L.V.)"));
        QCOMPARE(t->tabText(3), QStringLiteral("S.L.E. rare"));
        const bool visibili[] = {true, true, true, true, false, true}; // no SLD with variant 0
        for (int g = 0; g < 6; ++g)
            QCOMPARE(t->isTabVisible(g), visibili[g]);
        QCOMPARE(d.etichetta(0)->text(), QStringLiteral("Combinazioni SLU"));
        QCOMPARE(d.etichetta(5)->text(), QStringLiteral("Combinazioni SLU Eccezionali"));
        auto *ok = d.findChild<QPushButton *>("ButtonOk");
        QCOMPARE(ok->text(), QStringLiteral("&Chiudi"));
        // A dialog that only shows results closes through a single button and has no cancel
        // button.
        QVERIFY(!d.findChild<QPushButton *>("ButtonCancel"));
        GrigliaLeggera *slu = d.griglia(0);
        QCOMPARE(slu->model()->rowCount(), 6);
        QCOMPARE(slu->model()->columnCount(), 4);
        QCOMPARE(cella(slu, 4, 2), QStringLiteral("20.00"));
        QCOMPARE(cella(slu, 3, 2), QString());
        QCOMPARE(cella(d.griglia(3), 1, 3), QStringLiteral("22.00"));
    }

    void allowableStressesShowTheFirstTabOnly()
    {
        Lavoro j(TENSIONI_AMMISSIBILI, 1);
        TDlgCombiApplicate d(nullptr, j.l, *j.stato);
        QCOMPARE(d.PageControl1()->tabText(0), QStringLiteral("Tensioni Ammissibili"));
        QCOMPARE(d.etichetta(0)->text(), QStringLiteral("Combinazioni TA"));
        for (int g = 1; g < 6; ++g)
            QVERIFY(!d.PageControl1()->isTabVisible(g));
    }

    // Within each section the earlier of the two equal rows becomes "0" and the later one keeps
    // its values, so row 1 is zeroed and row 2 still shows 10.00. Zeroed cells show a bare "0",
    // not "0.00".
    void zeroingRepeatedRows()
    {
        Lavoro j(STATI_LIMITE, 2);
        TDlgCombiApplicate d(nullptr, j.l, *j.stato);
        d.findChild<QPushButton *>("ButtonElimId")->click();
        GrigliaLeggera *slu = d.griglia(0);
        QCOMPARE(cella(slu, 1, 2), QStringLiteral("0"));
        QCOMPARE(cella(slu, 1, 3), QStringLiteral("0"));
        QCOMPARE(cella(slu, 2, 2), QStringLiteral("10.00"));
        QCOMPARE(cella(slu, 4, 2), QStringLiteral("0"));
        QCOMPARE(cella(slu, 5, 3), QStringLiteral("21.00"));
        // The file written at the close has them as zeros.
        QVERIFY(d.scriviCombApplicate(j.file("combapplicate.int")));
        CombinazioniApplicate c;
        QVERIFY(leggiFileCombinazioniApplicate(j.file("combapplicate.int"), c));
        QCOMPARE(c.blocchi.size(), std::size_t(6));
        QCOMPARE(c.valore(0, 0, 0, 0), 0.0);
        QCOMPARE(c.valore(0, 0, 1, 0), 10.0);
        QCOMPARE(c.valore(1, 1, 0, 1), 42.0);
        // What they were made from is written beside them, for the report.
        OrigineApplicate origine;
        QVERIFY(leggiFileOrigineApplicate(j.file("combapplicate.int"), origine));
        QCOMPARE(origine.liste, j.stato->origine().liste);
    }

    void exportsInTheChosenFormat()
    {
        // Variant 0 hides SLD, which is why the text export must not contain an "S.l.d." section.
        Lavoro j(STATI_LIMITE, 0);
        MessaggiRegistrati m;
        TDlgCombiApplicate d(nullptr, j.l, *j.stato);
        // Text.
        scegliVoce(1);
        // Each export takes one queued file name; the text file uses CRLF line ends and opens with
        // the SLU block of section 1.
        j.finestre.fileDaSalvare.push_back(j.file("applicate.txt"));
        d.findChild<QPushButton *>("ButtonEsporta")->click();
        QCOMPARE(j.finestre.salvataggi.back().titolo, std::string("Esporta in file testo"));
        QCOMPARE(j.finestre.salvataggi.back().estensione, std::string("txt"));
        // The dialogs open on the folder last chosen, not on the work folder.
        QCOMPARE(j.finestre.salvataggi.back().cartellaIniziale, std::string());
        const std::string testo = leggiFile(j.file("applicate.txt"));
        QVERIFY(testo.rfind("S.l.u.\r\nSezione   1\r\n         10.00         11.00\r\n", 0) == 0);
        QVERIFY(testo.find("S.l.u. Eccezionali\r\n") != std::string::npos);
        QVERIFY(testo.find("S.l.d.") == std::string::npos);
        // The status bar says what was written and where.
        QCOMPARE(m.messaggi.size(), std::size_t(1));
        QCOMPARE(m.messaggi[0].tipo, MessaggioRegistrato::Stato);
        QCOMPARE(m.messaggi[0].testo, "Esportazione completata: scritto il file applicate.txt nella cartella " +
                                          j.file(""));
        // SpreadsheetML, from the shipped template.
        scegliVoce(0);
        j.finestre.fileDaSalvare.push_back(j.file("applicate.xml"));
        d.findChild<QPushButton *>("ButtonEsporta")->click();
        QCOMPARE(j.finestre.salvataggi.back().titolo, std::string("Esporta per Excel"));
        QCOMPARE(j.finestre.salvataggi.back().cartellaIniziale, std::string());
        const std::string xml = leggiFile(j.file("applicate.xml"));
        QVERIFY(xml.find("<Worksheet ss:Name=\"S.l.u.\">") != std::string::npos);
        QVERIFY(xml.find("<Cell ss:StyleID=\"Decimali2\"><Data ss:Type=\"Number\">20.00</Data>") !=
                std::string::npos);
        // The style of two decimals joins the template's styles.
        const std::string stile = "<Style ss:ID=\"Decimali2\">\r\n  <NumberFormat ss:Format=\"0.00\"/>\r\n </Style>";
        // The two-decimal style must sit last in the template's Styles block, right before its
        // closing tag.
        QVERIFY(xml.find(stile + "\r\n </Styles>") != std::string::npos);
        QVERIFY(xml.find("inputdati") == std::string::npos);
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(0));
        QCOMPARE(m.messaggi.back().tipo, MessaggioRegistrato::Stato);
        QVERIFY(m.messaggi.back().testo.find("applicate.xml nella cartella " + j.file("")) != std::string::npos);
        // The choice of the variant is remembered.
        QCOMPARE(leggiFile(j.file("tipExp2.cm2")), std::string("\0\0\0\0", 4));
    }

    void exchangeFilesWholeOrBySection()
    {
        Lavoro j(STATI_LIMITE, 2);
        MessaggiRegistrati m;
        TDlgCombiApplicate d(nullptr, j.l, *j.stato);
        // The reply is set before the click, because the question about splitting by section is
        // asked while the export runs. No keeps everything in one file.
        m.rispondi(IDNO);
        j.finestre.fileDaSalvare.push_back(j.file("travi.mgx"));
        d.findChild<QPushButton *>("ButtonEspMorGra")->click();
        QVERIFY(m.contiene("Vuoi separare le combinazioni di ogni sezione in file diversi?"));
        QCOMPARE(j.finestre.salvataggi.back().estensione, std::string("mgx"));
        QCOMPARE(j.finestre.salvataggi.back().cartellaIniziale, std::string());
        const std::string tutto = leggiFile(j.file("travi.mgx"));
        QVERIFY(tutto.rfind("      2  Valori caratteristici\r\n      4  Combinazioni SLU\r\n", 0) == 0);
        // The single exchange file does not end with a line break.
        QVERIFY(tutto.back() != '\n');
        QCOMPARE(m.messaggi.back().testo, "Esportazione completata: scritto il file travi.mgx nella cartella " + j.file(""));
        // Yes writes one file per section, named with "_" and the section number before the
        // extension; section 1 holds 10 and 11 and section 2 holds 20 and 21.
        m.rispondi(IDYES);
        j.finestre.fileDaSalvare.push_back(j.file("travi.mgx"));
        d.findChild<QPushButton *>("ButtonEspMorGra")->click();
        const std::string uno = leggiFile(j.file("travi_1.mgx"));
        const std::string due = leggiFile(j.file("travi_2.mgx"));
        QVERIFY(uno.find("      2  Combinazioni SLU\r\n         10.00         11.00") != std::string::npos);
        QVERIFY(due.find("      2  Combinazioni SLU\r\n         20.00         21.00") != std::string::npos);
        QCOMPARE(m.messaggi.back().tipo, MessaggioRegistrato::Stato);
        QCOMPARE(m.messaggi.back().testo, "Esportazione completata: scritti 2 file (travi_1.mgx, travi_2.mgx) nella "
                                          "cartella " + j.file(""));
        // A file that cannot be written is told.
        m.svuota();
        // The folder "manca" is never created, so the write fails. The error is shown in a box
        // with no status message, and the .int writer fails the same way.
        QVERIFY(!d.esportaMgx(j.file("manca/travi.mgx")));
        QVERIFY(m.contiene("Impossibile scrivere il file: " + j.file("manca/travi.mgx")));
        QCOMPARE(m.conta(MessaggioRegistrato::Stato), std::size_t(0));
        QVERIFY(!d.scriviCombApplicate(j.file("manca/combapplicate.int")));
    }

    void oneSectionAsksNothing()
    {
        // With a single section the split question is skipped and one file is written.
        Lavoro j(STATI_LIMITE, 2, 1);
        MessaggiRegistrati m;
        TDlgCombiApplicate d(nullptr, j.l, *j.stato);
        j.finestre.fileDaSalvare.push_back(j.file("trave.mgx"));
        d.findChild<QPushButton *>("ButtonEspMorGra")->click();
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(0));
        QCOMPARE(m.conta(MessaggioRegistrato::Stato), std::size_t(1));
        QVERIFY(QFile::exists(QString::fromStdString(j.file("trave.mgx"))));
    }

    // A large list shows through the grids' models: no cell of its own
    // per value, each text made when asked, equal to the state's.
    void largeListShowsWithoutPerCellItems()
    {
        Lavoro j(STATI_LIMITE, 2, 1);
        GestCombinazioni2 &slu = j.l.modello().combinazioni.slu();
        for (int i = 0; i < 20000; ++i)
            Lavoro::aggiungi(slu, 1.0 + i / 1000.0);
        GrigliaValoriCaratt valori(j.l.modello().condizioni.nomi());
        const int sezioni = 10, n = 6;
        valori.costruisciGriglia(n, sezioni, "N,Tx,Ty,Mx,My,Mz");
        valori.azzeraValori(n, sezioni, 2);
        for (int s = 0; s < sezioni; ++s)
            for (int k = 0; k < n; ++k)
                valori.scriviNumero(valori.riga(s, 1), k + 2, -0.004 * (k + 1) + s, 3);
        j.stato = creaCombiApplicate(valori, j.l.modello(), j.l.contesto(), n, sezioni, 2);
        TDlgCombiApplicate d(nullptr, j.l, *j.stato);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // No QTableWidget is made, so the cells come from the grid model and not from per-cell
        // items.
        QVERIFY(d.findChildren<QTableWidget *>().isEmpty());
        GrigliaLeggera *v = d.griglia(0);
        QCOMPARE(v->model()->rowCount(), 20003 * sezioni); // two combinations of the job and 20,000
        QCOMPARE(v->model()->columnCount(), n + 2);
        QCOMPARE(cella(v, 0, 2).trimmed(), QStringLiteral("N"));
        // Section 1, combination 1: -0.004 x 1.000 shows as zero, unsigned.
        QCOMPARE(cella(v, 1, 2), QStringLiteral("0.00"));
        QCOMPARE(cella(v, 1, 0).trimmed(), QStringLiteral("1"));
        const int ultima = v->model()->rowCount() - 1;
        QCOMPARE(cella(v, ultima, 1).trimmed(), QStringLiteral("10"));
        // Rows 20003 and 20004 are the edge between sections 1 and 2. Each value cell must equal
        // the state's own text for that row and column.
        for (int r : {1, 2, 20003, 20004, ultima})
            for (int c = 0; c < n + 2; ++c)
                if (c >= 2 && r > 0)
                    QCOMPARE(cella(v, r, c), QString::fromStdString(j.stato->testo(0, r, c)));
        QCOMPARE(cella(v, 20003, 3), QString()); // the row between two sections
        // After scrolling, the last cell is the last combination's coefficient 1 + 19999/1000 =
        // 20.999 times 8.976, which is 188.487 and shows as "188.49".
        v->scrollToBottom();
        QCOMPARE(cella(v, ultima, 7), QStringLiteral("188.49")); // 20.999 x 8.976
        // The fixed cells cannot be selected, the values can.
        QVERIFY(!(v->model()->flags(v->model()->index(0, 2)) & Qt::ItemIsSelectable));
        QVERIFY(!(v->model()->flags(v->model()->index(5, 1)) & Qt::ItemIsSelectable));
        QVERIFY(v->model()->flags(v->model()->index(5, 2)) & Qt::ItemIsSelectable);
    }

    void helpAndClose()
    {
        Lavoro j(STATI_LIMITE, 2);
        QList<QUrl> aperti;
        // The hook records every URL the dialog asks to open instead of launching a viewer. It is
        // cleared right after F1, so later code opens URLs normally.
        impostaAperturaUrl([&](const QUrl &u) { aperti << u; return true; });
        TDlgCombiApplicate d(nullptr, j.l, *j.stato);
        QTest::keyClick(&d, Qt::Key_F1);
        impostaAperturaUrl({});
        QCOMPARE(aperti.size(), 1);
        QVERIFY(aperti[0].toLocalFile().endsWith(QStringLiteral("help/combinazioni-applicate.html")));
        d.show();
        d.findChild<QPushButton *>("ButtonOk")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestTDlgCombiApplicate)
#include "tst_TDlgCombiApplicate.moc"
