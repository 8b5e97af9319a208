// The workbench frame: creation, change tracking, progress display and page changes.

#include "workbench/defdeviceworkframe.h"

#include "app/messagehelpers.h"
#include "core/apppath.h"
#include "app/uiaction.h"
#include "bus/devicelink.h"
#include "device/devicefileerror.h"
#include "workbench/inputdropping.h"
#include "workbench/workbenchhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Reader polling on the card-file page.
constexpr int ScanIntervalMs = 100;

} // namespace

TDefDeviceWorkFrame::TDefDeviceWorkFrame(TWorkbenchHost &host, QWidget *owner)
    : TBaseFrame(owner), FHost(host)
{
    setObjectName(QStringLiteral("DefDeviceWorkFrame"));
    BuildWorkFrame(this, F);
    FDevice.Model.clear();

    FScanTimer = new QTimer(this);
    FScanTimer->setObjectName(QStringLiteral("ScanTimer"));
    FScanTimer->setInterval(ScanIntervalMs);

    ConnectChangeHandlers();
    ConnectButtons();

    Btn_ResetParamsClick();
    FDataChanged = false;
    LoadCustomLabels();

    ApplyLanguage();
}

TDefDeviceWorkFrame::~TDefDeviceWorkFrame() = default;

void TDefDeviceWorkFrame::ConnectChangeHandlers()
{
    const auto markChanged = [this] { MarkChanged(); };
    for (QLineEdit *edit : {F.Info.Edit_ProjectName, F.Info.Edit_DeviceName, F.Adv.Edit_UnlockCode1,
                            F.Adv.Edit_UnlockCode2, F.Adv.Edit_InputMode})
        connect(edit, &QLineEdit::textChanged, this, markChanged);
    for (QSpinBox *spin : {F.Param.Edit_MonTime, F.Param.Edit_WaitTime, F.Param.Edit_TalkTime,
                           F.Param.Edit_UnlockTime, F.Adv.Edit_ToneVolume})
        connect(spin, &QSpinBox::valueChanged, this, markChanged);
    for (QComboBox *combo : {F.Param.CB_MonSpeak, F.Param.CB_MonUnlock, F.Param.CB_UnlockRelay,
                             F.Adv.CB_DoorplateMode, F.Adv.CB_ToneSelect, F.Adv.CB_DateMode, F.Adv.CB_TimeMode,
                             F.Adv.CB_WorkingMode, F.Adv.CB_Language, F.Adv.Edit_RoomTableMode, F.Adv.CB_RZ_DCC})
        connect(combo, &QComboBox::currentIndexChanged, this, markChanged);
    connect(F.Adv.Edit_RoomTableMode, &QComboBox::editTextChanged, this, markChanged);
}

void TDefDeviceWorkFrame::ConnectButtons()
{
    connect(F.Btn_Upload, &QPushButton::clicked, this, UiSlot([this] { Btn_UploadClick(); }));
    connect(F.Param.Btn_ResetParams, &QPushButton::clicked, this, UiSlot([this] { Btn_ResetParamsClick(); }));
    connect(F.Adv.Btn_ResetAdvParams, &QPushButton::clicked, this, UiSlot([this] { Btn_ResetAdvParamsClick(); }));
    connect(F.WorkPage, &QTabWidget::currentChanged, this, UiSlot([this] { WorkPageChange(F.WorkPage->currentIndex()); }));
}

void TDefDeviceWorkFrame::LoadCustomLabels()
{
    const QString fileName = AppPath() + QString::fromLatin1(CustomLabelFileName);
    if (!QFileInfo::exists(fileName))
        return;
    try {
        FCusLabelList = TCustomLabelList::LoadFromFile(fileName);
    } catch (const EFileError &error) {
        ShowError(error.UserText());
    }
}

QString TDefDeviceWorkFrame::CustomLabel(const QString &value) const
{
    return FCusLabelList ? FCusLabelList->Map(value) : value;
}

void TDefDeviceWorkFrame::ShowProgress(int position)
{
    QProgressBar *bar = F.ProgressBar;
    if (position < 0)
        bar->setValue(std::max(bar->value(), bar->minimum()) + 1);
    else
        bar->setValue(position);
    bar->show();
    bar->repaint();
    ProcessEventsDroppingInput();
}

void TDefDeviceWorkFrame::HideProgress()
{
    F.ProgressBar->hide();
    F.Label_UploadTip->hide();
}

void TDefDeviceWorkFrame::TFrameProgress::SetRange(int min, int max)
{
    FFrame.F.ProgressBar->setRange(min, max);
    FFrame.F.ProgressBar->setValue(min);
}

void TDefDeviceWorkFrame::TFrameProgress::SetTip(const QString &tip)
{
    QLabel *label = FFrame.F.Label_UploadTip;
    label->setText(tip);
    label->setVisible(!tip.isEmpty());
    label->repaint();
}

void TDefDeviceWorkFrame::ShowAllPages()
{
    ShowParams();
    ShowAdvParams();
    ShowDeviceInfo();
}

void TDefDeviceWorkFrame::TakeAllPages()
{
    TakeAll();
}

void TDefDeviceWorkFrame::WorkPageChange(int index)
{
    F.Btn_Upload->setVisible(index != wpDebug && index != wpTrace && index != wpAccess);
    if (index == wpAccess && F.Access.AccessPager->currentWidget() == F.Access.AccessPager_File &&
        F.Access.Chk_ScanFromDevice->isChecked() && Link().DeviceLinked())
        ResetCardScan();
}

void TDefDeviceWorkFrame::QuerySaveAccessFile()
{
    // No card file can be open or changed before the card-file page exists.
}
