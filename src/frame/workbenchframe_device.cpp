// The workbench frame: what it reads from a newly linked door station (device information
// and access summary).

#include "frame/workbenchframe.h"

#include "shell/messagehelpers.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/operationscope.h"
#include "workbench/pages/advanced/advparampage.h"
#include "workbench/pages/info/infopage.h"
#include "workbench/pages/param/parampage.h"
#include "workbench/workbenchhost.h"


TDeviceLink &TWorkbenchFrame::Link()
{
    return FHost.Link();
}

void TWorkbenchFrame::CheckNewDevice()
{
    const QString previousSerial = FProject.Device().Serial;
    ReadDeviceInfo();
    // Until its parameters are read, the pages may show values that are not this station's.
    FParamPage->SetValuesNotRead(true);
    FAdvParamPage->SetValuesNotRead(true);
    if (FProject.Device().Serial != previousSerial && ConfirmYesNo(Text(u"APP_ReadNewDevice"))) {
        Btn_UploadClick();
        return;
    }
    UpdateAccessInfo();
}

// Whatever the read got before a failure stays in the record and is shown; the room table
// only changes when the whole name list came.
void TWorkbenchFrame::Btn_UploadClick()
{
    RequireLinkedStation(*this);
    // What the user typed and has neither sent nor saved is not replaced unasked.
    CommitEdits();
    if (EditedByHand() && !ConfirmDestructive(Text(u"APP_ConfirmReplaceEdits")))
        return;
    TUploadResult read;
    auto result = AwaitOnRecord(*this, [&](TDevice_VQL27X &device) { return ReadAll(Link(), device, Progress(), read); });
    // What was read shows, also after a failure or a cancel, before the message.
    ShowUploaded(read);
    const bool linked = result.Take();
    // The link can drop between the test above and the read's own: then nothing was read.
    if (!linked)
        ShowErrorAndAbort(Text(u"APP_DeviceOnlineError"));
    FProject.ForgetEditsByHand();
    ShowInfo(Text(u"APP_UploadSucc"));
}

void TWorkbenchFrame::ShowUploaded(const TUploadResult &read)
{
    const TProjectDocument::TShowingScope showing(FProject);
    if (read.Tones)
        FAdvParamPage->SetToneList(*read.Tones);
    if (read.Languages)
        FAdvParamPage->SetLanguageList(*read.Languages);
    if (read.ParamsRead)
        FParamPage->SetValuesNotRead(false);
    if (read.AdvParamsRead)
        FAdvParamPage->SetValuesNotRead(false);
    if (read.NameListRead) {
        ShowAllPages();
        return;
    }
    if (read.ParamsRead) {
        FInfoPage->ShowDeviceInfo();
        FParamPage->ShowRecord();
    }
    if (read.AdvParamsRead)
        FAdvParamPage->ShowRecord();
    if (read.AccessRead)
        FInfoPage->ShowAccessInfo();
    if (read.ProjectNameRead || read.DeviceNameRead)
        FInfoPage->ShowRecord();
}

void TWorkbenchFrame::ReadDeviceInfo()
{
    RunOnRecord(*this, [this](TDevice_VQL27X &device) { ::ReadDeviceInfo(Link(), device); });
    FInfoPage->ShowDeviceInfo();
}

void TWorkbenchFrame::UpdateAccessInfo()
{
    RunOnRecord(*this, [this](TDevice_VQL27X &device) { ::UpdateAccessInfo(Link(), device); });
    FInfoPage->ShowAccessInfo();
}

void TWorkbenchFrame::AccessCardsChanged(std::optional<int> knownCount)
{
    if (knownCount) {
        // The operation that told it wrote cards: the station has access control.
        FProject.Device().HaveAccess = true;
        FProject.Device().CardCount = *knownCount;
    } else { // RereadAccessInfo throws nothing, so neither does this.
        AwaitOnRecord(*this, [this](TDevice_VQL27X &device) { RereadAccessInfo(Link(), device); });
    }
    FInfoPage->ShowAccessInfo();
}
