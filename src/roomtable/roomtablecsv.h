#pragma once
// The room table as a CSV file: UTF-8, a header row naming the columns, one row per entry.
// Export writes the field names as the header and commas between values; import takes
// the files the CSV reader takes (core/csvfile.h) with columns in any order, named by field
// name or by column title.

#include "core/csvfile.h"
#include "roomtable/roomtabledataset.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Why a file was not imported: the catalogue key of the message, the refused row's number
// in the file (the header is row 1; 0 when the file as a whole is unusable) and the table's
// own reason for the refusal.
class ERoomTableImport : public std::runtime_error
{
public:
    ERoomTableImport(QString key, int row, QString reason)
        : std::runtime_error("room table import refused"), Key(std::move(key)), Row(row), Reason(std::move(reason)) {}

    QString Key;
    int Row = 0;
    QString Reason;
};

// The stored rows (a pending row is stored first) as a CSV file.
QByteArray RoomTableToCsv(TDataSet &table);

// The rows of a CSV file, each checked by a table with the room table's fields; throws
// ERoomTableImport at the first refused row, so nothing is taken from a file with one. A text
// is taken as ImportedCellText gives it (without the blanks and control characters at its
// end, and at its start unless it is in quotes, and without the apostrophe an export puts
// before what a spreadsheet would run), and refused when it is still longer than its column. A line with nothing in the columns taken is skipped. fileRows, when given,
// receives each row's number in the file (the header is row 1).
std::vector<TRoomTableRow> RoomTableRowsFromCsv(const QByteArray &file, std::vector<int> *fileRows = nullptr);

// The table's field index each column of a header is read into; -1 for a column not taken.
QList<int> RoomTableCsvColumns(const TCsvRecord &header);

// The user's message for a refused import, in the current language.
QString ImportRefusalText(const ERoomTableImport &refusal);
