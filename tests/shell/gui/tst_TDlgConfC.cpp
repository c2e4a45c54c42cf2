// The general options dialog: filling, enabling, validation and storing.
#include "base/gui/ImpostaControlli.h"
#include "platform/gui/Lancio.h"
#include "shell/gui/TDlgConfC.h"
#include "support/MessaggiRegistrati.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>
#include <QtTest>

namespace {

// Options chosen to differ from the defaults, so each field shows whether the dialog really loaded
// it. The stored value is not always the radio index: tipoEditor 2 shows as button index 1.
OpzioniProgramma opzioniDiProva()
{
    OpzioniProgramma o;
    o.percorsoEditor = "/usr/bin/abiword";
    o.tipoEditor = 2;
    o.numMaxBackup = 20;
    o.minutiSalvataggio = 15;
    o.coeffTorsione = 1;
    o.limiteCombinazioni = 7000;
    o.righePerPagina = 60;
    o.margineNumeroPagina = 40;
    o.numeraPagine = 1;
    o.primaPagina = 3;
    o.margineSinistro = 5;
    o.unitaForza = 0;
    o.unitaTensioni = 1;
    return o;
}

// Compares, one by one, the option fields this dialog shows or carries. Used to prove that a
// refused OK or a Cancel wrote nothing back.
bool uguali(const OpzioniProgramma &a, const OpzioniProgramma &b)
{
    return a.percorsoEditor == b.percorsoEditor && a.tipoEditor == b.tipoEditor && a.numMaxBackup == b.numMaxBackup &&
           a.minutiSalvataggio == b.minutiSalvataggio && a.coeffTorsione == b.coeffTorsione &&
           a.limiteCombinazioni == b.limiteCombinazioni && a.righePerPagina == b.righePerPagina &&
           a.margineNumeroPagina == b.margineNumeroPagina && a.numeraPagine == b.numeraPagine &&
           a.primaPagina == b.primaPagina && a.margineSinistro == b.margineSinistro &&
           a.unitaForza == b.unitaForza && a.unitaTensioni == b.unitaTensioni;
}

// Finds a control by its object name. If it is absent, qFatal ends the whole run and names the
// control, instead of letting the test crash on a null pointer.
template<typename T> T *figlio(QObject &d, const char *nome)
{
    T *w = d.findChild<T *>(QLatin1String(nome));
    if (!w)
        qFatal("missing control %s", nome);
    return w;
}

} // namespace

// Each slot makes its own OpzioniProgramma and passes it to the dialog. On an accepted OK the
// dialog writes the values back into that same object, and the tests read them there.
class TestTDlgConfC : public QObject
{
    Q_OBJECT
private slots:
    void fillsFromTheOptions()
    {
        OpzioniProgramma o = opzioniDiProva();
        TDlgConfC d(nullptr, o);
        QCOMPARE(d.windowTitle(), QStringLiteral("Opzioni generali e di configurazione del programma"));
        auto *tab = figlio<QTabWidget>(d, "PageControl1");
        // The first tab exists but is hidden, so the dialog opens on index 1.
        QVERIFY(!tab->isTabVisible(0));
        QCOMPARE(tab->currentIndex(), 1);
        QCOMPARE(tab->tabText(1), QStringLiteral("Editor e Stampe"));
        QCOMPARE(tab->tabText(2), QStringLiteral("Altro"));
        QCOMPARE(figlio<QLineEdit>(d, "NomeEditor")->text(), QStringLiteral("/usr/bin/abiword"));
        QCOMPARE(figlio<QLineEdit>(d, "NomeEditor")->maxLength(), 255);
        // Radio groups are read through indiceRadioGroup. The expected indices follow the values
        // set in opzioniDiProva.
        QCOMPARE(indiceRadioGroup(figlio<QGroupBox>(d, "RadioEdit")), 1);
        QCOMPARE(indiceRadioGroup(figlio<QGroupBox>(d, "RadioGroupUnita")), 1);
        QCOMPARE(indiceRadioGroup(figlio<QGroupBox>(d, "RadioGroupUnitaTens")), 1);
        QCOMPARE(indiceRadioGroup(figlio<QGroupBox>(d, "RadioPag")), 1);
        QCOMPARE(figlio<QLineEdit>(d, "EditLimiteComb")->text(), QStringLiteral("7000"));
        QCOMPARE(figlio<QLineEdit>(d, "EditLimiteComb")->maxLength(), 7);
        // The status tip carries the allowed range. That is the hint the status-bar filter
        // forwards from dialogs.
        QCOMPARE(figlio<QLineEdit>(d, "EditLimiteComb")->statusTip(), QStringLiteral(" (100 ÷ 1000000)"));
        QCOMPARE(figlio<QLineEdit>(d, "EditSalvAut")->text(), QStringLiteral("15"));
        QCOMPARE(figlio<QLineEdit>(d, "EditMaxNumBackup")->text(), QStringLiteral("20"));
        QCOMPARE(figlio<QLineEdit>(d, "MargSin")->text(), QStringLiteral("5"));
        QCOMPARE(figlio<QLineEdit>(d, "MargSin")->maxLength(), 2);
        QVERIFY(figlio<QCheckBox>(d, "CheckBoxCoeffTors")->isChecked());
        QCOMPARE(figlio<QCheckBox>(d, "CheckBoxCoeffTors")->text(),
                 QStringLiteral("&Calcola i coefficienti anche per Etx e Ety (torsione sismica)"));
        QCOMPARE(figlio<QLabel>(d, "LabelLimiteComb")->text(), QStringLiteral("Limite massimo delle combinazioni:"));
        QCOMPARE(figlio<QPushButton>(d, "ButtonCancel")->text(), QStringLiteral("&Annulla"));
        QCOMPARE(figlio<QPushButton>(d, "ButtonHelp")->text(), QStringLiteral("&?"));
        const QList<QRadioButton *> edit = vociRadioGroup(figlio<QGroupBox>(d, "RadioEdit"));
        QCOMPARE(edit[0]->text(), QStringLiteral("Editor &interno"));
        QCOMPARE(edit[1]->text(), QStringLiteral("&Altro ---> Percorso:"));
        // The page layout is carried but not shown.
        d.show();
        // Visibility only means something once the dialog is shown, hence the show() above. Each
        // page-layout control must be both hidden and disabled.
        for (const char *nome :
             {"RadioPag", "MargSin", "NumRighe", "NrPrimaPg", "LblNotaPrimaPg", "EditDistNrPag", "LblMar"}) {
            QVERIFY2(!figlio<QWidget>(d, nome)->isVisible(), nome);
            QVERIFY2(!figlio<QWidget>(d, nome)->isEnabled(), nome);
        }
    }
    // Beside the first page number: Writer numbers from 1 whatever it says.
    void firstPageNumberCarriesWritersNote()
    {
        // Default options are enough here, because only the note's text and its place in the grid
        // are checked.
        OpzioniProgramma o;
        TDlgConfC d(nullptr, o);
        auto *nota = figlio<QLabel>(d, "LblNotaPrimaPg");
        QCOMPARE(nota->text(), QStringLiteral("LibreOffice Writer numera comunque le pagine da 1"));
        auto *griglia = qobject_cast<QGridLayout *>(figlio<QLayout>(d, "paginaLayout"));
        QVERIFY(griglia);
        // The two positions start from different values (-1 and -2). If getItemPosition left them
        // unset, the row comparison would fail.
        int riga = -1, colonna = -1, rigaCampo = -2, colonnaCampo = -2, span1 = 0, span2 = 0;
        griglia->getItemPosition(griglia->indexOf(nota), &riga, &colonna, &span1, &span2);
        griglia->getItemPosition(griglia->indexOf(figlio<QWidget>(d, "NrPrimaPg")), &rigaCampo, &colonnaCampo,
                                 &span1, &span2);
        // The note sits on the same row as the first-page-number field, one column to its right.
        QCOMPARE(riga, rigaCampo);
        QCOMPARE(colonna, colonnaCampo + 1);
    }

    void enablingFollowsTheChoices()
    {
        OpzioniProgramma o; // editor kind 3, kg weight
        TDlgConfC d(nullptr, o);
        d.show();
        auto *nome = figlio<QLineEdit>(d, "NomeEditor");
        auto *sfoglia = figlio<QPushButton>(d, "BtnEdit");
        // With the defaults, the path field and the browse button start disabled. Clicking the
        // second editor option enables both, and clicking the first disables them again.
        QVERIFY(!nome->isEnabled());
        QVERIFY(!sfoglia->isEnabled());
        vociRadioGroup(figlio<QGroupBox>(d, "RadioEdit"))[1]->click();
        QVERIFY(nome->isEnabled());
        QVERIFY(sfoglia->isEnabled());
        vociRadioGroup(figlio<QGroupBox>(d, "RadioEdit"))[0]->click();
        QVERIFY(!nome->isEnabled());

        // The stress-unit group follows the force unit: disabled with the default unit, enabled
        // once the second force unit is clicked.
        auto *tens = figlio<QGroupBox>(d, "RadioGroupUnitaTens");
        QVERIFY(!tens->isEnabled());
        vociRadioGroup(figlio<QGroupBox>(d, "RadioGroupUnita"))[1]->click();
        QVERIFY(tens->isEnabled());
    }

    void browseButtonPutsTheChosenProgram()
    {
        OpzioniProgramma o = opzioniDiProva();
        TDlgConfC d(nullptr, o);
        QString titolo, cartella;
        // impostaSceltaProgramma swaps the program chooser for this lambda. It records the title
        // and folder it gets and answers with a fixed path, which the browse button must put into
        // NomeEditor.
        d.impostaSceltaProgramma([&](QWidget *, const QString &t, const QString &c, const QString &) {
            titolo = t;
            cartella = c;
            return QStringLiteral("/opt/editor/bin/scrivi");
        });
        figlio<QPushButton>(d, "BtnEdit")->click();
        QCOMPARE(titolo, QStringLiteral("Percorso editor (Es. C:\\Editor\\Edit.exe)"));
        QCOMPARE(figlio<QLineEdit>(d, "NomeEditor")->text(), QStringLiteral("/opt/editor/bin/scrivi"));
        // An empty answer from the chooser must leave the path field as it was.
        d.impostaSceltaProgramma(
            [](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
        figlio<QPushButton>(d, "BtnEdit")->click();
        QCOMPARE(figlio<QLineEdit>(d, "NomeEditor")->text(), QStringLiteral("/opt/editor/bin/scrivi"));
    }

    // Each row names the field to edit, the text to type and a piece of the expected error text. A
    // row may give only part of the message, as the empty limit and the too-many minutes rows do.
    void validationFailuresKeepItOpenAndChangeNothing_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("limit 99") << "EditLimiteComb" << "99"
                                  << "Nella casella  ''Limite massimo delle combinazioni:'',\n"
                                     "il valore deve essere compreso nell'intervallo (100 ÷ 1000000).";
        QTest::newRow("empty limit") << "EditLimiteComb" << ""
                                     << "il valore deve essere compreso nell'intervallo (100 ÷ 1000000).";
        QTest::newRow("backups 0") << "EditMaxNumBackup" << "0"
                                   << "Nella casella  ''Numero massimo di file di backup:'',\n"
                                      "il valore deve essere compreso nell'intervallo (1 ÷ 1000).";
        // '1o' holds the letter o. It is refused by the allowed-characters check, whose message
        // lists the characters accepted.
        QTest::newRow("minutes with a letter") << "EditSalvAut" << "1o"
                                               << "Nella casella  ''Salvataggio e backup automatico ogni (minuti):'',\n"
                                                  "possono essere inseriti solo i seguenti caratteri:  1234567890.Ee-+";
        QTest::newRow("minutes too many") << "EditSalvAut" << "10001" << "(0 ÷ 10000)";
    }

    void validationFailuresKeepItOpenAndChangeNothing()
    {
        QFETCH(QString, campo);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        // MessaggiRegistrati records the message boxes the dialog raises, so their count, text and
        // title can be checked.
        MessaggiRegistrati m;
        OpzioniProgramma o = opzioniDiProva();
        const OpzioniProgramma prima = o;
        TDlgConfC d(nullptr, o);
        d.show();
        // The box is cleared before OK. If a refused OK copied anything, coeffTorsione would no
        // longer match prima and uguali would catch it.
        figlio<QCheckBox>(d, "CheckBoxCoeffTors")->setChecked(false);
        figlio<QLineEdit>(d, qPrintable(campo))->setText(testo);
        figlio<QPushButton>(d, "ButtonOk")->click();
        // A refused value keeps the dialog visible after OK, with exactly one box titled Errore.
        QVERIFY(d.isVisible());
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
        QVERIFY2(QString::fromStdString(m.messaggi[0].testo).contains(messaggio), m.messaggi[0].testo.c_str());
        QCOMPARE(m.messaggi[0].titolo, std::string("Errore"));
        QVERIFY(uguali(o, prima));
    }

    void onlyTheFirstFailureInOrderIsShown()
    {
        MessaggiRegistrati m;
        OpzioniProgramma o = opzioniDiProva();
        TDlgConfC d(nullptr, o);
        d.show();
        // The limit comes after the minutes and the backups.
        figlio<QLineEdit>(d, "EditLimiteComb")->setText(QStringLiteral("5"));
        // 5000 backups is outside (1 ÷ 1000) and the limit of 5 is outside (100 ÷ 1000000). Only
        // one box comes up, and it names the backups, so checking stops at the first failure in
        // its order.
        figlio<QLineEdit>(d, "EditMaxNumBackup")->setText(QStringLiteral("5000"));
        figlio<QPushButton>(d, "ButtonOk")->click();
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
        QVERIFY(m.contiene("Numero massimo di file di backup"));
    }

    void okCopiesTheValues()
    {
        MessaggiRegistrati m;
        OpzioniProgramma o = opzioniDiProva();
        TDlgConfC d(nullptr, o);
        d.show();
        vociRadioGroup(figlio<QGroupBox>(d, "RadioEdit"))[0]->click();
        figlio<QCheckBox>(d, "CheckBoxCoeffTors")->setChecked(false);
        // All three texts pass the allowed-characters check. The results show how each is read:
        // 1234.7 gives 1234, 12-3 gives 12, and 1e2 gives 100.
        figlio<QLineEdit>(d, "EditLimiteComb")->setText(QStringLiteral("1234.7"));
        figlio<QLineEdit>(d, "EditSalvAut")->setText(QStringLiteral("12-3"));
        figlio<QLineEdit>(d, "EditMaxNumBackup")->setText(QStringLiteral("1e2"));
        figlio<QPushButton>(d, "ButtonOk")->click();
        QCOMPARE(m.messaggi.size(), std::size_t(0));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The first editor button, Editor interno, is stored as tipoEditor 3.
        QCOMPARE(o.tipoEditor, 3);
        QCOMPARE(o.coeffTorsione, std::uint8_t(0));
        QCOMPARE(o.limiteCombinazioni, 1234);
        QCOMPARE(o.minutiSalvataggio, 12);
        QCOMPARE(o.numMaxBackup, 100);
        // What the user did not see keeps its value.
        QCOMPARE(o.percorsoEditor, std::string("/usr/bin/abiword"));
        QCOMPARE(o.righePerPagina, 60);
        QCOMPARE(o.margineNumeroPagina, 40);
        QCOMPARE(o.primaPagina, 3);
        QCOMPARE(o.margineSinistro, 5);
        QCOMPARE(o.numeraPagine, std::uint8_t(1));
        QCOMPARE(o.unitaForza, 0);
        QCOMPARE(o.unitaTensioni, 1);
    }

    // Cancel after changing the limit and the editor choice gives Rejected and leaves every
    // compared field as it was.
    void cancelChangesNothing()
    {
        OpzioniProgramma o = opzioniDiProva();
        const OpzioniProgramma prima = o;
        TDlgConfC d(nullptr, o);
        d.show();
        figlio<QLineEdit>(d, "EditLimiteComb")->setText(QStringLiteral("2000"));
        vociRadioGroup(figlio<QGroupBox>(d, "RadioEdit"))[0]->click();
        figlio<QPushButton>(d, "ButtonCancel")->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(uguali(o, prima));
    }

    void tooLongEditorPathIsRefused()
    {
        MessaggiRegistrati m;
        OpzioniProgramma o = opzioniDiProva();
        TDlgConfC d(nullptr, o);
        d.show();
        // 200 characters fit within the field's 255-character maxLength, yet OK must still refuse
        // the path as too long and keep the old one.
        figlio<QLineEdit>(d, "NomeEditor")->setText(QString(200, QChar(0xE8))); // 400 bytes
        figlio<QPushButton>(d, "ButtonOk")->click();
        QVERIFY(d.isVisible());
        QVERIFY(m.contiene("troppo lungo"));
        QCOMPARE(o.percorsoEditor, std::string("/usr/bin/abiword"));
    }

    void hiddenValueOutOfRangeDoesNotLockTheDialog()
    {
        MessaggiRegistrati m;
        OpzioniProgramma o = opzioniDiProva();
        o.margineSinistro = 80; // the user could not see nor correct it
        TDlgConfC d(nullptr, o);
        d.show();
        figlio<QPushButton>(d, "ButtonOk")->click();
        QCOMPARE(m.messaggi.size(), std::size_t(0));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The hidden margin of 80 causes no error box. OK accepts the dialog and stores the margin
        // as 50.
        QCOMPARE(o.margineSinistro, 50);
    }

    void helpShowsItsPage()
    {
        QList<QUrl> aperti;
        // The help button and F1 must each open a help URL, so two are recorded. Only the first
        // one's local path is checked.
        impostaAperturaUrl([&](const QUrl &u) { aperti << u; return true; });
        OpzioniProgramma o;
        TDlgConfC d(nullptr, o);
        figlio<QPushButton>(d, "ButtonHelp")->click();
        QTest::keyClick(&d, Qt::Key_F1);
        impostaAperturaUrl({});
        QCOMPARE(aperti.size(), 2);
        QVERIFY(aperti[0].toLocalFile().endsWith(QStringLiteral("help/opzioni-generali.html")));
    }
};

QTEST_MAIN(TestTDlgConfC)
#include "tst_TDlgConfC.moc"
