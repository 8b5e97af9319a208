/*
 * Forwards the device-link calls either to the shared channel (commands, log lines, trace
 * records), which works with or without a bus thread, or to the current bus thread under
 * FThreadLock, giving a neutral answer when there is none.
 */
#include "bus/busdevicelink.h"

#include "bus/rs485commthread.h"
#include "core/threadaffinity.h"

TBusDeviceLink::TBusDeviceLink(const TBusTiming &timing, std::shared_ptr<const TBusClock> clock)
    : FChannel(std::make_shared<TBusChannel>(timing, std::move(clock)))
{
}

void TBusDeviceLink::SetThread(TRS485CommThread *thread)
{
    AssertApplicationThread("TBusDeviceLink::SetThread");
    // A thread on another channel would never see the commands Execute places in this link's slot.
    Q_ASSERT(!thread || &thread->Channel() == FChannel.get());
    // Taking the lock waits for any call still using the old thread to finish.
    const std::lock_guard lock(FThreadLock);
    FThread = thread;
}

QStringList TBusDeviceLink::TakeLogLines()
{
    return FChannel->Log().Take();
}

QList<TBusLogEntry> TBusDeviceLink::TakeLogEntries()
{
    return FChannel->Log().TakeEntries();
}

void TBusDeviceLink::Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result)
{
    // Needs no lock: the slot belongs to the channel, not to the thread.
    FChannel->Slot().Execute(cmd, result);
}

bool TBusDeviceLink::BusLinked() const
{
    const std::lock_guard lock(FThreadLock);
    return FThread && FThread->DeviceLinked();
}

QString TBusDeviceLink::DeviceType() const
{
    const std::lock_guard lock(FThreadLock);
    return FThread ? FThread->DeviceType() : QString();
}

char TBusDeviceLink::DeviceParamVer() const
{
    const std::lock_guard lock(FThreadLock);
    // Without a thread the parameter version is '\0'.
    return FThread ? FThread->DeviceParamVer() : '\0';
}

bool TBusDeviceLink::Tracing() const
{
    const std::lock_guard lock(FThreadLock);
    return FThread && FThread->Tracing();
}

void TBusDeviceLink::SetTracing(bool on)
{
    const std::lock_guard lock(FThreadLock);
    if (FThread)
        FThread->SetTracing(on);
}

bool TBusDeviceLink::DetectDev() const
{
    const std::lock_guard lock(FThreadLock);
    return FThread && FThread->DetectDev();
}

void TBusDeviceLink::SetDetectDev(bool on)
{
    const std::lock_guard lock(FThreadLock);
    if (FThread)
        FThread->SetDetectDev(on);
}

TTraceRecordList TBusDeviceLink::TakeTraceRecords()
{
    return FChannel->TraceRecords().Take();
}

void TBusDeviceLink::ClearTraceRecords()
{
    FChannel->TraceRecords().Clear();
}
