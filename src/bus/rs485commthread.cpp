#include "bus/rs485commthread.h"

#include "bus/buslog.h"
#include "bus/commandcache.h"
#include "bus/framecodec.h"
#include "bus/framereader.h"
#include "bus/newdeviceevent.h"
#include "bus/tracerecords.h"
#include "protocol/encodings.h"
#include "core/tickcount.h"

#include <QCoreApplication>

#include <exception>

namespace {
// The slot reached ccsReturn or ccsTimeOut: ExecuteCmd may collect it.
void NotifyCommandFinished()
{
    CacheChanged.notify_all();
}
}

TRS485CommThread::TRS485CommThread(const QString &portFolder, QObject *parent)
    : QThread(parent), FRS485Comm(std::make_unique<TMy485Comm>()), FPortFolder(portFolder)
{
}

TRS485CommThread::~TRS485CommThread()
{
    Terminate();
    wait();
}

void TRS485CommThread::SetNewDeviceReceiver(QObject *receiver)
{
    std::lock_guard guard(FStateLock);
    FNewDeviceReceiver = receiver;
}

QString TRS485CommThread::DeviceType() const
{
    std::lock_guard guard(FStateLock);
    return FDeviceType;
}

void TRS485CommThread::SetDeviceType(const QString &deviceType)
{
    std::lock_guard guard(FStateLock);
    FDeviceType = deviceType;
}

TPortStatus TRS485CommThread::PortStatus() const
{
    std::lock_guard guard(FStateLock);
    return FPortStatus;
}

void TRS485CommThread::Terminate()
{
    requestInterruption();
    BusWakeSignal().Signal();
}

void TRS485CommThread::run()
{
    FDeviceLinked = false;
    SetDeviceType(QString());
    FLastLinkCheckTick = 0;
    FIsNewDeviceLink = false;
    FWantDataReturnType = wdrNone;
    FOpenTried = false;
    FIsRunning = true;
    while (!isInterruptionRequested()) {
        try {
            if (!FRS485Comm->Opened())
                TryOpen();
            if (FRS485Comm->Opened()) {
                DoCommunicate();
                msleep(LoopPauseMs);
            } else {
                CheckTimeOut();
                msleep(ClosedPortPauseMs);
            }
        } catch (const std::exception &) {
            // A pass that failed (a malformed frame, say) is abandoned and the next one tried.
            msleep(ErrorPauseMs);
        }
    }
    FRS485Comm->Close();
    FIsRunning = false;
}

void TRS485CommThread::TryOpen()
{
    if (FOpenTried && TickDiff(FLastOpenTick) < OpenRetryMs)
        return;
    FOpenTried = true;
    FLastOpenTick = GetTickCount();
    QString folder;
    {
        std::lock_guard guard(FStateLock);
        folder = FPortFolder;
    }
    FRS485Comm->SetPortFolder(folder);
    FRS485Comm->SetComPort(quint8(qBound(0, int(FComPort), 255)));
    FRS485Comm->SetBaud(quint32(qMax(0, int(FBaud))));
    FRS485Comm->Open();
    const TPortStatus status{FRS485Comm->Target(), FRS485Comm->LastFailure(), FRS485Comm->LastErrorText()};
    std::lock_guard guard(FStateLock);
    FPortStatus = status;
}

void TRS485CommThread::DoCommunicate()
{
    ReceiveData();
    if (FDeviceLinked) {
        if (CanSendCommand())
            SendCommand();
        else if (FIsNewDeviceLink && FDetectDev)
            QueryDeviceType();
    }
    CheckDeviceLink();
    CheckTimeOut();
}

int TRS485CommThread::FirstByteWaitMs()
{
    if (FWantDataReturnType != wdrNone || FIsNewDeviceLink)
        return ReceiveFirstByteWaitMs;
    {
        std::lock_guard guard(CacheLock);
        if (CommandCache.CacheState == ccsPlaced || CommandCache.CacheState == ccsSending)
            return ReceiveFirstByteWaitMs;
    }
    // Idle: nothing is due before the next link check, and a placed command, a stop
    // request or an arriving byte ends the wait at once.
    quint32 idleMs = LinkCheckIntervalMs;
    if (!FTracing && FDetectDev)
        idleMs = LinkCheckIntervalMs + 1 - qMin(TickDiff(FLastLinkCheckTick), LinkCheckIntervalMs + 1);
    return qMax(ReceiveFirstByteWaitMs, int(idleMs));
}

void TRS485CommThread::ReceiveData()
{
    // The wait for a first byte ends early when a command is placed, so it goes out at once.
    if (!FRS485Comm->WaitForInput(FirstByteWaitMs(), &BusWakeSignal()))
        return;
    const quint32 tick = GetTickCount();
    const TReadFrameResult read = ReadFrame(*FRS485Comm, ReceiveFirstByteWaitMs, FrameTimeMs);
    AddLog(read.Raw, tick);
    if (!read.Complete)
        return;
    const QByteArray &frame = read.Frame;
    const quint8 code = quint8(frame.at(1));
    if (code != DeviceAckCode && code != TraceRecordCode) {
        const QByteArray ack = PcAckFrame();
        FRS485Comm->PutString(ack);
        AddLog(ack);
    }
    if (code == DeviceAckCode)
        return;
    if (code == TraceRecordCode) {
        AddTraceRecord(frame);
        return;
    }
    if (FWantDataReturnType == wdrNone || code != FWantDataReturnCode)
        return;
    if (FWantDataReturnType == wdrCommand)
        SetCommandReturn(frame);
    else
        SetDeviceTypeReturn(frame);
    FWantDataReturnType = wdrNone;
}

void TRS485CommThread::AddTraceRecord(const QByteArray &frame)
{
    if (!FTracing)
        return;
    if (std::unique_ptr<TDeviceCmd_91_R> record = DowncastReply<TDeviceCmd_91_R>(CreateReturnCmd(frame)))
        AppendTraceRecord(std::move(record));
}

void TRS485CommThread::SetCommandReturn(const QByteArray &frame)
{
    {
        std::lock_guard guard(CacheLock);
        // A newer command in the slot is not answered by this frame.
        if (CommandCache.CommandId != FSentCommandId)
            return;
        CommandCache.CacheState = ccsReturn;
        CommandCache.ResultStr = frame;
    }
    NotifyCommandFinished();
}

void TRS485CommThread::SetDeviceTypeReturn(const QByteArray &frame)
{
    std::unique_ptr<TDeviceCmd_37_R> model = DowncastReply<TDeviceCmd_37_R>(CreateReturnCmd(frame));
    if (!model)
        return;
    SetDeviceType(model->Modal);
    FDeviceParamVer = model->ParamVer;
    auto event = std::make_unique<TNewDeviceEvent>(std::move(model));
    // Posted under the lock so that a receiver reset before it goes is never posted to.
    std::lock_guard guard(FStateLock);
    if (FNewDeviceReceiver)
        QCoreApplication::postEvent(FNewDeviceReceiver.data(), event.release());
}

bool TRS485CommThread::LinkPollAnswered()
{
    const QByteArray poll(1, char(LinkPollByte));
    FRS485Comm->PutString(poll);
    AddLog(poll);
    if (!FRS485Comm->WaitForInput(LinkAnswerWaitMs, nullptr))
        return false;
    const quint8 answer = FRS485Comm->ReadChar(0);
    AddLog(QByteArray(1, char(answer)));
    return answer == LinkAnswerByte;
}

void TRS485CommThread::CheckDeviceLink()
{
    if (FTracing || FWantDataReturnType != wdrNone || !FDetectDev
        || TickDiff(FLastLinkCheckTick) <= LinkCheckIntervalMs || !FRS485Comm->Opened())
        return;
    bool linked = false;
    for (int attempt = 0; attempt < LinkPollAttempts && !linked && FRS485Comm->Opened(); ++attempt) {
        linked = LinkPollAnswered();
        if (!linked)
            msleep(FailedPollPauseMs);
    }
    // A port lost meanwhile says nothing about the device: the link state waits for the port.
    if (!FRS485Comm->Opened())
        return;
    FIsNewDeviceLink = linked && !FDeviceLinked;
    if (FIsNewDeviceLink)
        SetDeviceType(QString());
    FDeviceLinked = linked;
    FLastLinkCheckTick = GetTickCount();
}

void TRS485CommThread::AwaitReply(TWantDataReturnType type, quint8 code, quint32 timeOut)
{
    FWantDataReturnType = type;
    FWantDataReturnCode = code;
    FReadReturnCmdStartTime = GetTickCount();
    FCmdExecuteTimeOut = timeOut;
}

void TRS485CommThread::QueryDeviceType()
{
    const QByteArray query = DeviceTypeQuery();
    FRS485Comm->PutString(query);
    AddLog(query);
    if (WaitAck(DeviceTypeAckWaitMs)) {
        AwaitReply(wdrDevType, quint8(query.at(1)), DefaultReplyWaitMs);
        FIsNewDeviceLink = false;
    }
    FLastLinkCheckTick = GetTickCount();
}

bool TRS485CommThread::CanSendCommand()
{
    if (FWantDataReturnType != wdrNone)
        return false;
    std::lock_guard guard(CacheLock);
    if (CommandCache.CacheState != ccsPlaced || CommandCache.TryCount >= MaxSendCount)
        return false;
    return CommandCache.TryCount == 0 || TickDiff(CommandCache.SendTick) >= ResendGapMs;
}

bool TRS485CommThread::PollFailed()
{
    return !LinkPollAnswered();
}

void TRS485CommThread::SendCommand()
{
    if (PollFailed())
        return;
    QByteArray frame;
    bool wantReturn = false;
    quint32 replyWait = 0;
    {
        std::lock_guard guard(CacheLock);
        if (CommandCache.CacheState != ccsPlaced)
            return;
        frame = CommandCache.CommandStr;
        replyWait = CommandCache.CommandTimeout > 0 ? quint32(CommandCache.CommandTimeout) : DefaultReplyWaitMs;
        CommandCache.CacheState = ccsSending;
        ++CommandCache.TryCount;
        wantReturn = CommandCache.WantReturn;
        FSentCommandId = CommandCache.CommandId;
    }
    FRS485Comm->PutString(frame);
    AddLog(frame);
    if (!WaitAck(CommandAckWaitMs)) {
        std::lock_guard guard(CacheLock);
        if (CommandCache.CommandId == FSentCommandId && CommandCache.CacheState == ccsSending) {
            CommandCache.CacheState = ccsPlaced;
            CommandCache.SendTick = GetTickCount();
        }
    } else if (wantReturn) {
        // The reply carries the request's code.
        AwaitReply(wdrCommand, quint8(frame.at(1)), replyWait);
    } else {
        bool finished = false;
        {
            std::lock_guard guard(CacheLock);
            if (CommandCache.CommandId == FSentCommandId && CommandCache.CacheState == ccsSending) {
                CommandCache.CacheState = ccsReturn;
                finished = true;
            }
        }
        if (finished)
            NotifyCommandFinished();
    }
    FLastLinkCheckTick = GetTickCount();
}

bool TRS485CommThread::WaitAck(int firstByteWaitMs)
{
    const TReadFrameResult read = ReadFrame(*FRS485Comm, firstByteWaitMs, FrameTimeMs);
    if (read.Raw.isEmpty())
        return false;
    AddLog(read.Raw);
    // Whatever else came here (a trace record, a late reply) is consumed and lost.
    return read.Complete && IsDeviceAck(read.Frame);
}

void TRS485CommThread::CheckTimeOut()
{
    if (FWantDataReturnType == wdrDevType) {
        // The model is not asked again until the device is lost and found again.
        if (TickDiff(FReadReturnCmdStartTime) >= FCmdExecuteTimeOut)
            FWantDataReturnType = wdrNone;
        return;
    }
    bool finished = false;
    {
        std::lock_guard guard(CacheLock);
        TCommandCache &cache = CommandCache;
        if (FWantDataReturnType == wdrCommand) {
            const bool sameCommand = cache.CommandId == FSentCommandId;
            // Acknowledged only on its last send, a command is given up at once.
            const bool over = TickDiff(FReadReturnCmdStartTime) >= FCmdExecuteTimeOut
                              || (sameCommand && cache.TryCount >= MaxSendCount);
            // A newly placed command means nobody waits for this reply any more.
            if (over || !sameCommand) {
                if (sameCommand && cache.CacheState != ccsNone) {
                    cache.CacheState = ccsTimeOut;
                    cache.ResultStr.clear();
                    finished = true;
                }
                FWantDataReturnType = wdrNone;
            }
        } else if (cache.CacheState == ccsPlaced
                   && (cache.TryCount >= MaxSendCount || TickDiff(cache.PlaceTick) > quint32(qMax(0, cache.CommandTimeout)))) {
            cache.CacheState = ccsTimeOut;
            cache.ResultStr.clear();
            finished = true;
        }
    }
    if (finished)
        NotifyCommandFinished();
}

void TRS485CommThread::AddLog(const QByteArray &bytes, quint32 tick)
{
    if (!FWriteLog || bytes.isEmpty())
        return;
    AppendLogLine(FormatLogLine(bytes, tick ? tick : GetTickCount()));
}
