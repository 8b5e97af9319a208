#pragma once
// The door station's card reader as the card dialogs and the card-file page use it: the
// station keeps the number of the last card held to its reader until C9 makes it forget
// it. Arming sends C9; a poll asks with C8 and, when a card came, arms the reader again so
// that the same card is not taken twice.

#include "bus/devicelink.h"

#include <QString>

#include <optional>

// C9: true when the device acknowledged it.
bool ResetCardScan(TDeviceLink &link);

// What one poll of the reader found.
struct TScannedCard
{
    QString CardNo;
    // The reader was armed again; false when C9 was not acknowledged.
    bool Rearmed = false;
};

// C8 with a 500 ms time-out when a door station is linked: the card last presented, with
// the reader armed again; none when nothing is linked, the poll failed or no new card was
// presented.
std::optional<TScannedCard> PollCardReader(TDeviceLink &link);
