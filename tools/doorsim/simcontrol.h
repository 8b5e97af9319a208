#pragma once
// The simulator's text control commands, one a line, as the standalone reads them from
// stdin and from its control FIFO ("card 12345678", "fault drop-acks 3", ...).

#include <QString>

class TDoorStationSim;

namespace DoorSim {

struct TControlResult
{
    bool Ok = true;
    bool Quit = false;
    QString Output; // what to print; may be empty
};

TControlResult RunControlCommand(TDoorStationSim &sim, const QString &line);
QString ControlHelp();

}
