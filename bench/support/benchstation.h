#pragma once
// A simulated door station at wire speed on a pseudo-terminal, linked through a real bus
// thread, as the benchmarks measure the tool against it.

#include "bus/busdevicelink.h"
#include "bus/busportchoice.h"
#include "bus/rs485commthread.h"

#include "doorstationsim.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class TBenchStation
{
public:
    // Fills the station with setup, starts it and the bus thread (named threadName, for
    // its processor figures) and waits until the station's model is known. False, with
    // the reason printed, when it did not link.
    bool Start(const std::function<void(DoorSim::TDoorStationState &)> &setup = {},
               const QString &threadName = QStringLiteral("vqlbus"));
    // Start in two steps, for a station reached through something in between (a network
    // serial server on its pseudo-terminal): the station, then the bus on the given port.
    bool StartStation(const std::function<void(DoorSim::TDoorStationState &)> &setup = {});
    bool StartBus(const TBusPortChoice &port, const QString &threadName = QStringLiteral("vqlbus"));

    TDoorStationSim Sim;
    std::unique_ptr<TRS485CommThread> Thread;
    TBusDeviceLink Link;

private:
    QTemporaryDir FPortFolder;
};
