#pragma once
// The workbench: the pages on which the door station's configuration is read, edited and
// downloaded. It owns the device record and fills the main window's client area.

#include "app/baseform.h"
#include "device/devicedata.h"
#include "forms/workframeform.h"
#include "workbench/customlabels.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/workbenchcontext.h"

#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QTimer;
class TWorkbenchHost;

class TDefDeviceWorkFrame : public TBaseFrame, public TWorkbenchContext
{
    Q_OBJECT
public:
    // The name of the custom label file beside the program.
    static constexpr const char *CustomLabelFileName = "CusLabel.ini";

    explicit TDefDeviceWorkFrame(TWorkbenchHost &host, QWidget *owner = nullptr);
    ~TDefDeviceWorkFrame() override;

    void ApplyLanguage() override;

    // Record and pages back to defaults; title "UnNamed"; no unsaved changes.
    void NewDevice();
    // Asks for a project file and shows it; a cancelled dialog changes nothing.
    void LoadFromFile();
    // Saves to the current project file, or asks like SaveAs when there is none.
    void Save();
    // Asks for a file name and saves; a cancelled dialog ends the user's action (Abort).
    void SaveAs();
    // A door station of the right model has just linked: read its information and access
    // summary onto the information page.
    void CheckNewDevice();
    // Offers to save an unsaved card file.
    void QuerySaveAccessFile();
    // Every device-information value shows "Unknown".
    void ClearDevInfo();

    // Sets the progress bar to position (a negative position advances it by one), shows
    // it, and lets the windows repaint while user input is dropped.
    void ShowProgress(int position);

    bool DataChanged() const { return FDataChanged; }
    const TDevice_VQL27X &Device() const { return FDevice; }

    // TWorkbenchContext
    TDeviceLink &Link() override;
    TWorkbenchHost &Host() override { return FHost; }
    TDevice_VQL27X &Device() override { return FDevice; }
    void MarkChanged() override { FDataChanged = true; }
    TOperationProgress &Progress() override { return FProgress; }
    void HideProgress() override;
    void ShowAllPages() override;
    void TakeAllPages() override;

    QLabel *Label_PDevLink() const { return F.Info.Label_PDevLink; }
    QLabel *Label_PDevUnLink() const { return F.Info.Label_PDevUnLink; }
    QTimer *ScanTimer() const { return FScanTimer; }
    QCheckBox *Chk_ScanFromDevice() const { return F.Access.Chk_ScanFromDevice; }

private:
    void ConnectChangeHandlers();
    void ConnectButtons();
    void LoadCustomLabels();

    // Record <-> pages.
    // The parameter page's editors (not the tags) from values.
    void ShowParamValues(const TDevice_VQL27X &values);
    void ShowParams();
    void TakeParams();
    void ShowAdvParams();
    void TakeAdvParams();
    void ShowDeviceInfo();
    void ShowAccessInfo();
    void TakeAll();
    QString CustomLabel(const QString &value) const;
    void SaveDeviceTo(const QString &fileName);

    void ApplyComboItemTexts();

    // Buttons and page changes.
    void Btn_UploadClick();
    void Btn_ResetParamsClick();
    void Btn_ResetAdvParamsClick();
    void WorkPageChange(int index);

    // Reading from the device.
    void ReadDeviceInfo();
    void UpdateAccessInfo();
    bool ResetCardScan();

    // The bottom bar's progress bar and tip label as an operation's progress.
    class TFrameProgress : public TOperationProgress
    {
    public:
        explicit TFrameProgress(TDefDeviceWorkFrame &frame) : FFrame(frame) {}
        void SetRange(int min, int max) override;
        void Step(int position) override { FFrame.ShowProgress(position); }
        void SetTip(const QString &tip) override;

    private:
        TDefDeviceWorkFrame &FFrame;
    };

    TWorkbenchHost &FHost;
    TWorkFrameControls F;
    TDevice_VQL27X FDevice;
    bool FDataChanged = false;
    std::optional<TCustomLabelList> FCusLabelList;
    QTimer *FScanTimer = nullptr;
    TFrameProgress FProgress{*this};
};
