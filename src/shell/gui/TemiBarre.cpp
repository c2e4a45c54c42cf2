/*
 * Maps a theme number 0..3 to a Qt style and an application palette and installs both for the
 * whole program. nomeStileTema picks the style's name: Fusion for themes 0, 1 and 3, and the
 * desktop's starting style for theme 2. applicaStileTema creates that style and installs it, then
 * sets a palette that tavolozza builds from four colours, or the style's own standard palette for
 * theme 2. stileDesktop caches the starting name on its first call, so it must run before any
 * setStyle replaces the style.
 */
#include "shell/gui/TemiBarre.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// The style the program started with: the desktop's.
QString stileDesktop()
{
    // Read once, on the first call, and kept: later calls return the name captured then, even
    // after QApplication::setStyle has changed the style.
    static const QString nome = QApplication::style() ? QApplication::style()->name().toLower() : QString();
    // With no current style or an empty name, Fusion stands in, so theme 2 always has a name to
    // create.
    return nome.isEmpty() ? QStringLiteral("fusion") : nome;
}

QPalette tavolozza(QColor finestra, QColor bottone, QColor selezione, QColor testoSelezione)
{
    // The two-colour constructor derives every role from the button and window colours; the
    // settings below then fix the roles each theme needs exactly, so only four colours vary
    // between themes.
    QPalette p(bottone, finestra);
    p.setColor(QPalette::Window, finestra);
    p.setColor(QPalette::Button, bottone);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, finestra.lighter(105));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Highlight, selezione);
    p.setColor(QPalette::HighlightedText, testoSelezione);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    // Disabled text is one fixed grey on all three text roles, whatever the theme.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, r, QColor(0x80, 0x80, 0x80));
    return p;
}

} // namespace

QString nomeStileTema(int tema)
{
    switch (tema) {
    case 0:
    case 1:
    case 3: return QStringLiteral("fusion");
    case 2: return stileDesktop();
    // applicaStileTema rejects these themes before asking for a name, so the empty result is only
    // seen by other callers.
    default: return {};
    }
}

bool applicaStileTema(int tema)
{
    if (tema < 0 || tema > 3)
        return false;
    // Called for its cache: once setStyle runs below, QApplication::style() no longer reports the
    // desktop's style, and a later theme 2 would get the wrong name.
    stileDesktop(); // remember it before the first change
    QStyle *stile = QStyleFactory::create(nomeStileTema(tema));
    // When the factory knows no style by that name, Fusion is tried; only if Fusion is missing too
    // does the call fail with nothing changed.
    if (!stile)
        stile = QStyleFactory::create(QStringLiteral("fusion"));
    if (!stile)
        return false;
    QApplication::setStyle(stile);
    switch (tema) {
    case 0:
        QApplication::setPalette(tavolozza(QColor(0xD4, 0xD0, 0xC8), QColor(0xD4, 0xD0, 0xC8), QColor(0x0A, 0x24, 0x6A),
                                           Qt::white));
        break;
    case 1:
        QApplication::setPalette(tavolozza(QColor(0xF5, 0xF5, 0xF3), QColor(0xEE, 0xED, 0xE5), QColor(0x31, 0x6A, 0xC5),
                                           Qt::white));
        break;
    case 2:
        // Theme 2 takes the palette the style itself proposes instead of a fixed one.
        QApplication::setPalette(stile->standardPalette());
        break;
    case 3:
        QApplication::setPalette(tavolozza(QColor(0xDD, 0xEB, 0xFD), QColor(0xC4, 0xDA, 0xF8), QColor(0xFF, 0xD3, 0x8C),
                                           Qt::black));
        break;
    }
    return true;
}
