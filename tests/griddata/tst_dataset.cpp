/*
 * Tests the in-memory table and its fields. The tests cover opening and closing, declaring fields,
 * the browse, insert and edit states reached through Append, Insert, Edit, Post, Cancel and
 * Delete, event callbacks and their order, cursor flags, Locate and UnderFindRecord, freezing of
 * controls, and cutting text to the field size. Most tests build a TCardTable, whose fields must
 * be declared before CreateDataSet opens the table. Each field object reads and writes the current
 * row, so values can only be assigned between an Append, Insert or Edit and the matching Post or
 * Cancel. Cards reads the display rows, so it also lists a row that is pending insertion.
 */
#include "griddata/booleanfield.h"
#include "griddata/databaseerror.h"
#include "griddata/memorytable.h"
#include "griddata/widestringfield.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {
// The card list of a card file: user code, card number (required) and a key.
struct TCardTable
{
    // Members are initialised in declaration order, so Query exists before the AddField calls
    // below run. The fields must all be added before the constructor body opens the table, because
    // AddField throws once the table is open.
    TMemoryTable Query;
    TWideStringField &UserCode = Query.AddField<TWideStringField>("UserCode", 10);
    TWideStringField &CardNo = Query.AddField<TWideStringField>("CardNo", 20);
    TWideStringField &Id = Query.AddField<TWideStringField>("id", 50);

    TCardTable()
    {
        // With this set, Post throws while CardNo is empty, and the message uses the display label
        // "Card No." rather than the field name.
        CardNo.SetRequired(true);
        CardNo.SetDisplayLabel("Card No.");
        Query.CreateDataSet();
    }

    // Appends and posts one row at once. The key is derived from the card number, so "11111111"
    // gets the id "key11111111", which the keyed underFindRecord rows rely on.
    void AddCard(const QString &cardNo, const QString &userCode = "00")
    {
        Query.Append();
        CardNo.SetAsString(cardNo);
        UserCode.SetAsString(userCode);
        Id.SetAsString("key" + cardNo);
        Query.Post();
    }

    // Reads the cells through DisplayRowValue instead of moving the cursor, so the state and the
    // current row stay as they were, and a pending inserted row is included.
    QStringList Cards() const
    {
        QStringList cards;
        for (int row = 0; row < Query.DisplayRowCount(); ++row)
            cards << Query.DisplayRowValue(row, CardNo.Index()).toString();
        return cards;
    }
};
} // namespace

class TestDataSet : public QObject
{
    Q_OBJECT
private slots:
    void createDataSetOpensEmptyAndFailsWhenOpen()
    {
        TMemoryTable query;
        query.AddField<TWideStringField>("CardNo", 20);
        // Starts at -1 so that the comparison below proves the AfterOpen callback actually ran and
        // saw zero rows.
        int rowsAfterOpen = -1;
        query.SetAfterOpen([&](TDataSet &dataSet) { rowsAfterOpen = dataSet.RecordCount(); });
        QVERIFY(!query.Active());
        query.CreateDataSet();
        QVERIFY(query.Active());
        QCOMPARE(query.State(), TDataSetState::dsBrowse);
        QCOMPARE(rowsAfterOpen, 0);
        QVERIFY(query.Bof() && query.Eof());

        query.Append();
        query.FieldByName("CardNo").SetAsString("12345678");
        query.Post();
        // Calling CreateDataSet on a table that is already open throws and leaves the stored row
        // in place.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, query.CreateDataSet());
        QCOMPARE(query.RecordCount(), 1);

        // Closing and creating again is how a page empties its table.
        query.Close();
        // Field values cannot be read while the table is closed.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, query.FieldByName("CardNo").Value());
        query.CreateDataSet();
        QCOMPARE(query.RecordCount(), 0);
    }

    void fieldsAreDeclaredWhileClosedWithUniqueNames()
    {
        TMemoryTable query;
        query.AddField<TWideStringField>("CardNo", 20);
        // Field names are compared without regard to case, so "cardno" clashes with "CardNo".
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, query.AddField<TWideStringField>("cardno", 8));
        QCOMPARE(&query.FieldByName("CARDNO"), &query.Fields(0));
        QVERIFY(query.FindField("Missing") == nullptr);
        try {
            query.FieldByName("Missing");
            QFAIL("unknown field accepted");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Message(), QString("Field 'Missing' not found"));
        }
        query.CreateDataSet();
        // Fields cannot be added once the table is open.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, query.AddField<TBooleanField>("Selected"));
    }

    void insertAppendPostCancelDelete()
    {
        TCardTable table;
        table.AddCard("11111111");
        table.AddCard("33333333");
        // Each Post in AddCard leaves the cursor on the row just added, so after two cards the
        // cursor is on row 1.
        QCOMPARE(table.Query.CurrentRow(), 1);

        // Insert places the new row before the current one; it is not counted until posted.
        table.Query.Insert();
        QCOMPARE(table.Query.State(), TDataSetState::dsInsert);
        // RecordCount counts only stored rows (2), while DisplayRowCount also counts the pending
        // new row (3).
        QCOMPARE(table.Query.RecordCount(), 2);
        QCOMPARE(table.Query.DisplayRowCount(), 3);
        table.CardNo.SetAsString("22222222");
        table.Query.Post();
        QCOMPARE(table.Cards(), QStringList({"11111111", "22222222", "33333333"}));
        // The posted row keeps its display position 1, between the other two cards.
        QCOMPARE(table.Query.CurrentRow(), 1);

        // Cancel restores the stored values.
        table.Query.Edit();
        table.CardNo.SetAsString("99999999");
        QCOMPARE(table.CardNo.AsString(), QString("99999999"));
        table.Query.Cancel();
        QCOMPARE(table.CardNo.AsString(), QString("22222222"));

        // Deleting a row being inserted discards it; deleting a stored row keeps the position.
        table.Query.Append();
        // The Append adds a pending row, and Delete drops it without touching the three stored
        // rows.
        table.Query.Delete();
        QCOMPARE(table.Query.RecordCount(), 3);
        QCOMPARE(table.Query.State(), TDataSetState::dsBrowse);
        table.Query.First();
        table.Query.Next();
        // Deleting row 1 ("22222222") leaves the cursor on the row that moves into its place,
        // "33333333".
        table.Query.Delete();
        QCOMPARE(table.Cards(), QStringList({"11111111", "33333333"}));
        QCOMPARE(table.CardNo.AsString(), QString("33333333"));
        // Deleting the last row moves the cursor back to the row before it.
        table.Query.Delete();
        QCOMPARE(table.CardNo.AsString(), QString("11111111"));
        table.Query.Delete();
        QVERIFY(table.Query.IsEmpty());
        QVERIFY(table.CardNo.IsNull());
        // Delete on an empty table throws.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, table.Query.Delete());
    }

    void editOnEmptyTableInsertsAndAssignmentNeedsEditing()
    {
        TCardTable table;
        // Assigning a value in browse state throws.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, table.CardNo.SetAsString("12345678"));
        // Edit on an empty table has no row to edit, so it starts an insert instead.
        table.Query.Edit();
        QCOMPARE(table.Query.State(), TDataSetState::dsInsert);
    }

    void requiredFieldKeepsRowInEditing()
    {
        TCardTable table;
        table.Query.Append();
        table.UserCode.SetAsString("05");
        try {
            // The failed Post leaves the row in insert state with the typed values, and nothing is
            // stored.
            table.Query.Post();
            QFAIL("row without its required card number stored");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Message(), QString("Field 'Card No.' must have a value"));
        }
        QCOMPARE(table.Query.State(), TDataSetState::dsInsert);
        QCOMPARE(table.UserCode.AsString(), QString("05"));
        QCOMPARE(table.Query.RecordCount(), 0);
    }

    void beforeEventsCancelTheirOperation()
    {
        TCardTable table;
        table.AddCard("11111111");

        table.Query.SetBeforePost([](TDataSet &) { throw std::runtime_error("refused"); });
        table.Query.Edit();
        table.CardNo.SetAsString("22222222");
        // The exception from BeforePost reaches the caller and keeps the row in edit state.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, table.Query.Post());
        QCOMPARE(table.Query.State(), TDataSetState::dsEdit);
        QCOMPARE(table.CardNo.AsString(), QString("22222222"));
        // The display shows the pending value, while UnderFindRecord below still finds the stored
        // "11111111".
        QCOMPARE(table.Query.DisplayRowValue(0, table.CardNo.Index()).toString(), QString("22222222"));
        QVERIFY(table.Query.UnderFindRecord("CardNo", "11111111", "", ""));
        table.Query.Cancel();
        table.Query.SetBeforePost(nullptr);

        table.Query.SetBeforeInsert([](TDataSet &) { throw std::runtime_error("full"); });
        // The BeforeInsert refusal happens before any row is added, so the display still has one
        // row.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, table.Query.Append());
        QCOMPARE(table.Query.State(), TDataSetState::dsBrowse);
        QCOMPARE(table.Query.DisplayRowCount(), 1);
        table.Query.SetBeforeInsert(nullptr);

        table.Query.SetOnNewRecord([](TDataSet &) { throw std::runtime_error("no new row"); });
        // A throw from OnNewRecord also removes the row that was being added.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, table.Query.Append());
        QCOMPARE(table.Query.State(), TDataSetState::dsBrowse);
        QCOMPARE(table.Query.DisplayRowCount(), 1);
    }

    void eventsRunInOrder()
    {
        TCardTable table;
        QStringList events;
        table.Query.SetBeforeInsert([&](TDataSet &) { events << "before insert"; });
        table.Query.SetOnNewRecord([&](TDataSet &) {
            events << "new row";
            // A default set in OnNewRecord does not mark the row as modified, as the Modified
            // check below shows.
            table.UserCode.SetAsString("00");
        });
        table.Query.SetAfterEdit([&](TDataSet &) { events << "after edit"; });
        table.Query.SetBeforePost([&](TDataSet &) { events << "before post"; });
        table.Query.SetAfterPost([&](TDataSet &) { events << "after post"; });
        table.Query.SetAfterDelete([&](TDataSet &) { events << "after delete"; });
        // The card number keeps its last 8 characters, as the card file list does.
        table.CardNo.SetOnChange([&](TField &field) {
            events << "change";
            // Setting the shortened text calls OnChange again. That is why "change" appears twice
            // in the list: "1234567890" is cut to "34567890", and the second call sees 8
            // characters and stops.
            if (field.AsString().size() > 8)
                field.SetAsString(field.AsString().right(8));
        });

        table.Query.Append();
        QCOMPARE(table.UserCode.AsString(), QString("00"));
        QVERIFY(!table.Query.Modified());
        table.CardNo.SetAsString("1234567890");
        QCOMPARE(table.CardNo.AsString(), QString("34567890"));
        table.Query.Post();
        table.Query.Edit();
        // Delete while editing fires after delete without any post events, which is why the
        // expected list ends "after edit", "after delete".
        table.Query.Delete();
        QCOMPARE(events, QStringList({"before insert", "new row", "change", "change", "before post", "after post",
                                      "after edit", "after delete"}));

        // A new row nobody touched after its defaults is dropped, not stored.
        table.Query.Append();
        // Moving the cursor drops the new row, since it holds only its defaults.
        table.Query.First();
        QCOMPARE(table.Query.RecordCount(), 0);
    }

    void navigationFlags()
    {
        TCardTable table;
        table.Query.First();
        // On an empty table both Bof and Eof are set.
        QVERIFY(table.Query.Bof() && table.Query.Eof());
        for (const char *card : {"11111111", "22222222", "33333333"})
            table.AddCard(card);
        table.Query.First();
        QVERIFY(table.Query.Bof());
        QVERIFY(!table.Query.Eof());
        // Prior on the first row keeps row 0 and sets Bof.
        table.Query.Prior();
        QVERIFY(table.Query.Bof());
        QCOMPARE(table.Query.CurrentRow(), 0);
        table.Query.Next();
        QVERIFY(!table.Query.Bof() && !table.Query.Eof());
        table.Query.Last();
        QVERIFY(table.Query.Eof());
        // Next on the last row stays there and keeps Eof set.
        table.Query.Next();
        QVERIFY(table.Query.Eof());
        QCOMPARE(table.CardNo.AsString(), QString("33333333"));

        // Deleting the selected rows from the last one backwards, as the card view does.
        const QStringList selected{"11111111", "33333333"};
        table.Query.Last();
        QStringList deleted;
        // Bof is set only by a Prior called on row 0, not by arriving there. Trace: on "33333333"
        // it is deleted and the cursor goes to "22222222"; Prior moves to "11111111", which is
        // deleted; the cursor sits on "22222222" at row 0; the next Prior sets Bof and the loop
        // ends.
        while (!table.Query.Bof()) {
            if (selected.contains(table.CardNo.AsString())) {
                deleted << table.CardNo.AsString();
                table.Query.Delete();
            } else {
                table.Query.Prior();
            }
        }
        QCOMPARE(deleted, QStringList({"33333333", "11111111"}));
        QCOMPARE(table.Cards(), QStringList({"22222222"}));
    }

    void navigationStoresThePendingRow()
    {
        TCardTable table;
        table.AddCard("11111111");
        table.AddCard("33333333");
        table.Query.First();
        table.Query.Next();
        table.Query.Insert();
        table.CardNo.SetAsString("22222222");
        // Display row 2 is "33333333" while the new row sits at 1; it stays the target.
        table.Query.MoveTo(2);
        QCOMPARE(table.Query.State(), TDataSetState::dsBrowse);
        QCOMPARE(table.CardNo.AsString(), QString("33333333"));
        QCOMPARE(table.Cards(), QStringList({"11111111", "22222222", "33333333"}));

        // An untouched new row is dropped; the rows after it move up.
        table.Query.First();
        table.Query.Insert();
        // The display rows are new, "11111111", "22222222", "33333333". Row 3 is the target, and
        // once the untouched row is dropped it becomes stored row 2.
        table.Query.MoveTo(3);
        QCOMPARE(table.CardNo.AsString(), QString("33333333"));
        QCOMPARE(table.Query.CurrentRow(), 2);
    }

    void locateIsExactAndCaseSensitive()
    {
        TCardTable table;
        table.AddCard("0000000A", "01");
        table.AddCard("0000000a", "02");
        table.Query.First();
        // Locate matches the whole value with case, so it skips "0000000A" and finds the second
        // row.
        QVERIFY(table.Query.Locate("CardNo", "0000000a"));
        QCOMPARE(table.UserCode.AsString(), QString("02"));
        // The prefix "0000000" does not match, and the failed Locate leaves the cursor on the row
        // found before.
        QVERIFY(!table.Query.Locate("CardNo", "0000000"));
        QCOMPARE(table.UserCode.AsString(), QString("02"));
    }

    void underFindRecord_data()
    {
        QTest::addColumn<QStringList>("stored");
        // The row and card are parsed from this string with QString::section in underFindRecord.
        QTest::addColumn<QString>("pending"); // "edit:<row>:<card>" or "insert:<card>" or ""
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("keyValue"); // searched with key field "id" when not empty
        QTest::addColumn<bool>("found");

        QTest::newRow("empty table") << QStringList() << "" << "11111111" << "" << false;
        QTest::newRow("stored row") << QStringList{"11111111", "22222222"} << "" << "22222222" << "" << true;
        QTest::newRow("no such row") << QStringList{"11111111"} << "" << "22222222" << "" << false;
        QTest::newRow("row edited to another row's number")
            << QStringList{"11111111", "22222222"} << "edit:1:11111111" << "11111111" << "" << true;
        QTest::newRow("edited row seen with its stored number")
            << QStringList{"11111111", "22222222"} << "edit:1:33333333" << "22222222" << "" << true;
        QTest::newRow("inserted number not stored")
            << QStringList{"11111111"} << "insert:22222222" << "22222222" << "" << false;
        QTest::newRow("inserted number also stored")
            << QStringList{"11111111"} << "insert:11111111" << "11111111" << "" << true;
        // A non-empty key value excludes the row whose "id" equals it. The only match, "11111111",
        // has the key "key11111111", so it is not counted.
        QTest::newRow("match is the keyed row") << QStringList{"11111111"} << "" << "11111111" << "key11111111" << false;
        QTest::newRow("match is another row") << QStringList{"11111111"} << "" << "11111111" << "key22222222" << true;
        // A quote in the value is matched as a literal character.
        QTest::newRow("quote compared as text") << QStringList{"1'1"} << "" << "1'1" << "" << true;
        QTest::newRow("case matters") << QStringList{"ABC"} << "" << "abc" << "" << false;
    }
    void underFindRecord()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, pending);
        QFETCH(QString, value);
        QFETCH(QString, keyValue);
        QFETCH(bool, found);
        TCardTable table;
        for (const QString &card : stored)
            table.AddCard(card);
        if (pending.startsWith("edit:")) {
            // section(':', 1, 1) takes the row number, and section(':', 2) takes everything after
            // the second colon as the card.
            table.Query.MoveTo(pending.section(':', 1, 1).toInt());
            table.Query.Edit();
            table.CardNo.SetAsString(pending.section(':', 2));
        } else if (pending.startsWith("insert:")) {
            table.Query.Insert();
            table.CardNo.SetAsString(pending.section(':', 1));
        }
        // These are recorded before the search, to show that UnderFindRecord changes neither the
        // state nor the cursor.
        const TDataSetState state = table.Query.State();
        const int current = table.Query.CurrentRow();

        // The key field name is passed only when a key value is given; otherwise both are empty.
        QCOMPARE(table.Query.UnderFindRecord("CardNo", value, keyValue.isEmpty() ? "" : "id", keyValue), found);
        QCOMPARE(table.Query.State(), state);
        QCOMPARE(table.Query.CurrentRow(), current);
    }

    void underFindRecordNeedsAnOpenTableAndKnownFields()
    {
        TCardTable table;
        // An unknown field name throws while the table is open.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, table.Query.UnderFindRecord("Missing", "1", "", ""));
        table.Query.Close();
        // Searching a closed table throws even for a known field.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, table.Query.UnderFindRecord("CardNo", "1", "", ""));
    }

    void frozenControlsGetOneRefresh()
    {
        TCardTable table;
        table.AddCard("11111111");
        QSignalSpy rowsRemoved(&table.Query, &TDataSet::RowRemoved);
        QSignalSpy refreshed(&table.Query, &TDataSet::DataSetChanged);
        {
            // The freeze disables controls for this scope and enables them again when it ends.
            TControlsFreeze freeze(table.Query);
            // The disables are counted. After this inner EnableControls, the controls stay
            // disabled until the freeze ends.
            table.Query.DisableControls(); // nested
            table.Query.Delete();
            table.Query.EnableControls();
            table.AddCard("22222222");
            QVERIFY(table.Query.ControlsDisabled());
        }
        QVERIFY(!table.Query.ControlsDisabled());
        // While frozen, the per-row RowRemoved signal is held back. A single DataSetChanged is
        // sent when the last freeze is lifted.
        QCOMPARE(rowsRemoved.count(), 0);
        QCOMPARE(refreshed.count(), 1);
        // Once the freeze has ended, a delete again emits RowRemoved for its row.
        table.Query.Delete();
        QCOMPARE(rowsRemoved.count(), 1);
    }

    void textIsCutToTheFieldSize()
    {
        TCardTable table;
        table.Query.Append();
        // UserCode holds 10 characters, so the 13-character text is cut to its first 10.
        table.UserCode.SetAsString("0123456789ABC");
        QCOMPARE(table.UserCode.AsString(), QString("0123456789"));
        // Assigning an empty string makes the field null.
        table.UserCode.SetAsString("");
        QVERIFY(table.UserCode.IsNull());
    }
};

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
