#include "roomtable/roomtablecsv.h"

#include "core/csvfile.h"
#include "core/spreadsheetcell.h"
#include "griddata/databaseerror.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QStringList>

namespace {

// The columns a file carries, in this order on export ("id" is the table's own).
const QStringList &CsvFields()
{
    static const QStringList fields{RoomTableField::RoomAddr, RoomTableField::UserCode, RoomTableField::UserName,
                                    RoomTableField::RoomNo,   RoomTableField::RouterID, RoomTableField::GatewayID};
    return fields;
}

// The field a header names: its field name or its column title, letter case aside.
QString FieldNamed(const TDataSet &table, const QString &header)
{
    const QString name = header.trimmed();
    for (const QString &fieldName : CsvFields()) {
        const TField &field = table.FieldByName(fieldName);
        if (name.compare(fieldName, Qt::CaseInsensitive) == 0
            || name.compare(field.DisplayLabel(), Qt::CaseInsensitive) == 0)
            return fieldName;
    }
    return QString();
}

[[noreturn]] void Unreadable()
{
    throw ERoomTableImport(QStringLiteral("APP_NameListFileUnreadable"), 0, QString());
}

// A record with nothing in the columns taken (blanks and control characters are nothing). A
// value beyond the header's columns counts, so that its row is refused rather than skipped.
bool IsBlank(const TCsvRecord &record, const QList<int> &columnField)
{
    for (int c = 0; c < record.Cells.size(); ++c)
        if ((c >= columnField.size() || columnField[c] >= 0) && !IsBlankCell(record.Cells[c].Text))
            return false;
    return true;
}

// A row without a value: what an export writes as an empty line.
bool HoldsNothing(const TDataSet &table)
{
    for (int i = 0; i < table.FieldCount(); ++i) {
        const TField &field = table.Fields(i);
        if (field.FieldName() != RoomTableField::Id && !field.IsNull())
            return false;
    }
    return true;
}

} // namespace

QByteArray RoomTableToCsv(TDataSet &table)
{
    const std::vector<TRoomTableRow> rows = RoomTableRows(table);
    QList<QStringList> lines{CsvFields()};
    for (const TRoomTableRow &row : rows) {
        QStringList values;
        for (const QString &fieldName : CsvFields()) {
            const TField &field = table.FieldByName(fieldName);
            values.append(field.TextOf(row[field.Index()]));
        }
        lines.append(values);
    }
    return WriteCsv(lines);
}

QList<int> RoomTableCsvColumns(const TCsvRecord &header)
{
    TMemoryTable checker;
    DeclareRoomTableFields(checker);
    QList<int> columnField;
    for (const TCsvCell &title : header.Cells) {
        const QString fieldName = FieldNamed(checker, title.Text);
        columnField.append(fieldName.isEmpty() ? -1 : checker.FieldByName(fieldName).Index());
    }
    return columnField;
}

std::vector<TRoomTableRow> RoomTableRowsFromCsv(const QByteArray &file, std::vector<int> *fileRows)
{
    const QList<TCsvRecord> records = ReadCsv(file);
    if (records.isEmpty())
        Unreadable();

    TMemoryTable checker;
    DeclareRoomTableFields(checker);
    checker.CreateDataSet();

    const QList<int> columnField = RoomTableCsvColumns(records.first());
    if (!columnField.contains(checker.FieldByName(RoomTableField::UserName).Index()))
        Unreadable();

    std::vector<TRoomTableRow> rows;
    for (int r = 1; r < records.size(); ++r) {
        const QList<TCsvCell> &record = records[r].Cells;
        if (IsBlank(records[r], columnField))
            continue;
        const int fileRow = r + 1;
        if (record.size() > columnField.size())
            throw ERoomTableImport(QStringLiteral("APP_NameListRowRefused"), fileRow, QString());
        checker.Append();
        try {
            for (int c = 0; c < record.size(); ++c) {
                if (columnField[c] < 0)
                    continue;
                TField &field = checker.Fields(columnField[c]);
                // What is checked is what is stored: the table would cut a longer text, and an
                // import must not lose it unseen.
                const QString text = ImportedCellText(record[c].Text, record[c].Quoted);
                if (field.DataType() == TFieldType::ftWideString && field.Size() > 0 && text.size() > field.Size())
                    throw EDatabaseError(QStringLiteral("[%1] ").arg(field.DisplayLabel())
                                         + Text(u"APP_NameListValueTooLong"));
                field.SetAsString(text);
                if (field.TextOf(field.Value()).isEmpty())
                    field.Clear(); // a 0 the table shows empty is empty, as an export writes it
            }
            checker.Post();
        } catch (const EDatabaseError &error) {
            throw ERoomTableImport(QStringLiteral("APP_NameListRowRefused"), fileRow, error.Message());
        }
        if (HoldsNothing(checker))
            continue;
        TRoomTableRow row(checker.FieldCount());
        for (int i = 0; i < checker.FieldCount(); ++i)
            row[i] = checker.Fields(i).Value();
        row[checker.FieldByName(RoomTableField::Id).Index()] = QVariant(); // a fresh one on the page
        rows.push_back(std::move(row));
        if (fileRows)
            fileRows->push_back(fileRow);
    }
    return rows;
}

QString ImportRefusalText(const ERoomTableImport &refusal)
{
    QString text = FormatText(Text(refusal.Key), refusal.Row);
    if (!refusal.Reason.isEmpty())
        text += u'\n' + refusal.Reason;
    return text;
}
