#pragma once
// What the bus map shows, without widgets: one tile per address of the scanned range with
// the monitor's state and, after a diagnose, its two voltages on a common scale; the
// monitors below the low-voltage threshold and the line that names them. Everything is
// taken from the Debug page's result rows, so the map never tells more than the table.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDataSet;

enum class TBusMapState { NotScanned, Online, Offline, Error };

struct TBusMapTile
{
    int Address = 0;
    TBusMapState State = TBusMapState::NotScanned;
    // Measured by a diagnose of an online monitor only.
    std::optional<double> WorkVoltage;
    std::optional<double> StandbyVoltage;
    // The voltages as the table writes them.
    QString WorkText;
    QString StandbyText;
    bool Low = false; // a measured voltage is below the threshold
    int Row = -1;     // the result row; -1 while not scanned
    QString RowText;  // the row's full text, one "title: text" line per column
};

class TBusMapModel
{
public:
    // Fields of the result rows the map reads.
    static constexpr const char *AddressField = "Address";
    static constexpr const char *OnlineField = "Online";
    static constexpr const char *WorkVoltageField = "WorkVoltage";
    static constexpr const char *StandbyVoltageField = "StandbyVoltage";

    // Every tile of first..last not scanned (none when last < first); voltages belong to
    // a diagnose.
    void SetRange(int first, int last, bool voltages);
    // The tiles from rows (one per answered address); textFields: the columns that make a
    // row's full text, in order, each shown as "title: text" (the Online field as its
    // state word).
    void TakeRows(const TDataSet &rows, const QStringList &textFields);
    void SetThreshold(double volts);

    const QList<TBusMapTile> &Tiles() const { return FTiles; }
    bool ShowsVoltages() const { return FVoltages; }
    double Threshold() const { return FThreshold; }
    // The top of the common voltage scale (its bottom is 0 V): the highest reading or the
    // threshold, rounded up to whole steps of ScaleStep volts.
    double ScaleTop() const;
    static constexpr double ScaleStep = 5.0;
    // A voltage as a share of the scale, 0 to 1.
    double ScaleShare(double volts) const;

    QList<int> LowAddresses() const;
    // "2 monitors below 16.0 V: 17, 23" in the current language; empty unless the tiles
    // show voltages.
    QString LowVoltageLine() const;
    // The threshold as the map writes it ("16.0").
    QString ThresholdText() const;

    // The tile of an address; nullptr outside the range.
    const TBusMapTile *TileOf(int address) const;

    // What a tile's tooltip says: the row's full text and the low-voltage mark.
    static QString ToolTipOf(const TBusMapTile &tile);
    // The state word of a tile (the table's words, and one for a tile not scanned yet).
    static QString StateWord(TBusMapState state);

private:
    void MarkLowTiles();

    QList<TBusMapTile> FTiles;
    bool FVoltages = false;
    double FThreshold = 0;
};
