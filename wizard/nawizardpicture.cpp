/*
 * Paints a 100 by 200 picture in layers: a gradient, a tilted ledger page, then two coin stacks.
 * Later layers cover earlier ones, so the order of the calls decides what stands in front.
 */
#include "nawizardpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A stack of coins seen from the side, bottom coin first.
void drawCoinStack(QPainter &p, double centreX, double bottomY, int coins)
{
    constexpr double width = 44;
    constexpr double rim = 6;
    constexpr double step = 7;
    for (int i = 0; i < coins; ++i) {
        // Coins rise by 7 from the bottom, so each covers part of the face below; for bottomY 180
        // the first top is 173 and the ninth 117.
        const double top = bottomY - (i + 1) * step;
        const QRectF face(centreX - width / 2, top - rim / 2, width, rim * 1.6);
        QPainterPath side;
        side.addRect(QRectF(centreX - width / 2, top + 1, width, step));
        p.setPen(QPen(QColor(120, 86, 10), 1));
        p.setBrush(QColor(196, 150, 40));
        p.drawPath(side);
        p.setBrush(QColor(238, 196, 74));
        p.drawEllipse(face);
    }
}

}  // namespace

QPixmap NAWizardStepPicture()
{
    QPixmap picture(100, 200);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(22, 74, 120));
    sky.setColorAt(1, QColor(84, 160, 176));
    p.fillRect(picture.rect(), sky);

    // A ledger page leaning behind the coins.
    p.save();
    // Moving before rotating makes the page turn about its own top left corner; the restore below
    // keeps the coins upright.
    p.translate(58, 28);
    p.rotate(8);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 248, 236));
    p.drawRect(QRectF(0, 0, 34, 96));
    p.setPen(QPen(QColor(150, 180, 210), 1));
    for (int line = 1; line < 12; ++line)
        p.drawLine(QPointF(3, line * 8), QPointF(31, line * 8));
    p.setPen(QPen(QColor(200, 70, 60), 1));
    p.drawLine(QPointF(10, 2), QPointF(10, 94));
    p.restore();

    drawCoinStack(p, 36, 180, 9);
    drawCoinStack(p, 70, 186, 5);
    return picture;
}
