/*
 * Drives the report-options dialog and its font-and-colour picker through Qt Test, checking both
 * the widgets and the options written back. Some cases build TDlgOpziStamRel directly and read
 * captions, sample labels and signals. Most first hand suModale a script for a dialog type, then
 * call inputOpzioniRelazione or scegliFontRelazione, which open that dialog modally, so the
 * script's clicks run inside the modal loop before the call returns. Values travel from
 * OpzioniProgramma through datiDaOpzioni and impostaDati into the widgets, and come back into the
 * options only on OK. Nested suModale calls script the font and colour dialogs opened from inside.
 */
#include "base/CartelleProgramma.h"
#include "platform/gui/Lancio.h"
#include "report/gui/TDlgFontColore.h"
#include "report/gui/TDlgOpziStamRel.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/Figlio.h"
#include "support/gui/SuModale.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QtTest>

namespace {

// Object names of the six section check boxes; the loops below check every entry alike, so their
// order does not change any result.
const char *const kSezioni[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox6", "CheckBox5"};

// Starting options with a distinct font and colour for each sample, a non-ASCII heading line and
// stampaTipologie off, so that values coming back unchanged can be told apart.
OpzioniProgramma opzioniDiProva()
{
    OpzioniProgramma o;
    // The byte 0xE0 is the Windows-1252 form that samplesShowTheFontsAndColoursHandedIn expects to
    // read back as "Città"; the third line is empty so the font test can fill it.
    o.righeIntestazione = {"STUDIO TECNICO", "Via Roma - Citt\xE0", "", "---"};
    o.stampaTipologie = 0;
    // Colours are packed with red in the low byte, as coloursConvert shows, so 0x0000FF is the
    // pure red checked on the text sample.
    o.fontRelazione[FONT_TESTO] = {"Arial", 11, STILE_GRASSETTO, 0x0000FF};
    o.fontRelazione[FONT_TABELLE] = {"Courier", 7, 0, 0};
    o.fontRelazione[FONT_INTESTAZIONI_TABELLE] = {"Times New Roman", 9, STILE_CORSIVO, 0x008000};
    o.coloreSfondoIntestazioni = 0xC0C0C0;
    o.coloreSfondoTabelle = 0xF0F0F0;
    o.coloreLineeTabelle = 0x404040;
    return o;
}

} // namespace

class TestTDlgOpziStamRel : public QObject
{
    Q_OBJECT
private slots:
    // Texts must come from the string table, ampersand access keys included; the centre-tables box
    // exists for the options but stays hidden.
    void captionsComeFromTheStringTable()
    {
        TDlgOpziStamRel dlg(nullptr);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Opzioni relazione di calcolo"));
        QCOMPARE(figlio<QCheckBox>(&dlg, "CheckBox6")->text(), QStringLiteral("&9)  Valori caratteristici."));
        QCOMPARE(figlio<QPushButton>(&dlg, "Button2")->text(), QStringLiteral("&Nessuna"));
        QCOMPARE(figlio<QPushButton>(&dlg, "ButtonCancel")->text(), QStringLiteral("&Annulla"));
        QVERIFY(figlio<QCheckBox>(&dlg, "CheckBoxCentraTab")->isHidden());
    }

    // Follows one set of options through datiDaOpzioni and impostaDati into the sample labels, the
    // colour shapes and the heading edits.
    void samplesShowTheFontsAndColoursHandedIn()
    {
        TDlgOpziStamRel dlg(nullptr);
        dlg.impostaDati(datiDaOpzioni(opzioniDiProva()));
        const QFont f = figlio<QLabel>(&dlg, "LabelEseTesto")->font();
        QCOMPARE(f.family(), QStringLiteral("Arial"));
        QCOMPARE(f.pointSize(), 11);
        QVERIFY(f.bold());
        // Traced example: 0x0000FF has red in its low byte, so the sample text shows QColor(255,
        // 0, 0).
        QCOMPARE(figlio<QLabel>(&dlg, "LabelEseTesto")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(figlio<QLabel>(&dlg, "LabelEseIntTab")->font().italic());
        QCOMPARE(figlio<QWidget>(&dlg, "ShapeIntTab")->palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(figlio<QWidget>(&dlg, "ShapeTab")->palette().color(QPalette::Window), QColor(240, 240, 240));
        QCOMPARE(figlio<QWidget>(&dlg, "ShapeLineeTab")->palette().color(QPalette::Window), QColor(64, 64, 64));
        QCOMPARE(figlio<QLineEdit>(&dlg, "EditRig2")->text(), QStringLiteral("Via Roma - Città"));
    }

    // The 70-character limit acts on typing only: 71 typed keys leave 70 characters, while
    // impostaDati can still put in a longer value.
    void headingLinesTakeSeventyCharacters()
    {
        TDlgOpziStamRel dlg(nullptr);
        dlg.impostaDati(datiDaOpzioni(OpzioniProgramma{}));
        auto *edit = figlio<QLineEdit>(&dlg, "EditRig1");
        edit->clear();
        QTest::keyClicks(edit, QString(71, QLatin1Char('a')));
        QCOMPARE(edit->text().size(), 70);
        // A longer line from the configuration is shown whole, not cut.
        DatiOpzioniRelazione d;
        d.righeIntestazione[0] = std::string(75, 'b');
        dlg.impostaDati(d);
        QCOMPARE(edit->text().size(), 75);
    }

    // Button2 must clear all six section boxes but leave CheckBoxCentraTab alone, so centraTabelle
    // is set to 1 here to catch it being cleared.
    void noneThenOkSwitchesEverySectionOff()
    {
        OpzioniProgramma o = opzioniDiProva();
        o.centraTabelle = 1;
        suModale<TDlgOpziStamRel>([](TDlgOpziStamRel *dlg) {
            figlio<QPushButton>(dlg, "Button2")->click();
            for (const char *n : kSezioni)
                QVERIFY(!figlio<QCheckBox>(dlg, n)->isChecked());
            QVERIFY(figlio<QCheckBox>(dlg, "CheckBoxCentraTab")->isChecked());
            figlio<QPushButton>(dlg, "ButtonOk")->click();
        });
        // A return of 1 means the dialog closed with OK and the options were written back.
        QCOMPARE(inputOpzioniRelazione(nullptr, o), 1);
        // The six switches are summed, so any one left on makes the sum differ from 0.
        QCOMPARE(int(o.stampaIntestazione + o.stampaTipologie + o.stampaCondizioni + o.stampaCoefficienti +
                     o.stampaValoriCaratt + o.stampaCombApplicate),
                 0);
        QCOMPARE(int(o.centraTabelle), 1);
    }

    // Three sections are switched off first, so Button1 has something to turn on; a sum of 6 means
    // one per switch.
    void allThenOkSwitchesEverySectionOn()
    {
        OpzioniProgramma o = opzioniDiProva();
        o.stampaIntestazione = o.stampaCondizioni = o.stampaCombApplicate = 0;
        suModale<TDlgOpziStamRel>([](TDlgOpziStamRel *dlg) {
            figlio<QPushButton>(dlg, "Button1")->click();
            for (const char *n : kSezioni)
                QVERIFY(figlio<QCheckBox>(dlg, n)->isChecked());
            figlio<QPushButton>(dlg, "ButtonOk")->click();
        });
        QCOMPARE(inputOpzioniRelazione(nullptr, o), 1);
        QCOMPARE(int(o.stampaIntestazione + o.stampaTipologie + o.stampaCondizioni + o.stampaCoefficienti +
                     o.stampaValoriCaratt + o.stampaCombApplicate),
                 6);
    }

    // Starts from default options: only the two unchecked boxes may change their switches, and the
    // untouched ones must come back at 1.
    void eachCheckBoxReachesItsSwitch()
    {
        // CheckBox6 is the fifth in the column and holds the characteristic values.
        OpzioniProgramma o;
        suModale<TDlgOpziStamRel>([](TDlgOpziStamRel *dlg) {
            figlio<QCheckBox>(dlg, "CheckBox6")->setChecked(false);
            figlio<QCheckBox>(dlg, "CheckBox2")->setChecked(false);
            figlio<QPushButton>(dlg, "ButtonOk")->click();
        });
        QCOMPARE(inputOpzioniRelazione(nullptr, o), 1);
        QCOMPARE(int(o.stampaValoriCaratt), 0);
        QCOMPARE(int(o.stampaTipologie), 0);
        QCOMPARE(int(o.stampaCombApplicate), 1);
        QCOMPARE(int(o.stampaIntestazione), 1);
    }

    // One modal session changes three samples through their buttons, cancels a fourth and edits a
    // heading line, then checks what OK wrote into each field.
    void fontChangeThenOkReachesTheOptions()
    {
        OpzioniProgramma o = opzioniDiProva();
        suModale<TDlgOpziStamRel>([](TDlgOpziStamRel *dlg) {
            // Normal text: another family, size, italic and colour.
            suModale<TDlgFontColore>([](TDlgFontColore *f) {
                figlio<QComboBox>(f, "ComboFont")->setEditText(QStringLiteral("DejaVu Sans"));
                figlio<QSpinBox>(f, "SpinDimensione")->setValue(14);
                figlio<QCheckBox>(f, "CheckGrassetto")->setChecked(false);
                figlio<QCheckBox>(f, "CheckCorsivo")->setChecked(true);
                figlio<QCheckBox>(f, "CheckSottolineato")->setChecked(true);
                // The colour dialog is scripted before ButtonColore is clicked, so the script runs
                // when the font dialog opens it.
                suModale<QColorDialog>([](QColorDialog *c) {
                    // QColor(0x12, 0x34, 0x56) is stored with red low, which gives the 0x563412
                    // expected further down.
                    c->setCurrentColor(QColor(0x12, 0x34, 0x56));
                    c->accept();
                });
                figlio<QPushButton>(f, "ButtonColore")->click();
                f->accept();
            });
            figlio<QPushButton>(dlg, "ButtonEseTesto")->click();
            QCOMPARE(figlio<QLabel>(dlg, "LabelEseTesto")->font().pointSize(), 14);

            // Table headers: a font change, then Cancel in the colour dialog keeps the font change.
            suModale<TDlgFontColore>([](TDlgFontColore *f) {
                figlio<QSpinBox>(f, "SpinDimensione")->setValue(10);
                suModale<QColorDialog>([](QColorDialog *c) { c->reject(); });
                f->accept();
            });
            figlio<QPushButton>(dlg, "ButtonEseIntTab")->click();

            // Table lines: the colour only.
            suModale<QColorDialog>([](QColorDialog *c) {
                // Pure blue is stored with blue in the high byte, so coloreLineeTabelle is
                // expected to be 0xFF0000.
                c->setCurrentColor(QColor(0, 0, 0xFF));
                c->accept();
            });
            figlio<QPushButton>(dlg, "ButtonColLineeTab")->click();
            QCOMPARE(figlio<QWidget>(dlg, "ShapeLineeTab")->palette().color(QPalette::Window), QColor(0, 0, 255));

            // Titles: Cancel in the font dialog changes nothing.
            suModale<TDlgFontColore>([](TDlgFontColore *f) {
                figlio<QSpinBox>(f, "SpinDimensione")->setValue(30);
                f->reject();
            });
            figlio<QPushButton>(dlg, "ButtonEseInt")->click();
            // Title size 12 is the value the options already had, since the rejected font dialog
            // must not reach the sample.
            QCOMPARE(figlio<QLabel>(dlg, "LabelEseInt")->font().pointSize(), 12);

            // The en dash is outside Latin-1 but has a byte in Windows-1252, so OK accepts this
            // line.
            figlio<QLineEdit>(dlg, "EditRig3")->setText(QStringLiteral("Progetto di un ponte – lotto 2"));
            figlio<QPushButton>(dlg, "ButtonOk")->click();
        });
        QCOMPARE(inputOpzioniRelazione(nullptr, o), 1);
        const FontRelazione &t = o.fontRelazione[FONT_TESTO];
        QCOMPARE(QString::fromStdString(t.nome), QStringLiteral("DejaVu Sans"));
        QCOMPARE(t.dimensione, 14);
        // Bold was cleared and italic and underline set, so the style holds just those two bits.
        QCOMPARE(int(t.stile), int(STILE_CORSIVO | STILE_SOTTOLINEATO));
        QCOMPARE(t.colore, 0x563412);
        const FontRelazione &h = o.fontRelazione[FONT_INTESTAZIONI_TABELLE];
        // The header font kept its family because only its size was changed, and the cancelled
        // colour dialog left everything else as it was.
        QCOMPARE(QString::fromStdString(h.nome), QStringLiteral("Times New Roman"));
        QCOMPARE(h.dimensione, 10);
        QCOMPARE(o.coloreSfondoIntestazioni, 0xC0C0C0);
        QCOMPARE(o.fontRelazione[FONT_TABELLE].dimensione, 7); // untouched
        QCOMPARE(o.fontRelazione[FONT_TITOLI].dimensione, 12);
        QCOMPARE(o.coloreLineeTabelle, 0xFF0000);
        QCOMPARE(o.righeIntestazione[2], std::string("Progetto di un ponte \x96 lotto 2")); // the en dash in 1252
    }

    // Changes to sections, heading, line colour and text font are all made and then dropped with
    // Cancel.
    void cancelChangesNothing()
    {
        const OpzioniProgramma originale = opzioniDiProva();
        OpzioniProgramma o = originale;
        suModale<TDlgOpziStamRel>([](TDlgOpziStamRel *dlg) {
            figlio<QPushButton>(dlg, "Button2")->click();
            figlio<QLineEdit>(dlg, "EditRig1")->setText(QStringLiteral("altro"));
            suModale<QColorDialog>([](QColorDialog *c) {
                c->setCurrentColor(QColor(1, 2, 3));
                c->accept();
            });
            figlio<QPushButton>(dlg, "ButtonColLineeTab")->click();
            suModale<TDlgFontColore>([](TDlgFontColore *f) {
                figlio<QSpinBox>(f, "SpinDimensione")->setValue(20);
                f->accept();
            });
            figlio<QPushButton>(dlg, "ButtonEseTesto")->click();
            figlio<QPushButton>(dlg, "ButtonCancel")->click();
        });
        // A return of 0 means Cancel, and every field compared below must equal the starting copy.
        QCOMPARE(inputOpzioniRelazione(nullptr, o), 0);
        QVERIFY(o.righeIntestazione == originale.righeIntestazione);
        QCOMPARE(int(o.stampaIntestazione), int(originale.stampaIntestazione));
        QCOMPARE(int(o.stampaTipologie), int(originale.stampaTipologie));
        QCOMPARE(int(o.stampaCombApplicate), int(originale.stampaCombApplicate));
        QCOMPARE(o.coloreLineeTabelle, originale.coloreLineeTabelle);
        QCOMPARE(o.fontRelazione[FONT_TESTO].dimensione, originale.fontRelazione[FONT_TESTO].dimensione);
    }

    // A character Windows-1252 cannot hold must block OK with one message box and keep the dialog
    // open; after the text is corrected a second OK succeeds.
    void aLineWindows1252CannotHoldIsRefusedAndTheDialogStaysOpen()
    {
        MessaggiRegistrati m;
        OpzioniProgramma o = opzioniDiProva();
        bool restaAperto = false;
        suModale<TDlgOpziStamRel>([&](TDlgOpziStamRel *dlg) {
            auto *edit = figlio<QLineEdit>(dlg, "EditRig2");
            edit->setText(QStringLiteral("Coefficiente ψ"));
            figlio<QPushButton>(dlg, "ButtonOk")->click();
            // Read right after the refused OK, while the modal session is still running.
            restaAperto = dlg->isVisible() && dlg->result() != QDialog::Accepted;
            edit->setText(QStringLiteral("Coefficiente psi"));
            figlio<QPushButton>(dlg, "ButtonOk")->click();
        });
        QCOMPARE(inputOpzioniRelazione(nullptr, o), 1);
        QVERIFY(restaAperto);
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
        QVERIFY(m.contiene("Riga 2 del titolo"));
        QVERIFY(m.contiene("Windows-1252"));
        QCOMPARE(o.righeIntestazione[1], std::string("Coefficiente psi"));
    }

    // A font name outside Windows-1252 makes accept() show a message and leave the dialog visible;
    // the script then rejects, so the call returns false and the name stays "Arial".
    void fontNameWindows1252CannotHoldIsRefused()
    {
        MessaggiRegistrati m;
        FontRelazione f{"Arial", 10, 0, 0};
        suModale<TDlgFontColore>([](TDlgFontColore *d) {
            figlio<QComboBox>(d, "ComboFont")->setEditText(QStringLiteral("宋体"));
            d->accept();
            QVERIFY(d->isVisible());
            d->reject();
        });
        QVERIFY(!scegliFontRelazione(nullptr, f));
        QCOMPARE(QString::fromStdString(f.nome), QStringLiteral("Arial"));
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
    }

    // A colour of -1 hides the effects group, and the underline bit already in the style must
    // survive, since the hidden box cannot clear it.
    void fontWithoutColourHidesTheEffects()
    {
        FontRelazione f{"Arial", 10, STILE_SOTTOLINEATO, -1};
        suModale<TDlgFontColore>([](TDlgFontColore *d) {
            QVERIFY(figlio<QWidget>(d, "GroupEffetti")->isHidden());
            figlio<QCheckBox>(d, "CheckGrassetto")->setChecked(true);
            d->accept();
        });
        QVERIFY(scegliFontRelazione(nullptr, f));
        QCOMPARE(int(f.stile), int(STILE_GRASSETTO | STILE_SOTTOLINEATO));
        QCOMPARE(f.colore, -1);
    }

    // Built without a caller, the dialog asks for help by emitting guidaRichiesta with context
    // 136.
    void helpAsksForContext136()
    {
        TDlgOpziStamRel dlg(nullptr);
        QSignalSpy spia(&dlg, &TDlgOpziStamRel::guidaRichiesta);
        figlio<QPushButton>(&dlg, "ButtonHelp")->click();
        QCOMPARE(spia.count(), 1);
        QCOMPARE(spia.at(0).at(0).toInt(), 136);
    }

    // OK carries a status tip but no tool tip; Cancel and Help are checked for their captions and
    // tips.
    void standardButtonsCarryStatusHintsOnly()
    {
        TDlgOpziStamRel dlg(nullptr);
        auto *ok = figlio<QPushButton>(&dlg, "ButtonOk");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(!ok->statusTip().isEmpty());
        QVERIFY(ok->toolTip().isEmpty());
        QCOMPARE(figlio<QPushButton>(&dlg, "ButtonCancel")->text(), QStringLiteral("&Annulla"));
        QVERIFY(figlio<QPushButton>(&dlg, "ButtonCancel")->toolTip().isEmpty());
        QCOMPARE(figlio<QPushButton>(&dlg, "ButtonHelp")->text(), QStringLiteral("&?"));
        QVERIFY(!figlio<QPushButton>(&dlg, "ButtonHelp")->statusTip().isEmpty());
    }

    // Through inputOpzioniRelazione, Help opens the page itself: the URL opener is swapped for a
    // recorder, and no message may be shown.
    void helpWithoutACallerShowsPage136()
    {
        impostaCartellaRisorse(FULCRA_SHARE_DIR);
        QList<QUrl> aperti;
        impostaAperturaUrl([&](const QUrl &u) {
            aperti << u;
            return true;
        });
        MessaggiRegistrati m;
        OpzioniProgramma o;
        suModale<TDlgOpziStamRel>([](TDlgOpziStamRel *d) {
            figlio<QPushButton>(d, "ButtonHelp")->click();
            d->reject();
        });
        QCOMPARE(inputOpzioniRelazione(nullptr, o), 0);
        // The opener is restored before the checks, because a failed QCOMPARE returns at once and
        // would leave the recorder in place.
        impostaAperturaUrl({});
        QVERIFY(m.messaggi.empty());
        QCOMPARE(aperti.size(), 1);
        QVERIFY(aperti[0].toLocalFile().endsWith(QStringLiteral("help/opzioni-relazione.html")));
    }

    void coloursConvert()
    {
        // Worked example: 0x00C08040 splits into red 0x40, green 0x80 and blue 0xC0, and
        // coloreDaQt packs them back the same way.
        QCOMPARE(coloreQt(0x00C08040), QColor(0x40, 0x80, 0xC0));
        QCOMPARE(coloreDaQt(QColor(0x40, 0x80, 0xC0)), 0x00C08040);
    }
};

QTEST_MAIN(TestTDlgOpziStamRel)
#include "tst_TDlgOpziStamRel.moc"
