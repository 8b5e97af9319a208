#pragma once
// The bus as the main window uses it: the bus thread and the device link over it (or a
// link handed in, for tests). Started when the window first becomes active, restarted
// after a change of port, stopped when the window closes. Its link monitor looks at the
// port and the link every 100 ms and reports each change of the link state; the new door
// stations the bus thread finds are passed on as they come.

#include "settings/portdescription.h"
#include "bus/busdevicelink.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QTimer;
class TDeviceCmd_37_R;
class TRS485CommThread;

// What the link monitor sees; Unknown until its first look.
enum class TLinkState { Unknown, PortClosed, NoDevice, DeviceLinked };

class TBusSession : public QObject
{
    Q_OBJECT
public:
    // The link monitor ticks this often.
    static constexpr int MonitorIntervalMs = 100;

    // Commands go through link when one is given, otherwise through the bus thread.
    explicit TBusSession(QObject *parent = nullptr, TDeviceLink *link = nullptr);
    // Stops the bus thread.
    ~TBusSession() override;

    TDeviceLink &Link() { return FOtherLink ? *FOtherLink : FLink; }
    // The bus thread, or none before Start and after Stop.
    TRS485CommThread *CommThread() const { return FThread.get(); }
    // A station answers and its model text begins with "VQL27X".
    bool DeviceLinked() const { return FOtherLink ? FOtherLink->DeviceLinked() : FLink.DeviceLinked(); }
    // The linked station's parameter-version character; '0' when none is linked.
    char ParamVer() const { return FOtherLink ? FOtherLink->ParamVer() : FLink.ParamVer(); }
    // The linked station's model text; empty when none is linked.
    QString LinkedModel() const;
    TLinkState State() const { return FState; }
    // What the bus thread's port is, in words for the status bar.
    TPortSummary PortSummary() const;

    // Starts the bus thread on the configured port unless one runs, and the link monitor.
    void Start();
    // Stops the link monitor and the bus thread; waits for the thread's loop to end.
    void Stop();
    // A running bus thread is replaced by one on the configured port.
    void Restart();

    // The bus log entries gathered since the last take.
    QList<TBusLogEntry> TakeLogEntries() { return FLink.TakeLogEntries(); }

signals:
    // The link monitor saw the state change (the first look counts as a change).
    void LinkStateChanged(TLinkState state, TLinkState previous);
    // After every look of the link monitor, changed or not.
    void Monitored();
    // The bus thread found a newly linked station and got its model reply.
    void NewDevice(const std::shared_ptr<const TDeviceCmd_37_R> &reply);

protected:
    bool event(QEvent *event) override;

private:
    void StartThread();
    void StopThread();
    void Monitor();

    std::unique_ptr<TRS485CommThread> FThread;
    // Follows FThread: set when it starts, cleared before it goes.
    TBusDeviceLink FLink;
    TDeviceLink *FOtherLink = nullptr;
    QTimer *FMonitor = nullptr;
    TLinkState FState = TLinkState::Unknown;
};
