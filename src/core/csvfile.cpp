#include "core/csvfile.h"

#include "core/spreadsheetcell.h"

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Splits text into records of values.
class TCsvSplitter
{
public:
    TCsvSplitter(const QString &text, QChar separator) : FText(text), FSeparator(separator) {}

    QList<TCsvRecord> Records()
    {
        for (FAt = 0; FAt < FText.size(); ++FAt) {
            const QChar c = FText[FAt];
            if (FQuoted)
                TakeQuoted(c);
            else if (c == u'"' && !FCell.Quoted && FCell.Text.trimmed().isEmpty())
                OpenQuote();
            else if (c == FSeparator)
                EndCell();
            else if (IsLineBreak(c))
                EndLine(c);
            else
                FCell.Text += c;
        }
        if (!FCell.Text.isEmpty() || FCell.Quoted || !FRecord.Cells.isEmpty())
            EndRecord();
        return FRecords;
    }

private:
    void TakeQuoted(QChar c)
    {
        if (c == u'"' && FAt + 1 < FText.size() && FText[FAt + 1] == u'"') {
            FCell.Text += u'"';
            ++FAt;
        } else if (c == u'"') {
            FQuoted = false;
        } else if (IsLineBreak(c)) {
            // A line break inside quotes belongs to the value.
            FCell.Text += c;
            if (SkipLineFeedAfter(c))
                FCell.Text += u'\n';
            ++FLine;
        } else {
            FCell.Text += c;
        }
    }
    void OpenQuote()
    {
        FCell.Text.clear();
        FCell.Quoted = true;
        FQuoted = true;
    }
    void EndCell()
    {
        FRecord.Cells.append(FCell);
        FCell = TCsvCell();
    }
    void EndRecord()
    {
        EndCell();
        FRecord.Line = FRecordLine;
        FRecords.append(FRecord);
        FRecord = TCsvRecord();
    }
    void EndLine(QChar c)
    {
        SkipLineFeedAfter(c);
        ++FLine;
        EndRecord();
        FRecordLine = FLine;
    }
    // CR LF is one line break (as CR or LF alone is): true when the LF was passed over.
    bool SkipLineFeedAfter(QChar c)
    {
        if (c != u'\r' || FAt + 1 >= FText.size() || FText[FAt + 1] != u'\n')
            return false;
        ++FAt;
        return true;
    }

    const QString &FText;
    const QChar FSeparator;
    qsizetype FAt = 0;
    bool FQuoted = false;
    int FLine = 1;
    int FRecordLine = 1;
    TCsvCell FCell;
    TCsvRecord FRecord;
    QList<TCsvRecord> FRecords;
};

} // namespace

QList<TCsvRecord> ReadCsv(const QByteArray &file)
{
    const QByteArray bytes = file.startsWith(Utf8Bom) ? file.mid(Utf8Bom.size()) : file;
    const QString text = QString::fromUtf8(bytes);
    const QString firstLine = text.section(u'\n', 0, 0);
    const QChar separator = firstLine.contains(u';') ? QChar(u';') : QChar(u',');
    return TCsvSplitter(text, separator).Records();
}

bool IsBlankRecord(const TCsvRecord &record)
{
    for (const TCsvCell &cell : record.Cells)
        if (!IsBlankCell(cell.Text))
            return false;
    return true;
}

QByteArray WriteCsv(const QList<QStringList> &lines, QChar separator)
{
    QString text;
    for (const QStringList &values : lines)
        text += CsvLine(values, separator) + QStringLiteral("\r\n");
    return Utf8Bom + text.toUtf8();
}
