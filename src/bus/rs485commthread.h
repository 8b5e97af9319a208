#pragma once
// The bus thread: the only code that touches the bus. It keeps the port open, reads and
// acknowledges what the device sends, polls the link every half second, asks a newly
// linked door station for its model, sends the one placed command (see ExecuteCmd) and
// waits for its acknowledgement and reply, and collects trace records while tracing.
// Its state is read and switched from the user-interface thread through atomics and
// small locked copies; no lock is held during port I/O or a sleep.

#include "bus/comportresolver.h"
#include "bus/my485comm.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

enum TRunningState { tsDataTrans, tsSpyMainBus };
enum TWantDataReturnType { wdrNone, wdrCommand, wdrDevType };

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
    // Timing (ms) and limits of the bus.
    static constexpr int LoopPauseMs = 1;
    static constexpr int ErrorPauseMs = 10;
    static constexpr int ReceiveFirstByteWaitMs = 50;
    static constexpr int FrameTimeMs = 500;
    static constexpr quint32 LinkCheckIntervalMs = 500;
    static constexpr int LinkPollAttempts = 5;
    static constexpr int LinkAnswerWaitMs = 50;
    static constexpr int FailedPollPauseMs = 10;
    static constexpr int CommandAckWaitMs = 200;
    static constexpr int DeviceTypeAckWaitMs = 500;
    static constexpr quint32 DefaultReplyWaitMs = 1000;
    static constexpr int MaxSendCount = 3;
    static constexpr quint32 ResendGapMs = 100;
    // While the port is closed: pause per pass, and how often Open is tried again (so a
    // missing or failing adapter neither spins the processor nor hammers the driver).
    static constexpr int ClosedPortPauseMs = 10;
    static constexpr quint32 OpenRetryMs = 200;
    static constexpr quint8 TraceRecordCode = 0x91;

    // portFolder may hold the COMn links (see ResolveComPort).
    explicit TRS485CommThread(const QString &portFolder, QObject *parent = nullptr);
    // Stops the loop and waits for it; the port is closed by then.
    ~TRS485CommThread() override;

    // Take effect at the next Open.
    void SetComPort(int comPort) { FComPort = comPort; }
    int ComPort() const { return FComPort; }
    void SetBaud(int baud) { FBaud = baud; }
    int Baud() const { return FBaud; }

    // Receives a TNewDeviceEvent for every newly linked door station. It must outlive the
    // thread or be reset (nullptr) before it goes.
    void SetNewDeviceReceiver(QObject *receiver);

    bool IsRunning() const { return FIsRunning; }
    TRunningState RunningState() const { return tsDataTrans; }
    bool Connected() const { return FRS485Comm->Opened(); }
    bool DeviceLinked() const { return FDeviceLinked; }
    QString DeviceType() const;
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
    void TryOpen();
    void DoCommunicate();
    void ReceiveData();
    // How long ReceiveData waits for a first byte: the receive wait while anything is under
    // way, otherwise up to the next link check, so an idle bus costs few wake-ups.
    int FirstByteWaitMs();
    void CheckDeviceLink();
    void QueryDeviceType();
    bool CanSendCommand();
    void SendCommand();
    bool PollFailed();
    // Sends one link poll and reads the answer, if any came within the answer wait.
    bool LinkPollAnswered();
    bool WaitAck(int firstByteWaitMs);
    void CheckTimeOut();
    void AddLog(const QByteArray &bytes, quint32 tick = 0);
    void AddTraceRecord(const QByteArray &frame);
    void SetCommandReturn(const QByteArray &frame);
    void SetDeviceTypeReturn(const QByteArray &frame);
    void SetDeviceType(const QString &deviceType);
    void AwaitReply(TWantDataReturnType type, quint8 code, quint32 timeOut);

    // Owned; used by the bus thread only.
    std::unique_ptr<TMy485Comm> FRS485Comm;

    std::atomic<int> FComPort{0};
    std::atomic<int> FBaud{0};
    std::atomic<bool> FIsRunning{false};
    std::atomic<bool> FDeviceLinked{false};
    std::atomic<char> FDeviceParamVer{0};
    std::atomic<bool> FWriteLog{true};
    std::atomic<bool> FTracing{false};
    std::atomic<bool> FDetectDev{true};

    // Guards the texts and the receiver shared with the user-interface thread.
    mutable std::mutex FStateLock;
    QString FDeviceType;
    QString FPortFolder;
    TPortStatus FPortStatus;
    QPointer<QObject> FNewDeviceReceiver;

    // The bus thread's own state.
    quint32 FLastLinkCheckTick = 0;
    quint32 FLastOpenTick = 0;
    bool FOpenTried = false;
    bool FIsNewDeviceLink = false;
    TWantDataReturnType FWantDataReturnType = wdrNone;
    quint8 FWantDataReturnCode = 0;
    quint32 FReadReturnCmdStartTime = 0;
    quint32 FCmdExecuteTimeOut = 0;
    // CommandId of the command last taken from the slot.
    quint64 FSentCommandId = 0;
};
