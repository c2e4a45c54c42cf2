/*
 * Supplies the splash picture: splash.png from the resources folder when it loads. Otherwise a
 * 301×249 picture is painted here, with a title, two lines of text and a beam under load.
 */
#include "shell/gui/ImmagineSplash.h"

#include "base/CartelleProgramma.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A beam on two supports under distributed and point loads.
void disegnaTrave(QPainter &p, const QRectF &r)
{
    // The beam sits 18 px above the bottom of the area, which leaves room for the supports drawn
    // from y+2 to y+16.
    const qreal y = r.bottom() - 18;
    p.setPen(QPen(QColor(255, 255, 255), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.setBrush(Qt::NoBrush);
    // One triangular support 12 px in from each end, with its apex just under the beam.
    for (qreal x : {r.left() + 12, r.right() - 12}) {
        QPainterPath appoggio;
        appoggio.moveTo(x, y + 2);
        appoggio.lineTo(x - 10, y + 16);
        appoggio.lineTo(x + 10, y + 16);
        appoggio.closeSubpath();
        p.drawPath(appoggio);
    }
    p.setPen(QPen(QColor(255, 210, 90), 2));
    const qreal alto = r.top();
    // The top line of the distributed load, inset 8 px on each side.
    p.drawLine(QPointF(r.left() + 8, alto), QPointF(r.right() - 8, alto));
    // The step (width−16)/8 gives 8 gaps and 9 arrows; the +0.1 keeps the last arrow when rounding
    // pushes x past the end. With the 221 px wide area the step is 25.625.
    for (qreal x = r.left() + 8; x <= r.right() - 8 + 0.1; x += (r.width() - 16) / 8) {
        p.drawLine(QPointF(x, alto), QPointF(x, y - 6));
        // Two 7 px strokes from the tip at y−6 form the arrowhead pointing down at the beam.
        p.drawLine(QPointF(x, y - 6), QPointF(x - 4, y - 13));
        p.drawLine(QPointF(x, y - 6), QPointF(x + 4, y - 13));
    }
}

QPixmap disegnata()
{
    QPixmap pm(301, 249);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sfondo(0, 0, 0, pm.height());
    sfondo.setColorAt(0, QColor(22, 60, 110));
    sfondo.setColorAt(1, QColor(8, 28, 58));
    // The pixmap starts with undefined pixels, so the gradient must cover the whole rectangle.
    p.fillRect(pm.rect(), sfondo);

    QFont titolo(QStringLiteral("Sans Serif"));
    titolo.setPixelSize(46);
    titolo.setBold(true);
    p.setFont(titolo);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 22, pm.width(), 56), Qt::AlignCenter, QStringLiteral("Fulcra"));

    QFont sotto(QStringLiteral("Sans Serif"));
    sotto.setPixelSize(15);
    p.setFont(sotto);
    p.setPen(QColor(200, 220, 245));
    p.drawText(QRect(0, 80, pm.width(), 22), Qt::AlignCenter, QStringLiteral("Combinazioni di carico"));
    sotto.setPixelSize(11);
    p.setFont(sotto);
    p.drawText(QRect(0, 104, pm.width(), 18), Qt::AlignCenter,
               QStringLiteral("NTC 2018 · NTC 2008 · NTC 2005 · D.M. 1996"));

    // The area spans x 40–261 and y 145–225, which puts the beam at y 207.
    disegnaTrave(p, QRectF(40, 145, pm.width() - 80, 80));
    return pm;
}

} // namespace

QPixmap immagineSplash()
{
    const QString file = QString::fromStdString(cartellaRisorse() + "splash.png");
    if (QFile::exists(file)) {
        QPixmap pm(file);
        // A file that exists but cannot be decoded falls through to the painted picture.
        if (!pm.isNull())
            return pm;
    }
    return disegnata();
}
