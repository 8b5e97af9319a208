#pragma once
// Draws the bus map of a TBusMapModel onto any painter: the Debug page's widget and the
// printed diagnose report share it. The measures follow the font on the device drawn on,
// so the map keeps its proportions on a screen, at any scaling, and on paper.
//
// Each tile reads without colours too: a symbol per state (tick online, ring offline,
// cross error, dots not scanned), the state word or two labelled bars, a heavy frame and
// a triangle for a low voltage; a legend under the tiles names all of them.

#include "workbench/busmap/busmapmodel.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

class QPainter;
class QPaintDevice;
class QPalette;

struct TBusMapColours
{
    QColor Paper;  // behind the tiles
    QColor Ink;    // texts
    QColor Frame;  // outlines of tiles not scanned and of the bars' tracks
    QColor Online, Offline, Error;
    QColor Work, Standby;
    QColor Low;

    // From a window's palette (light or dark).
    static TBusMapColours OfPalette(const QPalette &palette);
    // Black on white, for printing.
    static TBusMapColours OnPaper();
};

class TBusMapPainter
{
public:
    // device: the device the map is drawn on (nullptr: the screen), for measuring font.
    TBusMapPainter(const TBusMapModel &model, const QFont &font, const QPaintDevice *device,
                   const TBusMapColours &colours);

    // The height the map takes at width (tiles, legend and the low-voltage line).
    double HeightFor(double width) const;
    // Draws the map into rect, laid out for its width.
    void Paint(QPainter &painter, const QRectF &rect) const;
    // Where tile index lies in a map width wide whose corner is (0, 0).
    QRectF TileRect(int index, double width) const;
    // The tile at point of a map width wide; -1 when there is none.
    int TileAt(const QPointF &point, double width) const;
    // Whether every word a tile may show (state words, the widest voltage) fits its tile
    // at width; where it does not, the tile cuts it.
    bool TextsFit(double width) const;

private:
    struct TLayout
    {
        int Columns = 1;
        double TileWidth = 0;
        double TileHeight = 0;
        double TilesHeight = 0;
    };
    struct TLegendItem
    {
        enum TKind { StateMark, WorkBar, StandbyBar, LowMark } Kind;
        TBusMapState State = TBusMapState::NotScanned;
        QString Word;
    };

    TLayout Layout(double width) const;
    double MinTileWidth() const;
    double ValueWidth() const;
    QList<TLegendItem> LegendItems() const;
    // Lays the legend out from top in a map width wide; paints it when painter is given.
    double Legend(QPainter *painter, double left, double top, double width) const;
    double LineHeight(double width) const;
    void PaintTile(QPainter &painter, const TBusMapTile &tile, const QRectF &rect) const;
    void PaintBar(QPainter &painter, const QRectF &rect, double volts, const QString &text, const QColor &colour,
                  bool low) const;
    void PaintSymbol(QPainter &painter, TBusMapState state, const QRectF &box) const;
    void PaintLowMark(QPainter &painter, const QRectF &box) const;
    QColor StateColour(TBusMapState state) const;

    const TBusMapModel &FModel;
    QFont FFont;
    QFont FBold;
    QFontMetricsF FMetrics;
    QFontMetricsF FBoldMetrics;
    TBusMapColours FColours;
    double FLine;    // one line of text
    double FPad;     // space inside and between tiles
    double FPen;     // a thin line
};
