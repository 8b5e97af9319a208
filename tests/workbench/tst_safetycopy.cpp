// The safety copy a clearing operation saves before it clears the station's cards: the name
// it gets from the station's tags (never a path of the tags' making), the newest twenty kept,
// the copy holding exactly what the station held, and no clearing when it cannot be saved.

#include "support/testfiles.h"
#include "support/failureof.h"
#include "support/workbenchfakes.h"

#include "core/apppath.h"
#include "device/devicedata.h"
#include "doorstationsim.h"
#include "i18n/textcatalogue.h"
#include "support/inprocesslink.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/readall.h"
#include "workbench/operations/roomtabledownload.h"
#include "roomtable/roomtablecsv.h"
#include "roomtable/roomtabledataset.h"
#include "workbench/operations/safetycopy.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// Progress whose user pressed Cancel before the operation began.
class TCancelledProgress : public TRecordingProgress
{
public:
    bool CancelRequested() const override { return true; }
};

QStringList CopiesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestSafetyCopy : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    std::unique_ptr<TDoorStationSim> FSim;
    std::unique_ptr<TInProcessLink> FLink;

    QString SafetyFolder() const { return FFolder.FilePath(QStringLiteral("safety")); }

    void StoreCards(int count)
    {
        FSim->EditState([&](DoorSim::TDoorStationState &state) {
            DoorSim::AddSampleCards(state, count);
            state.Access.MasterAdd = 11112222;
            state.Access.MasterDel = 12223333;
        });
        FSim->ClearObservations();
    }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetTextsToEnglish();
        SetAppPath(FFolder.Path());
        FSim = std::make_unique<TDoorStationSim>();
        FLink = std::make_unique<TInProcessLink>(*FSim);
    }

    void cleanup()
    {
        FLink.reset();
        FSim.reset();
        SetAppPath(QCoreApplication::applicationDirPath());
    }

    void theTagsNeverLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("part");
        QTest::newRow("plain") << "Sunny Court" << "Door 1" << "Sunny_Court-Door_1";
        QTest::newRow("no tags") << "" << "  " << "station";
        QTest::newRow("block only") << "" << "B" << "B";
        QTest::newRow("climbing up") << "../../etc" << ".." << "______etc-__";
        QTest::newRow("separators") << "a/b\\c:d" << "" << "a_b_c_d";
        QTest::newRow("control characters") << QString("x\x01\ty\x7f") << "\n" << "x__y_";
        QTest::newRow("letters of other scripts") << QString::fromUtf8("Dvůr Ünï") << QString::fromUtf8("Дом")
                                                  << QString::fromUtf8("Dvůr_Ünï-Дом");
        QTest::newRow("too long") << QString(20, u'p') << QString(30, u'b')
                                  << QString(20, u'p') + u'-' + QString(19, u'b');
    }
    void theTagsNeverLeaveTheFolder()
    {
        QFETCH(QString, project);
        QFETCH(QString, block);
        QFETCH(QString, part);
        QCOMPARE(SafetyCopyTagsPart(project, block), part);
        const QString path = SafetyCopyPath(FFolder.Path(), "cards", SafetyCopyTagsPart(project, block),
                                            QDateTime(QDate(2026, 12, 14), QTime(5, 30, 12)), "acd");
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(FFolder.Path()).absoluteFilePath());
        QCOMPARE(QFileInfo(path).fileName(), "cards-" + part + "-20261214-053012.acd");
    }

    void aTakenNameGetsANumber()
    {
        const QDateTime time(QDate(2026, 12, 14), QTime(5, 30, 12));
        const QString first = SafetyCopyPath(FFolder.Path(), "cards", "A", time, "acd");
        WriteTestFile(first, "a");
        const QString second = SafetyCopyPath(FFolder.Path(), "cards", "A", time, "acd");
        WriteTestFile(second, "b");
        QCOMPARE(QFileInfo(second).fileName(), "cards-A-20261214-053012-2.acd");
        QCOMPARE(QFileInfo(SafetyCopyPath(FFolder.Path(), "cards", "A", time, "acd")).fileName(),
                 "cards-A-20261214-053012-3.acd");
    }

    // The newest twenty of a kind stay, the copy just saved among them even when the clock
    // stood earlier than at the others; other kinds and other files are left alone.
    void theNewestTwentyOfAKindAreKept()
    {
        // The folder is renewed by init, so the 25 card copies and the two other files written
        // below are all it holds.
        const QString folder = FFolder.Path();
        const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
        QStringList cards;
        // Names run from cards-A-00 to cards-A-24 and modification times rise one minute per file
        // in the same order, so sorting by name and sorting by time agree; the newest by time are
        // the highest numbers.
        for (int i = 0; i < 25; ++i) {
            const QString name = QStringLiteral("cards-A-%1.acd").arg(i, 2, 10, QLatin1Char('0'));
            WriteTestFile(QDir(folder).filePath(name), "x");
            QFile file(QDir(folder).filePath(name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // setFileTime needs the file open, which is why it is opened read-write just after
            // WriteTestFile created it.
            QVERIFY(file.setFileTime(start.addSecs(60 * i), QFileDevice::FileModificationTime));
            cards.append(name);
        }
        // A copy of another kind and an unrelated file; both must still be there after pruning the
        // cards.
        WriteTestFile(QDir(folder).filePath("roomtable-A-01.csv"), "x");
        WriteTestFile(QDir(folder).filePath("notes.txt"), "x");
        // Saved last under a clock set back: the oldest time of all.
        QFile late(QDir(folder).filePath(cards.first()));
        // The just-saved copy passed is cards-A-00, the oldest by time. Kept anyway, it leaves
        // room for only 19 others: cards-A-06 to cards-A-24 stay and cards-A-01 to cards-A-05 go.
        // The 19 plus 1 assume SafetyCopiesKept is twenty, as the test's name says.
        PruneSafetyCopies(folder, "cards", "acd", SafetyCopiesKept, late.fileName());
        // cards.mid(6) holds the 19 newest names; the list is sorted because CopiesIn returns
        // names in name order.
        QStringList expected = cards.mid(25 - 19) << cards.first() << "notes.txt" << "roomtable-A-01.csv";
        expected.sort();
        QCOMPARE(CopiesIn(folder), expected);
    }

    void aClearingSavesExactlyWhatTheStationHeld_data()
    {
        QTest::addColumn<int>("held");
        QTest::newRow("20 cards") << 20;
        QTest::newRow("no card: nothing to save") << 0;
    }
    void aClearingSavesExactlyWhatTheStationHeld()
    {
        // Each row stores the given number of cards; the row with none checks that a clearing with
        // nothing to save still clears and leaves no file.
        QFETCH(int, held);
        StoreCards(held);
        TRecordingProgress progress;
        // The cards are read first, so the saved copy can be compared with exactly what the
        // station held.
        const std::optional<TDeviceCards> before = ReadDeviceCards(*FLink, progress);
        QVERIFY(before);
        // Observations are dropped again so that SentCodes below holds only the clearing's frames,
        // not the read's.
        FSim->ClearObservations();

        // ClearDeviceCards returns the path of the copy it saved, or an empty string when it saved
        // none.
        const QString copy = ClearDeviceCards(*FLink, progress, TSafetyCopy::Make);
        QCOMPARE(FSim->State().Access.Cards.Count(), 0);
        // In both rows the last frame sent carries 0xC2, so the clearing reaches the station even
        // when there was nothing to save.
        QCOMPARE(SentCodes(*FSim).last(), quint8(0xC2));
        if (held == 0) {
            QVERIFY(copy.isEmpty());
            QVERIFY(CopiesIn(SafetyFolder()).isEmpty());
            return;
        }
        QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(SafetyFolder()).absoluteFilePath());
        // The file name starts with the kind and the tags part; the test only fixes this prefix,
        // since the time stamp after it varies.
        QVERIFY2(QFileInfo(copy).fileName().startsWith("cards-Project-Door_1-"), qPrintable(copy));
        QVERIFY(copy.endsWith(".acd"));
        // The progress tip carries the number of cards being saved, 20 in this row.
        QVERIFY(progress.Tips.contains("Saving a safety copy of the 20 cards \u2026"));
        QString add;
        QString del;
        // LoadCardList reads the copy back into the card list and both master values; all three
        // must equal what was read before the clearing.
        QCOMPARE(TDevice_VQL27X::LoadCardList(copy, add, del), before->Cards);
        QCOMPARE(add, before->MCard_Add);
        QCOMPARE(del, before->MCard_Del);
    }

    // The room table's copy is the CSV file the room table page imports.
    void aRoomTableDownloadSavesTheNamesItClears()
    {
        // Three sample names are stored, so the download below has a room table to save before it
        // replaces it.
        FSim->EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleNames(state, 3); });
        TRecordingProgress progress;
        const TNameList before = ReadNameList(*FLink, progress);
        QCOMPARE(before.size(), size_t(3));
        // The progress is reset so the tip checked below can only come from the download, not from
        // the read.
        progress = TRecordingProgress();
        // The download sends one entry, and afterwards the station holds only that one, so the
        // three earlier names were cleared.
        DownloadNameList(*FLink, {NameEntry("New", 1, "1")}, false, progress, TSafetyCopy::Make);
        QCOMPARE(FSim->State().Lists.NameList.size(), size_t(1));
        QVERIFY(progress.Tips.contains("Saving a safety copy of the room table \u2026"));
        const QStringList copies = CopiesIn(SafetyFolder());
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies.first().startsWith("roomtable-Project-Door_1-") && copies.first().endsWith(".csv"),
                 qPrintable(copies.first()));
        // The copy is read back through the same steps an import takes: declare the room table
        // fields, reset the table, fill its rows from the CSV text and take the name list from it.
        TMemoryTable table;
        DeclareRoomTableFields(table);
        ResetRoomTable(table);
        SetRoomTableRows(table, RoomTableRowsFromCsv(ReadTestFile(QDir(SafetyFolder()).filePath(copies.first()))));
        const TNameList saved = TakeNameList(table);
        QCOMPARE(saved.size(), before.size());
        // Entries are compared by position, so the copy must keep the station's order as well as
        // its values.
        for (size_t i = 0; i < saved.size(); ++i) {
            // The station pads names and codes with blanks; the import drops them, the download
            // pads again (the clear matrix checks the station round trip byte for byte).
            QCOMPARE(saved[i].OwnerName, before[i].OwnerName.trimmed());
            QCOMPARE(saved[i].UserCode, before[i].UserCode.trimmed());
            QCOMPARE(saved[i].RoomAddr, before[i].RoomAddr);
            QCOMPARE(saved[i].RouterID, before[i].RouterID);
            QCOMPARE(saved[i].GatewayID, before[i].GatewayID);
            QCOMPARE(saved[i].RoomNo, before[i].RoomNo);
        }
    }

    // A failed restore after the clearing names the copy and how to put it back.
    void aFailureAfterTheClearingNamesTheCopy()
    {
        // Twenty cards are stored so that the clearing the restore starts has something to save
        // first.
        StoreCards(20);
        // BeforeExecute runs before every command and sets the faults anew each time: writes fail
        // only for commands with code 0xC4, and any other command resets FailWrites, so the save
        // and the clearing go through.
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            TSimFaults faults;
            faults.FailWrites = cmd.CmdCode == 0xC4;
            FSim->SetFaults(faults);
        };
        TRecordingProgress progress;
        // FailureOf returns the text of the failure the restore raised.
        const QString failure =
            FailureOf([&] { RestoreDeviceCards(*FLink, SampleCardList(3, 12000001), progress, TSafetyCopy::Make); });
        const QStringList copies = CopiesIn(SafetyFolder());
        QCOMPARE(copies.size(), 1);
        // The message states that none of the three cards was written, then names the saved copy
        // with native separators and where to put it back.
        QCOMPARE(failure, "Restore failed: 0 of 3 cards written. The door station now holds these 0 cards. Code:30\n"
                          "The cards the door station held before are saved in "
                              + QDir::toNativeSeparators(QDir(SafetyFolder()).filePath(copies.first()))
                              + ". Restore From File (Access Control, Device Operation) puts them back.");
    }

    void noCopyNoClearing_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("failure");
        QTest::newRow("room table: folder not writable") << "names" << "The safety copy could not be saved, so nothing "
                                                                       "on the door station was cleared.\n%1 could "
                                                                       "not be written.";
        QTest::newRow("folder not writable") << "folder" << "The safety copy could not be saved, so nothing on the door "
                                                            "station was cleared.\n%1 could not be written.";
        QTest::newRow("station silent while read") << "silent" << "The safety copy could not be saved, so nothing on "
                                                                  "the door station was cleared.\nUpload failed,Please "
                                                                  "try again!";
        QTest::newRow("cancelled while read") << "cancel" << "Cancelled while saving the safety copy: the door station "
                                                             "was not changed.";
    }
    void noCopyNoClearing()
    {
        QFETCH(QString, why);
        QFETCH(QString, failure);
        // Both cards and names are stored, so whichever operation a row runs has something to
        // save.
        StoreCards(20);
        FSim->EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleNames(state, 3); });
        // A file where the folder would go: it cannot be made, whoever runs the test.
        if (why == "folder" || why == "names")
            WriteTestFile(SafetyFolder(), "in the way");
        // The names row runs the room table download; every other row runs a card restore.
        if (why == "names") {
            TRecordingProgress progress;
            QCOMPARE(FailureOf([&] {
                         DownloadNameList(*FLink, {NameEntry("New", 1, "1")}, false, progress, TSafetyCopy::Make);
                     }),
                     failure.replace("%1", QDir::toNativeSeparators(SafetyFolder() + '/')));
            // No frame with 0x35 was sent and the station keeps its three names, so the download
            // stopped before touching the station.
            QVERIFY(!SentCodes(*FSim).contains(0x35));
            QCOMPARE(FSim->State().Lists.NameList.size(), size_t(3));
            return;
        }
        // Per the row's name, once a command with code 0xC1 is about to run, the station goes
        // silent, so the read that feeds the copy gets no answer.
        if (why == "silent")
            FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
                if (cmd.CmdCode == 0xC1) {
                    TSimFaults faults;
                    faults.Silent = true;
                    FSim->SetFaults(faults);
                }
            };
        // The cancel row uses the progress that reports Cancel from the start; the other rows use
        // plain recording progress.
        std::unique_ptr<TRecordingProgress> progress =
            why == "cancel" ? std::make_unique<TCancelledProgress>() : std::make_unique<TRecordingProgress>();
        // For the silent and cancel rows the message has no %1, so the replace leaves it as it is.
        QCOMPARE(FailureOf([&] { RestoreDeviceCards(*FLink, SampleCardList(3, 12000001), *progress, TSafetyCopy::Make); }),
                 failure.replace("%1", QDir::toNativeSeparators(SafetyFolder() + '/')));
        // No frame with 0xC2 went out, and with the faults cleared the station still holds all 20
        // cards.
        QVERIFY(!SentCodes(*FSim).contains(0xC2));
        FSim->SetFaults({});
        QCOMPARE(FSim->State().Access.Cards.Count(), 20);
    }
};

QTEST_MAIN(TestSafetyCopy)
#include "tst_safetycopy.moc"
