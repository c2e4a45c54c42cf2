// The numeric field, the control setters, the grid helpers and the menu
// items on real widgets.
#include "base/gui/CampoReale.h"
#include "base/gui/Griglie.h"
#include "base/gui/ImpostaControlli.h"
#include "support/MessaggiRegistrati.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

// Each private slot is one test that QtTest runs in turn, with its widgets built on the stack.
class TestCampoReale : public QObject
{
    Q_OBJECT
private slots:
    void bindingShowsTheValueAndTheRangeHint()
    {
        QLineEdit edit;
        QLabel label(QStringLiteral("&Coefficiente:"));
        CampoReale campo;
        // The arguments are the edit, its label, the initial value, the two limits, the maximum
        // length and the decimals. With 2 decimals, 1.0 shows as "1.00", and the range text goes
        // to the status tip, not the tool tip.
        campo.inizializza(&edit, &label, 1.0, -1000000, 1000000, 5, 2);
        QCOMPARE(edit.text(), QStringLiteral("1.00"));
        QCOMPARE(edit.maxLength(), 5);
        QCOMPARE(edit.statusTip(), QStringLiteral(" (-1000000.00 ÷ 1000000.00)"));
        QVERIFY(edit.toolTip().isEmpty());
        // The label becomes the edit's buddy, and no caption control is set yet.
        QCOMPARE(label.buddy(), &edit);
        QVERIFY(campo.didascalia() == nullptr);
    }

    void newLimitsChangeTheHintAndTheCheckTogether()
    {
        MessaggiRegistrati m;
        QLineEdit edit;
        CampoReale campo;
        campo.inizializza(&edit, nullptr, 5, 0, 10, 5, 0);
        // impostaLimiti replaces the value, limits, length and decimals together. The text shows
        // 50 with one decimal, and controlla then checks against 20 to 100, so "5" fails with one
        // message.
        campo.impostaLimiti(50, 20, 100, 6, 1);
        QCOMPARE(edit.text(), QStringLiteral("50.0"));
        QCOMPARE(edit.maxLength(), 6);
        QCOMPARE(edit.statusTip(), campo.testoIntervallo());
        QCOMPARE(campo.minimo(), 20.0);
        QCOMPARE(campo.massimo(), 100.0);
        QCOMPARE(campo.valoreIniziale(), 50.0);
        QCOMPARE(campo.lunghezzaMassima(), 6);
        QCOMPARE(campo.decimali(), 1);
        QCOMPARE(campo.edit(), &edit);
        QVERIFY(campo.controlla());
        edit.setText(QStringLiteral("5"));
        QVERIFY(!campo.controlla());
        QCOMPARE(m.messaggi.size(), std::size_t(1));
    }

    void aValueWiderThanTheFieldIsShownWhole()
    {
        QLineEdit edit;
        CampoReale campo;
        campo.inizializza(&edit, nullptr, 5000000, 100, 1000000, 5, 0);
        // 5000000 exceeds both the maximum and the 5-character length, yet the text shows all
        // seven digits.
        QCOMPARE(edit.text(), QStringLiteral("5000000"));
    }

    void checkReadsTheTextAndShowsTheMessage()
    {
        MessaggiRegistrati m;
        QLineEdit edit;
        QLabel label(QStringLiteral("Limite massimo delle combinazioni:"));
        CampoReale campo;
        // The label text becomes the field name in the messages, as in the range error quoted
        // below.
        campo.inizializza(&edit, &label, 5000, 100, 1000000, 7, 0);
        QVERIFY(campo.controlla());
        edit.setText(QStringLiteral("99"));
        QVERIFY(!campo.controlla());
        QCOMPARE(m.messaggi.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(m.messaggi[0].testo),
                 QStringLiteral("Nella casella  ''Limite massimo delle combinazioni:'',\n"
                                "il valore deve essere compreso nell'intervallo (100 ÷ 1000000)."));
        edit.setText(QStringLiteral("12a"));
        QVERIFY(!campo.controlla());
        // A disallowed character gives the character message, as the second entry.
        QVERIFY(m.messaggi[1].testo.find("possono essere inseriti solo") != std::string::npos);
        edit.setText(QStringLiteral("1e3"));
        QVERIFY(campo.controlla());
        // "1e3" passes and getReale reads it as 1000.
        QCOMPARE(campo.getReale(), 1000.0);
    }

    void captionControlFollowsTheLabel()
    {
        MessaggiRegistrati m;
        QLineEdit edit;
        QLabel label(QStringLiteral("&Valore"));
        QLabel unita(QStringLiteral(" [kN]"));
        CampoReale campo;
        campo.inizializza(&edit, &label, 0, 1, 2, 5, 0);
        // The caption follows the label in the field name, so "&Valore" and " [kN]" give "Valore
        // [kN]". The initial value 0 is below the minimum of 1, so controlla fails.
        campo.impostaDidascalia(&unita);
        QVERIFY(!campo.controlla());
        QVERIFY(m.messaggi[0].testo.rfind("Nella casella  ''Valore [kN]'',", 0) == 0);
    }

    void integersAreTruncatedTowardZero()
    {
        QLineEdit edit;
        CampoReale campo;
        campo.inizializza(&edit, nullptr, 0, -100, 100, 10, 1);
        // getIntero truncates toward zero, so -7.9 gives -7. Both getters read only the leading
        // number and give 0 for empty or non-numeric text.
        const struct { const char *t; int i; double r; } casi[] = {
            {"7.9", 7, 7.9}, {"-7.9", -7, -7.9}, {"5-3", 5, 5}, {"", 0, 0}, {"abc", 0, 0},
        };
        for (const auto &c : casi) {
            edit.setText(QString::fromLatin1(c.t));
            QCOMPARE(campo.getIntero(), c.i);
            QCOMPARE(campo.getReale(), c.r);
        }
    }

    void settersAndRadioGroups()
    {
        QLineEdit edit;
        impostaEdit(&edit, QStringLiteral("abc"), 10);
        QCOMPARE(edit.maxLength(), 10);
        // In the four-argument form, the second argument becomes the status tip. A length of 0
        // leaves maxLength above 1000, and an empty hint clears the status tip.
        impostaEdit(&edit, QString(), QStringLiteral("x"), 0);
        QVERIFY(edit.statusTip().isEmpty());
        QVERIFY(edit.maxLength() > 1000);
        impostaEdit(&edit, QStringLiteral("suggerimento"), QStringLiteral("x"), 3);
        QCOMPARE(edit.statusTip(), QStringLiteral("suggerimento"));

        QGroupBox gruppo;
        auto *l = new QVBoxLayout(&gruppo);
        for (int i = 0; i < 3; ++i)
            l->addWidget(new QRadioButton(QString::number(i), &gruppo));
        // indiceRadioGroup gives the position of the checked button in the group, or -1 when none
        // is checked. impostaRadioGroup with -1 unchecks them all.
        QCOMPARE(indiceRadioGroup(&gruppo), -1);
        impostaRadioGroup(&gruppo, 2);
        QCOMPARE(indiceRadioGroup(&gruppo), 2);
        // The form that takes a text also sets it as the group's status tip.
        impostaRadioGroup(&gruppo, QStringLiteral("h"), 0);
        QCOMPARE(indiceRadioGroup(&gruppo), 0);
        QCOMPARE(gruppo.statusTip(), QStringLiteral("h"));
        impostaRadioGroup(&gruppo, -1);
        QCOMPARE(indiceRadioGroup(&gruppo), -1);
    }

    void standardButtons()
    {
        QPushButton ok, annulla, aiuto;
        // Each standard button gets its caption and a status tip that names its key.
        impostaBottoniStandard(&ok, &annulla, &aiuto);
        QCOMPARE(ok.text(), QStringLiteral("OK"));
        QCOMPARE(annulla.text(), QStringLiteral("&Annulla"));
        QCOMPARE(aiuto.text(), QStringLiteral("&?"));
        QCOMPARE(ok.statusTip(), QStringLiteral("Chiudi la finestra ed accetta i dati inseriti, anche premendo Invio (Enter)"));
        QCOMPARE(annulla.statusTip(), QStringLiteral("Esci dalla finestra senza accettare i dati inseriti (anche premendo Esc)"));
        QCOMPARE(aiuto.statusTip(), QStringLiteral("Visualizza la guida per questa finestra (anche premendo F1)"));
        impostaBottoniStandard(nullptr, &annulla, nullptr); // absent buttons are skipped
    }

    void menuItems()
    {
        QAction voce, gemella;
        // 20095/20096: "&Apri..." and "Apri|Apri un lavoro esistente"
        impostaVoceMenu(20095, &voce, &gemella, 102, true);
        // The item and its twin both get the same text, the long hint as status tip, the short
        // hint as the "suggerimentoBreve" property, and the tag that tagVoce reads back.
        for (QAction *a : {&voce, &gemella}) {
            QCOMPARE(a->text(), QStringLiteral("&Apri..."));
            QCOMPARE(a->statusTip(), QStringLiteral("Apri un lavoro esistente"));
            QCOMPARE(a->property("suggerimentoBreve").toString(), QStringLiteral("Apri"));
            QCOMPARE(tagVoce(a), 102);
        }
        QAction nascosta;
        // Passing false both hides and disables the action.
        impostaVoce(20095, &nascosta, 5, false);
        QVERIFY(!nascosta.isVisible());
        QVERIFY(!nascosta.isEnabled());
        // With no twin, only the first action gets the new tag.
        impostaVoceMenu(20095, &voce, nullptr, 7, true);
        QCOMPARE(tagVoce(&voce), 7);
    }

    void gridHelpers()
    {
        QTableWidget g(5, 4);
        g.setSelectionMode(QAbstractItemView::MultiSelection);
        QCOMPARE(primaRigaSelezionata(&g), -1);
        // A selection in column 0 only does not count.
        g.setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, 0), true);
        QCOMPARE(primaRigaSelezionata(&g), -1);
        QVERIFY(!rigaSelezionata(&g, 2));
        // Column by column: column 1 row 4 comes before column 2 row 2.
        g.setRangeSelected(QTableWidgetSelectionRange(2, 2, 2, 2), true);
        g.setRangeSelected(QTableWidgetSelectionRange(4, 1, 4, 1), true);
        QCOMPARE(primaRigaSelezionata(&g), 4);
        // rigaSelezionata asks about one row. Row 3 is selected only in column 0, which does not
        // count.
        QVERIFY(rigaSelezionata(&g, 2));
        QVERIFY(!rigaSelezionata(&g, 3));

        g.setItem(0, 1, new QTableWidgetItem(QStringLiteral("a very very long title")));
        g.setItem(1, 1, new QTableWidgetItem(QStringLiteral("ab")));
        g.setItem(2, 1, new QTableWidgetItem(QStringLiteral("abcdef")));
        // Row 0's long text does not count here. The width comes from the widest of the other
        // texts, "abcdef", plus 12 pixels, and an empty table gets just the 12.
        adattaLarghezzaColonna(&g, 1, 1);
        QCOMPARE(g.columnWidth(1), g.fontMetrics().horizontalAdvance(QStringLiteral("abcdef")) + 12);
        QTableWidget vuota(0, 2);
        adattaLarghezzaColonna(&vuota, 1, 1);
        QCOMPARE(vuota.columnWidth(1), 12);
    }
};

QTEST_MAIN(TestCampoReale)
#include "tst_CampoReale.moc"
