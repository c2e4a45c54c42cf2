// The one-condition input offscreen: captions and limits, the rules of the
// chosen load type on the three boxes, the checks of OK and the values it
// gives back.
#include "editors/ModelloCondizioni.h"
#include "editors/gui/TDlgInputCondiz3.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/Figlio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Voci: 0 G1, 1 G2, 2 Qab, 3 Ex, 4 Ey, 5 Ez, 6 Etx, 7 Ety.
enum { VOCE_G2 = 1, VOCE_EX = 3, VOCE_EZ = 5, VOCE_ETX = 6 };

} // namespace

class TestTDlgInputCondiz3 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Rebuilt in init before every test, so parameter and option changes made in one test do not
    // carry over.
    ContestoLavoro c;
    // The model is built on c, so it is built again after c is reset.
    std::unique_ptr<ModelloLavoro> m;
    // Records messages instead of showing them; it is replaced in init and dropped in cleanup.
    std::unique_ptr<MessaggiRegistrati> msg;
    // Two G1 conditions, Pp and Neve, for the duplicate-name checks.
    GrigliaCondizioni griglia;

    // riga 0 opens a new condition with the insertion group enabled; a nonzero row opens that row
    // for editing, which disables the group.
    std::unique_ptr<TDlgInputCondiz3> dialogo(int riga = 0)
    {
        return std::make_unique<TDlgInputCondiz3>(nullptr, m->tipologie, c, griglia, riga);
    }
    // What the three boxes show: checked, enabled.
    static QString caselle(TDlgInputCondiz3 &d)
    {
        // Two characters per box, in the order active, Fav/Sfav, sign change: X or - for checked,
        // + or . for enabled. For example X+X+-+ means all three enabled, with the first two
        // checked.
        QString s;
        for (const char *n : {"CheckBoxAttivo", "CheckBoxFavSfav", "CheckBoxCambSegno"}) {
            auto *b = figlio<QCheckBox>(&d, n);
            s += b->isChecked() ? QLatin1Char('X') : QLatin1Char('-');
            s += b->isEnabled() ? QLatin1Char('+') : QLatin1Char('.');
        }
        return s;
    }

private slots:
    void init()
    {
        c = ContestoLavoro{};
        // The folder path is given with its trailing slash.
        c.impostaCartellaLavoro(m_dir.path().toStdString() + "/");
        c.impostaNomeLavoro("ponte");
        m = std::make_unique<ModelloLavoro>(c);
        // Fills the eight load types the combo box lists.
        tipiUsuali(*m);
        msg = std::make_unique<MessaggiRegistrati>();
        griglia = GrigliaCondizioni();
        for (const char *n : {"Pp", "Neve"}) {
            RigaCondizione r;
            r.nome = n;
            r.nomeTipo = "G1";
            griglia.aggiungi(r, false, 1);
        }
    }
    void cleanup() { msg.reset(); }

    void captionsAndLimits()
    {
        auto d = dialogo();
        QCOMPARE(figlio<QLabel>(d.get(), "LabelNome")->text(), QStringLiteral("&Nome"));
        QCOMPARE(figlio<QLabel>(d.get(), "LabelTipo")->text(), QStringLiteral("&Tipologia di carico"));
        QCOMPARE(figlio<QLabel>(d.get(), "LabelDesc")->text(),
                 QStringLiteral("&Descrizione della condizione (max 50 caratteri)"));
        QCOMPARE(figlio<QGroupBox>(d.get(), "GroupBoxCombAuto")->title(),
                 QStringLiteral("Nelle combinazioni eseguite in automatico"));
        QCOMPARE(figlio<QCheckBox>(d.get(), "CheckBoxAttivo")->text(), QStringLiteral("Condizione &attiva"));
        QCOMPARE(figlio<QGroupBox>(d.get(), "RadioGroup1")->title(), QStringLiteral("Posizione di inserimento"));
        QCOMPARE(figlio<QRadioButton>(d.get(), "RadioPrima")->text(),
                 QStringLiteral("&Inserisci prima della condizione selezionata"));
        QCOMPARE(figlio<QRadioButton>(d.get(), "RadioUltima")->text(), QStringLiteral("&Aggiungi in ultima posizione"));
        QCOMPARE(figlio<QPushButton>(d.get(), "ButtonOk")->text(), QStringLiteral("OK"));
        QVERIFY(figlio<QPushButton>(d.get(), "ButtonOk")->isDefault());
        QCOMPARE(figlio<QPushButton>(d.get(), "ButtonCancel")->text(), QStringLiteral("&Annulla"));
        QCOMPARE(figlio<QPushButton>(d.get(), "ButtonHelp")->text(), QStringLiteral("&?"));
        // The name is limited to 29 characters and the description to 50.
        QCOMPARE(figlio<QLineEdit>(d.get(), "EditNome")->maxLength(), 29);
        QCOMPARE(figlio<QLineEdit>(d.get(), "EditDescr")->maxLength(), 50);
        auto *tipo = figlio<QComboBox>(d.get(), "ComboBoxTipo");
        QVERIFY(!tipo->isEditable());
        QCOMPARE(tipo->maxVisibleItems(), 30);
        QCOMPARE(tipo->count(), 8);
        QCOMPARE(tipo->itemText(0), QStringLiteral("G1 - Peso proprio"));
        QCOMPARE(tipo->itemText(7), QStringLiteral("Ety - Torsione Y"));
        // A new condition: first type, active, favourable, added at the end.
        QCOMPARE(tipo->currentIndex(), 0);
        // A new condition starts as the first type, active and favourable, with no sign change,
        // and is added in last position.
        QCOMPARE(caselle(*d), QStringLiteral("X+X+-+"));
        QVERIFY(figlio<QRadioButton>(d.get(), "RadioUltima")->isChecked());
        QVERIFY(figlio<QGroupBox>(d.get(), "RadioGroup1")->isEnabled());
    }

    void showingAppliesTheTypeWithoutItsDefault()
    {
        // Ex, not forced: the stored sign change stays as it was.
        auto d = dialogo(1);
        DatiInputCondizione v;
        v.nome = "Pp";
        v.voceTipo = VOCE_EX;
        v.favSfav = true;
        v.cambioSegno = false;
        d->impostaDati(v, false);
        d->show();
        // Ex locks Fav/Sfav unchecked, but the stored sign change stays unchecked and free,
        // because impostaDati was called with false.
        QCOMPARE(caselle(*d), QStringLiteral("X+-.-+"));
        QCOMPARE(figlio<QCheckBox>(d.get(), "CheckBoxCambSegno")->text(), QStringLiteral("Applica &cambio di segno"));
        // Editing an existing row disables the choice of insertion position.
        QVERIFY(!figlio<QGroupBox>(d.get(), "RadioGroup1")->isEnabled());
        // Ez with allowable stresses is forced even when shown.
        {
            ParametriLavoro nuoviParametri = c.parametri();
            nuoviParametri.metodo = TENSIONI_AMMISSIBILI;
            c.impostaParametri(nuoviParametri);
        }
        auto e = dialogo(1);
        v.voceTipo = VOCE_EZ;
        v.attiva = false;
        e->impostaDati(v, false);
        e->show();
        // Under allowable stresses Ez checks and locks Active even though the data had it false,
        // and checks and locks the sign change.
        QCOMPARE(caselle(*e), QStringLiteral("X.-.X."));
    }

    void choosingATypeAppliesItsRules()
    {
        {
            ParametriLavoro nuoviParametri = c.parametri();
            nuoviParametri.metodo = STATI_LIMITE;
            nuoviParametri.formulaSismica = 0;
            c.impostaParametri(nuoviParametri);
        }
        auto d = dialogo();
        d->show();
        auto *tipo = figlio<QComboBox>(d.get(), "ComboBoxTipo");
        // Ez with formula 0: active and sign change checked and locked.
        tipo->setCurrentIndex(VOCE_EZ);
        QCOMPARE(caselle(*d), QStringLiteral("X.-.X."));
        // Back to a permanent type: every box free, the sign change cleared,
        // the favourable box as the seismic type left it.
        tipo->setCurrentIndex(VOCE_G2);
        // Going back to G2 frees every box and clears the sign change, while Fav/Sfav stays
        // unchecked as Ez left it.
        QCOMPARE(caselle(*d), QStringLiteral("X+-+-+"));
        QCOMPARE(figlio<QCheckBox>(d.get(), "CheckBoxCambSegno")->text(),
                 QStringLiteral("Applica &cambio di segno al coeff. Gamma"));
        QCOMPARE(figlio<QCheckBox>(d.get(), "CheckBoxFavSfav")->text(),
                 QStringLiteral("Applica coeff. Gamma &favorevole e sfavorevole"));
        // Ez with limit states and formula 7: only the favourable box locked.
        {
            ParametriLavoro nuoviParametri = c.parametri();
            nuoviParametri.formulaSismica = 7;
            c.impostaParametri(nuoviParametri);
        }
        figlio<QCheckBox>(d.get(), "CheckBoxAttivo")->setChecked(false);
        tipo->setCurrentIndex(VOCE_EZ);
        // With limit states and formula 7, Ez locks only Fav/Sfav; Active stays free and keeps the
        // unchecked state set just before.
        QCOMPARE(caselle(*d), QStringLiteral("-+-.X+"));
        // Etx follows the torsion option.
        tipo->setCurrentIndex(VOCE_ETX);
        // With the torsion option off, Etx locks all three boxes.
        QCOMPARE(caselle(*d), QStringLiteral("X.-.X."));
        {
            OpzioniProgramma nuoveOpzioni = c.opzioni();
            nuoveOpzioni.coeffTorsione = 1;
            c.impostaOpzioni(nuoveOpzioni);
        }
        // Choosing another type and then Etx again is what applies the new torsion option;
        // afterwards Active and the sign change are free.
        tipo->setCurrentIndex(VOCE_G2);
        tipo->setCurrentIndex(VOCE_ETX);
        QCOMPARE(caselle(*d), QStringLiteral("X+-.X+"));
    }

    void okChecksTheName()
    {
        auto d = dialogo();
        d->show();
        auto *nome = figlio<QLineEdit>(d.get(), "EditNome");
        auto *ok = figlio<QPushButton>(d.get(), "ButtonOk");
        ok->click();
        QVERIFY(d->isVisible());
        // An empty name is refused with a message, and the dialog stays open.
        QVERIFY(msg->contiene("E' necessario inserire il nome."));
        nome->setText(QStringLiteral("NEVE"));
        ok->click();
        QVERIFY(d->isVisible());
        // NEVE is refused as a duplicate of Neve, so the name comparison ignores case.
        QVERIFY(msg->contiene("Il nome della condizione esiste già"));
        // A name the record cannot hold is refused, saying why.
        nome->setText(QStringLiteral("Neve \u6F22"));
        msg->svuota();
        ok->click();
        QVERIFY(d->isVisible());
        QVERIFY(msg->contiene("Il testo contiene caratteri che non possono essere memorizzati (codifica Windows-1252)."));
        // The description is held to the same encoding rule, even when the name itself is valid.
        figlio<QLineEdit>(d.get(), "EditDescr")->setText(QStringLiteral("Carico \u6F22"));
        nome->setText(QStringLiteral("Q.cat.B-citt\u00e0"));
        msg->svuota();
        ok->click();
        QVERIFY(d->isVisible());
        QVERIFY(msg->contiene("Windows-1252"));
        // A text 1252 holds is given back as the model keeps it.
        figlio<QLineEdit>(d.get(), "EditDescr")->setText(QStringLiteral("Vento da nord è €"));
        figlio<QComboBox>(d.get(), "ComboBoxTipo")->setCurrentIndex(VOCE_G2);
        figlio<QRadioButton>(d.get(), "RadioPrima")->setChecked(true);
        ok->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const DatiInputCondizione v = d->dati();
        // The name and description come back as Windows-1252 bytes: à as 0xE0, è as 0xE8 and € as
        // 0x80.
        QCOMPARE(v.nome, std::string("Q.cat.B-citt\xE0"));
        QCOMPARE(v.descrizione, std::string("Vento da nord \xE8 \x80"));
        QCOMPARE(v.voceTipo, int(VOCE_G2));
        // Inserting before the selected condition gives position 0.
        QCOMPARE(v.posizione, 0);
    }

    void theNameTakesWhatIsTyped()
    {
        for (const int riga : {0, 2}) {
            auto d = dialogo(riga);
            if (riga) {
                DatiInputCondizione v;
                v.nome = "Neve";
                d->impostaDati(v, false);
            }
            d->show();
            // The test waits for the window to be active so the focus and key checks run against
            // real focus.
            QVERIFY(QTest::qWaitForWindowActive(d.get()));
            auto *nome = figlio<QLineEdit>(d.get(), "EditNome");
            // The name edit has the focus on opening, both for a new condition and for an edited
            // one.
            QCOMPARE(QApplication::focusWidget(), nome);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Vento"));
            QCOMPARE(nome->text(), QStringLiteral("Vento"));
            // Enter is OK.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(d->result(), int(QDialog::Accepted));
            QCOMPARE(d->dati().nome, std::string("Vento"));
        }
    }

    void modifyKeepsItsOwnName()
    {
        auto d = dialogo(2);
        DatiInputCondizione v;
        v.nome = "Neve";
        d->impostaDati(v, false);
        d->show();
        // Keeping its own name while editing row 2 is not a duplicate, so the dialog accepts with
        // no message.
        figlio<QPushButton>(d.get(), "ButtonOk")->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(msg->messaggi.empty());
    }

    void cancelAndHelp()
    {
        auto d = dialogo();
        QSignalSpy guida(d.get(), &TDlgInputCondiz3::guidaRichiesta);
        d->show();
        figlio<QPushButton>(d.get(), "ButtonHelp")->click();
        QCOMPARE(guida.count(), 1);
        // Help emits guidaRichiesta once, with topic number 163.
        QCOMPARE(guida.at(0).at(0).toInt(), 163);
        figlio<QPushButton>(d.get(), "ButtonCancel")->click();
        // Cancel rejects the dialog without raising any message.
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(msg->messaggi.empty());
    }
};

QTEST_MAIN(TestTDlgInputCondiz3)
#include "tst_TDlgInputCondiz3.moc"
