#pragma once
// The device link over the serial port: commands go through the bus thread's command slot
// (ExecuteCmd), the link state and switches are the running bus thread's. Without a bus
// thread nothing is linked and a command times out.

#include "bus/devicelink.h"

class TRS485CommThread;

class TBusDeviceLink : public TDeviceLink
{
public:
    // The bus thread now running, or none; it must outlive its use here.
    void SetThread(TRS485CommThread *thread) { FThread = thread; }
    TRS485CommThread *Thread() const { return FThread; }

    void Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result) override;
    bool BusLinked() const override;
    QString DeviceType() const override;
    char DeviceParamVer() const override;
    bool Tracing() const override;
    void SetTracing(bool on) override;
    bool DetectDev() const override;
    void SetDetectDev(bool on) override;
    TTraceRecordList TakeTraceRecords() override;
    void ClearTraceRecords() override;

private:
    TRS485CommThread *FThread = nullptr;
};
