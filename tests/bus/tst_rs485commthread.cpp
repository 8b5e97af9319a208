// The bus thread against the simulated door station on a real pseudo-terminal, driven
// through ExecuteCmd as the workbench drives it.

#include "bus/busdevicelink.h"
#include "bus/buslog.h"
#include "bus/commandcache.h"
#include "bus/executecmd.h"
#include "bus/newdeviceevent.h"
#include "bus/rs485commthread.h"
#include "bus/tracerecords.h"
#include "protocol/devicecmds.h"

#include "doorstationsim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <memory>
#include <vector>

namespace {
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

std::unique_ptr<TDeviceCmd_31_S> InfoRequest(qint32 timeOutLen = 2000)
{
    auto cmd = std::make_unique<TDeviceCmd_31_S>();
    cmd->WantReturnData = true;
    cmd->TimeOutLen = timeOutLen;
    cmd->DoPacking();
    return cmd;
}

std::unique_ptr<TDeviceCmd_30_S> ParameterWrite()
{
    auto cmd = std::make_unique<TDeviceCmd_30_S>();
    cmd->MonTime = 30;
    cmd->WaitTime = 40;
    cmd->TalkTime = 120;
    cmd->UnlockTime = 3;
    cmd->DoPacking();
    return cmd;
}

QList<TSimReceivedFrame> FramesWithCode(const TDoorStationSim &sim, quint8 code)
{
    QList<TSimReceivedFrame> frames;
    for (const TSimReceivedFrame &frame : sim.ReceivedFrames())
        if (frame.Code == code)
            frames << frame;
    return frames;
}

bool PendingTraceRecordsEmpty()
{
    std::lock_guard guard(TraceLock);
    return TraceRecords.empty();
}

qint64 TimedExecute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result)
{
    QElapsedTimer timer;
    timer.start();
    ExecuteCmd(cmd, result);
    return timer.elapsed();
}

// The hexadecimal part of each log line, checking the line's form on the way.
QStringList LoggedBytes(const QStringList &lines)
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

// Runs ExecuteCmd on a thread of its own, so the test can watch the bus thread meanwhile.
std::future<TCmdExecuteResult> ExecuteAside(std::unique_ptr<TBaseDeviceCmd> cmd)
{
    return std::async(std::launch::async, [cmd = std::move(cmd)] {
        TCmdExecuteResult result;
        ExecuteCmd(*cmd, result);
        return result;
    });
}
}

class TestRS485CommThread : public QObject
{
    Q_OBJECT

    QTemporaryDir FPortFolder;
    std::unique_ptr<TDoorStationSim> FSim;
    std::unique_ptr<TRS485CommThread> FThread;
    TNewDeviceReceiver FReceiver;
    QStringList FLog; // the bytes of the log lines taken so far

    void StartThread(int comPort = 1)
    {
        FThread = std::make_unique<TRS485CommThread>(FPortFolder.path());
        FThread->SetComPort(comPort);
        FThread->SetBaud(9615);
        FThread->SetNewDeviceReceiver(&FReceiver);
        FThread->start();
    }

    // Linked, and the model query of the new link is over (our acknowledgement of the
    // model reply included, so it does not count later).
    void StartLinked()
    {
        StartThread();
        QTRY_VERIFY(FThread->DeviceLinked());
        QTRY_COMPARE(FReceiver.Replies.size(), size_t(1));
        QTRY_VERIFY(FSim->Counters().PcAcks >= 1);
        FSim->ClearObservations();
        TakeLogLines();
        FLog.clear();
    }

    // Every log line so far, gathered across takes.
    const QStringList &Log()
    {
        FLog += LoggedBytes(TakeLogLines());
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
        QTRY_VERIFY(FSim->Counters().LinkPolls >= polls + count);
    }

private slots:
    void init()
    {
        FSim = std::make_unique<TDoorStationSim>();
        QVERIFY2(FSim->Start(QDir(FPortFolder.path()).filePath("COM1")), qPrintable(FSim->ErrorString()));
        FReceiver.Replies.clear();
        TakeLogLines();
        ClearTraceRecords();
    }

    void cleanup()
    {
        FThread.reset();
        FSim.reset();
    }

    void newLinkQueriesTheModelOnceAndAnnouncesTheDevice()
    {
        StartThread();
        QTRY_VERIFY(FThread->Connected());
        QTRY_VERIFY(FThread->DeviceLinked());
        QTRY_COMPARE(FReceiver.Replies.size(), size_t(1));
        QCOMPARE(FReceiver.Replies.front()->Modal, QString("VQL27X"));
        QCOMPARE(FThread->DeviceType(), QString("VQL27X"));
        QCOMPARE(FThread->DeviceParamVer(), '1');

        // Later link checks find the same device: no second query, no second message.
        WaitForLinkChecks(2);
        QCOMPARE(FramesWithCode(*FSim, 0x37).size(), 1);
        QCOMPARE(FReceiver.Replies.size(), size_t(1));
        QTRY_COMPARE(FThread->State(), TBusState::Idle);
    }

    // A model reply that never comes (the station answers with another code) is waited for
    // once, in its own state; the model is not asked again while the link lasts.
    void modelReplyThatNeverComesIsNotAskedAgain()
    {
        FSim->SetFaults({.WrongCode = true});
        StartThread();
        QTRY_COMPARE(FThread->State(), TBusState::ModelQuery);
        QTRY_COMPARE(FThread->State(), TBusState::Idle);
        WaitForLinkChecks(2);
        QCOMPARE(FramesWithCode(*FSim, 0x37).size(), 1);
        QVERIFY(FReceiver.Replies.empty());
        QVERIFY(FThread->DeviceLinked());
        QVERIFY(FThread->DeviceType().isEmpty());
    }

    // The states that last are seen from outside while they last, and the thread is idle
    // again afterwards.
    void lastingStatesAreVisible_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("dropAcks");
        QTest::addColumn<TBusState>("state");
        QTest::newRow("link check of a silent bus") << true << false << TBusState::LinkPoll;
        QTest::newRow("acknowledgement that does not come") << false << true << TBusState::WaitingAck;
        QTest::newRow("reply with another code") << false << false << TBusState::WaitingReply;
    }
    void lastingStatesAreVisible()
    {
        QFETCH(bool, silent);
        QFETCH(bool, dropAcks);
        QFETCH(TBusState, state);
        if (silent) {
            FSim->SetFaults({.Silent = true});
            StartThread();
            QTRY_COMPARE(FThread->State(), state);
            QTRY_COMPARE(FThread->State(), TBusState::Idle);
            return;
        }
        StartLinked();
        FSim->SetFaults({.DropAcksAlways = dropAcks, .WrongCode = !dropAcks});
        std::future<TCmdExecuteResult> execution = ExecuteAside(InfoRequest(1000));
        QTRY_COMPARE(FThread->State(), state);
        QVERIFY(execution.get().ExecuteTimeOut);
        QTRY_COMPARE(FThread->State(), TBusState::Idle);
    }

    void replyComesBackInWireOrder()
    {
        StartLinked();
        TCmdExecuteResult result;
        QVERIFY(TimedExecute(*InfoRequest(), result) < 2000);
        QVERIFY(result.ExecuteSucc);
        QVERIFY(!result.ExecuteTimeOut);
        auto *info = dynamic_cast<TDeviceCmd_31_R *>(result.ReturnCmd.get());
        QVERIFY(info);
        QCOMPARE(info->Modal, QString("VQL27X"));

        // Poll and answer, the request, the station's ACK, its reply, our ACK.
        QStringList bytes = LoggedBytes(TakeLogLines());
        const qsizetype request = bytes.indexOf("0231303130C403");
        QVERIFY2(request >= 2, qPrintable(bytes.join(' ')));
        QCOMPARE(bytes.mid(request - 2, 3), QStringList({"0A", "0B", "0231303130C403"}));
        QCOMPARE(bytes.value(request + 1), QString("02B0303130" "4303"));
        QVERIFY(bytes.value(request + 2).startsWith("0231"));
        QCOMPARE(bytes.value(request + 3), QString("02B1303130" "4403"));
        QCOMPARE(FSim->Counters().ReplyRepeats, 0);
    }

    void acknowledgedCommandWithoutReplySucceeds()
    {
        StartLinked();
        TCmdExecuteResult result;
        // Done at the acknowledgement, not at a time-out.
        QVERIFY(TimedExecute(*ParameterWrite(), result) < 2000);
        QVERIFY(result.ExecuteSucc);
        QVERIFY(!result.ReturnCmd);
        QCOMPARE(FramesWithCode(*FSim, 0x30).size(), 1);
        QCOMPARE(FSim->State().Basic.TalkTime, 120);
    }

    void unacknowledgedCommandIsSentThreeTimesThenTimesOut()
    {
        StartLinked();
        FSim->SetFaults({.DropAcksAlways = true});
        TCmdExecuteResult result;
        ExecuteCmd(*ParameterWrite(), result);
        QVERIFY(result.ExecuteTimeOut);
        QVERIFY(!result.ExecuteSucc);
        const QList<TSimReceivedFrame> sends = FramesWithCode(*FSim, 0x30);
        QCOMPARE(sends.size(), 3);
        QVERIFY(sends[1].Tick - sends[0].Tick >= 100);
        QVERIFY(sends[2].Tick - sends[1].Tick >= 100);
    }

    void replyWithAnotherCodeDoesNotComplete()
    {
        StartLinked();
        FSim->SetFaults({.WrongCode = true});
        TCmdExecuteResult result;
        QVERIFY(TimedExecute(*InfoRequest(400), result) >= 400);
        QVERIFY(result.ExecuteTimeOut);
        QVERIFY(!result.ReturnCmd);
        // Acknowledged on the wire all the same.
        QVERIFY(FSim->Counters().PcAcks >= 1);
    }

    void deviceFrameWhoseChecksumCrossesTheLiftGetsThrough()
    {
        StartLinked();
        FSim->SetFaults({.LiftCrossingInfo = true});
        TCmdExecuteResult result;
        ExecuteCmd(*InfoRequest(), result);
        QVERIFY(result.ExecuteSucc);
        QVERIFY(dynamic_cast<TDeviceCmd_31_R *>(result.ReturnCmd.get()));
        QCOMPARE(FSim->Counters().ReplyRepeats, 0);
    }

    // A silent device never answers the poll, so the command is never sent: the thread
    // times it out after TimeOutLen (at its first look for 0), before ExecuteCmd's own limit.
    void silentDeviceTimesOutAfterTheCommandTimeout_data()
    {
        QTest::addColumn<int>("timeOutLen");
        QTest::addColumn<int>("atLeastMs");
        QTest::addColumn<int>("belowMs");
        QTest::newRow("default") << 2000 << 1990 << 4000;
        QTest::newRow("zero") << 0 << 0 << 1500;
    }
    void silentDeviceTimesOutAfterTheCommandTimeout()
    {
        QFETCH(int, timeOutLen);
        QFETCH(int, atLeastMs);
        QFETCH(int, belowMs);
        FSim->SetFaults({.Silent = true});
        StartThread();
        QTRY_VERIFY(FThread->Connected());
        TCmdExecuteResult result;
        const qint64 elapsed = TimedExecute(*InfoRequest(timeOutLen), result);
        QVERIFY(result.ExecuteTimeOut);
        QVERIFY2(elapsed >= atLeastMs && elapsed < belowMs, qPrintable(QString::number(elapsed)));
        QVERIFY(FramesWithCode(*FSim, 0x31).isEmpty());
        QVERIFY(!FThread->DeviceLinked());
    }

    void missingPortTimesOutAndReportsWhy()
    {
        StartThread(2); // no COM2 link
        TCmdExecuteResult result;
        ExecuteCmd(*InfoRequest(300), result);
        QVERIFY(result.ExecuteTimeOut);
        QVERIFY(!FThread->Connected());
        QTRY_COMPARE(FThread->PortStatus().Failure, TPortFailure::NoDevice);
    }

    void zeroTimeOutLenWaitsTheDefaultForItsReply()
    {
        StartLinked();
        FSim->SetFaults({.WrongCode = true});
        TCmdExecuteResult result;
        // A linked thread takes the command before it looks at its time-out, whatever it
        // was doing when the command was placed.
        const qint64 elapsed = TimedExecute(*InfoRequest(0), result);
        QVERIFY(result.ExecuteTimeOut);
        QCOMPARE(FramesWithCode(*FSim, 0x31).size(), 1);
        QVERIFY2(elapsed >= 1000, qPrintable(QString::number(elapsed)));
    }

    void traceRecordsOnlyWhileTracing()
    {
        StartLinked();
        const TSimTraceRecord record{'1', 0x00, 0x05, 0x31, QByteArray("\x01\x02", 2)};
        // Not tracing: the record is read (the thread logs it and goes on) and dropped.
        FSim->EmitTraceRecord(record);
        QTRY_VERIFY(FSim->Counters().TraceRecordsSent == 1);
        QTRY_VERIFY(LoggedAndPassed("0291"));
        QVERIFY(TakeTraceRecords().empty());

        FThread->SetTracing(true);
        FSim->EmitTraceRecord(record);
        QTRY_VERIFY(!PendingTraceRecordsEmpty());
        // A link check begun before tracing was switched on is over by now.
        const int polls = FSim->Counters().LinkPolls;
        const TTraceRecordList records = TakeTraceRecords();
        QCOMPARE(records.size(), size_t(1));
        QCOMPARE(records.front()->DestAddr, QString("05"));
        QCOMPARE(FSim->Counters().PcAcks, 0); // trace records are never acknowledged
        // No link check while tracing, over two link-check intervals.
        QVERIFY(!QTest::qWaitFor([&] { return FSim->Counters().LinkPolls != polls; },
                                 2 * int(BusTiming::LinkCheckIntervalMs)));
        QVERIFY(FThread->DeviceLinked());
    }

    // A lost port forgets the link. Whatever answers once the adapter is back is a new link:
    // its model is asked again and announced again, so another station behind the same
    // adapter is never taken for the old one.
    void replugIsANewLink_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<bool>("rightModel");
        QTest::newRow("same station") << QByteArray("VQL27X") << '1' << true;
        QTest::newRow("another station") << QByteArray("VQL27A") << '0' << false;
    }
    void replugIsANewLink()
    {
        QFETCH(QByteArray, model);
        QFETCH(char, paramVer);
        QFETCH(bool, rightModel);
        StartLinked();
        TBusDeviceLink link;
        link.SetThread(FThread.get());
        QVERIFY(link.DeviceLinked());

        QVERIFY(FSim->Unplug());
        QTRY_VERIFY(!FThread->Connected() && !FThread->DeviceLinked());
        QVERIFY(FThread->DeviceType().isEmpty());
        QCOMPARE(FThread->DeviceParamVer(), '\0');
        QVERIFY(!link.DeviceLinked());
        TCmdExecuteResult result;
        ExecuteCmd(*InfoRequest(200), result);
        QVERIFY(result.ExecuteTimeOut);

        FSim->SetModel(model);
        FSim->SetParamVer(paramVer);
        QVERIFY(FSim->Replug());
        QTRY_VERIFY(FThread->Connected());
        QTRY_COMPARE(FReceiver.Replies.size(), size_t(2));
        QCOMPARE(FReceiver.Replies.back()->Modal, QString::fromLatin1(model));
        QCOMPARE(FThread->DeviceType(), QString::fromLatin1(model));
        QCOMPARE(FThread->DeviceParamVer(), paramVer);
        QCOMPARE(FramesWithCode(*FSim, 0x37).size(), 1);
        QVERIFY(FThread->DeviceLinked());
        QCOMPARE(link.DeviceLinked(), rightModel);

        ExecuteCmd(*InfoRequest(), result);
        QVERIFY(result.ExecuteSucc);
        auto *info = dynamic_cast<TDeviceCmd_31_R *>(result.ReturnCmd.get());
        QVERIFY(info);
        QCOMPARE(info->Modal, QString::fromLatin1(model));
    }

    void executeCmdReturnsOnItsOwnWithoutABusThread()
    {
        FSim.reset();
        TCmdExecuteResult result;
        QVERIFY(TimedExecute(*InfoRequest(0), result) >= 2000);
        QVERIFY(result.ExecuteTimeOut);
        QVERIFY(!result.ExecuteSucc);
        std::lock_guard guard(CacheLock);
        QCOMPARE(CommandCache.CacheState, ccsNone);
    }
};

QTEST_GUILESS_MAIN(TestRS485CommThread)
#include "tst_rs485commthread.moc"
