#pragma once
// A check box for yes/no columns, drawn in the middle of the cell and switched by a click or
// the space key, without an editor. With StoreAtOnce the row is stored right after the
// switch, so each click is one stored change.

#include "griddata/view/readonlytextdelegate.h"

class TCheckBoxDelegate : public TReadOnlyTextDelegate
{
    Q_OBJECT
public:
    explicit TCheckBoxDelegate(bool storeAtOnce, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void Toggle(QAbstractItemModel *model, const QModelIndex &index) const;

    bool FStoreAtOnce;
};
