/*
 * Keeps the room table together with two flags, Changed and EditedByHand, both set by MarkEdited.
 * A stored or deleted row reaches MarkEdited through the table's after-post and after-delete
 * hooks, while inserting and importing call it directly. ShowNameList sets FShowing for as long as
 * it runs, so the hooks it fires leave both flags alone. CSV reading and writing report every
 * failure as an ERoomTableFileError carrying the text to show.
 */
#include "roomtable/roomtabledocument.h"

#include "i18n/textcatalogue.h"
#include "roomtable/roomtablecsv.h"
#include "roomtable/roomtableorder.h"

#include <QFile>
#include <QSaveFile>
#include <QScopedValueRollback>

TRoomTableDocument::TRoomTableDocument()
{
    FTable.setObjectName(QStringLiteral("Query_RoomTable"));
    DeclareRoomTableFields(FTable);
    ResetRoomTable(FTable);
    FTable.SetAfterPost([this](TDataSet &) { MarkEdited(); });
    FTable.SetAfterDelete([this](TDataSet &) { MarkEdited(); });
}

void TRoomTableDocument::MarkEdited()
{
    if (FShowing)
        return;
    FChanged = true;
    FEditedByHand = true;
}

void TRoomTableDocument::MarkUnchanged()
{
    FChanged = false;
    FEditedByHand = false;
}

void TRoomTableDocument::ShowNameList(const TNameList &names)
{
    // QScopedValueRollback restores FShowing when the call returns or throws, so a failed
    // ShowNameList does not leave later edits unmarked.
    const QScopedValueRollback showing(FShowing, true);
    ::ShowNameList(FTable, names);
}

TNameList TRoomTableDocument::NameList()
{
    return TakeNameList(FTable);
}

void TRoomTableDocument::InsertRow()
{
    FTable.Last();
    FTable.Append();
    // The appended row is only being edited and not yet posted, so no after-post hook has fired;
    // the change is marked here.
    MarkEdited();
}

void TRoomTableDocument::SortByUserCode()
{
    ::SortByUserCode(FTable);
}

void TRoomTableDocument::SortByName()
{
    ::SortByName(FTable);
}

std::vector<TRoomTableRow> TRoomTableDocument::ReadCsvFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ERoomTableFileError(Text(u"APP_NameListFileUnreadable") + u'\n' + file.errorString());
    try {
        return RoomTableRowsFromCsv(file.readAll());
    } catch (const ERoomTableImport &refusal) {
        throw ERoomTableFileError(ImportRefusalText(refusal));
    }
}

void TRoomTableDocument::ReplaceRows(const std::vector<TRoomTableRow> &rows)
{
    SetRoomTableRows(FTable, rows);
    MarkEdited(); // also when the file held no rows
}

void TRoomTableDocument::AppendRows(const std::vector<TRoomTableRow> &rows)
{
    // before is the index the first imported row will take: with 3 rows already there, MoveTo(3)
    // lands on it.
    const int before = FTable.RecordCount();
    const TControlsFreeze freeze(FTable);
    for (const TRoomTableRow &row : rows)
        AppendRoomTableRow(FTable, row);
    // The first row that came in.
    if (!rows.empty())
        FTable.MoveTo(before);
    MarkEdited();
}

void TRoomTableDocument::WriteCsvFile(const QString &fileName)
{
    const QByteArray csv = RoomTableToCsv(FTable);
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so a failure at
    // open, write or commit leaves the old file in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) < 0 || !file.commit())
        throw ERoomTableFileError(Text(u"APP_NameListExportFail") + u'\n' + file.errorString());
}
