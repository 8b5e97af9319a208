#pragma once
// The room table without its page: the rows (Query_RoomTable, the table the grid shows and
// edits), whether they differ from the record as it was last saved, opened or made new
// (Changed), and whether the user changed them since then or since the station was last
// read (EditedByHand). Showing a name list changes neither; every change of the rows
// stored afterwards (a row stored, inserted or deleted, the rows sorted or imported) is
// the user's.

#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "griddata/memorytable.h"
#include "roomtable/roomtabledataset.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A CSV file that could not be read, imported or written, with the message to show.
class ERoomTableFileError : public EFileError
{
public:
    explicit ERoomTableFileError(const QString &text) : EFileError({}, text) {}
};

class TRoomTableDocument
{
public:
    TRoomTableDocument();
    TRoomTableDocument(const TRoomTableDocument &) = delete;
    TRoomTableDocument &operator=(const TRoomTableDocument &) = delete;

    TMemoryTable &Table() { return FTable; }
    const TMemoryTable &Table() const { return FTable; }
    bool Changed() const { return FChanged; }
    bool EditedByHand() const { return FEditedByHand; }
    // The rows are what the record holds as saved, opened or made new.
    void MarkUnchanged();
    // The rows were read from the station: they stay a change, no longer one by hand.
    void ForgetEditsByHand() { FEditedByHand = false; }

    // One row per entry of names, the first current (ShowNameList); no change.
    void ShowNameList(const TNameList &names);
    // One entry per row (TakeNameList): a row being edited is stored first, and a value the
    // table refuses raises EDatabaseError.
    TNameList NameList();

    // A new row after the last, being edited (the caller stores a row being edited first,
    // where it can show a refusal).
    void InsertRow();
    void SortByUserCode();
    void SortByName();

    // The rows of a CSV file, each checked as a typed row is; the table is not touched.
    // ERoomTableFileError names an unreadable file or the first refused row.
    static std::vector<TRoomTableRow> ReadCsvFile(const QString &fileName);
    // Imported rows in place of the table's, or after them (the first of them current);
    // a change even when rows is empty.
    void ReplaceRows(const std::vector<TRoomTableRow> &rows);
    void AppendRows(const std::vector<TRoomTableRow> &rows);
    // Writes the rows (a row being edited is stored first) to fileName as CSV; a failed
    // write raises ERoomTableFileError and keeps the file that was there.
    void WriteCsvFile(const QString &fileName);

private:
    void MarkEdited();

    TMemoryTable FTable;
    bool FChanged = false;
    bool FEditedByHand = false;
    bool FShowing = false;
};
