#pragma once
// Shows a stored code as a small picture and a word (for example a monitor's state: 0
// "Online", 1 "Offline", 2 "Error"). Read-only; an unlisted code shows as it is.

#include "griddata/view/readonlytextdelegate.h"

#include <QHash>
#include <QIcon>

class TImageComboDelegate : public TReadOnlyTextDelegate
{
    Q_OBJECT
public:
    using TReadOnlyTextDelegate::TReadOnlyTextDelegate;

    // code: the text the cell's value reads as ("0", "1", ...).
    void AddItem(const QString &code, const QString &text, const QIcon &icon = {});
    // Replaces the word of a listed code (after a change of language).
    void SetItemText(const QString &code, const QString &text);


protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    struct TItem
    {
        QString Text;
        QIcon Icon;
    };
    QHash<QString, TItem> FItems;
};
