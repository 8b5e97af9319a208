#include "griddata/view/spineditdelegate.h"

#include <QSpinBox>

TSpinEditDelegate::TSpinEditDelegate(int minimum, int maximum, QObject *parent)
    : TDataSetItemDelegate(parent), FMinimum(minimum), FMaximum(qMax(minimum, maximum))
{
}

QWidget *TSpinEditDelegate::NewEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto *spin = new QSpinBox(parent);
    spin->setRange(FMinimum, FMaximum);
    spin->setFrame(false);
    return spin;
}

void TSpinEditDelegate::ShowValue(QWidget *editor, const QVariant &value) const
{
    auto *spin = static_cast<QSpinBox *>(editor);
    bool ok = false;
    const int number = value.toInt(&ok);
    // A number kept from outside the range is shown as it is, not clamped into the range
    // (which would hand another number to the table); the table's check judges it.
    spin->setRange(ok ? qMin(FMinimum, number) : FMinimum, ok ? qMax(FMaximum, number) : FMaximum);
    spin->setValue(ok ? number : FMinimum);
}

QVariant TSpinEditDelegate::EditorValue(QWidget *editor) const
{
    auto *spin = static_cast<QSpinBox *>(editor);
    spin->interpretText();
    return spin->value();
}
