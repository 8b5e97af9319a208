// The workbench frame: the texts of the current language on every control.

#include "workbench/defdeviceworkframe.h"

#include "i18n/textcatalogue.h"
#include "workbench/captionsbyname.h"
#include "workbench/comboindex.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

QStringList Texts(std::initializer_list<QStringView> keys)
{
    QStringList texts;
    for (const QStringView key : keys)
        texts.append(Text(key));
    return texts;
}

void SetPageCaption(QTabWidget *pager, QWidget *page, QStringView key)
{
    pager->setTabText(pager->indexOf(page), Text(key));
}

} // namespace

void TDefDeviceWorkFrame::ApplyLanguage()
{
    TBaseFrame::ApplyLanguage();

    SetPageCaption(F.WorkPage, F.Page_Info, u"Label_PageInfo");
    SetPageCaption(F.WorkPage, F.Page_Param, u"Label_PageParam");
    SetPageCaption(F.WorkPage, F.Page_AdvParam, u"Label_PageAdvParam");
    SetPageCaption(F.WorkPage, F.Page_Access, u"Label_PageAccess");
    SetPageCaption(F.WorkPage, F.Page_Debug, u"Label_PageDebug");
    SetPageCaption(F.WorkPage, F.Page_Trace, u"Label_PageTrace");
    SetPageCaption(F.Access.AccessPager, F.Access.AccessPager_Device, u"Label_AccessPager_Device");
    SetPageCaption(F.Access.AccessPager, F.Access.AccessPager_File, u"Label_AccessPager_File");

    F.Info.GB_DeviceInfo->setTitle(Text(u"Label_GBDeviceInfo"));
    F.Info.GB_InstallInfo->setTitle(Text(u"Label_GBInstallInfo"));
    F.Param.GB_DevParam->setTitle(Text(u"Label_GBDevParam"));

    SetCaptionsByName(this, {
        u"Label_PModel", u"Label_PHardVersion", u"Label_PSoftVersion", u"Label_PAccessControl",
        u"Label_PAccessCardNumber", u"Label_PWorkVoltage", u"Label_PProjectName", u"Label_PBlockName",
        u"Label_PDevUnLink", u"Label_PDevLink",
        u"Label_PDoorplateMode", u"Label_PToneSelect", u"Label_PToneVolume", u"Label_PDateMode",
        u"Label_PTimeMode", u"Label_PRZ_DCC", u"Label_PWorkingMode",
        u"Label_FDoorplateMode", u"Label_FToneSelect", u"Label_FToneVolume", u"Label_FDateMode",
        u"Label_FTimeMode", u"Label_FRZ_DCC", u"Label_FWorkingMode",
        u"Label_PUnlockCode1", u"Label_PUnlockCode2", u"Label_PInputMode", u"Label_PRoomTableMode",
        u"Label_PCallCount", u"Label_PSuccCallCount", u"Label_PUnlockCount", u"Label_PAddress", u"Label_PLanguage",
        u"Label_FUnlockCode1", u"Label_FUnlockCode2", u"Label_FInputMode", u"Label_FRoomTableMode",
        u"Label_FCallCount", u"Label_FSuccCallCount", u"Label_FUnlockCount", u"Label_FAddress", u"Label_FLanguage",
        u"Label_PAdvRestoreToDefault", u"Label_PDownLoadAdvParam",
        u"Btn_ClearTags", u"Btn_DownloadTags", u"Btn_Upload",
        u"Label_PMonitorTiming", u"Label_PWaitTiming", u"Label_PTalkTiming", u"Label_PUnLockTiming",
        u"Label_PMonSpeak", u"Label_PMonUnlock", u"Label_PUnLockRelay",
        u"Label_FMonitorTiming", u"Label_FWaitTiming", u"Label_FTalkTiming", u"Label_FUnLockTiming",
        u"Label_FMonSpeak", u"Label_FMonUnlock", u"Label_FUnLockRelay",
        u"Label_PRestoreToDefault", u"Label_PDownLoadParam", u"Btn_ResetParams", u"Btn_ParameterDownload",
    });
    // The advanced page's two buttons say the same as the parameter page's.
    F.Adv.Btn_AdvParameterDownload->setText(Text(u"Btn_ParameterDownload"));
    F.Adv.Btn_ResetAdvParams->setText(Text(u"Btn_ResetParams"));

    F.Access.Chk_ScanFromDevice->setText(Text(u"Label_Chk_ScanFromDevice"));
    F.Btn_Upload->setToolTip(Text(u"Btn_UploadHint"));

    ApplyComboItemTexts();

    if (!FDevice.Model.isEmpty())
        ShowDeviceInfo();
    else
        ClearDevInfo();
}

void TDefDeviceWorkFrame::ApplyComboItemTexts()
{
    RenameComboItems(F.Adv.Edit_RoomTableMode, Texts({u"Label_RoomTableMode1", u"Label_RoomTableMode2"}));
    RenameComboItems(F.Param.CB_MonSpeak, Texts({u"Label_Disabled", u"Label_Enabled"}));
    RenameComboItems(F.Param.CB_MonUnlock,
                     Texts({u"Label_Disable", u"Label_Enable", u"Label_EnableAndClose", u"Label_EnableAndCloseIn5s"}));
    RenameComboItems(F.Param.CB_UnlockRelay, Texts({u"Label_NormallyOpen", u"Label_NormallyClose"}));
    RenameComboItems(F.Adv.CB_DoorplateMode, Texts({u"Label_DoorplateMode_0", u"Label_DoorplateMode_1"}));
    RenameComboItems(F.Adv.CB_DateMode, Texts({u"Label_DateMode_0", u"Label_DateMode_1"}));
    RenameComboItems(F.Adv.CB_TimeMode, Texts({u"Label_TimeMode_0", u"Label_TimeMode_1"}));
    RenameComboItems(F.Adv.CB_RZ_DCC, Texts({u"Label_RZ_DCC_0", u"Label_RZ_DCC_1"}));
    RenameComboItems(F.Adv.CB_WorkingMode, Texts({u"Label_WorkingMode_0", u"Label_WorkingMode_1",
                                                  u"Label_WorkingMode_2", u"Label_WorkingMode_3",
                                                  u"Label_WorkingMode_4"}));
}
