/*
 * Converts card lists to and from CSV. CardsFromCsv parses the file and finds the CardNo and
 * UserCode columns by their header titles, ignoring case. It checks every later non-blank row, so
 * each row ends up either in Cards or in Refused with its line number and an error key. CardsToCsv
 * writes the header followed by one line per card.
 */
#include "cardlist/cardlistcsv.h"

#include "cardlist/cardrowcheck.h"
#include "core/csvfile.h"
#include "core/spreadsheetcell.h"
#include "workbench/operations/cardchecks.h"

namespace {

const QString CardNoColumn = QStringLiteral("CardNo");
const QString UserCodeColumn = QStringLiteral("UserCode");
const QString DefaultUserCode = QStringLiteral("00");

// A spreadsheet drops the leading zero of "05"; an empty cell is the default user code.
QString NormalizedUserCode(const QString &userCode)
{
    // "" becomes "00" and "5" becomes "05"; "12" and a single letter such as "A" are kept
    // unchanged.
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
    const QList<TCsvRecord> records = ReadCsv(file);
    // A file with no records at all throws rather than yielding an empty list.
    if (records.isEmpty())
        throw ECardCsvUnreadable();

    // Card numbers and user codes hold no blanks: a value loses those at both ends, quoted
    // or not.
    const auto valueAt = [](const TCsvRecord &record, qsizetype at) {
        return at < 0 || at >= record.Cells.size() ? QString() : ImportedCellText(record.Cells[at].Text);
    };
    const TCsvRecord &header = records.first();
    qsizetype cardNoAt = -1;
    qsizetype userCodeAt = -1;
    // When a title appears twice, the later column wins.
    for (qsizetype i = 0; i < header.Cells.size(); ++i) {
        const QString title = valueAt(header, i);
        if (title.compare(CardNoColumn, Qt::CaseInsensitive) == 0)
            cardNoAt = i;
        else if (title.compare(UserCodeColumn, Qt::CaseInsensitive) == 0)
            userCodeAt = i;
    }
    // Only the CardNo column is required; without a UserCode column every row reads an empty value
    // and gets "00".
    if (cardNoAt < 0)
        throw ECardCsvUnreadable();

    TCsvCards result;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const TCsvRecord &record = records[i];
        if (IsBlankRecord(record))
            continue;
        const QString cardNo = LastCardNoDigits(valueAt(record, cardNoAt));
        const QString userCode = NormalizedUserCode(valueAt(record, userCodeAt));
        // A card-number error takes precedence, and the user code is checked only for rows whose
        // card number passed.
        QString key = CardRowErrorKey(cardNo, masterAdd, masterDel);
        if (key.isEmpty() && !IsUserCode(userCode))
            key = QStringLiteral("APP_UserCodeError");
        if (!key.isEmpty())
            result.Refused.push_back({record.Line, key});
        else
            result.Cards.push_back({record.Line, TCardItem{userCode, cardNo, {}}});
    }
    return result;
}

QByteArray CardsToCsv(const TCardList &cards)
{
    QList<QStringList> lines{{CardNoColumn, UserCodeColumn}};
    // Only the map's values are written; the key bound as cardNo is unused.
    for (const auto &[cardNo, card] : cards)
        lines.append({card.CardNo, card.UserCode});
    return WriteCsv(lines);
}
