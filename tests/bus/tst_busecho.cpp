// An RS485 adapter that echoes every byte the PC sends, over a real pseudo-terminal: the bus
// thread recognises the echo at the link poll, skips the echo of each frame it sends, and
// finds, asks and commands the station as without echo.

#include "busthreadfixture.h"

using namespace BusThreadTest;

class TestBusEcho : public TBusThreadFixture
{
    Q_OBJECT

private slots:
    void init() { SetUp(AckTolerantTiming()); }
    void cleanup() { TearDown(); }

    void everyExchangeWorks_data()
    {
        QTest::addColumn<bool>("echo");
        QTest::newRow("adapter echoes") << true;
        QTest::newRow("no echo") << false;
    }

    void everyExchangeWorks()
    {
        QFETCH(bool, echo);
        FSim->SetEcho(echo);
        FSim->EditState([](DoorSim::TDoorStationState &state) { state.Basic.MonTime = 10; });
        StartThread();
        // Link found and the model asked once.
        QUICK_TRY_VERIFY(FThread->DeviceLinked());
        QUICK_TRY_COMPARE(FReceiver.Replies.size(), size_t(1));
        QCOMPARE(FReceiver.Replies.front()->Modal, QString("VQL27X"));
        QCOMPARE(FThread->EchoDetected(), echo);
        QCOMPARE(FramesWithCode(*FSim, 0x37).size(), 1);

        TCmdExecuteResult read;
        Execute(*InfoRequest(), read);
        QVERIFY(read.ExecuteSucc);
        QVERIFY(dynamic_cast<TDeviceCmd_31_R *>(read.ReturnCmd.get()));

        TCmdExecuteResult write;
        Execute(*ParameterWrite(), write);
        QVERIFY(write.ExecuteSucc);
        QCOMPARE(FSim->State().Basic.MonTime, 30);

        // Each command went out once, and every reply was acknowledged the first time.
        QCOMPARE(FramesWithCode(*FSim, 0x31).size(), 1);
        QCOMPARE(FramesWithCode(*FSim, 0x30).size(), 1);
        QCOMPARE(FSim->Counters().ReplyRepeats, 0);
        QCOMPARE(FSim->Counters().BadFrames, 0);

        const QStringList lines = FLink->TakeLogLines();
        const qsizetype notes = lines.filter(QString::fromUtf16(EchoDetectedNote)).size();
        QCOMPARE(notes, echo ? 1 : 0);
    }

    void echoAppearingOnALinkIsFoundAtTheNextPoll()
    {
        StartLinked();
        QVERIFY(!FThread->EchoDetected());
        FSim->SetEcho(true);
        QUICK_TRY_VERIFY(FThread->EchoDetected());
        QVERIFY(FThread->DeviceLinked());
        TCmdExecuteResult read;
        Execute(*InfoRequest(), read);
        QVERIFY(read.ExecuteSucc);
        QVERIFY(read.ReturnCmd);

        FSim->SetEcho(false);
        QUICK_TRY_VERIFY(!FThread->EchoDetected());
        Execute(*InfoRequest(), read);
        QVERIFY(read.ExecuteSucc);
        QVERIFY(read.ReturnCmd);
        // The link was never lost, so the model was not asked again.
        QCOMPARE(FReceiver.Replies.size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestBusEcho)
#include "tst_busecho.moc"
