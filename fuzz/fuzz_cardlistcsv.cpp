// The card-list CSV reader and writer, from memory, against two master cards that are in the
// seeds too. A file without a CardNo column is ECardCsvUnreadable and gives nothing; refused
// lines are data. Contracts:
// - a line is either taken or refused, never both, and lies in the file;
// - a card number taken is written on its line (quotes aside);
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
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    std::set<int> seen;
    for (const TCsvCard &row : read.Cards) {
        if (row.Line < 2 || row.Line > lines.size() || !seen.insert(row.Line).second)
            BreakContract("a line is taken once", QString::number(row.Line));
        // Quotes aside: a quoted value may go on after its closing quote.
        if (!QString(lines[row.Line - 1]).remove(u'"').contains(row.Card.CardNo))
            BreakContract("a card number taken is on its line", QStringLiteral("line %1: %2").arg(row.Line).arg(row.Card.CardNo));
    }
    for (const TCsvRefusal &refusal : read.Refused)
        if (refusal.Line < 2 || refusal.Line > lines.size() || !seen.insert(refusal.Line).second)
            BreakContract("a line is taken or refused, once", QString::number(refusal.Line));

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
