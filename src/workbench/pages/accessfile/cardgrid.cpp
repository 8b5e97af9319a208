#include "workbench/pages/accessfile/cardgrid.h"

#include <QMetaObject>
#include <QMouseEvent>

bool TCardListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole && value.toString() == data(index, Qt::EditRole).toString())
        return true;
    return TDataSetTableModel::setData(index, value, role);
}

void TCardGridView::OpenCurrentEditor()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && isVisible() && !indexWidget(current) && state() != EditingState)
        edit(current);
}

void TCardGridView::CloseCurrentEditor()
{
    ++FEditorRequest;
    const QModelIndex current = currentIndex();
    if (QWidget *editor = current.isValid() ? indexWidget(current) : nullptr) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TCardGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The view opens no editor while it is still taking in a new or removed row: once it
    // has, the current cell gets its editor.
    const int request = ++FEditorRequest;
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            if (request == FEditorRequest)
                OpenCurrentEditor();
        },
        Qt::QueuedConnection);
}

QModelIndex TCardGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const bool lastRow = model() && current.isValid() && current.row() == model()->rowCount() - 1;
    const bool lastCell = lastRow && current.column() == model()->columnCount() - 1;
    if ((cursorAction == MoveNext && lastCell) || (cursorAction == MoveDown && lastRow)) {
        QMetaObject::invokeMethod(this, &TCardGridView::AppendRowRequested, Qt::QueuedConnection);
        return current;
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void TCardGridView::mousePressEvent(QMouseEvent *event)
{
    if (!indexAt(event->position().toPoint()).isValid())
        emit PressedOutsideCells();
    QTableView::mousePressEvent(event);
}
