/*
 * Builds a frameless, always-on-top splash window that takes its picture's size and is centred on
 * the primary screen's free area. It is then shown for a set time and hidden again.
 */
#include "shell/gui/TFormSplash.h"

#include "base/gui/MostraPer.h"
#include "shell/gui/ImmagineSplash.h"
#include "ui_TFormSplash.h"

#include <QGuiApplication>
#include <QScreen>

TFormSplash::TFormSplash(QWidget *owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFormSplash>())
{
    ui->setupUi(this);
    const QPixmap immagine = immagineSplash();
    ui->Image1->setPixmap(immagine);
    setFixedSize(immagine.size());
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TFormSplash::~TFormSplash() = default;

void TFormSplash::mostraPer(int millisecondi)
{
    mostraEAttendi(this, millisecondi);
    hide();
}
