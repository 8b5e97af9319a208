#include "workbench/operations/cardchecks.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QSet>

namespace {

constexpr int CardNoLength = 8;
constexpr int MaxUserCode = 32;
// The device's empty-slot marker; every card number is below it.
const QString NoCardMarker = QStringLiteral("16777215");
const QString NoMasterCard = QStringLiteral("00000000");

bool AllDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString CardNoErrorKey(const QString &cardNo)
{
    if (cardNo.isEmpty())
        return QStringLiteral("APP_InputCardNo");
    if (cardNo.size() != CardNoLength)
        return QStringLiteral("APP_CardNoLengthError");
    if (!AllDigits(cardNo))
        return QStringLiteral("APP_CardNoMustBeNumber");
    if (cardNo.compare(NoCardMarker) >= 0)
        return QStringLiteral("APP_CardNoRangeError");
    return {};
}

bool IsUserCode(const QString &userCode)
{
    return userCode.size() == 2 && AllDigits(userCode) && userCode.toInt() <= MaxUserCode;
}

QStringList TCardListProblem::Lines() const
{
    QStringList lines;
    if (!Detail.isEmpty())
        lines.append(Detail);
    if (Row > 0)
        lines.append(FormatText(::Text(u"APP_CardFileRow"), Row));
    return lines;
}

QString TCardListProblem::Text() const
{
    QStringList lines = Lines();
    lines.prepend(::Text(Key));
    return lines.join(QLatin1Char('\n'));
}

bool IsMasterCardSet(const QString &cardNo)
{
    return !cardNo.isEmpty() && cardNo != NoMasterCard;
}

std::optional<TCardListProblem> CheckCardsForDevice(const TCardList &cards, const QString &addMaster,
                                                    const QString &deleteMaster)
{
    if (cards.size() > size_t(DeviceCardCapacity))
        return TCardListProblem{QStringLiteral("APP_MaxCardError"), 0, {}};
    const std::pair<const char16_t *, const QString &> masters[] = {{u"Label_MasterCard_Add", addMaster},
                                                                   {u"Label_MasterCard_Delete", deleteMaster}};
    for (const auto &[captionKey, cardNo] : masters)
        if (IsMasterCardSet(cardNo))
            if (const QString key = CardNoErrorKey(cardNo); !key.isEmpty())
                return TCardListProblem{key, 0, ::Text(captionKey) + u' ' + cardNo};
    // The station keeps a card once: a list with a card twice would leave it holding fewer
    // cards than the list, and every count told afterwards would be wrong.
    QSet<QString> seen;
    for (size_t i = 0; i < cards.size(); ++i) {
        const TCardItem &card = cards[i].second;
        const int row = int(i) + 1;
        if (const QString key = CardNoErrorKey(card.CardNo); !key.isEmpty())
            return TCardListProblem{key, row, {}};
        if (!IsUserCode(card.UserCode))
            return TCardListProblem{QStringLiteral("APP_UserCodeError"), row, {}};
        if (seen.contains(card.CardNo))
            return TCardListProblem{QStringLiteral("APP_AlreadyExistsCardNo"), row, {}};
        if ((IsMasterCardSet(addMaster) && card.CardNo == addMaster)
            || (IsMasterCardSet(deleteMaster) && card.CardNo == deleteMaster))
            return TCardListProblem{QStringLiteral("APP_UserManageCardSameError"), row, {}};
        seen.insert(card.CardNo);
    }
    return std::nullopt;
}
