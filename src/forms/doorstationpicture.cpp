/*
 * Paints a door station into a 96 x 168 pixmap with a transparent background, built from layered
 * shapes on one antialiased painter. DoorStationPicture derives a body rectangle inset from the
 * pixmap edges, then passes rectangles and points taken from it to the draw helpers from back to
 * front: panel, camera, display, keypad, speaker grille. Each helper sets its own pen and brush
 * before drawing, so no helper depends on another's painter state. The panel must be drawn first,
 * or it would cover everything else.
 */
#include "forms/doorstationpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int PictureWidth = 96;
constexpr int PictureHeight = 168;

void DrawPanel(QPainter &painter, const QRectF &body)
{
    QLinearGradient metal(body.topLeft(), body.topRight());
    metal.setColorAt(0.0, QColor(0xB8, 0xC2, 0xCE));
    metal.setColorAt(0.45, QColor(0xEE, 0xF2, 0xF6));
    metal.setColorAt(1.0, QColor(0xA4, 0xAF, 0xBC));
    painter.setPen(QPen(QColor(0x5A, 0x66, 0x74), 1.5));
    painter.setBrush(metal);
    painter.drawRoundedRect(body, 10, 10);
}

void DrawCamera(QPainter &painter, const QPointF &centre)
{
    painter.setPen(QPen(QColor(0x30, 0x38, 0x44), 1));
    painter.setBrush(QColor(0x22, 0x28, 0x30));
    painter.drawEllipse(centre, 11, 11);
    painter.setBrush(QColor(0x3C, 0x5A, 0x8C));
    painter.drawEllipse(centre, 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    // The highlight sits 2 px up and to the left of the lens centre, inside the 5 px inner disc.
    painter.drawEllipse(centre + QPointF(-2, -2), 1.6, 1.6);
}

void DrawDisplay(QPainter &painter, const QRectF &display)
{
    QLinearGradient glass(display.topLeft(), display.bottomLeft());
    glass.setColorAt(0.0, QColor(0x4A, 0x7D, 0xB8));
    glass.setColorAt(1.0, QColor(0x1E, 0x3E, 0x6A));
    painter.setPen(QPen(QColor(0x30, 0x38, 0x44), 1));
    painter.setBrush(glass);
    painter.drawRoundedRect(display, 2, 2);
}

void DrawKeypad(QPainter &painter, const QRectF &area)
{
    constexpr int columns = 3;
    constexpr int rows = 4;
    // Each key cell is an even share of the area, and each key is inset 2 px on every side, so
    // neighbouring keys are 4 px apart. With the 60 x 64 area passed below, cells are 20 x 16 and
    // keys are 16 x 12.
    const qreal keyWidth = area.width() / columns;
    const qreal keyHeight = area.height() / rows;
    painter.setPen(QPen(QColor(0x6A, 0x76, 0x84), 1));
    painter.setBrush(QColor(0xF8, 0xFA, 0xFC));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            painter.drawRoundedRect(QRectF(area.left() + column * keyWidth + 2, area.top() + row * keyHeight + 2,
                                           keyWidth - 4, keyHeight - 4),
                                    3, 3);
}

void DrawSpeaker(QPainter &painter, const QRectF &area)
{
    painter.setPen(QPen(QColor(0x50, 0x5A, 0x66), 2, Qt::SolidLine, Qt::RoundCap));
    for (int slot = 0; slot < 4; ++slot) {
        // Four slots divided by 3 put the first line on the top edge and the last on the bottom
        // edge. For the 12 px area that gives offsets 0, 4, 8 and 12.
        const qreal y = area.top() + slot * area.height() / 3;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
}

} // namespace

QPixmap DoorStationPicture()
{
    QPixmap picture(PictureWidth, PictureHeight);
    // The fill must come before painting, so the corners outside the rounded panel stay
    // see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The body is inset 4 px at the sides and 2 px at the top and bottom: x 4 to 92 and y 2 to
    // 166, which is 88 x 164. This keeps the 1.5 px outline inside the pixmap.
    const QRectF body(4, 2, PictureWidth - 8, PictureHeight - 4);
    DrawPanel(painter, body);
    DrawCamera(painter, QPointF(body.center().x(), body.top() + 20));
    // The display is inset 14 px on each side, so it is 60 wide. It starts 38 px below the body's
    // top, clear of the camera, whose 11 px radius ends 31 px down.
    DrawDisplay(painter, QRectF(body.left() + 14, body.top() + 38, body.width() - 28, 26));
    DrawKeypad(painter, QRectF(body.left() + 14, body.top() + 70, body.width() - 28, 64));
    // The grille is 32 wide, centred on the body, and runs from 22 to 10 px above the body's
    // bottom edge.
    DrawSpeaker(painter, QRectF(body.center().x() - 16, body.bottom() - 22, 32, 12));
    return picture;
}
