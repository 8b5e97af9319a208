#include "doorstationsim.h"

#include "pcframeparser.h"
#include "simanswers.h"
#include "simpty.h"
#include "simwire.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <thread>
#include <unistd.h>

using namespace DoorSim;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// 10 bits (start, 8 data, stop) at 9615 baud.
constexpr auto ByteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 9615);
// Changes from other threads wake the worker; this only bounds a sleep.
constexpr auto IdleWake = 500ms;
constexpr auto StalledWriteLimit = 200ms;
constexpr quint8 ModelQueryCode = 0x37;
// The longest payload a length field of two packed-digit bytes may announce on this bus.
constexpr qsizetype MaxPayload = 255;

qint64 ToMs(Clock::time_point when)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

struct TPendingReply
{
    QByteArray Frame;
    int Sends = 1;
    Clock::time_point Due;
};

}

struct TDoorStationSim::TImpl
{
    // Start, Stop, Unplug and Replug run one at a time; the worker is stopped while the
    // pty changes.
    std::mutex ControlLock;
    TSimPty Pty;
    std::thread Worker;
    std::atomic<bool> StopRequested{false};
    int WakeRead = -1;
    int WakeWrite = -1;

    // Everything below is guarded by Lock.
    mutable std::mutex Lock;
    TDoorStationState State;
    TSimFaults Faults;
    bool WireSpeed = false;
    bool Echo = false;
    double TraceRate = 0;
    int ReplyAckWaitMs = DefaultReplyAckWaitMs;
    int ReplySends = DefaultReplySends;
    std::deque<TSimTraceRecord> QueuedRecords;
    QByteArray QueuedRaw;
    QList<TSimReceivedFrame> Frames;
    TSimCounters Counters;
    bool Started = false;
    bool Plugged = false;
    QString SlavePath;
    QString LinkPath;
    QString Error;

    // Worker-only.
    TPcFrameParser Parser;
    std::optional<TPendingReply> Pending;
    Clock::time_point WireFree{};
    Clock::time_point NextTrace{};
    int AutoRecordNo = 0;

    TImpl();
    ~TImpl();
    void Wake();
    void StartWorker();
    void StopWorker();
    bool OpenPty();

    void Run();
    void ReadInput();
    void OnLinkPoll(Clock::time_point ready);
    // Records the frame, applies the faults and answers it (what goes on the wire).
    TSimExchange Answer(const TPcFrame &frame, Clock::time_point arrived);
    void OnFrame(const TPcFrame &frame, Clock::time_point arrived, Clock::time_point ready);
    static QByteArray TraceFrame(const TSimTraceRecord &record, char paramVer);
    void SendTraceRecords();
    void RepeatPendingReply();
    Clock::time_point NextDeadline() const;
    bool Paced() const;
    void Count(int TSimCounters::*counter);
    // Writes bytes starting no earlier than notBefore; returns when the last byte is out.
    Clock::time_point Write(const QByteArray &bytes, Clock::time_point notBefore);
    bool WriteNow(const char *data, qsizetype size);
};

TDoorStationSim::TImpl::TImpl()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        WakeRead = fds[0];
        WakeWrite = fds[1];
    }
}

TDoorStationSim::TImpl::~TImpl()
{
    if (WakeRead >= 0)
        ::close(WakeRead);
    if (WakeWrite >= 0)
        ::close(WakeWrite);
}

void TDoorStationSim::TImpl::Wake()
{
    if (WakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(WakeWrite, &byte, 1);
    }
}

bool TDoorStationSim::TImpl::OpenPty()
{
    if (!Pty.Open()) {
        std::lock_guard guard(Lock);
        Error = Pty.ErrorString();
        return false;
    }
    std::lock_guard guard(Lock);
    SlavePath = Pty.SlavePath();
    if (!LinkPath.isEmpty() && !PointLink(LinkPath, SlavePath, Error)) {
        Pty.Close();
        return false;
    }
    return true;
}

void TDoorStationSim::TImpl::StartWorker()
{
    Parser.Reset();
    Pending.reset();
    StopRequested = false;
    Worker = std::thread([this] { Run(); });
    std::lock_guard guard(Lock);
    Plugged = true;
}

void TDoorStationSim::TImpl::StopWorker()
{
    if (Worker.joinable()) {
        StopRequested = true;
        Wake();
        Worker.join();
    }
    Pty.Close();
    std::lock_guard guard(Lock);
    Plugged = false;
}

bool TDoorStationSim::TImpl::Paced() const
{
    std::lock_guard guard(Lock);
    return WireSpeed;
}

void TDoorStationSim::TImpl::Count(int TSimCounters::*counter)
{
    std::lock_guard guard(Lock);
    ++(Counters.*counter);
}

bool TDoorStationSim::TImpl::WriteNow(const char *data, qsizetype size)
{
    const auto giveUp = Clock::now() + StalledWriteLimit;
    while (size > 0) {
        const ssize_t written = ::write(Pty.MasterFd(), data, size_t(size));
        if (written > 0) {
            data += written;
            size -= written;
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // The PC is not reading: wait a little for room, then drop the rest.
        if (Clock::now() >= giveUp || StopRequested)
            return false;
        pollfd out{Pty.MasterFd(), POLLOUT, 0};
        ::poll(&out, 1, 10);
    }
    return true;
}

Clock::time_point TDoorStationSim::TImpl::Write(const QByteArray &bytes, Clock::time_point notBefore)
{
    if (!Paced()) {
        std::this_thread::sleep_until(notBefore);
        WriteNow(bytes.constData(), bytes.size());
        return Clock::now();
    }
    // Half duplex: the station starts after the PC's last byte and after its own; each
    // byte is handed over when it would have fully arrived.
    Clock::time_point byteEnd = std::max({Clock::now(), notBefore, WireFree});
    for (char byte : bytes) {
        byteEnd += ByteTime;
        std::this_thread::sleep_until(byteEnd);
        if (!WriteNow(&byte, 1))
            break;
    }
    WireFree = byteEnd;
    return byteEnd;
}

void TDoorStationSim::TImpl::OnLinkPoll(Clock::time_point ready)
{
    bool silent = false;
    {
        std::lock_guard guard(Lock);
        ++Counters.LinkPolls;
        silent = Faults.Silent;
    }
    if (silent)
        return;
    Write(QByteArray(1, char(LinkAnswerByte)), ready);
    Count(&TSimCounters::LinkAnswers);
}

TSimExchange TDoorStationSim::TImpl::Answer(const TPcFrame &frame, Clock::time_point arrived)
{
    TSimReceivedFrame record{frame.Code, frame.Payload, quint32(ToMs(arrived)), false};
    const bool isPcAck = frame.Code == PcAckCode;
    const bool isCommand = !isPcAck && frame.Code != DeviceAckCode;
    TSimAnswer answer;
    std::lock_guard guard(Lock);
    const TSimFaults faults = Faults;
    if (isPcAck)
        ++Counters.PcAcks;
    bool dropped = faults.Silent || faults.DropAcksAlways;
    if (isCommand && !dropped && Faults.DropAcks > 0) {
        --Faults.DropAcks;
        dropped = true;
    }
    record.Acknowledged = isCommand && !dropped;
    if (record.Acknowledged)
        answer = AnswerCommand(State, frame, {faults.FailWrites, faults.LiftCrossingInfo});
    if (answer.Malformed)
        ++Counters.MalformedPayloads;
    Frames.append(record);
    TSimExchange exchange;
    exchange.Acknowledged = record.Acknowledged;
    if (faults.GarbageBeforeAnswer)
        exchange.Noise = LineNoise();
    if (record.Acknowledged) {
        ++Counters.AcksSent;
        if (answer.Reply) {
            if (faults.ShortReplies)
                answer.Reply->truncate(1);
            else if (faults.OverlongModel && frame.Code == ModelQueryCode)
                *answer.Reply = answer.Reply->left(1) + State.Model
                                + QByteArray(MaxPayload - 1 - State.Model.size(), 'X');
            const quint8 code = faults.WrongCode ? quint8(frame.Code + 1) : frame.Code;
            exchange.ReplyFrame = BuildDeviceFrame(code, *answer.Reply, faults.BadChecksum);
            exchange.ReplyDelayMs = faults.ReplyDelayMs;
            ++Counters.RepliesSent;
        }
    }
    return exchange;
}

void TDoorStationSim::TImpl::OnFrame(const TPcFrame &frame, Clock::time_point arrived,
                                     Clock::time_point ready)
{
    const TSimExchange exchange = Answer(frame, arrived);
    int ackWaitMs = 0;
    {
        std::lock_guard guard(Lock);
        ackWaitMs = ReplyAckWaitMs;
    }
    if (frame.Code == PcAckCode) {
        Pending.reset();
        return;
    }
    if (!exchange.Acknowledged)
        return;
    // A new command supersedes a reply the PC has not acknowledged.
    Pending.reset();
    Write(exchange.Noise + DeviceAckFrame(), ready);
    if (exchange.ReplyFrame.isEmpty())
        return;
    const QByteArray reply = exchange.Noise + exchange.ReplyFrame;
    const Clock::time_point sent = Write(reply, Clock::now() + std::chrono::milliseconds(exchange.ReplyDelayMs));
    Pending = TPendingReply{reply, 1, sent + std::chrono::milliseconds(ackWaitMs)};
}

// The station's trace-record frame.
QByteArray TDoorStationSim::TImpl::TraceFrame(const TSimTraceRecord &record, char paramVer)
{
    QByteArray payload(1, paramVer);
    payload.append(char(record.Status));
    payload.append(char(record.Source));
    payload.append(char(record.Destination));
    payload.append(char(record.Code));
    payload.append(record.Data);
    return BuildDeviceFrame(TraceRecordCode, payload);
}

void TDoorStationSim::TImpl::ReadInput()
{
    char buffer[512];
    const ssize_t got = ::read(Pty.MasterFd(), buffer, sizeof buffer);
    if (got <= 0) {
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            std::this_thread::sleep_for(10ms);
        return;
    }
    bool echo = false;
    {
        std::lock_guard guard(Lock);
        echo = Echo;
    }
    // The adapter hands the PC's bytes back as they leave, before any answer to them.
    if (echo)
        WriteNow(buffer, got);
    const bool paced = Paced();
    for (ssize_t i = 0; i < got; ++i) {
        const Clock::time_point arrived = Clock::now();
        // At wire speed a byte is complete one byte time after it started, and it cannot
        // start before the previous one ended.
        const Clock::time_point ready = paced ? std::max(arrived, WireFree) + ByteTime : arrived;
        if (paced)
            WireFree = ready;
        switch (Parser.Feed(quint8(buffer[i]), ToMs(arrived))) {
        case TPcFrameParser::EEvent::LinkPoll:
            OnLinkPoll(ready);
            break;
        case TPcFrameParser::EEvent::Frame:
            OnFrame(Parser.TakeFrame(), arrived, ready);
            break;
        case TPcFrameParser::EEvent::BadFrame:
            Count(&TSimCounters::BadFrames);
            break;
        case TPcFrameParser::EEvent::None:
            break;
        }
    }
}

// Trace records are not acknowledged by the PC and are never repeated.
void TDoorStationSim::TImpl::SendTraceRecords()
{
    const Clock::time_point now = Clock::now();
    std::deque<TSimTraceRecord> records;
    QByteArray raw;
    char paramVer = '0';
    {
        std::lock_guard guard(Lock);
        records.swap(QueuedRecords);
        raw.swap(QueuedRaw);
        paramVer = State.ParamVer;
        if (Faults.Silent)
            records.clear();
        const bool automatic = State.Tracing && TraceRate > 0 && !Faults.Silent;
        const auto period = automatic ? std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(1.0 / TraceRate))
                                      : Clock::duration::zero();
        if (!automatic) {
            NextTrace = Clock::time_point{};
        } else if (NextTrace == Clock::time_point{}) {
            NextTrace = now + period;
        } else if (now >= NextTrace) {
            // The station calling the monitors in turn; the data bytes sometimes need escaping.
            const int number = AutoRecordNo++;
            QByteArray data;
            data.append(char(number >> 8));
            data.append(char(number & 0xFF));
            records.push_back(TSimTraceRecord{'0', 0x00, quint8(number % 32 + 1), 0x31, data});
            NextTrace = std::max(now, NextTrace + period);
        }
    }
    if (!raw.isEmpty())
        Write(raw, now);
    for (const TSimTraceRecord &record : records) {
        Write(TraceFrame(record, paramVer), now);
        Count(&TSimCounters::TraceRecordsSent);
    }
}

void TDoorStationSim::TImpl::RepeatPendingReply()
{
    if (!Pending || Clock::now() < Pending->Due)
        return;
    bool silent = false;
    int sends = 0;
    int ackWaitMs = 0;
    {
        std::lock_guard guard(Lock);
        silent = Faults.Silent;
        sends = ReplySends;
        ackWaitMs = ReplyAckWaitMs;
    }
    if (silent || Pending->Sends >= sends) {
        Pending.reset();
        return;
    }
    const Clock::time_point sent = Write(Pending->Frame, Clock::now());
    ++Pending->Sends;
    Pending->Due = sent + std::chrono::milliseconds(ackWaitMs);
    Count(&TSimCounters::ReplyRepeats);
}

Clock::time_point TDoorStationSim::TImpl::NextDeadline() const
{
    Clock::time_point deadline = Clock::now() + IdleWake;
    if (Pending)
        deadline = std::min(deadline, Pending->Due);
    if (NextTrace != Clock::time_point{})
        deadline = std::min(deadline, NextTrace);
    return deadline;
}

void TDoorStationSim::TImpl::Run()
{
    while (!StopRequested) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(NextDeadline() - Clock::now());
        pollfd fds[2] = {{Pty.MasterFd(), POLLIN, 0}, {WakeRead, POLLIN, 0}};
        const int ready = ::poll(fds, 2, int(std::max<qint64>(0, wait.count())));
        if (StopRequested)
            break;
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            char drain[64];
            while (::read(WakeRead, drain, sizeof drain) > 0) {
            }
        }
        if (ready > 0 && (fds[0].revents & POLLIN))
            ReadInput();
        else if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR)))
            std::this_thread::sleep_for(10ms);
        SendTraceRecords();
        RepeatPendingReply();
    }
}

TDoorStationSim::TDoorStationSim() : FImpl(std::make_unique<TImpl>()) {}

TDoorStationSim::~TDoorStationSim()
{
    Stop();
}

bool TDoorStationSim::Start(const QString &linkPath)
{
    std::lock_guard control(FImpl->ControlLock);
    {
        std::lock_guard guard(FImpl->Lock);
        if (FImpl->Started) {
            FImpl->Error = QStringLiteral("the simulator is already running");
            return false;
        }
        FImpl->LinkPath = linkPath;
    }
    if (FImpl->WakeRead < 0) {
        std::lock_guard guard(FImpl->Lock);
        FImpl->Error = QStringLiteral("cannot create the wake-up pipe");
        return false;
    }
    if (!FImpl->OpenPty())
        return false;
    {
        std::lock_guard guard(FImpl->Lock);
        FImpl->Started = true;
    }
    FImpl->StartWorker();
    return true;
}

void TDoorStationSim::Stop()
{
    std::lock_guard control(FImpl->ControlLock);
    FImpl->StopWorker();
    std::lock_guard guard(FImpl->Lock);
    if (FImpl->Started)
        RemoveLink(FImpl->LinkPath);
    FImpl->Started = false;
}

bool TDoorStationSim::Unplug()
{
    std::lock_guard control(FImpl->ControlLock);
    if (!IsPlugged())
        return false;
    FImpl->StopWorker();
    // An unplugged adapter's device file goes away. The link stays (so the port number
    // keeps naming this station) but leads nowhere until Replug, so the PC side cannot
    // open another pseudo-terminal that happens to reuse the old number meanwhile.
    if (!FImpl->LinkPath.isEmpty()) {
        QString error;
        PointLink(FImpl->LinkPath, QStringLiteral("/dev/pts/unplugged"), error);
    }
    return true;
}

bool TDoorStationSim::Replug()
{
    std::lock_guard control(FImpl->ControlLock);
    {
        std::lock_guard guard(FImpl->Lock);
        if (!FImpl->Started) {
            FImpl->Error = QStringLiteral("the simulator is not started");
            return false;
        }
    }
    FImpl->StopWorker();
    if (!FImpl->OpenPty())
        return false;
    FImpl->StartWorker();
    return true;
}

TSimExchange TDoorStationSim::ExchangeInProcess(const QByteArray &pcFrame)
{
    TPcFrameParser parser;
    const qint64 now = ToMs(Clock::now());
    for (const char byte : pcFrame) {
        if (parser.Feed(quint8(byte), now) == TPcFrameParser::EEvent::Frame)
            return FImpl->Answer(parser.TakeFrame(), Clock::now());
    }
    std::lock_guard guard(FImpl->Lock);
    ++FImpl->Counters.BadFrames;
    return {};
}

QList<QByteArray> TDoorStationSim::TakeTraceFrames()
{
    std::lock_guard guard(FImpl->Lock);
    QList<QByteArray> frames;
    if (!FImpl->Faults.Silent)
        for (const TSimTraceRecord &record : FImpl->QueuedRecords)
            frames.append(TImpl::TraceFrame(record, FImpl->State.ParamVer));
    FImpl->Counters.TraceRecordsSent += int(frames.size());
    FImpl->QueuedRecords.clear();
    return frames;
}

bool TDoorStationSim::IsRunning() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->Started;
}

bool TDoorStationSim::IsPlugged() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->Started && FImpl->Plugged;
}

QString TDoorStationSim::SlavePath() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->SlavePath;
}

QString TDoorStationSim::LinkPath() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->LinkPath;
}

QString TDoorStationSim::ErrorString() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->Error;
}

TDoorStationState TDoorStationSim::State() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->State;
}

void TDoorStationSim::EditState(const std::function<void(TDoorStationState &)> &edit)
{
    {
        std::lock_guard guard(FImpl->Lock);
        edit(FImpl->State);
    }
    FImpl->Wake();
}

void TDoorStationSim::SetModel(const QByteArray &model)
{
    EditState([&](TDoorStationState &state) { state.Model = model; });
}

void TDoorStationSim::SetParamVer(char paramVer)
{
    EditState([&](TDoorStationState &state) { state.ParamVer = paramVer; });
}

void TDoorStationSim::PresentCard(quint32 cardNo)
{
    EditState([&](TDoorStationState &state) { state.Access.PresentedCard = cardNo; });
}

void TDoorStationSim::SetMonitor(int address, bool online, double standby, double work)
{
    EditState([&](TDoorStationState &state) { state.SetMonitor(address, online, standby, work); });
}

TSimFaults TDoorStationSim::Faults() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->Faults;
}

void TDoorStationSim::SetFaults(const TSimFaults &faults)
{
    std::lock_guard guard(FImpl->Lock);
    FImpl->Faults = faults;
}

void TDoorStationSim::ClearFaults()
{
    SetFaults(TSimFaults());
}

void TDoorStationSim::SetReplyRepeat(int ackWaitMs, int sends)
{
    std::lock_guard guard(FImpl->Lock);
    FImpl->ReplyAckWaitMs = std::max(0, ackWaitMs);
    FImpl->ReplySends = std::max(1, sends);
}

void TDoorStationSim::SetWireSpeed(bool on)
{
    std::lock_guard guard(FImpl->Lock);
    FImpl->WireSpeed = on;
}

void TDoorStationSim::SetEcho(bool on)
{
    std::lock_guard guard(FImpl->Lock);
    FImpl->Echo = on;
}

bool TDoorStationSim::Echo() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->Echo;
}

bool TDoorStationSim::WireSpeed() const
{
    return FImpl->Paced();
}

void TDoorStationSim::SetTraceRate(double recordsPerSecond)
{
    {
        std::lock_guard guard(FImpl->Lock);
        FImpl->TraceRate = std::max(0.0, recordsPerSecond);
    }
    FImpl->Wake();
}

void TDoorStationSim::SendRaw(const QByteArray &bytes)
{
    {
        std::lock_guard guard(FImpl->Lock);
        FImpl->QueuedRaw += bytes;
    }
    FImpl->Wake();
}

void TDoorStationSim::EmitTraceRecord(const TSimTraceRecord &record)
{
    {
        std::lock_guard guard(FImpl->Lock);
        FImpl->QueuedRecords.push_back(record);
    }
    FImpl->Wake();
}

QList<TSimReceivedFrame> TDoorStationSim::ReceivedFrames() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->Frames;
}

TSimCounters TDoorStationSim::Counters() const
{
    std::lock_guard guard(FImpl->Lock);
    return FImpl->Counters;
}

void TDoorStationSim::ClearObservations()
{
    std::lock_guard guard(FImpl->Lock);
    FImpl->Frames.clear();
    FImpl->Counters = TSimCounters();
}

quint32 TDoorStationSim::TickMs()
{
    return quint32(ToMs(Clock::now()));
}
