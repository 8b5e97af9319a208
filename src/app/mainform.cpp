#include "app/mainform.h"

#include "app/applicationtitle.h"
#include "app/commsettingform.h"
#include "app/helpwindow.h"
#include "app/linkstatusbar.h"
#include "app/mainwindowplacement.h"
#include "shell/messagehelpers.h"
#include "settings/portdescription.h"
#include "core/apppath.h"
#include "settings/programoptions.h"
#include "settings/settings.h"
#include "app/recentfilesmenu.h"
#include "app/splashform.h"
#include "shell/uiaction.h"
#include "app/viewlogform.h"
#include "bus/rs485commthread.h"
#include "i18n/formattext.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "protocol/devicecmds.h"
#include "frame/workbenchframe.h"
#include "shell/operationgate.h"
#include "shell/operationworker.h"
#include "shell/silentabort.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTabWidget>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {
TMainForm *mainForm = nullptr;

// How often a window that is to close looks whether the operation has ended.
constexpr int CloseCheckIntervalMs = 100;

// The model texts of the door stations this tool configures.
const QString NewDeviceModelPrefix = QStringLiteral("VQL27");
}

TMainForm *MainForm()
{
    return mainForm;
}

TMainForm::TMainForm(QWidget *parent, TDeviceLink *link)
    : QMainWindow(parent)
{
    FDesign.SetupUi(this);
    mainForm = this;
    qApp->installEventFilter(this);
    FSession = new TBusSession(this, link);
    FRecentFiles = new TRecentFilesMenu(FDesign.MM_File, FDesign.MM_File_Exit,
                                        [this](const QString &fileName) { OpenProjectFile(fileName); });

    FWorkbenchFrame = new TWorkbenchFrame(*this, FDesign.BKPanel);
    FWorkbenchFrame->setObjectName(QStringLiteral("DefDeviceWorkFrame"));
    FDesign.BKPanel->layout()->addWidget(FWorkbenchFrame);
    FWorkbenchFrame->NewDevice();
    FWorkbenchFrame->show();

    LoadConfig();
    ApplyLanguage();
    FWorkbenchFrame->ApplyLanguage();
    FStatusBar = new TLinkStatusBar(FDesign, *FSession, this);
    SetDocumentTitle(Text(u"APP_UnNamed"));

    // The pages are laid out for the design's client area: the window may grow, not shrink.
    setMinimumSize(TMainFormDesign::ClientWidth, TMainFormDesign::ClientHeight + menuBar()->sizeHint().height());
    ConnectActions();

    // Checked now and then once the user chose to close during an operation.
    FCloseWhenIdle = new QTimer(this);
    FCloseWhenIdle->setInterval(CloseCheckIntervalMs);
    connect(FCloseWhenIdle, &QTimer::timeout, this, &TMainForm::CloseWhenIdle);
}

TMainForm::~TMainForm()
{
    // A poll of the card reader may still be on its way through the link.
    TOperationWorker::Instance().Drain();
    // A window destroyed without its close query still must not leave the bus running.
    FSession->Stop();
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
    onTriggered(FDesign.MM_File_Compare, &TMainForm::MM_File_CompareClick);
    connect(FDesign.MM_File_Exit, &QAction::triggered, this, &QWidget::close);
    onTriggered(FDesign.MM_Setting_Com, &TMainForm::ShowComSetting);
    onTriggered(FDesign.TB_ComSetting, &TMainForm::ShowComSetting);
    onTriggered(FDesign.MM_Help_Content, &TMainForm::MM_Help_ContentClick);
    onTriggered(FDesign.MM_Help_ViewLog, &TMainForm::MM_Help_ViewLogClick);
    onTriggered(FDesign.MM_Help_About, &TMainForm::MM_Help_AboutClick);
    for (QAction *item : FDesign.LanguageItems)
        connect(item, &QAction::triggered, this, UiSlot([this, item] { ChangeLanguage(item->data().toString()); }));

    connect(FSession, &TBusSession::LinkStateChanged, this, &TMainForm::LinkStateSeen);
    connect(FSession, &TBusSession::NewDevice, this, &TMainForm::NewDeviceFound);
    connect(&TOperationGate::Instance(), &TOperationGate::Idle, this, &TMainForm::CatchUpAfterAction);
    connect(&TOperationGate::Instance(), &TOperationGate::OperationRunningChanged, this,
            &TMainForm::OperationRunningChanged);
}

void TMainForm::SetDocumentTitle(const QString &documentName)
{
    const QString title = ApplicationTitleFor(documentName);
    SetApplicationTitle(title);
    setWindowTitle(title);
}

void TMainForm::ApplyLanguage()
{
    if (FHelp)
        FHelp->ApplyLanguage();
    FDesign.MM_File->setTitle(Text(u"Label_MM_File"));
    FDesign.MM_Setting->setTitle(Text(u"Label_MM_Setting"));
    FDesign.MM_Help->setTitle(Text(u"Label_MM_Help"));
    FDesign.MM_File_New->setText(Text(u"Label_MM_File_New"));
    FDesign.MM_File_Open->setText(Text(u"Label_MM_File_Open"));
    FDesign.MM_File_Save->setText(Text(u"Label_MM_File_Save"));
    FDesign.MM_File_SaveAs->setText(Text(u"Label_MM_File_SaveAs"));
    FDesign.MM_File_Compare->setText(Text(u"Label_MM_File_Compare"));
    FDesign.MM_File_Exit->setText(Text(u"Label_MM_File_Exit"));
    FRecentFiles->ApplyLanguage();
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
    FDesign.MM_Help_About->setText(Text(u"Label_MM_Help_About"));
}

// Read once the running operation, or the question it asks, is over: a page is never
// overwritten in the middle of one. Of the stations linked meanwhile the last is read.
void TMainForm::NewDeviceFound(const std::shared_ptr<const TDeviceCmd_37_R> &reply)
{
    if (TOperationGate::Busy()) {
        FWaitingNewDevice = reply;
        return;
    }
    RunUiAction([&] { WM_NewDevice(reply.get()); });
}

void TMainForm::LinkStateSeen(TLinkState state, TLinkState previous)
{
    if (TOperationGate::Busy()) {
        FWaitingLinkChange = {state, FWaitingLinkChange ? FWaitingLinkChange->second : previous};
        return;
    }
    RunUiAction([&] { LinkStateChanged(state, previous); });
}

void TMainForm::CatchUpAfterAction()
{
    if (TOperationGate::Busy())
        return;
    if (FWaitingLinkChange) {
        const std::pair<TLinkState, TLinkState> change = *FWaitingLinkChange;
        FWaitingLinkChange.reset();
        // Back where it was: the pages have nothing to learn.
        if (change.first != change.second)
            RunUiAction([&] { LinkStateChanged(change.first, change.second); });
    }
    if (!FWaitingNewDevice || TOperationGate::Busy())
        return;
    const std::shared_ptr<const TDeviceCmd_37_R> reply = std::move(FWaitingNewDevice);
    FWaitingNewDevice.reset();
    RunUiAction([&] { WM_NewDevice(reply.get()); });
}

void TMainForm::OperationRunningChanged(bool running)
{
    for (QAction *action : {FDesign.MM_File_New, FDesign.TB_New, FDesign.MM_File_Open, FDesign.TB_Open,
                            FDesign.MM_File_Save, FDesign.TB_Save, FDesign.MM_File_SaveAs, FDesign.MM_File_Compare,
                            FDesign.MM_Setting_Com, FDesign.TB_ComSetting})
        action->setEnabled(!running);
    FRecentFiles->Menu()->setEnabled(!running);
    FDesign.MM_Setting_Language->setEnabled(!running);
}

void TMainForm::CloseWhenIdle()
{
    // Not from inside the cancelled operation's message, nor any other open dialog.
    if (TOperationGate::Busy() || QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1)
        return;
    FCloseWhenIdle->stop();
    close();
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
    if (!FPlaced) {
        FPlaced = true;
        RestoreMainWindowPlacement(*this);
    }
    QMainWindow::showEvent(event);
    if (TSplashForm *splash = SplashForm())
        splash->hide();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // An operation runs: it is cancelled (after the exchange in flight) when the user says
    // so, and the window closes once it has ended and told what it did.
    if (TOperationGate::OperationRunning()) {
        event->ignore();
        RunUiAction([this] {
            if (!ConfirmYesNo(Text(u"APP_ConfirmCancelOperation")))
                return;
            FWorkbenchFrame->CancelOperation();
            FCloseWhenIdle->start();
        });
        return;
    }
    // A cancelled save question keeps the window open, with the monitor and the bus running.
    if (RunUiAction([this] { FormCloseQuery(); })) {
        SaveMainWindowPlacement(*this);
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainForm::FormActivate()
{
    FSession->Start();
}

void TMainForm::FormCloseQuery()
{
    QuerySaveDevice();
    FSession->Stop();
    FWorkbenchFrame->Closing();
}

// The workbench hears once of each change into the port-closed or the no-device state
// (an open port without a station after a closed one is no change for it).
void TMainForm::LinkStateChanged(TLinkState state, TLinkState previous)
{
    if (state == TLinkState::DeviceLinked) {
        FWorkbenchFrame->LinkChanged(true);
        return;
    }
    if (state == TLinkState::NoDevice && previous == TLinkState::PortClosed)
        return;
    FWorkbenchFrame->LinkChanged(false);
    emit DevInfoCleared();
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

void TMainForm::OpenProjectFile(const QString &fileName)
{
    QuerySaveDevice();
    FWorkbenchFrame->OpenDeviceFile(fileName);
}

void TMainForm::OpenDocument(const QString &fileName)
{
    if (fileName.endsWith(QStringLiteral(".acd"), Qt::CaseInsensitive))
        FWorkbenchFrame->OpenCardFile(fileName);
    else
        OpenProjectFile(fileName);
}

void TMainForm::ProjectFileUsed(const QString &fileName)
{
    FRecentFiles->FileUsed(fileName);
}

void TMainForm::MM_File_SaveClick()
{
    FWorkbenchFrame->Save();
}

void TMainForm::MM_File_SaveAsClick()
{
    FWorkbenchFrame->SaveAs();
}

void TMainForm::MM_File_CompareClick()
{
    FWorkbenchFrame->CompareWithDevice();
}

void TMainForm::MM_Help_ContentClick()
{
    ShowHelp(HelpTopicInFront(nullptr, FWorkbenchFrame->findChild<QTabWidget *>(QStringLiteral("WorkPage"))->currentWidget()));
}

THelpWindow *TMainForm::HelpWindow() const
{
    return FHelp;
}

void TMainForm::ShowHelp(const THelpTopic &topic)
{
    // Over a modal dialog the window must belong to it, or the dialog would block it.
    QWidget *owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    if (FHelp && FHelp->parentWidget() != owner)
        delete FHelp;
    if (!FHelp) {
        const QString folder = HelpManualFolder();
        auto help = std::make_unique<THelpWindow>(folder, owner);
        if (!help->Loaded()) {
            // Help never does nothing: the message says where the chapters were looked
            // for, and the PDF opens in their place when it can.
            ShowError(FillPlaceholders(Text(u"APP_HelpChaptersMissing"), {QDir::toNativeSeparators(folder)}));
            OpenHelpDocument();
            return;
        }
        FHelp = help.release(); // the owner widget deletes it
    }
    FHelp->ShowTopic(topic);
    FHelp->show();
    FHelp->raise();
    FHelp->activateWindow();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            QWidget *front = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                : QApplication::activeWindow();
            // In the help window itself F1 has nothing further to open.
            if (front && front == FHelp)
                return true;
            ShowHelp(HelpTopicInFront(front == this ? nullptr : front,
                                      FWorkbenchFrame->findChild<QTabWidget *>(QStringLiteral("WorkPage"))->currentWidget()));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::MM_Help_AboutClick()
{
    // Open beside a running operation without holding up its end.
    ShowNotice(FillPlaceholders(Text(u"APP_About"), {Text(u"ApplicationTitle"), QStringLiteral(VQL_VERSION)}));
}

void TMainForm::MM_Help_ViewLogClick()
{
    // Window-modal without a loop of its own: opened while an operation runs, it does not
    // hold up the operation's end.
    auto *form = new TViewLogForm(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetLogEntries(FSession->TakeLogEntries());
    form->open();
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

void TMainForm::QuerySaveDevice()
{
    FWorkbenchFrame->CommitEdits();
    FWorkbenchFrame->QuerySaveAccessFile();
    if (!FWorkbenchFrame->Project().Changed())
        return;
    // Yes saves, No discards, Cancel keeps everything as it is.
    switch (ConfirmYesNoCancel(Text(u"APP_ConfirmFileSave"))) {
    case IDYES:
        FWorkbenchFrame->Save();
        break;
    case IDNO:
        break;
    default:
        Abort();
    }
}

void TMainForm::ShowComSetting()
{
    const TRS485CommThread *busThread = FSession->CommThread();
    {
        // The dialog's connection test looks at the bus thread from a thread of its own:
        // the dialog (which waits for its test) is gone before the bus thread is replaced.
        TCommSettingForm form(
            this, [busThread](int comPortNum) { return DescribeComPort(comPortNum, PortsFolder(), busThread); },
            [busThread](const TBusPortChoice &choice) { return ProbeNetworkPort(choice, busThread); });
        if (form.exec() != QDialog::Accepted)
            return;
    }
    SaveConfig();
    // The session lets the reader polls given to the worker end before the thread goes;
    // no new one starts while this action holds the gate.
    FSession->Restart();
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
