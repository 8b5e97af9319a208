#include "core/spreadsheetcell.h"

namespace {

constexpr QChar Apostrophe = u'\'';

bool IsFormulaStart(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// An optional sign, digits and at most one decimal point among them.
bool IsPlainNumber(const QString &text)
{
    qsizetype i = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// Whether the writer adds an apostrophe: a formula start after any apostrophes.
bool NeedsApostrophe(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == Apostrophe)
        ++start;
    if (start == text.size() || !IsFormulaStart(text[start]))
        return false;
    return !IsPlainNumber(text.mid(start));
}

// Blanks and control characters, which nobody means at either end of a cell.
bool IsBlankEnd(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

QString JoinedCells(const QStringList &texts, QString (*cellOf)(const QString &), QChar separator)
{
    QStringList cells;
    cells.reserve(texts.size());
    for (const QString &text : texts)
        cells.append(cellOf(text));
    return cells.join(separator);
}

} // namespace

QString NeutralisedCell(const QString &text)
{
    return NeedsApostrophe(text) ? Apostrophe + text : text;
}

QString CellText(const QString &cell)
{
    if (cell.startsWith(Apostrophe) && NeedsApostrophe(cell.mid(1)))
        return cell.mid(1);
    return cell;
}

QString ImportedCellText(const QString &cell, bool quoted)
{
    qsizetype start = 0;
    qsizetype end = cell.size();
    while (!quoted && start < end && IsBlankEnd(cell[start]))
        ++start;
    while (end > start && IsBlankEnd(cell[end - 1]))
        --end;
    return CellText(cell.mid(start, end - start));
}

bool IsBlankCell(const QString &cell)
{
    for (const QChar c : cell)
        if (!IsBlankEnd(c))
            return false;
    return true;
}

QString CsvCell(const QString &text)
{
    QString cell = NeutralisedCell(text);
    const bool plain = !cell.contains(u',') && !cell.contains(u';') && !cell.contains(u'"') && !cell.contains(u'\n')
                       && !cell.contains(u'\r') && (cell.isEmpty() || (!IsBlankEnd(cell.front()) && !IsBlankEnd(cell.back())));
    if (plain)
        return cell;
    cell.replace(u'"', QStringLiteral("\"\""));
    return u'"' + cell + u'"';
}

QChar CsvSeparatorFor(const QLocale &locale)
{
    return locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
}

QChar CsvSeparator()
{
    return CsvSeparatorFor(QLocale());
}

QString CsvLine(const QStringList &texts, QChar separator)
{
    return JoinedCells(texts, CsvCell, separator);
}

QString TabSeparatedCells(const QStringList &texts)
{
    return JoinedCells(texts, NeutralisedCell, u'\t');
}
