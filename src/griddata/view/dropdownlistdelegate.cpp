/*
 * Edits a cell by letting the user choose from a fixed list of texts in a non-editable combo box,
 * and hands the chosen text to the model as a string.
 */
#include "griddata/view/dropdownlistdelegate.h"

#include <QComboBox>

TDropDownListDelegate::TDropDownListDelegate(const QStringList &items, QObject *parent)
    : TDataSetItemDelegate(parent), FItems(items)
{
}

QWidget *TDropDownListDelegate::NewEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto *list = new QComboBox(parent);
    list->setEditable(false);
    list->addItems(FItems);
    return list;
}

void TDropDownListDelegate::ShowValue(QWidget *editor, const QVariant &value) const
{
    auto *list = static_cast<QComboBox *>(editor);
    // A value missing from the list gives index -1, so the box shows no choice and its current
    // text is empty.
    list->setCurrentIndex(list->findText(value.toString(), Qt::MatchExactly));
}

QVariant TDropDownListDelegate::EditorValue(QWidget *editor) const
{
    // No item chosen leaves the cell empty.
    return static_cast<QComboBox *>(editor)->currentText();
}
