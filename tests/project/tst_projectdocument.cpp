// The project without its window: which changes count as unsaved and as the user's, and
// New, Open and Save As through the document, the room table's rows included; a file that
// cannot be opened or written changes nothing.

#include "device/devicefileerror.h"
#include "project/projectdocument.h"
#include "support/programstate.h"
#include "support/testfiles.h"
#include "support/workbenchfakes.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

namespace {

// A row typed into the room table and stored, not yet taken into the record.
void TypeRow(TProjectDocument &project, const QString &name, int addr)
{
    // The row goes into the room table's own memory table: InsertRow opens a new row, its fields
    // are set by name, and Post stores it. The document counts this as a change by the user, as
    // the "a room typed" row shows.
    TMemoryTable &table = project.RoomTable().Table();
    project.RoomTable().InsertRow();
    table.FieldByName(RoomTableField::UserName).SetAsString(name);
    table.FieldByName(RoomTableField::RoomAddr).SetAsInteger(addr);
    table.Post();
}

using TProjectAction = std::function<void(TProjectDocument &)>;

} // namespace

// Registered so the data column can hold a lambda that acts on a fresh document.
Q_DECLARE_METATYPE(TProjectAction)

class TestProjectDocument : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;

    // A project with a file, values and two rooms, unchanged.
    void MakeSaved(TProjectDocument &project, const QString &fileName)
    {
        project.Device().ProjectName = QStringLiteral("Sunset");
        project.Device().DeviceName = QStringLiteral("Block A");
        project.Device().NameList = {NameEntry("Anna", 1, "10"), NameEntry("Ben", 2, "20")};
        // The rooms are shown in the table before SaveAs, so that the table rows and the record
        // agree when the file is written.
        project.RoomTable().ShowNameList(project.Device().NameList);
        project.SaveAs(fileName);
    }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetProgramState(FFolder.Path());
    }

    void changesAreMarkedAsTheUsersOrNot_data()
    {
        // Each action comes with the Changed and EditedByHand values expected after it.
        // MarkChanged inside a TShowingScope counts as unsaved but not as the user's; ShowNameList
        // on its own marks nothing.
        QTest::addColumn<TProjectAction>("action");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("byHand");
        QTest::newRow("nothing") << TProjectAction([](TProjectDocument &) {}) << false << false;
        QTest::newRow("a value edited") << TProjectAction([](TProjectDocument &p) { p.MarkChanged(); }) << true << true;
        QTest::newRow("a value shown") << TProjectAction([](TProjectDocument &p) {
            const TProjectDocument::TShowingScope showing(p);
            p.MarkChanged();
        }) << true << false;
        QTest::newRow("a room typed") << TProjectAction([](TProjectDocument &p) { TypeRow(p, "Cleo", 3); }) << true
                                      << true;
        QTest::newRow("the rooms shown") << TProjectAction([](TProjectDocument &p) {
            p.RoomTable().ShowNameList({NameEntry("Dan", 4, "40")});
        }) << false << false;
    }
    void changesAreMarkedAsTheUsersOrNot()
    {
        QFETCH(TProjectAction, action);
        QFETCH(bool, changed);
        QFETCH(bool, byHand);
        TProjectDocument project;
        // A new document for every row, so no flag is left over from an earlier row.
        action(project);
        QCOMPARE(project.Changed(), changed);
        QCOMPARE(project.EditedByHand(), byHand);
        // Read from the station: the change stays unsaved, no longer the user's.
        project.ForgetEditsByHand();
        QCOMPARE(project.Changed(), changed);
        QVERIFY(!project.EditedByHand());
        // MarkUnchanged clears the unsaved flag whatever set it.
        project.MarkUnchanged();
        QVERIFY(!project.Changed());
    }

    // Save As takes the rows as they are in the room table, and Open brings them back into
    // the record and the rows alike.
    void saveAndOpenKeepTheProject()
    {
        const QString fileName = FFolder.FilePath("sunset.ddx");
        TProjectDocument saved;
        MakeSaved(saved, fileName);
        // This row exists only in the table, yet SaveAs takes it into the record too; its third
        // value is empty because TypeRow sets only the name and the address.
        TypeRow(saved, "Cleo", 3);
        saved.MarkChanged();
        saved.SaveAs(fileName);
        QCOMPARE(saved.FileName(), fileName);
        QVERIFY(!saved.Changed());
        const TNameList names{NameEntry("Anna", 1, "10"), NameEntry("Ben", 2, "20"), NameEntry("Cleo", 3, QString())};
        QCOMPARE(saved.Device().NameList, names);

        TProjectDocument opened;
        // Marked changed before Open, so the check below shows that Open clears the flag.
        opened.MarkChanged();
        opened.Open(fileName);
        QVERIFY(!opened.Changed());
        QCOMPARE(opened.FileName(), fileName);
        QCOMPARE(opened.Device().ProjectName, "Sunset");
        QCOMPARE(opened.Device().DeviceName, "Block A");
        QCOMPARE(opened.Device().NameList, names);
        // Open refills both the record's name list and the room table's rows from the file.
        QCOMPARE(opened.RoomTable().NameList(), names);
    }

    void newProjectKeepsWhatTheStationTold()
    {
        const QString fileName = FFolder.FilePath("sunset.ddx");
        TProjectDocument project;
        MakeSaved(project, fileName);
        project.Device().Model = QStringLiteral("VQL27X");
        project.Device().HaveAccess = true;
        TypeRow(project, "Cleo", 3);
        // New clears the file name, the project values, the name list and the table rows, but
        // keeps the Model and HaveAccess that were set as if read from the station.
        project.New();
        QVERIFY(!project.Changed());
        QVERIFY(project.FileName().isEmpty());
        // Only checks that the old name is gone, not what the new default is.
        QVERIFY(project.Device().ProjectName != "Sunset");
        QVERIFY(project.Device().NameList.empty());
        QCOMPARE(project.RoomTable().Table().RecordCount(), 0);
        QCOMPARE(project.Device().Model, "VQL27X");
        QVERIFY(project.Device().HaveAccess);
    }

    void fileThatCannotBeTakenChangesNothing_data()
    {
        // Three failures: opening a missing file, opening XML without the project structure, and
        // saving where a folder already holds the file's name.
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("open, missing") << false << QByteArray();
        QTest::newRow("open, not a project file") << false << QByteArray("<Root><Other/></Root>");
        QTest::newRow("save, a folder in the file's place") << true << QByteArray();
    }
    void fileThatCannotBeTakenChangesNothing()
    {
        QFETCH(bool, saving);
        QFETCH(QByteArray, contents);
        const QString fileName = FFolder.FilePath("sunset.ddx");
        TProjectDocument project;
        MakeSaved(project, fileName);
        TypeRow(project, "Cleo", 3);
        const QString other = FFolder.FilePath("other.ddx");
        if (saving) {
            // A folder with the target name makes writing the file fail.
            QVERIFY(QDir(FFolder.Path()).mkdir("other.ddx"));
        } else if (!contents.isEmpty()) {
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
        }
        // The record as it was, compared with operator== once the attempt has failed.
        const TDevice_VQL27X before = project.Device();
        try {
            // Each case must throw EFileError with a non-empty user text; reaching QFAIL means the
            // file was taken.
            saving ? project.SaveAs(other) : project.Open(other);
            QFAIL("the file was taken");
        } catch (const EFileError &error) {
            QVERIFY(!error.UserText().isEmpty());
        }
        // After the failure, the first file name, the unsaved mark from the typed row and all
        // three table rows are all kept.
        QCOMPARE(project.FileName(), fileName);
        QVERIFY(project.Changed());
        QCOMPARE(project.RoomTable().Table().RecordCount(), 3);
        // The whole record is compared only in the opening cases.
        if (!saving)
            QVERIFY(project.Device() == before);
    }
};

// QTEST_MAIN rather than the GUI-less form used by the other tests, so this one runs under a full
// application object.
QTEST_MAIN(TestProjectDocument)
#include "tst_projectdocument.moc"
