/*
 * Draws a yes/no cell as a centred check indicator and flips it on a left-click release or on
 * Space or Select, writing the negated EditRole value back through the model. paint lets the style
 * draw the cell's background and selection with the text removed, then draws the indicator over
 * it. Non-editable cells show a disabled box and ignore input. When the delegate is built to store
 * at once and the model is a TDataSetTableModel, each accepted toggle is followed by PostRow.
 */
#include "griddata/view/checkboxdelegate.h"

#include "griddata/view/datasettablemodel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TCheckBoxDelegate::TCheckBoxDelegate(bool storeAtOnce, QObject *parent)
    : TReadOnlyTextDelegate(parent), FStoreAtOnce(storeAtOnce)
{
}

void TCheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Clearing the text keeps the style from drawing the value's text under the box.
    cell.text.clear();
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    QStyleOptionButton box;
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, cell.widget);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, cell.widget);
    box.rect = QStyle::alignedRect(cell.direction, Qt::AlignCenter, QSize(width, height), cell.rect);
    box.state = (index.data(Qt::EditRole).toBool() ? QStyle::State_On : QStyle::State_Off)
                | (index.flags().testFlag(Qt::ItemIsEditable) ? QStyle::State_Enabled : QStyle::State_None);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
}

bool TCheckBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    if (!index.flags().testFlag(Qt::ItemIsEditable))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release outside the cell, for example after dragging out of it, changes nothing.
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        Toggle(model, index);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return true; // a double click is two switches, not an edit
    case QEvent::KeyPress: {
        // Space and Select toggle; every other key is left to the view.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        Toggle(model, index);
        return true;
    }
    default:
        return false;
    }
}

void TCheckBoxDelegate::Toggle(QAbstractItemModel *model, const QModelIndex &index) const
{
    // A refused setData leaves nothing to store; TDataSetTableModel reports the refusal itself
    // through EditRefused.
    if (!model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole))
        return;
    // Other models get only the toggle and no store.
    if (auto *tableModel = qobject_cast<TDataSetTableModel *>(model); tableModel && FStoreAtOnce)
        tableModel->PostRow();
}
