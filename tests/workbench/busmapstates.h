#pragma once
// The bus map's tiles in one word, for comparing with an expected row of states.

#include "workbench/busmap/busmapmodel.h"

#include <QString>

// One character per tile: '.' not scanned, 'o' online, '-' offline, 'x' error.
inline QString BusMapStates(const TBusMapModel &map)
{
    QString codes;
    for (const TBusMapTile &tile : map.Tiles())
        codes += QStringLiteral(".o-x").at(int(tile.State));
    return codes;
}
