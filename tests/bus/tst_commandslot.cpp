// The rules of a command's life on the bus and the command slot's hand-over between the
// two threads, without a bus thread: each report reaches only the command it is about.

#include "bus/bustiming.h"
#include "bus/commandcache.h"
#include "bus/commandrules.h"
#include "core/tickcount.h"

#include <QTest>

namespace {
// Places a command as ExecuteCmd does, as if placed the given time ago.
quint64 Place(const QByteArray &frame, qint32 timeout, bool wantReturn, quint32 msAgo = 0)
{
    const quint64 id = PlaceCommand(frame, timeout, wantReturn).CommandId;
    std::lock_guard guard(CacheLock);
    CommandCache.PlaceTick -= msAgo;
    return id;
}

TCommandChaceState SlotState()
{
    std::lock_guard guard(CacheLock);
    return CommandCache.CacheState;
}

QByteArray SlotResult()
{
    std::lock_guard guard(CacheLock);
    return CommandCache.ResultStr;
}

void SetSendTickAgo(quint32 msAgo)
{
    std::lock_guard guard(CacheLock);
    CommandCache.SendTick = GetTickCount() - msAgo;
}

const QByteArray Frame = QByteArray::fromHex("0231303130C403");
const QByteArray Reply = QByteArray::fromHex("02313031304403");
}

class TestCommandSlot : public QObject
{
    Q_OBJECT

private slots:
    // An empty slot; the command ids go on counting as they do in the program.
    void init()
    {
        std::lock_guard guard(CacheLock);
        const quint64 lastId = CommandCache.CommandId;
        CommandCache = TCommandCache();
        CommandCache.CommandId = lastId;
    }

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
        QCOMPARE(SendsLeft(tryCount), sendsLeft);
        QCOMPARE(ResendGapKept(tryCount, quint32(msSinceLastSend)), gapKept);
        // tryCount here counts the send that was acknowledged.
        QCOMPARE(AcknowledgedOnLastSend(tryCount), ackedOnLastSend);
    }

    void timeOutLenBeforeAndAfterTheSend_data()
    {
        QTest::addColumn<int>("timeOutLen");
        QTest::addColumn<int>("tryCount");
        QTest::addColumn<int>("msSincePlaced");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<int>("replyWaitMs");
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
        QCOMPARE(PlacedCommandExpired(timeOutLen, tryCount, quint32(msSincePlaced)), expired);
        QCOMPARE(ReplyWaitMs(timeOutLen), quint32(replyWaitMs));
        QVERIFY(!ReplyWaitOver(quint32(replyWaitMs) - 1, quint32(replyWaitMs)));
        QVERIFY(ReplyWaitOver(quint32(replyWaitMs), quint32(replyWaitMs)));
    }

    void aCommandIsSentAtMostThreeTimesWithTheGapBetween()
    {
        const quint64 id = Place(Frame, 2000, false);
        for (int send = 1; send <= BusTiming::MaxSendCount; ++send) {
            const TSlotLook look = LookAtSlot();
            QCOMPARE(look.CommandId, id);
            QVERIFY(look.DueForSend);
            const std::optional<TTakenCommand> taken = TakeCommandForSend();
            QVERIFY(taken);
            QCOMPARE(taken->CommandId, id);
            QCOMPARE(taken->Frame, Frame);
            QCOMPARE(taken->TryCount, send);
            QCOMPARE(SlotState(), ccsSending);
            ReturnUnacknowledged(id);
            QCOMPARE(SlotState(), ccsPlaced);
            QVERIFY(!LookAtSlot().DueForSend); // the gap starts now
            SetSendTickAgo(BusTiming::ResendGapMs);
        }
        QVERIFY(!LookAtSlot().DueForSend);
        ExpirePlacedCommand(id);
        QCOMPARE(SlotState(), ccsTimeOut);
    }

    void completionsReachTheirCommandOnly()
    {
        const quint64 first = Place(Frame, 2000, true);
        QVERIFY(TakeCommandForSend());
        // ExecuteCmd gave up and placed the next command before the first one's reply came.
        const quint64 second = Place(Frame, 2000, true);
        QVERIFY(!IsCurrentCommand(first));
        CompleteCommand(first, Reply);
        TimeOutCommand(first);
        ReturnUnacknowledged(first);
        QCOMPARE(SlotState(), ccsPlaced);
        QVERIFY(SlotResult().isEmpty());

        QVERIFY(TakeCommandForSend());
        CompleteCommand(second, Reply);
        QCOMPARE(SlotState(), ccsReturn);
        QCOMPARE(SlotResult(), Reply);
        // A second report about a finished command changes nothing.
        TimeOutCommand(second);
        QCOMPARE(SlotState(), ccsReturn);
    }

    void aPlacedCommandExpiresOnlyOnceTheThreadLookedAtIt()
    {
        const quint64 looked = LookAtSlot().CommandId;
        const quint64 placed = Place(Frame, 0, true, 5);
        ExpirePlacedCommand(looked);
        QCOMPARE(SlotState(), ccsPlaced);
        QCOMPARE(LookAtSlot().CommandId, placed);
        ExpirePlacedCommand(placed);
        QCOMPARE(SlotState(), ccsTimeOut);
        QVERIFY(SlotResult().isEmpty());
        QVERIFY(!TakeCommandForSend());
    }

    void aCommandWithinItsTimeOutDoesNotExpire()
    {
        const quint64 placed = Place(Frame, 2000, false, 1500);
        ExpirePlacedCommand(placed);
        QCOMPARE(SlotState(), ccsPlaced);
        QVERIFY(CommandPending());
        QVERIFY(TakeCommandForSend());
        QVERIFY(CommandPending());
        CompleteCommand(placed, QByteArray());
        QCOMPARE(SlotState(), ccsReturn);
        QVERIFY(!CommandPending());
    }
};

QTEST_GUILESS_MAIN(TestCommandSlot)
#include "tst_commandslot.moc"
