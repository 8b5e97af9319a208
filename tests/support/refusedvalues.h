#pragma once
// The rows of a data-driven test over the station's value table: every value a download
// sends, with a number just below its range and one just above it (for a list of items:
// a number that is no item). -1 marks an unknown value, which has a refusal of its own,
// so a list starting at 0 is tried with -2 below.

#include "device/devicedata.h"
#include "device/stationvalues.h"

#include <QTest>

inline void AddValuesOutsideTheirRules()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("number");
    for (const TStationValue &value : StationValues()) {
        // A station's own list is checked against that list (the tone and language tests).
        if (value.Group == TValueGroup::FileOnly || value.StationList)
            continue;
        const QString key = QString::fromUtf16(value.Key);
        const qint32 below = value.Min - 1 == UnknownValue ? value.Min - 2 : value.Min - 1;
        const char *above = value.IsChoice() ? "no item" : "above";
        QTest::addRow("%s below (%d)", qPrintable(key), below) << key << below;
        QTest::addRow("%s %s (%d)", qPrintable(key), above, value.Max + 1) << key << value.Max + 1;
    }
}
