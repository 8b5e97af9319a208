// Commands while the door station streams trace records, over a real pseudo-terminal at
// wire speed: the stop command and a plain command get through the first time, no record
// is lost on the way, and the link holds.

#include "busthreadfixture.h"

#include "bus/commandrules.h"

#include "workbench/operations/bustrace.h"

using namespace BusThreadTest;

namespace {
constexpr int Cycles = 10;

// Records to see arriving before a command goes out: it meets a running stream, and (as
// after a trace of any length) a link check is due by then. The first may come at once and
// each further one a period later, so the records of one interval and two more take
// longer than the interval.
size_t RecordsBeforeCommand(double recordsPerSecond)
{
    return size_t(recordsPerSecond * FrequentLinkChecks().LinkCheckIntervalMs / 1000.0) + 2;
}

// The station numbers its records 0, 1, 2, ... in their two data bytes.
int RecordNumber(const TDeviceCmd_91_R &record)
{
    bool ok = false;
    const int number = record.TransData.toInt(&ok, 16);
    return ok ? number : -1;
}
}

class TestBusTrace : public TBusThreadFixture
{
    Q_OBJECT

    TTraceRecordList FRecords; // taken so far

    void Collect()
    {
        for (std::unique_ptr<TDeviceCmd_91_R> &record : FLink->TakeTraceRecords())
            FRecords.push_back(std::move(record));
    }
    // Waits until this many more records came through the bus thread from now on.
    void WaitForRecords(size_t count)
    {
        Collect();
        const size_t wanted = FRecords.size() + count;
        QUICK_TRY_VERIFY((Collect(), FRecords.size() >= wanted));
    }

    void StartStreaming(double recordsPerSecond)
    {
        FSim->SetWireSpeed(true);
        FSim->SetTraceRate(recordsPerSecond);
        StartLinked();
    }

    // The bus log so far, for a failure message.
    QByteArray LogTail()
    {
        return Log().mid(qMax<qsizetype>(0, Log().size() - 40)).join(' ').toLatin1();
    }

    // The link held all along: no link check lost it, so the model was never asked again.
    void LinkHeld()
    {
        QVERIFY(FThread->DeviceLinked());
        QCOMPARE(FReceiver.Replies.size(), size_t(1));
        QCOMPARE(FramesWithCode(*FSim, 0x37).size(), 0);
    }

private slots:
    void init() { SetUp(FrequentLinkChecks()); }
    void cleanup()
    {
        FRecords.clear();
        TearDown();
    }

    // The rule behind both waits: an answer held up by frames is still waited for, within
    // a bound.
    void answerWaitStartsAfreshAfterWhatCameFirst_data()
    {
        QTest::addColumn<quint32>("answerWaitMs");
        QTest::addColumn<quint32>("msSinceAsked");
        QTest::addColumn<quint32>("msSinceCame");
        QTest::addColumn<quint32>("leftMs");
        const TBusTiming timing;
        const quint32 bound = timing.LinkAnswerWaitMs + timing.AnswerBehindFramesMs;
        QTest::newRow("just asked") << 50u << 0u << 0u << 50u;
        QTest::newRow("nothing came, wait nearly over") << 50u << 49u << 49u << 1u;
        QTest::newRow("nothing came, wait over") << 50u << 50u << 50u << 0u;
        QTest::newRow("a frame came: afresh") << 50u << 45u << 5u << 45u;
        QTest::newRow("a frame came, then nothing") << 50u << 120u << 50u << 0u;
        QTest::newRow("frames up to near the bound") << 50u << bound - 10 << 5u << 10u;
        QTest::newRow("frames up to the bound") << 50u << bound << 0u << 0u;
        QTest::newRow("acknowledgement behind a frame") << 200u << 230u << 30u << 170u;
    }
    void answerWaitStartsAfreshAfterWhatCameFirst()
    {
        QFETCH(quint32, answerWaitMs);
        QFETCH(quint32, msSinceAsked);
        QFETCH(quint32, msSinceCame);
        QFETCH(quint32, leftMs);
        QCOMPARE(AnswerWaitLeftMs(TBusTiming(), answerWaitMs, msSinceAsked, msSinceCame), leftMs);
    }

    void streamRates_data()
    {
        QTest::addColumn<double>("recordsPerSecond");
        QTest::newRow("20 a second") << 20.0;
        QTest::newRow("50 a second") << 50.0;
    }

    void firstStopStopsTheTrace_data() { streamRates_data(); }
    void firstStopStopsTheTrace()
    {
        QFETCH(double, recordsPerSecond);
        StartStreaming(recordsPerSecond);
        TBusTrace trace(*FLink);
        int failedFirstStops = 0;
        for (int cycle = 0; cycle < Cycles; ++cycle) {
            trace.Start();
            QVERIFY(FSim->State().Tracing);
            WaitForRecords(RecordsBeforeCommand(recordsPerSecond));
            if (!trace.Stop()) {
                ++failedFirstStops;
                qWarning("cycle %d: first stop failed (linked: %d); bus log: %s", cycle,
                         int(FThread->DeviceLinked()), LogTail().constData());
                // Stopped all the same, so the next cycle starts clean.
                QVERIFY(trace.Stop() || trace.Stop());
            }
            QCOMPARE(trace.State(), TTraceState::Idle);
            QVERIFY(!FSim->State().Tracing);
            QVERIFY(!FThread->Tracing());
        }
        QCOMPARE(failedFirstStops, 0);
        // Each stop went out once and was acknowledged at once.
        QCOMPARE(FramesWithCode(*FSim, 0x92).size(), Cycles);
        LinkHeld();
    }

    // A command with a reply, sent into the stream, gets its reply the first time, and the
    // records that arrive around it all reach the trace list, in order, unacknowledged.
    void commandDuringTraceGetsItsReply_data() { streamRates_data(); }
    void commandDuringTraceGetsItsReply()
    {
        QFETCH(double, recordsPerSecond);
        StartStreaming(recordsPerSecond);
        TBusTrace trace(*FLink);
        trace.Start();
        for (int cycle = 0; cycle < Cycles; ++cycle) {
            WaitForRecords(RecordsBeforeCommand(recordsPerSecond));
            TCmdExecuteResult result;
            Execute(*InfoRequest(), result);
            QVERIFY2(result.ExecuteSucc, LogTail().constData());
            QVERIFY(dynamic_cast<TDeviceCmd_31_R *>(result.ReturnCmd.get()));
        }
        QCOMPARE(FramesWithCode(*FSim, 0x31).size(), Cycles);
        QCOMPARE(FSim->Counters().ReplyRepeats, 0);
        QUICK_TRY_COMPARE(FSim->Counters().PcAcks, Cycles); // the replies', none for a record

        // The stream ends (the station stays in trace mode): every record it sent after the
        // first one collected arrives, in order. (One sent before the PC's tracing was on
        // is rightly dropped.)
        FSim->SetTraceRate(0);
        QUICK_TRY_VERIFY((Collect(), RecordNumber(*FRecords.back()) == FSim->Counters().TraceRecordsSent - 1));
        const int firstNumber = RecordNumber(*FRecords.front());
        for (size_t i = 0; i < FRecords.size(); ++i)
            QCOMPARE(RecordNumber(*FRecords[i]), firstNumber + int(i));
        QVERIFY(trace.Stop());
        LinkHeld();
    }
};

QTEST_GUILESS_MAIN(TestBusTrace)
#include "tst_bustrace.moc"
