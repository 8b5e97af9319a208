#pragma once
// The editing delegate of dataset grids. It edits text in a line editor limited to the
// field's size, and keeps a refused value in editing: Tab, Backtab and Enter commit first and
// leave the editor open when the table refuses the value; when the view closes the editor
// anyway (another row was clicked), the cell is opened again with the refused text.
// Subclasses supply other editors through NewEditor, ShowValue and EditorValue.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class TDataSetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TDataSetItemDelegate(QObject *parent = nullptr);

    // Enter moves to the next cell instead of only closing the editor.
    bool EnterMovesToNextCell() const { return FEnterMovesToNextCell; }
    void SetEnterMovesToNextCell(bool moves) { FEnterMovesToNextCell = moves; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const final;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    // The editor of a cell; by default a line editor limited to the field's size.
    virtual QWidget *NewEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The value the editor holds, as handed to the model.
    virtual QVariant EditorValue(QWidget *editor) const;
    // Shows a value in the editor (the model's EditRole value, or a refused value).
    virtual void ShowValue(QWidget *editor, const QVariant &value) const;

private:
    // Commits the editor of a Tab or Enter key; false when the value was refused.
    bool Commit(QWidget *editor) const;
    bool HandOver(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index, const QVariant &value) const;
    void ReopenLater(QWidget *editor, const QModelIndex &index, const QVariant &refused) const;

    bool FEnterMovesToNextCell = false;
    // A refused value waiting for its cell to be opened again.
    mutable QPersistentModelIndex FRefusedIndex;
    mutable QVariant FRefusedValue;
    // The editor whose value is being handed to the model: the row it is in may change
    // meanwhile, which must not overwrite what the user typed.
    mutable QPointer<QWidget> FCommitting;
};
