#pragma once
// The room table's in-memory table (Query_RoomTable): its validating fields in their order,
// the conversion between rows and name-list entries, and whole-row copies for re-ordering
// and importing.

#include "device/devicedata.h"
#include "device/stationvalues.h"
#include "griddata/memorytable.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <vector>

namespace RoomTableField {
inline const QString RoomAddr = QStringLiteral("RoomAddr");
inline const QString UserCode = QStringLiteral("UserCode");
inline const QString UserName = QStringLiteral("UserName");
inline const QString RoomNo = QStringLiteral("RoomNo");
inline const QString RouterID = QStringLiteral("RouterID");
inline const QString GatewayID = QStringLiteral("GatewayID");
inline const QString Id = QStringLiteral("id");
}

// Ranges of the integer columns: what an entry's record keeps.
inline constexpr int RoomAddrMin = RoomTableLimits::AddressMin;
inline constexpr int RoomAddrMax = RoomTableLimits::AddressMax;
inline constexpr int RouterIDMax = RoomTableLimits::RouterMax;
inline constexpr int GatewayIDMax = RoomTableLimits::GatewayMax;

// Declares the fields on a closed table; every new row gets a fresh GUID in "id".
void DeclareRoomTableFields(TMemoryTable &table);
// The column titles in the current language.
void ApplyRoomTableLabels(TDataSet &table);

// Empties the table (creating it when closed).
void ResetRoomTable(TMemoryTable &table);
// One row per entry, in order, with its room number; the first row becomes current. A user
// code keeps its padding. A number outside its column's range, or a text longer than its
// column, is kept as it is (the grid marks a number; the download names both); 0 shows as
// empty.
void ShowNameList(TMemoryTable &table, const TNameList &names);
// One entry per row with its room number, named or not, in table order (a row being edited
// is stored first, which may raise EDatabaseError); an empty number counts as 0. The
// current row stays.
TNameList TakeNameList(TDataSet &table);

// A stored row's values by field index.
using TRoomTableRow = QVector<QVariant>;
// Every stored row in order (a pending row is stored first).
std::vector<TRoomTableRow> RoomTableRows(TDataSet &table);
// Replaces the rows by rows, keeping every value as it is (ids included).
void SetRoomTableRows(TMemoryTable &table, const std::vector<TRoomTableRow> &rows);
// Appends one row through the fields' checks, except that a number outside its column's
// range is kept as it is (rows come from the table itself or have been checked already);
// EDatabaseError names a refused value and the row is discarded.
void AppendRoomTableRow(TDataSet &table, const TRoomTableRow &row);
