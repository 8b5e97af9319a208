#include "workbench/pages/param/parampage.h"

#include "shell/messagehelpers.h"
#include "shell/uiaction.h"
#include "i18n/textcatalogue.h"
#include "forms/rangespinbox.h"
#include "workbench/captionsbyname.h"
#include "workbench/comboindex.h"
#include "workbench/operations/parameterdownload.h"
#include "bus/devicelink.h"
#include "workbench/operationscope.h"
#include "workbench/rangecheck.h"
#include "workbench/restoreddefaults.h"
#include "workbench/workbenchcontext.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TParamPage::TParamPage(TWorkbenchContext &context, QWidget *parent) : TWorkbenchPage(context, parent)
{
    BuildParamPage(this, F);
    const auto markChanged = [this] { Context().MarkChanged(); };
    for (TRangeSpinBox *spin : {F.Edit_MonTime, F.Edit_WaitTime, F.Edit_TalkTime, F.Edit_UnlockTime})
        connect(spin, &QSpinBox::valueChanged, this, markChanged);
    for (QComboBox *combo : {F.CB_MonSpeak, F.CB_MonUnlock, F.CB_UnlockRelay})
        connect(combo, &QComboBox::currentIndexChanged, this, markChanged);
    connect(F.Btn_ResetParams, &QPushButton::clicked, this, UiSlot([this] { Btn_ResetParamsClick(); }));
    connect(F.Btn_ParameterDownload, &QPushButton::clicked, this, UiSlot([this] { Btn_ParameterDownloadClick(); }));
    // The page starts with the factory values.
    ShowParamValues(TDevice_VQL27X());
}

void TParamPage::ShowParamValues(const TDevice_VQL27X &values)
{
    F.Edit_MonTime->setValue(values.MonTime);
    F.Edit_WaitTime->setValue(values.WaitTime);
    F.Edit_TalkTime->setValue(values.TalkTime);
    F.Edit_UnlockTime->setValue(values.UnLockTime);
    ShowComboIndex(F.CB_MonSpeak, values.MonSpeak);
    ShowComboIndex(F.CB_MonUnlock, values.MonUnLock);
    ShowComboIndex(F.CB_UnlockRelay, values.UnLockRelay);
}

void TParamPage::ShowRecord()
{
    ShowParamValues(Context().Device());
}

void TParamPage::TakeRecord()
{
    for (TRangeSpinBox *spin : {F.Edit_MonTime, F.Edit_WaitTime, F.Edit_TalkTime, F.Edit_UnlockTime})
        spin->interpretText();
    TDevice_VQL27X &device = Context().Device();
    device.MonTime = F.Edit_MonTime->value();
    device.WaitTime = F.Edit_WaitTime->value();
    device.TalkTime = F.Edit_TalkTime->value();
    device.UnLockTime = F.Edit_UnlockTime->value();
    TakeComboIndex(F.CB_MonSpeak, device.MonSpeak);
    TakeComboIndex(F.CB_MonUnlock, device.MonUnLock);
    TakeComboIndex(F.CB_UnlockRelay, device.UnLockRelay);
}

void TParamPage::ApplyLanguage()
{
    F.GB_DevParam->setTitle(Text(u"Label_GBDevParam"));
    SetCaptionsByName(this, {
        u"Label_PMonitorTiming", u"Label_PWaitTiming", u"Label_PTalkTiming", u"Label_PUnLockTiming",
        u"Label_PMonSpeak", u"Label_PMonUnlock", u"Label_PUnLockRelay",
        u"Label_FMonitorTiming", u"Label_FWaitTiming", u"Label_FTalkTiming", u"Label_FUnLockTiming",
        u"Label_FMonSpeak", u"Label_FMonUnlock", u"Label_FUnLockRelay",
        u"Label_PRestoreToDefault", u"Label_PDownLoadParam", u"Btn_ResetParams", u"Btn_ParameterDownload",
        u"Label_PValuesNotRead",
    });
    for (TRangeSpinBox *spin : {F.Edit_MonTime, F.Edit_WaitTime, F.Edit_TalkTime, F.Edit_UnlockTime})
        spin->SetUnit(u' ' + Text(u"Label_UnitSeconds"));
    RenameValueItems(F.CB_MonSpeak, u"MonSpeak");
    RenameValueItems(F.CB_MonUnlock, u"MonUnLock");
    RenameValueItems(F.CB_UnlockRelay, u"UnLockRelay");
}

// The values go into the record first, so that a later save stores what was downloaded;
// without a linked station nothing is sent.
void TParamPage::Btn_ParameterDownloadClick()
{
    TakeRecord();
    RequireLinkedStation(Context());
    RefuseOutOfRange({{u"Label_PMonitorTiming", F.Edit_MonTime},
                      {u"Label_PWaitTiming", F.Edit_WaitTime},
                      {u"Label_PTalkTiming", F.Edit_TalkTime},
                      {u"Label_PUnLockTiming", F.Edit_UnlockTime}});
    const auto download = [this, device = Context().Device()] { return DownloadParams(Context().Link(), device); };
    if (RunDeviceOperation(Context(), download)) {
        SetValuesNotRead(false);
        ShowInfo(Text(u"APP_DownloadSucc"));
    }
}

// The factory values are the record's defaults.
void TParamPage::Btn_ResetParamsClick()
{
    RestoreDefaults({{u"Label_PMonitorTiming", F.Edit_MonTime},
                     {u"Label_PWaitTiming", F.Edit_WaitTime},
                     {u"Label_PTalkTiming", F.Edit_TalkTime},
                     {u"Label_PUnLockTiming", F.Edit_UnlockTime},
                     {u"Label_PMonSpeak", F.CB_MonSpeak},
                     {u"Label_PMonUnlock", F.CB_MonUnlock},
                     {u"Label_PUnLockRelay", F.CB_UnlockRelay}},
                    [this] { ShowParamValues(TDevice_VQL27X()); });
}

void TParamPage::SetValuesNotRead(bool notRead)
{
    F.Label_PValuesNotRead->setVisible(notRead);
}
