#pragma once
// A spin editor with a fixed range for integer columns. An empty cell starts at the minimum;
// a value outside the range, kept or typed, is shown as it is and flagged with the range.

#include "griddata/view/datasetitemdelegate.h"

class TSpinEditDelegate : public TDataSetItemDelegate
{
    Q_OBJECT
public:
    TSpinEditDelegate(int minimum, int maximum, QObject *parent = nullptr);

protected:
    QWidget *NewEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void ShowValue(QWidget *editor, const QVariant &value) const override;
    QVariant EditorValue(QWidget *editor) const override;

private:
    int FMinimum;
    int FMaximum;
};
