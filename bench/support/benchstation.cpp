#include "benchstation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

namespace {
constexpr int LinkWaitMs = 5000;
}

bool TBenchStation::Start(const std::function<void(DoorSim::TDoorStationState &)> &setup, const QString &threadName)
{
    return StartStation(setup) && StartBus(ComPortChoice(1), threadName);
}

bool TBenchStation::StartStation(const std::function<void(DoorSim::TDoorStationState &)> &setup)
{
    Sim.SetWireSpeed(true);
    if (setup)
        Sim.EditState(setup);
    if (!Sim.Start(QDir(FPortFolder.path()).filePath(QStringLiteral("COM1")))) {
        std::fprintf(stderr, "The simulator did not start: %s\n", qPrintable(Sim.ErrorString()));
        return false;
    }
    return true;
}

bool TBenchStation::StartBus(const TBusPortChoice &port, const QString &threadName)
{
    Thread = std::make_unique<TRS485CommThread>(FPortFolder.path(), Link.Channel());
    Thread->setObjectName(threadName);
    Thread->SetPort(port);
    Thread->SetBaud(9615);
    Thread->SetWriteLog(true);
    Thread->start();
    Link.SetThread(Thread.get());
    QElapsedTimer timer;
    timer.start();
    while (!Link.DeviceLinked() && timer.elapsed() < LinkWaitMs)
        QThread::msleep(10);
    if (!Link.DeviceLinked()) {
        std::fprintf(stderr, "No door station linked\n");
        return false;
    }
    return true;
}
