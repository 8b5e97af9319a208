#include "workbench/operations/cardchecks.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

namespace {

constexpr int CardNoLength = 8;
constexpr int MaxUserCode = 32;
// The device's empty-slot marker; every card number is below it.
const QString NoCardMarker = QStringLiteral("16777215");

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

QString TCardListProblem::Text() const
{
    const QString message = ::Text(Key);
    if (Row <= 0)
        return message;
    return message + QLatin1Char('\n') + FormatText(::Text(u"APP_CardFileRow"), Row);
}

std::optional<TCardListProblem> CheckCardsForDevice(const TCardList &cards)
{
    if (cards.size() > size_t(DeviceCardCapacity))
        return TCardListProblem{QStringLiteral("APP_MaxCardError"), 0};
    for (size_t i = 0; i < cards.size(); ++i) {
        const TCardItem &card = cards[i].second;
        const int row = int(i) + 1;
        if (const QString key = CardNoErrorKey(card.CardNo); !key.isEmpty())
            return TCardListProblem{key, row};
        if (!IsUserCode(card.UserCode))
            return TCardListProblem{QStringLiteral("APP_UserCodeError"), row};
    }
    return std::nullopt;
}
