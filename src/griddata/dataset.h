#pragma once
// An in-memory table: declared fields, stored rows, a current row and the edit cycle of
// that row (browse, edit or insert, then post or cancel). Pending changes live in an edit
// buffer until they are posted, so the stored rows always hold posted values only.
//
// Views follow the table through its signals, which are given in display rows: the stored
// rows plus, while a row is being inserted, that new row at its place. The signals are held
// back while the controls are disabled; re-enabling them sends one DataSetChanged.
//
// The events are plain handlers, one each. An exception thrown by a before-event (or by the
// new-row event) cancels the operation and leaves the table as it was.

#include "griddata/field.h"

#include <QObject>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class TDataSet;
using TDataSetNotifyEvent = std::function<void(TDataSet &DataSet)>;

class TDataSet : public QObject
{
    Q_OBJECT
public:
    explicit TDataSet(QObject *parent = nullptr);
    ~TDataSet() override;

    // Declaring fields: only while the table is closed; names are unique (case-insensitive).
    template <class F, class... Args>
    F &AddField(Args &&...args)
    {
        auto field = std::make_unique<F>(std::forward<Args>(args)...);
        F &added = *field;
        AdoptField(std::move(field));
        return added;
    }
    void AdoptField(std::unique_ptr<TField> field);
    int FieldCount() const { return int(FFields.size()); }
    TField &Fields(int index) const { return *FFields.at(size_t(index)); }
    TField *FindField(const QString &fieldName) const;
    // Raises "Field '...' not found" for an unknown name.
    TField &FieldByName(const QString &fieldName) const;

    bool Active() const { return FState != TDataSetState::dsInactive; }
    TDataSetState State() const { return FState; }
    bool IsEditing() const { return FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert; }
    // Discards the rows and any pending change.
    void Close();

    // Starts a new row before the current one (Insert) or after the last (Append); a
    // pending change is stored first (CheckBrowseMode).
    void Insert();
    void Append();
    // Starts editing the current row; on an empty table this inserts a row.
    void Edit();
    // Stores the pending row: before-post event, required fields, then the row is stored.
    void Post();
    void Cancel();
    // Deletes the current row; a row being inserted is just discarded.
    void Delete();
    // Appends count rows after the last in one view update: fill runs for each new row while
    // it is being inserted (assign its fields as usual), then the row is stored. Views see
    // one RowsAppended for the batch instead of a change per row, so a long table takes a
    // batch without being reset. A refusal (or an exception from fill) ends the batch: the
    // rows stored before it stay and are reported. The last row is current afterwards.
    void AppendRows(int count, const std::function<void(int index)> &fill);
    // Stores a modified pending row, cancels an unmodified one.
    void CheckBrowseMode();
    // Whether a field was assigned since editing began.
    bool Modified() const { return FModified; }

    // Navigation stores a pending change first.
    void First();
    void Last();
    void Next();
    void Prior();
    // Makes display row 'row' current.
    void MoveTo(int row);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    // The display row of the current row (-1 when there is none).
    int CurrentRow() const;
    // Stored rows (a row being inserted is not counted).
    int RecordCount() const { return int(FRows.size()); }
    bool IsEmpty() const { return FRows.empty(); }

    // Makes the first stored row whose field equals value (exact, case-sensitive) current.
    bool Locate(const QString &fieldName, const QVariant &value);

    // Holding back the view notifications; calls nest.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // Rows as a view shows them.
    int DisplayRowCount() const;
    QVariant DisplayRowValue(int row, int fieldIndex) const;
    // The display row being edited or inserted, or -1.
    int PendingRow() const { return IsEditing() ? CurrentRow() : -1; }

    void SetAfterOpen(TDataSetNotifyEvent handler) { FAfterOpen = std::move(handler); }
    void SetBeforeInsert(TDataSetNotifyEvent handler) { FBeforeInsert = std::move(handler); }
    void SetOnNewRecord(TDataSetNotifyEvent handler) { FOnNewRecord = std::move(handler); }
    void SetAfterEdit(TDataSetNotifyEvent handler) { FAfterEdit = std::move(handler); }
    void SetBeforePost(TDataSetNotifyEvent handler) { FBeforePost = std::move(handler); }
    void SetAfterPost(TDataSetNotifyEvent handler) { FAfterPost = std::move(handler); }
    void SetAfterDelete(TDataSetNotifyEvent handler) { FAfterDelete = std::move(handler); }

signals:
    void DataSetChanged();
    // Sent before and after the row count changes, as item models need.
    void RowAboutToBeInserted(int row);
    void RowInserted(int row);
    void RowAboutToBeRemoved(int row);
    void RowRemoved(int row);
    void RowChanged(int row);
    // Stored rows first..last were added at the end by AppendRows.
    void RowsAppended(int first, int last);
    void CurrentRowChanged(int row);
    void StateChanged();
    void FieldLabelChanged(int fieldIndex);

protected:
    using TRow = QVector<QVariant>;

    // Opens on an empty set of rows and runs the after-open event.
    void OpenEmpty();
    void CheckActive() const;
    void CheckInactive() const;
    const TRow &StoredRow(int row) const { return FRows.at(size_t(row)); }

private:
    friend class TField;
    QVariant FieldValue(int fieldIndex) const;
    void SetFieldValue(int fieldIndex, const QVariant &stored);
    void NotifyLabelChanged(int fieldIndex);

    // No rows, no pending row, the given state.
    void ResetTo(TDataSetState state);
    void BeginInsert(bool append);
    void EndPending();
    void SetCurrent(int storedRow, bool bof, bool eof);
    void CheckRequiredFields() const;
    template <class Notify>
    void Emit(Notify notify);

    std::vector<std::unique_ptr<TField>> FFields;
    std::vector<TRow> FRows;
    TRow FBuffer;
    TDataSetState FState = TDataSetState::dsInactive;
    int FCurrent = -1;   // stored row; while inserting, the row that was current before
    int FInsertRow = -1; // display row of the row being inserted
    bool FBof = true;
    bool FEof = true;
    bool FModified = false;
    int FDisableCount = 0;
    bool FChangedWhileDisabled = false;

    TDataSetNotifyEvent FAfterOpen;
    TDataSetNotifyEvent FBeforeInsert;
    TDataSetNotifyEvent FOnNewRecord;
    TDataSetNotifyEvent FAfterEdit;
    TDataSetNotifyEvent FBeforePost;
    TDataSetNotifyEvent FAfterPost;
    TDataSetNotifyEvent FAfterDelete;
};

// Disables the controls of a table for its lifetime, so that they are enabled again on
// every way out.
class TControlsFreeze
{
public:
    explicit TControlsFreeze(TDataSet &dataSet) : FDataSet(dataSet) { FDataSet.DisableControls(); }
    ~TControlsFreeze() { FDataSet.EnableControls(); }
    TControlsFreeze(const TControlsFreeze &) = delete;
    TControlsFreeze &operator=(const TControlsFreeze &) = delete;

private:
    TDataSet &FDataSet;
};
