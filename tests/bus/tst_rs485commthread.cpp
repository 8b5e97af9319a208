// The bus thread carrying commands to the simulated door station on a real pseudo-terminal,
// driven through the device link as the workbench drives it: wire order, acknowledgements, resends
// and time-outs.

#include "busthreadfixture.h"

using namespace BusThreadTest;

class TestRS485CommThread : public TBusThreadFixture
{
    Q_OBJECT

    // The station's reply came and was acknowledged: a reply that does not complete the
    // command leaves only its wait.
    bool ReplyAcknowledged() const { return FSim->Counters().RepliesSent >= 1 && FSim->Counters().PcAcks >= 1; }

private slots:
    // The station's waits for every answer; only its listening before the link is short.
    void init() { SetUp(QuickLinkTiming()); }
    void cleanup() { TearDown(); }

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
        QStringList bytes = LoggedBytes(FLink->TakeLogLines());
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
        Execute(*ParameterWrite(), result);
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
        qint64 elapsed = 0;
        TimedExecuteSpedUp(InfoRequest(400), [this] { return ReplyAcknowledged(); }, result, elapsed);
        QVERIFY2(elapsed >= 400, qPrintable(QString::number(elapsed)));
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
        Execute(*InfoRequest(), result);
        QVERIFY(result.ExecuteSucc);
        QVERIFY(dynamic_cast<TDeviceCmd_31_R *>(result.ReturnCmd.get()));
        QCOMPARE(FSim->Counters().ReplyRepeats, 0);
    }

    // A silent device never answers the poll, so the command is never sent: the thread
    // times it out after TimeOutLen (at its first look for 0), before Execute's own limit.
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
        QUICK_TRY_VERIFY(FThread->Connected());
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
        Execute(*InfoRequest(300), result);
        QVERIFY(result.ExecuteTimeOut);
        QVERIFY(!FThread->Connected());
        QUICK_TRY_COMPARE(FThread->PortStatus().Failure, TPortFailure::NoDevice);
    }

    void zeroTimeOutLenWaitsTheDefaultForItsReply()
    {
        StartLinked();
        FSim->SetFaults({.WrongCode = true});
        TCmdExecuteResult result;
        // A linked thread takes the command before it looks at its time-out, whatever it
        // was doing when the command was placed.
        qint64 elapsed = 0;
        TimedExecuteSpedUp(InfoRequest(0), [this] { return ReplyAcknowledged(); }, result, elapsed);
        QVERIFY(result.ExecuteTimeOut);
        QCOMPARE(FramesWithCode(*FSim, 0x31).size(), 1);
        QVERIFY2(elapsed >= 1000, qPrintable(QString::number(elapsed)));
    }

    // Its own limit counts on the bus's clock: a fast one makes the wait short.
    void executeCmdReturnsOnItsOwnWithoutABusThread()
    {
        FSim.reset();
        FClock->SetRate(20);
        TCmdExecuteResult result;
        QVERIFY(TimedExecute(*InfoRequest(0), result) >= 2000);
        QVERIFY(result.ExecuteTimeOut);
        QVERIFY(!result.ExecuteSucc);
        QCOMPARE(FLink->Channel()->Slot().Snapshot().CacheState, ccsNone);
    }
};

QTEST_GUILESS_MAIN(TestRS485CommThread)
#include "tst_rs485commthread.moc"
