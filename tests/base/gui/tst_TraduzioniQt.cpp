// Qt's own texts in Italian: the file dialog, the overwrite question, the
// standard buttons and the context menu of a text field.
#include "base/gui/TraduzioniQt.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>

class TestTraduzioniQt : public QObject
{
    Q_OBJECT
private slots:
    void qtSpeaksItalian()
    {
        // English before: nothing is translated by default.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
        QVERIFY2(installaTraduzioniQt(), qPrintable(cartellaTraduzioniQt()));
        QVERIFY(installaTraduzioniQt()); // once only
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>(QStringLiteral("TraduzioniQt")).size(), 1);

        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Cerca in:"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
                 QStringLiteral("%1 esiste già.\nVuoi sostituirlo?"));

        // The buttons of the standard boxes.
        QDialogButtonBox bottoni(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(bottoni.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
        QCOMPARE(bottoni.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salva"));

        // The context menu of every text field.
        QLineEdit campo;
        std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
        QStringList voci;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                voci << a->text().section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(voci, (QStringList{QStringLiteral("Ann&ulla"), QStringLiteral("&Rifai"), QStringLiteral("&Taglia"),
                                    QStringLiteral("&Copia"), QStringLiteral("&Incolla"), QStringLiteral("Elimina"),
                                    QStringLiteral("Seleziona tutto")}));
    }
};

QTEST_MAIN(TestTraduzioniQt)
#include "tst_TraduzioniQt.moc"
