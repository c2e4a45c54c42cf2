#include "shell/PosizioneFinestra.h"

namespace {

// True when the rectangle shares at least one pixel with the screen.
bool interseca(const PosizioneDlg &p, const AreaSchermo &s)
{
    const long long destra = static_cast<long long>(p.left) + p.width;
    const long long basso = static_cast<long long>(p.top) + p.height;
    return p.left < static_cast<long long>(s.x) + s.larghezza && destra > s.x &&
           p.top < static_cast<long long>(s.y) + s.altezza && basso > s.y;
}

} // namespace

int statoFinestraValido(int letto, int predefinito)
{
    return letto == FINESTRA_NORMALE || letto == FINESTRA_RIDOTTA || letto == FINESTRA_INGRANDITA ? letto
                                                                                                   : predefinito;
}

void correggiPosizioneFinestra(PosizioneDlg &p, const std::vector<AreaSchermo> &schermi)
{
    if (schermi.empty())
        return;
    bool visibile = false;
    if (p.width > 0 && p.height > 0)
        for (const AreaSchermo &s : schermi)
            visibile = visibile || interseca(p, s);
    if (!visibile)
        p = PosizioneDlg{}; // every value missing: both directions take the centred default
    correggiPosizioneDlg(p, schermi);
}
