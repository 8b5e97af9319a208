#include "griddata/dataset.h"

#include "griddata/databaseerror.h"

#include <algorithm>

namespace {
[[noreturn]] void Raise(const char *text)
{
    throw EDatabaseError(QString::fromLatin1(text));
}
} // namespace

TDataSet::TDataSet(QObject *parent) : QObject(parent) {}

TDataSet::~TDataSet() = default;

void TDataSet::AdoptField(std::unique_ptr<TField> field)
{
    CheckInactive();
    if (!field)
        return;
    if (field->DataSet())
        throw EDatabaseError(QString::fromLatin1(DataSetTexts::FieldOwned).arg(field->FieldName()));
    if (FindField(field->FieldName()))
        throw EDatabaseError(QString::fromLatin1(DataSetTexts::DuplicateField).arg(field->FieldName()));
    field->Attach(this, FieldCount());
    FFields.push_back(std::move(field));
}

TField *TDataSet::FindField(const QString &fieldName) const
{
    for (const auto &field : FFields) {
        if (field->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

TField &TDataSet::FieldByName(const QString &fieldName) const
{
    TField *field = FindField(fieldName);
    if (!field)
        throw EDatabaseError(QString::fromLatin1(DataSetTexts::FieldNotFound).arg(fieldName));
    return *field;
}

void TDataSet::CheckActive() const
{
    if (!Active())
        Raise(DataSetTexts::Closed);
}

void TDataSet::CheckInactive() const
{
    if (Active())
        Raise(DataSetTexts::Open);
}

template <class Notify>
void TDataSet::Emit(Notify notify)
{
    if (FDisableCount > 0)
        FChangedWhileDisabled = true;
    else
        notify();
}

void TDataSet::DisableControls()
{
    ++FDisableCount;
}

void TDataSet::EnableControls()
{
    if (FDisableCount == 0)
        return;
    if (--FDisableCount == 0 && FChangedWhileDisabled) {
        FChangedWhileDisabled = false;
        emit DataSetChanged();
    }
}

void TDataSet::OpenEmpty()
{
    CheckInactive();
    ResetTo(TDataSetState::dsBrowse);
    if (FAfterOpen)
        FAfterOpen(*this);
}

void TDataSet::Close()
{
    if (Active())
        ResetTo(TDataSetState::dsInactive);
}

void TDataSet::ResetTo(TDataSetState state)
{
    FRows.clear();
    EndPending();
    FCurrent = -1;
    FBof = FEof = true;
    FState = state;
    Emit([this] {
        emit DataSetChanged();
        emit StateChanged();
    });
}

int TDataSet::CurrentRow() const
{
    return FState == TDataSetState::dsInsert ? FInsertRow : FCurrent;
}

int TDataSet::DisplayRowCount() const
{
    if (!Active())
        return 0;
    return RecordCount() + (FState == TDataSetState::dsInsert ? 1 : 0);
}

QVariant TDataSet::DisplayRowValue(int row, int fieldIndex) const
{
    if (row < 0 || row >= DisplayRowCount() || fieldIndex < 0 || fieldIndex >= FieldCount())
        return {};
    if (IsEditing() && row == CurrentRow())
        return FBuffer.value(fieldIndex);
    int stored = row;
    if (FState == TDataSetState::dsInsert && row > FInsertRow)
        --stored;
    return FRows[size_t(stored)].value(fieldIndex);
}

QVariant TDataSet::FieldValue(int fieldIndex) const
{
    CheckActive();
    if (IsEditing())
        return FBuffer.value(fieldIndex);
    if (FCurrent < 0)
        return {};
    return FRows[size_t(FCurrent)].value(fieldIndex);
}

void TDataSet::SetFieldValue(int fieldIndex, const QVariant &stored)
{
    FBuffer[fieldIndex] = stored;
    FModified = true;
    const int row = CurrentRow();
    Emit([this, row] { emit RowChanged(row); });
}

void TDataSet::NotifyLabelChanged(int fieldIndex)
{
    Emit([this, fieldIndex] { emit FieldLabelChanged(fieldIndex); });
}

void TDataSet::SetCurrent(int storedRow, bool bof, bool eof)
{
    const bool moved = storedRow != FCurrent;
    FCurrent = storedRow;
    FBof = bof;
    FEof = eof;
    if (moved)
        Emit([this, storedRow] { emit CurrentRowChanged(storedRow); });
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (!IsEditing())
        return;
    if (FModified)
        Post();
    else
        Cancel();
}

void TDataSet::Insert()
{
    BeginInsert(false);
}

void TDataSet::Append()
{
    BeginInsert(true);
}

void TDataSet::BeginInsert(bool append)
{
    CheckActive();
    CheckBrowseMode();
    if (FBeforeInsert)
        FBeforeInsert(*this);
    if (IsEditing())
        return; // the handler started a row itself
    const int row = append ? RecordCount() : std::max(FCurrent, 0);
    Emit([this, row] { emit RowAboutToBeInserted(row); });
    FInsertRow = row;
    FBuffer = TRow(FieldCount());
    FState = TDataSetState::dsInsert;
    Emit([this, row] {
        emit RowInserted(row);
        emit StateChanged();
        emit CurrentRowChanged(row);
    });
    try {
        for (auto &field : FFields)
            field->AssignDefaultValue();
        if (FOnNewRecord)
            FOnNewRecord(*this);
    } catch (...) {
        if (FState == TDataSetState::dsInsert)
            Cancel();
        throw;
    }
    FModified = false;
}

void TDataSet::AppendRows(int count, const std::function<void(int index)> &fill)
{
    CheckBrowseMode();
    const int first = RecordCount();
    int stored = 0;
    const bool frozenOutside = FDisableCount > 0;
    // The rows' own notifications are held back; the batch is reported once at the end.
    const auto report = [&] {
        --FDisableCount;
        if (frozenOutside)
            return; // the outer freeze reports the change when it ends
        FChangedWhileDisabled = false;
        if (RecordCount() != first + stored) {
            // An event handler changed other rows meanwhile: the views read everything again.
            emit DataSetChanged();
            return;
        }
        if (stored > 0)
            emit RowsAppended(first, first + stored - 1);
        emit StateChanged();
        emit CurrentRowChanged(CurrentRow());
    };
    ++FDisableCount;
    try {
        for (int index = 0; index < count; ++index) {
            Append();
            fill(index);
            Post();
            ++stored;
        }
    } catch (...) {
        if (FState == TDataSetState::dsInsert)
            Cancel();
        report();
        throw;
    }
    report();
}

void TDataSet::Edit()
{
    CheckActive();
    if (IsEditing())
        return;
    if (IsEmpty()) {
        Insert();
        return;
    }
    FBuffer = FRows[size_t(FCurrent)];
    FModified = false;
    FState = TDataSetState::dsEdit;
    Emit([this] { emit StateChanged(); });
    if (FAfterEdit)
        FAfterEdit(*this);
}

void TDataSet::CheckRequiredFields() const
{
    for (const auto &field : FFields) {
        if (field->Required() && !FBuffer.value(field->Index()).isValid())
            throw EDatabaseError(QString::fromLatin1(DataSetTexts::FieldRequired).arg(field->DisplayLabel()));
    }
}

void TDataSet::Post()
{
    CheckActive();
    if (!IsEditing())
        return;
    if (FBeforePost)
        FBeforePost(*this);
    if (!IsEditing())
        return; // the handler stored or cancelled the row itself
    CheckRequiredFields();
    int stored = FCurrent;
    if (FState == TDataSetState::dsInsert) {
        stored = FInsertRow;
        FRows.insert(FRows.begin() + stored, FBuffer);
    } else {
        FRows[size_t(stored)] = FBuffer;
    }
    FCurrent = stored;
    EndPending();
    FBof = FEof = false;
    Emit([this, stored] {
        emit RowChanged(stored);
        emit StateChanged();
    });
    if (FAfterPost)
        FAfterPost(*this);
}

void TDataSet::EndPending()
{
    FBuffer.clear();
    FModified = false;
    FInsertRow = -1;
    FState = TDataSetState::dsBrowse;
}

void TDataSet::Cancel()
{
    CheckActive();
    if (!IsEditing())
        return;
    const bool inserting = FState == TDataSetState::dsInsert;
    const int pending = CurrentRow();
    if (inserting)
        Emit([this, pending] { emit RowAboutToBeRemoved(pending); });
    EndPending();
    Emit([this, inserting, pending] {
        if (inserting)
            emit RowRemoved(pending);
        else
            emit RowChanged(pending);
        emit StateChanged();
        if (inserting)
            emit CurrentRowChanged(FCurrent);
    });
}

void TDataSet::Delete()
{
    CheckActive();
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        Raise(DataSetTexts::Empty);
    const bool wasEditing = IsEditing();
    const int removed = FCurrent;
    Emit([this, removed] { emit RowAboutToBeRemoved(removed); });
    EndPending();
    FRows.erase(FRows.begin() + removed);
    FCurrent = IsEmpty() ? -1 : std::min(removed, RecordCount() - 1);
    FBof = FEof = IsEmpty();
    const int current = FCurrent;
    Emit([this, removed, current, wasEditing] {
        emit RowRemoved(removed);
        if (wasEditing)
            emit StateChanged();
        emit CurrentRowChanged(current);
    });
    if (FAfterDelete)
        FAfterDelete(*this);
}

void TDataSet::First()
{
    CheckBrowseMode();
    SetCurrent(IsEmpty() ? -1 : 0, true, IsEmpty());
}

void TDataSet::Last()
{
    CheckBrowseMode();
    SetCurrent(RecordCount() - 1, IsEmpty(), true);
}

void TDataSet::Next()
{
    CheckBrowseMode();
    if (FCurrent + 1 < RecordCount())
        SetCurrent(FCurrent + 1, false, false);
    else
        FEof = true;
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (FCurrent > 0)
        SetCurrent(FCurrent - 1, false, false);
    else
        FBof = true;
}

void TDataSet::MoveTo(int row)
{
    CheckActive();
    if (row == CurrentRow())
        return;
    // Storing or discarding a row being inserted shifts the rows after it; find the target
    // again by its stored index.
    int target = row;
    if (FState == TDataSetState::dsInsert && row > FInsertRow)
        --target;
    const int insertRow = FInsertRow;
    const int countBefore = RecordCount();
    CheckBrowseMode();
    if (RecordCount() > countBefore && insertRow <= target)
        ++target;
    if (target < 0 || target >= RecordCount())
        return;
    SetCurrent(target, false, false);
}

bool TDataSet::Locate(const QString &fieldName, const QVariant &value)
{
    CheckBrowseMode();
    const TField &field = FieldByName(fieldName);
    for (int row = 0; row < RecordCount(); ++row) {
        if (field.SameValue(FRows[size_t(row)].value(field.Index()), value)) {
            SetCurrent(row, false, false);
            return true;
        }
    }
    return false;
}
