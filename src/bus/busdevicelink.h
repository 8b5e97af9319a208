#pragma once
// The device link over the serial port. It owns its bus's channel (the command slot, the
// pending log lines and trace records) and shares it with the bus thread it is given:
// commands go through the slot, the link state and switches are the running bus thread's.
// Without a bus thread nothing is linked and a command times out.

#include "bus/buschannel.h"
#include "bus/devicelink.h"

#include <QStringList>

#include <memory>

class TRS485CommThread;

class TBusDeviceLink : public TDeviceLink
{
public:
    // The bus runs on the given timing and clock (by default the station's timing and the
    // program's tick counter).
    explicit TBusDeviceLink(const TBusTiming &timing = TBusTiming(), std::shared_ptr<const TBusClock> clock = nullptr);

    // What a bus thread for this link is built with.
    const std::shared_ptr<TBusChannel> &Channel() const { return FChannel; }

    // The bus thread now running, or none; it must carry this link's channel and outlive
    // its use here.
    void SetThread(TRS485CommThread *thread);
    TRS485CommThread *Thread() const { return FThread; }

    // The bus log lines gathered since the last take, in order.
    QStringList TakeLogLines();
    // The same with the way each line went.
    QList<TBusLogEntry> TakeLogEntries();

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
    std::shared_ptr<TBusChannel> FChannel;
    TRS485CommThread *FThread = nullptr;
};
