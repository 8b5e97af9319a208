#pragma once
// The two layouts of one name-list record, as the door station stores them: 32 bytes of
// 8-bit text for parameter version "0", 74 bytes of UTF-16 (low byte first) otherwise.

#include <QByteArray>
#include <QString>

#include <optional>

namespace DoorSim {

struct TSimNameEntry
{
    int RoomAddr = 0;
    QString UserCode;  // as stored, padding included
    QString OwnerName; // as stored, padding included
    int RouterID = 0;
    int GatewayID = 0;
    bool operator==(const TSimNameEntry &) const = default;
};

// The record for a device of parameter version paramVer; texts are padded and cut to
// their fields.
QByteArray EncodeNameRecord(const TSimNameEntry &entry, char paramVer);

// Nothing when the record does not have the layout's length or a number field is not
// decimal.
std::optional<TSimNameEntry> DecodeNameRecord(const QByteArray &record, char paramVer);

}
