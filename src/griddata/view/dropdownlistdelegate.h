#pragma once
// A fixed drop-down list: the cell takes one of the listed texts, nothing typed.

#include "griddata/view/datasetitemdelegate.h"

#include <QStringList>

class TDropDownListDelegate : public TDataSetItemDelegate
{
    Q_OBJECT
public:
    explicit TDropDownListDelegate(const QStringList &items, QObject *parent = nullptr);

    const QStringList &Items() const { return FItems; }
    void SetItems(const QStringList &items) { FItems = items; }

protected:
    QWidget *NewEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void ShowValue(QWidget *editor, const QVariant &value) const override;
    QVariant EditorValue(QWidget *editor) const override;

private:
    QStringList FItems;
};
