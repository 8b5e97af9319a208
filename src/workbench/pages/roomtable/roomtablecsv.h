#pragma once
// The room table as a CSV file: UTF-8, a header row naming the columns, one row per entry.
// Export writes the field names as the header and commas between values; import takes
// semicolons or commas (whichever the header uses) and columns in any order, named by field
// name or by column title.

#include "workbench/pages/roomtable/roomtabledataset.h"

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
// ERoomTableImport at the first refused row, so nothing is taken from a file with one.
std::vector<TRoomTableRow> RoomTableRowsFromCsv(const QByteArray &file);

// The user's message for a refused import, in the current language.
QString ImportRefusalText(const ERoomTableImport &refusal);
