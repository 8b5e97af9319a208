// The card list without its page: the row checks, the change mark, the capacity, and
// opening, saving and appending files with the lines refused.

#include "cardlist/cardlistdocument.h"
#include "griddata/databaseerror.h"
#include "i18n/textcatalogue.h"
#include "support/testfiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds count cards numbered upward from first, each with user code 05 and keyed by its number.
// The default first with count 3 gives 12000001, 12000002 and 12000003.
TCardList SampleCards(int count, quint32 first = 12000001)
{
    TCardList cards;
    for (int i = 0; i < count; ++i) {
        const QString cardNo = QString::number(first + quint32(i));
        cards.emplace_back(cardNo, TCardItem{QStringLiteral("05"), cardNo, {}});
    }
    return cards;
}

QStringList CardNumbers(const TCardListDocument &list)
{
    // Each row as "number/user code", in the order Cards() gives them, so one comparison covers
    // both fields.
    QStringList numbers;
    for (const auto &[cardNo, card] : list.Cards())
        numbers.append(card.CardNo + u'/' + card.UserCode);
    return numbers;
}

} // namespace

class TestCardListDocument : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    // Each new list is built on this device, whose master add and delete cards are set in init.
    TDevice_VQL27X FDevice;
    std::unique_ptr<TCardListDocument> FList;

    // The key of the row check an edit fails, empty when the row is stored.
    QString StoreRow(const QString &cardNo, const QString &userCode = QStringLiteral("00"))
    {
        try {
            FList->AppendCard(cardNo, userCode);
            return QString();
        } catch (const EDatabaseError &refusal) {
            // Cancels the refused row so that it is not left pending in the table for the next
            // call.
            FList->Table().Cancel();
            return refusal.Message();
        }
    }

private slots:
    void init()
    {
        // Setting English texts and renewing the folder before each slot means that Text() keys
        // compare the same way every time and no files are left over from an earlier slot.
        ResetTextsToEnglish();
        QVERIFY(FFolder.Renew());
        FDevice.MCard_Add = QStringLiteral("11111111");
        FDevice.MCard_Del = QStringLiteral("22222222");
        FList = std::make_unique<TCardListDocument>(FDevice);
    }
    void cleanup() { FList.reset(); }

    void rowsPassTheRowChecksAndMarkTheListChanged()
    {
        QSignalSpy counted(FList.get(), &TCardListDocument::CountChanged);
        QVERIFY(!FList->Changed());
        // The ten-digit entry is stored as 12345678 (see CardNumbers below), which is why the next
        // row collides with it.
        QCOMPARE(StoreRow("0012345678", "07"), QString());
        QVERIFY(FList->Changed());
        QCOMPARE(counted.count(), 1);
        QCOMPARE(StoreRow("12345678"), Text(u"APP_AlreadyExistsCardNo"));
        // 11111111 is the device's master add card, so it may not be listed as a user card.
        QCOMPARE(StoreRow("11111111"), Text(u"APP_UserManageCardSameError"));
        QCOMPARE(StoreRow("1234567"), Text(u"APP_CardNoLengthError"));
        // A stored row whose user code alone changes is not its own duplicate.
        TMemoryTable &table = FList->Table();
        table.First();
        table.Edit();
        table.FieldByName(CardListField::UserCode).SetAsString("09");
        table.Post();
        QCOMPARE(CardNumbers(*FList), QStringList{"12345678/09"});
        QVERIFY(FList->Contains("12345678"));
    }

    void aFullListRefusesTheNextRowAndAnAppendStopsThere()
    {
        // The 999 cards run from 12000001 to 12000999.
        QCOMPARE(FList->Append(SampleCards(999)), 999);
        // Cards already listed are passed over; the list stops silently at 1000.
        QCOMPARE(FList->Append(SampleCards(5, 12000998)), 1);
        QCOMPARE(FList->Count(), 1000);
        QVERIFY_THROWS_EXCEPTION(ECardListFull, FList->AppendCard("13000000", "00"));
        int handled = 0;
        // With a handler set, a full list calls it instead of throwing ECardListFull itself; the
        // handler's own exception reaches the caller, and no row is added.
        FList->SetFullHandler([&] {
            ++handled;
            throw std::runtime_error("ended by the handler");
        });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, FList->AppendCard("13000000", "00"));
        QCOMPARE(handled, 1);
        QCOMPARE(FList->Count(), 1000);
    }

    void aBulkLoadLeavesTheChangeMarkToTheCaller()
    {
        QSignalSpy counted(FList.get(), &TCardListDocument::CountChanged);
        // Append neither sets the change mark nor signals once per row.
        QCOMPARE(FList->Append(SampleCards(3)), 3);
        QVERIFY(!FList->Changed());
        // One count for the load, not one for each row.
        QCOMPARE(counted.count(), 1);
        FList->MarkChanged();
        QVERIFY(FList->Changed());
    }

    void aSavedCardFileOpensNamedAndUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("named");
        QTest::newRow("card file") << "cards.acd" << true;
        // An imported CSV file is not rewritten without the lines it refused.
        QTest::newRow("CSV file") << "cards.CSV" << false;
    }
    void aSavedCardFileOpensNamedAndUnchanged()
    {
        QFETCH(QString, name);
        QFETCH(bool, named);
        const QString fileName = FFolder.FilePath(name);
        FList->Append(SampleCards(3));
        // SaveAs takes the new name and clears the change mark.
        FList->SaveAs(fileName);
        QCOMPARE(FList->FileName(), fileName);
        QVERIFY(!FList->Changed());

        TCardListDocument again(FDevice);
        QVERIFY(again.Open(fileName).isEmpty());
        QCOMPARE(CardNumbers(again), CardNumbers(*FList));
        // The saved list reads back the same; only a card file keeps its name, and the extension
        // matches whatever its case.
        QCOMPARE(again.FileName(), named ? fileName : QString());
        QVERIFY(!again.Changed());
    }

    void aCsvFileOpensWithItsRefusedLines()
    {
        const QString fileName = FFolder.FilePath("list.csv");
        WriteTestFile(fileName, "CardNo,UserCode\n12345678,1\n22222222,2\n12345678,3\n,\n1234,4\n");
        QCOMPARE(FList->Open(fileName), QStringList({"Line 3: " + Text(u"APP_UserManageCardSameError"),
                                                     "Line 4: " + Text(u"APP_AlreadyExistsCardNo"),
                                                     "Line 6: " + Text(u"APP_CardNoLengthError")}));
        QCOMPARE(CardNumbers(*FList), QStringList{"12345678/01"});
        // Appending takes a card the file holds twice once, without refusing it.
        TCardListDocument appended(FDevice);
        // Read with false reports only the master card and the short number; Append then keeps the
        // number the file holds twice only once.
        const TCardFileContents contents = appended.Read(fileName, false);
        QCOMPARE(contents.Refused.size(), 2);
        QCOMPARE(appended.Append(contents.Cards), 1);
    }

    void aFileThatCannotBeReadLeavesTheListAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("CSV without a CardNo column") << "x.csv" << QByteArray("Number\n12345678\n");
        QTest::newRow("missing CSV file") << "missing.csv" << QByteArray();
        QTest::newRow("card file that is not XML") << "x.acd" << QByteArray("not xml");
    }
    void aFileThatCannotBeReadLeavesTheListAsItWas()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        const QString fileName = FFolder.FilePath(name);
        // The missing-file row has no contents, so no file is written for it.
        if (!contents.isEmpty())
            WriteTestFile(fileName, contents);
        const QString listFile = FFolder.FilePath("list.acd");
        FList->Append(SampleCards(2));
        FList->SaveAs(listFile);
        // One unsaved row on top of the saved list, so the failed Open must leave the three rows,
        // the name and the change mark alone.
        QCOMPARE(StoreRow("00033333"), QString());
        QVERIFY(FList->Changed());
        QVERIFY_THROWS_EXCEPTION(EFileError, FList->Open(fileName));
        QCOMPARE(FList->Count(), 3);
        QCOMPARE(FList->FileName(), listFile);
        QVERIFY(FList->Changed());
    }

    void aFailedSaveKeepsTheFileItReplacesAndTheName()
    {
        const QString listFile = FFolder.FilePath("list.csv");
        FList->Append(SampleCards(2));
        FList->SaveAs(listFile);
        const QByteArray saved = ReadTestFile(listFile);
        QCOMPARE(StoreRow("00033333"), QString());
        // A folder in the way of the file: it cannot be written.
        const QString blocked = FFolder.FilePath("blocked.csv");
        // A non-empty folder of that name stands where the file would be written, so the save must
        // fail.
        QVERIFY(QDir(FFolder.Path()).mkpath("blocked.csv/inside"));
        QVERIFY_THROWS_EXCEPTION(ECardListFileError, FList->SaveAs(blocked));
        QCOMPARE(FList->FileName(), listFile);
        QVERIFY(FList->Changed());
        // The failed save touched neither the earlier file nor the list's name or change mark.
        QCOMPARE(ReadTestFile(listFile), saved);
    }

    void newEmptiesTheList()
    {
        FList->Append(SampleCards(2));
        FList->SaveAs(FFolder.FilePath("list.acd"));
        QCOMPARE(StoreRow("00033333"), QString());
        // New clears the rows, the name and the change mark together, even when there are unsaved
        // edits.
        FList->New();
        QCOMPARE(FList->Count(), 0);
        QVERIFY(FList->FileName().isEmpty());
        QVERIFY(!FList->Changed());
    }
};

QTEST_MAIN(TestCardListDocument)
#include "tst_cardlistdocument.moc"
