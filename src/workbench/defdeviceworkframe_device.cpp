// The workbench frame: what it reads from a newly linked door station (device information
// and access summary), and the card reader's reset when the card-file page opens.

#include "workbench/defdeviceworkframe.h"

#include "app/messagehelpers.h"
#include "i18n/textcatalogue.h"
#include "protocol/devicecmds.h"
#include "workbench/deviceexchange.h"
#include "workbench/workbenchhost.h"

namespace {

// C9 gets longer than the default to answer.
constexpr qint32 ResetCardScanTimeOutMs = 10000;

} // namespace

void TDefDeviceWorkFrame::CheckNewDevice()
{
    const QString previousSerial = FDevice.Serial;
    ReadDeviceInfo();
    if (FDevice.Serial != previousSerial && ConfirmYesNo(Text(u"APP_ReadNewDevice"))) {
        Btn_UploadClick();
        return;
    }
    UpdateAccessInfo();
}

void TDefDeviceWorkFrame::Btn_UploadClick()
{
    // Reading the whole configuration is not built yet: the button does nothing.
}

void TDefDeviceWorkFrame::ReadDeviceInfo()
{
    TDeviceCmd_31_S request;
    const std::unique_ptr<TDeviceCmd_31_R> reply = ExchangeFor<TDeviceCmd_31_R>(request);
    if (!reply)
        ShowErrorAndAbort(Text(u"APP_UploadFail"));
    FDevice.HDVersion = reply->HDVersion;
    FDevice.SoftVersion = reply->SoftVersion;
    FDevice.Serial = reply->Serial;
    FDevice.WorkVoltage = reply->WorkVoltage;
    FDevice.StandbyVoltage = reply->StandbyVoltage;
    FDevice.Model = reply->Modal;
    ShowDeviceInfo();
}

void TDefDeviceWorkFrame::UpdateAccessInfo()
{
    const std::unique_ptr<TDeviceCmd_C0_R> info = ReadAccessInfo();
    FDevice.HaveAccess = info->HavAccess;
    FDevice.CardCount = info->CardCount;
    FDevice.MCard_Add = info->MCard_Add;
    FDevice.MCard_Del = info->MCard_Del;
    ShowAccessInfo();
}

std::unique_ptr<TDeviceCmd_C0_R> TDefDeviceWorkFrame::ReadAccessInfo()
{
    TDeviceCmd_C0_S request;
    std::unique_ptr<TDeviceCmd_C0_R> reply = ExchangeFor<TDeviceCmd_C0_R>(request);
    if (!reply)
        ShowErrorAndAbort(Text(u"APP_CommunicationFailure"));
    return reply;
}

bool TDefDeviceWorkFrame::ResetCardScan()
{
    TDeviceCmd_C9_S request;
    request.TimeOutLen = ResetCardScanTimeOutMs;
    const std::unique_ptr<TDeviceCmd_Ret> reply = ExchangeFor<TDeviceCmd_Ret>(request);
    if (reply && reply->SuccCode == '1')
        return true;
    ShowError(Text(u"APP_CommError"));
    return false;
}
