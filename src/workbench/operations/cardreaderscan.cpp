#include "workbench/operations/cardreaderscan.h"

#include "protocol/devicecmds.h"
#include "workbench/operations/deviceexchange.h"

#include <memory>

namespace {

// Arming the reader takes the device longer than the default; a poll is short so that
// an unanswered one does not hold the window up.
constexpr qint32 ResetCardScanTimeOutMs = 10000;
constexpr qint32 PollTimeOutMs = 500;

} // namespace

bool ResetCardScan(TDeviceLink &link)
{
    TResetCardScanCmd request;
    request.TimeOutLen = ResetCardScanTimeOutMs;
    request.WantReturnData = true;
    return ExecuteWrite(link, request);
}

std::optional<TScannedCard> PollCardReader(TDeviceLink &link)
{
    if (!link.DeviceLinked())
        return std::nullopt;
    TReadScannedCardCmd request;
    request.TimeOutLen = PollTimeOutMs;
    const std::unique_ptr<TScannedCardReply> reply = ExchangeFor<TScannedCardReply>(link, request);
    if (!reply || reply->CardNo.isEmpty())
        return std::nullopt;
    TScannedCard scanned{reply->CardNo, false};
    scanned.Rearmed = ResetCardScan(link);
    return scanned;
}
