#include "shell/gui/MessaggiQt.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <clocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Numbers in files and fields always use "." whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Fulcra Win"));

    MessaggiQt messaggi;
    impostaInterfacciaMessaggi(&messaggi);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Fulcra Win"));
    window.resize(800, 600);
    window.show();
    const int rc = app.exec();
    impostaInterfacciaMessaggi(nullptr);
    return rc;
}
