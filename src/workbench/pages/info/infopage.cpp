#include "workbench/pages/info/infopage.h"

#include "shell/messagehelpers.h"
#include "shell/uiaction.h"
#include "core/ansicodepage.h"
#include "core/apppath.h"
#include "device/devicefileerror.h"
#include "forms/workframewidgets.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "workbench/captionsbyname.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/operations/installertags.h"
#include "workbench/operationscope.h"
#include "workbench/voltagetext.h"
#include "workbench/workbenchcontext.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInfoPage::TInfoPage(TWorkbenchContext &context, QWidget *parent) : TWorkbenchPage(context, parent)
{
    BuildInfoPage(this, F);
    for (QLineEdit *tag : {F.Edit_ProjectName, F.Edit_DeviceName}) {
        connect(tag, &QLineEdit::textChanged, this, [this] { Context().MarkChanged(); });
        connect(tag, &QLineEdit::textChanged, this, &TInfoPage::ShowTagLengths);
    }
    connect(F.Btn_DownloadTags, &QPushButton::clicked, this, UiSlot([this] { Btn_DownloadTagsClick(); }));
    connect(F.Btn_ClearTags, &QPushButton::clicked, this, UiSlot([this] { Btn_ClearTagsClick(); }));
    LoadCustomLabels();
}

void TInfoPage::LoadCustomLabels()
{
    const QString fileName = FindInAppFolders(QString::fromLatin1(CustomLabelFileName));
    if (fileName.isEmpty())
        return;
    try {
        FCusLabelList = TCustomLabelList::LoadFromFile(fileName);
    } catch (const EFileError &error) {
        ShowError(error.UserText());
    }
}

QString TInfoPage::CustomLabel(const QString &value) const
{
    return FCusLabelList ? FCusLabelList->Map(value) : value;
}

// Without a linked station the record stays as it was.
void TInfoPage::Btn_DownloadTagsClick()
{
    RequireLinkedStation(Context());
    const bool written = RunOnRecord(Context(), [this, project = F.Edit_ProjectName->text(),
                                                 block = F.Edit_DeviceName->text()](TDevice_VQL27X &device) {
        return DownloadTags(Context().Link(), device, project, block);
    });
    if (!written)
        return;
    F.Edit_DeviceName->setText(Context().Device().DeviceName);
    ShowInfo(Text(u"APP_DownloadSucc"));
}

void TInfoPage::Btn_ClearTagsClick()
{
    F.Edit_ProjectName->clear();
    F.Edit_DeviceName->clear();
    ClearTags(Context().Device());
}

void TInfoPage::ShowRecord()
{
    const TDevice_VQL27X &device = Context().Device();
    F.Edit_ProjectName->setText(device.ProjectName);
    F.Edit_DeviceName->setText(device.DeviceName);
}

void TInfoPage::TakeRecord()
{
    TDevice_VQL27X &device = Context().Device();
    device.ProjectName = F.Edit_ProjectName->text();
    device.DeviceName = F.Edit_DeviceName->text();
}

void TInfoPage::ApplyLanguage()
{
    F.GB_DeviceInfo->setTitle(Text(u"Label_GBDeviceInfo"));
    F.GB_InstallInfo->setTitle(Text(u"Label_GBInstallInfo"));
    SetCaptionsByName(this, {
        u"Label_PModel", u"Label_PHardVersion", u"Label_PSoftVersion", u"Label_PAccessControl",
        u"Label_PAccessCardNumber", u"Label_PWorkVoltage", u"Label_PProjectName", u"Label_PBlockName",
        u"Label_PDevUnLink", u"Label_PDevLink", u"Btn_ClearTags", u"Btn_DownloadTags",
    });
    ShowTagLengths();
    // The words of the device information ("Unknown", "Support") follow the language.
    if (!Context().Device().Model.isEmpty())
        ShowDeviceInfo();
    else
        ClearDevInfo();
}

void TInfoPage::ShowTagLengths()
{
    const std::pair<QLineEdit *, QLabel *> tags[] = {{F.Edit_ProjectName, F.Label_ProjectNameLength},
                                                     {F.Edit_DeviceName, F.Label_DeviceNameLength}};
    for (const auto &[edit, length] : tags) {
        const qsizetype bytes = TextToAnsi(edit->text()).size();
        length->setText(FillPlaceholders(Text(u"Label_TagLength"),
                                         {QString::number(bytes), QString::number(InstallerTagMaxBytes)}));
        // Over the limit (a character of two bytes): the download will refuse it.
        QPalette palette = length->palette();
        palette.setColor(QPalette::WindowText, bytes > InstallerTagMaxBytes ? WarningTextColour() : NoteTextColour());
        length->setPalette(palette);
    }
}

void TInfoPage::ShowDeviceInfo()
{
    const TDevice_VQL27X &device = Context().Device();
    F.Label_Model->setText(CustomLabel(device.Model));
    F.Label_HDVer->setText(CustomLabel(device.HDVersion));
    F.Label_SoftVer->setText(CustomLabel(device.SoftVersion));
    F.Label_WorkVoltage->setText(WorkVoltageText(device.WorkVoltage));
    ShowAccessInfo();
}

void TInfoPage::ShowAccessInfo()
{
    const TDevice_VQL27X &device = Context().Device();
    if (device.HaveAccess) {
        F.Label_AccessControl->setText(Text(u"APP_Support"));
        F.Label_AccessCardNumber->setText(device.CardCount == UnknownCardCount ? Text(u"APP_Unknown")
                                                                               : QString::number(device.CardCount));
    } else {
        F.Label_AccessControl->setText(Text(u"APP_NotSupport"));
        F.Label_AccessCardNumber->setText(QStringLiteral("0"));
    }
}

void TInfoPage::LinkChanged(bool linked)
{
    F.Label_PDevUnLink->setVisible(!linked);
    F.Label_PDevLink->setVisible(linked);
    if (!linked)
        ClearDevInfo();
}

void TInfoPage::ClearDevInfo()
{
    for (QLabel *value : {F.Label_Model, F.Label_HDVer, F.Label_SoftVer, F.Label_WorkVoltage, F.Label_AccessControl,
                          F.Label_AccessCardNumber})
        value->setText(Text(u"APP_Unknown"));
}
