// The method and code dialog: captions, the choice shown, the Ordinanza
// box, and what OK and Cancel leave in the job's parameters.
#include "editors/gui/TDlgTipoFormuleNorm.h"
#include "model/ModelloLavoro.h"
#include "platform/gui/Lancio.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/Figlio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// A job in a temporary folder whose method, code and seismic formula variant are set before the
// dialog reads them.
struct Lavoro
{
    QTemporaryDir dir;
    ContestoLavoro contesto;
    Lavoro(std::int32_t metodo, std::int32_t normativa, std::int32_t variante)
    {
        contesto.impostaCartellaLavoro(dir.path().toStdString() + "/");
        {
            ParametriLavoro nuoviParametri = contesto.parametri();
            nuoviParametri.metodo = metodo;
            nuoviParametri.normativa = normativa;
            nuoviParametri.formulaSismica = variante;
            contesto.impostaParametri(nuoviParametri);
        }
    }
    // The three parameters the dialog edits, compared in one step with a Valori.
    std::array<std::int32_t, 3> valori() const
    {
        return {contesto.parametri().metodo, contesto.parametri().normativa, contesto.parametri().formulaSismica};
    }
};

using Valori = std::array<std::int32_t, 3>;

} // namespace

class TestTDlgTipoFormuleNorm : public QObject
{
    Q_OBJECT
private slots:
    void captionsComeFromTheStringTable()
    {
        Lavoro l(1, 3, 7);
        TDlgTipoFormuleNorm dlg(l.contesto, nullptr);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Metodo adottato e Normativa"));
        QCOMPARE(figlio<QGroupBox>(&dlg, "GroupBoxNormat")->title(),
                 QStringLiteral("Metodo adottato formato formule e Normativa"));
        QCOMPARE(figlio<QRadioButton>(&dlg, "RadioButtonDM96")->text(),
                 QStringLiteral("&4) Stati limite - Decreto Ministeriale 9/1/1996:"));
        QCOMPARE(figlio<QCheckBox>(&dlg, "CheckBoxORD3274")->text(), QStringLiteral("&a) Con Ordinanza 3274"));
        QCOMPARE(figlio<QPushButton>(&dlg, "ButtonCancel")->text(), QStringLiteral("&Annulla"));
        // Every choice has its formula, NTC 2008 the same as NTC 2018.
        for (const char *n : {"Image1", "Image2", "Image3", "Image4", "Image5"})
            QVERIFY(!figlio<QLabel>(&dlg, n)->text().isEmpty());
        QCOMPARE(figlio<QLabel>(&dlg, "Image5")->text(), figlio<QLabel>(&dlg, "Image1")->text());
    }

    void theJobsChoiceIsChecked()
    {
        struct Caso
        {
            Valori v;
            const char *bottone;
            bool abilitata, spuntata;
        };
        // Each case gives the job's values, the radio button expected checked, and whether the
        // Ordinanza box is enabled and checked: only the DM96 button enables it, checked for
        // variant 1 and unchecked for variant 0.
        const Caso casi[] = {
            {{1, 3, 7}, "RadioButtonNTC2018", false, false}, {{1, 2, 2}, "RadioButtonNTC2008", false, false},
            {{1, 1, 1}, "RadioButtonNTC2005", false, false}, {{1, 0, 1}, "RadioButtonDM96", true, true},
            {{1, 0, 0}, "RadioButtonDM96", true, false},     {{0, 2, 2}, "RadioButtonTA", false, false},
        };
        for (const Caso &c : casi) {
            Lavoro l(c.v[0], c.v[1], c.v[2]);
            TDlgTipoFormuleNorm dlg(l.contesto, nullptr);
            QVERIFY2(figlio<QRadioButton>(&dlg, c.bottone)->isChecked(), c.bottone);
            QCOMPARE(figlio<QCheckBox>(&dlg, "CheckBoxORD3274")->isEnabled(), c.abilitata);
            QCOMPARE(figlio<QCheckBox>(&dlg, "CheckBoxORD3274")->isChecked(), c.spuntata);
        }
    }

    void okAfterAnotherCodeStoresItAndMarksTheJob()
    {
        Lavoro l(1, 0, 1);
        TDlgTipoFormuleNorm dlg(l.contesto, nullptr);
        figlio<QRadioButton>(&dlg, "RadioButtonNTC2018")->click();
        auto *ordinanza = figlio<QCheckBox>(&dlg, "CheckBoxORD3274");
        QVERIFY(!ordinanza->isEnabled());
        // Leaving DM96 disables the box without clearing its check.
        QVERIFY(ordinanza->isChecked()); // it keeps its mark while disabled
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // NTC2018 stores code 3 and variant 7 whatever the box holds, and the change marks the
        // job.
        QCOMPARE(l.valori(), (Valori{1, 3, 7}));
        QVERIFY(l.contesto.isDirty());
    }

    void okWithoutAChangeLeavesTheJobUnmarked()
    {
        Lavoro l(1, 2, 2);
        TDlgTipoFormuleNorm dlg(l.contesto, nullptr);
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        QCOMPARE(l.valori(), (Valori{1, 2, 2}));
        // The same values go back, so the job is not marked.
        QVERIFY(!l.contesto.isDirty());
    }

    void cancelStoresNothing()
    {
        Lavoro l(1, 2, 2);
        TDlgTipoFormuleNorm dlg(l.contesto, nullptr);
        figlio<QRadioButton>(&dlg, "RadioButtonTA")->click();
        figlio<QPushButton>(&dlg, "ButtonCancel")->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(l.valori(), (Valori{1, 2, 2}));
        QVERIFY(!l.contesto.isDirty());
        // The close box: the same.
        TDlgTipoFormuleNorm altro(l.contesto, nullptr);
        // Shown so that close acts on a visible window; closing it stores nothing.
        altro.show();
        figlio<QRadioButton>(&altro, "RadioButtonTA")->click();
        altro.close();
        QCOMPARE(l.valori(), (Valori{1, 2, 2}));
    }

    void allowableStressesKeepTheCode()
    {
        Lavoro l(1, 2, 2);
        {
            TDlgTipoFormuleNorm dlg(l.contesto, nullptr);
            figlio<QRadioButton>(&dlg, "RadioButtonTA")->click();
            figlio<QPushButton>(&dlg, "ButtonOk")->click();
        }
        // The allowable stresses button changes only the method to 0, keeping code 2 and variant
        // 2.
        QCOMPARE(l.valori(), (Valori{0, 2, 2}));
        QVERIFY(l.contesto.isDirty());
        TDlgTipoFormuleNorm dlg(l.contesto, nullptr);
        figlio<QRadioButton>(&dlg, "RadioButtonNTC2008")->click();
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        // Choosing NTC2008 again brings the method back to 1.
        QCOMPARE(l.valori(), (Valori{1, 2, 2}));
    }

    void theOrdinanzaBoxDecidesTheVariantOfDM96()
    {
        Lavoro l(1, 0, 1);
        TDlgTipoFormuleNorm dlg(l.contesto, nullptr);
        auto *ordinanza = figlio<QCheckBox>(&dlg, "CheckBoxORD3274");
        ordinanza->click();
        QVERIFY(!ordinanza->isChecked());
        // Another choice and back: the job's variant is still 1, so the box is checked again.
        figlio<QRadioButton>(&dlg, "RadioButtonNTC2005")->click();
        figlio<QRadioButton>(&dlg, "RadioButtonDM96")->click();
        QVERIFY(ordinanza->isEnabled());
        QVERIFY(ordinanza->isChecked());
        ordinanza->click();
        figlio<QPushButton>(&dlg, "ButtonOk")->click();
        // Unchecking the box under DM96 and pressing OK stores variant 0.
        QCOMPARE(l.valori(), (Valori{1, 0, 0}));
        QVERIFY(l.contesto.isDirty());
    }

    // Given the job's lists, OK asks whether to delete combinations made
    // for the choice before; Yes empties them, No keeps them as made for it.
    void okAsksAboutTheCombinationsOfTheChoiceBefore()
    {
        // Runs once for each answer to the question.
        for (const int risposta : {IDYES, IDNO}) {
            MessaggiRegistrati msg;
            Lavoro l(1, 3, 7);
            ModelloLavoro m(l.contesto);
            // One SLU entry made under method 1 gives the lists something to delete when the
            // choice changes.
            m.combinazioni.setMetodo(1);
            GestCombinazioni2 &slu = m.combinazioni.slu();
            slu.inserisci(1);
            // The answer is set before OK raises the question.
            msg.rispondi(risposta);
            // Passing the combinations enables the question; the other tests pass none and are
            // never asked.
            TDlgTipoFormuleNorm dlg(l.contesto, nullptr, &m.combinazioni);
            figlio<QRadioButton>(&dlg, "RadioButtonTA")->click();
            figlio<QPushButton>(&dlg, "ButtonOk")->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(l.valori(), (Valori{0, 3, 7}));
            QCOMPARE(msg.messaggi.size(), std::size_t(1));
            QVERIFY(msg.contiene("sono state create per: Stati limite - Norme Tecniche per le Costruzioni 2018."));
            // Yes empties the SLU list; No keeps its entry, and listeDiAltraScelta then reports
            // true.
            QCOMPARE(slu.contaElementi(), risposta == IDYES ? 0 : 1);
            QCOMPARE(m.combinazioni.listeDiAltraScelta(), risposta == IDNO);
        }
    }

    void helpShowsItsPage()
    {
        QList<QUrl> aperti;
        impostaAperturaUrl([&](const QUrl &u) {
            aperti << u;
            return true;
        });
        Lavoro l(1, 3, 7);
        TDlgTipoFormuleNorm dlg(l.contesto, nullptr);
        figlio<QPushButton>(&dlg, "ButtonHelp")->click();
        impostaAperturaUrl({});
        // Only the Help button is clicked, so only one URL is expected.
        QCOMPARE(aperti.size(), 1);
        QVERIFY(aperti[0].toString().endsWith(QStringLiteral("/help/metodo-normativa.html")));
    }
};

QTEST_MAIN(TestTDlgTipoFormuleNorm)
#include "tst_TDlgTipoFormuleNorm.moc"
