#pragma once
// The bus thread: the only code that touches the bus. It keeps the port open, reads and
// acknowledges what the device sends, polls the link every half second, asks a newly
// linked door station for its model, sends the one placed command (see TCommandSlot) and
// waits for its acknowledgement and reply, and collects trace records while tracing.
//
// What it does is one explicit state (TBusState), written by the bus thread alone. What it
// shares with the user-interface side is its bus's channel (TBusChannel, owned by the
// device link): apart from the hand-over queues of log lines and trace records, the only
// thing both threads write is the command slot, where the link places a command and the
// bus thread completes it. It reads its timing and the time from the channel too. The link state, the model and the port status are written by
// the bus thread and read by anyone; the switches (Tracing, DetectDev, WriteLog) are
// written by the user-interface thread and read here. No lock is held during port I/O or
// a sleep.

#include "bus/buschannel.h"
#include "bus/busport.h"
#include "bus/busportchoice.h"
#include "bus/busstate.h"
#include "bus/comportresolver.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

// What the port number resolved to and why the port could not be opened, for the settings.
struct TPortStatus
{
    TComPortTarget Target;
    TPortFailure Failure = TPortFailure::None;
    QString ErrorText;
};

class TRS485CommThread : public QThread
{
public:
    static constexpr quint8 TraceRecordCode = 0x91;

    // portFolder may hold the COMn links (see ResolveComPort). channel is the bus this
    // thread carries (TBusDeviceLink::Channel()).
    TRS485CommThread(const QString &portFolder, std::shared_ptr<TBusChannel> channel, QObject *parent = nullptr);
    // Stops the loop and waits for it; the port is closed by then.
    ~TRS485CommThread() override;

    // Take effect at the next Open. SetPort may change the kind of port (serial or
    // network) only before the thread starts; SetComPort chooses COMn.
    void SetPort(const TBusPortChoice &choice);
    void SetComPort(int comPort) { SetPort(ComPortChoice(comPort)); }
    TBusPortChoice Port() const;
    // The port number while a serial port by number is chosen, else 0.
    int ComPort() const;
    void SetBaud(int baud) { FBaud = baud; }
    int Baud() const { return FBaud; }

    // Receives a TNewDeviceEvent for every newly linked door station. It must outlive the
    // thread or be reset (nullptr) before it goes.
    void SetNewDeviceReceiver(QObject *receiver);

    TBusChannel &Channel() const { return *FChannel; }

    bool IsRunning() const { return FIsRunning; }
    TBusState State() const { return FState; }
    bool Connected() const { return FRS485Comm->Opened(); }
    // The last link check got the link answer. A lost port forgets the link: whatever
    // answers once the port is back is a new link, whose model is asked again.
    bool DeviceLinked() const { return FDeviceLinked; }
    QString DeviceType() const;
    // The adapter echoes what the PC sends (seen as the link poll read back before its
    // answer); the echo of each frame sent is skipped then. Forgotten with the port.
    bool EchoDetected() const { return FEchoDetected; }
    char DeviceParamVer() const { return FDeviceParamVer; }
    TPortStatus PortStatus() const;

    bool WriteLog() const { return FWriteLog; }
    void SetWriteLog(bool on) { FWriteLog = on; }
    bool Tracing() const { return FTracing; }
    void SetTracing(bool on) { FTracing = on; }
    bool DetectDev() const { return FDetectDev; }
    void SetDetectDev(bool on) { FDetectDev = on; }

    // Asks the loop to end after its current pass; does not wait.
    void Terminate();

protected:
    void run() override;

private:
    void SetState(TBusState state) { FState = state; }
    void TryOpen();
    // The port was open and is lost: forget the link and the model.
    void ForgetLink();
    void ForgetModel();
    void DoCommunicate();

    void ReceiveData();
    // An accepted frame: acknowledged unless it is an acknowledgement or a trace record,
    // then a trace record, the awaited reply or dropped.
    void HandleFrame(const QByteArray &frame);
    // What every accepted frame gets: the PC acknowledgement unless it is an
    // acknowledgement or a trace record; a trace record is kept. True when it may be the
    // awaited reply.
    bool TakeInFrame(const QByteArray &frame);
    // How long ReceiveData waits for a first byte: the receive wait while anything is under
    // way, otherwise up to the next link check, so an idle bus costs few wake-ups.
    int FirstByteWaitMs();
    void AddTraceRecord(const QByteArray &frame);
    void SetDeviceTypeReturn(const QByteArray &frame);
    void SetDeviceType(const QString &deviceType);

    // Not tracing, nothing under way, detection on, more than LinkCheckIntervalMs since the
    // last link check, send or model query.
    bool LinkCheckDue() const;
    void CheckDeviceLink();
    // Sends one link poll and reads the answer, if any came within the answer wait. Frames
    // the station sends before its answer are taken in and the answer awaited after them.
    bool LinkPollAnswered();
    bool PollFailed();
    // Writes bytes and logs them; with an echoing adapter, reads their echo back off the bus.
    void Send(const QByteArray &bytes);
    void SkipEcho(const QByteArray &sent);
    void NoteEcho(bool echoed);

    // A new link's model is still to be asked, detection is on and nothing is under way.
    bool ModelQueryDue() const;
    void QueryDeviceType();

    void SendCommand();
    // Reads the station's acknowledgement of the sent frame within the wait (see
    // AnswerWaitLeftMs); noise and frames before it are passed over. A refusal is none.
    bool WaitAck(int firstByteWaitMs, const QByteArray &sent);
    void AwaitReply(TBusState state, quint8 code, quint32 replyWaitMs);

    void CheckTimeOut();
    void AddLog(const QByteArray &bytes, TBusLogDirection direction, quint32 tick = 0);
    void Pause(int ms);
    quint32 Now() const { return FChannel->Clock().Now(); }
    quint32 Since(quint32 tick) const { return FChannel->Clock().Since(tick); }

    const std::shared_ptr<TBusChannel> FChannel;
    const TBusTiming &FTiming;
    TCommandSlot &FSlot;
    // Owned; used by the bus thread only (apart from Opened()).
    std::unique_ptr<TBusPort> FRS485Comm;

    std::atomic<int> FBaud{0};
    std::atomic<bool> FIsRunning{false};
    std::atomic<TBusState> FState{TBusState::Idle};
    std::atomic<bool> FDeviceLinked{false};
    std::atomic<bool> FEchoDetected{false};
    std::atomic<char> FDeviceParamVer{0};
    std::atomic<bool> FWriteLog{true};
    std::atomic<bool> FTracing{false};
    std::atomic<bool> FDetectDev{true};

    // Guards the texts and the receiver shared with the user-interface thread.
    mutable std::mutex FStateLock;
    QString FDeviceType;
    QString FPortFolder;
    TBusPortChoice FPortChoice;
    TPortStatus FPortStatus;
    QPointer<QObject> FNewDeviceReceiver;

    // The bus thread's own state.
    quint32 FLastLinkCheckTick = 0;
    quint32 FLastOpenTick = 0;
    bool FOpenTried = false;
    bool FPortWasOpen = false;
    bool FIsNewDeviceLink = false;
    // The awaited reply (in WaitingReply and ModelQuery): its code, when the wait began and
    // how long it may last.
    quint8 FWantDataReturnCode = 0;
    quint32 FReadReturnCmdStartTime = 0;
    quint32 FCmdExecuteTimeOut = 0;
    // CommandId of the command last taken from the slot, and of the command the current
    // pass looked at for its send decision.
    quint64 FSentCommandId = 0;
    quint64 FLookedAtCommandId = 0;
};
