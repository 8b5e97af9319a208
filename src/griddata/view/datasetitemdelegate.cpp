/*
 * Edits grid cells so that a value the model refuses is not lost. Each editor carries its cell's
 * persistent index in a dynamic property, so Tab, Backtab and Enter can commit through Commit and
 * close the editor only when setData accepts. When the view's own commit through setModelData is
 * refused, the value is kept in FRefusedIndex and FRefusedValue, and a zero-delay timer reopens
 * the cell; setEditorData then shows the kept value once instead of the model's. FCommitting marks
 * the editor being handed over, so change notifications raised during setData do not reload it.
 */
#include "griddata/view/datasetitemdelegate.h"

#include "griddata/field.h"
#include "griddata/view/datasettablemodel.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QTimer>

#include <utility>

namespace {
// The dynamic property under which createEditor stores the edited cell, so that Commit can find
// the cell from the editor alone.
const char *const EditedIndexProperty = "vqlEditedIndex";

QAbstractItemView *ViewOf(QWidget *editor)
{
    // An editor lives on the view's viewport.
    QWidget *viewport = editor ? editor->parentWidget() : nullptr;
    return qobject_cast<QAbstractItemView *>(viewport ? viewport->parentWidget() : nullptr);
}
} // namespace

TDataSetItemDelegate::TDataSetItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *TDataSetItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    QWidget *editor = NewEditor(parent, option, index);
    if (editor)
        editor->setProperty(EditedIndexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

QWidget *TDataSetItemDelegate::NewEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    const auto *model = qobject_cast<const TDataSetTableModel *>(index.model());
    const TField *field = model ? model->FieldOfColumn(index.column()) : nullptr;
    // A size of 0 or less means no limit, so the editor keeps its default maximum length.
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor); lineEdit && field && field->Size() > 0)
        lineEdit->setMaxLength(field->Size());
    return editor;
}

void TDataSetItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // While this editor's value is being handed over, the model's change signals may make the view
    // refresh the editor; skipping the refresh keeps the typed text.
    if (editor == FCommitting)
        return;
    // The refused value is shown once and then cleared, so later openings of the cell show the
    // model's value again.
    if (FRefusedIndex.isValid() && FRefusedIndex == index) {
        ShowValue(editor, FRefusedValue);
        FRefusedIndex = QPersistentModelIndex();
        FRefusedValue.clear();
        return;
    }
    ShowValue(editor, index.data(Qt::EditRole));
}

void TDataSetItemDelegate::ShowValue(QWidget *editor, const QVariant &value) const
{
    // The user property is the editor's main value, such as the text of a line editor; an editor
    // without one is left unchanged.
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (!property.isEmpty())
        editor->setProperty(property.constData(), value);
}

QVariant TDataSetItemDelegate::EditorValue(QWidget *editor) const
{
    const QByteArray property = editor->metaObject()->userProperty().name();
    return property.isEmpty() ? QVariant() : editor->property(property.constData());
}

void TDataSetItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QVariant value = EditorValue(editor);
    if (!HandOver(editor, model, index, value))
        ReopenLater(editor, index, value);
}

bool TDataSetItemDelegate::HandOver(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index,
                                    const QVariant &value) const
{
    // The previous value is restored rather than reset to null, so a nested handover puts the
    // outer editor back.
    const QPointer<QWidget> previous = std::exchange(FCommitting, editor);
    const bool accepted = model->setData(index, value, Qt::EditRole);
    FCommitting = previous;
    return accepted;
}

bool TDataSetItemDelegate::Commit(QWidget *editor) const
{
    const auto index = editor->property(EditedIndexProperty).value<QPersistentModelIndex>();
    if (!index.isValid())
        return true;
    // The index only gives a const model, while setData needs a mutable one.
    return HandOver(editor, const_cast<QAbstractItemModel *>(index.model()), index, EditorValue(editor));
}

void TDataSetItemDelegate::ReopenLater(QWidget *editor, const QModelIndex &index, const QVariant &refused) const
{
    QPointer<QAbstractItemView> view = ViewOf(editor);
    // Without a view nothing can be reopened, so the refused value is not kept.
    if (!view)
        return;
    FRefusedIndex = index;
    FRefusedValue = refused;
    const QPersistentModelIndex where(index);
    // Deferred with a zero timer because the view is still closing this editor while setModelData
    // runs. With the view as context and held in a QPointer, the call is dropped if the view is
    // gone; the persistent index drops it if the row was removed.
    QTimer::singleShot(0, view, [view, where] {
        if (!view || !where.isValid())
            return;
        view->setCurrentIndex(where);
        view->edit(where);
    });
}

bool TDataSetItemDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus does not end the edit.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    EndEditHint hint = NoHint;
    switch (key->key()) {
    case Qt::Key_Tab:
        hint = EditNextItem;
        break;
    case Qt::Key_Backtab:
        hint = EditPreviousItem;
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // When Enter does not move, NoHint only closes the editor after a successful commit.
        hint = FEnterMovesToNextCell ? EditNextItem : NoHint;
        break;
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // Only closeEditor is sent, not commitData, because Commit has already handed the value over
    // and setModelData should not run a second time.
    if (Commit(editor))
        emit closeEditor(editor, hint);
    // Refused: the key is spent and the editor stays open with the refused text.
    return true;
}
