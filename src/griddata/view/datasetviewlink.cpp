/*
 * Keeps a view's current row and its dataset's current row in step in both directions. A row
 * change in the view is queued and turned into MoveToRow; a refused move puts the view back on the
 * table's row through ShowTableRow. Table moves, model resets and row insertions or removals also
 * call ShowTableRow. It moves the view only when the row differs, so the two directions do not
 * feed each other endlessly.
 */
#include "griddata/view/datasetviewlink.h"

#include "griddata/view/datasetitemdelegate.h"
#include "griddata/view/datasettablemodel.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

TDataSetViewLink::TDataSetViewLink(QAbstractItemView &view, TDataSetTableModel &model)
    : QObject(&view), FView(&view), FModel(&model)
{
    // Queued: the table may add or drop rows when it moves, which must not happen inside the
    // view's own handling of the click.
    if (view.selectionModel())
        connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TDataSetViewLink::ViewRowChanged, Qt::QueuedConnection);
    if (TDataSet *dataSet = model.DataSet())
        connect(dataSet, &TDataSet::CurrentRowChanged, this, &TDataSetViewLink::ShowTableRow);
    connect(&model, &QAbstractItemModel::modelReset, this, &TDataSetViewLink::ShowTableRow);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &TDataSetViewLink::ShowTableRow);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &TDataSetViewLink::ShowTableRow);
    // Puts the view on the table's current row from the start.
    ShowTableRow();
}

TDataSetViewLink *TDataSetViewLink::Bind(QAbstractItemView &view, TDataSetTableModel &model)
{
    view.setModel(&model);
    // The delegate is parented to the view, so the view owns it.
    view.setItemDelegate(new TDataSetItemDelegate(&view));
    return new TDataSetViewLink(view, model);
}

void TDataSetViewLink::ViewRowChanged()
{
    if (!FView || !FModel || !FModel->DataSet())
        return;
    const int row = FView->currentIndex().row();
    // Nothing to do when the view already shows the table's row, as with the echo of a
    // ShowTableRow call.
    if (row < 0 || row == FModel->DataSet()->CurrentRow())
        return;
    if (!FModel->MoveToRow(row))
        ShowTableRow();
}

void TDataSetViewLink::ShowTableRow()
{
    if (!FView || !FModel || !FModel->DataSet())
        return;
    const int row = FModel->DataSet()->CurrentRow();
    if (row < 0 || row >= FModel->rowCount() || FView->currentIndex().row() == row)
        return;
    // Keeps the view's column; with no current index the column is -1, so column 0 is used.
    const int column = qMax(FView->currentIndex().column(), 0);
    FView->setCurrentIndex(FModel->index(row, column));
}
