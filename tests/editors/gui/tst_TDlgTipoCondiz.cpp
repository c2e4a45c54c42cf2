// The one-load-type editor: captions, what each kind shows under each
// method and code, OK and its checks, Cancel, and the runner's name.
#include "editors/gui/TDlgTipoCondiz.h"
#include "model/GestTipoCondiz.h"
#include "platform/gui/Lancio.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/Figlio.h"
#include "support/gui/SuModale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Looks up a named QLineEdit among the dialog's children through figlio.
QLineEdit *edit(QWidget *w, const char *nome) { return figlio<QLineEdit>(w, nome); }

// A job in a temporary folder holding one load type, rebuilt by each test with the method and code
// it needs.
struct Lavoro
{
    QTemporaryDir dir;
    ContestoLavoro contesto;
    // Built from contesto in its initializer, so contesto must stay declared above it: members are
    // built in declaration order.
    GestTipoCondiz lista{contesto};
    // Taken with get before ownership moves into lista; the object itself does not move, so the
    // pointer stays valid while lista lives.
    TipoCondiz *tipo = nullptr;
    // Collects the messages the dialog raises, for the tests that check refusals.
    MessaggiRegistrati m;

    Lavoro(std::int32_t metodo, std::int32_t normativa)
    {
        contesto.impostaCartellaLavoro(dir.path().toStdString() + "/");
        {
            // The parameters are copied, changed in two fields and set back whole through
            // impostaParametri.
            ParametriLavoro nuoviParametri = contesto.parametri();
            nuoviParametri.metodo = metodo;
            nuoviParametri.normativa = normativa;
            contesto.impostaParametri(nuoviParametri);
        }
        // The values below are what the tests read back: 1.5 is shown as "1.50", 0.5 as "0.50",
        // 1.4 as "1.40" and 0.25 as "0.25", always with two decimals.
        auto nuovo = lista.nuovoTipo();
        tipo = nuovo.get();
        tipo->setId(1);
        tipo->setNome("Qneve");
        tipo->descrizione = "Neve in citt\xE0";
        tipo->tipo = CARICO_VAR;
        tipo->sottoTipo = VAR_NEVE;
        tipo->durata = DURATA_BREVE;
        tipo->gammaFavStr = 0.0;
        tipo->gammaSfavStr = 1.5;
        tipo->psi0 = 0.5;
        tipo->psi1 = 0.2;
        tipo->psi2 = 0.0;
        tipo->psi2Sismico = 0.25;
        tipo->gammaESlu = 1.4;
        lista.insertEl(std::move(nuovo));
    }
};

} // namespace

class TestTDlgTipoCondiz : public QObject
{
    Q_OBJECT
private slots:
    void captionsComeFromTheStringTable()
    {
        Lavoro l(1, 3);
        // false opens the dialog to modify an existing type; the title then names the type and the
        // name field is disabled.
        TDlgTipoCondiz dlg(nullptr, false, l.tipo->nome(), *l.tipo);
        QCOMPARE(figlio<QLabel>(&dlg, "LabelNome")->text(), QStringLiteral("Nome:"));
        QCOMPARE(figlio<QGroupBox>(&dlg, "RadioGroupTipo")->title(), QStringLiteral("&Tipologia carico"));
        QCOMPARE(figlio<QRadioButton>(&dlg, "RadioGroupTipo_0")->text(),
                 QStringLiteral("&Permanente - Pesi propri elem. strutturali"));
        QCOMPARE(figlio<QRadioButton>(&dlg, "RadioGroupTipo_9")->text(), QStringLiteral("Sis&ma comp. torsionale Y1"));
        auto *sotto = figlio<QComboBox>(&dlg, "ComboBoxTipoVariabile");
        // Four subkinds, whose indexes equal the sottoTipo values, as the check of VAR_NEVE shows.
        QCOMPARE(sotto->count(), 4);
        QCOMPARE(sotto->itemText(3), QStringLiteral("Termico"));
        auto *durata = figlio<QComboBox>(&dlg, "ComboBoxDurata");
        QCOMPARE(durata->count(), 5);
        QCOMPARE(durata->itemText(4), QStringLiteral("Istantaneo"));
        QCOMPARE(figlio<QPushButton>(&dlg, "ButtonTabNTC2005")->text(), QStringLiteral("&Tabelle normative"));
        QCOMPARE(figlio<QGroupBox>(&dlg, "GroupBoxDurata")->title(),
                 QStringLiteral("Classe di durata del carico (per legno)"));
        // The type's data, its description converted from Windows-1252.
        QCOMPARE(edit(&dlg, "EditDescr")->text(), QStringLiteral("Neve in città"));
        // The description takes up to 50 characters and the name up to 29.
        QCOMPARE(edit(&dlg, "EditDescr")->maxLength(), 50);
        QCOMPARE(edit(&dlg, "EditNome")->maxLength(), 29);
        QCOMPARE(sotto->currentIndex(), int(VAR_NEVE));
        QCOMPARE(edit(&dlg, "EditGammaSfavSTR")->text(), QStringLiteral("1.50"));
        // The status tip carries the allowed range, the same range OK enforces in
        // aFactorAboveTwoKeepsTheDialogOpen.
        QCOMPARE(edit(&dlg, "EditGammaSfavSTR")->statusTip(), QStringLiteral(" (0.00 ÷ 2.00)"));
        QCOMPARE(edit(&dlg, "EditPsi0i")->text(), QStringLiteral("0.50"));
        // Item 4 of the kind group stands for CARICO_VAR, the type's kind.
        QVERIFY(figlio<QRadioButton>(&dlg, "RadioGroupTipo_4")->isChecked());
        // The window says what it edits.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Modifica tipologia di carico Qneve"));
    }

    void aNewTypeStartsAsAShortVariable()
    {
        Lavoro l(1, 1);
        auto nuovo = l.lista.nuovoTipo();
        // A type taken straight from nuovoTipo and never inserted, opened with true as a new
        // entry.
        TDlgTipoCondiz dlg(nullptr, true, "", *nuovo);
        QVERIFY(figlio<QRadioButton>(&dlg, "RadioGroupTipo_4")->isChecked());
        QCOMPARE(figlio<QComboBox>(&dlg, "ComboBoxTipoVariabile")->currentText(), QStringLiteral("Altro"));
        QCOMPARE(figlio<QComboBox>(&dlg, "ComboBoxDurata")->currentText(), QStringLiteral("Breve durata"));
        // The default factors expected: 1.00 for gamma E SLU and unfavourable SLE, 0.00 for
        // favourable SLE and psi0.
        QCOMPARE(edit(&dlg, "EditGammaESLU")->text(), QStringLiteral("1.00"));
        QCOMPARE(edit(&dlg, "EditGammaSfavSLE")->text(), QStringLiteral("1.00"));
        QCOMPARE(edit(&dlg, "EditGammaFavSLE")->text(), QStringLiteral("0.00"));
        QCOMPARE(edit(&dlg, "EditPsi0i")->text(), QStringLiteral("0.00"));
        QVERIFY(edit(&dlg, "EditNome")->isEnabled());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Inserimento nuova tipologia di carico"));
    }

    void modifyingKeepsTheName()
    {
        Lavoro l(1, 3);
        std::string nome = l.tipo->nome();
        // These steps run in the modal dialog opened by eseguiTDlgTipoCondiz below; modifying
        // keeps the name field locked on the current name.
        suModale<TDlgTipoCondiz>([](TDlgTipoCondiz *d) {
            QVERIFY(!d->EditNome()->isEnabled());
            QCOMPARE(d->EditNome()->text(), QStringLiteral("Qneve"));
            edit(d, "EditPsi1i")->setText(QStringLiteral("0.3"));
            figlio<QPushButton>(d, "ButtonOk")->click();
        });
        // 1 is the result for OK; Cancel gives 2, as cancelLeavesTheTypeAlone shows.
        QCOMPARE(eseguiTDlgTipoCondiz(nullptr, *l.tipo, nome, false), 1);
        QCOMPARE(nome, std::string("Qneve"));
        QCOMPARE(l.tipo->nome(), std::string("Qneve"));
        QCOMPARE(l.tipo->psi1, 0.3);
        // A changed value marks the job as modified.
        QVERIFY(l.contesto.isDirty());
    }

    void aNewNameComesBackThroughTheBuffer()
    {
        Lavoro l(1, 3);
        auto nuovo = l.lista.nuovoTipo();
        std::string nome;
        suModale<TDlgTipoCondiz>([](TDlgTipoCondiz *d) {
            d->EditNome()->setText(QStringLiteral("Qvento"));
            figlio<QComboBox>(d, "ComboBoxTipoVariabile")->setCurrentIndex(VAR_VENTO);
            figlio<QPushButton>(d, "ButtonOk")->click();
        });
        // For a new type the typed name is written back into the caller's string, while the kind,
        // subkind and duration go into the type.
        QCOMPARE(eseguiTDlgTipoCondiz(nullptr, *nuovo, nome, true), 1);
        QCOMPARE(nome, std::string("Qvento"));
        QCOMPARE(nuovo->tipo, std::int32_t(CARICO_VAR));
        QCOMPARE(nuovo->sottoTipo, std::int32_t(VAR_VENTO));
        // The duration stays at the new-type default because it was not touched.
        QCOMPARE(nuovo->durata, std::int32_t(DURATA_BREVE));
    }

    void cancelLeavesTheTypeAlone()
    {
        Lavoro l(1, 3);
        std::string nome = l.tipo->nome();
        suModale<TDlgTipoCondiz>([](TDlgTipoCondiz *d) {
            edit(d, "EditPsi0i")->setText(QStringLiteral("0.9"));
            figlio<QRadioButton>(d, "RadioGroupTipo_1")->click();
            figlio<QPushButton>(d, "ButtonCancel")->click();
        });
        // Cancel throws away the edited psi0 and the clicked kind: psi0 stays 0.5, the kind
        // CARICO_VAR, and the job unmarked.
        QCOMPARE(eseguiTDlgTipoCondiz(nullptr, *l.tipo, nome, false), 2);
        QCOMPARE(l.tipo->psi0, 0.5);
        QCOMPARE(l.tipo->tipo, std::int32_t(CARICO_VAR));
        QVERIFY(!l.contesto.isDirty());
    }

    void underNTC2008PsiTwoServesTheSeismicCombination()
    {
        Lavoro l(1, 2);
        TDlgTipoCondiz dlg(nullptr, false, l.tipo->nome(), *l.tipo);
        // Here the seismic psi2 field is hidden and the two labels show instead.
        QVERIFY(!visibile(&dlg, "EditPsi2iORD"));
        QVERIFY(visibile(&dlg, "Label23"));
        QVERIFY(visibile(&dlg, "Label31"));
        QVERIFY(!visibile(&dlg, "GroupBoxGammaGen"));
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // OK keeps psi2Sismico at 0.25, since no visible field edits it.
        QCOMPARE(l.tipo->psi2Sismico, 0.25);
        // D.M. 1996: the seismic psi2 has its field.
        Lavoro dm(1, 0);
        TDlgTipoCondiz altro(nullptr, false, dm.tipo->nome(), *dm.tipo);
        QVERIFY(visibile(&altro, "EditPsi2iORD"));
        QVERIFY(!visibile(&altro, "Label23"));
        // The seismic psi2 is shown with two decimals, 0.25.
        QCOMPARE(edit(&altro, "EditPsi2iORD")->text(), QStringLiteral("0.25"));
    }

    void underAllowableStressesAVariableShowsPsiZeroAlone()
    {
        Lavoro l(0, 3);
        TDlgTipoCondiz dlg(nullptr, true, l.tipo->nome(), *l.tipo);
        // With method 0 only these controls stay visible.
        for (const char *n : {"EditNome", "EditDescr", "RadioGroupTipo", "ComboBoxTipoVariabile", "ComboBoxDurata",
                              "EditPsi0i"})
            QVERIFY2(visibile(&dlg, n), n);
        for (const char *n : {"GroupBoxGamma", "GroupBoxGammaGen", "EditPsi1i", "EditPsi2i", "EditPsi2iORD",
                              "Label23", "Label31", "LabelPsi2ORD", "ButtonTabNTC2005", "EditPsi0iDM96",
                              "CheckBoxEsclComb1TA"})
            QVERIFY2(!visibile(&dlg, n), n);
        // A permanent load: no psi at all.
        figlio<QRadioButton>(&dlg, "RadioGroupTipo_1")->click();
        // Clicking item 1, a permanent kind, hides the whole psi group and the subkind list.
        QVERIFY(!visibile(&dlg, "GroupBoxPsi"));
        QVERIFY(!visibile(&dlg, "ComboBoxTipoVariabile"));
    }

    void seismicKindsHaveNoGamma()
    {
        Lavoro l(1, 1);
        TDlgTipoCondiz dlg(nullptr, false, l.tipo->nome(), *l.tipo);
        QVERIFY(visibile(&dlg, "GroupBoxGamma"));
        QVERIFY(visibile(&dlg, "GroupBoxGammaGen"));
        figlio<QRadioButton>(&dlg, "RadioGroupTipo_5")->click();
        // Item 5 maps to CARICO_EX, and this kind hides both gamma groups and the psi group.
        QCOMPARE(dlg.getTipoDaRadioGroupTipo(), std::int32_t(CARICO_EX));
        QVERIFY(!visibile(&dlg, "GroupBoxGamma"));
        QVERIFY(!visibile(&dlg, "GroupBoxGammaGen"));
        QVERIFY(!visibile(&dlg, "GroupBoxPsi"));
    }

    void underNTC2005AClickOfTheKindRestoresGammaE()
    {
        Lavoro l(1, 1);
        TDlgTipoCondiz dlg(nullptr, false, l.tipo->nome(), *l.tipo);
        QVERIFY(figlio<QGroupBox>(&dlg, "GroupBoxGammaGen")->isEnabled());
        QCOMPARE(edit(&dlg, "EditGammaESLU")->text(), QStringLiteral("1.40"));
        edit(&dlg, "EditGammaESLU")->setText(QStringLiteral("1.7"));
        // Clicking a kind refills gamma E SLU from the stored 1.4, discarding the typed 1.7; a
        // value typed after the click is kept by OK.
        figlio<QRadioButton>(&dlg, "RadioGroupTipo_1")->click();
        QCOMPARE(edit(&dlg, "EditGammaESLU")->text(), QStringLiteral("1.40"));
        // Typed again and kept by OK.
        edit(&dlg, "EditGammaESLU")->setText(QStringLiteral("1.7"));
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(l.tipo->gammaESlu, 1.7);
        // Item 1 stores CARICO_PERM as the new kind.
        QCOMPARE(l.tipo->tipo, std::int32_t(CARICO_PERM));
    }

    void aFactorAboveTwoKeepsTheDialogOpen()
    {
        Lavoro l(1, 3);
        TDlgTipoCondiz dlg(nullptr, false, l.tipo->nome(), *l.tipo);
        // Shown so that isVisible can tell whether OK closed the dialog.
        dlg.show();
        // 2.50 lies above the 0.00 to 2.00 range: OK raises one message naming the field and the
        // range, stays open and leaves gammaSfavGeo at 0.0.
        edit(&dlg, "EditGammaSfavGEO")->setText(QStringLiteral("2.50"));
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        QVERIFY(dlg.isVisible());
        QCOMPARE(l.m.messaggi.size(), std::size_t(1));
        QVERIFY(l.m.contiene("γ sf GEO"));
        QVERIFY(l.m.contiene("0.00 ÷ 2.00"));
        QCOMPARE(l.tipo->gammaSfavGeo, 0.0);
        // 2.00, the upper bound itself, is accepted, so the range includes its ends.
        edit(&dlg, "EditGammaSfavGEO")->setText(QStringLiteral("2.00"));
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(l.tipo->gammaSfavGeo, 2.0);
    }

    void aVariableWithoutSubKindIsRefused()
    {
        Lavoro l(1, 3);
        l.tipo->tipo = CARICO_PERM;
        // A subkind of -1 leaves the list with no current item.
        l.tipo->sottoTipo = -1;
        TDlgTipoCondiz dlg(nullptr, false, l.tipo->nome(), *l.tipo);
        QCOMPARE(figlio<QComboBox>(&dlg, "ComboBoxTipoVariabile")->currentIndex(), -1);
        figlio<QRadioButton>(&dlg, "RadioGroupTipo_4")->click();
        // OK with the variable kind and no subkind is refused: result stays Rejected and the kind
        // is not stored.
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(l.m.contiene("Selezionare il tipo di carico variabile."));
        QCOMPARE(l.tipo->tipo, std::int32_t(CARICO_PERM));
    }

    void anInvalidNameIsRefused()
    {
        Lavoro l(1, 3);
        auto nuovo = l.lista.nuovoTipo();
        TDlgTipoCondiz dlg(nullptr, true, "", *nuovo);
        // The dot is not among the allowed characters named in the message, so OK refuses the
        // name.
        dlg.EditNome()->setText(QStringLiteral("Q.1"));
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(l.m.contiene("Nome non valido (Caratteri validi A-Z,a-z,0-9,_)"));
    }

    void helpButtonsShowTheirPages()
    {
        QList<QUrl> aperti;
        impostaAperturaUrl([&](const QUrl &u) {
            aperti << u;
            return true;
        });
        Lavoro l(1, 3);
        TDlgTipoCondiz dlg(nullptr, false, l.tipo->nome(), *l.tipo);
        figlio<QPushButton>(&dlg, "ButtonHelp")->click();
        // The tables button opens a second page, after the help page.
        figlio<QPushButton>(&dlg, "ButtonTabNTC2005")->click();
        impostaAperturaUrl({});
        QCOMPARE(aperti.size(), 2);
        QVERIFY(aperti[0].toString().endsWith(QStringLiteral("/help/tipologia-carico.html")));
        QVERIFY(aperti[1].toString().endsWith(QStringLiteral("/help/tabelle-normativa.html")));
    }
};

QTEST_MAIN(TestTDlgTipoCondiz)
#include "tst_TDlgTipoCondiz.moc"
