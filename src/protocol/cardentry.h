#pragma once
// What the access commands carry for one card: its number and the user code the device
// stores with it as its room number.

#include <QString>

struct TCardEntry
{
    QString CardNo;   // up to 8 decimal digits
    QString UserCode; // "00" to "32"
};
