/*
 * Adapts a TDataSet to QAbstractTableModel. The column list of field pointers is fixed at
 * construction. The row count is cached in FRowCount and kept in step by the dataset's signals,
 * each turned into a matching begin/end pair, with a full reset whenever a signal does not fit the
 * cached count. Reads go through DisplayRowValue and the field's text functions. Writes, row moves
 * and stores run inside Attempt, which turns an exception into a false return and a queued
 * EditRefused. FIndicatorRow remembers the last current row, so the vertical header can repaint
 * both the old and the new indicator.
 */
#include "griddata/view/datasettablemodel.h"

#include "griddata/databaseerror.h"

#include <QColor>
#include <QMetaObject>

namespace {
// The background of a cell whose stored value the field would refuse now.
const QColor ProblemBackground(255, 205, 205);

QVariant NonEmpty(const QString &text)
{
    // An empty problem text yields no tooltip instead of an empty one.
    return text.isEmpty() ? QVariant() : QVariant(text);
}
} // namespace

TDataSetTableModel::TDataSetTableModel(TDataSet &dataSet, const QStringList &fieldNames, QObject *parent)
    : QAbstractTableModel(parent), FDataSet(&dataSet)
{
    // The model holds pointers to the dataset's own fields; DataSetDestroyed drops them together
    // with the dataset.
    if (fieldNames.isEmpty()) {
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            FColumns.append(&dataSet.Fields(i));
    } else {
        for (const QString &name : fieldNames)
            FColumns.append(&dataSet.FieldByName(name));
    }
    FRowCount = dataSet.DisplayRowCount();
    FIndicatorRow = dataSet.CurrentRow();
    connect(&dataSet, &TDataSet::DataSetChanged, this, &TDataSetTableModel::ResetRows);
    connect(&dataSet, &TDataSet::RowAboutToBeInserted, this, &TDataSetTableModel::RowAboutToBeInserted);
    connect(&dataSet, &TDataSet::RowInserted, this, &TDataSetTableModel::RowInserted);
    connect(&dataSet, &TDataSet::RowAboutToBeRemoved, this, &TDataSetTableModel::RowAboutToBeRemoved);
    connect(&dataSet, &TDataSet::RowRemoved, this, &TDataSetTableModel::RowRemoved);
    connect(&dataSet, &TDataSet::RowChanged, this, &TDataSetTableModel::RowChanged);
    connect(&dataSet, &TDataSet::RowsAppended, this, &TDataSetTableModel::RowsAppended);
    connect(&dataSet, &TDataSet::CurrentRowChanged, this, &TDataSetTableModel::IndicatorMoved);
    // A state change such as entering edit or insert mode changes the indicator symbol without
    // moving the row, so the current row is sent again to repaint it.
    connect(&dataSet, &TDataSet::StateChanged, this, [this] { IndicatorMoved(FDataSet->CurrentRow()); });
    connect(&dataSet, &TDataSet::FieldLabelChanged, this, &TDataSetTableModel::LabelChanged);
    connect(&dataSet, &QObject::destroyed, this, &TDataSetTableModel::DataSetDestroyed);
}

TField *TDataSetTableModel::FieldOfColumn(int column) const
{
    // Null once the dataset is gone, which makes data, flags and setData refuse every index.
    return FDataSet && column >= 0 && column < FColumns.size() ? FColumns[column] : nullptr;
}

int TDataSetTableModel::ColumnOfField(const QString &fieldName) const
{
    for (int column = 0; column < FColumns.size(); ++column) {
        // Names match case-insensitively and the first match wins; -1 means the field is not
        // shown.
        if (FColumns[column]->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

int TDataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FRowCount;
}

int TDataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TDataSetTableModel::data(const QModelIndex &index, int role) const
{
    const TField *field = FieldOfColumn(index.column());
    // Checked against the dataset's live display row count, not FRowCount, so a row that no longer
    // exists yields no value even before the matching signal has arrived.
    if (!field || !index.isValid() || index.row() >= FDataSet->DisplayRowCount())
        return {};
    const QVariant stored = FDataSet->DisplayRowValue(index.row(), field->Index());
    switch (role) {
    case Qt::DisplayRole:
        return field->DisplayTextOf(stored);
    case Qt::EditRole:
        // Yes/no fields give a bool that a check box can negate; other types give text the field
        // can read back through SetAsString.
        if (field->DataType() == TFieldType::ftBoolean)
            return stored.toBool();
        return field->TextOf(stored);
    case Qt::ToolTipRole:
        return NonEmpty(field->StoredValueProblem(stored));
    case Qt::BackgroundRole:
        // The problem text is worked out on each call; empty text means the stored value is
        // acceptable.
        if (field->StoredValueProblem(stored).isEmpty())
            return {};
        return ProblemBackground;
    case Qt::TextAlignmentRole:
        switch (field->DataType()) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftWord:
        case TFieldType::ftFloat:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !FDataSet)
        return {};
    if (orientation == Qt::Horizontal) {
        const TField *field = FieldOfColumn(section);
        return field ? field->DisplayLabel() : QVariant();
    }
    // Only the current row has an indicator; every other row shows empty text.
    if (section != FDataSet->CurrentRow())
        return QString();
    switch (FDataSet->State()) {
    case TDataSetState::dsInsert:
        return QStringLiteral("*");
    case TDataSetState::dsEdit:
        return QStringLiteral("✎");
    default:
        return QStringLiteral("▶");
    }
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex &index) const
{
    const TField *field = FieldOfColumn(index.column());
    if (!field || !index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags itemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The row being inserted may allow changes to fields that stored rows do not, so the field is
    // told which case applies.
    const bool insertRow = FDataSet->State() == TDataSetState::dsInsert && index.row() == FDataSet->CurrentRow();
    if (FDataSet->Active() && field->CanModifyRow(insertRow))
        itemFlags |= Qt::ItemIsEditable;
    return itemFlags;
}

template <class Action>
bool TDataSetTableModel::Attempt(const QModelIndex &index, Action action)
{
    if (!FDataSet)
        return false;
    try {
        // Exceptions never leave setData or the move and store calls, so none unwind through Qt's
        // view code.
        action();
        return true;
    } catch (const EDatabaseError &e) {
        Refuse(index, e.Message());
    } catch (...) {
        // Any other exception comes from an event handler that has told the user itself.
        Refuse(index, QString());
    }
    return false;
}

void TDataSetTableModel::Refuse(const QModelIndex &index, const QString &message)
{
    const QPersistentModelIndex where(index);
    // Queued, so slots run after the refusing call has returned to the view and may open a modal
    // message without re-entering the editing code. The persistent index keeps pointing at the
    // cell if rows move meanwhile.
    QMetaObject::invokeMethod(
        this, [this, where, message] { emit EditRefused(where, message); }, Qt::QueuedConnection);
}

bool TDataSetTableModel::MoveToRow(int row)
{
    // Column 0 of the target row is the index reported if the move is refused.
    return Attempt(index(row, 0), [this, row] { FDataSet->MoveTo(row); });
}

bool TDataSetTableModel::PostRow()
{
    if (!FDataSet)
        return false;
    // A refused store is reported on the current row.
    return Attempt(index(FDataSet->CurrentRow(), 0), [this] { FDataSet->Post(); });
}

bool TDataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TField *field = FieldOfColumn(index.column());
    if (!field || !index.isValid() || role != Qt::EditRole)
        return false;
    return Attempt(index, [&] {
        // A cell of another row, or a table not in editing, first moves there, which stores any
        // pending row, and then enters editing. If either step throws, the value is not assigned.
        if (!FDataSet->IsEditing() || FDataSet->CurrentRow() != index.row()) {
            FDataSet->MoveTo(index.row());
            FDataSet->Edit();
        }
        // Strings go through the field's text parsing, so its checks apply; booleans from a check
        // box and other variants are assigned as values.
        if (value.typeId() == QMetaType::QString)
            field->SetAsString(value.toString());
        else
            field->SetValue(value);
    });
}

void TDataSetTableModel::ResetRows()
{
    beginResetModel();
    // Both caches are read again from the dataset; once it is gone they become 0 and -1.
    FRowCount = FDataSet ? FDataSet->DisplayRowCount() : 0;
    FIndicatorRow = FDataSet ? FDataSet->CurrentRow() : -1;
    endResetModel();
}

void TDataSetTableModel::RowAboutToBeInserted(int row)
{
    // Accepted for positions from 0 to the row count, which includes appending at the end; any
    // other position makes RowInserted fall back to a reset.
    FInsertingRow = row >= 0 && row <= FRowCount;
    if (FInsertingRow)
        beginInsertRows({}, row, row);
}

void TDataSetTableModel::RowInserted()
{
    // Without an accepted begin, endInsertRows must not be called, so a reset brings the count
    // back in step instead.
    if (!FInsertingRow) {
        ResetRows();
        return;
    }
    FInsertingRow = false;
    ++FRowCount;
    endInsertRows();
}

void TDataSetTableModel::RowAboutToBeRemoved(int row)
{
    // A removal must name an existing row, from 0 to FRowCount - 1.
    FRemovingRow = row >= 0 && row < FRowCount;
    if (FRemovingRow)
        beginRemoveRows({}, row, row);
}

void TDataSetTableModel::RowRemoved()
{
    if (!FRemovingRow) {
        ResetRows();
        return;
    }
    FRemovingRow = false;
    --FRowCount;
    endRemoveRows();
}

void TDataSetTableModel::RowChanged(int row)
{
    // With no columns, the last column's index would be -1, and there is nothing to repaint.
    if (row < 0 || row >= FRowCount || FColumns.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(FColumns.size()) - 1));
    // The header is refreshed as well, because the indicator of this row may have changed with its
    // data.
    emit headerDataChanged(Qt::Vertical, row, row);
}

void TDataSetTableModel::RowsAppended(int first, int last)
{
    // Appended rows must start exactly at the cached count: with 10 rows cached, first 10 and last
    // 14 give 15 rows, while first 12 forces a reset.
    if (first != FRowCount || last < first) {
        ResetRows();
        return;
    }
    beginInsertRows({}, first, last);
    FRowCount = last + 1;
    endInsertRows();
}

void TDataSetTableModel::IndicatorMoved(int row)
{
    const int previous = FIndicatorRow;
    FIndicatorRow = row;
    // The old row loses its symbol and the new one gains it, so both repaint; out-of-range values
    // such as -1 are skipped.
    for (int changed : {previous, row}) {
        if (changed >= 0 && changed < FRowCount)
            emit headerDataChanged(Qt::Vertical, changed, changed);
    }
}

void TDataSetTableModel::LabelChanged(int fieldIndex)
{
    for (int column = 0; column < FColumns.size(); ++column) {
        // Several columns may show the same field, so every matching column is refreshed.
        if (FColumns[column]->Index() == fieldIndex)
            emit headerDataChanged(Qt::Horizontal, column, column);
    }
}

void TDataSetTableModel::DataSetDestroyed()
{
    // Drops the field pointers, which belonged to the destroyed dataset, and empties the model.
    beginResetModel();
    FColumns.clear();
    FRowCount = 0;
    FIndicatorRow = -1;
    endResetModel();
}
