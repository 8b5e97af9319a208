#pragma once
// Shows a cell's text and never opens an editor for it. The base of the delegates that
// draw a value in their own way without an editor.

#include <QStyledItemDelegate>

class TReadOnlyTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }
};
