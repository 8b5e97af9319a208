#include "workbench/pages/accessfile/cardlistcsv.h"

#include "core/spreadsheetcell.h"
#include "workbench/operations/cardchecks.h"
#include "workbench/pages/accessfile/cardrowcheck.h"

#include <QStringList>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QString CardNoColumn = QStringLiteral("CardNo");
const QString UserCodeColumn = QStringLiteral("UserCode");
const QString DefaultUserCode = QStringLiteral("00");

// The values of one line as the cells' texts; a value in double quotes may hold separators and
// doubled quotes. Card numbers and user codes hold no blanks: a value loses those at both
// ends, quoted or not.
QStringList SplitLine(const QString &line, QChar separator)
{
    QStringList values;
    QString value;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                value += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == u'"' && value.trimmed().isEmpty()) {
            value.clear();
            quoted = true;
        } else if (c == separator) {
            values.append(ImportedCellText(value));
            value.clear();
        } else {
            value += c;
        }
    }
    values.append(ImportedCellText(value));
    return values;
}

// A spreadsheet drops the leading zero of "05"; an empty cell is the default user code.
QString NormalizedUserCode(const QString &userCode)
{
    if (userCode.isEmpty())
        return DefaultUserCode;
    if (userCode.size() == 1 && userCode[0].isDigit())
        return u'0' + userCode;
    return userCode;
}

} // namespace

bool IsCsvFileName(const QString &fileName)
{
    return fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
}

TCsvCards CardsFromCsv(const QByteArray &file, const QString &masterAdd, const QString &masterDel)
{
    const QByteArray bytes = file.startsWith(Utf8Bom) ? file.mid(Utf8Bom.size()) : file;
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (lines.isEmpty())
        throw ECardCsvUnreadable();

    const QChar separator = lines.first().contains(u';') ? QChar(u';') : QChar(u',');
    const QStringList header = SplitLine(lines.first(), separator);
    qsizetype cardNoAt = -1;
    qsizetype userCodeAt = -1;
    for (qsizetype i = 0; i < header.size(); ++i) {
        if (header[i].compare(CardNoColumn, Qt::CaseInsensitive) == 0)
            cardNoAt = i;
        else if (header[i].compare(UserCodeColumn, Qt::CaseInsensitive) == 0)
            userCodeAt = i;
    }
    if (cardNoAt < 0)
        throw ECardCsvUnreadable();

    TCsvCards result;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (IsBlankCell(lines[i]))
            continue;
        const int lineNo = int(i) + 1;
        const QStringList values = SplitLine(lines[i], separator);
        const QString cardNo = LastCardNoDigits(values.value(cardNoAt));
        const QString userCode = NormalizedUserCode(userCodeAt < 0 ? QString() : values.value(userCodeAt));
        QString key = CardRowErrorKey(cardNo, masterAdd, masterDel);
        if (key.isEmpty() && !IsUserCode(userCode))
            key = QStringLiteral("APP_UserCodeError");
        if (!key.isEmpty())
            result.Refused.push_back({lineNo, key});
        else
            result.Cards.push_back({lineNo, TCardItem{userCode, cardNo, {}}});
    }
    return result;
}

QByteArray CardsToCsv(const TCardList &cards)
{
    QString text = CsvLine({CardNoColumn, UserCodeColumn}) + QStringLiteral("\r\n");
    for (const auto &[cardNo, card] : cards)
        text += CsvLine({card.CardNo, card.UserCode}) + QStringLiteral("\r\n");
    return Utf8Bom + text.toUtf8();
}
