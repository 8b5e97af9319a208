#pragma once
// The grid of the card-file list: the editor of the current cell is always open, so that
// moving through the cells must not count as a change; and moving on from the last cell
// (Enter, Tab or Down on the last row) asks for a new row at the end instead of wrapping.

#include "griddata/view/datasettablemodel.h"

#include <QTableView>

// A model that takes an edit only when the value differs from the cell's: an editor closed
// on an unchanged cell leaves the row unchanged.
class TCardListModel : public TDataSetTableModel
{
    Q_OBJECT
public:
    using TDataSetTableModel::TDataSetTableModel;

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
};

class TCardGridView : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;

    // Opens the editor of the current cell when none is open.
    void OpenCurrentEditor();
    // Leaves edit mode: an open editor hands its text to the model and closes, and the
    // editor a move of the current cell has asked for stays closed (an editor takes the
    // focus, where the next typed card would overwrite its cell).
    void CloseCurrentEditor();

signals:
    // The user moved on past the last row; sent after the key's handling has ended.
    void AppendRowRequested();
    // A mouse press on the grid outside any cell.
    void PressedOutsideCells();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Counts the editors asked for by moves; only the latest is opened.
    int FEditorRequest = 0;
};
