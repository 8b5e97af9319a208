#include "bus/rs485commthread.h"

#include "bus/buslog.h"
#include "bus/commandcache.h"
#include "bus/commandrules.h"
#include "bus/framecodec.h"
#include "bus/framereader.h"
#include "bus/newdeviceevent.h"
#include "bus/tracerecords.h"
#include "protocol/encodings.h"
#include "core/tickcount.h"

#include <QCoreApplication>

#include <exception>

using namespace BusTiming;

namespace {
// The wait for a short answer, from the moment the PC asked (see AnswerWaitLeftMs).
class TAnswerWait
{
public:
    explicit TAnswerWait(int answerWaitMs) : FAnswerWaitMs(quint32(qMax(0, answerWaitMs))) {}

    // Ms left for the answer's next byte; 0 when the wait is over.
    int LeftMs() const { return int(AnswerWaitLeftMs(FAnswerWaitMs, TickDiff(FAsked), TickDiff(FLastCame))); }
    // Something came before the answer (a frame, the echo): the answer follows it.
    void CameFirst() { FLastCame = GetTickCount(); }

private:
    quint32 FAnswerWaitMs;
    quint32 FAsked = GetTickCount();
    quint32 FLastCame = FAsked;
};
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
    SetState(TBusState::Idle);
    FDeviceLinked = false;
    ForgetModel();
    FLastLinkCheckTick = 0;
    FIsNewDeviceLink = false;
    FOpenTried = false;
    FPortWasOpen = false;
    FEchoDetected = false;
    FIsRunning = true;
    while (!isInterruptionRequested()) {
        try {
            if (!FRS485Comm->Opened()) {
                if (FPortWasOpen)
                    ForgetLink();
                TryOpen();
            }
            if (FRS485Comm->Opened()) {
                DoCommunicate();
                msleep(LoopPauseMs);
            } else {
                // Nothing can be sent; placed commands still time out.
                FLookedAtCommandId = LookAtSlot().CommandId;
                CheckTimeOut();
                msleep(ClosedPortPauseMs);
            }
        } catch (const std::exception &) {
            // A pass that failed (a malformed frame, say) is abandoned and the next one tried.
            // An awaited reply is still awaited (its wait runs out on its own); a step
            // broken off midway is over.
            if (FState != TBusState::WaitingReply && FState != TBusState::ModelQuery)
                SetState(TBusState::Idle);
            msleep(ErrorPauseMs);
        }
    }
    FRS485Comm->Close();
    SetState(TBusState::Idle);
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
    FPortWasOpen = FRS485Comm->Open();
    const TPortStatus status{FRS485Comm->Target(), FRS485Comm->LastFailure(), FRS485Comm->LastErrorText()};
    std::lock_guard guard(FStateLock);
    FPortStatus = status;
}

void TRS485CommThread::ForgetLink()
{
    // Another station may be behind the adapter when it comes back: only its own answer
    // to the link poll and to the model query count.
    FPortWasOpen = false;
    FDeviceLinked = false;
    FIsNewDeviceLink = false;
    FEchoDetected = false;
    ForgetModel();
    if (FState == TBusState::ModelQuery)
        SetState(TBusState::Idle);
}

void TRS485CommThread::ForgetModel()
{
    SetDeviceType(QString());
    FDeviceParamVer = 0;
}

void TRS485CommThread::DoCommunicate()
{
    ReceiveData();
    const TSlotLook look = LookAtSlot();
    FLookedAtCommandId = look.CommandId;
    if (FDeviceLinked && FState == TBusState::Idle) {
        if (look.DueForSend)
            SendCommand();
        else if (ModelQueryDue())
            QueryDeviceType();
    }
    CheckDeviceLink();
    CheckTimeOut();
}

int TRS485CommThread::FirstByteWaitMs()
{
    if (FState != TBusState::Idle || FIsNewDeviceLink || CommandPending())
        return ReceiveFirstByteWaitMs;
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
    // Noise (stray bytes, broken frames) is read on in the same pass while more of it waits,
    // so a burst of it costs about its own length on the wire, not a pass per byte; bounded,
    // so that the rest of the pass still runs.
    qsizetype taken = 0;
    for (;;) {
        const quint32 tick = GetTickCount();
        const TReadFrameResult read = ReadFrame(*FRS485Comm, ReceiveFirstByteWaitMs, FrameTimeMs);
        AddLog(read.Raw, tick);
        if (read.Complete) {
            HandleFrame(read.Frame);
            return;
        }
        taken += read.Raw.size();
        if (read.Raw.isEmpty() || taken >= MaxNoiseBytesPerPass || FRS485Comm->BytesWaiting() == 0)
            return;
    }
}

void TRS485CommThread::HandleFrame(const QByteArray &frame)
{
    // Anything but the awaited reply is dropped (acknowledged all the same).
    if (!TakeInFrame(frame) || quint8(frame.at(1)) != FWantDataReturnCode)
        return;
    if (FState == TBusState::WaitingReply) {
        CompleteCommand(FSentCommandId, frame);
        SetState(TBusState::Idle);
    } else if (FState == TBusState::ModelQuery) {
        SetDeviceTypeReturn(frame);
        SetState(TBusState::Idle);
    }
}

bool TRS485CommThread::TakeInFrame(const QByteArray &frame)
{
    const quint8 code = quint8(frame.at(1));
    // An acknowledgement nobody waits for is dropped.
    if (code == DeviceAckCode)
        return false;
    if (code == TraceRecordCode) {
        AddTraceRecord(frame);
        return false;
    }
    Send(PcAckFrame());
    return true;
}

void TRS485CommThread::AddTraceRecord(const QByteArray &frame)
{
    if (!FTracing)
        return;
    if (std::unique_ptr<TDeviceCmd_91_R> record = DowncastReply<TDeviceCmd_91_R>(CreateReturnCmd(frame)))
        AppendTraceRecord(std::move(record));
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

bool TRS485CommThread::LinkCheckDue() const
{
    return !FTracing && FState == TBusState::Idle && FDetectDev
           && TickDiff(FLastLinkCheckTick) > LinkCheckIntervalMs && FRS485Comm->Opened();
}

bool TRS485CommThread::LinkPollAnswered()
{
    // Not through Send: every poll tells afresh whether the adapter echoes. A device never
    // answers the poll with the poll byte, so a poll read back first is the echo.
    const QByteArray poll(1, char(LinkPollByte));
    FRS485Comm->PutString(poll);
    AddLog(poll);
    TAnswerWait wait(LinkAnswerWaitMs);
    bool echoed = false;
    for (;;) {
        const int leftMs = wait.LeftMs();
        if (leftMs == 0 || !FRS485Comm->WaitForInput(leftMs, nullptr))
            return false;
        const quint32 tick = GetTickCount();
        const quint8 answer = FRS485Comm->ReadChar(0);
        if (answer == STX) {
            // A frame the station was sending (a trace record, say): taken in as any frame
            // is, and the answer comes after it.
            const TReadFrameResult read = ReadFrameFrom(*FRS485Comm, answer, FrameTimeMs);
            AddLog(read.Raw, tick);
            if (!read.Complete)
                return false;
            TakeInFrame(read.Frame);
            wait.CameFirst();
            continue;
        }
        AddLog(QByteArray(1, char(answer)), tick);
        if (answer == LinkPollByte && !echoed) {
            echoed = true;
            wait.CameFirst();
            continue;
        }
        if (answer != LinkAnswerByte)
            return false;
        NoteEcho(echoed);
        return true;
    }
}

void TRS485CommThread::NoteEcho(bool echoed)
{
    if (echoed == FEchoDetected)
        return;
    FEchoDetected = echoed;
    if (echoed && FWriteLog)
        AppendLogLine(FormatLogNote(QString::fromUtf16(EchoDetectedNote), GetTickCount()));
}

void TRS485CommThread::Send(const QByteArray &bytes)
{
    FRS485Comm->PutString(bytes);
    AddLog(bytes);
    if (FEchoDetected)
        SkipEcho(bytes);
}

void TRS485CommThread::SkipEcho(const QByteArray &sent)
{
    // Bounded by the frame's length. A byte that is not the echo ends the skipping: it is
    // logged as received, and what it belonged to is repeated by its sender if need be.
    for (const char expected : sent) {
        quint8 byte = 0;
        if (!FRS485Comm->ReadByte(byte, EchoByteWaitMs))
            return;
        if (byte != quint8(expected)) {
            AddLog(QByteArray(1, char(byte)));
            return;
        }
    }
}

bool TRS485CommThread::PollFailed()
{
    return !LinkPollAnswered();
}

void TRS485CommThread::CheckDeviceLink()
{
    if (!LinkCheckDue())
        return;
    SetState(TBusState::LinkPoll);
    bool linked = false;
    for (int attempt = 0; attempt < LinkPollAttempts && !linked && FRS485Comm->Opened(); ++attempt) {
        linked = LinkPollAnswered();
        if (!linked)
            msleep(FailedPollPauseMs);
    }
    SetState(TBusState::Idle);
    // A port lost meanwhile says nothing about the device; the loop forgets the link.
    if (!FRS485Comm->Opened())
        return;
    FIsNewDeviceLink = linked && !FDeviceLinked;
    if (FIsNewDeviceLink)
        ForgetModel();
    FDeviceLinked = linked;
    FLastLinkCheckTick = GetTickCount();
}

bool TRS485CommThread::ModelQueryDue() const
{
    // Never while a reply is awaited: the query's acknowledgement wait would take that
    // reply off the bus.
    return FIsNewDeviceLink && FDetectDev && FState == TBusState::Idle;
}

void TRS485CommThread::QueryDeviceType()
{
    SetState(TBusState::ModelQuery);
    const QByteArray query = DeviceTypeQuery();
    Send(query);
    if (WaitAck(DeviceTypeAckWaitMs, query)) {
        AwaitReply(TBusState::ModelQuery, quint8(query.at(1)), DefaultReplyWaitMs);
        FIsNewDeviceLink = false;
    } else {
        // Asked again in the next pass.
        SetState(TBusState::Idle);
    }
    FLastLinkCheckTick = GetTickCount();
}

void TRS485CommThread::AwaitReply(TBusState state, quint8 code, quint32 replyWaitMs)
{
    FWantDataReturnCode = code;
    FReadReturnCmdStartTime = GetTickCount();
    FCmdExecuteTimeOut = replyWaitMs;
    SetState(state);
}

void TRS485CommThread::SendCommand()
{
    SetState(TBusState::LinkPoll);
    // Without the link answer the command stays placed, its sends uncounted.
    if (PollFailed()) {
        SetState(TBusState::Idle);
        return;
    }
    const std::optional<TTakenCommand> taken = TakeCommandForSend();
    if (!taken) {
        SetState(TBusState::Idle);
        return;
    }
    FSentCommandId = taken->CommandId;
    SetState(TBusState::Sending);
    Send(taken->Frame);
    SetState(TBusState::WaitingAck);
    if (!WaitAck(CommandAckWaitMs, taken->Frame)) {
        ReturnUnacknowledged(taken->CommandId);
        SetState(TBusState::Idle);
    } else if (!taken->WantReturn) {
        CompleteCommand(taken->CommandId, QByteArray());
        SetState(TBusState::Idle);
    } else if (AcknowledgedOnLastSend(taken->TryCount)) {
        TimeOutCommand(taken->CommandId);
        SetState(TBusState::Idle);
    } else {
        // The reply carries the request's code.
        AwaitReply(TBusState::WaitingReply, quint8(taken->Frame.at(1)), ReplyWaitMs(taken->CommandTimeout));
    }
    FLastLinkCheckTick = GetTickCount();
}

bool TRS485CommThread::WaitAck(int firstByteWaitMs, const QByteArray &sent)
{
    // Taking anything before the acknowledgement for a missing one would send the command
    // again, and the station would carry it out twice: line noise is passed over while the
    // wait lasts, and a frame the station was sending first is taken in as any frame is
    // (a trace record kept, a repeated reply acknowledged), the acknowledgement awaited
    // after it.
    TAnswerWait wait(firstByteWaitMs);
    for (;;) {
        const int leftMs = wait.LeftMs();
        if (leftMs == 0)
            return false;
        const quint32 tick = GetTickCount();
        const TReadFrameResult read = ReadFrame(*FRS485Comm, leftMs, FrameTimeMs);
        if (read.Raw.isEmpty())
            return false;
        AddLog(read.Raw, tick);
        if (!read.Complete)
            continue;
        if (quint8(read.Frame.at(1)) == DeviceAckCode)
            return IsDeviceAck(read.Frame);
        // The echo of the sent frame, later than the echo skip waited for, is not the
        // station's and is not acknowledged.
        if (read.Raw != sent)
            TakeInFrame(read.Frame);
        wait.CameFirst();
    }
}

void TRS485CommThread::CheckTimeOut()
{
    const bool waitOver = ReplyWaitOver(TickDiff(FReadReturnCmdStartTime), FCmdExecuteTimeOut);
    switch (FState.load()) {
    case TBusState::ModelQuery:
        // The model is not asked again until the device is lost and found again.
        if (waitOver)
            SetState(TBusState::Idle);
        return;
    case TBusState::WaitingReply:
        if (waitOver) {
            TimeOutCommand(FSentCommandId);
            SetState(TBusState::Idle);
        } else if (!IsCurrentCommand(FSentCommandId)) {
            // A newly placed command means nobody waits for this reply any more.
            SetState(TBusState::Idle);
        }
        return;
    default:
        ExpirePlacedCommand(FLookedAtCommandId);
        return;
    }
}

void TRS485CommThread::AddLog(const QByteArray &bytes, quint32 tick)
{
    if (!FWriteLog || bytes.isEmpty())
        return;
    AppendLogLine(FormatLogLine(bytes, tick ? tick : GetTickCount()));
}
