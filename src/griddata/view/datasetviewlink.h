#pragma once
// Keeps a view's current row and its table's current row together, the way a data-bound grid
// does: clicking another row makes it current in the table, which first stores the row being
// edited (a refusal puts the view back on that row); moving in the table moves the view.

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class TDataSetTableModel;

class TDataSetViewLink : public QObject
{
    Q_OBJECT
public:
    // The view must show the model already; the link belongs to the view.
    TDataSetViewLink(QAbstractItemView &view, TDataSetTableModel &model);

    // Shows the model in the view with the editing delegate as the default one, and links
    // their current rows.
    static TDataSetViewLink *Bind(QAbstractItemView &view, TDataSetTableModel &model);

private:
    void ViewRowChanged();
    void ShowTableRow();

    QPointer<QAbstractItemView> FView;
    QPointer<TDataSetTableModel> FModel;
};
