#include "app/mainform.h"

#include "app/applicationtitle.h"
#include "shell/centreonscreen.h"
#include "app/commsettingform.h"
#include "shell/messagehelpers.h"
#include "app/portdescription.h"
#include "core/apppath.h"
#include "settings/programoptions.h"
#include "settings/settings.h"
#include "app/splashform.h"
#include "shell/uiaction.h"
#include "app/viewlogform.h"
#include "bus/newdeviceevent.h"
#include "bus/rs485commthread.h"
#include "forms/statusimagepanel.h"
#include "forms/statusimages.h"
#include "i18n/formattext.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "core/tickcount.h"
#include "protocol/encodings.h"
#include "frame/workbenchframe.h"
#include "shell/operationgate.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {
TMainForm *mainForm = nullptr;

// The model texts of the door stations this tool configures.
const QString NewDeviceModelPrefix = QStringLiteral("VQL27");
}

TMainForm *MainForm()
{
    return mainForm;
}

TMainForm::TMainForm(QWidget *parent, TDeviceLink *link)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FOtherLink(link)
{
    FDesign.SetupUi(this);
    mainForm = this;

    FWorkbenchFrame = new TWorkbenchFrame(*this, FDesign.BKPanel);
    FWorkbenchFrame->setObjectName(QStringLiteral("DefDeviceWorkFrame"));
    FDesign.BKPanel->layout()->addWidget(FWorkbenchFrame);
    FWorkbenchFrame->NewDevice();
    FWorkbenchFrame->show();

    LoadConfig();
    ApplyLanguage();
    FWorkbenchFrame->ApplyLanguage();
    StatusPanel(TMainFormDesign::ComPanel)->SetText(Text(u"APP_Com"));
    StatusPanel(TMainFormDesign::DevicePanel)->SetText(Text(u"APP_Device"));
    SetDocumentTitle(Text(u"APP_UnNamed"));

    // The client area below the menu bar is fixed; the window cannot be resized.
    setFixedSize(TMainFormDesign::ClientWidth, TMainFormDesign::ClientHeight + menuBar()->sizeHint().height());
    ConnectActions();
}

TMainForm::~TMainForm()
{
    // A window destroyed without its close query still must not leave the bus running.
    FLink.SetThread(nullptr);
    if (F485CommThread)
        F485CommThread->Terminate();
    F485CommThread.reset();
    if (mainForm == this)
        mainForm = nullptr;
}

void TMainForm::ConnectActions()
{
    auto onTriggered = [this](QAction *action, auto handler) {
        connect(action, &QAction::triggered, this, UiSlot([this, handler] { (this->*handler)(); }));
    };
    onTriggered(FDesign.MM_File_New, &TMainForm::MM_File_NewClick);
    onTriggered(FDesign.TB_New, &TMainForm::MM_File_NewClick);
    onTriggered(FDesign.MM_File_Open, &TMainForm::MM_File_OpenClick);
    onTriggered(FDesign.TB_Open, &TMainForm::MM_File_OpenClick);
    onTriggered(FDesign.MM_File_Save, &TMainForm::MM_File_SaveClick);
    onTriggered(FDesign.TB_Save, &TMainForm::MM_File_SaveClick);
    onTriggered(FDesign.MM_File_SaveAs, &TMainForm::MM_File_SaveAsClick);
    connect(FDesign.MM_File_Exit, &QAction::triggered, this, &QWidget::close);
    onTriggered(FDesign.MM_Setting_Com, &TMainForm::ShowComSetting);
    onTriggered(FDesign.TB_ComSetting, &TMainForm::ShowComSetting);
    onTriggered(FDesign.MM_Help_Content, &TMainForm::MM_Help_ContentClick);
    onTriggered(FDesign.MM_Help_ViewLog, &TMainForm::MM_Help_ViewLogClick);
    for (QAction *item : FDesign.LanguageItems)
        connect(item, &QAction::triggered, this, UiSlot([this, item] { ChangeLanguage(item->data().toString()); }));

    connect(FDesign.RS485MonTimer, &QTimer::timeout, this, UiSlot([this] { RS485MonTimerTimer(); }));
    connect(FDesign.ComUnlinkTimer, &QTimer::timeout, this, UiSlot([this] { ComUnlinkTimerTimer(); }));
    connect(FDesign.DevUnlinkTimer, &QTimer::timeout, this, UiSlot([this] { DevUnlinkTimerTimer(); }));
}

void TMainForm::SetDocumentTitle(const QString &documentName)
{
    const QString title = ApplicationTitleFor(documentName);
    SetApplicationTitle(title);
    setWindowTitle(title);
}

void TMainForm::ApplyLanguage()
{
    FDesign.MM_File->setTitle(Text(u"Label_MM_File"));
    FDesign.MM_Setting->setTitle(Text(u"Label_MM_Setting"));
    FDesign.MM_Help->setTitle(Text(u"Label_MM_Help"));
    FDesign.MM_File_New->setText(Text(u"Label_MM_File_New"));
    FDesign.MM_File_Open->setText(Text(u"Label_MM_File_Open"));
    FDesign.MM_File_Save->setText(Text(u"Label_MM_File_Save"));
    FDesign.MM_File_SaveAs->setText(Text(u"Label_MM_File_SaveAs"));
    FDesign.MM_File_Exit->setText(Text(u"Label_MM_File_Exit"));
    FDesign.MM_Setting_Com->setText(Text(u"Label_MM_Setting_Com"));
    FDesign.MM_Setting_Language->setTitle(Text(u"Label_MM_Setting_Language"));
    for (std::size_t i = 0; i < LanguageMenuItems.size(); ++i) {
        QAction *item = FDesign.LanguageItems[i];
        const QString caption = Text(LanguageMenuItems[i].TextKey);
        item->setText(LanguageItemCaption(caption, LanguageMenuItems[i]));
        // Offered only with a name in the current language and a file beside the program.
        item->setVisible(!caption.isEmpty() && LanguageFileExists(QLatin1String(LanguageMenuItems[i].Code)));
    }
    FDesign.MM_Help_Content->setText(Text(u"Label_MM_Help_Content"));
    FDesign.MM_Help_ViewLog->setText(Text(u"Label_MM_Help_ViewLog"));
}

bool TMainForm::event(QEvent *event)
{
    if (event->type() == TNewDeviceEvent::EventType) {
        // Read once the running operation, or the question it asks, is over: a page is
        // never overwritten in the middle of one.
        const std::shared_ptr<const TDeviceCmd_37_R> reply = static_cast<TNewDeviceEvent *>(event)->TakeReply();
        TOperationGate::RunWhenIdle([form = QPointer<TMainForm>(this), reply] {
            if (form)
                RunUiAction([&] { form->WM_NewDevice(reply.get()); });
        });
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A window that is closing (hidden) does not start the bus again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        RunUiAction([this] { FormActivate(); });
}

void TMainForm::showEvent(QShowEvent *event)
{
    if (!FCentred) {
        FCentred = true;
        CentreOnScreen(this);
    }
    QMainWindow::showEvent(event);
    if (TSplashForm *splash = SplashForm())
        splash->hide();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A cancelled save question keeps the window open, with the monitor and the bus running.
    if (RunUiAction([this] { FormCloseQuery(); }))
        event->accept();
    else
        event->ignore();
}

void TMainForm::FormActivate()
{
    StartCommThread();
    if (!FDesign.RS485MonTimer->isActive())
        FDesign.RS485MonTimer->start();
}

void TMainForm::FormCloseQuery()
{
    QuerySaveDevice();
    FDesign.RS485MonTimer->stop();
    StopCommThread();
    FWorkbenchFrame->ScanTimer()->stop();
    if (QCheckBox *scan = FWorkbenchFrame->Chk_ScanFromDevice())
        scan->setChecked(false);
}

void TMainForm::RS485MonTimerTimer()
{
    if (!F485CommThread || !F485CommThread->Connected())
        ShowPortClosed();
    else
        ShowPortOpen();
}

void TMainForm::ShowDevicePanels(bool linked)
{
    FWorkbenchFrame->Label_PDevUnLink()->setVisible(!linked);
    FWorkbenchFrame->Label_PDevLink()->setVisible(linked);
}

void TMainForm::ShowPortClosed()
{
    // The closed state is already shown while the port panel blinks.
    if (FDesign.ComUnlinkTimer->isActive())
        return;
    StatusPanel(TMainFormDesign::ComPanel)->SetImageIndex(siPortClosed);
    StatusPanel(TMainFormDesign::ComPanel)->SetText(ComPanelText());
    StatusPanel(TMainFormDesign::ComPanel)->setToolTip(ComPanelText());
    StatusPanel(TMainFormDesign::DevicePanel)->SetImageIndex(siNoDevice);
    StatusPanel(TMainFormDesign::DevicePanel)->SetText(Text(u"APP_Device"));
    ShowDevicePanels(false);
    FWorkbenchFrame->ClearDevInfo();
    emit DevInfoCleared();
    FDesign.ComUnlinkTimer->start();
    FDesign.DevUnlinkTimer->start();
}

void TMainForm::ShowPortOpen()
{
    TStatusImagePanel *comPanel = StatusPanel(TMainFormDesign::ComPanel);
    TStatusImagePanel *devicePanel = StatusPanel(TMainFormDesign::DevicePanel);
    FDesign.ComUnlinkTimer->stop();
    comPanel->SetImageIndex(siPortOpen);
    comPanel->SetText(ComPanelText());
    // A network address is longer than the panel.
    comPanel->setToolTip(ComPanelText());

    if (DeviceLinked()) {
        FDesign.DevUnlinkTimer->stop();
        devicePanel->SetImageIndex(siDeviceLinked);
        devicePanel->SetText(Text(u"APP_Device"));
        ShowDevicePanels(true);
        return;
    }
    // The no-device state is already shown while the device panel blinks.
    if (FDesign.DevUnlinkTimer->isActive())
        return;
    devicePanel->SetImageIndex(siNoDevice);
    devicePanel->SetText(Text(u"APP_Device"));
    FDesign.DevUnlinkTimer->start();
    ShowDevicePanels(false);
    FWorkbenchFrame->ClearDevInfo();
    emit DevInfoCleared();
}

QString TMainForm::ComPanelText() const
{
    // A network server is named, so the user sees where the tool connects.
    if (!F485CommThread || !F485CommThread->Port().IsNetwork())
        return Text(u"APP_Com");
    const QString address = BusPortText(F485CommThread->Port());
    return F485CommThread->Connected() ? address : FillPlaceholders(Text(u"APP_NetConnecting"), {address});
}

void TMainForm::ComUnlinkTimerTimer()
{
    TStatusImagePanel *panel = StatusPanel(TMainFormDesign::ComPanel);
    const bool showing = panel->ImageIndex() != -1;
    panel->SetImageIndex(showing ? -1 : siPortClosed);
    panel->SetText(showing ? QString() : ComPanelText());
}

void TMainForm::DevUnlinkTimerTimer()
{
    TStatusImagePanel *panel = StatusPanel(TMainFormDesign::DevicePanel);
    const bool showing = panel->ImageIndex() != -1;
    panel->SetImageIndex(showing ? -1 : siNoDevice);
    panel->SetText(showing ? QString() : Text(u"APP_Device"));
}

void TMainForm::WM_NewDevice(const TDeviceCmd_37_R *reply)
{
    if (!reply)
        return;
    if (reply->Modal.left(NewDeviceModelPrefix.size()) == NewDeviceModelPrefix)
        FWorkbenchFrame->CheckNewDevice();
    else
        ShowError(Text(u"APP_InvalidDeviceLink"));
}

void TMainForm::MM_File_NewClick()
{
    QuerySaveDevice();
    FWorkbenchFrame->NewDevice();
    SetDocumentTitle(Text(u"APP_UnNamed"));
}

void TMainForm::MM_File_OpenClick()
{
    QuerySaveDevice();
    FWorkbenchFrame->LoadFromFile();
}

void TMainForm::MM_File_SaveClick()
{
    FWorkbenchFrame->Save();
}

void TMainForm::MM_File_SaveAsClick()
{
    FWorkbenchFrame->SaveAs();
}

void TMainForm::MM_Help_ContentClick()
{
    const QString path = AppPath() + QStringLiteral("RZConfig_VQL27.pdf");
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TMainForm::MM_Help_ViewLogClick()
{
    TViewLogForm form(this);
    form.SetLogLines(FLink.TakeLogLines());
    form.exec();
}

void TMainForm::LoadConfig()
{
    const TConfigReading reading = ReadConfigValues();
    if (!reading.FileFound)
        return;
    // Without a usable code the texts come again from the file loaded before.
    if (reading.LanguageApplied)
        LoadLanguageFile(LanguageFilePath(GetLanguageCode()));
    LoadLanguageTexts();
    CheckLanguageItem(GetLanguageCode());
}

void TMainForm::CheckLanguageItem(const QString &code)
{
    QAction *checked = FDesign.LanguageItems[0];
    for (std::size_t i = 0; i < LanguageMenuItems.size(); ++i)
        if (code.compare(QLatin1String(LanguageMenuItems[i].Code), Qt::CaseInsensitive) == 0)
            checked = FDesign.LanguageItems[i];
    checked->setChecked(true);
}

void TMainForm::SaveConfig()
{
    if (const QString error = WriteConfig(); !error.isEmpty())
        ShowError(error);
}

void TMainForm::StartCommThread()
{
    if (F485CommThread)
        return;
    auto thread = std::make_unique<TRS485CommThread>(PortsFolder(), FLink.Channel());
    thread->SetPort(ChosenBusPort());
    thread->SetBaud(ComBaudRate);
    thread->SetNewDeviceReceiver(this);
    F485CommThread = std::move(thread);
    FLink.SetThread(F485CommThread.get());
    F485CommThread->start();
}

void TMainForm::StopCommThread()
{
    if (!F485CommThread)
        return;
    FLink.SetThread(nullptr);
    F485CommThread->Terminate();
    QThread::msleep(StopPauseMs);
    const quint32 waitStart = GetTickCount();
    while (F485CommThread->IsRunning() && TickDiff(waitStart) <= StopWaitMs)
        QThread::msleep(StopPollMs);
    // Destruction waits for the loop to end and closes the port.
    F485CommThread.reset();
}

void TMainForm::QuerySaveDevice()
{
    // A newly linked station waits until the questions and the save dialog are answered.
    const TBusyScope asking;
    FWorkbenchFrame->QuerySaveAccessFile();
    if (FWorkbenchFrame->DataChanged() && ConfirmYesNo(Text(u"APP_ConfirmFileSave")))
        FWorkbenchFrame->Save();
}

void TMainForm::ShowComSetting()
{
    const TRS485CommThread *busThread = F485CommThread.get();
    TCommSettingForm form(
        this, [busThread](int comPortNum) { return DescribeComPort(comPortNum, PortsFolder(), busThread); },
        [busThread](const TBusPortChoice &choice) { return ProbeNetworkPort(choice, busThread); });
    if (form.exec() != QDialog::Accepted)
        return;
    SaveConfig();
    if (F485CommThread) {
        StopCommThread();
        StartCommThread();
    }
}

void TMainForm::ChangeLanguage(const QString &code)
{
    const int index = LanguageList.IndexOf(code);
    if (index < 0)
        return;
    LanguageIndex = index;
    LoadLanguageFile(LanguageFilePath(GetLanguageCode()));
    LoadLanguageTexts();
    ApplyLanguage();
    FWorkbenchFrame->ApplyLanguage();
    SaveConfig();
}
