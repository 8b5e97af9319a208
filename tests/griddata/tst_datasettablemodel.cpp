/*
 * Tests TDataSetTableModel and the grid delegates over a memory table. Model rows follow the
 * table's rows, including one that is pending insertion. Headers and cell texts come from the
 * field labels and display values. setData writes through the fields, and refused values are
 * reported through EditRefused. TDataSetViewLink keeps a QTableView's current cell, editors and
 * row posting in step with the table's cursor. TRoomGrid adds two rooms, binds a view and shows
 * it; tests that need real editors wait until that window is active.
 */
#include "griddata/booleanfield.h"
#include "griddata/databaseerror.h"
#include "griddata/integerfield.h"
#include "griddata/memorytable.h"
#include "griddata/checkedintegerfield.h"
#include "griddata/checkedtextfield.h"
#include "griddata/view/checkboxdelegate.h"
#include "griddata/view/datasettablemodel.h"
#include "griddata/view/datasetviewlink.h"
#include "griddata/view/dropdownlistdelegate.h"
#include "griddata/view/imagecombodelegate.h"
#include "griddata/view/readonlytextdelegate.h"
#include "griddata/view/spineditdelegate.h"
#include "forms/rangespinbox.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {
// A room table cut down to what the grid tests need: address 1..128 (0 shows empty), a
// code that can only be set on a new row, a name, a selection flag.
struct TRoomTable
{
    TMemoryTable Query;
    // The constructor restricts the address to 1..128, and values outside that range are refused
    // with a message that uses the "Address" label.
    TCheckedIntegerField &RoomAddr = Query.AddField<TCheckedIntegerField>("RoomAddr");
    TCheckedTextField &UserCode = Query.AddField<TCheckedTextField>("UserCode", 8);
    TCheckedTextField &UserName = Query.AddField<TCheckedTextField>("UserName", 20);
    TBooleanField &Selected = Query.AddField<TBooleanField>("Selected");

    TRoomTable()
    {
        RoomAddr.SetMinValue(1);
        RoomAddr.SetMaxValue(128);
        RoomAddr.SetDisplayLabel("Address");
        // This makes the code editable only on a new row, as codeIsEditableOnNewRowsOnly checks.
        UserCode.SetEditReadOnly(true);
        UserName.SetDisplayLabel("Name");
        Query.CreateDataSet();
    }

    void AddRoom(int addr, const QString &code, const QString &name)
    {
        Query.Append();
        RoomAddr.SetAsInteger(addr);
        UserCode.SetAsString(code);
        UserName.SetAsString(name);
        Query.Post();
    }
};

// A table view showing the room table, shown and active so that editors get the focus.
struct TRoomGrid
{
    TRoomTable Table;
    // Columns follow this list of field names. Without a list, as in rowsFollowTheTable, all four
    // fields appear in declaration order.
    TDataSetTableModel Model{Table.Query, {"RoomAddr", "UserCode", "UserName", "Selected"}};
    QTableView View;
    // Each recorded signal holds the model index and the refusal message, in that order.
    QSignalSpy Refused{&Model, &TDataSetTableModel::EditRefused};

    TRoomGrid()
    {
        Table.AddRoom(5, "0101", "Smith");
        Table.AddRoom(6, "0102", "Jones");
        TDataSetViewLink::Bind(View, Model);
        View.resize(600, 300);
        View.show();
        View.activateWindow();
    }

    // Opens the text editor of the first row's address.
    QLineEdit *StartEditingAddress()
    {
        // Returns null if the window never becomes active, and callers check for null with
        // QVERIFY.
        if (!QTest::qWaitForWindowActive(&View))
            return nullptr;
        const QModelIndex address = Model.index(0, 0);
        View.setCurrentIndex(address);
        View.edit(address);
        // qobject_cast gives null if the editor opened for the cell is not a line edit.
        return qobject_cast<QLineEdit *>(View.indexWidget(address));
    }

    void Type(QLineEdit *editor, const QString &text)
    {
        // Selecting everything first makes the typed text replace the old value instead of adding
        // to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
};
} // namespace

class TestDataSetTableModel : public QObject
{
    Q_OBJECT
private slots:
    void rowsFollowTheTable()
    {
        TRoomTable table;
        TDataSetTableModel model(table.Query);
        // The tester checks the model's signals and row counts for consistency through every
        // change below.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.columnCount(), 4);

        table.AddRoom(1, "0101", "Smith");
        table.AddRoom(3, "0103", "Brown");
        table.Query.First();
        table.Query.Next();
        table.Query.Insert();
        QCOMPARE(model.rowCount(), 3);
        // The vertical header marks the pending inserted row with "*".
        QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QString("*"));
        table.RoomAddr.SetAsInteger(2);
        QCOMPARE(model.index(1, 0).data().toString(), QString("2"));
        table.Query.Post();
        QCOMPARE(model.index(2, 2).data().toString(), QString("Brown"));
        table.Query.Append();
        // The Append adds a row and the Cancel removes it again, so the count returns to 3.
        table.Query.Cancel();
        QCOMPARE(model.rowCount(), 3);
        table.Query.Delete();
        QCOMPARE(model.rowCount(), 2);
        {
            TControlsFreeze freeze(table.Query);
            table.Query.First();
            while (!table.Query.IsEmpty())
                table.Query.Delete();
            QCOMPARE(model.rowCount(), 2); // held back until the controls are enabled
        }
        QCOMPARE(model.rowCount(), 0);
        table.AddRoom(9, "0109", "White");
        // Closing the table empties the model, and opening it again starts with no rows.
        table.Query.Close();
        QCOMPARE(model.rowCount(), 0);
        table.Query.CreateDataSet();
        QCOMPARE(model.rowCount(), 0);
    }

    void titlesAndTextsComeFromTheFields()
    {
        TRoomTable table;
        // Display values map a stored code to a shown text. The display role shows "Caretaker",
        // while the edit role keeps "0101".
        table.UserCode.SetDisplayValues({"0101=Caretaker"});
        table.AddRoom(1, "0101", "Smith");
        table.Query.Append();
        table.UserName.SetAsString("New");
        table.Query.Post();
        TDataSetTableModel model(table.Query, {"UserName", "RoomAddr", "UserCode", "Selected"});
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Name"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("Selected"));
        QCOMPARE(model.index(0, 2).data().toString(), QString("Caretaker"));
        QCOMPARE(model.index(0, 2).data(Qt::EditRole).toString(), QString("0101"));
        // The appended row has no address, so its cell shows an empty string.
        QCOMPARE(model.index(1, 1).data().toString(), QString()); // no address yet
        // Integer columns are aligned to the right.
        QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(model.index(0, 3).data(Qt::EditRole), QVariant(false));

        QSignalSpy titles(&model, &QAbstractItemModel::headerDataChanged);
        table.UserName.SetDisplayLabel("Owner");
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles[0][0].value<Qt::Orientation>(), Qt::Horizontal);
        QCOMPARE(titles[0][1].toInt(), 0);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Owner"));

        // An unknown field name in the column list makes the constructor throw.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, TDataSetTableModel(table.Query, {"Missing"}));
    }

    void editsGoThroughTheFields()
    {
        TRoomTable table;
        table.AddRoom(5, "0101", "Smith");
        table.AddRoom(6, "0102", "Jones");
        TDataSetTableModel model(table.Query);
        QSignalSpy refused(&model, &TDataSetTableModel::EditRefused);

        QVERIFY(model.setData(model.index(1, 2), "Miller"));
        QCOMPARE(table.Query.State(), TDataSetState::dsEdit);
        QCOMPARE(table.Query.CurrentRow(), 1);
        // A row in edit state is marked with "✎" in the vertical header.
        QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QString("✎"));

        // Both values are refused: "200" is above 128, and "2x" is not a number. The field keeps
        // 6.
        QVERIFY(!model.setData(model.index(1, 0), "200"));
        QVERIFY(!model.setData(model.index(1, 0), "2x"));
        QTRY_COMPARE(refused.count(), 2);
        QCOMPARE(refused[0][1].toString(), QString("Field [Address] illegal range of input"));
        QCOMPARE(refused[0][0].value<QModelIndex>(), model.index(1, 0));
        QCOMPARE(refused[1][1].toString(), QString("Wrong format digits!"));
        QCOMPARE(model.index(1, 0).data().toString(), QString("6"));
        QCOMPARE(model.index(1, 2).data().toString(), QString("Miller"));

        // Editing another row stores the pending one first.
        QVERIFY(model.setData(model.index(0, 0), 7));
        QCOMPARE(table.Query.CurrentRow(), 0);
        QCOMPARE(model.index(1, 2).data().toString(), QString("Miller"));
        // PostRow stores the pending row and returns the table to browse state.
        QVERIFY(model.PostRow());
        QCOMPARE(table.Query.State(), TDataSetState::dsBrowse);
        QCOMPARE(model.index(0, 0).data().toString(), QString("7"));
    }

    void codeIsEditableOnNewRowsOnly()
    {
        TRoomTable table;
        table.AddRoom(5, "0101", "Smith");
        TDataSetTableModel model(table.Query);
        // Column 2 is the name, which can always be edited; column 1 is the code.
        QVERIFY(model.flags(model.index(0, 2)).testFlag(Qt::ItemIsEditable));
        QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
        table.Query.Append();
        // Only the new row's code cell becomes editable.
        QVERIFY(model.flags(model.index(1, 1)).testFlag(Qt::ItemIsEditable));
        QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    }

    void refusedEditStaysInTheEditor()
    {
        TRoomGrid grid;
        QLineEdit *editor = grid.StartEditingAddress();
        QVERIFY(editor);
        const QModelIndex address = grid.Model.index(0, 0);

        grid.Type(editor, "200");
        QTest::keyClick(editor, Qt::Key_Tab);
        QTRY_COMPARE(grid.Refused.count(), 1);
        QCOMPARE(grid.Refused[0][1].toString(), QString("Field [Address] illegal range of input"));
        // The refused value stays in the open editor, and the field keeps its stored 5.
        QCOMPARE(grid.View.indexWidget(address), editor);
        QCOMPARE(editor->text(), QString("200"));
        QCOMPARE(address.data().toString(), QString("5"));
        QCOMPARE(grid.Table.RoomAddr.AsInteger(), 5);

        grid.Type(editor, "12");
        QTest::keyClick(editor, Qt::Key_Tab);
        QTRY_VERIFY(!grid.View.indexWidget(address));
        QCOMPARE(address.data().toString(), QString("12"));
        // After an accepted value, Tab closes the editor and moves to the next column.
        QCOMPARE(grid.View.currentIndex(), grid.Model.index(0, 1));
        QCOMPARE(grid.Refused.count(), 1);
    }

    void refusedEditReopensWhenAnotherRowIsClicked()
    {
        TRoomGrid grid;
        QLineEdit *editor = grid.StartEditingAddress();
        QVERIFY(editor);
        const QModelIndex address = grid.Model.index(0, 0);
        grid.Type(editor, "0");

        const QRect otherRow = grid.View.visualRect(grid.Model.index(1, 2));
        // The value 0 is below the minimum of 1. Clicking another row is refused, the editor
        // reopens on row 0 with the typed text, and the cursor stays there.
        QTest::mouseClick(grid.View.viewport(), Qt::LeftButton, {}, otherRow.center());
        QTRY_COMPARE(grid.Refused.count(), 1);
        QTRY_VERIFY(qobject_cast<QLineEdit *>(grid.View.indexWidget(address)));
        QCOMPARE(qobject_cast<QLineEdit *>(grid.View.indexWidget(address))->text(), QString("0"));
        QCOMPARE(grid.Table.Query.CurrentRow(), 0);
        QCOMPARE(address.data().toString(), QString("5"));
    }

    void leavingTheRowStoresIt()
    {
        TRoomGrid grid;
        // Leaving the row tries to post it. This refusal reaches EditRefused with the exception's
        // message, and the view is put back on row 0.
        grid.Table.Query.SetBeforePost([](TDataSet &dataSet) {
            if (dataSet.FieldByName("UserName").AsString() == "Nobody")
                throw EDatabaseError("Name refused");
        });
        QVERIFY(grid.Model.setData(grid.Model.index(0, 2), "Nobody"));
        grid.View.setCurrentIndex(grid.Model.index(1, 2));
        QTRY_COMPARE(grid.Refused.count(), 1);
        QCOMPARE(grid.Refused[0][1].toString(), QString("Name refused"));
        QCOMPARE(grid.Table.Query.State(), TDataSetState::dsEdit);
        QTRY_COMPARE(grid.View.currentIndex().row(), 0);

        QVERIFY(grid.Model.setData(grid.Model.index(0, 2), "Smyth"));
        grid.View.setCurrentIndex(grid.Model.index(1, 2));
        QTRY_COMPARE(grid.Table.Query.CurrentRow(), 1);
        QCOMPARE(grid.Table.Query.State(), TDataSetState::dsBrowse);
        QCOMPARE(grid.Model.index(0, 2).data().toString(), QString("Smyth"));

        // Moving in the table moves the view.
        grid.Table.Query.First();
        QCOMPARE(grid.View.currentIndex().row(), 0);
    }

    void delegatesOpenTheirEditors()
    {
        TRoomGrid grid;
        // The delegates are parented to the view. The spin delegate opens a TRangeSpinBox limited
        // to the given range.
        auto *spin = new TSpinEditDelegate(1, 128, &grid.View);
        auto *list = new TDropDownListDelegate({"0101", "0102", "0103"}, &grid.View);
        grid.View.setItemDelegateForColumn(0, spin);
        grid.View.setItemDelegateForColumn(1, list);
        grid.View.setItemDelegateForColumn(2, new TReadOnlyTextDelegate(&grid.View));
        QVERIFY(QTest::qWaitForWindowActive(&grid.View));

        const QModelIndex address = grid.Model.index(1, 0);
        grid.View.setCurrentIndex(address);
        grid.View.edit(address);
        auto *spinBox = qobject_cast<TRangeSpinBox *>(grid.View.indexWidget(address));
        QVERIFY(spinBox);
        QCOMPARE(spinBox->AllowedMinimum(), 1);
        QCOMPARE(spinBox->AllowedMaximum(), 128);
        QCOMPARE(spinBox->value(), 6);
        spinBox->setValue(99);
        QTest::keyClick(spinBox, Qt::Key_Tab);
        QTRY_COMPARE(address.data().toString(), QString("99"));

        // The code column opens a fixed list on a new row.
        grid.Table.Query.Append();
        const QModelIndex code = grid.Model.index(2, 1);
        grid.View.setCurrentIndex(code);
        grid.View.edit(code);
        auto *combo = qobject_cast<QComboBox *>(grid.View.indexWidget(code));
        QVERIFY(combo);
        // The code list cannot be edited as text. Index 2 picks "0103".
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 3);
        combo->setCurrentIndex(2);
        QTest::keyClick(combo, Qt::Key_Tab);
        QTRY_COMPARE(code.data().toString(), QString("0103"));

        const QModelIndex name = grid.Model.index(0, 2);
        grid.View.setCurrentIndex(name);
        grid.View.edit(name);
        // The read-only text delegate opens no editor.
        QVERIFY(!grid.View.indexWidget(name));
    }

    void checkBoxStoresAtOnce()
    {
        TRoomGrid grid;
        grid.View.setItemDelegateForColumn(3, new TCheckBoxDelegate(true, &grid.View));
        QVERIFY(QTest::qWaitForWindowExposed(&grid.View));
        const QModelIndex selected = grid.Model.index(1, 3);
        const QPoint centre = grid.View.visualRect(selected).center();
        // A single click toggles the flag and stores it at once, leaving the table in browse state
        // on the clicked row.
        QTest::mouseClick(grid.View.viewport(), Qt::LeftButton, {}, centre);
        QTRY_COMPARE(selected.data(Qt::EditRole), QVariant(true));
        QCOMPARE(grid.Table.Query.State(), TDataSetState::dsBrowse);
        QCOMPARE(grid.Table.Query.CurrentRow(), 1);
        QCOMPARE(grid.Table.Selected.AsBoolean(), true);
        QTest::mouseClick(grid.View.viewport(), Qt::LeftButton, {}, centre);
        QTRY_COMPARE(selected.data(Qt::EditRole), QVariant(false));
        QCOMPARE(grid.Table.Query.State(), TDataSetState::dsBrowse);
    }

    void imageComboShowsTheWordOfACode()
    {
        TMemoryTable query;
        auto &online = query.AddField<TIntegerField>("Online");
        query.CreateDataSet();
        for (int state : {0, 2, 7}) {
            query.Append();
            online.SetAsInteger(state);
            query.Post();
        }
        TDataSetTableModel model(query);
        // TProbe makes the protected initStyleOption callable, so the text the delegate would show
        // can be read directly.
        struct TProbe : TImageComboDelegate
        {
            using TImageComboDelegate::initStyleOption;
        } delegate;
        delegate.AddItem("0", "Online");
        delegate.AddItem("1", "Offline");
        delegate.AddItem("2", "Error");
        // SetItemText replaces the word for code "2". Code 7 has no item, so its number is shown
        // as it is.
        delegate.SetItemText("2", "Fehler");
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStyleOptionViewItem option;
            delegate.initStyleOption(&option, model.index(row, 0));
            shown << option.text;
        }
        QCOMPARE(shown, QStringList({"Online", "Fehler", "7"}));
    }
};

QTEST_MAIN(TestDataSetTableModel)
#include "tst_datasettablemodel.moc"
