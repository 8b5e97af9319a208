/*
 * Shows decoded bus log lines in a filterable table and copies rows to the clipboard. Incoming
 * lines are decoded once into FLines; FillRows rebuilds the model from FLines, so a language
 * change renders the translated cells again without decoding again. The table sees the model
 * through a case-insensitive proxy that matches any column, and RowText and CopyText read that
 * proxy, so copying follows what is shown.
 */
#include "app/viewlogform.h"

#include "forms/workframewidgets.h"
#include "i18n/textcatalogue.h"
#include "protocol/encodings.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace {

// Column order of the table; ColumnCount sizes the model and bounds the cell loops.
enum TLogColumn { ColDirection, ColTime, ColCode, ColPayload, ColBytes, ColumnCount };
constexpr int MaxPayloadColumnWidth = 240;

QString DirectionText(TBusLogDirection direction)
{
    switch (direction) {
    case TBusLogDirection::Sent:
        return Text(u"Label_LogSent");
    case TBusLogDirection::Received:
        return Text(u"Label_LogReceived");
    case TBusLogDirection::None:
        break;
    }
    return {};
}

QString CodeText(const TDecodedLogLine &line)
{
    switch (line.Kind) {
    case TLogLineKind::Frame:
        // A frame's code shows as two hex digits, e.g. code 0x41 gives "41".
        return QString::fromLatin1(BytesToHex(QByteArray(1, char(line.Code))));
    case TLogLineKind::LinkPoll:
        return Text(u"Label_LogLinkPoll");
    case TLogLineKind::LinkAnswer:
        return Text(u"Label_LogLinkAnswer");
    case TLogLineKind::NoFrame:
        return Text(u"Label_LogNoFrame");
    case TLogLineKind::Note:
        break;
    }
    return {};
}

// The bytes in pairs with a blank between them, easier to count than one long run.
QString SpacedHex(const QByteArray &bytes)
{
    // E.g. bytes 02 41 03 give "02 41 03"; toHex writes lower case, hence toUpper.
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QStringList RowCells(const TDecodedLogLine &line)
{
    // Cells in TLogColumn order; the time stays empty for a line without a tick, and a note puts
    // its text in the payload column.
    return {DirectionText(line.Direction), line.HasTick ? QString::number(line.Tick) : QString(), CodeText(line),
            line.Kind == TLogLineKind::Note ? line.Note : ReadablePayload(line.Payload), SpacedHex(line.Raw)};
}

} // namespace

TViewLogForm::TViewLogForm(QWidget *owner)
    : TBaseBoxForm(owner), FModel(new QStandardItemModel(0, ColumnCount, this)),
      FShown(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("ViewLogForm"));
    FDesign.SetupUi(ClientPanel());
    Btn_Cancel()->hide();
    FShown->setSourceModel(FModel);
    // -1 makes the filter look for its text in every column.
    FShown->setFilterKeyColumn(-1);
    FShown->setFilterCaseSensitivity(Qt::CaseInsensitive);
    FDesign.LogList->setModel(FShown);
    connect(FDesign.Edit_LogFilter, &QLineEdit::textChanged, FShown, &QSortFilterProxyModel::setFilterFixedString);
    connect(FDesign.Btn_LogCopy, &QPushButton::clicked, this, &TViewLogForm::CopyRows);
    // Ctrl+C in the table copies whole rows, as the button does, instead of the table's
    // current cell (the filter field keeps its own).
    FDesign.LogList->installEventFilter(this);
    ApplyLanguage();
}

bool TViewLogForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only copy key presses on the table itself are taken over; everything else goes on to the
    // base filter.
    if (watched == FDesign.LogList && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        CopyRows();
        return true;
    }
    return TBaseBoxForm::eventFilter(watched, event);
}

void TViewLogForm::ApplyLanguage()
{
    TBaseBoxForm::ApplyLanguage();
    setWindowTitle(Text(u"Title_ViewLog"));
    SetAccessibleCaption(FDesign.LogList, Text(u"Title_ViewLog"));
    FDesign.Label_LogFilter->setText(Text(u"Label_LogFilter"));
    FDesign.Btn_LogCopy->setText(Text(u"Btn_LogCopy"));
    FModel->setHorizontalHeaderLabels({Text(u"Label_LogDirection"), Text(u"Label_LogTime"), Text(u"Label_LogCode"),
                                       Text(u"Label_LogPayload"), Text(u"Label_LogBytes")});
    // Refills the rows so the direction and code texts follow the new language.
    FillRows();
}

void TViewLogForm::SetLogLines(const QStringList &lines)
{
    QList<TBusLogEntry> entries;
    entries.reserve(lines.size());
    // Each line gets no direction, so both frame readings are tried when it is decoded.
    for (const QString &line : lines)
        entries.append({line, TBusLogDirection::None});
    SetLogEntries(entries);
}

void TViewLogForm::SetLogEntries(const QList<TBusLogEntry> &entries)
{
    FLines.clear();
    FLines.reserve(entries.size());
    for (const TBusLogEntry &entry : entries)
        FLines.append(DecodeLogLine(entry));
    FillRows();
}

void TViewLogForm::FillRows()
{
    // Drops the rows but keeps the columns and their header labels.
    FModel->setRowCount(0);
    for (const TDecodedLogLine &line : FLines) {
        QList<QStandardItem *> row;
        for (const QString &cell : RowCells(line))
            row.append(new QStandardItem(cell));
        // Right-aligned so ticks of different lengths line up by their last digit.
        row[ColTime]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FModel->appendRow(row);
    }
    FDesign.LogList->resizeColumnsToContents();
    // A long payload (a card list) must not push the bytes out of sight; the column can
    // still be widened by hand.
    const int payloadWidth = FDesign.LogList->horizontalHeader()->sectionSizeHint(ColPayload);
    // Narrows only when the fitted width exceeds both the cap and the header's size hint, e.g. a
    // 600-pixel payload with a 90-pixel hint becomes 240, while a 180-pixel one stays.
    if (FDesign.LogList->columnWidth(ColPayload) > std::max(MaxPayloadColumnWidth, payloadWidth))
        FDesign.LogList->setColumnWidth(ColPayload, std::max(MaxPayloadColumnWidth, payloadWidth));
}

QString TViewLogForm::RowText(int shownRow) const
{
    QStringList cells;
    for (int column = 0; column < ColumnCount; ++column)
        cells.append(FShown->index(shownRow, column).data().toString());
    return cells.join(u'\t');
}

QStringList TViewLogForm::ShownRows() const
{
    QStringList rows;
    for (int row = 0; row < FShown->rowCount(); ++row)
        rows.append(RowText(row));
    return rows;
}

QString TViewLogForm::CopyText() const
{
    QList<int> rows;
    // selectedRows gives proxy rows, matching RowText's numbering, and counts only rows selected
    // across every column.
    for (const QModelIndex &index : FDesign.LogList->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty())
        return ShownRows().join(u'\n');
    // Selection order follows the clicks; sorting copies the rows in table order.
    std::sort(rows.begin(), rows.end());
    QStringList texts;
    for (const int row : rows)
        texts.append(RowText(row));
    return texts.join(u'\n');
}

void TViewLogForm::CopyRows()
{
    QApplication::clipboard()->setText(CopyText());
}
