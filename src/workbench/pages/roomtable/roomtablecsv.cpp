#include "workbench/pages/roomtable/roomtablecsv.h"

#include "core/spreadsheetcell.h"
#include "griddata/databaseerror.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QStringList>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// The columns a file carries, in this order on export ("id" is the table's own).
const QStringList &CsvFields()
{
    static const QStringList fields{RoomTableField::RoomAddr, RoomTableField::UserCode, RoomTableField::UserName,
                                    RoomTableField::RoomNo,   RoomTableField::RouterID, RoomTableField::GatewayID};
    return fields;
}

// Splits text into records of fields; quoted fields may hold separators, quotes and line
// breaks.
QList<TRoomTableCsvRecord> ParseRecords(const QString &text, QChar separator)
{
    QList<TRoomTableCsvRecord> records;
    TRoomTableCsvRecord record;
    QString field;
    bool quoted = false;
    bool fieldQuoted = false;
    bool fieldStarted = false;
    const auto endField = [&] {
        record.append({field, fieldQuoted});
        field.clear();
        fieldStarted = false;
        fieldQuoted = false;
    };
    const auto endRecord = [&] {
        endField();
        records.append(record);
        record.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldQuoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (fieldStarted || !field.isEmpty() || !record.isEmpty())
        endRecord();
    return records;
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
bool IsBlank(const TRoomTableCsvRecord &record, const QList<int> &columnField)
{
    for (int c = 0; c < record.size(); ++c)
        if ((c >= columnField.size() || columnField[c] >= 0) && !IsBlankCell(record[c].Text))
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
    QStringList lines{CsvLine(CsvFields())};
    for (const TRoomTableRow &row : rows) {
        QStringList values;
        for (const QString &fieldName : CsvFields()) {
            const TField &field = table.FieldByName(fieldName);
            values.append(field.TextOf(row[field.Index()]));
        }
        lines.append(CsvLine(values));
    }
    return Utf8Bom + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QList<TRoomTableCsvRecord> RoomTableCsvRecords(const QByteArray &file)
{
    const QByteArray bytes = file.startsWith(Utf8Bom) ? file.mid(Utf8Bom.size()) : file;
    const QString text = QString::fromUtf8(bytes);
    const QString firstLine = text.section(u'\n', 0, 0);
    const QChar separator = firstLine.contains(u';') ? QChar(u';') : QChar(u',');
    return ParseRecords(text, separator);
}

QList<int> RoomTableCsvColumns(const TRoomTableCsvRecord &header)
{
    TMemoryTable checker;
    DeclareRoomTableFields(checker);
    QList<int> columnField;
    for (const TRoomTableCsvCell &title : header) {
        const QString fieldName = FieldNamed(checker, title.Text);
        columnField.append(fieldName.isEmpty() ? -1 : checker.FieldByName(fieldName).Index());
    }
    return columnField;
}

std::vector<TRoomTableRow> RoomTableRowsFromCsv(const QByteArray &file, std::vector<int> *fileRows)
{
    const QList<TRoomTableCsvRecord> records = RoomTableCsvRecords(file);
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
        const TRoomTableCsvRecord &record = records[r];
        if (IsBlank(record, columnField))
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
