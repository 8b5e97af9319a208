#pragma once
// What the room table calls an indoor monitor: the room number a visitor keys in for it and
// the name the panel shows, taken from the first room-table entry with the monitor's bus
// address (several codes may call one monitor; the first is the one the table lists first).

#include "device/devicedata.h"

#include <QString>

struct TMonitorName
{
    QString RoomNo;
    QString Name;
};

// Empty texts when no entry has this address.
TMonitorName MonitorNameOf(const TNameList &names, int address);
