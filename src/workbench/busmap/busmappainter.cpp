/*
 * Measures and draws the bus map: a grid of one tile per bus address, a legend that wraps, and an
 * optional low-voltage line underneath. Every size comes from three measures the constructor takes
 * from the font on the target device: the line height, the padding and the thin pen width. Layout
 * turns a width into columns and tile sizes. HeightFor, TileRect, TileAt and Paint each recompute
 * it from the width they are given, so callers must pass the same width to all of them for the
 * results to agree. Legend both measures (null painter) and paints, so the height HeightFor
 * reports matches what Paint draws.
 */
#include "workbench/busmap/busmappainter.h"

#include "i18n/textcatalogue.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// The widest voltage the table can write.
const QString WidestVoltage = QStringLiteral("88.88");
// A tile's tint: this share of its state's colour over the paper.
constexpr double TintShare = 0.2;
// Tiles grow up to this multiple of their least width to fill a row.
constexpr double MaxTileStretch = 1.6;

// Mixes each channel in a straight line and gives an opaque result: share 0 gives under, share 1
// gives over. For example, a white under, a black over and share 0.2 give 0.8 in every channel.
QColor Blend(const QColor &under, const QColor &over, double share)
{
    return QColor::fromRgbF(float(under.redF() + (over.redF() - under.redF()) * share),
                            float(under.greenF() + (over.greenF() - under.greenF()) * share),
                            float(under.blueF() + (over.blueF() - under.blueF()) * share));
}

// Takes the font by value, so the caller's font keeps its weight; the constructor uses it to make
// FBold.
QFont BoldOf(QFont font)
{
    font.setBold(true);
    return font;
}

// Holds only the state and bar colours shared by both colour sets; OfPalette and OnPaper fill in
// Paper, Ink and Frame.
TBusMapColours BaseColours()
{
    TBusMapColours colours;
    colours.Online = QColor(0x2b, 0x8a, 0x3e);
    colours.Offline = QColor(0x86, 0x8e, 0x96);
    colours.Error = QColor(0xc9, 0x2a, 0x2a);
    colours.Work = QColor(0x19, 0x71, 0xc2);
    colours.Standby = QColor(0x74, 0xc0, 0xfc);
    colours.Low = QColor(0xe8, 0x59, 0x0c);
    return colours;
}

} // namespace

// Paper, Ink and Frame follow the palette's Base, Text and Mid roles, so the map follows a light
// or dark window while the state colours stay fixed.
TBusMapColours TBusMapColours::OfPalette(const QPalette &palette)
{
    TBusMapColours colours = BaseColours();
    colours.Paper = palette.color(QPalette::Base);
    colours.Ink = palette.color(QPalette::Text);
    colours.Frame = palette.color(QPalette::Mid);
    return colours;
}

TBusMapColours TBusMapColours::OnPaper()
{
    TBusMapColours colours = BaseColours();
    colours.Paper = Qt::white;
    colours.Ink = Qt::black;
    colours.Frame = QColor(0x80, 0x80, 0x80);
    return colours;
}

// The initialisers depend on the order the members are declared in: FBold is built before
// FBoldMetrics, which measures it.
TBusMapPainter::TBusMapPainter(const TBusMapModel &model, const QFont &font, const QPaintDevice *device,
                               const TBusMapColours &colours)
    : FModel(model), FFont(font), FBold(BoldOf(font)), FMetrics(font, device), FBoldMetrics(FBold, device),
      FColours(colours)
{
    // With a font 16 high: FPad is round(4.8) = 5 and FPen is max(1, 1) = 1; with a font 32 high:
    // FPad is 10 and FPen is 2.
    FLine = FMetrics.height();
    FPad = std::round(FLine * 0.3);
    FPen = std::max(1.0, FLine / 16);
}

double TBusMapPainter::ValueWidth() const
{
    // Starts from the widest voltage the table can write, so tile widths stay the same whatever
    // texts the tiles hold; it only grows for a longer actual text.
    double width = FBoldMetrics.horizontalAdvance(WidestVoltage);
    for (const TBusMapTile &tile : FModel.Tiles())
        for (const QString &text : {tile.WorkText, tile.StandbyText})
            width = std::max(width, FBoldMetrics.horizontalAdvance(text));
    return width;
}

double TBusMapPainter::MinTileWidth() const
{
    double words = 0;
    for (TBusMapState state : {TBusMapState::NotScanned, TBusMapState::Online, TBusMapState::Offline, TBusMapState::Error})
        words = std::max(words, FMetrics.horizontalAdvance(TBusMapModel::StateWord(state)));
    // The address sample in bold plus two lines: room for the state symbol and the low mark beside
    // it.
    const double header = FBoldMetrics.horizontalAdvance(QStringLiteral("32")) + 2 * FLine;
    // A bar row needs a track of at least 2.5 lines, a gap and the value column. With FLine 16,
    // FPad 5 and ValueWidth 30 this gives 40 + 5 + 30 = 75.
    const double bars = 2.5 * FLine + FPad + ValueWidth();
    // The widest of the four needs, plus padding on both sides; with the numbers above and
    // narrower other needs, 10 + 75 = 85.
    return 2 * FPad + std::max({words, header, bars, 4 * FLine});
}

TBusMapPainter::TLayout TBusMapPainter::Layout(double width) const
{
    TLayout layout;
    const int count = int(FModel.Tiles().size());
    // Padding above and below, the header line, a half-pad gap, then two bar lines or one
    // state-word line. With FLine 16 and FPad 5 and voltages shown: 10 + 16 + 2.5 + 32 = 60.5.
    layout.TileHeight = 2 * FPad + FLine + FPad / 2 + (FModel.ShowsVoltages() ? 2 * FLine : FLine);
    // With no tiles the layout keeps one column, width 0 and TilesHeight 0, so callers add no gap
    // above the legend.
    if (count == 0)
        return layout;
    const double least = MinTileWidth();
    // n tiles need n × least + (n − 1) × FPad ≤ width, so n ≤ (width + FPad) / (least + FPad). The
    // result is at least 1 even when the width is too narrow for one tile.
    const int fit = std::max(1, int(std::floor((width + FPad) / (least + FPad))));
    // As many rows as needed, then the tiles spread evenly over them.
    const int rows = (count + fit - 1) / fit;
    // This evens out the rows: 9 tiles with fit 4 give 3 rows and 3 columns, not rows of 4, 4 and
    // 1.
    layout.Columns = (count + rows - 1) / rows;
    // Shares the width among the columns, but caps the tile at MaxTileStretch × least so that a
    // few tiles do not stretch across a wide map.
    layout.TileWidth = std::min((width - (layout.Columns - 1) * FPad) / layout.Columns, least * MaxTileStretch);
    // Tiles are never narrower than least unless the whole width is; in that case the tile takes
    // the width, its texts get cut, and TextsFit returns false.
    layout.TileWidth = std::max(layout.TileWidth, std::min(least, width));
    layout.TilesHeight = rows * layout.TileHeight + (rows - 1) * FPad;
    return layout;
}

// Places tiles row by row; an index past the last tile gives a rectangle beyond the grid.
QRectF TBusMapPainter::TileRect(int index, double width) const
{
    const TLayout layout = Layout(width);
    const int row = index / layout.Columns;
    const int column = index % layout.Columns;
    return QRectF(column * (layout.TileWidth + FPad), row * (layout.TileHeight + FPad), layout.TileWidth,
                  layout.TileHeight);
}

// Point is in map coordinates with the origin at the top-left. Points in the gaps between tiles
// give -1. Each test recomputes the layout.
int TBusMapPainter::TileAt(const QPointF &point, double width) const
{
    for (int i = 0; i < FModel.Tiles().size(); ++i)
        if (TileRect(i, width).contains(point))
            return i;
    return -1;
}

bool TBusMapPainter::TextsFit(double width) const
{
    return FModel.Tiles().isEmpty() || Layout(width).TileWidth >= MinTileWidth();
}

QList<TBusMapPainter::TLegendItem> TBusMapPainter::LegendItems() const
{
    QList<TLegendItem> items;
    // The four state entries always come first; the bar entries and the low-voltage entry, with
    // its threshold in volts, follow only when the model shows voltages.
    for (TBusMapState state : {TBusMapState::Online, TBusMapState::Offline, TBusMapState::Error, TBusMapState::NotScanned})
        items.append({TLegendItem::StateMark, state, TBusMapModel::StateWord(state)});
    if (FModel.ShowsVoltages()) {
        items.append({TLegendItem::WorkBar, {}, Text(u"Field_Query_DebugWorkVoltage")});
        items.append({TLegendItem::StandbyBar, {}, Text(u"Field_Query_DebugStandbyVoltage")});
        items.append({TLegendItem::LowMark, {}, Text(u"Label_BusMapLowVoltage") + QStringLiteral(" < ") +
                                                     FModel.ThresholdText() + QStringLiteral(" V")});
    }
    return items;
}

// Places the items left to right and wraps them into rows, with x and y relative to left and top.
// It returns the height used: the last row's top plus one line.
double TBusMapPainter::Legend(QPainter *painter, double left, double top, double width) const
{
    const double swatch = FLine;
    double x = 0;
    double y = 0;
    for (const TLegendItem &item : LegendItems()) {
        // An item is never wider than the map, so a long word on its own gets a row and is
        // shortened with an ellipsis.
        const double itemWidth = std::min(swatch + FPad / 2 + FMetrics.horizontalAdvance(item.Word), width);
        // An item wraps only when it is not first in its row, so no row is ever left empty.
        if (x > 0 && x + itemWidth > width) {
            x = 0;
            y += FLine + FPad / 2;
        }
        if (painter) {
            const QRectF box(left + x, top + y, swatch, swatch);
            switch (item.Kind) {
            case TLegendItem::StateMark:
                // NotScanned's state colour is the paper itself, so its outline uses the frame
                // colour to stay visible; its tint blends paper with paper and stays plain.
                painter->setPen(QPen(item.State == TBusMapState::NotScanned ? FColours.Frame : StateColour(item.State), FPen));
                painter->setBrush(Blend(FColours.Paper, StateColour(item.State), TintShare));
                // Inset by half the pen width so that the stroke stays inside the swatch.
                painter->drawRect(box.adjusted(FPen / 2, FPen / 2, -FPen / 2, -FPen / 2));
                PaintSymbol(*painter, item.State, box.adjusted(FPad / 2, FPad / 2, -FPad / 2, -FPad / 2));
                break;
            case TLegendItem::WorkBar:
            case TLegendItem::StandbyBar: {
                const QColor colour = item.Kind == TLegendItem::WorkBar ? FColours.Work : FColours.Standby;
                painter->setPen(QPen(colour.darker(130), FPen));
                painter->setBrush(colour);
                // A strip 60% of the swatch height, centred, matching the track proportions
                // PaintBar uses.
                painter->drawRect(QRectF(box.left(), box.center().y() - swatch * 0.3, swatch, swatch * 0.6));
                break;
            }
            case TLegendItem::LowMark:
                PaintLowMark(*painter, box);
                break;
            }
            painter->setPen(FColours.Ink);
            painter->setFont(FFont);
            const QRectF wordBox(box.right() + FPad / 2, box.top(), itemWidth - swatch - FPad / 2, FLine);
            painter->drawText(wordBox, Qt::AlignLeft | Qt::AlignVCenter,
                              FMetrics.elidedText(item.Word, Qt::ElideRight, wordBox.width()));
        }
        // The 2 × FPad gap also follows the last item, but it only matters for the wrap test.
        x += itemWidth + 2 * FPad;
    }
    return y + FLine;
}

double TBusMapPainter::LineHeight(double width) const
{
    const QString line = FModel.LowVoltageLine();
    if (line.isEmpty())
        return 0;
    // Measured with the bold font whichever font Paint then uses; the 1e6 height leaves the
    // wrapped text unlimited.
    return FBoldMetrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, line).height();
}

double TBusMapPainter::HeightFor(double width) const
{
    // Follows Paint's vertical steps: tiles, a pad only if there are tiles, the legend, then half
    // a pad and the line.
    double height = Layout(width).TilesHeight;
    height += (height > 0 ? FPad : 0) + Legend(nullptr, 0, 0, width);
    const double line = LineHeight(width);
    if (line > 0)
        height += FPad / 2 + line;
    // Rounded up so that a caller reserving whole units does not clip the last line.
    return std::ceil(height);
}

void TBusMapPainter::Paint(QPainter &painter, const QRectF &rect) const
{
    // Save and restore keep the antialiasing, pens, brushes and fonts set here from reaching the
    // caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = rect.width();
    const TLayout layout = Layout(width);
    for (int i = 0; i < FModel.Tiles().size(); ++i)
        PaintTile(painter, FModel.Tiles().at(i), TileRect(i, width).translated(rect.topLeft()));
    double y = rect.top() + layout.TilesHeight + (layout.TilesHeight > 0 ? FPad : 0);
    y += Legend(&painter, rect.left(), y, width);
    const QString line = FModel.LowVoltageLine();
    if (!line.isEmpty()) {
        // The line is bold only when some address is actually low.
        const bool low = !FModel.LowAddresses().isEmpty();
        painter.setFont(low ? FBold : FFont);
        painter.setPen(FColours.Ink);
        painter.drawText(QRectF(rect.left(), y + FPad / 2, width, LineHeight(width)), Qt::TextWordWrap, line);
    }
    painter.restore();
}

QColor TBusMapPainter::StateColour(TBusMapState state) const
{
    switch (state) {
    case TBusMapState::Online:
        return FColours.Online;
    case TBusMapState::Offline:
        return FColours.Offline;
    case TBusMapState::Error:
        return FColours.Error;
    case TBusMapState::NotScanned:
        break;
    }
    // NotScanned returns the paper colour, so its tile tint equals the paper; callers use Frame
    // wherever an outline must show.
    return FColours.Paper;
}

void TBusMapPainter::PaintTile(QPainter &painter, const TBusMapTile &tile, const QRectF &rect) const
{
    const QColor colour = StateColour(tile.State);
    QPen frame(tile.State == TBusMapState::NotScanned ? FColours.Frame : colour, FPen);
    if (tile.State == TBusMapState::NotScanned)
        frame.setStyle(Qt::DashLine);
    // Set after the NotScanned choice, so the low colour and the triple width win over the frame
    // colour. The dash style stays.
    if (tile.Low) {
        frame.setColor(FColours.Low);
        frame.setWidthF(3 * FPen);
    }
    painter.setPen(frame);
    painter.setBrush(Blend(FColours.Paper, colour, TintShare));
    // Insets by half of the final pen width, so that even the heavy low frame stays inside the
    // tile and out of the gap.
    const double inset = frame.widthF() / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), FPad / 2, FPad / 2);

    const QRectF inner = rect.adjusted(FPad, FPad, -FPad, -FPad);
    const QRectF header(inner.left(), inner.top(), inner.width(), FLine);
    painter.setPen(FColours.Ink);
    painter.setFont(FBold);
    const QString address = QString::number(tile.Address);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, address);
    const double symbol = FLine * 0.8;
    PaintSymbol(painter, tile.State,
                QRectF(header.right() - symbol, header.center().y() - symbol / 2, symbol, symbol));
    if (tile.Low) {
        // The low triangle sits just right of the address text, in a one-line box.
        const double x = header.left() + FBoldMetrics.horizontalAdvance(address) + FPad / 2;
        PaintLowMark(painter, QRectF(x, header.top(), FLine, FLine));
    }

    const double bodyTop = header.bottom() + FPad / 2;
    // Bars show if either voltage exists. A missing one draws an empty bar (0) with its text as
    // given, and counts as low only when it is present and below the threshold.
    if (tile.WorkVoltage || tile.StandbyVoltage) {
        const double threshold = FModel.Threshold();
        PaintBar(painter, QRectF(inner.left(), bodyTop, inner.width(), FLine), tile.WorkVoltage.value_or(0),
                 tile.WorkText, FColours.Work, tile.WorkVoltage && *tile.WorkVoltage < threshold);
        PaintBar(painter, QRectF(inner.left(), bodyTop + FLine, inner.width(), FLine), tile.StandbyVoltage.value_or(0),
                 tile.StandbyText, FColours.Standby, tile.StandbyVoltage && *tile.StandbyVoltage < threshold);
        // Returns early so that no state word is drawn over the bars.
        return;
    }
    const QRectF body(inner.left(), bodyTop, inner.width(), inner.bottom() - bodyTop);
    painter.setPen(FColours.Ink);
    painter.setFont(FFont);
    painter.drawText(body, Qt::AlignCenter,
                     FMetrics.elidedText(TBusMapModel::StateWord(tile.State), Qt::ElideRight, body.width()));
}

void TBusMapPainter::PaintBar(QPainter &painter, const QRectF &rect, double volts, const QString &text,
                              const QColor &colour, bool low) const
{
    // The value sits in a fixed column on the right, so values line up across tiles; the track
    // fills the rest, less half a pad. ValueWidth scans all tiles again on each call.
    const double valueWidth = ValueWidth();
    const QRectF track(rect.left(), rect.top() + rect.height() * 0.2, rect.width() - valueWidth - FPad / 2,
                       rect.height() * 0.6);
    painter.setPen(QPen(FColours.Frame, FPen));
    painter.setBrush(FColours.Paper);
    painter.drawRect(track);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The fill is the track width times the model's ScaleShare of volts.
    painter.drawRect(QRectF(track.left(), track.top(), track.width() * FModel.ScaleShare(volts), track.height()));
    // The threshold as a tick across the track, on the same scale.
    const double tick = track.left() + track.width() * FModel.ScaleShare(FModel.Threshold());
    painter.setPen(QPen(FColours.Low, 1.5 * FPen));
    // The tick spans the full row height, so it stands out above and below the track.
    painter.drawLine(QPointF(tick, rect.top()), QPointF(tick, rect.bottom()));

    painter.setPen(low ? FColours.Low : FColours.Ink);
    painter.setFont(low ? FBold : FFont);
    painter.drawText(QRectF(rect.right() - valueWidth, rect.top(), valueWidth, rect.height()),
                     Qt::AlignRight | Qt::AlignVCenter, text);
}

void TBusMapPainter::PaintSymbol(QPainter &painter, TBusMapState state, const QRectF &box) const
{
    // Draws in fractions of the box width s after moving the origin to the box corner; only the
    // width is used, so a box that is not square takes its width as the size.
    const double s = box.width();
    painter.save();
    painter.translate(box.topLeft());
    QColor colour = state == TBusMapState::NotScanned ? FColours.Frame : StateColour(state);
    // The pen grows with the symbol (s / 7) but is never thinner than FPen.
    QPen pen(colour, std::max(FPen, s / 7));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (state) {
    case TBusMapState::Online: {
        QPainterPath tick;
        tick.moveTo(0.12 * s, 0.55 * s);
        tick.lineTo(0.4 * s, 0.82 * s);
        tick.lineTo(0.9 * s, 0.18 * s);
        painter.drawPath(tick);
        break;
    }
    case TBusMapState::Offline:
        painter.drawEllipse(QRectF(0.15 * s, 0.15 * s, 0.7 * s, 0.7 * s));
        break;
    case TBusMapState::Error:
        painter.drawLine(QPointF(0.18 * s, 0.18 * s), QPointF(0.82 * s, 0.82 * s));
        painter.drawLine(QPointF(0.82 * s, 0.18 * s), QPointF(0.18 * s, 0.82 * s));
        break;
    case TBusMapState::NotScanned:
        // The dots are filled with no outline; the restore below puts the pen back.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (double x : {0.2, 0.5, 0.8})
            painter.drawEllipse(QPointF(x * s, 0.6 * s), s / 10, s / 10);
        break;
    }
    painter.restore();
}

void TBusMapPainter::PaintLowMark(QPainter &painter, const QRectF &box) const
{
    // A triangle pointing down.
    const double s = std::min(box.width(), box.height()) * 0.7;
    const QPointF centre = box.center();
    QPainterPath triangle;
    triangle.moveTo(centre.x() - s / 2, centre.y() - s / 3);
    triangle.lineTo(centre.x() + s / 2, centre.y() - s / 3);
    triangle.lineTo(centre.x(), centre.y() + s / 2);
    triangle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(FColours.Low);
    painter.drawPath(triangle);
}
