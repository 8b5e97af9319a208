#pragma once
// The values a download refuses before its first write: a number outside its range, a
// selection that is no item of its list, a room-table entry with a field its record cannot
// carry. The rules are the station's value table's; this names what breaks them.

#include "device/devicedata.h"
#include "device/stationvalues.h"
#include "workbench/operations/operationfailure.h"

#include <QStringList>

#include <optional>

// One line per known value of group that device holds outside what is allowed, for a
// station of parameter version paramVer: "Talk Timing: 12345 (Allowed: 10 to 600 s)".
// Unknown values (UnknownValue) are not named here: they have a refusal of their own.
QStringList RefusedValues(const TDevice_VQL27X &device, TValueGroup group, char paramVer);

// One line per field of an entry with a name (those a download sends) that its record
// cannot carry, with the entry's row from 1: "Room table row 3: Address: -3 (Allowed: 1 to 128)".
QStringList RefusedNameListEntries(const TNameList &names, char paramVer);

// "APP_ValuesRefused" with lines, or none when there are none.
std::optional<EOperationFailure> ValuesRefusal(const QStringList &lines);
