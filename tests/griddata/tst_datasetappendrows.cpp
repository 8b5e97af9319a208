// Appending a batch of rows to a table: the rows go through the fields as usual, the views
// see one insertion for the batch, and a refusal keeps the rows stored before it.

#include "griddata/databaseerror.h"
#include "griddata/integerfield.h"
#include "griddata/memorytable.h"
#include "griddata/view/datasettablemodel.h"
#include "griddata/widestringfield.h"

#include <QSignalSpy>
#include <QTest>

class TestDataSetAppendRows : public QObject
{
    Q_OBJECT

private:
    // A two-field table, with an integer No and a Name of at most 4 characters, opened in the
    // constructor.
    struct TTable
    {
        TTable()
        {
            No = &Query.AddField<TIntegerField>("No");
            Name = &Query.AddField<TWideStringField>("Name", 4);
            Query.CreateDataSet();
        }
        void Add(int count)
        {
            // The handler fills each new row. RecordCount does not count the pending row, so with
            // 2 stored rows the third gets No 3 and Name "n3".
            Query.AppendRows(count, [this](int) {
                No->SetAsInteger(Query.RecordCount() + 1);
                Name->SetAsString("n" + QString::number(Query.RecordCount() + 1));
            });
        }
        TMemoryTable Query;
        TIntegerField *No = nullptr;
        TWideStringField *Name = nullptr;
    };

private slots:
    void aBatchIsOneInsertionAfterTheLastRow()
    {
        TTable table;
        table.Add(2);
        TDataSetTableModel model(table.Query);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        table.Add(3);
        QCOMPARE(inserted.count(), 1);
        // The arguments of rowsInserted are parent, first and last. Three rows after two stored
        // ones are reported as rows 2 to 4 in one signal.
        QCOMPARE(inserted.at(0).at(1).toInt(), 2);
        QCOMPARE(inserted.at(0).at(2).toInt(), 4);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.index(4, 0).data().toString(), "5");
        QCOMPARE(model.index(4, 1).data().toString(), "n5");
        QCOMPARE(table.Query.State(), TDataSetState::dsBrowse);
        // The cursor ends on the last appended row, in browse state.
        QCOMPARE(table.Query.CurrentRow(), 4);
    }

    void anEmptyBatchChangesNothing()
    {
        TTable table;
        TDataSetTableModel model(table.Query);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        table.Add(0);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(model.rowCount(), 0);
    }

    void aRefusedRowEndsTheBatchAndKeepsTheRowsBefore()
    {
        TTable table;
        TDataSetTableModel model(table.Query);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // For index 2 the text "two" cannot be stored in an integer field, so the batch throws
        // there. Rows 0 and 1 stay stored and are reported as one insertion.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, table.Query.AppendRows(5, [&](int index) {
            table.No->SetAsString(index == 2 ? "two" : QString::number(index));
        }));
        QCOMPARE(table.Query.RecordCount(), 2);
        QCOMPARE(table.Query.State(), TDataSetState::dsBrowse);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(), 2);
    }

    void insideAFreezeTheBatchIsReportedWhenTheFreezeEnds()
    {
        TTable table;
        TDataSetTableModel model(table.Query);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        {
            // While controls are frozen the model sees nothing. When the freeze ends, the whole
            // batch is reported as one reset instead of an insertion.
            TControlsFreeze freeze(table.Query);
            table.Add(3);
            QCOMPARE(inserted.count(), 0);
            QCOMPARE(model.rowCount(), 0);
        }
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 3);
    }

    void aHandlerThatChangesOtherRowsMakesTheViewsReadEverything()
    {
        TTable table;
        table.Add(2);
        TDataSetTableModel model(table.Query);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        bool deleted = false;
        // After the first post, this handler deletes the first row once; the flag keeps it from
        // deleting again. That leaves 2 + 2 - 1 = 3 rows, and the model is told through a reset.
        table.Query.SetAfterPost([&](TDataSet &dataSet) {
            if (deleted)
                return;
            deleted = true;
            dataSet.First();
            dataSet.Delete();
        });
        table.Add(2);
        QCOMPARE(table.Query.RecordCount(), 3);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 3);
    }
};

QTEST_MAIN(TestDataSetAppendRows)
#include "tst_datasetappendrows.moc"
