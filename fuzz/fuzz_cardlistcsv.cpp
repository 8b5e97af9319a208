// The card-list CSV reader and writer, from memory, against two master cards that are in the
// seeds too. A file without a CardNo column is ECardCsvUnreadable and gives nothing; refused
// lines are data. Contracts:
// - a line is either taken or refused, never both, and lies in the file;
// - a card number taken is written in its record, the lines from its own to the next one
//   taken or refused (quotes aside);
// - the export of the cards taken reads back to the same cards with no line refused, and
//   exporting those gives the same bytes.

#include "contract.h"
#include "fuzzinput.h"
#include "cardlist/cardlistcsv.h"

#include <set>

namespace {

const QString MasterAdd = QStringLiteral("00000001");
const QString MasterDel = QStringLiteral("00000002");

TCardList ListOf(const TCsvCards &read)
{
    TCardList cards;
    for (const TCsvCard &row : read.Cards)
        cards.emplace_back(row.Card.CardNo, row.Card);
    return cards;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = FuzzBytes(data, size);
    TCsvCards read;
    try {
        read = CardsFromCsv(file, MasterAdd, MasterDel);
    } catch (const ECardCsvUnreadable &) {
        return 0;
    }

    const QByteArray bytes = file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file;
    // Lines end at CR LF, CR or LF, as the reader counts them.
    const QStringList lines =
        QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n');
    std::set<int> seen;
    for (const TCsvCard &row : read.Cards)
        if (row.Line < 2 || row.Line > lines.size() || !seen.insert(row.Line).second)
            BreakContract("a line is taken once", QString::number(row.Line));
    for (const TCsvRefusal &refusal : read.Refused)
        if (refusal.Line < 2 || refusal.Line > lines.size() || !seen.insert(refusal.Line).second)
            BreakContract("a line is taken or refused, once", QString::number(refusal.Line));
    for (const TCsvCard &row : read.Cards) {
        // A record runs from its line up to the next one listed (a quoted value may hold line
        // breaks, and go on after its closing quote).
        const auto next = seen.upper_bound(row.Line);
        const int end = next == seen.end() ? int(lines.size()) : *next - 1;
        const QString record = lines.mid(row.Line - 1, end - row.Line + 1).join(QString()).remove(u'"');
        if (!record.contains(row.Card.CardNo))
            BreakContract("a card number taken is in its record", QStringLiteral("line %1: %2").arg(row.Line).arg(row.Card.CardNo));
    }

    const TCardList cards = ListOf(read);
    const QByteArray exported = CardsToCsv(cards);
    TCsvCards again;
    try {
        again = CardsFromCsv(exported, MasterAdd, MasterDel);
    } catch (const ECardCsvUnreadable &) {
        BreakContract("an export reads back", Printable(exported));
    }
    if (!again.Refused.empty() || ListOf(again) != cards)
        BreakContract("an export reads back to the same cards", Printable(exported));
    if (CardsToCsv(ListOf(again)) != exported)
        BreakContract("exporting again gives the same bytes", Printable(exported));
    return 0;
}
