#include "base/gui/PosizioneDialoghi.h"

#include "base/gui/ProfiloIni.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {
const char *const kFileIni = "fulcra.ini";
}

void scriviPosizioneDlg(int top, int left, int height, int width, const std::string &sezione)
{
    ProfiloIni ini = ProfiloIni::configurazione(kFileIni);
    ini.scriviIntero(sezione, "top", top);
    ini.scriviIntero(sezione, "left", left);
    ini.scriviIntero(sezione, "heigh", height);
    ini.scriviIntero(sezione, "width", width);
}

void leggiPosizioneDlg(int &top, int &left, int &height, int &width, const std::string &sezione)
{
    const ProfiloIni ini = ProfiloIni::configurazione(kFileIni);
    PosizioneDlg p;
    p.top = ini.leggiIntero(sezione, "top", -1);
    p.left = ini.leggiIntero(sezione, "left", -1);
    p.height = ini.leggiIntero(sezione, "heigh", -1);
    p.width = ini.leggiIntero(sezione, "width", -1);
    correggiPosizioneDlg(p, areeSchermi());
    top = p.top;
    left = p.left;
    height = p.height;
    width = p.width;
}

bool posizioneDlgSalvata(const std::string &sezione)
{
    const ProfiloIni ini = ProfiloIni::configurazione(kFileIni);
    for (const char *chiave : {"top", "left", "heigh", "width"})
        if (ini.leggiTesto(sezione, chiave, "\x01") == "\x01")
            return false;
    return true;
}

std::vector<AreaSchermo> areeSchermi()
{
    std::vector<AreaSchermo> aree;
    QScreen *primario = QGuiApplication::primaryScreen();
    auto aggiungi = [&](const QScreen *s) {
        // The area left free by the desktop's panels.
        const QRect r = s->availableGeometry();
        aree.push_back({r.x(), r.y(), r.width(), r.height()});
    };
    if (primario)
        aggiungi(primario);
    for (const QScreen *s : QGuiApplication::screens())
        if (s != primario)
            aggiungi(s);
    return aree;
}

// The window's own area, without the frame the window manager draws
// around it, both ways: the frame's size is known only once the window is
// on the screen, and a position taken with the frame but given back
// without it (or the other way round) moves the dialog by the frame's
// size at every opening.
void applicaPosizioneDlg(QWidget *finestra, const std::string &sezione)
{
    if (!finestra)
        return;
    int top, left, height, width;
    leggiPosizioneDlg(top, left, height, width, sezione);
    finestra->setGeometry(left, top, width, height);
}

void salvaPosizioneDlg(const QWidget *finestra, const std::string &sezione)
{
    if (!finestra)
        return;
    const QRect g = finestra->geometry();
    scriviPosizioneDlg(g.y(), g.x(), g.height(), g.width(), sezione);
}
