#pragma once
// The workbench: the pages on which the door station's configuration is read, edited and
// downloaded. It owns the device record and fills the main window's client area.

#include "app/baseform.h"

class QCheckBox;
class QLabel;
class QTimer;
class TWorkbenchHost;

class TDefDeviceWorkFrame : public TBaseFrame
{
    Q_OBJECT
public:
    explicit TDefDeviceWorkFrame(TWorkbenchHost &host, QWidget *owner = nullptr);
    ~TDefDeviceWorkFrame() override;

    void ApplyLanguage() override;

    void NewDevice();
    void LoadFromFile();
    void Save();
    void SaveAs();
    void CheckNewDevice();
    void QuerySaveAccessFile();
    void ClearDevInfo();

    bool DataChanged() const { return FDataChanged; }

    QLabel *Label_PDevLink() const { return FLabelPDevLink; }
    QLabel *Label_PDevUnLink() const { return FLabelPDevUnLink; }
    QTimer *ScanTimer() const { return FScanTimer; }
    QCheckBox *Chk_ScanFromDevice() const { return FChkScanFromDevice; }

private:
    TWorkbenchHost &FHost;
    bool FDataChanged = false;
    QLabel *FLabelPDevLink = nullptr;
    QLabel *FLabelPDevUnLink = nullptr;
    QTimer *FScanTimer = nullptr;
    QCheckBox *FChkScanFromDevice = nullptr;
};
