#include "bus/busdevicelink.h"

#include "bus/rs485commthread.h"

void TBusDeviceLink::Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result)
{
    ExecuteCmd(cmd, result);
}

bool TBusDeviceLink::BusLinked() const
{
    return FThread && FThread->DeviceLinked();
}

QString TBusDeviceLink::DeviceType() const
{
    return FThread ? FThread->DeviceType() : QString();
}

char TBusDeviceLink::DeviceParamVer() const
{
    return FThread ? FThread->DeviceParamVer() : '\0';
}

bool TBusDeviceLink::Tracing() const
{
    return FThread && FThread->Tracing();
}

void TBusDeviceLink::SetTracing(bool on)
{
    if (FThread)
        FThread->SetTracing(on);
}

bool TBusDeviceLink::DetectDev() const
{
    return FThread && FThread->DetectDev();
}

void TBusDeviceLink::SetDetectDev(bool on)
{
    if (FThread)
        FThread->SetDetectDev(on);
}

TTraceRecordList TBusDeviceLink::TakeTraceRecords()
{
    return ::TakeTraceRecords();
}

void TBusDeviceLink::ClearTraceRecords()
{
    ::ClearTraceRecords();
}
