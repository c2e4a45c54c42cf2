// The generation options dialog: the conditions with their boxes, the
// contemporaneity grid, the pictures and boxes of the mode, the gamma, and
// the generation that closes it.
#include "editors/EditorCombinazioni.h"
#include "editors/FileContemporaneita.h"
#include "editors/gui/LavoroGui.h"
#include "base/gui/PosizioneDialoghi.h"
#include "base/gui/ProfiloIni.h"
#include "editors/gui/TDlgInputCombiAuto.h"
#include "support/MessaggiRegistrati.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using P = EditorCombinazioni;
using O = OpzioniGenerazione;

namespace {
// The offscreen screen as tall as a desktop's (1280 x 1024) rather than
// 800 x 800, on which a dozen conditions do not fit beside the rest of
// the dialog: set before the application starts.
struct SchermoDesktop
{
    // The directory is removed with the object, and the object lives for the whole run, so the
    // configuration file named in the environment stays on disk while the platform reads it.
    QTemporaryDir dir;
    SchermoDesktop()
    {
        // Only the offscreen platform is redirected: with another platform, or with the variable
        // unset, qgetenv gives something else and the environment is left as it is.
        if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
            return;
        QFile f(dir.filePath(QStringLiteral("schermo.json")));
        // If the file cannot be written, the default offscreen screen stays in force and the size
        // checks run against it.
        if (!f.open(QIODevice::WriteOnly))
            return;
        // A single screen at the origin, 1280 by 1024, which is the height the dialog-sizing tests
        // measure against.
        f.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 1024}]})");
        f.close();
        // The platform string becomes offscreen with a configfile option that names the file just
        // written.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + f.fileName().toUtf8());
    }
};
// A constant at namespace scope is built during static initialisation, before QTEST_MAIN creates
// the application, which is when the platform string is read.
const SchermoDesktop g_schermo;

// Each lookup returns null when no child of that type and name exists, so the tests' dereferences
// depend on the dialog giving its widgets these object names.
QTableWidget *griglia(QDialog &d, const char *nome) { return d.findChild<QTableWidget *>(nome); }
QCheckBox *casella(QDialog &d, const char *nome) { return d.findChild<QCheckBox *>(nome); }
QPushButton *bottone(QDialog &d, const char *nome) { return d.findChild<QPushButton *>(nome); }
QLabel *etichetta(QDialog &d, const char *nome) { return d.findChild<QLabel *>(nome); }
// A cell counts as having a box only if it has an item and that item is user-checkable; an empty
// cell reads as no box.
bool haCasella(QTableWidget *g, int r, int c)
{
    const QTableWidgetItem *i = g->item(r, c);
    return i && (i->flags() & Qt::ItemIsUserCheckable);
}
// The box is checked for first, so a cell without an item reads as unchecked and is never
// dereferenced.
bool spuntata(QTableWidget *g, int r, int c) { return haCasella(g, r, c) && g->item(r, c)->checkState() == Qt::Checked; }

// Test job with four conditions in this order: Peso (G1, Solai), Folla (Q), Sx (Ex) and Tx (Etx).
struct Lavoro : LavoroGui
{
    // The defaults give limit states, NTC2018 and seismic formula 7; tests pass DM96 or allowable
    // stresses to reach the other layouts of the dialog.
    explicit Lavoro(std::int32_t metodo = STATI_LIMITE, std::int32_t normativa = NTC2018, std::int32_t formula = 7)
        : LavoroGui(metodo, normativa, formula)
    {
        // The sign change is cleared on Peso, so its box in the conditions grid starts unchecked
        // while still being shown.
        condizione("Peso", "G1", "Solai").cambioSegno = 0;
        condizione("Folla", "Q");
        condizione("Sx", "Ex");
        condizione("Tx", "Etx");
        // Clearing the dirty mark after setup lets the tests tell whether cancelling or generating
        // marks the job.
        contesto().clearDirty();
    }
};
} // namespace

class TestTDlgInputCombiAuto : public QObject
{
    Q_OBJECT
private slots:
    // The first opening shows every condition of the job without scrolling,
    // as far as the screen allows; with more the dialog takes the screen's
    // height and no more.
    void itOpensTallEnoughForTheConditions()
    {
        // Available geometry is the part of the screen left to windows; the dialog's frame must
        // fit inside it.
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        // Twelve conditions fit the 1280 x 1024 screen without scrolling; 16 and 45 check the case
        // where the dialog stops at the screen's height.
        for (const int numero : {12, 16, 45}) {
            // Removing the ini file drops any saved window geometry, so every pass measures a
            // first opening and not the size kept from the pass before.
            QFile::remove(QString::fromStdString(ProfiloIni::configurazione("fulcra.ini").percorso()));
            QVERIFY(!posizioneDlgSalvata(TDlgInputCombiAuto::kSezioneFinestra));
            Lavoro l;
            const char *tipi[] = {"G2", "Q", "Q", "Q", "Ey", "Ez", "Ety", "P"};
            // Conditions 0 to 3 come from Lavoro; from 4 on, the types cycle through tipi by i %
            // 8, so i = 9 takes tipi[1], a Q.
            for (int i = 4; i < numero; ++i)
                l.condizione(("C" + std::to_string(i)).c_str(), tipi[i % 8]);
            P e(l.m);
            TDlgInputCombiAuto d(nullptr, e);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTableWidget *condizioni = griglia(d, "StringGrid1");
            QCOMPARE(condizioni->rowCount(), numero);
            const QString caso = QString::number(numero);
            // Never past the screen, frame included.
            QVERIFY2(d.frameGeometry().height() <= schermo.height(), qPrintable(caso));
            QVERIFY2(d.frameGeometry().top() >= schermo.top(), qPrintable(caso));
            const int riga = condizioni->rowHeight(0);
            // A scroll maximum of 0 means every row is on view, so the viewport must hold them
            // all: for example 12 rows of 20 pixels need at least 240.
            if (condizioni->verticalScrollBar()->maximum() == 0) {
                QVERIFY2(condizioni->viewport()->height() >= numero * riga, qPrintable(caso));
                // Not taller than the rows need (one row of slack for the
                // wrapped note).
                QVERIFY2(condizioni->viewport()->height() < (numero + 2) * riga ||
                             d.height() == d.minimumSizeHint().height(),
                         qPrintable(caso));
            } else {
                // Only a screen too low for them leaves rows to scroll to.
                QVERIFY2(d.frameGeometry().height() > schermo.height() - 2 * riga, qPrintable(caso));
            }
            // On the desktop-sized screen, twelve conditions must never scroll.
            if (numero == 12)
                QCOMPARE(condizioni->verticalScrollBar()->maximum(), 0);
            bottone(d, "ButtonCancel")->click();
        }
        // Removed again so the geometry saved by the last pass is not carried into the next test.
        QFile::remove(QString::fromStdString(ProfiloIni::configurazione("fulcra.ini").percorso()));
    }

    void theGridsGrowWithTheDialogWhichIsRemembered()
    {
        // DM96 with formula 0, and 45 G1 conditions in all, far more rows than the dialog can
        // show.
        Lavoro l(STATI_LIMITE, DM96, 0);
        // The longest name gives the widest heading in the contemporaneity grid, which the
        // heading-width check has to cover.
        l.condizione("Tamponature_e_tramezzi_piano", "G1"); // 28 characters
        for (int i = 0; i < 44; ++i)
            l.condizione(("G" + std::to_string(i)).c_str(), "G1");
        P e(l.m);
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        QRect chiusa;
        {
            TDlgInputCombiAuto d(nullptr, e);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTableWidget *condizioni = griglia(d, "StringGrid1");
            QTableWidget *contemporanee = griglia(d, "StringGrid2");
            const int riga = condizioni->rowHeight(0);
            QVERIFY(condizioni->viewport()->height() >= 5 * riga);
            // Every heading of the contemporaneity grid fits its column.
            QHeaderView *testata = contemporanee->horizontalHeader();
            // A heading needs its text plus the style's header margin on both sides.
            const int margini = 2 * d.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, testata);
            for (int r = 0; r < condizioni->rowCount(); ++r) {
                // Selecting a row retitles the contemporaneity heading with that condition's name,
                // so the loop checks the heading for every name, the longest included.
                condizioni->selectRow(r);
                const QString titolo = contemporanee->horizontalHeaderItem(0)->text();
                QVERIFY2(QFontMetrics(testata->font()).horizontalAdvance(titolo) + margini <= testata->sectionSize(0),
                         qPrintable(titolo));
            }
            // Taller, the grids show more rows.
            // (Room left for the window manager's frame.)
            const int bassa = d.minimumSizeHint().height();
            // Forty pixels wider, but kept 60 pixels inside the screen so the frame is not
            // clipped.
            const int larga = std::min(d.width() + 40, schermo.width() - 60);
            d.setGeometry(schermo.x() + 30, schermo.y() + 40, larga, bassa);
            // QTRY waits, because a geometry change reaches the widget only once the window system
            // applies it.
            QTRY_COMPARE(d.height(), bassa);
            const int prima = condizioni->viewport()->height();
            QVERIFY(prima >= 5 * riga);
            d.setGeometry(schermo.x() + 30, schermo.y() + 40, larga, bassa + 6 * riga);
            // Six rows of extra height must all go to the conditions grid: its viewport grows by
            // exactly 6 * riga.
            QTRY_COMPARE(condizioni->viewport()->height(), prima + 6 * riga);
            // The contemporaneity grid grows in step and keeps the same viewport height as the
            // conditions grid.
            QCOMPARE(contemporanee->viewport()->height(), condizioni->viewport()->height());
            // The geometry is taken just before Cancel, since closing is what stores it for the
            // next opening.
            chiusa = d.geometry();
            bottone(d, "ButtonCancel")->click();
        }
        // It opens again as it was closed.
        for (int volta = 0; volta < 3; ++volta) {
            TDlgInputCombiAuto d(nullptr, e);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // Three reopenings check that the stored size and top edge come back each time and do
            // not drift from one opening to the next.
            QCOMPARE(d.size(), chiusa.size());
            QCOMPARE(d.geometry().y(), chiusa.y());
            // (The offscreen screen is narrower than the dialog, which is
            // then centred across it.)
            if (chiusa.right() <= schermo.right())
                QCOMPARE(d.geometry().x(), chiusa.x());
            bottone(d, "ButtonCancel")->click();
        }
    }

    void showsTheConditionsWithTheirBoxes()
    {
        Lavoro l;
        P e(l.m);
        TDlgInputCombiAuto d(nullptr, e);
        QCOMPARE(d.windowTitle(), QStringLiteral("Generazione automatica delle combinazioni"));
        QTableWidget *g = griglia(d, "StringGrid1");
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->horizontalHeaderItem(2)->text(), QStringLiteral("Fav/Sfav"));
        // Each row's text is a right-aligned index, the name, the type and the description,
        // separated by dashes.
        QCOMPARE(g->item(0, 0)->text(), QStringLiteral(" 1) Peso - G1 - Solai"));
        // Peso is active and Fav/Sfav, and its sign change is unchecked because Lavoro cleared it,
        // yet the box is still offered.
        QVERIFY(spuntata(g, 0, 1) && spuntata(g, 0, 2) && !spuntata(g, 0, 3));
        QVERIFY(haCasella(g, 0, 3));
        // Ex: no Fav/Sfav; Etx without torsion coefficients: no box at all.
        QVERIFY(haCasella(g, 2, 1) && !haCasella(g, 2, 2) && haCasella(g, 2, 3));
        QVERIFY(!haCasella(g, 3, 1) && !haCasella(g, 3, 2) && !haCasella(g, 3, 3));
        // Rows as high as the font + 9, box columns five times the font.
        QCOMPARE(g->columnWidth(1), 5 * (g->verticalHeader()->defaultSectionSize() - 9));
        // The contemporaneity grid of the first condition.
        QTableWidget *c = griglia(d, "StringGrid2");
        QCOMPARE(c->horizontalHeaderItem(0)->text(), QStringLiteral("Condizioni di carico contemporanee a Peso"));
        // Row 0 of the contemporaneity grid is the selected condition itself, with an empty text
        // and no box.
        QCOMPARE(c->item(0, 0)->text(), QString());
        QVERIFY(!haCasella(c, 0, 1));
        QVERIFY(spuntata(c, 1, 1));
        // Tx, with an empty description, ends with a trailing dash, and it has no box here either.
        QCOMPARE(c->item(3, 0)->text(), QStringLiteral(" 4) Tx - Etx - "));
        QVERIFY(!haCasella(c, 3, 1));
        // Captions.
        QCOMPARE(bottone(d, "ButtonGenera")->text(), QStringLiteral("Genera combinazioni"));
        QCOMPARE(bottone(d, "ButtonTuttAtt")->text(), QStringLiteral("Tutti"));
        QCOMPARE(bottone(d, "ButtonResetCheckState")->text(), QStringLiteral("Tutte contemporanee"));
        QVERIFY(bottone(d, "ButtonOk")->isHidden());
        // OK is both hidden and disabled in this dialog; generating is what closes it.
        QVERIFY(!bottone(d, "ButtonOk")->isEnabled());
        QCOMPARE(d.findChild<QGroupBox *>("GroupBoxTipComMan")->title(),
                 QStringLiteral("Tipo di combinazioni da calcolare e formule adottate"));
    }

    void boxesAndAllNoneButtonsFeedTheFlags()
    {
        Lavoro l;
        P e(l.m);
        TDlgInputCombiAuto d(nullptr, e);
        QTableWidget *g = griglia(d, "StringGrid1");
        // Checking a box updates the options at once, with no other button pressed.
        g->item(1, 3)->setCheckState(Qt::Checked);
        QCOMPARE(d.opzioni().flagCondizioni()[1].cambioSegno, 1);
        bottone(d, "ButtonNessAtt")->click();
        QVERIFY(!spuntata(g, 0, 1) && !spuntata(g, 2, 1));
        QCOMPARE(d.opzioni().flagCondizioni()[0].attiva, 0);
        bottone(d, "ButtonTuttAtt")->click();
        QCOMPARE(d.opzioni().flagCondizioni()[2].attiva, 1);
        // All does not give Tx a box.
        QVERIFY(!haCasella(g, 3, 1));
        // The conditions keep their own flags.
        QCOMPARE(l.m.condizioni.condizioneID(2)->cambioSegno, std::uint8_t(0));
    }

    void contemporaneityFollowsTheSelectedCondition()
    {
        Lavoro l;
        P e(l.m);
        TDlgInputCombiAuto d(nullptr, e);
        QTableWidget *c = griglia(d, "StringGrid2");
        // Unchecking Folla in Peso's grid clears both [0][1] and [1][0], so the matrix stays
        // symmetric.
        c->item(1, 1)->setCheckState(Qt::Unchecked);
        QCOMPARE(d.opzioni().matrice()[0][1], 0);
        QCOMPARE(d.opzioni().matrice()[1][0], 0);
        griglia(d, "StringGrid1")->selectRow(1);
        QCOMPARE(c->horizontalHeaderItem(0)->text(), QStringLiteral("Condizioni di carico contemporanee a Folla"));
        // Folla's grid reads the same pair from the other side, so Peso now shows unchecked.
        QVERIFY(!spuntata(c, 0, 1));
        QVERIFY(spuntata(c, 2, 1));
        // None clears only the pairs of the selected condition, here Folla with Sx, [2][1].
        bottone(d, "ButtonNessCont")->click();
        QVERIFY(!spuntata(c, 2, 1));
        QCOMPARE(d.opzioni().matrice()[2][1], 0);
        // Tutte contemporanee checks every pair again, including the Peso-Folla pair cleared
        // earlier.
        bottone(d, "ButtonResetCheckState")->click();
        QVERIFY(spuntata(c, 0, 1) && spuntata(c, 2, 1));
        QCOMPARE(d.opzioni().matrice()[0][1], 1);
    }

    void rowsWithoutABoxKeepTheirPairs()
    {
        // D.M. 1996 without Ordinanza: Sx (Ex) and Tx have no box.
        Lavoro l(STATI_LIMITE, DM96, 0);
        P e(l.m);
        TDlgInputCombiAuto d(nullptr, e);
        QTableWidget *c = griglia(d, "StringGrid2");
        // Under DM96 with formula 0, Sx has no box in Peso's grid.
        QVERIFY(!haCasella(c, 2, 1));
        c->item(1, 1)->setCheckState(Qt::Unchecked);
        // None, All, None in turn: the pairs that have a box follow the buttons, and the pairs
        // without a box stay 1 throughout.
        bottone(d, "ButtonNessCont")->click();
        bottone(d, "ButtonTuttCont")->click();
        bottone(d, "ButtonNessCont")->click();
        // Folla was cleared by the last None, while Sx and Tx, which have no box, still read 1 in
        // both directions.
        QCOMPARE(d.opzioni().matrice()[0][1], 0);
        QCOMPARE(d.opzioni().matrice()[0][2], 1);
        QCOMPARE(d.opzioni().matrice()[2][0], 1);
        QCOMPARE(d.opzioni().matrice()[0][3], 1);
    }

    void limitStatesOfNtc2018()
    {
        Lavoro l;
        P e(l.m);
        TDlgInputCombiAuto d(nullptr, e);
        // Under NTC2018 the gamma edit is hidden and disabled.
        QVERIFY(d.findChild<QLineEdit *>("EditGammaSismico")->isHidden());
        QVERIFY(!d.findChild<QLineEdit *>("EditGammaSismico")->isEnabled());
        QVERIFY(!casella(d, "CheckBoxSluStaticEQU")->isChecked());
        QVERIFY(casella(d, "CheckBoxSld")->isChecked());
        QCOMPARE(casella(d, "CheckBoxSluStaticSTR")->text(), QStringLiteral("Slu Statiche STR"));
        QVERIFY(!etichetta(d, "ImageSlu")->isHidden());
        QVERIFY(etichetta(d, "ImageSlu")->text().contains("<sub>G1</sub>"));
        QVERIFY(etichetta(d, "ImageCombiEtxEx")->text().contains("max"));
        QVERIFY(!etichetta(d, "LabelAvvTors")->isHidden());
        QCOMPARE(etichetta(d, "Label1")->text(),
                 QStringLiteral("Dalle combinazioni sle verranno escluse le condizioni di tipo sismico"));
        // None clears every limit-state box.
        bottone(d, "ButtonNessTipoSl")->click();
        QVERIFY(!casella(d, "CheckBoxSluStaticSTR")->isChecked() && !casella(d, "CheckBoxSld")->isChecked());
        casella(d, "CheckBoxSluStaticEQU")->setChecked(true);
        // All leaves EQU checked after it was checked by hand, and does not check GEO.
        bottone(d, "ButtonTuttTipoSl")->click();
        QVERIFY(casella(d, "CheckBoxSleQperm")->isChecked());
        QVERIFY(!casella(d, "CheckBoxSluStaticGEO")->isChecked());
        QVERIFY(casella(d, "CheckBoxSluStaticEQU")->isChecked());
    }

    void dm96ShowsTheGammaToEdit()
    {
        Lavoro l(STATI_LIMITE, DM96, 0);
        {
            // The parameters are changed on a copy and then set back as a whole.
            ParametriLavoro nuoviParametri = l.contesto().parametri();
            nuoviParametri.gammaSismicoDM96 = 1.5;
            l.contesto().impostaParametri(nuoviParametri);
        }
        P e(l.m);
        TDlgInputCombiAuto d(nullptr, e);
        auto *gamma = d.findChild<QLineEdit *>("EditGammaSismico");
        QVERIFY(!gamma->isHidden());
        // The gamma is shown with two decimals: 1.5 becomes 1.50.
        QCOMPARE(gamma->text(), QStringLiteral("1.50"));
        QCOMPARE(gamma->maxLength(), 4);
        QCOMPARE(etichetta(d, "LabelGammaSismico")->text(), QStringLiteral("γ="));
        // Under DM96 the Sld box is hidden and unchecked, and the Fav/Sfav box for seismic
        // conditions is hidden.
        QVERIFY(casella(d, "CheckBoxSld")->isHidden());
        QVERIFY(!casella(d, "CheckBoxSld")->isChecked());
        QVERIFY(casella(d, "CheckBoxFavSfavSism")->isHidden());
        QCOMPARE(etichetta(d, "LabelConCoeff")->text(), QStringLiteral("applicati a rotazione"));
        // Generating stores the typed gamma.
        gamma->setText(QStringLiteral("2.5"));
        bottone(d, "ButtonGenera")->click();
        // Generating stores the typed 2.5 in the DM96 gamma and marks the job dirty.
        QCOMPARE(l.contesto().parametri().gammaSismicoDM96, 2.5);
        QVERIFY(l.contesto().isDirty());
    }

    void aGammaThatIsNoNumberInItsRangeIsRefused()
    {
        // Limit states with formulas 0 and 1, and allowable stresses with formula 0; formula 1
        // stores into the Ordinanza gamma and the other two into the DM96 gamma, as the final
        // check shows.
        for (const auto &[metodo, formula] : {std::pair{STATI_LIMITE, 0}, {STATI_LIMITE, 1}, {TENSIONI_AMMISSIBILI, 0}}) {
            Lavoro l(metodo, DM96, formula);
            {
                ParametriLavoro nuoviParametri = l.contesto().parametri();
                nuoviParametri.gammaSismicoDM96 = 1.5;
                nuoviParametri.gammaSismicoOrd = 1.5;
                l.contesto().impostaParametri(nuoviParametri);
            }
            P e(l.m);
            TDlgInputCombiAuto d(nullptr, e);
            d.show();
            auto *gamma = d.findChild<QLineEdit *>("EditGammaSismico");
            QCOMPARE(gamma->statusTip(), QStringLiteral(" (0.01 \u00f7 10.00)"));
            // The recorder collects message boxes instead of showing them; it is emptied before
            // each click, so the count belongs to that click alone.
            MessaggiRegistrati m;
            const struct
            {
                QString testo;
                const char *messaggio;
            } rifiutati[] = {
                {QStringLiteral("1,4"), "possono essere inseriti solo i seguenti caratteri"},
                {QStringLiteral(",4"), "possono essere inseriti solo i seguenti caratteri"},
                {QString(), "il valore deve essere compreso nell'intervallo (0.01 \xC3\xB7 10.00)."},
                {QStringLiteral("0"), "il valore deve essere compreso nell'intervallo"},
                {QStringLiteral("-1.4"), "il valore deve essere compreso nell'intervallo"},
            };
            for (const auto &r : rifiutati) {
                m.svuota();
                gamma->setText(r.testo);
                bottone(d, "ButtonGenera")->click();
                // A refused value keeps the dialog open, generates nothing and raises exactly one
                // message box that names the gamma field.
                QVERIFY2(d.isVisible(), qPrintable(r.testo));
                QVERIFY2(!d.generata(), qPrintable(r.testo));
                QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
                QVERIFY2(m.contiene("Nella casella  ''\xCE\xB3='',"), qPrintable(r.testo));
                QVERIFY2(m.contiene(r.messaggio), qPrintable(r.testo));
            }
            // After every refusal both gammas are unchanged and the SLU page is still empty.
            QCOMPARE(l.contesto().parametri().gammaSismicoDM96, 1.5);
            QCOMPARE(l.contesto().parametri().gammaSismicoOrd, 1.5);
            QCOMPARE(e.griglia(P::PAGINA_SLU).colonne(), 0);
            // A number in the range is used and kept.
            m.svuota();
            gamma->setText(QStringLiteral("1.4"));
            bottone(d, "ButtonGenera")->click();
            // A value in range generates and closes the dialog, and the gamma is stored for the
            // job's formula.
            QVERIFY(d.generata());
            QVERIFY(!d.isVisible());
            QCOMPARE(formula == 1 ? l.contesto().parametri().gammaSismicoOrd : l.contesto().parametri().gammaSismicoDM96,
                     1.4);
        }
    }

    void allowableStressesShowTheirTwoBoxesAndPutTheCodeBack()
    {
        // Allowable stresses under NTC2008 with formula 2.
        Lavoro l(TENSIONI_AMMISSIBILI, NTC2008, 2);
        P e(l.m);
        {
            TDlgInputCombiAuto d(nullptr, e);
            // While the dialog is open, the job's code reads 0.
            QCOMPARE(l.contesto().parametri().normativa, 0);
            QCOMPARE(casella(d, "CheckBoxSluStaticSTR")->text(), QStringLiteral("TA Statiche"));
            QCOMPARE(casella(d, "CheckBoxSluSism")->text(), QStringLiteral("TA Sismiche"));
            for (const char *nome : {"CheckBoxSluStaticEQU", "CheckBoxSluStaticGEO", "CheckBoxSld", "CheckBoxSleFreq",
                                     "CheckBoxSleQperm", "CheckBoxSleRare", "CheckBoxSluEccezionali",
                                     "CheckBoxAzzVarCont"})
                QVERIFY2(casella(d, nome)->isHidden() && !casella(d, nome)->isEnabled(), nome);
            // The variable-action box is hidden but stays checked.
            QVERIFY(casella(d, "CheckBoxAzzVarCont")->isChecked());
            QVERIFY(etichetta(d, "ImageSlu")->isHidden());
            QVERIFY(!etichetta(d, "ImageRare")->isHidden());
            QVERIFY(!d.findChild<QLineEdit *>("EditGammaSismico")->isHidden());
            bottone(d, "ButtonNessTipoSl")->click();
            bottone(d, "ButtonTuttTipoSl")->click();
            // All checks the two TA boxes and leaves the hidden boxes as they were.
            QVERIFY(casella(d, "CheckBoxSluStaticSTR")->isChecked() && casella(d, "CheckBoxSluSism")->isChecked());
            QVERIFY(!casella(d, "CheckBoxSleRare")->isChecked());
            bottone(d, "ButtonCancel")->click();
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        // After Cancel the code and the formula are back to NTC2008 and 2, and the job is not
        // marked dirty.
        QCOMPARE(l.contesto().parametri().normativa, NTC2008);
        QCOMPARE(l.contesto().parametri().formulaSismica, 2);
        QVERIFY(!l.contesto().isDirty());
    }

    void generatingFillsTheEditorAndCloses()
    {
        Lavoro l;
        P e(l.m);
        TDlgInputCombiAuto d(nullptr, e);
        d.show();
        // With these boxes cleared and EQU and GEO unchecked by default, only rare SLE remains, so
        // only the rare page is generated.
        for (const char *nome : {"CheckBoxSluStaticSTR", "CheckBoxSluSism", "CheckBoxSld", "CheckBoxSleFreq",
                                 "CheckBoxSleQperm", "CheckBoxSluEccezionali"})
            casella(d, nome)->setChecked(false);
        // Unchecking Folla in Peso's grid must reach the saved matrix as [1][0] == 0.
        griglia(d, "StringGrid2")->item(1, 1)->setCheckState(Qt::Unchecked);
        bool progresso = false;
        connect(&d, &TDlgInputCombiAuto::avanzamentoMostrato, this, [&] { progresso = true; });
        bottone(d, "ButtonGenera")->click();
        QVERIFY(!progresso); // a short generation shows no progress window
        QVERIFY(!d.isVisible());
        // Generating closes the dialog as Rejected, so a caller learns of the generation from
        // generata(), not from the result code.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(d.generata());
        QCOMPARE(d.pagineRiempite(), std::vector<int>{P::PAGINA_RARA});
        QVERIFY(e.griglia(P::PAGINA_RARA).colonne() > 0);
        QCOMPARE(e.griglia(P::PAGINA_SLU).colonne(), 0);
        MatriceContemporaneita m{};
        // The matrix is read back from the job's contemporaneity file, which generating writes.
        QVERIFY(leggiMatriceContemporaneita(percorsoContemporaneita(l.contesto()), m));
        QCOMPARE(m[1][0], 0);
        // The job's lists are not touched; nothing changed that marks the job.
        QCOMPARE(l.m.combinazioni.rara().contaElementi(), 0);
        QVERIFY(!l.contesto().isDirty());
    }

    // A generation that lasts shows an application-modal progress window
    // with Cancel; Cancel leaves the editor's lists as they were and fills
    // no grid again.
    void aLongGenerationShowsProgressAndCancelKeepsTheLists()
    {
        Lavoro l;
        // Twelve more G2 conditions, each with its sign change set, enlarge the SLU generation.
        for (int i = 0; i < 12; ++i)
            l.condizione(("G2_" + std::to_string(i)).c_str(), "G2").cambioSegno = 1;
        // An existing SLU combination with coefficients 9 and 1, so the test can see whether it
        // survives a cancelled generation.
        l.combinazione(DatiCombiGlob::SLU, {9.0, 1.0});
        P e(l.m);
        GestCombinazioni2 &slu = e.listaLavoro(P::PAGINA_SLU);
        QCOMPARE(slu.contaElementi(), 1);
        const std::int32_t tenuta = slu.id(0);
        TDlgInputCombiAuto d(nullptr, e);
        // A delay of 0 shows the progress window at once, however short the generation is.
        d.impostaRitardoAvanzamento(0);
        d.show();
        // STR is left checked so the SLU page is the one generated.
        for (const char *nome : {"CheckBoxSluSism", "CheckBoxSld", "CheckBoxSleFreq", "CheckBoxSleQperm",
                                 "CheckBoxSleRare", "CheckBoxSluEccezionali"})
            casella(d, nome)->setChecked(false);
        QProgressDialog *mostrata = nullptr;
        bool modale = false;
        QString annulla;
        // The slot records the window's state and presses Cancel from inside the signal, while the
        // generation is still running.
        connect(&d, &TDlgInputCombiAuto::avanzamentoMostrato, this, [&](QProgressDialog *p) {
            mostrata = p;
            modale = p->isVisible() && p->windowModality() == Qt::ApplicationModal;
            annulla = p->findChild<QPushButton *>()->text();
            p->cancel();
        });
        bottone(d, "ButtonGenera")->click();
        QVERIFY(mostrata);
        QVERIFY(modale);
        QCOMPARE(annulla, QStringLiteral("&Annulla"));
        QVERIFY(!d.isVisible());
        // After Cancel no page counts as filled, and the SLU list still holds the original
        // combination with the same id and a coefficient of 9.
        QVERIFY(d.pagineRiempite().empty());
        QCOMPARE(slu.contaElementi(), 1);
        QCOMPARE(slu.id(0), tenuta);
        QCOMPARE(slu.coeff(0, 0), 9.0);
        // The model records that the generation stopped because it was cancelled.
        QVERIFY(l.m.combinazioni.ultimaFermata() == FermataGenerazione::ANNULLATA);
    }
};

QTEST_MAIN(TestTDlgInputCombiAuto)
#include "tst_TDlgInputCombiAuto.moc"
