// The room-table page: the grid over the record's name list, the row buttons, the download
// through the workbench's operation scope, the CSV files and the two sorts.

#include "support/workbenchtestbed.h"

#include "shell/uiaction.h"
#include "core/ansicodepage.h"
#include "griddata/integerfield.h"
#include "griddata/view/datasettablemodel.h"
#include "i18n/textcatalogue.h"
#include "simnamerecord.h"
#include "support/programstate.h"
#include "support/testfiles.h"
#include "roomtable/roomtabledataset.h"
#include "workbench/pages/roomtable/roomtablepage.h"

#include <algorithm>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

// Registers TNameList with Qt's meta-type system so that QTest::addColumn<TNameList> and QFETCH
// can carry whole name lists as data rows in the download test.
Q_DECLARE_METATYPE(TNameList)

class TestRoomTablePage : public TPageTestBed<TRoomTablePage>
{
    Q_OBJECT

private:
    // The page's in-memory dataset behind the grid. The checks read rows and fields through it
    // rather than through the view, so they see stored values even where the grid shows a cell
    // empty.
    TMemoryTable &Table() const { return FPage->Query_RoomTable(); }

    // Collects one field's value from every row, as a string, in the table's current order. The
    // sort and delete tests compare these lists directly, so order matters. For example, after
    // showing Anna then Ben, Column(RoomTableField::UserName) gives {"Anna", "Ben"}.
    QStringList Column(const QString &field) const
    {
        QStringList values;
        for (const TRoomTableRow &row : RoomTableRows(Table()))
            values.append(row[Table().FieldByName(field).Index()].toString());
        return values;
    }

    // Puts the list into the shared context's record and has the page rebuild its table from it.
    // Most tests start here; the first tests show that this alone does not mark the record as
    // changed.
    void ShowNames(const TNameList &names)
    {
        FContext->Record.NameList = names;
        FPage->ShowRecord();
    }

    // The button's own handler runs the action (a failure ends it inside the click).
    void Click(const char *button) { FPage->findChild<QPushButton *>(button)->click(); }

    // Plugs the fake station's link, then clears the simulator's observations. The frame and
    // stored-list checks that follow then see only what later actions send.
    void Link()
    {
        FContext->FakeHost.SimLink.SetPlugged(true);
        Sim().ClearObservations();
    }

private slots:
    // Runs before every test function and before each of its data rows. It gives a fresh bed with
    // the station unplugged and a new page, so the record, the prompter's queues and the table
    // never carry over.
    void init()
    {
        QVERIFY(SetUpBed(TStation::Unplugged));
        CreatePage();
    }
    // Pairs with init: the bed is torn down after each run, including each data row.
    void cleanup() { TearDownBed(); }

    // The grid is found by its object name, so renaming the widget or the dataset breaks these
    // lookups.
    void theGridShowsTheRecordsNameList()
    {
        auto *grid = FPage->findChild<QTableView *>("Grid_RoomTable");
        QVERIFY(grid);
        QCOMPARE(Table().objectName(), "Query_RoomTable");
        // Anna has every number set. Ben is given only an address of 0 and a user code, so his
        // router and gateway also come out as 0.
        ShowNames({NameEntry("Anna", 1, "101", 2, 30), NameEntry("Ben", 0, "102")});
        QCOMPARE(grid->model()->rowCount(), 2);
        // Five visible columns. The dataset also holds Id and RoomNo, which are not grid columns,
        // so the model's column numbers differ from the dataset's field indexes.
        QCOMPARE(grid->model()->columnCount(), 5);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), "Address");
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), "User Code");
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), "Name");
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), "Router");
        QCOMPARE(grid->model()->headerData(4, Qt::Horizontal).toString(), "Gateway");
        QCOMPARE(grid->model()->index(0, 2).data().toString(), "Anna");
        // 0 is shown empty.
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QString());
        QCOMPARE(grid->model()->index(1, 3).data().toString(), QString());
        // After ShowRecord the first row is current.
        QCOMPARE(Table().CurrentRow(), 0);
        // Every row has its own GUID in registry form.
        const QStringList ids = Column(RoomTableField::Id);
        // 38 characters are 32 hex digits, four hyphens and the two braces. The second check shows
        // the two rows were given different ids.
        QVERIFY(ids[0].startsWith(u'{') && ids[0].endsWith(u'}') && ids[0].size() == 38);
        QVERIFY(ids[0] != ids[1]);
    }

    // A row without a name is the installer's too: it stays in the record (and so in a saved
    // project); only the download leaves it out.
    void takingKeepsEveryRowAsTyped()
    {
        // Three shapes of row: a full one with a room number, one without a name, and one with an
        // empty code and zero numbers. All three must come back unchanged.
        ShowNames({NameEntry("Anna", 1, "101", 2, 30, "R1"), NameEntry("", 2, "102"), NameEntry("Cleo", 0, "", 0, 0)});
        // TakeRecord writes the table's rows back into Record.NameList, in table order.
        FPage->TakeRecord();
        const TNameList &names = FContext->Record.NameList;
        QCOMPARE(names.size(), size_t(3));
        QCOMPARE(names[0], NameEntry("Anna", 1, "101", 2, 30, "R1")); // the room number goes with its row
        QCOMPARE(names[1], NameEntry("", 2, "102"));
        // Cleo was built with explicit zero router and gateway; the check expects her to equal the
        // shorter three-argument form.
        QCOMPARE(names[2], NameEntry("Cleo", 0, ""));
        QVERIFY(!FContext->Changed()); // showing and taking the record is no edit
    }

    // One data row per kind of edit. The row name is also the action string, and the two sort rows
    // are turned into button object names further down.
    void everyChangeOfTheRowsIsAnUnsavedChange_data()
    {
        QTest::addColumn<QString>("action");
        for (const char *action : {"cell edited", "Insert", "Delete", "CSV import", "CSV import of no rows",
                                   "Sort By RoomNo", "Sort By Name"})
            QTest::newRow(action) << QString::fromLatin1(action);
    }
    void everyChangeOfTheRowsIsAnUnsavedChange()
    {
        QFETCH(QString, action);
        // The two rows are out of order both by name and by user code, so each sort really moves
        // rows and so counts as a change.
        ShowNames({NameEntry("Ben", 2, "2"), NameEntry("Anna", 1, "1")});
        QVERIFY(!FContext->Changed());
        auto *grid = FPage->findChild<QTableView *>("Grid_RoomTable");
        const QString csv = FFolder.FilePath("rooms.csv");
        if (action == "cell edited") {
            // Sets the Name cell (column 2) of the first row straight through the model, without
            // an editor.
            QVERIFY(grid->model()->setData(grid->model()->index(0, 2), "Bea"));
            FPage->TakeRecord(); // stores the edited row, as Save and Download do
        } else if (action == "Insert") {
            Click("Btn_RT_Insert");
        } else if (action == "Delete") {
            // Delete asks first; the queued IDYES answers that question.
            FPrompter->Answers.enqueue(IDYES);
            Click("Btn_RT_Delete");
        } else if (action.startsWith("CSV import")) {
            // The "no rows" variant writes only a header line. Even an import that brings in 0
            // rows must still mark the record as changed.
            const bool none = action.endsWith("no rows");
            WriteTestFile(csv, none ? "UserName,RoomAddr\n" : "UserName,RoomAddr\nCleo,3\n");
            FPrompter->FileNames.enqueue(csv);
            // The table already holds two rows, so the import asks whether to replace or append;
            // IDYES chooses replace.
            FPrompter->Answers.enqueue(IDYES); // replace
            Click("Btn_ImportNameList");
            QCOMPARE(FPrompter->MessageTexts().last(), none ? "Rows imported: 0" : "Rows imported: 1");
        } else {
            // Spaces are stripped from the action name, so "Sort By RoomNo" becomes
            // "Btn_SortByRoomNo" and "Sort By Name" becomes "Btn_SortByName". The pointer from
            // qPrintable stays valid for the whole Click call.
            Click(qPrintable("Btn_" + QString(action).remove(u' ')));
        }
        QVERIFY(FContext->Changed());
    }

    // A number outside its column's range, as a station or a project file may hold it, is
    // shown and kept as it is, and marked with the column's range message.
    void aNumberOutOfRangeIsKeptAndMarked_data()
    {
        // Each value lies just outside its column's range. The editor test below gives those
        // ranges: address 1 to 128, router 0 to 8, gateway 0 to 255.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("address 200") << RoomTableField::RoomAddr << 200 << "Address";
        QTest::newRow("address -3") << RoomTableField::RoomAddr << -3 << "Address";
        QTest::newRow("router 9") << RoomTableField::RouterID << 9 << "Router";
        QTest::newRow("gateway 300") << RoomTableField::GatewayID << 300 << "Gateway";
    }
    void aNumberOutOfRangeIsKeptAndMarked()
    {
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(QString, label);
        // Odd starts with in-range values. The conditional expression picks one of three int
        // members as an lvalue and overwrites only that one with the out-of-range value.
        TNameListItem odd = NameEntry("Odd", 5, "7", 1, 2);
        (field == RoomTableField::RoomAddr ? odd.RoomAddr : field == RoomTableField::RouterID ? odd.RouterID
                                                                                              : odd.GatewayID) = value;
        // Zed comes first, so Odd is row 1; sorting by name moves Odd to row 0.
        ShowNames({NameEntry("Zed", 1, "9"), odd});
        auto *grid = FPage->findChild<QTableView *>("Grid_RoomTable");
        auto *model = static_cast<TDataSetTableModel *>(grid->model());
        // ColumnOfField maps the dataset field name to its grid column, so the test does not rely
        // on column positions.
        const QModelIndex cell = model->index(1, model->ColumnOfField(field));
        QCOMPARE(cell.data().toString(), QString::number(value));
        // The tooltip names the column by its header label, which is why each data row also
        // carries that label.
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), "Field [" + label + "] illegal range of input");
        QVERIFY(cell.data(Qt::BackgroundRole).isValid());
        // Only the offending cell is coloured; the same column in Zed's row has no background.
        QVERIFY(!model->index(0, cell.column()).data(Qt::BackgroundRole).isValid());

        // Sorting moves it along unchanged, and taking the table gives it back.
        Click("Btn_SortByName");
        // Sorting raises no range message, even though a value is out of range.
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        FPage->TakeRecord();
        // "Odd" sorts before "Zed", so Odd is now the first entry, equal to the original item
        // including its out-of-range value.
        QCOMPARE(FContext->Record.NameList.at(0), odd);

        // Its editor shows it as it is; committing it unchanged gets the range message.
        FPage->resize(800, 500);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
        const QModelIndex moved = model->index(0, cell.column());
        grid->setCurrentIndex(moved);
        grid->edit(moved);
        // Numeric columns are edited in a QSpinBox. Its value matching the stored number shows the
        // editor did not clamp it to the column's range.
        auto *spin = qobject_cast<QSpinBox *>(grid->indexWidget(moved));
        QVERIFY(spin);
        QCOMPARE(spin->value(), value);
        // Return commits the unchanged value. The message may arrive after the key event has been
        // handled, hence QTRY.
        QTest::keyClick(spin, Qt::Key_Return);
        QTRY_COMPARE(FPrompter->MessageTexts(), QStringList{"Field [" + label + "] illegal range of input"});
        // Escape closes the still-open editor without storing anything. The record taken
        // afterwards must still equal the original item.
        QTest::keyClick(spin, Qt::Key_Escape);
        QTRY_VERIFY(!grid->indexWidget(moved));
        FPage->TakeRecord();
        QCOMPARE(FContext->Record.NameList.at(0), odd);
    }

    // A number typed outside its column's range stays as typed and is flagged with the range
    // on the editor (not cut to its first digits); committing it gets the range message and
    // the row keeps its value.
    void aNumberTypedOutOfRangeIsFlaggedOnItsEditor_data()
    {
        // Each typed string is just outside its column's range. The expected tooltip states the
        // allowed range, and the label names the column in the commit message.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("label");
        QTest::newRow("address 300") << RoomTableField::RoomAddr << "300" << "Allowed: 1 to 128" << "Address";
        QTest::newRow("address 0") << RoomTableField::RoomAddr << "0" << "Allowed: 1 to 128" << "Address";
        QTest::newRow("router 9") << RoomTableField::RouterID << "9" << "Allowed: 0 to 8" << "Router";
        QTest::newRow("gateway 256") << RoomTableField::GatewayID << "256" << "Allowed: 0 to 255" << "Gateway";
    }
    void aNumberTypedOutOfRangeIsFlaggedOnItsEditor()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, range);
        QFETCH(QString, label);
        // Anna's values are all in range, so any later difference in the record would come from
        // the typing.
        const TNameListItem anna = NameEntry("Anna", 5, "7", 1, 2);
        ShowNames({anna});
        FPage->resize(800, 500);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
        auto *grid = FPage->findChild<QTableView *>("Grid_RoomTable");
        auto *model = static_cast<TDataSetTableModel *>(grid->model());
        const QModelIndex cell = model->index(0, model->ColumnOfField(field));
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto *spin = qobject_cast<QSpinBox *>(grid->indexWidget(cell));
        QVERIFY(spin);
        // A fresh editor holding an in-range value has no tooltip; it appears only once typing
        // leaves the range.
        QVERIFY(spin->toolTip().isEmpty());
        // Selecting all first makes the typed digits replace the current value instead of being
        // added to it.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        // The whole typed text is kept. For example, "300" must not be cut to "30" by the spin
        // box's own range handling.
        QCOMPARE(spin->text(), typed);
        QCOMPARE(spin->toolTip(), range);
        // Besides the tooltip, the editor's text colour differs from the grid's while its value is
        // out of range.
        QVERIFY(spin->palette().color(QPalette::Text) != grid->palette().color(QPalette::Text));

        QTest::keyClick(spin, Qt::Key_Return);
        QTRY_COMPARE(FPrompter->MessageTexts(), QStringList{"Field [" + label + "] illegal range of input"});
        // Escape is sent to whatever editor is open on the cell after the message, and must close
        // it.
        QTest::keyClick(grid->indexWidget(cell), Qt::Key_Escape);
        QTRY_VERIFY(!grid->indexWidget(cell));
        FPage->TakeRecord();
        // The record still holds Anna's original values, so the out-of-range value never reached
        // the table.
        QCOMPARE(FContext->Record.NameList.at(0), anna);
    }

    void aPaddedUserCodeSurvivesTheTableAndAProjectFile()
    {
        // The user code is "01" followed by six spaces. The padding must survive both the table
        // and a save and reload.
        ShowNames({NameEntry("Flat 1", 1, "01      ")});
        FPage->TakeRecord();
        QCOMPARE(FContext->Record.NameList[0].UserCode, "01      ");
        const QString fileName = FFolder.FilePath("padded.ddx");
        // The record is saved as a project file and loaded into a fresh device object, so the
        // padding must also survive the file format.
        FContext->Record.SaveToFile(fileName);
        TDevice_VQL27X loaded;
        loaded.LoadFromFile(fileName);
        QCOMPARE(loaded.NameList[0].UserCode, "01      ");
        // Typed text is trimmed as in every text column.
        auto *grid = FPage->findChild<QTableView *>("Grid_RoomTable");
        // Text typed through the model is trimmed: "7   " is stored as "7".
        QVERIFY(grid->model()->setData(grid->model()->index(0, 1), "7   "));
        FPage->TakeRecord();
        QCOMPARE(FContext->Record.NameList[0].UserCode, "7");
    }

    void rowButtons()
    {
        ShowNames({NameEntry("Anna", 1, "101")});
        Click("Btn_RT_Insert");
        // Insert puts the dataset into dsInsert with a new blank row.
        QCOMPARE(Table().State(), TDataSetState::dsInsert);
        Table().FieldByName(RoomTableField::UserName).SetAsString("Ben");
        // A second Insert posts Ben. RecordCount is then 2 (Anna and Ben), so the fresh blank row
        // is not counted while it is still being inserted.
        Click("Btn_RT_Insert"); // stores Ben, starts another row
        QCOMPARE(Table().RecordCount(), 2);
        // Deleting a row that is still being inserted discards it without a question, and the
        // table returns to browse state.
        Click("Btn_RT_Delete"); // the new row is discarded, unasked
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        QCOMPARE(Table().RecordCount(), 2);
        QCOMPARE(Table().State(), TDataSetState::dsBrowse);
        Table().First();
        // Edit puts Anna's row into dsEdit. Deleting it while it is being edited asks first and
        // removes the row, unposted change and all, leaving only Ben.
        Click("Btn_RT_Edit");
        QCOMPARE(Table().State(), TDataSetState::dsEdit);
        Table().FieldByName(RoomTableField::UserName).SetAsString("Anne");
        FPrompter->Answers.enqueue(IDYES);
        Click("Btn_RT_Delete");
        QCOMPARE(Column(RoomTableField::UserName), QStringList({"Ben"}));
        FPrompter->Answers.enqueue(IDYES);
        Click("Btn_RT_Delete");
        // With the table empty, Delete neither asks nor fails, so exactly two questions were asked
        // in the whole test.
        Click("Btn_RT_Delete"); // nothing left: nothing happens
        QCOMPARE(Table().RecordCount(), 0);
        QCOMPARE(FPrompter->MessageTexts(), QStringList(2, "Delete the selected row of the room table?"));
    }

    // Both keys must commit the editor and move to the next cell.
    void enterAndTabMoveThroughTheCells_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void enterAndTabMoveThroughTheCells()
    {
        QFETCH(int, key);
        ShowNames({NameEntry("Anna", 1, "101")});
        FPage->resize(800, 500);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
        auto *grid = FPage->findChild<QTableView *>("Grid_RoomTable");
        // Column 1 is User Code. After the key the current index must be column 2 (Name), and the
        // dataset field already holds "205".
        const QModelIndex code = grid->model()->index(0, 1);
        grid->setCurrentIndex(code);
        grid->edit(code);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(code));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "205");
        QTest::keyClick(editor, Qt::Key(key));
        QTRY_COMPARE(grid->currentIndex(), grid->model()->index(0, 2));
        QCOMPARE(Table().FieldByName(RoomTableField::UserCode).AsString(), "205");
    }

    // Both data rows send the same two named entries. The second also has two rows without a name,
    // which the success message reports as not sent.
    void downloadSendsTheTableAndSaysSo_data()
    {
        QTest::addColumn<TNameList>("names");
        QTest::addColumn<QString>("message");
        QTest::newRow("every row named") << TNameList{NameEntry("AB", 3, "7"), NameEntry("Cleo", 5, "9")}
                                         << "Download success!";
        QTest::newRow("two rows without a name")
            << TNameList{NameEntry("", 2, "6"), NameEntry("AB", 3, "7"), NameEntry("", 4, "8"), NameEntry("Cleo", 5, "9")}
            << "Download success!\nRows not sent because they have no name: 2";
    }
    void downloadSendsTheTableAndSaysSo()
    {
        QFETCH(TNameList, names);
        QFETCH(QString, message);
        Link();
        ShowNames(names);
        // The right-align option is checked before the download, so the stored entry below is
        // checked in its aligned form.
        FPage->findChild<QCheckBox *>("chk_RightStrCode")->setChecked(true);
        Click("Btn_DownloadRoomTable");
        QCOMPARE(FPrompter->MessageTexts(), QStringList({message}));
        // The station holds exactly 2 entries in both cases, so rows without a name were not sent.
        const auto stored = Sim().State().Lists.NameList;
        QCOMPARE(int(stored.size()), 2);
        // Pins the exact stored owner name of the station's second entry, with its 18 leading
        // spaces. The decoding argument '1' matches the first character of the last frame's
        // payload checked below.
        QCOMPARE(DoorSim::DecodeNameRecord(stored.at(1), '1')->OwnerName, QString(18, u' ') + "BA");
        // The clearing carries the default version "0"; the entries the station's.
        const QList<TSimReceivedFrame> frames = Sim().ReceivedFrames();
        // Finds the first received frame with code 0x35, which the comment above calls the
        // clearing. Its payload must be "0", while the last frame's payload starts with "1".
        const auto clearing = std::find_if(frames.begin(), frames.end(),
                                           [](const TSimReceivedFrame &frame) { return frame.Code == 0x35; });
        QVERIFY(clearing != frames.end());
        QCOMPARE(clearing->Payload, "0");
        QCOMPARE(frames.last().Payload.left(1), "1");
        // The download leaves the record's list exactly as shown, rows without a name included.
        QCOMPARE(FContext->Record.NameList, names);
        // The progress maximum is the same in both data rows, although the table has 2 rows in one
        // and 4 in the other.
        QCOMPARE(FContext->ProgressSeen.Max, 33);
        // The workbench view was told at least once that the operation ended.
        QVERIFY(FContext->View.Ended > 0);
    }

    // No Link() here: init left the station unplugged, so the download reports failure and the
    // link executes nothing.
    void downloadWithoutAStationFails()
    {
        ShowNames({NameEntry("Anna", 1, "1")});
        Click("Btn_DownloadRoomTable");
        QCOMPARE(FPrompter->MessageTexts(), QStringList({"Download failed,Please try again!"}));
        QCOMPARE(FContext->FakeHost.SimLink.Executed(), 0);
    }

    void aRefusedValueStopsTheDownloadBeforeAnythingIsSent()
    {
        Link();
        // An address of 100 is valid at first; it becomes invalid only when the column is narrowed
        // below.
        ShowNames({NameEntry("Anna", 100, "1")});
        FPage->resize(800, 500);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
        auto *grid = FPage->findChild<QTableView *>("Grid_RoomTable");
        const QModelIndex address = grid->model()->index(0, 0);
        grid->setCurrentIndex(address);
        grid->edit(address);
        auto *spin = qobject_cast<QSpinBox *>(grid->indexWidget(address));
        QVERIFY(spin);
        // The spin box holds 90 while its editor is still open; nothing has been committed yet.
        spin->setValue(90);
        // A value the table refuses (the address column narrowed under the open editor).
        static_cast<TIntegerField &>(Table().FieldByName(RoomTableField::RoomAddr)).SetMaxValue(50);
        // The action is called through RunUiAction instead of Click so that its result can be
        // checked: it must report failure.
        QVERIFY(!RunUiAction([&] { FPage->Btn_DownloadRoomTableClick(); }));
        QTRY_COMPARE(FPrompter->MessageTexts().size(), 1);
        QVERIFY2(FPrompter->MessageTexts()[0].contains("Address"), qPrintable(FPrompter->MessageTexts()[0]));
        // The refused value is caught before any frame is sent or any link command runs.
        QVERIFY(Sim().ReceivedFrames().isEmpty());
        QCOMPARE(FContext->FakeHost.SimLink.Executed(), 0);
    }

    void csvRoundTripsNonAsciiNames()
    {
        // The names contain a comma, non-Latin letters, and double quotes with a semicolon. The
        // address of 128 and gateway of 255 sit at the tops of their ranges, and "  7" has leading
        // spaces, all of which must survive the CSV.
        const TNameList names{NameEntry(QStringLiteral("M\u00fcller, Hans"), 1, "101", 1, 2, "A-1"),
                              NameEntry(QStringLiteral("\u674e\u96f7"), 128, "  7", 8, 255, QString()),
                              NameEntry(QStringLiteral("\u03a9mega \"Q\""), 0, "", 0, 0, "x;y")};
        ShowNames(names);
        // RoomNo is not shown in the grid but is exported: put it in the rows.
        Table().First();
        // Edit, SetAsString and Post write "A-1" into the first row's RoomNo before the rows are
        // snapshotted.
        Table().Edit();
        Table().FieldByName(RoomTableField::RoomNo).SetAsString("A-1");
        Table().Post();
        // A snapshot of every field of every row, to compare after the round trip.
        const std::vector<TRoomTableRow> before = RoomTableRows(Table());
        const QString fileName = FFolder.FilePath("rooms.csv");
        FPrompter->FileNames.enqueue(fileName);
        Click("Btn_ExportNameList");
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file starts with the UTF-8 byte order mark, followed by a header that names the
        // dataset fields in the order shown.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF" "RoomAddr,UserCode,UserName,RoomNo,RouterID,GatewayID"));
        QVERIFY(bytes.contains(QStringLiteral("\u674e\u96f7").toUtf8()));

        // Emptying the table means the import asks no replace-or-append question, so only the two
        // messages below appear.
        ShowNames({});
        FPrompter->FileNames.enqueue(fileName);
        Click("Btn_ImportNameList");
        // The export says where it went; the import how many rows came in.
        QCOMPARE(FPrompter->MessageTexts(),
                 (QStringList{"The file was written:\n" + QDir::toNativeSeparators(fileName), "Rows imported: 3"}));
        const std::vector<TRoomTableRow> after = RoomTableRows(Table());
        QCOMPARE(after.size(), before.size());
        // Ids are skipped in the comparison because imported rows get new ones; every other field
        // must match row by row.
        const int id = Table().FieldByName(RoomTableField::Id).Index();
        for (size_t r = 0; r < before.size(); ++r)
            for (int f = 0; f < Table().FieldCount(); ++f)
                if (f != id)
                    QCOMPARE(after[r][f], before[r][f]);
    }

    void importTakesSemicolonsAndColumnTitles()
    {
        const QString fileName = FFolder.FilePath("semi.csv");
        // A semicolon separator, display titles in their own order, CRLF line ends, a blank line,
        // a quoted value containing a semicolon, and an empty last value all have to be handled.
        WriteTestFile(fileName, "Name;Address;User Code\r\nAnna;3;301\r\n\r\n\"Ben;Jr\";4;\r\n");
        FPrompter->FileNames.enqueue(fileName);
        Click("Btn_ImportNameList");
        // The blank line produces no row, and the quoted "Ben;Jr" stays one value.
        QCOMPARE(Column(RoomTableField::UserName), QStringList({"Anna", "Ben;Jr"}));
        QCOMPARE(Column(RoomTableField::RoomAddr), QStringList({"3", "4"}));
        QCOMPARE(Column(RoomTableField::UserCode), QStringList({"301", ""}));
    }

    void aRefusedRowImportsNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        // The file's rows are counted from 1 with the header as row 1. "Ben,200" is row 3, and the
        // rows before it are not imported either.
        QTest::newRow("address out of range")
            << QByteArray("UserName,RoomAddr\nAnna,1\nBen,200\nCleo,3\n") << "Row 3 of the file is refused";
        QTest::newRow("not a number") << QByteArray("UserName,GatewayID\nAnna,x\n") << "Row 2 of the file is refused";
        QTest::newRow("name too long")
            << QByteArray("UserName\nAnna\nBen\nThis name is far too long for the door\n")
            << "Row 4 of the file is refused";
        // "Anna,1" has two values under a one-column header, which refuses row 2.
        QTest::newRow("more values than columns") << QByteArray("UserName\nAnna,1\n") << "Row 2 of the file is refused";
        // Without a header naming the name column, the file is refused as a whole rather than row
        // by row.
        QTest::newRow("no header naming the name") << QByteArray("1,101,Anna\n") << "cannot be read as a room table";
    }
    void aRefusedRowImportsNothing()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        // "Keep" must be the only row afterwards, showing that a refused file changes nothing.
        ShowNames({NameEntry("Keep", 1, "1")});
        const QString fileName = FFolder.FilePath("bad.csv");
        WriteTestFile(fileName, contents);
        FPrompter->FileNames.enqueue(fileName);
        Click("Btn_ImportNameList");
        // One message only, with no replace question and no count: the check fails before any rows
        // are taken in.
        QCOMPARE(FPrompter->MessageTexts().size(), 1);
        QVERIFY2(FPrompter->MessageTexts()[0].contains(message), qPrintable(FPrompter->MessageTexts()[0]));
        QCOMPARE(Column(RoomTableField::UserName), QStringList({"Keep"}));
    }

    void sortByUserCodeMovesWholeRows()
    {
        // The codes mix numbers with and without leading zeros, a code with letters and an empty
        // code, so every ordering rule below is exercised.
        ShowNames({NameEntry("Ten", 10, "10"), NameEntry("Nine", 9, "9"), NameEntry("Lobby", 1, "A1"), NameEntry("Two", 2, "02"),
                   NameEntry("None", 5, "")});
        const QStringList idsBefore = Column(RoomTableField::Id);
        Click("Btn_SortByRoomNo");
        // The numeric codes come first in numeric order ("02" counts as 2, then 9, then 10), then
        // "A1", then the empty code last.
        QCOMPARE(Column(RoomTableField::UserCode), QStringList({"02", "9", "10", "A1", ""}));
        QCOMPARE(Column(RoomTableField::UserName), QStringList({"Two", "Nine", "Ten", "Lobby", "None"}));
        // Names and addresses follow their codes, so whole rows move together.
        QCOMPARE(Column(RoomTableField::RoomAddr), QStringList({"2", "9", "10", "1", "5"}));
        const QStringList idsAfter = Column(RoomTableField::Id);
        // "Two" was row 3 before sorting; its id moved with it to row 0, and the set of ids is
        // unchanged.
        QCOMPARE(idsAfter[0], idsBefore[3]);
        QCOMPARE(QSet<QString>(idsAfter.cbegin(), idsAfter.cend()), QSet<QString>(idsBefore.cbegin(), idsBefore.cend()));
        // A later download numbers the entries in the new order.
        FPage->TakeRecord();
        QCOMPARE(FContext->Record.NameList[0].OwnerName, "Two");
    }

    void sortByNameUsesTheLocale()
    {
        // In plain code-point order this would sort as Adam, emma, zeta, Émile, because 'É'
        // (U+00C9) comes after 'z' and lowercase comes after uppercase. The expected order shows a
        // locale-aware comparison that ignores those differences.
        ShowNames({NameEntry("zeta", 1, "1"), NameEntry(QStringLiteral("\u00c9mile"), 2, "2"), NameEntry("Adam", 3, "3"),
                   NameEntry("emma", 4, "4")});
        Click("Btn_SortByName");
        QCOMPARE(Column(RoomTableField::UserName),
                 QStringList({"Adam", QStringLiteral("\u00c9mile"), "emma", "zeta"}));
    }

    void textsFollowTheLanguage()
    {
        // The Insert caption comes from the text catalogue under the key Btn_Insert; the others
        // are compared as fixed English text.
        QCOMPARE(FPage->findChild<QPushButton *>("Btn_RT_Insert")->text(), Text(u"Btn_Insert"));
        QCOMPARE(FPage->findChild<QPushButton *>("Btn_DownloadRoomTable")->text(), "Download Room Table");
        QCOMPARE(FPage->findChild<QCheckBox *>("chk_RightStrCode")->text(), "Right align code");
        // The right-align option starts unchecked on a new page.
        QVERIFY(!FPage->findChild<QCheckBox *>("chk_RightStrCode")->isChecked());
        QCOMPARE(FPage->findChild<QPushButton *>("Btn_SortByRoomNo")->text(), "Sort By RoomNo");
    }

    // Rows selected in the grid go after one question with their count, whose default is
    // No; the Delete key does what the button does, but not inside an open cell editor.
    void deletingSelectedRowsAsksOnceWithTheCount_data()
    {
        // Each data row gives how the delete is triggered, which grid rows are selected, the
        // queued answer (0 queues none), the expected question, and the names left afterwards.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("left");
        const QString three = "Delete the 3 selected rows of the room table?";
        const QString one = "Delete the selected row of the room table?";
        QTest::newRow("key, three rows, Yes") << "key" << QList<int>{0, 2, 3} << IDYES << three
                                              << QStringList{"B", "E"};
        QTest::newRow("button, three rows, Yes") << "button" << QList<int>{0, 2, 3} << IDYES << three
                                                 << QStringList{"B", "E"};
        // No answer is queued, so the question falls back to its default and all five rows stay.
        QTest::newRow("key, three rows, unanswered") << "key" << QList<int>{0, 2, 3} << 0 << three
                                                     << QStringList{"A", "B", "C", "D", "E"};
        QTest::newRow("key, one row, Yes") << "key" << QList<int>{4} << IDYES << one
                                           << QStringList{"A", "B", "C", "D"};
    }
    void deletingSelectedRowsAsksOnceWithTheCount()
    {
        QFETCH(QString, how);
        QFETCH(QList<int>, rows);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        ShowNames({NameEntry("A", 1, "1"), NameEntry("B", 2, "2"), NameEntry("C", 3, "3"), NameEntry("D", 4, "4"),
                   NameEntry("E", 5, "5")});
        FPage->resize(800, 500);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
        auto *grid = FPage->findChild<QTableView *>("Grid_RoomTable");
        grid->setFocus();
        // The current cell is set on the first selected row; the selection then adds one cell per
        // listed row. The question counts rows, so three rows give "3".
        grid->setCurrentIndex(grid->model()->index(rows.first(), 2));
        for (int row : rows)
            grid->selectionModel()->select(grid->model()->index(row, 1), QItemSelectionModel::Select);
        if (answer)
            FPrompter->Answers.enqueue(answer);
        if (how == "key")
            QTest::keyClick(grid, Qt::Key_Delete);
        else
            Click("Btn_RT_Delete");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{question});
        // The question is asked as a destructive confirmation, which carries the No default
        // described above.
        QCOMPARE(FPrompter->Messages().constFirst().MessageKind, TMessageKind::ConfirmDestructive);
        QCOMPARE(Column(RoomTableField::UserName), left);
        // Only a Yes answer marks the record as changed.
        QCOMPARE(FContext->Changed(), answer == IDYES);

        // Inside an open editor the key deletes a character, not a row.
        const QModelIndex name = grid->model()->index(0, 2);
        grid->setCurrentIndex(name);
        grid->edit(name);
        // The Name editor of the first remaining row is opened so the Delete key lands inside it.
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(name));
        QVERIFY(editor);
        editor->setCursorPosition(0);
        QTest::keyClick(editor, Qt::Key_Delete);
        // Delete removes the first character: for example, "B" becomes an empty string and "A"
        // does as well.
        QCOMPARE(editor->text(), left.first().mid(1));
        // The key raised no second question, and the row count is unchanged.
        QCOMPARE(FPrompter->MessageTexts().size(), 1);
        QCOMPARE(Table().RecordCount(), left.size());
    }

    // Escape in a cell asks nothing and takes back only that cell; a value typed and left
    // (another cell, a button, another page) is kept.
    void escapeAsksNothingAndLeavingACellKeepsIt_data()
    {
        // Only Escape takes back the typed "Zoe"; clicking another row, clicking a button or
        // hiding the page all keep it.
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Escape") << "Escape" << QStringList{"Anna", "Ben"};
        QTest::newRow("click another row") << "row" << QStringList{"Zoe", "Ben"};
        QTest::newRow("a button") << "button" << QStringList{"Zoe", "Ben"};
        QTest::newRow("the page hidden") << "hide" << QStringList{"Zoe", "Ben"};
    }
    void escapeAsksNothingAndLeavingACellKeepsIt()
    {
        QFETCH(QString, leave);
        QFETCH(QStringList, names);
        ShowNames({NameEntry("Anna", 1, "1"), NameEntry("Ben", 2, "2")});
        // On a pager, as on the workbench; the page stays the test's.
        QTabWidget pager;
        // QTabWidget takes ownership of the page it is given.
        pager.addTab(FPage.get(), QStringLiteral("Room Table"));
        pager.addTab(new QWidget, QStringLiteral("Other"));
        // The guard is declared after the pager, so it runs before the pager is destroyed. It
        // detaches the page so the pager does not delete it, while the second tab's widget stays
        // with the pager.
        const auto release = qScopeGuard([this] { FPage->setParent(nullptr); });
        pager.resize(800, 500);
        pager.show();
        // The window must be active for the editors to get keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(&pager));
        auto *grid = FPage->findChild<QTableView *>("Grid_RoomTable");
        // A cell committed before stays whatever happens to the next one.
        const QModelIndex code = grid->model()->index(0, 1);
        grid->setCurrentIndex(code);
        grid->edit(code);
        auto *codeEditor = qobject_cast<QLineEdit *>(grid->indexWidget(code));
        QVERIFY(codeEditor);
        codeEditor->selectAll();
        QTest::keyClicks(codeEditor, "7");
        // Tab commits "7" into the User Code cell and moves to the Name cell.
        QTest::keyClick(codeEditor, Qt::Key_Tab);
        QTRY_COMPARE(grid->currentIndex(), grid->model()->index(0, 2));
        // Tab opened the next cell.
        const QModelIndex name = grid->currentIndex();
        // The next editor opens after Tab has been handled, hence QTRY.
        QTRY_VERIFY(grid->indexWidget(name));
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(name));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Zoe");
        if (leave == "Escape")
            QTest::keyClick(editor, Qt::Key_Escape);
        else if (leave == "row")
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 3)).center());
        else if (leave == "button")
            QTest::mouseClick(FPage->findChild<QPushButton *>("Btn_RT_Edit"), Qt::LeftButton);
        else
            pager.setCurrentIndex(1);
        // In every case the editor closes without a message.
        QTRY_VERIFY(!grid->indexWidget(name));
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        FPage->TakeRecord();
        QStringList taken;
        QStringList codes;
        for (const TNameListItem &entry : FContext->Record.NameList) {
            taken.append(entry.OwnerName);
            codes.append(entry.UserCode);
        }
        QCOMPARE(taken, names);
        // The earlier "7" survives every way of leaving, Escape included, since Escape takes back
        // only the current cell.
        QVERIFY(codes.contains("7"));
    }

    // Import into a table with rows asks whether the file replaces them or comes after
    // them, and says how many rows came in; into an empty table it asks nothing.
    void importReplacesOrAppendsAsChosenAndCounts_data()
    {
        QTest::addColumn<bool>("tableEmpty");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("messages");
        // The question gives both counts: 2 rows in the table and 3 in the file.
        const QString question = "The room table has 2 rows and the file 3. Replace the rows of the table with "
                                 "those of the file, or append the file\u2019s rows after them?";
        QTest::newRow("replace") << false << IDYES << QStringList{"Cleo", "Dan", "Eve"}
                                 << QStringList{question, "Rows imported: 3"};
        QTest::newRow("append") << false << IDNO << QStringList{"Anna", "Ben", "Cleo", "Dan", "Eve"}
                                << QStringList{question, "Rows imported: 3"};
        // Cancel imports nothing and shows no count message.
        QTest::newRow("cancelled") << false << IDCANCEL << QStringList{"Anna", "Ben"} << QStringList{question};
        QTest::newRow("empty table: no question") << true << 0 << QStringList{"Cleo", "Dan", "Eve"}
                                                  << QStringList{"Rows imported: 3"};
    }
    void importReplacesOrAppendsAsChosenAndCounts()
    {
        QFETCH(bool, tableEmpty);
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        QFETCH(QStringList, messages);
        if (!tableEmpty)
            ShowNames({NameEntry("Anna", 1, "1"), NameEntry("Ben", 2, "2")});
        const QString fileName = FFolder.FilePath("more.csv");
        WriteTestFile(fileName, "UserName,RoomAddr\nCleo,3\nDan,4\nEve,5\n");
        FPrompter->FileNames.enqueue(fileName);
        // Nothing is queued for an empty table because nothing is asked there.
        if (answer)
            FPrompter->Answers.enqueue(answer);
        Click("Btn_ImportNameList");
        QCOMPARE(FPrompter->MessageTexts(), messages);
        if (!tableEmpty)
            QCOMPARE(FPrompter->Messages().constFirst().MessageKind, TMessageKind::ReplaceOrAppend);
        QCOMPARE(Column(RoomTableField::UserName), names);
        // The record is marked as changed unless the import was cancelled.
        QCOMPARE(FContext->Changed(), answer != IDCANCEL);
        // Appended rows get ids of their own; the first of them is current.
        const QStringList ids = Column(RoomTableField::Id);
        // All ids are distinct, appended rows included.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
        if (answer == IDNO)
            QCOMPARE(Table().CurrentRow(), 2);
    }

    // A named row without a room No. and without an address cannot be called: the download
    // names it and sends nothing; a row without a name is not sent anyway.
    void downloadRefusesARowTheStationCannotCall()
    {
        Link();
        // Anna has an address and no code, so she can be called; the unnamed row is skipped
        // anyway; Ben has a code. Cleo has address 0 and a code of spaces only, which counts as no
        // room No.
        ShowNames({NameEntry("Anna", 1, ""), NameEntry("", 0, ""), NameEntry("Ben", 0, "12"), NameEntry("Cleo", 0, "  ")});
        Click("Btn_DownloadRoomTable");
        // The row number counts from 1 over all table rows, the unnamed row included, so Cleo is
        // row 4.
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{"Row 4 (Cleo) has neither a room No. nor a monitor address, so the door station could "
                             "not call it. Nothing has been sent."});
        QVERIFY(Sim().ReceivedFrames().isEmpty());
        // The current row moves to the refused row: Cleo, at index 3.
        QCOMPARE(Table().CurrentRow(), 3);
    }

    void thePageFitsTheClientArea()
    {
        // The workbench's client area less its bottom bar, with the page under a tab.
        QTabWidget tabs;
        // The page is built directly on the bed's context. Here the tab widget owns it and deletes
        // it along with the tabs.
        auto *page = new TRoomTablePage(*FContext);
        tabs.addTab(page, QStringLiteral("Room Table"));
        tabs.resize(926, 560);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // Confirms the window really has the requested size, so the checks below measure the
        // intended area.
        QCOMPARE(tabs.size(), QSize(926, 560));
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            // Buttons and checkboxes must be at least as wide as their size hint, so their
            // captions are not clipped.
            if (qobject_cast<QPushButton *>(widget) || qobject_cast<QCheckBox *>(widget))
                QVERIFY2(widget->width() >= widget->sizeHint().width(), qPrintable(widget->objectName()));
            // Each visible child's rectangle, mapped into page coordinates, must lie wholly inside
            // the page.
            QVERIFY2(page->rect().contains(QRect(widget->mapTo(page, QPoint(0, 0)), widget->size())),
                     qPrintable(widget->objectName()));
        }
    }
};

// Creates the application and runs every private slot with its data rows. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestRoomTablePage)
#include "tst_roomtablepage.moc"
