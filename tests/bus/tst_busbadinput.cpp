// What a misbehaving station or a noisy bus throws at the bus thread, over a real
// pseudo-terminal: each is refused within bounded time (the reader never holds more than one
// frame's bytes), and the next good exchange works.

#include "busthreadfixture.h"

#include "simwire.h"

using namespace BusThreadTest;

namespace {
// Long enough for the bus thread to work off what was thrown at it and find the link again.
constexpr int RecoveryMs = 15000;
}

class TestBusBadInput : public TBusThreadFixture
{
    Q_OBJECT

    // Two link checks in a row with nothing else on the bus: what was thrown is worked off.
    bool BusQuiet()
    {
        const QStringList &log = Log();
        return log.size() >= 4 && log.mid(log.size() - 4) == QStringList({"0A", "0B", "0A", "0B"});
    }

    // Once the bus is quiet, the link is there and a command gets its reply.
    void NextExchangeWorks()
    {
        QUICK_TRY_VERIFY_WITH_TIMEOUT(BusQuiet(), RecoveryMs);
        QVERIFY(FThread->DeviceLinked());
        TCmdExecuteResult result;
        Execute(*InfoRequest(), result);
        QVERIFY(result.ExecuteSucc);
        QVERIFY(dynamic_cast<TDeviceCmd_31_R *>(result.ReturnCmd.get()));
    }

private slots:
    void init() { SetUp(FrequentLinkChecks()); }
    void cleanup() { TearDown(); }

    void burstFromTheStationIsWorkedOff_data()
    {
        QTest::addColumn<QByteArray>("burst");
        QTest::newRow("flood of unasked frames") << DoorSim::FloodFrames(3000);
        QTest::newRow("garbage longer than a frame") << DoorSim::GarbageBytes(300);
        QTest::newRow("long run of garbage") << DoorSim::GarbageBytes(20000);
        QTest::newRow("garbage, then frames") << DoorSim::GarbageBytes(1000) + DoorSim::FloodFrames(100);
    }

    void burstFromTheStationIsWorkedOff()
    {
        QFETCH(QByteArray, burst);
        StartLinked();
        FSim->SendRaw(burst);
        // A command placed meanwhile ends within its own time-out, whatever it ends with.
        TCmdExecuteResult during;
        QVERIFY(TimedExecute(*InfoRequest(), during) < 2000 + 2500);
        QVERIFY(!during.ExecuteSucc || during.ReturnCmd);
        NextExchangeWorks();
    }

    void replyShorterThanItsLayoutIsNoReply()
    {
        StartLinked();
        FSim->SetFaults(TSimFaults{.ShortReplies = true});
        TDeviceCmd_39_S request;
        request.WantReturnData = true;
        request.DoPacking();
        TCmdExecuteResult result;
        Execute(request, result);
        // Delivered, but no reply object: callers take that as a failure.
        QVERIFY(result.ExecuteSucc);
        QVERIFY(!result.ReturnCmd);
        FSim->ClearFaults();
        NextExchangeWorks();
    }

    // Noise on the line before the station's acknowledgement and before its reply is passed
    // over: the command gets its reply on the first send.
    void noiseBeforeTheAnswersIsPassedOver()
    {
        StartLinked();
        FSim->SetFaults(TSimFaults{.GarbageBeforeAnswer = true});
        FSim->ClearObservations();
        TCmdExecuteResult result;
        Execute(*InfoRequest(), result);
        QVERIFY(result.ExecuteSucc);
        QVERIFY(dynamic_cast<TDeviceCmd_31_R *>(result.ReturnCmd.get()));
        QCOMPARE(FramesWithCode(*FSim, 0x31).size(), 1);
        FSim->ClearFaults();
        NextExchangeWorks();
    }

    // A reply later than the wait ends the command as a time-out; the late frame, when it
    // comes, is not taken for the answer to the next command.
    void replyAfterTheTimeOutIsATimeOut()
    {
        StartLinked();
        FSim->SetFaults(TSimFaults{.ReplyDelayMs = 500});
        TCmdExecuteResult late;
        QVERIFY(TimedExecute(*InfoRequest(300), late) < 300 + 2500);
        QVERIFY(!late.ExecuteSucc);
        QVERIFY(late.ExecuteTimeOut);
        FSim->ClearFaults();
        NextExchangeWorks();
    }

    void overlongModelIsNoModel()
    {
        FSim->SetFaults(TSimFaults{.OverlongModel = true});
        StartThread();
        QUICK_TRY_VERIFY(FThread->DeviceLinked());
        QUICK_TRY_VERIFY(!FramesWithCode(*FSim, 0x37).isEmpty());
        WaitForLinkChecks(2);
        QCOMPARE(FReceiver.Replies.size(), size_t(0));
        QVERIFY(FThread->DeviceType().isEmpty());
        NextExchangeWorks();
    }
};

QTEST_GUILESS_MAIN(TestBusBadInput)
#include "tst_busbadinput.moc"
