#pragma once
// What the bus thread's tests share: the simulated door station on a real pseudo-terminal,
// a bus thread on it behind its device link, a stand-in for the main window, and readers
// of the log. The bus runs on a clock the test may speed up once only time-outs are left
// to wait for; elapsed times are read on that clock.

#include "bus/busdevicelink.h"
#include "bus/newdeviceevent.h"
#include "bus/rs485commthread.h"
#include "protocol/devicecmds.h"
#include "support/quickwait.h"
#include "support/testclocks.h"
#include "support/testtimings.h"

#include "doorstationsim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace BusThreadTest {
// Stands in for the main window: keeps every new-device reply it is sent.
class TNewDeviceReceiver : public QObject
{
public:
    std::vector<std::unique_ptr<TDeviceCmd_37_R>> Replies;

    bool event(QEvent *event) override
    {
        if (event->type() != TNewDeviceEvent::EventType)
            return QObject::event(event);
        Replies.push_back(static_cast<TNewDeviceEvent *>(event)->TakeReply());
        return true;
    }
};

inline std::unique_ptr<TDeviceCmd_31_S> InfoRequest(qint32 timeOutLen = 2000)
{
    auto cmd = std::make_unique<TDeviceCmd_31_S>();
    cmd->WantReturnData = true;
    cmd->TimeOutLen = timeOutLen;
    cmd->DoPacking();
    return cmd;
}

inline std::unique_ptr<TDeviceCmd_30_S> ParameterWrite()
{
    auto cmd = std::make_unique<TDeviceCmd_30_S>();
    cmd->MonTime = 30;
    cmd->WaitTime = 40;
    cmd->TalkTime = 120;
    cmd->UnlockTime = 3;
    cmd->DoPacking();
    return cmd;
}

inline QList<TSimReceivedFrame> FramesWithCode(const TDoorStationSim &sim, quint8 code)
{
    QList<TSimReceivedFrame> frames;
    for (const TSimReceivedFrame &frame : sim.ReceivedFrames())
        if (frame.Code == code)
            frames << frame;
    return frames;
}

// The hexadecimal part of each log line, checking the line's form on the way.
inline QStringList LoggedBytes(const QStringList &lines)
{
    static const QRegularExpression form(QStringLiteral("^\\d+:   ([0-9A-F]+)$"));
    QStringList bytes;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = form.match(line);
        if (!match.hasMatch())
            return {QStringLiteral("malformed line: ") + line};
        bytes << match.captured(1);
    }
    return bytes;
}

// Each test class derives from it and calls SetUp and TearDown from init and cleanup.
class TBusThreadFixture : public QObject
{
protected:
    QTemporaryDir FPortFolder;
    std::unique_ptr<TDoorStationSim> FSim;
    std::shared_ptr<TRateBusClock> FClock;
    std::unique_ptr<TBusDeviceLink> FLink;
    std::unique_ptr<TRS485CommThread> FThread;
    TNewDeviceReceiver FReceiver;
    QStringList FLog; // the bytes of the log lines taken so far

    void StartThread(int comPort = 1)
    {
        FThread = std::make_unique<TRS485CommThread>(FPortFolder.path(), FLink->Channel());
        FThread->SetComPort(comPort);
        FThread->SetBaud(9615);
        FThread->SetNewDeviceReceiver(&FReceiver);
        FLink->SetThread(FThread.get());
        FThread->start();
    }

    void Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result) { FLink->Execute(cmd, result); }
    // Executes and tells how long it took, in ms of the bus's clock.
    qint64 TimedExecute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result)
    {
        const quint32 start = FClock->Now();
        FLink->Execute(cmd, result);
        return qint64(FClock->Since(start));
    }
    // Executes on a thread of its own, so the test can watch the bus thread meanwhile.
    std::future<TCmdExecuteResult> ExecuteAside(std::unique_ptr<TBaseDeviceCmd> cmd)
    {
        return std::async(std::launch::async, [link = FLink.get(), cmd = std::move(cmd)] {
            TCmdExecuteResult result;
            link->Execute(*cmd, result);
            return result;
        });
    }
    // Executes aside; once onlyTimeOutsLeft holds (the command is out and nothing but its
    // wait is left), the bus's clock runs rate times faster until Execute returns. Sets
    // elapsedMs to how long it took, in ms of the bus's clock.
    void TimedExecuteSpedUp(std::unique_ptr<TBaseDeviceCmd> cmd, const std::function<bool()> &onlyTimeOutsLeft,
                            TCmdExecuteResult &result, qint64 &elapsedMs, double rate = 20)
    {
        const quint32 start = FClock->Now();
        std::future<TCmdExecuteResult> execution = ExecuteAside(std::move(cmd));
        const bool sped = QuickWaitFor(onlyTimeOutsLeft);
        if (sped)
            FClock->SetRate(rate);
        result = execution.get();
        FClock->SetRate(1);
        elapsedMs = qint64(FClock->Since(start));
        QVERIFY(sped);
    }
    bool PendingTraceRecordsEmpty() const { return FLink->Channel()->TraceRecords().Empty(); }

    // Linked, and the model query of the new link is over (our acknowledgement of the
    // model reply included, so it does not count later).
    void StartLinked()
    {
        StartThread();
        QUICK_TRY_VERIFY(FThread->DeviceLinked());
        QUICK_TRY_COMPARE(FReceiver.Replies.size(), size_t(1));
        QUICK_TRY_VERIFY(FSim->Counters().PcAcks >= 1);
        FSim->ClearObservations();
        FLink->TakeLogLines();
        FLog.clear();
    }

    // Every log line so far, gathered across takes.
    const QStringList &Log()
    {
        FLog += LoggedBytes(FLink->TakeLogLines());
        return FLog;
    }
    // A logged exchange starting with these bytes is over: the thread logged more after it.
    bool LoggedAndPassed(const QString &startHex)
    {
        const QStringList &log = Log();
        for (qsizetype i = 0; i + 1 < log.size(); ++i)
            if (log[i].startsWith(startHex))
                return true;
        return false;
    }
    // Waits for the given number of further link checks (each one poll while linked).
    void WaitForLinkChecks(int count)
    {
        const int polls = FSim->Counters().LinkPolls;
        QUICK_TRY_VERIFY(FSim->Counters().LinkPolls >= polls + count);
    }

    // A fresh bus on the given timing, its clock at real speed.
    void SetUp(const TBusTiming &timing = TBusTiming())
    {
        FSim = std::make_unique<TDoorStationSim>();
        QVERIFY2(FSim->Start(QDir(FPortFolder.path()).filePath("COM1")), qPrintable(FSim->ErrorString()));
        // Under ThreadSanitizer a busy machine may hold the bus thread up for a few hundred ms:
        // the station waits longer for the acknowledgement of its reply before it repeats it.
        if (UnderThreadSanitizer)
            FSim->SetReplyRepeat(5 * TDoorStationSim::DefaultReplyAckWaitMs, TDoorStationSim::DefaultReplySends);
        FClock = std::make_shared<TRateBusClock>();
        FLink = std::make_unique<TBusDeviceLink>(timing, FClock);
        FReceiver.Replies.clear();
        FLog.clear();
    }

    void TearDown()
    {
        if (FLink)
            FLink->SetThread(nullptr);
        FThread.reset();
        FLink.reset();
        FSim.reset();
    }
};

} // namespace BusThreadTest
