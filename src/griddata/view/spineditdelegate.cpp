#include "griddata/view/spineditdelegate.h"

#include "forms/rangespinbox.h"

TSpinEditDelegate::TSpinEditDelegate(int minimum, int maximum, QObject *parent)
    : TDataSetItemDelegate(parent), FMinimum(minimum), FMaximum(qMax(minimum, maximum))
{
}

QWidget *TSpinEditDelegate::NewEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    // A number typed outside the range stays as typed and is flagged; the table refuses it
    // when it is committed, naming the column.
    auto *spin = new TRangeSpinBox(FMinimum, FMaximum, parent);
    spin->setFrame(false);
    return spin;
}

void TSpinEditDelegate::ShowValue(QWidget *editor, const QVariant &value) const
{
    auto *spin = static_cast<TRangeSpinBox *>(editor);
    bool ok = false;
    const int number = value.toInt(&ok);
    // A number kept from outside the range is shown as it is (and flagged), not clamped
    // into the range, which would hand another number to the table.
    if (ok)
        spin->setRange(qMin(spin->minimum(), number), qMax(spin->maximum(), number));
    spin->setValue(ok ? number : FMinimum);
}

QVariant TSpinEditDelegate::EditorValue(QWidget *editor) const
{
    auto *spin = static_cast<TRangeSpinBox *>(editor);
    spin->interpretText();
    return spin->value();
}
