#include "workbench/defdeviceworkframe.h"

#include "workbench/workbenchhost.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

TDefDeviceWorkFrame::TDefDeviceWorkFrame(TWorkbenchHost &host, QWidget *owner)
    : TBaseFrame(owner), FHost(host)
{
    FLabelPDevLink = new QLabel(this);
    FLabelPDevLink->setObjectName(QStringLiteral("Label_PDevLink"));
    FLabelPDevLink->hide();
    FLabelPDevUnLink = new QLabel(this);
    FLabelPDevUnLink->setObjectName(QStringLiteral("Label_PDevUnLink"));
    FScanTimer = new QTimer(this);
    FScanTimer->setObjectName(QStringLiteral("ScanTimer"));
    FChkScanFromDevice = new QCheckBox(this);
    FChkScanFromDevice->setObjectName(QStringLiteral("Chk_ScanFromDevice"));
    ApplyLanguage();
}

TDefDeviceWorkFrame::~TDefDeviceWorkFrame() = default;

void TDefDeviceWorkFrame::ApplyLanguage() {}
void TDefDeviceWorkFrame::NewDevice() {}
void TDefDeviceWorkFrame::LoadFromFile() {}
void TDefDeviceWorkFrame::Save() {}
void TDefDeviceWorkFrame::SaveAs() {}
void TDefDeviceWorkFrame::CheckNewDevice() {}
void TDefDeviceWorkFrame::QuerySaveAccessFile() {}
void TDefDeviceWorkFrame::ClearDevInfo() {}
