// The workbench frame: what it reads from a newly linked door station (device information
// and access summary), and the card reader's reset when the card-file page opens.

#include "workbench/defdeviceworkframe.h"

#include "app/messagehelpers.h"
#include "bus/devicelink.h"
#include "i18n/textcatalogue.h"
#include "protocol/devicecmds.h"
#include "workbench/operations/deviceexchange.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/operationscope.h"
#include "workbench/workbenchhost.h"

namespace {

// C9 gets longer than the default to answer.
constexpr qint32 ResetCardScanTimeOutMs = 10000;

} // namespace

TDeviceLink &TDefDeviceWorkFrame::Link()
{
    return FHost.Link();
}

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
    RunDeviceOperation(*this, [this] { ::ReadDeviceInfo(Link(), FDevice); });
    ShowDeviceInfo();
}

void TDefDeviceWorkFrame::UpdateAccessInfo()
{
    RunDeviceOperation(*this, [this] { ::UpdateAccessInfo(Link(), FDevice); });
    ShowAccessInfo();
}

bool TDefDeviceWorkFrame::ResetCardScan()
{
    TDeviceCmd_C9_S request;
    request.TimeOutLen = ResetCardScanTimeOutMs;
    const std::unique_ptr<TDeviceCmd_Ret> reply =
        RunDeviceOperation(*this, [&] { return ExchangeFor<TDeviceCmd_Ret>(Link(), request); });
    if (reply && reply->SuccCode == '1')
        return true;
    ShowError(Text(u"APP_CommError"));
    return false;
}
