#pragma once
// A VQL27X door station on a pseudo-terminal, for tests, benchmarks and manual runs.
// It answers the link poll, acknowledges every correct frame, answers each command with
// its reply layout and keeps what is written so that it reads back. Faults can be
// switched on to test the PC's side. Every public method is thread-safe; the station
// runs in its own thread and needs no event loop.

#include "simstate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct TSimFaults
{
    int DropAcks = 0;             // the next N command frames go unanswered (as if lost)
    bool DropAcksAlways = false;  // every command frame goes unanswered
    bool WrongCode = false;       // replies carry the request's code + 1
    bool BadChecksum = false;     // replies carry a wrong checksum
    bool Silent = false;          // neither link answers nor any frame
    bool FailWrites = false;      // success-code replies (C2 to C7, C9) say "0"; nothing changes
    // The device-information reply carries voltage bytes that need escaping, and its
    // checksum over the escaped bytes is exactly 0x30: over the unescaped bytes the sum
    // falls below the 0x30 lift.
    bool LiftCrossingInfo = false;
    bool ShortReplies = false;    // replies carry the parameter-version byte only
    bool OverlongModel = false;   // the model reply's text runs on to a 255-byte payload
    bool GarbageBeforeAnswer = false; // line noise before every acknowledgement and reply
    int ReplyDelayMs = 0;         // replies come this long after the acknowledgement
};

struct TSimReceivedFrame
{
    quint8 Code = 0;
    QByteArray Payload; // unescaped
    quint32 Tick = 0;   // TDoorStationSim::TickMs() when its last byte arrived
    bool Acknowledged = false;
};

struct TSimCounters
{
    int LinkPolls = 0;
    int LinkAnswers = 0;
    int AcksSent = 0;
    int RepliesSent = 0;   // first sends of replies
    int ReplyRepeats = 0;  // repeats of unacknowledged replies
    int PcAcks = 0;        // 02 B1 .. frames received
    int TraceRecordsSent = 0;
    int BadFrames = 0;     // broken frames, wrong checksums
    int MalformedPayloads = 0; // correct frames whose payload did not fit their command
};

struct TSimTraceRecord
{
    quint8 Status = '0';
    quint8 Source = 0x00;
    quint8 Destination = 0x01;
    quint8 Code = 0x31;
    QByteArray Data;
};

// What the station does with one frame from the PC.
struct TSimExchange
{
    bool Acknowledged = false;
    QByteArray ReplyFrame; // the reply's bytes as the station sends them; empty when none
    int ReplyDelayMs = 0;  // how long after the acknowledgement they go out
    QByteArray Noise;      // line noise the station's line carries before the acknowledgement
                           // and before the reply
};

class TDoorStationSim
{
public:
    // A reply not acknowledged with 02 B1 .. within ackWaitMs is sent again, up to sends
    // times in all (by default 200 ms and 3 sends).
    static constexpr int DefaultReplyAckWaitMs = 200;
    static constexpr int DefaultReplySends = 3;

    TDoorStationSim();
    ~TDoorStationSim();
    TDoorStationSim(const TDoorStationSim &) = delete;
    TDoorStationSim &operator=(const TDoorStationSim &) = delete;

    // Creates the pty and starts answering; with linkPath, a symbolic link to the slave
    // device is made there (an old link is replaced; any other file is left alone and
    // the start fails). False with ErrorString when it cannot start.
    bool Start(const QString &linkPath = QString());
    // Stops, closes the pty and removes the link.
    void Stop();
    bool IsRunning() const;
    QString SlavePath() const;
    QString LinkPath() const;
    QString ErrorString() const;

    // Unplug closes the pty so that the PC sees a hang-up, and the link then leads
    // nowhere; Replug makes a new pty and re-points the link. The station keeps its state
    // across both.
    bool Unplug();
    bool Replug();
    bool IsPlugged() const;

    // The station's memory: a copy, or changed in place under the simulator's lock.
    DoorSim::TDoorStationState State() const;
    void EditState(const std::function<void(DoorSim::TDoorStationState &)> &edit);
    void SetModel(const QByteArray &model);
    void SetParamVer(char paramVer);
    // Card held to the reader: what C8 returns until C9 forgets it.
    void PresentCard(quint32 cardNo);
    // Monitor at address 1..32 with its voltages as the PC's diagnose shows them.
    void SetMonitor(int address, bool online, double standby = 0, double work = 0);

    TSimFaults Faults() const;
    void SetFaults(const TSimFaults &faults);
    void ClearFaults();

    void SetReplyRepeat(int ackWaitMs, int sends);

    // Paces the output at 9615 baud 8N1 (about 1.04 ms a byte) and takes the input as
    // arriving no faster.
    void SetWireSpeed(bool on);
    bool WireSpeed() const;

    // Echoes every byte from the PC back at once, as many USB-RS485 adapters do (the PC
    // then reads its own bytes before the station's answer). Not in ExchangeInProcess.
    void SetEcho(bool on);
    bool Echo() const;

    // Trace records sent on their own while tracing (after 90, until 92); 0 sends none.
    void SetTraceRate(double recordsPerSecond);
    // Sends one trace record at once, whether or not the station is tracing.
    void EmitTraceRecord(const TSimTraceRecord &record);
    // Sends these bytes at once, as they are: garbage, a flood of frames, a broken frame.
    void SendRaw(const QByteArray &bytes);

    // Answers one frame from the PC (its bytes as sent) in the caller's thread, without the
    // pty and without timing: the frame is recorded, faults apply and the state changes
    // as on the wire. For the in-process device link; the station need not be started.
    TSimExchange ExchangeInProcess(const QByteArray &pcFrame);
    // The trace records queued by EmitTraceRecord, as the station's frames; taken.
    QList<QByteArray> TakeTraceFrames();

    QList<TSimReceivedFrame> ReceivedFrames() const;
    TSimCounters Counters() const;
    void ClearObservations();

    // The milliseconds clock of the frame ticks (monotonic, 32-bit).
    static quint32 TickMs();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
