#pragma once
// The device link over the serial port. It owns its bus's channel (the command slot, the
// pending log lines and trace records) and shares it with the bus thread it is given:
// commands go through the slot, the link state and switches are the running bus thread's.
// Without a bus thread nothing is linked and a command times out.
//
// Any thread may ask the link (the window, the operation worker's card-reader polls); the
// bus thread it asks is replaced on the window thread. A lock held across each short call
// to the thread and across SetThread keeps a thread that is being replaced from being
// touched: once SetThread(nullptr) returns, no call of the link uses the old thread.

#include "bus/buschannel.h"
#include "bus/devicelink.h"

#include <QStringList>

#include <memory>
#include <mutex>

class TRS485CommThread;

class TBusDeviceLink : public TDeviceLink
{
public:
    // The bus runs on the given timing and clock (by default the station's timing and the
    // program's tick counter).
    explicit TBusDeviceLink(const TBusTiming &timing = TBusTiming(), std::shared_ptr<const TBusClock> clock = nullptr);

    // What a bus thread for this link is built with.
    const std::shared_ptr<TBusChannel> &Channel() const { return FChannel; }

    // The bus thread now running, or none; it must carry this link's channel. Waits for
    // every call that uses the previous thread to end, so that thread may go once this
    // returns.
    void SetThread(TRS485CommThread *thread);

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
    // Guards FThread; held across each call to the thread, never across a port wait.
    mutable std::mutex FThreadLock;
    TRS485CommThread *FThread = nullptr;
};
