// The reference of the start-up benchmark, the least a start-up needs: a Qt
// Widgets application that shows one empty main window, then prints
// "pronto <wall-clock ns>" as fulcra_avvio_misurato does, and ends.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <ctime>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.resize(800, 600);
    finestra.show();
    QApplication::processEvents();
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    std::printf("pronto %lld%09ld\n\n", static_cast<long long>(t.tv_sec), t.tv_nsec);
    std::fflush(stdout);
    return 0;
}
