#pragma once
// Shows an in-memory table in a Qt item view: one column per chosen field, one row per
// display row of the table (stored rows plus a row being inserted). Column titles are the
// fields' display labels, cell texts their display texts. Edits are assigned through the
// fields, so their checks and the table's events run; a refused edit leaves the table as it
// was and is reported by EditRefused.
//
// The model follows the table; the table knows nothing of the model.

#include "griddata/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QVector>

class TDataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Shows the named fields in that order; every field in declaration order when the list
    // is empty. An unknown name raises EDatabaseError.
    explicit TDataSetTableModel(TDataSet &dataSet, const QStringList &fieldNames = {}, QObject *parent = nullptr);

    TDataSet *DataSet() const { return FDataSet; }
    TField *FieldOfColumn(int column) const;
    int ColumnOfField(const QString &fieldName) const;

    // Makes a row current in the table, storing a pending row first; false when refused.
    bool MoveToRow(int row);
    // Stores the pending row; false when refused (the row stays in editing).
    bool PostRow();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: the display text; EditRole: the text the field reads as (a bool for yes/no
    // fields); TextAlignmentRole: numbers to the right; ToolTipRole and BackgroundRole: a
    // stored value the field would refuse now shows its message and a warning colour.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Horizontal: the display labels. Vertical: a row indicator ("▶" current, "✎" being
    // edited, "*" being inserted).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // EditRole: a string is assigned as text, anything else as a value, to the row's field;
    // the row is made current and put into editing first.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A refused edit or row change. Sent after the refusing call has returned, so a slot may
    // show a modal message. An empty message means the user has been told already (the
    // refusal came from an event handler that reported it, such as the silent abort).
    void EditRefused(const QModelIndex &index, const QString &message);

private:
    template <class Action>
    bool Attempt(const QModelIndex &index, Action action);
    void Refuse(const QModelIndex &index, const QString &message);
    void ResetRows();
    void RowAboutToBeInserted(int row);
    void RowInserted();
    void RowAboutToBeRemoved(int row);
    void RowRemoved();
    void RowChanged(int row);
    void RowsAppended(int first, int last);
    void IndicatorMoved(int row);
    void LabelChanged(int fieldIndex);
    void DataSetDestroyed();

    QPointer<TDataSet> FDataSet;
    QVector<TField *> FColumns;
    int FRowCount = 0;
    int FIndicatorRow = -1;
    // Set between a table's about-to signal and its done signal when the pair was accepted.
    bool FInsertingRow = false;
    bool FRemovingRow = false;
};
