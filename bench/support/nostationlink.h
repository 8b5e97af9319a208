#pragma once
// A device link with no door station behind it, for benchmarks that time the tool's own
// work: nothing is linked and every command times out.

#include "bus/devicelink.h"

class TNoStationLink : public TDeviceLink
{
public:
    void Execute(const TBaseDeviceCmd &, TCmdExecuteResult &result) override
    {
        result = TCmdExecuteResult();
        result.ExecuteTimeOut = true;
    }
    bool BusLinked() const override { return false; }
    QString DeviceType() const override { return {}; }
    char DeviceParamVer() const override { return '\0'; }
    bool Tracing() const override { return false; }
    void SetTracing(bool) override {}
    bool DetectDev() const override { return true; }
    void SetDetectDev(bool) override {}
    TTraceRecordList TakeTraceRecords() override { return {}; }
    void ClearTraceRecords() override {}
};
