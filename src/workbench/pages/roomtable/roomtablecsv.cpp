#include "workbench/pages/roomtable/roomtablecsv.h"

#include "griddata/databaseerror.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QStringList>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
constexpr QChar ExportSeparator = u',';

// The columns a file carries, in this order on export ("id" is the table's own).
const QStringList &CsvFields()
{
    static const QStringList fields{RoomTableField::RoomAddr, RoomTableField::UserCode, RoomTableField::UserName,
                                    RoomTableField::RoomNo,   RoomTableField::RouterID, RoomTableField::GatewayID};
    return fields;
}

QString Quoted(const QString &value)
{
    const bool plain = !value.contains(u',') && !value.contains(u';') && !value.contains(u'"')
                       && !value.contains(u'\n') && !value.contains(u'\r') && value.trimmed() == value;
    if (plain)
        return value;
    QString escaped = value;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

// Splits text into records of fields; quoted fields may hold separators, quotes and line
// breaks.
QList<QStringList> ParseRecords(const QString &text, QChar separator)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    const auto endField = [&] {
        record.append(field);
        field.clear();
        fieldStarted = false;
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

bool IsBlank(const QStringList &record)
{
    for (const QString &field : record)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

QByteArray RoomTableToCsv(TDataSet &table)
{
    const std::vector<TRoomTableRow> rows = RoomTableRows(table);
    QStringList lines{CsvFields().join(ExportSeparator)};
    for (const TRoomTableRow &row : rows) {
        QStringList values;
        for (const QString &fieldName : CsvFields()) {
            const TField &field = table.FieldByName(fieldName);
            values.append(Quoted(field.TextOf(row[field.Index()])));
        }
        lines.append(values.join(ExportSeparator));
    }
    return Utf8Bom + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

std::vector<TRoomTableRow> RoomTableRowsFromCsv(const QByteArray &file)
{
    const QByteArray bytes = file.startsWith(Utf8Bom) ? file.mid(Utf8Bom.size()) : file;
    const QString text = QString::fromUtf8(bytes);
    const QString firstLine = text.section(u'\n', 0, 0);
    const QChar separator = firstLine.contains(u';') ? QChar(u';') : QChar(u',');
    const QList<QStringList> records = ParseRecords(text, separator);
    if (records.isEmpty())
        Unreadable();

    TMySimpleADODataset checker;
    DeclareRoomTableFields(checker);
    checker.CreateDataSet();

    QList<int> columnField; // field index per file column, -1 for a column not taken
    bool namesAnEntry = false;
    for (const QString &header : records.first()) {
        const QString fieldName = FieldNamed(checker, header);
        columnField.append(fieldName.isEmpty() ? -1 : checker.FieldByName(fieldName).Index());
        namesAnEntry = namesAnEntry || fieldName == RoomTableField::UserName;
    }
    if (!namesAnEntry)
        Unreadable();

    std::vector<TRoomTableRow> rows;
    for (int r = 1; r < records.size(); ++r) {
        const QStringList &record = records[r];
        if (IsBlank(record))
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
                // The table would cut a longer text; an import must not lose it unseen.
                if (field.DataType() == TFieldType::ftWideString && field.Size() > 0
                    && record[c].trimmed().size() > field.Size())
                    throw EDatabaseError(QStringLiteral("[%1] ").arg(field.DisplayLabel())
                                         + Text(u"APP_NameListValueTooLong"));
                field.SetAsString(record[c]);
            }
            checker.Post();
        } catch (const EDatabaseError &error) {
            throw ERoomTableImport(QStringLiteral("APP_NameListRowRefused"), fileRow, error.Message());
        }
        TRoomTableRow row(checker.FieldCount());
        for (int i = 0; i < checker.FieldCount(); ++i)
            row[i] = checker.Fields(i).Value();
        row[checker.FieldByName(RoomTableField::Id).Index()] = QVariant(); // a fresh one on the page
        rows.push_back(std::move(row));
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
