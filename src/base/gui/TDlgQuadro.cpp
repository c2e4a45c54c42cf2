/*
 * Shows a short notice in a small, centred window for a set time. mostraTesto sets the label and
 * hands over to mostraPer, which sizes, centres and shows the window, then waits in
 * mostraEAttendi.
 */
#include "base/gui/TDlgQuadro.h"

#include "base/Messaggi.h"
#include "base/gui/MostraPer.h"
#include "ui_TDlgQuadro.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

TDlgQuadro::TDlgQuadro(QWidget *owner)
    : DialogoFulcra(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TDlgQuadro>())
{
    ui->setupUi(this);
    setWindowTitle(QString::fromStdString(testoStringa(20006)));
}

TDlgQuadro::~TDlgQuadro() = default;

QLabel *TDlgQuadro::Label1() const { return ui->Label1; }

void TDlgQuadro::mostraTesto(const QString &testo, int millisecondi)
{
    ui->Label1->setText(testo);
    mostraPer(millisecondi);
}

void TDlgQuadro::mostraPer(int millisecondi)
{
    // The width is an estimate: 30 characters at an average of 7 pixels give 210, so the window is
    // 310 by 45.
    const int larghezzaTesto = static_cast<int>(ui->Label1->text().size()) * QFontMetrics(font()).averageCharWidth();
    setFixedSize(larghezzaTesto + 100, 45);
    // Without a primary screen the window is not moved.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    mostraEAttendi(this, millisecondi);
}
