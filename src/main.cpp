#include "base/gui/MessaggiQt.h"
#include "shell/gui/AvvioFulcra.h"

#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <exception>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Numbers in files and fields always use "." whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Fulcra Win"));

    MessaggiQt messaggi;
    impostaInterfacciaMessaggi(&messaggi);
    int rc = 0;
    try {
        rc = eseguiFulcra(app, QApplication::arguments(), &messaggi, OpzioniAvvio{});
    } catch (const std::exception &e) {
        // What escapes start-up or the message loop is shown, then the
        // program ends.
        QMessageBox::critical(nullptr, QStringLiteral("Fulcra Win"), QString::fromLocal8Bit(e.what()));
    }
    impostaInterfacciaMessaggi(nullptr);
    return rc;
}
