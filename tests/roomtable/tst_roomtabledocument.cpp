// The room table without its page: which changes of the rows count as unsaved and as the
// user's, the rows to and from the record's name list, and CSV files read and written
// through the document (a refused or unreadable file changes nothing).

#include "griddata/databaseerror.h"
#include "i18n/textcatalogue.h"
#include "roomtable/roomtabledocument.h"
#include "support/programstate.h"
#include "support/testfiles.h"
#include "support/workbenchfakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

namespace {

const TNameList &SampleNames()
{
    static const TNameList names{NameEntry("Zoe", 3, "30", 1, 7, "3B"), NameEntry("Anna", 1, "10"),
                                 NameEntry("Ben", 2, "20")};
    return names;
}

QStringList Names(TRoomTableDocument &document)
{
    QStringList names;
    for (const TNameListItem &entry : document.NameList())
        names.append(entry.OwnerName);
    return names;
}

using TDocumentAction = std::function<void(TRoomTableDocument &)>;

} // namespace

Q_DECLARE_METATYPE(TDocumentAction)
Q_DECLARE_METATYPE(TNameList)

class TestRoomTableDocument : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;

    void WriteFile(const QString &name, const QByteArray &contents)
    {
        QFile file(FFolder.FilePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetProgramState(FFolder.Path());
    }

    void changesOfTheRowsAreTheUsers_data()
    {
        QTest::addColumn<TDocumentAction>("action");
        QTest::addColumn<bool>("changed");
        QTest::newRow("shown again") << TDocumentAction([](TRoomTableDocument &d) { d.ShowNameList(SampleNames()); })
                                     << false;
        QTest::newRow("taken as a name list") << TDocumentAction([](TRoomTableDocument &d) { d.NameList(); }) << false;
        QTest::newRow("a row stepped into")
            << TDocumentAction([](TRoomTableDocument &d) {
                   d.Table().Edit();
                   d.Table().Cancel();
               })
            << false;
        QTest::newRow("nothing") << TDocumentAction([](TRoomTableDocument &) {}) << false;
        QTest::newRow("a cell stored") << TDocumentAction([](TRoomTableDocument &d) {
            d.Table().Edit();
            d.Table().FieldByName(RoomTableField::UserName).SetAsString("Eve");
            d.Table().Post();
        }) << true;
        QTest::newRow("a row inserted, not yet stored")
            << TDocumentAction([](TRoomTableDocument &d) { d.InsertRow(); }) << true;
        QTest::newRow("a row deleted") << TDocumentAction([](TRoomTableDocument &d) { d.Table().Delete(); }) << true;
        QTest::newRow("sorted by name") << TDocumentAction([](TRoomTableDocument &d) { d.SortByName(); }) << true;
        QTest::newRow("sorted by user code")
            << TDocumentAction([](TRoomTableDocument &d) { d.SortByUserCode(); }) << true;
        QTest::newRow("replaced by no rows") << TDocumentAction([](TRoomTableDocument &d) { d.ReplaceRows({}); })
                                             << true;
        QTest::newRow("no rows appended") << TDocumentAction([](TRoomTableDocument &d) { d.AppendRows({}); }) << true;
    }
    void changesOfTheRowsAreTheUsers()
    {
        QFETCH(TDocumentAction, action);
        QFETCH(bool, changed);
        TRoomTableDocument document;
        document.ShowNameList(SampleNames());
        QVERIFY(!document.Changed());
        action(document);
        QCOMPARE(document.Changed(), changed);
        QCOMPARE(document.EditedByHand(), changed);
        if (!changed)
            return;
        // A read of the station keeps the change unsaved but no longer the user's.
        document.ForgetEditsByHand();
        QVERIFY(document.Changed());
        QVERIFY(!document.EditedByHand());
        // Saved, opened or new: no change at all; showing the record after it marks none.
        document.Table().CheckBrowseMode();
        document.MarkUnchanged();
        document.ShowNameList(SampleNames());
        QVERIFY(!document.Changed());
        QVERIFY(!document.EditedByHand());
    }

    void nameListComesBackAsShown_data()
    {
        QTest::addColumn<TNameList>("names");
        QTest::newRow("none") << TNameList{};
        QTest::newRow("in table order, room numbers kept") << SampleNames();
        // What the station or a file gave is kept as it is, for the download to name it.
        QTest::newRow("padded code, address and router out of range, long name")
            << TNameList{NameEntry("A name longer than twenty", 200, "01      ", 9, 0)};
        QTest::newRow("an entry without values") << TNameList{TNameListItem{}};
    }
    void nameListComesBackAsShown()
    {
        QFETCH(TNameList, names);
        TRoomTableDocument document;
        document.ShowNameList(names);
        QCOMPARE(document.NameList(), names);
        QVERIFY(!document.Changed());
    }

    void pendingRowIsStoredBeforeTheNameList()
    {
        TRoomTableDocument document;
        document.ShowNameList(SampleNames());
        document.InsertRow();
        document.Table().FieldByName(RoomTableField::UserName).SetAsString("Dora");
        document.Table().FieldByName(RoomTableField::RoomAddr).SetAsInteger(9);
        const TNameList names = document.NameList();
        QCOMPARE(names.size(), SampleNames().size() + 1);
        QCOMPARE(names.back(), NameEntry("Dora", 9, QString()));
        QVERIFY(document.Changed());
    }

    void csvRoundTripThroughTheDocument()
    {
        const QString fileName = FFolder.FilePath("rooms.csv");
        TRoomTableDocument written;
        written.ShowNameList(SampleNames());
        written.WriteCsvFile(fileName);
        QVERIFY(!written.Changed()); // an export keeps the rows as they were

        TRoomTableDocument read;
        read.ReplaceRows(TRoomTableDocument::ReadCsvFile(fileName));
        QCOMPARE(read.NameList(), SampleNames());
        QVERIFY(read.Changed());
        // Appended after the rows there, the first of them current.
        read.AppendRows(TRoomTableDocument::ReadCsvFile(fileName));
        QCOMPARE(read.Table().CurrentRow(), int(SampleNames().size()));
        QCOMPARE(Names(read), (QStringList{"Zoe", "Anna", "Ben", "Zoe", "Anna", "Ben"}));
    }

    void unusableFilesAreRefusedWithTheirReason_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("messageStart");
        QTest::newRow("missing") << QByteArray() << Text(u"APP_NameListFileUnreadable");
        QTest::newRow("address out of range") << QByteArray("UserName,RoomAddr\nAnna,1\nBen,129\n")
                                              << QString();
        QTest::newRow("name too long") << QByteArray("UserName\nA name longer than twenty\n") << QString();
    }
    void unusableFilesAreRefusedWithTheirReason()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, messageStart);
        const QString fileName = FFolder.FilePath("import.csv");
        if (!contents.isEmpty())
            WriteFile("import.csv", contents);
        try {
            TRoomTableDocument::ReadCsvFile(fileName);
            QFAIL("the file was taken");
        } catch (const ERoomTableFileError &refusal) {
            QVERIFY(!refusal.UserText().isEmpty());
            QVERIFY2(refusal.UserText().startsWith(messageStart), qPrintable(refusal.UserText()));
        }
    }

    void failedExportKeepsTheFileThere()
    {
        // A folder in the file's place cannot be replaced.
        const QString fileName = FFolder.FilePath("rooms.csv");
        QVERIFY(QDir(FFolder.Path()).mkdir("rooms.csv"));
        TRoomTableDocument document;
        document.ShowNameList(SampleNames());
        try {
            document.WriteCsvFile(fileName);
            QFAIL("the export was written");
        } catch (const ERoomTableFileError &refusal) {
            QVERIFY(refusal.UserText().startsWith(Text(u"APP_NameListExportFail") + u'\n'));
        }
        QVERIFY(QFileInfo(fileName).isDir());
    }
};

QTEST_MAIN(TestRoomTableDocument)
#include "tst_roomtabledocument.moc"
