#include "griddata/view/openeditor.h"

#include <QAbstractItemView>
#include <QMetaProperty>

bool CommitOpenEditor(QAbstractItemView &view)
{
    const QModelIndex index = view.currentIndex();
    QWidget *editor = index.isValid() ? view.indexWidget(index) : nullptr;
    if (!editor)
        return true;
    const QMetaProperty property = editor->metaObject()->userProperty();
    if (!property.isValid())
        return true;
    return view.model()->setData(index, property.read(editor), Qt::EditRole);
}
