#pragma once
// A device link that hands everything on to another one: the base of the links that watch
// or time the commands going through (tests, benchmarks) and so change only Execute.

#include "bus/devicelink.h"

class TForwardingLink : public TDeviceLink
{
public:
    explicit TForwardingLink(TDeviceLink &inner) : FInner(inner) {}

    void Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result) override { FInner.Execute(cmd, result); }
    bool BusLinked() const override { return FInner.BusLinked(); }
    QString DeviceType() const override { return FInner.DeviceType(); }
    char DeviceParamVer() const override { return FInner.DeviceParamVer(); }
    bool Tracing() const override { return FInner.Tracing(); }
    void SetTracing(bool on) override { FInner.SetTracing(on); }
    bool DetectDev() const override { return FInner.DetectDev(); }
    void SetDetectDev(bool on) override { FInner.SetDetectDev(on); }
    TTraceRecordList TakeTraceRecords() override { return FInner.TakeTraceRecords(); }
    void ClearTraceRecords() override { FInner.ClearTraceRecords(); }

private:
    TDeviceLink &FInner;
};
