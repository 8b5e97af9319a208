// The workbench frame: the device record shown in and taken from the pages, and the
// factory values of both parameter pages.

#include "workbench/defdeviceworkframe.h"

#include "i18n/textcatalogue.h"
#include "core/ansicodepage.h"
#include "workbench/comboindex.h"
#include "workbench/voltagetext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

void TDefDeviceWorkFrame::ShowParamValues(const TDevice_VQL27X &values)
{
    F.Param.Edit_MonTime->setValue(values.MonTime);
    F.Param.Edit_WaitTime->setValue(values.WaitTime);
    F.Param.Edit_TalkTime->setValue(values.TalkTime);
    F.Param.Edit_UnlockTime->setValue(values.UnLockTime);
    ShowComboIndex(F.Param.CB_MonSpeak, values.MonSpeak);
    ShowComboIndex(F.Param.CB_MonUnlock, values.MonUnLock);
    ShowComboIndex(F.Param.CB_UnlockRelay, values.UnLockRelay);
}

void TDefDeviceWorkFrame::ShowParams()
{
    ShowParamValues(FDevice);
    F.Info.Edit_ProjectName->setText(FDevice.ProjectName);
    F.Info.Edit_DeviceName->setText(FDevice.DeviceName);
}

void TDefDeviceWorkFrame::TakeParams()
{
    for (QSpinBox *spin : {F.Param.Edit_MonTime, F.Param.Edit_WaitTime, F.Param.Edit_TalkTime, F.Param.Edit_UnlockTime})
        spin->interpretText();
    FDevice.MonTime = F.Param.Edit_MonTime->value();
    FDevice.WaitTime = F.Param.Edit_WaitTime->value();
    FDevice.TalkTime = F.Param.Edit_TalkTime->value();
    FDevice.UnLockTime = F.Param.Edit_UnlockTime->value();
    FDevice.MonSpeak = ComboItemIndex(F.Param.CB_MonSpeak);
    FDevice.MonUnLock = ComboItemIndex(F.Param.CB_MonUnlock);
    FDevice.UnLockRelay = ComboItemIndex(F.Param.CB_UnlockRelay);
}

void TDefDeviceWorkFrame::ShowAdvParams()
{
    ShowComboIndex(F.Adv.CB_DoorplateMode, FDevice.DoorplateMode);
    ShowComboIndex(F.Adv.CB_ToneSelect, FDevice.ToneSelect);
    ShowComboIndex(F.Adv.CB_DateMode, FDevice.DateMode);
    ShowComboIndex(F.Adv.CB_TimeMode, FDevice.TimeMode);
    ShowComboIndex(F.Adv.CB_RZ_DCC, FDevice.RZ_DCC);
    ShowComboIndex(F.Adv.CB_WorkingMode, FDevice.WorkingMode);
    ShowComboIndex(F.Adv.Edit_RoomTableMode, FDevice.RoomTableMode);
    ShowComboIndex(F.Adv.CB_Language, FDevice.Language);
    F.Adv.Edit_ToneVolume->setValue(FDevice.ToneVoluem);
    F.Adv.Edit_UnlockCode1->setText(AnsiToText(FDevice.Unlockcode1));
    F.Adv.Edit_UnlockCode2->setText(AnsiToText(FDevice.Unlockcode2));
    F.Adv.Edit_InputMode->setText(AnsiToText(FDevice.InputMode));
    F.Adv.Edit_Address->setText(AnsiToText(FDevice.MRAddr));
    F.Adv.Edit_CallCount->setText(QString::number(FDevice.TotalCallCount));
    F.Adv.Edit_SuccCallCount->setText(QString::number(FDevice.SuccCallCount));
    F.Adv.Edit_UnlockCount->setText(QString::number(FDevice.UnLockCount));
}

void TDefDeviceWorkFrame::TakeAdvParams()
{
    F.Adv.Edit_ToneVolume->interpretText();
    FDevice.DoorplateMode = ComboItemIndex(F.Adv.CB_DoorplateMode);
    // The tone and language lists come from the device: until they are read the page
    // cannot show those two values, so it cannot have changed them either.
    if (F.Adv.CB_ToneSelect->count() > 0)
        FDevice.ToneSelect = ComboItemIndex(F.Adv.CB_ToneSelect);
    FDevice.DateMode = ComboItemIndex(F.Adv.CB_DateMode);
    FDevice.TimeMode = ComboItemIndex(F.Adv.CB_TimeMode);
    FDevice.RZ_DCC = ComboItemIndex(F.Adv.CB_RZ_DCC);
    FDevice.WorkingMode = ComboItemIndex(F.Adv.CB_WorkingMode);
    FDevice.RoomTableMode = ComboItemIndex(F.Adv.Edit_RoomTableMode);
    if (F.Adv.CB_Language->count() > 0)
        FDevice.Language = ComboItemIndex(F.Adv.CB_Language);
    FDevice.ToneVoluem = F.Adv.Edit_ToneVolume->value();
    FDevice.Unlockcode1 = TextToAnsi(F.Adv.Edit_UnlockCode1->text());
    FDevice.Unlockcode2 = TextToAnsi(F.Adv.Edit_UnlockCode2->text());
    FDevice.InputMode = TextToAnsi(F.Adv.Edit_InputMode->text());
}

// What is saved is what the pages show: the tags too, or a tag typed before saving would
// be lost.
void TDefDeviceWorkFrame::TakeAll()
{
    TakeParams();
    TakeAdvParams();
    FDevice.ProjectName = F.Info.Edit_ProjectName->text();
    FDevice.DeviceName = F.Info.Edit_DeviceName->text();
}

void TDefDeviceWorkFrame::ShowDeviceInfo()
{
    F.Info.Label_Model->setText(CustomLabel(FDevice.Model));
    F.Info.Label_HDVer->setText(CustomLabel(FDevice.HDVersion));
    F.Info.Label_SoftVer->setText(CustomLabel(FDevice.SoftVersion));
    F.Info.Label_WorkVoltage->setText(WorkVoltageText(FDevice.WorkVoltage));
    ShowAccessInfo();
}

void TDefDeviceWorkFrame::ShowAccessInfo()
{
    if (FDevice.HaveAccess) {
        F.Info.Label_AccessControl->setText(Text(u"APP_Support"));
        F.Info.Label_AccessCardNumber->setText(QString::number(FDevice.CardCount));
    } else {
        F.Info.Label_AccessControl->setText(Text(u"APP_NotSupport"));
        F.Info.Label_AccessCardNumber->setText(QStringLiteral("0"));
    }
}

void TDefDeviceWorkFrame::ClearDevInfo()
{
    for (QLabel *value : {F.Info.Label_Model, F.Info.Label_HDVer, F.Info.Label_SoftVer, F.Info.Label_WorkVoltage,
                          F.Info.Label_AccessControl, F.Info.Label_AccessCardNumber})
        value->setText(Text(u"APP_Unknown"));
}

// The factory values are the record's defaults.
void TDefDeviceWorkFrame::Btn_ResetParamsClick()
{
    ShowParamValues(TDevice_VQL27X());
}

// Language, unlock codes, input mode and room-table mode stay as they are.
void TDefDeviceWorkFrame::Btn_ResetAdvParamsClick()
{
    const TDevice_VQL27X factory;
    ShowComboIndex(F.Adv.CB_DoorplateMode, factory.DoorplateMode);
    ShowComboIndex(F.Adv.CB_ToneSelect, factory.ToneSelect);
    F.Adv.Edit_ToneVolume->setValue(factory.ToneVoluem);
    ShowComboIndex(F.Adv.CB_TimeMode, factory.TimeMode);
    ShowComboIndex(F.Adv.CB_RZ_DCC, factory.RZ_DCC);
    ShowComboIndex(F.Adv.CB_WorkingMode, factory.WorkingMode);
    ShowComboIndex(F.Adv.CB_DateMode, factory.DateMode);
}
