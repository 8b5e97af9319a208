#pragma once
// The two layouts of one name-list record as the door station keeps it: 32 bytes of 8-bit
// text for parameter version "0", 74 bytes of UTF-16 (low byte first) for every other
// version. Reading an entry and writing it back use the same layouts.

#include "device/devicedata.h"
#include "device/stationvalues.h"

#include <QByteArray>

namespace NameListRecord {

inline constexpr int Version0Size = 32;
inline constexpr int WideSize = 74;
inline constexpr int UserCodeWidth = RoomTableLimits::UserCodeWidth;
inline constexpr int OwnerNameWidth = RoomTableLimits::NameWidth;

// The record of entry for a device of parameter version paramVer. With mirrorName the
// padded owner name goes out in reverse order, so that a display writing from the right
// shows it right-aligned (16-bit layout only; version "0" ignores it). A number that does
// not fit its field, or a text longer than its field, throws EConvertError.
QByteArray Encode(const TNameListItem &entry, char paramVer, bool mirrorName);

// The entry a record holds. Version "0": the numbers come from their bytes, the texts
// through the device's code page, trimmed of blanks. Other versions: the texts keep their
// padding. Throws EConvertError when the record is too short or a number is not decimal.
TNameListItem Decode(const QByteArray &record, char paramVer);

// 16-bit text as the wide layout carries it: two bytes a character, low byte first.
QByteArray WideBytes(const QString &text);

// The 20 characters of a padded name in reverse order.
QString MirrorName(const QString &paddedName);

}
