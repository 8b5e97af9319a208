// The rules of a command's life on the bus and the command slot's hand-over between the
// two threads, without a bus thread: each report reaches only the command it is about.

#include "bus/buschannel.h"
#include "bus/commandrules.h"
#include "support/testclocks.h"

#include <QTest>

#include <memory>

namespace {
// Default timing; the rows below rely on its values, such as three sends, a resend gap of 100 ms
// and a reply wait of 1000 ms when none is given.
const TBusTiming Timing;
const QByteArray Frame = QByteArray::fromHex("0231303130C403");
// The slot passes both through as bytes: Frame comes back from TakeForSend and Reply as the
// result.
const QByteArray Reply = QByteArray::fromHex("02313031304403");
}

class TestCommandSlot : public QObject
{
    Q_OBJECT

    std::shared_ptr<TManualBusClock> FClock;
    // A fresh channel per test from init, holding the slot, wake, log and trace records on the
    // manual clock.
    std::unique_ptr<TBusChannel> FBus;

    TCommandSlot &Slot() { return FBus->Slot(); }
    TCommandCacheState SlotState() const { return FBus->Slot().Snapshot().CacheState; }
    QByteArray SlotResult() const { return FBus->Slot().Snapshot().ResultStr; }
    // Places a command as Execute does.
    quint64 Place(const QByteArray &frame, qint32 timeout, bool wantReturn)
    {
        return Slot().Place(frame, timeout, wantReturn).CommandId;
    }

private slots:
    // An empty slot on a clock that stands still.
    void init()
    {
        // Time moves only through Advance, so gaps and time-outs are checked to the millisecond.
        FClock = std::make_shared<TManualBusClock>();
        FBus = std::make_unique<TBusChannel>(Timing, FClock);
    }

    // tryCount is the number of sends already made: the first send ignores the gap, later ones
    // need 100 ms since the last, and after three no send is left.
    void sendsAndResendGap_data()
    {
        QTest::addColumn<int>("tryCount");
        QTest::addColumn<int>("msSinceLastSend");
        QTest::addColumn<bool>("sendsLeft");
        QTest::addColumn<bool>("gapKept");
        QTest::addColumn<bool>("ackedOnLastSend");
        QTest::newRow("first send") << 0 << 0 << true << true << false;
        QTest::newRow("resend too soon") << 1 << 99 << true << false << false;
        QTest::newRow("resend after the gap") << 1 << 100 << true << true << false;
        QTest::newRow("third send") << 2 << 250 << true << true << false;
        QTest::newRow("all sends used") << 3 << 500 << false << true << true;
    }
    void sendsAndResendGap()
    {
        QFETCH(int, tryCount);
        QFETCH(int, msSinceLastSend);
        QFETCH(bool, sendsLeft);
        QFETCH(bool, gapKept);
        QFETCH(bool, ackedOnLastSend);
        QCOMPARE(SendsLeft(Timing, tryCount), sendsLeft);
        QCOMPARE(ResendGapKept(Timing, tryCount, quint32(msSinceLastSend)), gapKept);
        // tryCount here counts the send that was acknowledged.
        QCOMPARE(AcknowledgedOnLastSend(Timing, tryCount), ackedOnLastSend);
    }

    void timeOutLenBeforeAndAfterTheSend_data()
    {
        QTest::addColumn<int>("timeOutLen");
        QTest::addColumn<int>("tryCount");
        QTest::addColumn<int>("msSincePlaced");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<int>("replyWaitMs");
        // A time-out of 0 or less expires one millisecond after placing if still unsent and waits
        // 1000 ms for a reply; a positive one expires only past its length, and a command with
        // every send used expires at once.
        QTest::newRow("0, at once") << 0 << 0 << 0 << false << 1000;
        QTest::newRow("0, a millisecond later") << 0 << 0 << 1 << true << 1000;
        QTest::newRow("2000, at its end") << 2000 << 0 << 2000 << false << 2000;
        QTest::newRow("2000, beyond") << 2000 << 0 << 2001 << true << 2000;
        QTest::newRow("no send left") << 5000 << 3 << 0 << true << 5000;
        QTest::newRow("negative") << -5 << 0 << 1 << true << 1000;
    }
    void timeOutLenBeforeAndAfterTheSend()
    {
        QFETCH(int, timeOutLen);
        QFETCH(int, tryCount);
        QFETCH(int, msSincePlaced);
        QFETCH(bool, expired);
        QFETCH(int, replyWaitMs);
        QCOMPARE(PlacedCommandExpired(Timing, timeOutLen, tryCount, quint32(msSincePlaced)), expired);
        QCOMPARE(ReplyWaitMs(Timing, timeOutLen), quint32(replyWaitMs));
        // The wait is over from its length on: 999 of 1000 ms is not over, 1000 is.
        QVERIFY(!ReplyWaitOver(quint32(replyWaitMs) - 1, quint32(replyWaitMs)));
        QVERIFY(ReplyWaitOver(quint32(replyWaitMs), quint32(replyWaitMs)));
    }

    void aCommandIsSentAtMostThreeTimesWithTheGapBetween()
    {
        const quint64 id = Place(Frame, 2000, false);
        // Each round takes the command as due, marks it Sending with TryCount equal to the send
        // number, returns it unacknowledged to Placed, and then holds it back for exactly the
        // resend gap.
        for (int send = 1; send <= Timing.MaxSendCount; ++send) {
            const TSlotLook look = Slot().Look();
            QCOMPARE(look.CommandId, id);
            QVERIFY(look.DueForSend);
            const std::optional<TTakenCommand> taken = Slot().TakeForSend();
            QVERIFY(taken);
            QCOMPARE(taken->CommandId, id);
            QCOMPARE(taken->Frame, Frame);
            QCOMPARE(taken->TryCount, send);
            QCOMPARE(SlotState(), ccsSending);
            QVERIFY(!Slot().TakeForSend()); // taken once only
            Slot().ReturnUnacknowledged(id);
            QCOMPARE(SlotState(), ccsPlaced);
            QVERIFY(!Slot().Look().DueForSend); // the gap starts now
            FClock->Advance(Timing.ResendGapMs - 1);
            QVERIFY(!Slot().Look().DueForSend);
            FClock->Advance(1);
        }
        // After the last send no further send is due even though a full gap has passed; only
        // ExpirePlaced ends it, as a time-out.
        QVERIFY(!Slot().Look().DueForSend);
        Slot().ExpirePlaced(id);
        QCOMPARE(SlotState(), ccsTimeOut);
    }

    void completionsReachTheirCommandOnly()
    {
        const quint64 first = Place(Frame, 2000, true);
        QVERIFY(Slot().TakeForSend());
        // Execute gave up and placed the next command before the first one's reply came.
        const quint64 second = Place(Frame, 2000, true);
        // Placing the second command replaced the first, so every report below that names the
        // first leaves the slot Placed with no result.
        QVERIFY(!Slot().IsCurrent(first));
        Slot().Complete(first, Reply);
        Slot().TimeOut(first);
        Slot().ReturnUnacknowledged(first);
        QCOMPARE(SlotState(), ccsPlaced);
        QVERIFY(SlotResult().isEmpty());

        QVERIFY(Slot().TakeForSend());
        Slot().Complete(second, Reply);
        QCOMPARE(SlotState(), ccsReturn);
        QCOMPARE(SlotResult(), Reply);
        // A second report about a finished command changes nothing.
        Slot().TimeOut(second);
        QCOMPARE(SlotState(), ccsReturn);
    }

    void aPlacedCommandExpiresOnlyOnceTheThreadLookedAtIt()
    {
        // The id Look reports before anything is placed must not expire the command placed after
        // it, even with that command's 0 ms time-out passed.
        const quint64 looked = Slot().Look().CommandId;
        const quint64 placed = Place(Frame, 0, true);
        FClock->Advance(5);
        Slot().ExpirePlaced(looked);
        QCOMPARE(SlotState(), ccsPlaced);
        QCOMPARE(Slot().Look().CommandId, placed);
        Slot().ExpirePlaced(placed);
        QCOMPARE(SlotState(), ccsTimeOut);
        // An expired command keeps no result and can no longer be taken for sending.
        QVERIFY(SlotResult().isEmpty());
        QVERIFY(!Slot().TakeForSend());
    }

    void aCommandWithinItsTimeOutDoesNotExpire()
    {
        const quint64 placed = Place(Frame, 2000, false);
        // Exactly at its 2000 ms the command still counts as within its time-out.
        FClock->Advance(2000);
        Slot().ExpirePlaced(placed);
        QCOMPARE(SlotState(), ccsPlaced);
        QVERIFY(Slot().CommandPending());
        QVERIFY(Slot().TakeForSend());
        // CommandPending stays true while the command is being sent and turns false once it
        // completes, even with an empty reply.
        QVERIFY(Slot().CommandPending());
        Slot().Complete(placed, QByteArray());
        QCOMPARE(SlotState(), ccsReturn);
        QVERIFY(!Slot().CommandPending());
    }

    // Two buses side by side share nothing: a command, log line or trace record of one
    // never shows on the other, and placing a command wakes only its own bus thread.
    void twoBusesShareNothing()
    {
        // The second channel shares the clock only.
        TBusChannel other(Timing, FClock);
        Place(Frame, 2000, true);
        // Only the bus the command was placed on has its wake set.
        QVERIFY(FBus->Wake().Consume());
        QVERIFY(!other.Wake().Consume());
        QCOMPARE(other.Slot().Snapshot().CacheState, ccsNone);
        QVERIFY(!other.Slot().TakeForSend());

        FBus->Log().Append(QStringLiteral("1:   0A"));
        FBus->TraceRecords().Append(std::make_unique<TDeviceCmd_91_R>());
        QVERIFY(other.Log().Take().isEmpty());
        QVERIFY(other.TraceRecords().Empty());
        QCOMPARE(FBus->Log().Take(), QStringList({QStringLiteral("1:   0A")}));
        QCOMPARE(FBus->TraceRecords().Take().size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestCommandSlot)
#include "tst_commandslot.moc"
