/*
 * Gives the editor model a job context whose program and work folders are one fresh temporary
 * folder with a trailing slash.
 */
#pragma once
// The job of the editors' widget tests, on a temporary work folder.

#include "editors/ModelloEditor.h"

#include <QTemporaryDir>

struct CartellaLavoroGui
{
    CartellaLavoroGui()
    {
        lavoro.impostaCartellaProgramma(dir.path().toStdString() + "/");
        lavoro.impostaCartellaLavoro(lavoro.cartellaProgramma());
        lavoro.impostaNomeLavoro("lavoro");
    }
    QTemporaryDir dir;
    ContestoLavoro lavoro;
};

// CartellaLavoroGui is listed first so its folder and context exist before ModelloEditor is handed
// lavoro.
class LavoroGui : public CartellaLavoroGui, public ModelloEditor
{
public:
    explicit LavoroGui(std::int32_t metodo = STATI_LIMITE, std::int32_t normativa = NTC2018,
                       std::int32_t formulaSismica = 7)
        : ModelloEditor(lavoro, metodo, normativa, formulaSismica)
    {
    }
};
