// The access operations against the simulated door station: reading the cards frame by
// frame, writing them in batches, the failure texts, the reader polling and the checks a
// card list must pass before it replaces the device's cards.

#include "support/failureof.h"
#include "support/workbenchfakes.h"

#include "doorstationsim.h"
#include "i18n/textcatalogue.h"
#include "support/inprocesslink.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/cardchecks.h"
#include "workbench/operations/cardreaderscan.h"
#include "workbench/operations/operationfailure.h"

#include <QTest>

namespace {

QList<int> Range(int from, int to)
{
    QList<int> values;
    for (int i = from; i <= to; ++i)
        values.append(i);
    return values;
}

} // namespace

class TestAccessOperations : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TDoorStationSim> FSim;
    std::unique_ptr<TInProcessLink> FLink;
    TRecordingProgress FProgress;

    void StoreCards(int count)
    {
        FSim->EditState([&](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, count); });
        FSim->ClearObservations();
    }

private slots:
    void init()
    {
        ResetTextsToEnglish();
        FSim = std::make_unique<TDoorStationSim>();
        FLink = std::make_unique<TInProcessLink>(*FSim);
        FProgress = TRecordingProgress();
    }

    void cleanup()
    {
        FLink.reset();
        FSim.reset();
    }

    void noCardsSendsNoFrameRequest()
    {
        const std::optional<TDeviceCards> read = ReadDeviceCards(*FLink, FProgress);
        QVERIFY(read);
        QVERIFY(read->Cards.empty());
        QCOMPARE(read->MCard_Add, "00000000");
        QCOMPARE(SentCodes(*FSim), QList<quint8>{0xC0});
    }

    void noAccessControlGivesNoList()
    {
        FSim->EditState([](DoorSim::TDoorStationState &state) { state.Access.HasModule = false; });
        QVERIFY(!ReadDeviceCards(*FLink, FProgress));
        QCOMPARE(FailureOf([&] { CheckAccessSupport(*FLink); }), "This device not support access");
        QCOMPARE(SentCodes(*FSim), (QList<quint8>{0xC0, 0xC0}));
    }

    void readsAThousandCardsInFramesUpTo66()
    {
        StoreCards(1000);
        const std::optional<TDeviceCards> read = ReadDeviceCards(*FLink, FProgress);
        QVERIFY(read);
        QCOMPARE(read->Cards.size(), size_t(1000));
        QCOMPARE(read->Cards.front().second.CardNo, "10000001");
        QCOMPARE(read->Cards.front().first, "10000001");
        QCOMPARE(read->Cards.back().second.CardNo, "10001000");
        QCOMPARE(FrameParameters(*FSim, 0xC1), Range(0, 66));
        // One step per card under the reading tip.
        QCOMPARE(FProgress.Max, 1000);
        QCOMPARE(FProgress.Positions.size(), 1001);
        QCOMPARE(FProgress.Position, 1000);
        QCOMPARE(FProgress.Tips, QStringList{"Uploading"});
    }

    void stopsAsSoonAsTheReportedCardsArrived()
    {
        StoreCards(16);
        QCOMPARE(ReadDeviceCards(*FLink, FProgress)->Cards.size(), size_t(16));
        QCOMPARE(FrameParameters(*FSim, 0xC1), (QList<int>{0, 1}));
    }

    void neverReadsPastFrame66WhenFewerCardsArrive()
    {
        StoreCards(20);
        FSim->EditState([](DoorSim::TDoorStationState &state) { state.Access.ReportedCardCount = 1000; });
        QCOMPARE(ReadDeviceCards(*FLink, FProgress)->Cards.size(), size_t(20));
        QCOMPARE(FrameParameters(*FSim, 0xC1), Range(0, 66));
    }

    void anUnansweredFrameFailsTheRead()
    {
        StoreCards(40);
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == 0xC1 && cmd.CmdData.at(1) == '1')
                FLink->SetPlugged(false);
        };
        QCOMPARE(FailureOf([&] { ReadDeviceCards(*FLink, FProgress); }), "Upload failed,Please try again!");
    }

    // A reply spoilt on the line: the frame is asked again (at most twice more) and the
    // backup of 1000 cards completes; spoilt three times, the read fails.
    void aCorruptedReplyToAReadIsAskedAgain_data()
    {
        QTest::addColumn<int>("spoilt");
        QTest::addColumn<bool>("completes");
        QTest::newRow("once") << 1 << true;
        QTest::newRow("twice") << 2 << true;
        QTest::newRow("three times") << 3 << false;
    }
    void aCorruptedReplyToAReadIsAskedAgain()
    {
        QFETCH(int, spoilt);
        QFETCH(bool, completes);
        StoreCards(1000);
        int asked = 0;
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            const bool frame30 = cmd.CmdCode == 0xC1 && quint8(cmd.CmdData.at(1)) - 0x30 == 30;
            TSimFaults faults;
            faults.BadChecksum = frame30 && ++asked <= spoilt;
            FSim->SetFaults(faults);
        };
        if (completes) {
            const std::optional<TDeviceCards> read = ReadDeviceCards(*FLink, FProgress);
            QVERIFY(read);
            QCOMPARE(read->Cards.size(), size_t(1000));
        } else {
            QCOMPARE(FailureOf([&] { ReadDeviceCards(*FLink, FProgress); }), "Upload failed,Please try again!");
        }
        QCOMPARE(FrameParameters(*FSim, 0xC1).count(30), completes ? spoilt + 1 : 3);
    }

    // A write whose reply was spoilt is never sent again: the station may hold it already.
    void aCorruptedReplyToAWriteIsNotAskedAgain()
    {
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            TSimFaults faults;
            faults.BadChecksum = cmd.CmdCode == 0xC4;
            FSim->SetFaults(faults);
        };
        QVERIFY(!FailureOf([&] { RestoreDeviceCards(*FLink, SampleCardList(20), FProgress, TSafetyCopy::Skip); }).isEmpty());
        QCOMPARE(SentCodes(*FSim).count(0xC4), 1);
        // The station's own count says the batch arrived.
        QCOMPARE(FSim->State().Access.Cards.Count(), 15);
    }

    void writesFifteenCardsPerBatch_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QList<int>>("batches");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("fifteen") << 15 << QList<int>{15};
        QTest::newRow("sixteen") << 16 << QList<int>{15, 1};
        QTest::newRow("a thousand") << 1000 << (QList<int>(66, 15) << 10);
    }
    void writesFifteenCardsPerBatch()
    {
        QFETCH(int, cards);
        QFETCH(QList<int>, batches);
        WriteDeviceCards(*FLink, SampleCardList(cards), FProgress);
        QCOMPARE(FrameParameters(*FSim, 0xC4), batches);
        QCOMPARE(FSim->State().Access.Cards.Count(), cards);
        // One step before the batches, one after each.
        QCOMPARE(FProgress.Positions.size(), batches.size() + 1);
    }

    void restoreClearsThenWritesWithItsProgress()
    {
        StoreCards(3);
        RestoreDeviceCards(*FLink, SampleCardList(16), FProgress, TSafetyCopy::Skip);
        QCOMPARE(SentCodes(*FSim), (QList<quint8>{0xC2, 0xC4, 0xC4}));
        QCOMPARE(FrameParameters(*FSim, 0xC4), (QList<int>{15, 1}));
        QCOMPARE(FProgress.Min, 0);
        QCOMPARE(FProgress.Max, 5);
        QCOMPARE(FProgress.Positions.mid(0, 2), (QList<int>{2, 3}));
        QCOMPARE(FProgress.Tips, QStringList{"Downloading"});
        const QList<DoorSim::TSimCard> stored = FSim->State().Access.Cards.Cards();
        QCOMPARE(stored.size(), 16);
        QCOMPARE(stored.first().CardNo, 10000001u);
    }

    void restoreRefusesWhatTheDeviceCannotTakeBeforeSending()
    {
        StoreCards(3);
        TCardList cards = SampleCardList(2);
        cards[1].second.UserCode = QStringLiteral("33");
        QCOMPARE(FailureOf([&] { RestoreDeviceCards(*FLink, cards, FProgress, TSafetyCopy::Skip); }),
                 "User code must be 00 to 32!\nRow 2 of the file");
        QVERIFY(SentCodes(*FSim).isEmpty());
        QCOMPARE(FSim->State().Access.Cards.Count(), 3);
    }

    void aRefusedWriteShowsItsCode_data()
    {
        QTest::addColumn<quint8>("code");
        QTest::addColumn<std::function<void(TDeviceLink &)>>("operation");
        QTest::addColumn<QString>("failure");
        TRecordingProgress *progress = &FProgress;
        QTest::newRow("C4 batch") << quint8(0xC4)
                                  << std::function<void(TDeviceLink &)>([progress](TDeviceLink &link) {
                                         WriteDeviceCards(link, SampleCardList(1), *progress);
                                     })
                                  << "Restore failed: 0 of 1 cards written. The door station now holds these 0 cards. "
                                     "Code:30";
        QTest::newRow("C7 one card") << quint8(0xC7)
                                     << std::function<void(TDeviceLink &)>([](TDeviceLink &link) {
                                            AddCardToDevice(link, "12345678", "05");
                                        })
                                     << "Download failed,Please try again! Code:30";
        QTest::newRow("C3 one card") << quint8(0xC3)
                                     << std::function<void(TDeviceLink &)>([](TDeviceLink &link) {
                                            DeleteCardFromDevice(link, "12345678");
                                        })
                                     << "Download failed,Please try again! Code:30";
        QTest::newRow("C5 master card") << quint8(0xC5)
                                        << std::function<void(TDeviceLink &)>([](TDeviceLink &link) {
                                               SetMasterCards(link, "12345678", "12345679");
                                           })
                                        << "Download failed,Please try again! Code:30";
        QTest::newRow("C2 clearing") << quint8(0xC2)
                                     << std::function<void(TDeviceLink &)>([progress](TDeviceLink &link) {
                                            ClearDeviceCards(link, *progress, TSafetyCopy::Skip);
                                        })
                                     << "Clear Access Data Failure,Please try again!";
    }
    void aRefusedWriteShowsItsCode()
    {
        QFETCH(quint8, code);
        QFETCH(std::function<void(TDeviceLink &)>, operation);
        QFETCH(QString, failure);
        TSimFaults faults;
        faults.FailWrites = true;
        FSim->SetFaults(faults);
        QCOMPARE(FailureOf([&] { operation(*FLink); }), failure);
        QCOMPARE(SentCodes(*FSim).last(), code);
    }

    void anUnansweredWriteHasNoCode()
    {
        FLink->SetPlugged(false);
        QCOMPARE(FailureOf([&] { AddCardToDevice(*FLink, "12345678", "05"); }), "Download failed,Please try again!");
    }

    void masterCardsGoBothEveryTime()
    {
        SetMasterCards(*FLink, "00000001", "00000001");
        QCOMPARE(SentCodes(*FSim), (QList<quint8>{0xC5, 0xC6}));
        QCOMPARE(FSim->State().Access.MasterAdd, 1u);
        QCOMPARE(FSim->State().Access.MasterDel, 1u);
    }

    void aPresentedCardIsTakenOnceAndTheReaderArmedAgain()
    {
        QVERIFY(ResetCardScan(*FLink));
        QVERIFY(!PollCardReader(*FLink));
        FSim->PresentCard(12345678);
        const std::optional<TScannedCard> scanned = PollCardReader(*FLink);
        QVERIFY(scanned);
        QCOMPARE(scanned->CardNo, "12345678");
        QVERIFY(scanned->Rearmed);
        QVERIFY(!PollCardReader(*FLink));
        QCOMPARE(SentCodes(*FSim), (QList<quint8>{0xC9, 0xC8, 0xC8, 0xC9, 0xC8}));
    }

    void nothingIsPolledWithoutALinkedStation()
    {
        FLink->SetPlugged(false);
        QVERIFY(!PollCardReader(*FLink));
        QCOMPARE(FLink->Executed(), 0);
    }

    void cardNumberChecks_data()
    {
        QTest::addColumn<QString>("cardNo");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << "" << "APP_InputCardNo";
        QTest::newRow("seven digits") << "1234567" << "APP_CardNoLengthError";
        QTest::newRow("nine digits") << "123456789" << "APP_CardNoLengthError";
        QTest::newRow("a letter") << "1234567A" << "APP_CardNoMustBeNumber";
        QTest::newRow("a blank") << "1234 567" << "APP_CardNoMustBeNumber";
        QTest::newRow("the empty-slot marker") << "16777215" << "APP_CardNoRangeError";
        QTest::newRow("above it") << "99999999" << "APP_CardNoRangeError";
        QTest::newRow("just below") << "16777214" << "";
        QTest::newRow("zero") << "00000000" << "";
    }
    void cardNumberChecks()
    {
        QFETCH(QString, cardNo);
        QFETCH(QString, key);
        QCOMPARE(CardNoErrorKey(cardNo), key);
    }

    void aListForTheDeviceIsCheckedInOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("badRow");
        QTest::addColumn<QString>("cardNo");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("a thousand good cards") << 1000 << 0 << "" << "" << "";
        QTest::newRow("1001 cards") << 1001 << 0 << "" << "" << "The card count must be less than 1000!";
        QTest::newRow("empty card") << 3 << 2 << "" << "01" << "Please input card No.\nRow 2 of the file";
        QTest::newRow("short card") << 3 << 3 << "1234" << "01" << "Card No. length must be 8!\nRow 3 of the file";
        QTest::newRow("marker") << 3 << 1 << "16777215" << "01" << "Card No. outside the normal range!\nRow 1 of the file";
        QTest::newRow("user code 33") << 3 << 2 << "12345678" << "33" << "User code must be 00 to 32!\nRow 2 of the file";
        QTest::newRow("user code 5") << 3 << 2 << "12345678" << "5" << "User code must be 00 to 32!\nRow 2 of the file";
        QTest::newRow("no user code") << 3 << 2 << "12345678" << "" << "User code must be 00 to 32!\nRow 2 of the file";
        QTest::newRow("user code 32") << 3 << 2 << "12345678" << "32" << "";
    }
    void aListForTheDeviceIsCheckedInOrder()
    {
        QFETCH(int, count);
        QFETCH(int, badRow);
        QFETCH(QString, cardNo);
        QFETCH(QString, userCode);
        QFETCH(QString, message);
        TCardList cards = SampleCardList(count);
        if (badRow > 0)
            cards[size_t(badRow - 1)].second = TCardItem{userCode, cardNo, {}};
        const std::optional<TCardListProblem> problem = CheckCardsForDevice(cards);
        QCOMPARE(problem ? problem->Text() : QString(), message);
    }
};

QTEST_GUILESS_MAIN(TestAccessOperations)
#include "tst_accessoperations.moc"
