/*
 * Draws the four status icons as vector shapes when called, so they suit any device pixel ratio.
 * Paint makes a transparent pixmap with the ratio set, then scales the painter so shapes written
 * in a 16-unit square fill size logical pixels. CreateStatusImages appends a coloured base symbol
 * for each icon, with a badge drawn last over its lower right corner. The order of appends fixes
 * the indices that TStatusImage names.
 */
#include "forms/statusimages.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor LinkedGreen(0x2e, 0x9d, 0x3c);
const QColor IdleGrey(0x8a, 0x8f, 0x98);
const QColor FaultRed(0xd3, 0x2f, 0x2f);

QPixmap BlankImage(int size, qreal ratio)
{
    // For size 18 at ratio 1.5 the pixmap is 27 x 27 physical pixels. With the ratio set, the
    // painter works in 18 x 18 logical units.
    QPixmap image(qRound(size * ratio), qRound(size * ratio));
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// A serial connector seen from the front: a D-shaped shell with two rows of pins, in a
// 16-unit square.
void DrawConnector(QPainter &painter, const QColor &colour)
{
    QPainterPath shell;
    shell.moveTo(0.6, 2.5);
    shell.lineTo(15.4, 2.5);
    // The shell narrows from 14.8 units wide at the top to 10.4 at the bottom, giving the D shape.
    shell.lineTo(13.2, 10.5);
    shell.lineTo(2.8, 10.5);
    shell.closeSubpath();
    painter.setPen(QPen(colour.darker(130), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(shell);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (int pin = 0; pin < 5; ++pin)
        painter.drawEllipse(QPointF(3.4 + pin * 2.3, 5.0), 0.8, 0.8);
    for (int pin = 0; pin < 4; ++pin)
        painter.drawEllipse(QPointF(4.55 + pin * 2.3, 8.0), 0.8, 0.8);
}

// A door station: panel, camera lens and a keypad, in a 16-unit square.
void DrawDoorStation(QPainter &painter, const QColor &colour)
{
    painter.setPen(QPen(colour.darker(130), 0.8));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(3.5, 1, 9, 14), 1.6, 1.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 4.2), 1.8, 1.8);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            painter.drawRect(QRectF(5.2 + col * 2.2, 7.5 + row * 2.2, 1.3, 1.3));
}

// A small red cross in the lower right corner.
void DrawCross(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // A white disc behind the badge keeps the cross readable over the symbol it overlaps.
    painter.drawEllipse(QPointF(12, 12), 4, 4);
    painter.setPen(QPen(FaultRed, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(14, 14));
    painter.drawLine(QPointF(14, 10), QPointF(10, 14));
}

// A small green tick in the lower right corner.
void DrawTick(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(12, 12), 4, 4);
    painter.setPen(QPen(LinkedGreen, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(9.8, 12.1);
    tick.lineTo(11.5, 13.8);
    tick.lineTo(14.4, 10.3);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

template <class Draw>
QPixmap Paint(int size, qreal ratio, Draw draw)
{
    QPixmap image = BlankImage(size, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // For size 18 the scale is 1.125, so the unit square's 16 maps to 18 logical pixels.
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    return image;
}
}

QList<QPixmap> CreateStatusImages(int size, qreal devicePixelRatio)
{
    QList<QPixmap> images;
    // The order of these appends is the index order: 0 port open, 1 port closed, 2 device linked,
    // 3 no device.
    images.append(Paint(size, devicePixelRatio, [](QPainter &p) { DrawConnector(p, LinkedGreen); DrawTick(p); }));
    images.append(Paint(size, devicePixelRatio, [](QPainter &p) { DrawConnector(p, IdleGrey); DrawCross(p); }));
    images.append(Paint(size, devicePixelRatio, [](QPainter &p) { DrawDoorStation(p, LinkedGreen); DrawTick(p); }));
    images.append(Paint(size, devicePixelRatio, [](QPainter &p) { DrawDoorStation(p, IdleGrey); DrawCross(p); }));
    return images;
}
