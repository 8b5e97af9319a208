// The room-table CSV reader and writer, from memory, into a table that holds a row before.
// Contracts:
// - a refused file leaves the table as it was;
// - the rows of an accepted file go into the table;
// - every text taken is the file's cell under the reader's rule (ImportedCellText: blanks
//   and control characters removed at the end, and at the start unless quoted, an export's
//   apostrophe removed), numbers as written;
// - the export of the imported rows reads back to the same rows (so exporting those again
//   gives the same bytes: the export is a function of the rows' values, ids aside).

#include "contract.h"
#include "core/spreadsheetcell.h"
#include "fuzzinput.h"
#include "griddata/databaseerror.h"
#include "griddata/valueconvert.h"
#include "roomtable/roomtablecsv.h"

namespace {

void FillBefore(TMemoryTable &table)
{
    DeclareRoomTableFields(table);
    table.CreateDataSet();
    table.Append();
    table.FieldByName(RoomTableField::UserName).SetAsString(QStringLiteral("before"));
    table.FieldByName(RoomTableField::RoomAddr).SetAsInteger(7);
    table.Post();
}

// The rows without their ids (every import gives fresh ones).
std::vector<TRoomTableRow> WithoutIds(const TDataSet &table, std::vector<TRoomTableRow> rows)
{
    const int id = table.FieldByName(RoomTableField::Id).Index();
    for (TRoomTableRow &row : rows)
        row[id] = QVariant();
    return rows;
}

QString Described(const TRoomTableRow &row)
{
    QStringList values;
    for (const QVariant &value : row)
        values.append(value.isValid() ? u'"' + value.toString() + u'"' : QStringLiteral("null"));
    return values.join(u',');
}

// Each taken value against the cell it came from.
void CheckTakenAsWritten(const TDataSet &table, const QByteArray &file, const std::vector<TRoomTableRow> &rows,
                         const std::vector<int> &fileRows)
{
    const QList<TCsvRecord> records = ReadCsv(file);
    const QList<int> columns = RoomTableCsvColumns(records.first());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QList<TCsvCell> &record = records.at(fileRows[i] - 1).Cells;
        QList<TCsvCell> cellOf(table.FieldCount()); // the last column naming a field wins
        for (int c = 0; c < record.size(); ++c)
            if (columns.value(c, -1) >= 0)
                cellOf[columns[c]] = record[c];
        for (int f = 0; f < table.FieldCount(); ++f) {
            const TField &field = table.Fields(f);
            if (field.FieldName() == RoomTableField::Id)
                continue;
            const QString text = ImportedCellText(cellOf[f].Text, cellOf[f].Quoted);
            const QVariant &stored = rows[i][f];
            bool same = false;
            if (field.DataType() == TFieldType::ftWideString) {
                same = stored.toString() == text;
            } else {
                qint64 number = 0;
                same = text.isEmpty() ? !stored.isValid()
                                      : ParseWholeNumber(text, number)
                                            && (number == 0 ? !stored.isValid() : stored.toLongLong() == number);
            }
            if (!same)
                BreakContract("every text taken is the file's text",
                              QStringLiteral("row %1, %2: file \"%3\", taken \"%4\"")
                                  .arg(fileRows[i])
                                  .arg(field.FieldName(), cellOf[f].Text, stored.toString()));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = FuzzBytes(data, size);
    TMemoryTable table;
    FillBefore(table);
    const std::vector<TRoomTableRow> before = RoomTableRows(table);

    std::vector<int> fileRows;
    std::vector<TRoomTableRow> rows;
    try {
        // As the page imports: the rows replace the table's only when the whole file is taken.
        rows = RoomTableRowsFromCsv(file, &fileRows);
        SetRoomTableRows(table, rows);
    } catch (const ERoomTableImport &) {
        if (RoomTableRows(table) != before)
            BreakContract("refused means unchanged", QStringLiteral("a refused file changed the table"));
        return 0;
    } catch (const EDatabaseError &error) {
        BreakContract("accepted rows go into the table", error.Message());
    }
    CheckTakenAsWritten(table, file, rows, fileRows);

    const std::vector<TRoomTableRow> imported = WithoutIds(table, RoomTableRows(table));
    const QByteArray exported = RoomTableToCsv(table);
    std::vector<TRoomTableRow> again;
    try {
        again = RoomTableRowsFromCsv(exported);
    } catch (const ERoomTableImport &refusal) {
        BreakContract("an export reads back", QStringLiteral("row %1 refused: %2\n").arg(refusal.Row).arg(refusal.Reason)
                                                   + Printable(exported));
    }
    if (again.size() != imported.size())
        BreakContract("an export reads back to the same rows",
                      QStringLiteral("%1 rows, %2 read back\n").arg(imported.size()).arg(again.size()) + Printable(exported));
    for (size_t i = 0; i < again.size(); ++i)
        if (again[i] != imported[i])
            BreakContract("an export reads back to the same rows",
                          Described(imported[i]) + QStringLiteral("\nread back as\n") + Described(again[i]));
    return 0;
}
