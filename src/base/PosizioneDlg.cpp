#include "base/PosizioneDlg.h"

namespace {

bool contiene(const AreaSchermo &s, int x, int y)
{
    return x >= s.x && y >= s.y && x - s.x < s.larghezza && y - s.y < s.altezza;
}

// One direction: start and length against the screen's start and length.
void correggi(int &inizio, int &lunghezza, int inizioSchermo, int lunghezzaSchermo, double frazione)
{
    // 64-bit sums: values read from the file may be anything.
    const long long fine = static_cast<long long>(inizio) + lunghezza;
    if (inizio < inizioSchermo || lunghezza <= 0 || fine > static_cast<long long>(inizioSchermo) + lunghezzaSchermo) {
        lunghezza = static_cast<int>(frazione * lunghezzaSchermo);
        inizio = inizioSchermo + (lunghezzaSchermo - lunghezza) / 2;
    }
}

} // namespace

void correggiPosizioneDlg(PosizioneDlg &p, const std::vector<AreaSchermo> &schermi)
{
    if (schermi.empty())
        return;
    const AreaSchermo *schermo = &schermi.front();
    for (const AreaSchermo &s : schermi)
        if (contiene(s, p.left, p.top)) {
            schermo = &s;
            break;
        }
    correggi(p.top, p.height, schermo->y, schermo->altezza, 0.65);
    correggi(p.left, p.width, schermo->x, schermo->larghezza, 0.75);
}
