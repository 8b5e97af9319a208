#include "workbench/pages/advanced/advparampage.h"

#include "shell/messagehelpers.h"
#include "shell/uiaction.h"
#include "core/ansicodepage.h"
#include "i18n/textcatalogue.h"
#include "forms/rangespinbox.h"
#include "workbench/captionsbyname.h"
#include "workbench/comboindex.h"
#include "workbench/operations/parameterdownload.h"
#include "workbench/operations/readall.h"
#include "bus/devicelink.h"
#include "workbench/operationscope.h"
#include "workbench/rangecheck.h"
#include "workbench/restoreddefaults.h"
#include "workbench/workbenchcontext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

void ReplaceListItems(QComboBox *combo, const QStringList &items)
{
    const int previous = combo->currentIndex();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(KeptListIndex(previous, combo->count()));
    if (combo->count() > 0)
        combo->setPlaceholderText(QString());
}

// A choice from a list the station reports (tone, language): selected when the list has
// been read; before that the combo has no items and names the record's choice instead.
void ShowListChoice(QComboBox *combo, int index, const QString &text)
{
    ShowComboIndex(combo, index);
    combo->setPlaceholderText(combo->count() == 0 ? text : QString());
}

// Until the list is read the page cannot show the choice, so it cannot have changed it
// either. Without a selection the record's choice stays, unless the list read lacks it:
// then it is no choice for this station (unknown).
void TakeListChoice(const QComboBox *combo, qint32 &index, QString &text)
{
    if (combo->count() == 0)
        return;
    if (const int chosen = ComboItemIndex(combo); chosen >= 0) {
        index = chosen;
        text = combo->itemText(chosen);
    } else {
        ForgetChoiceOutsideList(index, text, combo->count());
    }
}

} // namespace

TAdvParamPage::TAdvParamPage(TWorkbenchContext &context, QWidget *parent) : TWorkbenchPage(context, parent)
{
    BuildAdvParamPage(this, F);
    const auto markChanged = [this] { Context().MarkChanged(); };
    for (QLineEdit *edit : {F.Edit_UnlockCode1, F.Edit_UnlockCode2, F.Edit_InputMode})
        connect(edit, &QLineEdit::textChanged, this, markChanged);
    connect(F.Edit_ToneVolume, &QSpinBox::valueChanged, this, markChanged);
    for (QComboBox *combo : {F.CB_DoorplateMode, F.CB_ToneSelect, F.CB_DateMode, F.CB_TimeMode, F.CB_WorkingMode,
                             F.CB_Language, F.Edit_RoomTableMode, F.CB_RZ_DCC})
        connect(combo, &QComboBox::currentIndexChanged, this, markChanged);
    connect(F.Edit_RoomTableMode, &QComboBox::editTextChanged, this, markChanged);
    connect(F.Btn_ResetAdvParams, &QPushButton::clicked, this, UiSlot([this] { Btn_ResetAdvParamsClick(); }));
    connect(F.Btn_AdvParameterDownload, &QPushButton::clicked, this,
            UiSlot([this] { Btn_AdvParameterDownloadClick(); }));
}

void TAdvParamPage::ShowRecord()
{
    const TDevice_VQL27X &device = Context().Device();
    ShowComboIndex(F.CB_DoorplateMode, device.DoorplateMode);
    ShowListChoice(F.CB_ToneSelect, device.ToneSelect, device.ToneText);
    ShowComboIndex(F.CB_DateMode, device.DateMode);
    ShowComboIndex(F.CB_TimeMode, device.TimeMode);
    ShowComboIndex(F.CB_RZ_DCC, device.RZ_DCC);
    ShowComboIndex(F.CB_WorkingMode, device.WorkingMode);
    ShowComboIndex(F.Edit_RoomTableMode, device.RoomTableMode);
    ShowListChoice(F.CB_Language, device.Language, device.LanguageText);
    F.Edit_ToneVolume->setValue(device.ToneVolume);
    F.Edit_UnlockCode1->setText(AnsiToText(device.Unlockcode1));
    F.Edit_UnlockCode2->setText(AnsiToText(device.Unlockcode2));
    F.Edit_InputMode->setText(AnsiToText(device.InputMode));
    F.Edit_Address->setText(AnsiToText(device.MRAddr));
    F.Edit_CallCount->setText(QString::number(device.TotalCallCount));
    F.Edit_SuccCallCount->setText(QString::number(device.SuccCallCount));
    F.Edit_UnlockCount->setText(QString::number(device.UnLockCount));
}

void TAdvParamPage::TakeRecord()
{
    F.Edit_ToneVolume->interpretText();
    TDevice_VQL27X &device = Context().Device();
    TakeComboIndex(F.CB_DoorplateMode, device.DoorplateMode);
    TakeListChoice(F.CB_ToneSelect, device.ToneSelect, device.ToneText);
    TakeComboIndex(F.CB_DateMode, device.DateMode);
    TakeComboIndex(F.CB_TimeMode, device.TimeMode);
    TakeComboIndex(F.CB_RZ_DCC, device.RZ_DCC);
    TakeComboIndex(F.CB_WorkingMode, device.WorkingMode);
    TakeComboIndex(F.Edit_RoomTableMode, device.RoomTableMode);
    TakeListChoice(F.CB_Language, device.Language, device.LanguageText);
    device.ToneVolume = F.Edit_ToneVolume->value();
    device.Unlockcode1 = TextToAnsi(F.Edit_UnlockCode1->text());
    device.Unlockcode2 = TextToAnsi(F.Edit_UnlockCode2->text());
    device.InputMode = TextToAnsi(F.Edit_InputMode->text());
}

void TAdvParamPage::ApplyLanguage()
{
    SetCaptionsByName(this, {
        u"Label_PDoorplateMode", u"Label_PToneSelect", u"Label_PToneVolume", u"Label_PDateMode",
        u"Label_PTimeMode", u"Label_PRZ_DCC", u"Label_PWorkingMode",
        u"Label_FDoorplateMode", u"Label_FToneSelect", u"Label_FToneVolume", u"Label_FDateMode",
        u"Label_FTimeMode", u"Label_FRZ_DCC", u"Label_FWorkingMode",
        u"Label_PUnlockCode1", u"Label_PUnlockCode2", u"Label_PInputMode", u"Label_PRoomTableMode",
        u"Label_PCallCount", u"Label_PSuccCallCount", u"Label_PUnlockCount", u"Label_PAddress", u"Label_PLanguage",
        u"Label_FUnlockCode1", u"Label_FUnlockCode2", u"Label_FInputMode", u"Label_FRoomTableMode",
        u"Label_FCallCount", u"Label_FSuccCallCount", u"Label_FUnlockCount", u"Label_FAddress", u"Label_FLanguage",
        u"Label_PAdvRestoreToDefault", u"Label_PDownLoadAdvParam",
    });
    F.Label_PAdvValuesNotRead->setText(Text(u"Label_PValuesNotRead"));
    F.Edit_ToneVolume->UpdateRangeFlag();
    // The two buttons say the same as the parameter page's.
    F.Btn_AdvParameterDownload->setText(Text(u"Btn_ParameterDownload"));
    F.Btn_ResetAdvParams->setText(Text(u"Btn_ResetParams"));

    RenameValueItems(F.Edit_RoomTableMode, u"RoomTableMode");
    RenameValueItems(F.CB_DoorplateMode, u"DoorplateMode");
    RenameValueItems(F.CB_DateMode, u"DateMode");
    RenameValueItems(F.CB_TimeMode, u"TimeMode");
    RenameValueItems(F.CB_RZ_DCC, u"RZ_DCC");
    RenameValueItems(F.CB_WorkingMode, u"WorkingMode");
    F.AdvParamPager->setTabText(0, Text(u"Label_AdvParamPager_Part1"));
    F.AdvParamPager->setTabText(1, Text(u"Label_AdvParamPager_Part2"));
}

void TAdvParamPage::Btn_AdvParameterDownloadClick()
{
    TakeRecord();
    RequireLinkedStation(Context());
    RefuseOutOfRange({{u"Label_PToneVolume", F.Edit_ToneVolume}});
    const auto download = [this, device = Context().Device()] { return DownloadAdvParams(Context().Link(), device); };
    if (RunDeviceOperation(Context(), download)) {
        SetValuesNotRead(false);
        ShowInfo(Text(u"APP_DownloadSucc"));
    }
}

void TAdvParamPage::SetValuesNotRead(bool notRead)
{
    F.Label_PAdvValuesNotRead->setVisible(notRead);
}

void TAdvParamPage::SetToneList(const QStringList &tones)
{
    ReplaceListItems(F.CB_ToneSelect, tones);
}

void TAdvParamPage::SetLanguageList(const QStringList &languages)
{
    ReplaceListItems(F.CB_Language, languages);
}

void TAdvParamPage::Btn_ResetAdvParamsClick()
{
    RestoreDefaults({{u"Label_PDoorplateMode", F.CB_DoorplateMode},
                     {u"Label_PToneSelect", F.CB_ToneSelect},
                     {u"Label_PToneVolume", F.Edit_ToneVolume},
                     {u"Label_PTimeMode", F.CB_TimeMode},
                     {u"Label_PRZ_DCC", F.CB_RZ_DCC},
                     {u"Label_PWorkingMode", F.CB_WorkingMode},
                     {u"Label_PDateMode", F.CB_DateMode}},
                    [this] { ShowFactoryValues(); });
}

void TAdvParamPage::ShowFactoryValues()
{
    const TDevice_VQL27X factory;
    ShowComboIndex(F.CB_DoorplateMode, factory.DoorplateMode);
    ShowComboIndex(F.CB_ToneSelect, factory.ToneSelect);
    F.Edit_ToneVolume->setValue(factory.ToneVolume);
    ShowComboIndex(F.CB_TimeMode, factory.TimeMode);
    ShowComboIndex(F.CB_RZ_DCC, factory.RZ_DCC);
    ShowComboIndex(F.CB_WorkingMode, factory.WorkingMode);
    ShowComboIndex(F.CB_DateMode, factory.DateMode);
}
