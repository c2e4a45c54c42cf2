// Widget tests: the program's data and configuration folders point into a
// temporary folder before any test runs, so no test touches the user's own.
#include <QTemporaryDir>
#include <cstdlib>

namespace {
struct CartelleDiProva
{
    QTemporaryDir dir;
    CartelleDiProva()
    {
        const QByteArray base = dir.path().toUtf8();
        ::setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
        ::setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    }
};
const CartelleDiProva g_cartelle;
} // namespace
