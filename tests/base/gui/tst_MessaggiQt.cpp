// The status-bar line of the Qt messages: in the dialog the user works in,
// when it has a bar of its own, and in the main window's bar.
#include "base/gui/MessaggiQt.h"
#include "support/gui/SuModale.h"

#include <QDialog>
#include <QMainWindow>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QtTest>

class TestMessaggiQt : public QObject
{
    Q_OBJECT
private slots:
    void theStatusLineReachesTheBars()
    {
        QMainWindow principale;
        MessaggiQt messaggi(&principale);
        impostaInterfacciaMessaggi(&messaggi);
        mostraInBarraStato("Esportazione completata: scritto il file a.txt nella cartella /l/");
        QCOMPARE(principale.statusBar()->currentMessage(),
                 QStringLiteral("Esportazione completata: scritto il file a.txt nella cartella /l/"));

        // From a modal dialog with a bar of its own: both bars.
        QDialog dialogo(&principale);
        auto *barra = new QStatusBar(&dialogo);
        (new QVBoxLayout(&dialogo))->addWidget(barra);
        suModale<QDialog>([](QDialog *d) {
            mostraInBarraStato("scritti 2 file");
            d->accept();
        });
        dialogo.exec();
        QCOMPARE(barra->currentMessage(), QStringLiteral("scritti 2 file"));
        QCOMPARE(principale.statusBar()->currentMessage(), QStringLiteral("scritti 2 file"));
        impostaInterfacciaMessaggi(nullptr);
    }
};

QTEST_MAIN(TestMessaggiQt)
#include "tst_MessaggiQt.moc"
