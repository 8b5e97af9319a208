// The workbench frame: what it reads from a newly linked door station (device information
// and access summary).

#include "workbench/defdeviceworkframe.h"

#include "app/messagehelpers.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/operationgate.h"
#include "workbench/operationscope.h"
#include "workbench/pages/info/infopage.h"
#include "workbench/workbenchhost.h"

TDeviceLink &TDefDeviceWorkFrame::Link()
{
    return FHost.Link();
}

void TDefDeviceWorkFrame::CheckNewDevice()
{
    // One operation with its question: another new station waits until it is over.
    const TBusyScope checking;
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
    // No read of the whole configuration is attached: the button does nothing.
}

void TDefDeviceWorkFrame::ReadDeviceInfo()
{
    RunDeviceOperation(*this, [this] { ::ReadDeviceInfo(Link(), FDevice); });
    FInfoPage->ShowDeviceInfo();
}

void TDefDeviceWorkFrame::UpdateAccessInfo()
{
    RunDeviceOperation(*this, [this] { ::UpdateAccessInfo(Link(), FDevice); });
    FInfoPage->ShowAccessInfo();
}
