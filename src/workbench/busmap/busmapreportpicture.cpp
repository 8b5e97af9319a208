/*
 * Makes a fresh painter on each call with a fixed 8-point sans-serif font and black-on-white
 * colours, measured on the target device, so height and drawing agree for the same device and
 * width.
 */
#include "workbench/busmap/busmapreportpicture.h"

#include "workbench/busmap/busmappainter.h"

#include <QFont>
#include <QPainter>

namespace {
constexpr int MapPointSize = 8;

QFont MapFont()
{
    QFont font(QStringLiteral("Sans Serif"), MapPointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
}

double TBusMapReportPicture::HeightFor(double width, const QPaintDevice &device) const
{
    return TBusMapPainter(FModel, MapFont(), &device, TBusMapColours::OnPaper()).HeightFor(width);
}

void TBusMapReportPicture::Paint(QPainter &painter, const QRectF &rect) const
{
    TBusMapPainter(FModel, MapFont(), painter.device(), TBusMapColours::OnPaper()).Paint(painter, rect);
}
