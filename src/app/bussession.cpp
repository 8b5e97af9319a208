#include "app/bussession.h"

#include "bus/newdeviceevent.h"
#include "bus/rs485commthread.h"
#include "core/apppath.h"
#include "core/threadaffinity.h"
#include "settings/programoptions.h"
#include "settings/settings.h"
#include "shell/operationworker.h"

#include <QTimer>

TBusSession::TBusSession(QObject *parent, TDeviceLink *link) : QObject(parent), FOtherLink(link)
{
    setObjectName(QStringLiteral("BusSession"));
    FMonitor = new QTimer(this);
    FMonitor->setObjectName(QStringLiteral("RS485MonTimer"));
    FMonitor->setInterval(MonitorIntervalMs);
    connect(FMonitor, &QTimer::timeout, this, &TBusSession::Monitor);
}

TBusSession::~TBusSession()
{
    StopThread();
}

QString TBusSession::LinkedModel() const
{
    if (!DeviceLinked())
        return {};
    return FOtherLink ? FOtherLink->DeviceType() : FLink.DeviceType();
}

TPortSummary TBusSession::PortSummary() const
{
    if (!FThread)
        return {};
    return SummariseBusPort(FThread->Port(), FThread->PortStatus(), FThread->Connected());
}

void TBusSession::Start()
{
    AssertApplicationThread("TBusSession::Start");
    StartThread();
    if (!FMonitor->isActive())
        FMonitor->start();
}

void TBusSession::Stop()
{
    AssertApplicationThread("TBusSession::Stop");
    FMonitor->stop();
    StopThread();
}

void TBusSession::Restart()
{
    AssertApplicationThread("TBusSession::Restart");
    if (!FThread)
        return;
    StopThread();
    StartThread();
}

void TBusSession::StartThread()
{
    if (FThread)
        return;
    auto thread = std::make_unique<TRS485CommThread>(PortsFolder(), FLink.Channel());
    thread->SetPort(ChosenBusPort());
    thread->SetBaud(ComBaudRate);
    thread->SetNewDeviceReceiver(this);
    FThread = std::move(thread);
    FLink.SetThread(FThread.get());
    FThread->start();
}

// The loop ends after its current pass: the termination request wakes it from any wait,
// and destruction blocks on the thread's end rather than polling for it. The worker's jobs
// given so far (a card reader's poll) end first: none of them meets the bus half gone.
void TBusSession::StopThread()
{
    if (!FThread)
        return;
    if (TOperationWorker &worker = TOperationWorker::Instance(); !worker.OnWorker())
        worker.Drain();
    FLink.SetThread(nullptr);
    FThread->Terminate();
    FThread.reset();
}

void TBusSession::Monitor()
{
    TLinkState state = TLinkState::PortClosed;
    if (FThread && FThread->Connected())
        state = DeviceLinked() ? TLinkState::DeviceLinked : TLinkState::NoDevice;
    if (state != FState) {
        const TLinkState previous = FState;
        FState = state;
        emit LinkStateChanged(state, previous);
    }
    emit Monitored();
}

bool TBusSession::event(QEvent *event)
{
    if (event->type() != TNewDeviceEvent::EventType)
        return QObject::event(event);
    const std::shared_ptr<const TDeviceCmd_37_R> reply = static_cast<TNewDeviceEvent *>(event)->TakeReply();
    emit NewDevice(reply);
    return true;
}
