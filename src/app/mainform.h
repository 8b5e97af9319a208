#pragma once
// The program's only top-level window. It holds the workbench and the bus session, offers
// the File, Setting and Help menus, shows the port and door-station link in its status
// bar, reacts to newly linked door stations, switches the language, remembers its size and
// place, and stops the bus when it closes.

#include "app/bussession.h"
#include "app/helptopics.h"
#include "forms/mainformdesign.h"
#include "workbench/workbenchhost.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <utility>

class TWorkbenchFrame;
class TDeviceCmd_37_R;
class TLinkStatusBar;
class TRecentFilesMenu;
class TRS485CommThread;
class TStatusImagePanel;
class QTimer;
class THelpWindow;

class TMainForm : public QMainWindow, public TWorkbenchHost
{
    Q_OBJECT
public:
    // Builds the window and the workbench, reads the settings again and applies the texts.
    // It becomes the program-wide MainForm() until destroyed. The workbench talks through
    // link when one is given (tests: a simulated station in-process), otherwise through
    // the bus thread.
    explicit TMainForm(QWidget *parent = nullptr, TDeviceLink *link = nullptr);
    ~TMainForm() override;

    TWorkbenchFrame *WorkbenchFrame() const { return FWorkbenchFrame; }
    TBusSession &Session() const { return *FSession; }

    // TWorkbenchHost
    TDeviceLink &Link() override { return FSession->Link(); }
    void SetDocumentTitle(const QString &documentName) override;
    void ProjectFileUsed(const QString &fileName) override;

    // A file handed to the program (its command line): a card file (".acd") opens on the
    // card-file page, any other as a project file, as by File > Open once it is chosen.
    void OpenDocument(const QString &fileName);

    // The bus thread, or none before the first activation.
    TRS485CommThread *CommThread() const { return FSession->CommThread(); }
    // A bus thread runs, it reports a link, and its model text begins with "VQL27X".
    bool DeviceLinked() const { return FSession->DeviceLinked(); }
    // The linked device's parameter-version character; '0' when none is linked.
    char ParamVer() const { return FSession->ParamVer(); }

    // Texts of the menus, and which language items are offered.
    void ApplyLanguage();

    const TMainFormDesign &Design() const { return FDesign; }

    // Opens the help window at the topic (F1, Help > Content), over the dialog in front when
    // one is open; when the manual's chapters are missing, says where they were looked for
    // and opens the PDF instead.
    void ShowHelp(const THelpTopic &topic);
    // The help window once it was opened, or none.
    THelpWindow *HelpWindow() const;
    TStatusImagePanel *StatusPanel(int index) const { return FDesign.StatusPanels.at(std::size_t(index)); }

signals:
    // The link monitor cleared the workbench's device information (once per transition
    // into the port-closed or the no-device state).
    void DevInfoCleared();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // F1 anywhere in the program: the help of what is in front.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ConnectActions();
    void FormActivate();
    void FormCloseQuery();
    void LinkStateChanged(TLinkState state, TLinkState previous);
    void NewDeviceFound(const std::shared_ptr<const TDeviceCmd_37_R> &reply);
    // While a user action is under way, the link monitor's changes do not rewrite the
    // pages: they are taken once nothing is, followed by the read of a station linked
    // meanwhile (the last one, once).
    void LinkStateSeen(TLinkState state, TLinkState previous);
    void CatchUpAfterAction();
    // While an operation runs, the commands that would change the record or start
    // another are disabled; Help and Exit stay.
    void OperationRunningChanged(bool running);
    // The window closes once the cancelled operation and its message are over.
    void CloseWhenIdle();
    void WM_NewDevice(const TDeviceCmd_37_R *reply);

    void MM_File_NewClick();
    void MM_File_OpenClick();
    void OpenProjectFile(const QString &fileName);
    void MM_File_SaveClick();
    void MM_File_SaveAsClick();
    void MM_File_CompareClick();
    void MM_Help_ContentClick();
    void MM_Help_ViewLogClick();
    void MM_Help_AboutClick();

    void LoadConfig();
    void SaveConfig();
    void QuerySaveDevice();
    void ShowComSetting();
    void ChangeLanguage(const QString &code);
    void CheckLanguageItem(const QString &code);

    TMainFormDesign FDesign;
    TWorkbenchFrame *FWorkbenchFrame = nullptr;
    TBusSession *FSession = nullptr;
    TLinkStatusBar *FStatusBar = nullptr;
    TRecentFilesMenu *FRecentFiles = nullptr;
    bool FPlaced = false;
    std::shared_ptr<const TDeviceCmd_37_R> FWaitingNewDevice;
    // The link state seen last while busy, and the one before the first change then.
    std::optional<std::pair<TLinkState, TLinkState>> FWaitingLinkChange;
    QTimer *FCloseWhenIdle = nullptr;
    QPointer<THelpWindow> FHelp;
};

// The main window of this run, or none.
TMainForm *MainForm();

