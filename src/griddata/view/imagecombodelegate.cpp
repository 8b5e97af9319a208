#include "griddata/view/imagecombodelegate.h"

void TImageComboDelegate::AddItem(const QString &code, const QString &text, const QIcon &icon)
{
    FItems.insert(code, TItem{text, icon});
}

void TImageComboDelegate::SetItemText(const QString &code, const QString &text)
{
    auto item = FItems.find(code);
    if (item != FItems.end())
        item->Text = text;
}

void TImageComboDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    TReadOnlyTextDelegate::initStyleOption(option, index);
    const auto item = FItems.constFind(index.data(Qt::EditRole).toString());
    if (item == FItems.constEnd())
        return;
    option->text = item->Text;
    if (!item->Icon.isNull()) {
        option->icon = item->Icon;
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
}
