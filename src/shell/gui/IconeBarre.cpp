/*
 * Turns the command icon table into Qt icons and gives them to a window's actions, matched by
 * object name.
 */
#include "shell/gui/IconeBarre.h"

#include "shell/IconeComandi.h"

#include <QAction>
#include <QWidget>

QIcon iconaComandoQt(const std::string &voce)
{
    const IconaComando *i = iconaComando(voce);
    if (!i)
        return {};
    const QIcon propria(QString::fromStdString(percorsoIcona(*i)));
    // A theme name gives the desktop's icon, with the program's own file as the fallback.
    return i->nomeTema ? QIcon::fromTheme(QString::fromLatin1(i->nomeTema), propria) : propria;
}

void impostaIconeComandi(QWidget *finestra)
{
    if (!finestra)
        return;
    for (QAction *a : finestra->findChildren<QAction *>()) {
        const std::string nome = a->objectName().toStdString();
        if (iconaComando(nome))
            a->setIcon(iconaComandoQt(nome));
    }
}
