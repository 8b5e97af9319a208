// The bus thread finding the simulated door station on a real pseudo-terminal: link checks,
// the model query, its states, trace records, and a re-plugged adapter.

#include "busthreadfixture.h"

using namespace BusThreadTest;

class TestBusLink : public TBusThreadFixture
{
    Q_OBJECT

private slots:
    // Link checks come quicker here; the interval's own test runs on the station's timing.
    void init() { SetUp(FrequentLinkChecks()); }
    void cleanup() { TearDown(); }

    void newLinkQueriesTheModelOnceAndAnnouncesTheDevice()
    {
        StartThread();
        QUICK_TRY_VERIFY(FThread->Connected());
        QUICK_TRY_VERIFY(FThread->DeviceLinked());
        QUICK_TRY_COMPARE(FReceiver.Replies.size(), size_t(1));
        QCOMPARE(FReceiver.Replies.front()->Modal, QString("VQL27X"));
        QCOMPARE(FThread->DeviceType(), QString("VQL27X"));
        QCOMPARE(FThread->DeviceParamVer(), '1');

        // Later link checks find the same device: no second query, no second message.
        WaitForLinkChecks(2);
        QCOMPARE(FramesWithCode(*FSim, 0x37).size(), 1);
        QCOMPARE(FReceiver.Replies.size(), size_t(1));
        QUICK_TRY_COMPARE(FThread->State(), TBusState::Idle);
    }

    // On the station's own timing an idle link is checked a little more than every half
    // second: the gap between two polls is the interval after the last check's answer.
    void idleLinkIsCheckedEveryHalfSecond()
    {
        TearDown();
        SetUp(TBusTiming());
        StartLinked();
        // The first poll of each link check: a check polls again at once when an answer is
        // late (as on a loaded machine), which is no new check.
        static const QRegularExpression logLine(QStringLiteral("^(\\d+):   (0A|0B)$"));
        QList<quint32> checkTicks;
        bool answered = true;
        QVERIFY(QuickWaitFor([&] {
            for (const QString &line : FLink->TakeLogLines()) {
                const QRegularExpressionMatch match = logLine.match(line);
                if (!match.hasMatch())
                    continue;
                const bool poll = match.captured(2) == QStringLiteral("0A");
                if (poll && answered)
                    checkTicks << match.captured(1).toUInt();
                answered = !poll;
            }
            return checkTicks.size() >= 3;
        }));
        const quint32 interval = TBusTiming().LinkCheckIntervalMs;
        QCOMPARE(FLink->Channel()->Timing().LinkCheckIntervalMs, interval);
        for (qsizetype i = 1; i < checkTicks.size(); ++i) {
            const quint32 gap = checkTicks[i] - checkTicks[i - 1];
            QVERIFY2(gap > interval && gap < interval + 400, qPrintable(QString::number(gap)));
        }
    }

    // A model reply that never comes (the station answers with another code) is waited for
    // once, in its own state; the model is not asked again while the link lasts.
    void modelReplyThatNeverComesIsNotAskedAgain()
    {
        // A shorter wait for the model's reply: it is waited out all the same.
        TBusTiming timing = FrequentLinkChecks();
        timing.DefaultReplyWaitMs = 300;
        TearDown();
        SetUp(timing);
        FSim->SetFaults({.WrongCode = true});
        StartThread();
        QUICK_TRY_COMPARE(FThread->State(), TBusState::ModelQuery);
        QUICK_TRY_COMPARE(FThread->State(), TBusState::Idle);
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
            QUICK_TRY_COMPARE(FThread->State(), state);
            QUICK_TRY_COMPARE(FThread->State(), TBusState::Idle);
            return;
        }
        StartLinked();
        FSim->SetFaults({.DropAcksAlways = dropAcks, .WrongCode = !dropAcks});
        std::future<TCmdExecuteResult> execution = ExecuteAside(InfoRequest(400));
        QUICK_TRY_COMPARE(FThread->State(), state);
        QVERIFY(execution.get().ExecuteTimeOut);
        QUICK_TRY_COMPARE(FThread->State(), TBusState::Idle);
    }

    void traceRecordsOnlyWhileTracing()
    {
        StartLinked();
        const TSimTraceRecord record{'1', 0x00, 0x05, 0x31, QByteArray("\x01\x02", 2)};
        // Not tracing: the record is read (the thread logs it and goes on) and dropped.
        FSim->EmitTraceRecord(record);
        QUICK_TRY_VERIFY(FSim->Counters().TraceRecordsSent == 1);
        QUICK_TRY_VERIFY(LoggedAndPassed("0291"));
        QVERIFY(FLink->TakeTraceRecords().empty());

        FThread->SetTracing(true);
        FSim->EmitTraceRecord(record);
        QUICK_TRY_VERIFY(!PendingTraceRecordsEmpty());
        // A link check begun before tracing was switched on is over by now.
        const int polls = FSim->Counters().LinkPolls;
        const TTraceRecordList records = FLink->TakeTraceRecords();
        QCOMPARE(records.size(), size_t(1));
        QCOMPARE(records.front()->DestAddr, QString("05"));
        QCOMPARE(FSim->Counters().PcAcks, 0); // trace records are never acknowledged
        // No link check while tracing, over five link-check intervals.
        QVERIFY(!QTest::qWaitFor([&] { return FSim->Counters().LinkPolls != polls; },
                                 5 * int(FLink->Channel()->Timing().LinkCheckIntervalMs)));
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
        const TDeviceLink &link = *FLink;
        QVERIFY(link.DeviceLinked());

        QVERIFY(FSim->Unplug());
        QUICK_TRY_VERIFY(!FThread->Connected() && !FThread->DeviceLinked());
        QVERIFY(FThread->DeviceType().isEmpty());
        QCOMPARE(FThread->DeviceParamVer(), '\0');
        QVERIFY(!link.DeviceLinked());
        TCmdExecuteResult result;
        Execute(*InfoRequest(200), result);
        QVERIFY(result.ExecuteTimeOut);

        FSim->SetModel(model);
        FSim->SetParamVer(paramVer);
        QVERIFY(FSim->Replug());
        QUICK_TRY_VERIFY(FThread->Connected());
        QUICK_TRY_COMPARE(FReceiver.Replies.size(), size_t(2));
        QCOMPARE(FReceiver.Replies.back()->Modal, QString::fromLatin1(model));
        QCOMPARE(FThread->DeviceType(), QString::fromLatin1(model));
        QCOMPARE(FThread->DeviceParamVer(), paramVer);
        QCOMPARE(FramesWithCode(*FSim, 0x37).size(), 1);
        QVERIFY(FThread->DeviceLinked());
        QCOMPARE(link.DeviceLinked(), rightModel);

        Execute(*InfoRequest(), result);
        QVERIFY(result.ExecuteSucc);
        auto *info = dynamic_cast<TDeviceCmd_31_R *>(result.ReturnCmd.get());
        QVERIFY(info);
        QCOMPARE(info->Modal, QString::fromLatin1(model));
    }
};

QTEST_GUILESS_MAIN(TestBusLink)
#include "tst_buslink.moc"
