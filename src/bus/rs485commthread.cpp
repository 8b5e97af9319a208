#include "bus/rs485commthread.h"

#include "bus/busportfactory.h"
#include "bus/commandrules.h"
#include "bus/framecodec.h"
#include "bus/framereader.h"
#include "bus/newdeviceevent.h"
#include "protocol/encodings.h"

#include <QCoreApplication>

#include <exception>

namespace {
// The wait for a short answer, from the moment the PC asked (see AnswerWaitLeftMs).
class TAnswerWait
{
public:
    TAnswerWait(const TBusChannel &bus, int answerWaitMs)
        : FBus(bus), FAnswerWaitMs(quint32(qMax(0, answerWaitMs))), FAsked(bus.Clock().Now()), FLastCame(FAsked)
    {
    }

    // Ms left for the answer's next byte; 0 when the wait is over.
    int LeftMs() const
    {
        const TBusClock &clock = FBus.Clock();
        return int(AnswerWaitLeftMs(FBus.Timing(), FAnswerWaitMs, clock.Since(FAsked), clock.Since(FLastCame)));
    }
    // Something came before the answer (a frame, the echo): the answer follows it.
    void CameFirst() { FLastCame = FBus.Clock().Now(); }

private:
    const TBusChannel &FBus;
    quint32 FAnswerWaitMs;
    quint32 FAsked;
    quint32 FLastCame;
};
}

TRS485CommThread::TRS485CommThread(const QString &portFolder, std::shared_ptr<TBusChannel> channel, QObject *parent)
    : QThread(parent), FChannel(std::move(channel)), FTiming(FChannel->Timing()), FSlot(FChannel->Slot()),
      FRS485Comm(MakeBusPort(TBusPortChoice(), portFolder, 0)), FPortFolder(portFolder)
{
}

void TRS485CommThread::SetPort(const TBusPortChoice &choice)
{
    std::lock_guard guard(FStateLock);
    // Only a port of another kind is built anew; a serial port takes a new number or
    // path at its next Open, as before.
    if (choice.IsNetwork() || FPortChoice.IsNetwork()) {
        Q_ASSERT(!isRunning());
        if (choice != FPortChoice)
            FRS485Comm = MakeBusPort(choice, FPortFolder, 0, &FChannel->Wake());
    }
    FPortChoice = choice;
}

TBusPortChoice TRS485CommThread::Port() const
{
    std::lock_guard guard(FStateLock);
    return FPortChoice;
}

int TRS485CommThread::ComPort() const
{
    std::lock_guard guard(FStateLock);
    return FPortChoice.Kind == TBusPortKind::ComNumber ? FPortChoice.ComPort : 0;
}

TRS485CommThread::~TRS485CommThread()
{
    Terminate();
    wait();
    // The loop's last write, read here, orders everything it did before what the owner does
    // next (destroying the port, the channel): QThread's own end is ordered inside Qt, out of
    // sight of the race checker.
    [[maybe_unused]] const bool running = FIsRunning.load(std::memory_order_acquire);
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
    FChannel->Wake().Signal();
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
                Pause(FTiming.LoopPauseMs);
            } else {
                // Nothing can be sent; placed commands still time out.
                FLookedAtCommandId = FSlot.Look().CommandId;
                CheckTimeOut();
                Pause(FTiming.ClosedPortPauseMs);
            }
        } catch (const std::exception &) {
            // A pass that failed (a malformed frame, say) is abandoned and the next one tried.
            // An awaited reply is still awaited (its wait runs out on its own); a step
            // broken off midway is over.
            if (FState != TBusState::WaitingReply && FState != TBusState::ModelQuery)
                SetState(TBusState::Idle);
            Pause(FTiming.ErrorPauseMs);
        }
    }
    FRS485Comm->Close();
    SetState(TBusState::Idle);
    FIsRunning.store(false, std::memory_order_release);
}

void TRS485CommThread::TryOpen()
{
    if (FOpenTried && Since(FLastOpenTick) < FTiming.OpenRetryMs)
        return;
    FOpenTried = true;
    FLastOpenTick = Now();
    {
        std::lock_guard guard(FStateLock);
        ConfigureBusPort(*FRS485Comm, FPortChoice, FPortFolder, quint32(qMax(0, int(FBaud))));
    }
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
    const TSlotLook look = FSlot.Look();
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
    if (FState != TBusState::Idle || FIsNewDeviceLink || FSlot.CommandPending())
        return FTiming.ReceiveFirstByteWaitMs;
    // Idle: nothing is due before the next link check, and a placed command, a stop
    // request or an arriving byte ends the wait at once.
    quint32 idleMs = FTiming.LinkCheckIntervalMs;
    if (!FTracing && FDetectDev)
        idleMs = FTiming.LinkCheckIntervalMs + 1 - qMin(Since(FLastLinkCheckTick), FTiming.LinkCheckIntervalMs + 1);
    return qMax(FTiming.ReceiveFirstByteWaitMs, int(idleMs));
}

void TRS485CommThread::ReceiveData()
{
    // The wait for a first byte ends early when a command is placed, so it goes out at once.
    if (!FRS485Comm->WaitForInput(FirstByteWaitMs(), &FChannel->Wake()))
        return;
    // Noise (stray bytes, broken frames) is read on in the same pass while more of it waits,
    // so a burst of it costs about its own length on the wire, not a pass per byte; bounded,
    // so that the rest of the pass still runs.
    qsizetype taken = 0;
    for (;;) {
        const quint32 tick = Now();
        const TReadFrameResult read = ReadFrame(*FRS485Comm, FTiming.ReceiveFirstByteWaitMs, FTiming.FrameTimeMs);
        AddLog(read.Raw, TBusLogDirection::Received, tick);
        if (read.Complete) {
            HandleFrame(read.Frame);
            return;
        }
        taken += read.Raw.size();
        if (read.Raw.isEmpty() || taken >= FTiming.MaxNoiseBytesPerPass || FRS485Comm->BytesWaiting() == 0)
            return;
    }
}

void TRS485CommThread::HandleFrame(const QByteArray &frame)
{
    // Anything but the awaited reply is dropped (acknowledged all the same).
    if (!TakeInFrame(frame) || quint8(frame.at(1)) != FWantDataReturnCode)
        return;
    if (FState == TBusState::WaitingReply) {
        FSlot.Complete(FSentCommandId, frame);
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
        FChannel->TraceRecords().Append(std::move(record));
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
           && Since(FLastLinkCheckTick) > FTiming.LinkCheckIntervalMs && FRS485Comm->Opened();
}

bool TRS485CommThread::LinkPollAnswered()
{
    // Not through Send: every poll tells afresh whether the adapter echoes. A device never
    // answers the poll with the poll byte, so a poll read back first is the echo.
    const QByteArray poll(1, char(LinkPollByte));
    FRS485Comm->PutString(poll);
    AddLog(poll, TBusLogDirection::Sent);
    TAnswerWait wait(*FChannel, FTiming.LinkAnswerWaitMs);
    bool echoed = false;
    for (;;) {
        // A wait that ran out still looks at what has arrived (the process may not have
        // been scheduled while the answer came).
        if (!FRS485Comm->WaitForInput(wait.LeftMs(), nullptr))
            return false;
        const quint32 tick = Now();
        const quint8 answer = FRS485Comm->ReadChar(0);
        if (answer == STX) {
            // A frame the station was sending (a trace record, say): taken in as any frame
            // is, and the answer comes after it.
            const TReadFrameResult read = ReadFrameFrom(*FRS485Comm, answer, FTiming.FrameTimeMs);
            AddLog(read.Raw, TBusLogDirection::Received, tick);
            if (!read.Complete)
                return false;
            TakeInFrame(read.Frame);
            wait.CameFirst();
            continue;
        }
        AddLog(QByteArray(1, char(answer)), TBusLogDirection::Received, tick);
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
        FChannel->Log().Append(FormatLogNote(QString::fromUtf16(EchoDetectedNote), Now()));
}

void TRS485CommThread::Send(const QByteArray &bytes)
{
    FRS485Comm->PutString(bytes);
    AddLog(bytes, TBusLogDirection::Sent);
    if (FEchoDetected)
        SkipEcho(bytes);
}

void TRS485CommThread::SkipEcho(const QByteArray &sent)
{
    // Bounded by the frame's length. A byte that is not the echo ends the skipping: it is
    // logged as received, and what it belonged to is repeated by its sender if need be.
    for (const char expected : sent) {
        quint8 byte = 0;
        if (!FRS485Comm->ReadByte(byte, FTiming.EchoByteWaitMs))
            return;
        if (byte != quint8(expected)) {
            AddLog(QByteArray(1, char(byte)), TBusLogDirection::Received);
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
    for (int attempt = 0; attempt < FTiming.LinkPollAttempts && !linked && FRS485Comm->Opened(); ++attempt) {
        linked = LinkPollAnswered();
        if (!linked)
            Pause(FTiming.FailedPollPauseMs);
    }
    SetState(TBusState::Idle);
    // A port lost meanwhile says nothing about the device; the loop forgets the link.
    if (!FRS485Comm->Opened())
        return;
    FIsNewDeviceLink = linked && !FDeviceLinked;
    if (FIsNewDeviceLink)
        ForgetModel();
    FDeviceLinked = linked;
    FLastLinkCheckTick = Now();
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
    if (WaitAck(FTiming.DeviceTypeAckWaitMs, query)) {
        AwaitReply(TBusState::ModelQuery, quint8(query.at(1)), FTiming.DefaultReplyWaitMs);
        FIsNewDeviceLink = false;
    } else {
        // Asked again in the next pass.
        SetState(TBusState::Idle);
    }
    FLastLinkCheckTick = Now();
}

void TRS485CommThread::AwaitReply(TBusState state, quint8 code, quint32 replyWaitMs)
{
    FWantDataReturnCode = code;
    FReadReturnCmdStartTime = Now();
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
    const std::optional<TTakenCommand> taken = FSlot.TakeForSend();
    if (!taken) {
        SetState(TBusState::Idle);
        return;
    }
    FSentCommandId = taken->CommandId;
    SetState(TBusState::Sending);
    Send(taken->Frame);
    SetState(TBusState::WaitingAck);
    if (!WaitAck(FTiming.CommandAckWaitMs, taken->Frame)) {
        FSlot.ReturnUnacknowledged(taken->CommandId);
        SetState(TBusState::Idle);
    } else if (!taken->WantReturn) {
        FSlot.Complete(taken->CommandId, QByteArray());
        SetState(TBusState::Idle);
    } else if (AcknowledgedOnLastSend(FTiming, taken->TryCount)) {
        FSlot.TimeOut(taken->CommandId);
        SetState(TBusState::Idle);
    } else {
        // The reply carries the request's code.
        AwaitReply(TBusState::WaitingReply, quint8(taken->Frame.at(1)), ReplyWaitMs(FTiming, taken->CommandTimeout));
    }
    FLastLinkCheckTick = Now();
}

bool TRS485CommThread::WaitAck(int firstByteWaitMs, const QByteArray &sent)
{
    // Taking anything before the acknowledgement for a missing one would send the command
    // again, and the station would carry it out twice: line noise is passed over while the
    // wait lasts, and a frame the station was sending first is taken in as any frame is
    // (a trace record kept, a repeated reply acknowledged), the acknowledgement awaited
    // after it.
    // A wait that ran out still reads what has already arrived before it gives up: time the
    // process was not scheduled is no proof that nothing came, and giving up then would
    // send the command twice.
    TAnswerWait wait(*FChannel, firstByteWaitMs);
    for (;;) {
        const quint32 tick = Now();
        const TReadFrameResult read = ReadFrame(*FRS485Comm, wait.LeftMs(), FTiming.FrameTimeMs);
        if (read.Raw.isEmpty())
            return false;
        AddLog(read.Raw, TBusLogDirection::Received, tick);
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
    const bool waitOver = ReplyWaitOver(Since(FReadReturnCmdStartTime), FCmdExecuteTimeOut);
    switch (FState.load()) {
    case TBusState::ModelQuery:
        // The model is not asked again until the device is lost and found again.
        if (waitOver)
            SetState(TBusState::Idle);
        return;
    case TBusState::WaitingReply:
        if (waitOver) {
            FSlot.TimeOut(FSentCommandId);
            SetState(TBusState::Idle);
        } else if (!FSlot.IsCurrent(FSentCommandId)) {
            // A newly placed command means nobody waits for this reply any more.
            SetState(TBusState::Idle);
        }
        return;
    default:
        FSlot.ExpirePlaced(FLookedAtCommandId);
        return;
    }
}

void TRS485CommThread::Pause(int ms)
{
    // Real time whatever the clock: a pause only gives the processor away.
    msleep(ms);
}

void TRS485CommThread::AddLog(const QByteArray &bytes, TBusLogDirection direction, quint32 tick)
{
    if (!FWriteLog || bytes.isEmpty())
        return;
    FChannel->Log().Append(FormatLogLine(bytes, tick ? tick : Now()), direction);
}
