#pragma once
// The device link over the door-station simulator in-process: each packed frame goes
// straight to the simulator's answering logic, so page and operation tests need no
// pseudo-terminal, no bus thread and no sleeps. The bus's rules are kept where a test can
// see them: a command goes out at most three times while it is not acknowledged, a reply
// with another code or a bad checksum does not complete it, and every time-out returns
// at once as the time-out the bus thread would report.

#include "bus/devicelink.h"
#include "doorstationsim.h"

#include <functional>

class TInProcessLink : public TDeviceLink
{
public:
    static constexpr int MaxSends = 3;

    // The station answering; it need not be started. Linked with model "VQL27X" unless
    // told otherwise (the model text comes from the station's state).
    explicit TInProcessLink(TDoorStationSim &sim) : FSim(sim) {}

    void Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result) override;
    bool BusLinked() const override;
    QString DeviceType() const override;
    char DeviceParamVer() const override;
    bool Tracing() const override { return FTracing; }
    void SetTracing(bool on) override { FTracing = on; }
    bool DetectDev() const override { return FDetectDev; }
    void SetDetectDev(bool on) override { FDetectDev = on; }
    TTraceRecordList TakeTraceRecords() override;
    void ClearTraceRecords() override { FSim.TakeTraceFrames(); }

    // The adapter pulled out (every command times out, nothing is linked) or back in.
    void SetPlugged(bool plugged) { FPlugged = plugged; }

    // Runs before every command goes to the station: a test injects faults, unplugs the
    // adapter or posts events between the exchanges of an operation.
    std::function<void(const TBaseDeviceCmd &)> BeforeExecute;

    // Commands executed so far, and how many of them timed out.
    int Executed() const { return FExecuted; }
    int TimedOut() const { return FTimedOut; }

private:
    TDoorStationSim &FSim;
    bool FPlugged = true;
    bool FTracing = false;
    bool FDetectDev = true;
    int FExecuted = 0;
    int FTimedOut = 0;
};
