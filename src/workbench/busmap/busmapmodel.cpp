/*
 * Builds the bus map's tiles from the Debug page's result rows. SetRange lays out one unscanned
 * tile per address, and TakeRows fills in state, voltages and row text. MarkLowTiles recomputes
 * the low flags after rows or threshold change. A row lands only on a tile SetRange made; the
 * scale and the low-voltage line are derived from the tiles on each call.
 */
#include "workbench/busmap/busmapmodel.h"

#include "griddata/dataset.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <algorithm>
#include <cmath>

namespace {

TBusMapState StateOf(const QVariant &online)
{
    // No stored value and any code other than 0 or 1 both count as a read error; 0 is online, 1
    // offline.
    if (!online.isValid())
        return TBusMapState::Error;
    switch (online.toInt()) {
    case 0:
        return TBusMapState::Online;
    case 1:
        return TBusMapState::Offline;
    default:
        return TBusMapState::Error;
    }
}

std::optional<double> VoltageOf(const QVariant &stored)
{
    // A missing reading stays empty rather than becoming 0 V, so an unmeasured monitor is never
    // marked low.
    if (!stored.isValid())
        return std::nullopt;
    return stored.toDouble();
}

} // namespace

void TBusMapModel::SetRange(int first, int last, bool voltages)
{
    FVoltages = voltages;
    FTiles.clear();
    for (int address = first; address <= last; ++address) {
        TBusMapTile tile;
        tile.Address = address;
        FTiles.append(tile);
    }
}

void TBusMapModel::TakeRows(const TDataSet &rows, const QStringList &textFields)
{
    // Each tile is reset to not scanned, keeping only its address, so an address absent from rows
    // keeps no earlier result.
    for (TBusMapTile &tile : FTiles) {
        const int address = tile.Address;
        tile = TBusMapTile();
        tile.Address = address;
    }
    if (!rows.Active())
        return;
    const TField &addressField = rows.FieldByName(QString::fromLatin1(AddressField));
    const TField &online = rows.FieldByName(QString::fromLatin1(OnlineField));
    const TField &work = rows.FieldByName(QString::fromLatin1(WorkVoltageField));
    const TField &standby = rows.FieldByName(QString::fromLatin1(StandbyVoltageField));
    for (int row = 0; row < rows.RecordCount(); ++row) {
        bool ok = false;
        // The address is parsed from the row's displayed text; a non-number or an address outside
        // the range skips the row.
        const int address = rows.DisplayRowValue(row, addressField.Index()).toString().toInt(&ok);
        auto tile = std::find_if(FTiles.begin(), FTiles.end(), [&](const TBusMapTile &t) { return t.Address == address; });
        if (!ok || tile == FTiles.end())
            continue;
        tile->Row = row;
        tile->State = StateOf(rows.DisplayRowValue(row, online.Index()));
        // Voltages are taken only in a diagnose and only for an online monitor; other tiles carry
        // none and so are never low.
        if (FVoltages && tile->State == TBusMapState::Online) {
            const QVariant workValue = rows.DisplayRowValue(row, work.Index());
            const QVariant standbyValue = rows.DisplayRowValue(row, standby.Index());
            tile->WorkVoltage = VoltageOf(workValue);
            tile->StandbyVoltage = VoltageOf(standbyValue);
            tile->WorkText = work.TextOf(workValue);
            tile->StandbyText = standby.TextOf(standbyValue);
        }
        QStringList lines;
        for (const QString &name : textFields) {
            const TField &field = rows.FieldByName(name);
            // The Online column is recognised by comparing field addresses, and its raw code is
            // replaced by the state word.
            const QString text = &field == &online ? StateWord(tile->State)
                                                   : field.TextOf(rows.DisplayRowValue(row, field.Index()));
            lines.append(field.DisplayLabel() + QStringLiteral(": ") + text);
        }
        tile->RowText = lines.join(u'\n');
    }
    MarkLowTiles();
}

void TBusMapModel::SetThreshold(double volts)
{
    FThreshold = volts;
    MarkLowTiles();
}

void TBusMapModel::MarkLowTiles()
{
    // A tile is low when either reading is strictly below the threshold; a reading equal to it is
    // not low.
    for (TBusMapTile &tile : FTiles)
        tile.Low = (tile.WorkVoltage && *tile.WorkVoltage < FThreshold) ||
                   (tile.StandbyVoltage && *tile.StandbyVoltage < FThreshold);
}

QString TBusMapModel::ToolTipOf(const TBusMapTile &tile)
{
    // An unscanned tile has no row text, so its tooltip is built from the address, padded to two
    // digits (7 reads 07), and the not-scanned word.
    if (tile.State == TBusMapState::NotScanned)
        return Text(u"Field_Query_DebugAddress") + QStringLiteral(": ") +
               QStringLiteral("%1").arg(tile.Address, 2, 10, QLatin1Char('0')) + u'\n' + StateWord(tile.State);
    // The mark is named too, so that it reads without the colours.
    return tile.Low ? tile.RowText + u'\n' + Text(u"Label_BusMapLowVoltage") : tile.RowText;
}

double TBusMapModel::ScaleTop() const
{
    double highest = FThreshold;
    for (const TBusMapTile &tile : FTiles)
        for (const std::optional<double> &volts : {tile.WorkVoltage, tile.StandbyVoltage})
            if (volts)
                highest = std::max(highest, *volts);
    // Example: threshold 16 and highest reading 27.3 give ceil(5.46) = 6 steps, a top of 30 V;
    // with everything at 0, the max with 1 keeps one step, 5 V.
    return std::max(1.0, std::ceil(highest / ScaleStep)) * ScaleStep;
}

double TBusMapModel::ScaleShare(double volts) const
{
    return std::clamp(volts / ScaleTop(), 0.0, 1.0);
}

QList<int> TBusMapModel::LowAddresses() const
{
    QList<int> addresses;
    for (const TBusMapTile &tile : FTiles)
        if (tile.Low)
            addresses.append(tile.Address);
    return addresses;
}

QString TBusMapModel::ThresholdText() const
{
    return QString::number(FThreshold, 'f', 1);
}

QString TBusMapModel::LowVoltageLine() const
{
    const bool scanned = std::any_of(FTiles.cbegin(), FTiles.cend(),
                                     [](const TBusMapTile &tile) { return tile.State != TBusMapState::NotScanned; });
    // Empty before any scan or outside a diagnose; after one, a line comes even when no monitor is
    // low.
    if (!FVoltages || !scanned)
        return {};
    const QList<int> low = LowAddresses();
    QStringList codes;
    for (int address : low)
        codes.append(QString::number(address));
    const QStringView key = low.isEmpty() ? u"Label_BusMapLowNone" : low.size() == 1 ? u"Label_BusMapLowOne" : u"Label_BusMapLowMany";
    // Placeholders are count, threshold and address list, in that order; low tiles 17 and 23 at
    // threshold 16 give 2, 16.0 and "17, 23".
    return FillPlaceholders(Text(key), {QString::number(low.size()), ThresholdText(), codes.join(QStringLiteral(", "))});
}

const TBusMapTile *TBusMapModel::TileOf(int address) const
{
    for (const TBusMapTile &tile : FTiles)
        if (tile.Address == address)
            return &tile;
    return nullptr;
}

QString TBusMapModel::StateWord(TBusMapState state)
{
    switch (state) {
    case TBusMapState::Online:
        return Text(u"APP_Online");
    case TBusMapState::Offline:
        return Text(u"APP_Offline");
    case TBusMapState::Error:
        return Text(u"APP_ReadError");
    case TBusMapState::NotScanned:
        break;
    }
    return Text(u"Label_BusMapNotScanned");
}
