#include "workbench/pages/accessdevice/accessdevicepage.h"

#include "shell/messagehelpers.h"
#include "shell/openfilename.h"
#include "shell/savefilename.h"
#include "shell/uiaction.h"
#include "device/devicefileerror.h"
#include "dialogs/accesscardinputform.h"
#include "dialogs/cardviewform.h"
#include "dialogs/mcardsettingform.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/cardchecks.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/documentnames.h"
#include "workbench/operationscope.h"
#include "workbench/workbenchcontext.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString CardFileFilter = QStringLiteral("Access Card File(*.acd);;All File(*.*)");
const QString CardFileExtension = QStringLiteral("acd");
constexpr int ButtonWidth = 170;
constexpr int ButtonHeight = 30;

} // namespace

TAccessDevicePage::TAccessDevicePage(TWorkbenchContext &context, QWidget *parent)
    : TWorkbenchPage(context, parent)
{
    // The page is the access pager's "Device Operation" tab itself.
    setObjectName(QStringLiteral("AccessPager_Device"));
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(10);
    const auto addRow = [&](const char *button, const char *help, void (TAccessDevicePage::*click)()) {
        const TAction action = AddAction(button, help, click);
        const int row = rows->rowCount();
        rows->addWidget(action.Button, row, 0);
        rows->addWidget(action.Help, row, 1);
    };
    addRow("Btn_BackupAccess", "Label_FBackupToFile", &TAccessDevicePage::Btn_BackupAccessClick);
    addRow("Btn_RestoreAccess", "Label_FRestoreFromFile", &TAccessDevicePage::Btn_RestoreAccessClick);
    addRow("Btn_AddAccess", "Label_FAddCard", &TAccessDevicePage::Btn_AddAccessClick);
    addRow("Btn_DeleteAccess", "Label_FDeleteCard", &TAccessDevicePage::Btn_DeleteAccessClick);
    addRow("Btn_SettingManangerCard", "Label_FSetMasterCard", &TAccessDevicePage::Btn_SettingManangerCardClick);
    addRow("Btn_ViewCard", "Label_FViewCard", &TAccessDevicePage::Btn_ViewCardClick);
    addRow("Btn_ClearCard", "Label_ClearCard", &TAccessDevicePage::Btn_ClearCardClick);
    rows->setColumnStretch(1, 1);

    FLabelNote = new QLabel(this);
    FLabelNote->setObjectName(QStringLiteral("Label_FAccessOperationNote"));
    FLabelNote->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(rows);
    layout->addSpacing(16);
    layout->addWidget(FLabelNote);
    layout->addStretch();
    ApplyLanguage();
}

TAccessDevicePage::TAction TAccessDevicePage::AddAction(const char *buttonName, const char *helpName,
                                                         void (TAccessDevicePage::*click)())
{
    TAction action{new QPushButton(this), new QLabel(this)};
    action.Button->setObjectName(QString::fromLatin1(buttonName));
    // Buttons grow with a longer caption; the help beside them wraps.
    action.Button->setMinimumWidth(ButtonWidth);
    action.Button->setFixedHeight(ButtonHeight);
    action.Help->setObjectName(QString::fromLatin1(helpName));
    action.Help->setWordWrap(true);
    connect(action.Button, &QPushButton::clicked, this, UiSlot([this, click] { (this->*click)(); }));
    FActions.append(action);
    return action;
}

void TAccessDevicePage::ApplyLanguage()
{
    for (const TAction &action : std::as_const(FActions)) {
        action.Button->setText(Text(action.Button->objectName()));
        action.Help->setText(Text(action.Help->objectName()));
    }
    FLabelNote->setText(Text(u"Label_FAccessOperationNote"));
}

void TAccessDevicePage::CheckAccessDevice()
{
    RunDeviceOperation(Context(), [this] {
        CheckDeviceLinked(Context().Link());
        CheckAccessSupport(Context().Link());
    });
}

std::unique_ptr<TDeviceCmd_C0_R> TAccessDevicePage::ReadAccessSummary()
{
    std::unique_ptr<TDeviceCmd_C0_R> info = RunDeviceOperation(Context(), [this] {
        CheckDeviceLinked(Context().Link());
        return ReadAccessInfo(Context().Link());
    });
    if (!info->HaveAccess)
        ShowErrorAndAbort(Text(u"APP_NotSupportAccess"));
    return info;
}

void TAccessDevicePage::Btn_BackupAccessClick()
{
    CheckAccessDevice();
    // The file first: a cancelled dialog reads nothing.
    const QString fileName =
        AskSaveFileName(window(), TFileKind::CardBackup, Text(u"Title_BackupCards"), CardFileFilter, CardFileExtension,
                        SuggestedFileName(Context().Device(), CardFileExtension, QDate::currentDate()));
    if (fileName.isEmpty())
        return;
    // Stopped before all cards came: no file is written, one already there stays as it was.
    const std::optional<TDeviceCards> device =
        AwaitDeviceOperation(Context(), [this] { return ReadDeviceCards(Context().Link(), Context().Progress()); })
            .Take(QStringLiteral("APP_BackupCancelled"));
    if (!device)
        return;
    try {
        TDevice_VQL27X::SaveCardList(device->Cards, device->MCard_Add, device->MCard_Del, fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
    // Where the backup went, on a line of its own (a translated text is never a format).
    ShowInfo(Text(u"APP_BackupComplete") + u'\n' + QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()));
}

void TAccessDevicePage::Btn_RestoreAccessClick()
{
    CheckAccessDevice();
    const QString fileName =
        AskOpenFileName(window(), TFileKind::CardBackup, Text(u"Title_RestoreCards"), CardFileFilter);
    if (fileName.isEmpty())
        return;
    QString addCard;
    QString deleteCard;
    TCardList cards;
    try {
        cards = TDevice_VQL27X::LoadCardList(fileName, addCard, deleteCard);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
    // The restore clears the device first: a file the device cannot take entirely is
    // refused before anything is sent.
    if (const std::optional<TCardListProblem> problem = CheckCardsForDevice(cards, addCard, deleteCard))
        ShowErrorAndAbort(problem->Text());
    ShowCardView(TCardViewMode::Download, Context().Link(), cards, addCard, deleteCard, window());
    RunCardsChange(Context(), [&] {
        RestoreDeviceCards(Context().Link(), cards, Context().Progress(), SafetyCopyChoice(), addCard, deleteCard);
    });
    ShowInfo(Text(u"APP_RestoreSucc"));
}

void TAccessDevicePage::Btn_AddAccessClick()
{
    CheckAccessDevice();
    TAccessCardInputForm form(Context().Link(), Context().Device(), window());
    do
        form.ClearCardNo();
    while (form.exec() == QDialog::Accepted);
    Context().AccessCardsChanged();
}

void TAccessDevicePage::ShowDeviceCards(TCardViewMode mode)
{
    CheckAccessDevice();
    const std::optional<TDeviceCards> device =
        RunDeviceOperation(Context(), [this] { return ReadDeviceCards(Context().Link(), Context().Progress()); });
    if (!device)
        return;
    ShowCardView(mode, Context().Link(), device->Cards, device->MCard_Add, device->MCard_Del, window());
    // The cards were deleted in the view.
    if (mode == TCardViewMode::Delete)
        Context().AccessCardsChanged();
}

void TAccessDevicePage::Btn_DeleteAccessClick()
{
    ShowDeviceCards(TCardViewMode::Delete);
}

void TAccessDevicePage::Btn_ViewCardClick()
{
    ShowDeviceCards(TCardViewMode::View);
}

void TAccessDevicePage::Btn_SettingManangerCardClick()
{
    const std::unique_ptr<TDeviceCmd_C0_R> info = ReadAccessSummary();
    TMCardSettingForm form(Context().Link(), window());
    form.SetMasterCards(info->MCard_Add, info->MCard_Del);
    // The record follows the station, so that the new master cards are refused as user cards.
    if (form.exec() == QDialog::Accepted)
        Context().AccessCardsChanged();
}

void TAccessDevicePage::Btn_ClearCardClick()
{
    // The question names how many cards go.
    const std::unique_ptr<TDeviceCmd_C0_R> info = ReadAccessSummary();
    if (!ConfirmDestructive(FormatText(Text(u"APP_ConfirmClearDeviceCards"), info->CardCount)))
        return;
    QString copy;
    RunCardsChange(Context(), [&] { copy = ClearDeviceCards(Context().Link(), Context().Progress(), SafetyCopyChoice()); });
    QString message = Text(u"APP_ClearAccessDataSucc");
    if (!copy.isEmpty())
        message += u'\n' + SafetyCopyText(copy, false);
    ShowInfo(message);
}
