#include "cardlist/cardrowcheck.h"

#include "workbench/operations/cardchecks.h"

namespace {

const QString MasterCardKey = QStringLiteral("APP_UserManageCardSameError");

} // namespace

QString LastCardNoDigits(const QString &cardNo)
{
    return cardNo.size() > CardNoDigits ? cardNo.right(CardNoDigits) : cardNo;
}

QString CardRowErrorKey(const QString &cardNo, const QString &masterAdd, const QString &masterDel)
{
    if (cardNo.isEmpty())
        return QStringLiteral("APP_InputCardNo");
    if (cardNo == masterAdd || cardNo == masterDel)
        return MasterCardKey;
    return CardNoErrorKey(cardNo);
}

bool IsMasterCardRefusal(const QString &key)
{
    return key == MasterCardKey;
}
