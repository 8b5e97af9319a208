#pragma once
// The log viewer: the bus log lines the main window hands it, each decoded (direction,
// time, frame code, payload) with its bytes beside it; a filter narrows the rows to those
// containing its text, and Copy puts the selected rows (all shown rows when none is
// selected) on the clipboard as TAB-separated text. OK closes it.

#include "bus/buslog.h"
#include "bus/buslogdecoding.h"
#include "shell/baseform.h"
#include "forms/viewlogformdesign.h"

#include <QList>
#include <QStringList>

class QSortFilterProxyModel;
class QStandardItemModel;

class TViewLogForm : public TBaseBoxForm
{
    Q_OBJECT
public:
    explicit TViewLogForm(QWidget *owner = nullptr);

    void ApplyLanguage() override;
    // Lines whose direction is not known.
    void SetLogLines(const QStringList &lines);
    void SetLogEntries(const QList<TBusLogEntry> &entries);

    // The rows the filter lets through, in order, each as the TAB-separated cells Copy
    // writes.
    QStringList ShownRows() const;
    // What Copy puts on the clipboard.
    QString CopyText() const;

    const TViewLogFormDesign &Design() const { return FDesign; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillRows();
    void CopyRows();
    QString RowText(int shownRow) const;

    TViewLogFormDesign FDesign;
    QList<TDecodedLogLine> FLines;
    QStandardItemModel *FModel;
    QSortFilterProxyModel *FShown;
};
