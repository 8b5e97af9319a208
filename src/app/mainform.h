#pragma once
// The program's only top-level window. It holds the workbench and the bus thread, offers
// the File, Setting and Help menus, shows the port and door-station link in its status
// bar, reacts to newly linked door stations, switches the language, and stops the bus
// thread when it closes.

#include "bus/busdevicelink.h"
#include "forms/mainformdesign.h"
#include "workbench/workbenchhost.h"

#include <QMainWindow>

#include <memory>

class TWorkbenchFrame;
class TDeviceCmd_37_R;
class TRS485CommThread;
class TStatusImagePanel;

class TMainForm : public QMainWindow, public TWorkbenchHost
{
    Q_OBJECT
public:
    // Pauses of StopCommThread: after the termination request, then at most this much more.
    static constexpr int StopPauseMs = 500;
    static constexpr unsigned StopWaitMs = 500;
    static constexpr int StopPollMs = 100;

    // Builds the window and the workbench, reads the settings again and applies the texts.
    // It becomes the program-wide MainForm() until destroyed. The workbench talks through
    // link when one is given (tests: a simulated station in-process), otherwise through
    // the bus thread.
    explicit TMainForm(QWidget *parent = nullptr, TDeviceLink *link = nullptr);
    ~TMainForm() override;

    TWorkbenchFrame *WorkbenchFrame() const { return FWorkbenchFrame; }

    // TWorkbenchHost
    TDeviceLink &Link() override { return FOtherLink ? *FOtherLink : FLink; }
    void SetDocumentTitle(const QString &documentName) override;

    // The bus thread, or none before the first activation.
    TRS485CommThread *CommThread() const { return F485CommThread.get(); }
    // A bus thread runs, it reports a link, and its model text begins with "VQL27X".
    bool DeviceLinked() const { return FOtherLink ? FOtherLink->DeviceLinked() : FLink.DeviceLinked(); }
    // The linked device's parameter-version character; '0' when none is linked.
    char ParamVer() const { return FOtherLink ? FOtherLink->ParamVer() : FLink.ParamVer(); }

    // Texts of the menus, and which language items are offered.
    void ApplyLanguage();

    const TMainFormDesign &Design() const { return FDesign; }
    TStatusImagePanel *StatusPanel(int index) const { return FDesign.StatusPanels.at(std::size_t(index)); }

signals:
    // The link monitor cleared the workbench's device information (once per transition
    // into the port-closed or the no-device state).
    void DevInfoCleared();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ConnectActions();
    void FormActivate();
    void FormCloseQuery();
    void RS485MonTimerTimer();
    void ShowPortClosed();
    void ShowPortOpen();
    // The port panel's text: "Com", or the network server's address (while connecting,
    // saying so).
    QString ComPanelText() const;
    void ComUnlinkTimerTimer();
    void DevUnlinkTimerTimer();
    void WM_NewDevice(const TDeviceCmd_37_R *reply);

    void MM_File_NewClick();
    void MM_File_OpenClick();
    void MM_File_SaveClick();
    void MM_File_SaveAsClick();
    void MM_Help_ContentClick();
    void MM_Help_ViewLogClick();

    void LoadConfig();
    void SaveConfig();
    void StartCommThread();
    void StopCommThread();
    void QuerySaveDevice();
    void ShowComSetting();
    void ChangeLanguage(const QString &code);
    void CheckLanguageItem(const QString &code);
    void ShowDevicePanels(bool linked);

    TMainFormDesign FDesign;
    TWorkbenchFrame *FWorkbenchFrame = nullptr;
    std::unique_ptr<TRS485CommThread> F485CommThread;
    // Follows F485CommThread: set when it starts, cleared before it goes.
    TBusDeviceLink FLink;
    TDeviceLink *FOtherLink = nullptr;
    bool FCentred = false;
};

// The main window of this run, or none.
TMainForm *MainForm();
