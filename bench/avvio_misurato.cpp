// The program started as src/main.cpp starts it, without the splash, for
// the start-up benchmark: once the main window is shown and painted with
// its job, it prints "pronto <wall-clock ns>" and the window's title to
// standard output, closes the window and ends normally.
#include "shell/gui/AvvioFulcra.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

int misuraFinestraPronta(QWidget &finestra)
{
    // Shown and painted with its job: the moment the user could start.
    QApplication::processEvents();
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    // The title as the desktop shows it: Qt's "[*]" is the unsaved-changes mark.
    QString titolo = finestra.windowTitle();
    titolo.replace(QStringLiteral("[*]"), finestra.isWindowModified() ? QStringLiteral("*") : QString());
    std::printf("pronto %lld%09ld\n%s\n", static_cast<long long>(t.tv_sec), t.tv_nsec, titolo.toStdString().c_str());
    std::fflush(stdout);
    finestra.close();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    OpzioniAvvio opzioni;
    opzioni.splash = false;
    opzioni.finestraPronta = misuraFinestraPronta;
    return avviaProgramma(argc, argv, opzioni);
}
