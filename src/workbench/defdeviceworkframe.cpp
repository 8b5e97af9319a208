// The workbench frame: its pages, change tracking, texts, progress display and page changes.

#include "workbench/defdeviceworkframe.h"

#include "app/uiaction.h"
#include "i18n/textcatalogue.h"
#include "workbench/inputdropping.h"
#include "workbench/pages/access/accesspage.h"
#include "workbench/pages/advanced/advparampage.h"
#include "workbench/pages/debug/debugpage.h"
#include "workbench/pages/info/infopage.h"
#include "workbench/pages/param/parampage.h"
#include "workbench/pages/roomtable/roomtablepage.h"
#include "workbench/pages/trace/tracepage.h"
#include "workbench/pageswitch.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

// Adds the pages in tab order, wires page changes and the Upload button, then resets change
// tracking and applies texts once every page exists.
TDefDeviceWorkFrame::TDefDeviceWorkFrame(TWorkbenchHost &host, QWidget *owner)
    : TBaseFrame(owner), FHost(host)
{
    setObjectName(QStringLiteral("DefDeviceWorkFrame"));
    BuildWorkFrame(this, F);
    FDevice.Model.clear();

    // The pages in their order; each line adds one.
    FInfoPage = AddPage(new TInfoPage(*this), "Page_Info", "Information", u"Label_PageInfo");
    FParamPage = AddPage(new TParamPage(*this), "Page_Param", "Parameter", u"Label_PageParam");
    FAdvParamPage = AddPage(new TAdvParamPage(*this), "Page_AdvParam", "Advance", u"Label_PageAdvParam");
    FAccessPage = AddPage(new TAccessPage(*this), "Page_Access", "Access Control", u"Label_PageAccess");
    AddPage(new TRoomTablePage(*this), "Page_RoomTable", "Room Table", u"Label_PageRoomTable");
    AddPage(new TDebugPage(*this), "Page_Debug", "Debug", u"Label_PageDebug");
    AddPage(new TTracePage(*this), "Page_Trace", "Trace", u"Label_PageTrace");

    F.WorkPage->setCurrentIndex(0);
    // Page changes go to PageEntered, which shows the Upload button only on pages that want it and
    // then tells the page it was entered.
    new TPageSwitch(F.WorkPage, [this](TWorkbenchPage *page) { PageEntered(page); });
    connect(F.Btn_Upload, &QPushButton::clicked, this, UiSlot([this] { Btn_UploadClick(); }));

    // Building the pages showed their starting values.
    MarkUnchanged();
    // Runs after all pages are added, so every tab and page gets its texts.
    ApplyLanguage();
}

TDefDeviceWorkFrame::~TDefDeviceWorkFrame() = default;

// Each call adds one tab and appends one entry to FPages and to FCaptionKeys, so index i means the
// same page in all three; ApplyLanguage depends on this.
void TDefDeviceWorkFrame::AddPageTab(TWorkbenchPage *page, const char *name, const char *caption,
                                     QStringView captionKey)
{
    page->setObjectName(QString::fromLatin1(name));
    F.WorkPage->addTab(page, QString::fromLatin1(caption));
    FPages.push_back(page);
    FCaptionKeys.push_back(captionKey);
}

void TDefDeviceWorkFrame::ApplyLanguage()
{
    TBaseFrame::ApplyLanguage();
    for (std::size_t i = 0; i < FPages.size(); ++i)
        if (!FCaptionKeys[i].isEmpty())
            F.WorkPage->setTabText(int(i), Text(FCaptionKeys[i]));
    F.Btn_Upload->setText(Text(u"Btn_Upload"));
    F.Btn_Upload->setToolTip(Text(u"Btn_UploadHint"));
    for (TWorkbenchPage *page : FPages)
        page->ApplyLanguage();
}

void TDefDeviceWorkFrame::PageEntered(TWorkbenchPage *page)
{
    F.Btn_Upload->setVisible(page->ShowsUpload());
    page->Entered();
}

void TDefDeviceWorkFrame::MarkChanged()
{
    FDataChanged = true;
    // FEditedByHand is set only while FShowing is zero; ShowRecord runs its pages under a
    // TShowingScope, so values it displays are not counted as hand edits.
    if (FShowing == 0)
        FEditedByHand = true;
}

void TDefDeviceWorkFrame::MarkUnchanged()
{
    FDataChanged = false;
    FEditedByHand = false;
}

void TDefDeviceWorkFrame::ShowRecord()
{
    const TShowingScope showing(*this);
    for (TWorkbenchPage *page : FPages)
        page->ShowRecord();
}

void TDefDeviceWorkFrame::ShowAllPages()
{
    ShowRecord();
    // Beyond ShowRecord, only the info page also shows the device information.
    FInfoPage->ShowDeviceInfo();
}

void TDefDeviceWorkFrame::TakeAllPages()
{
    for (TWorkbenchPage *page : FPages)
        page->TakeRecord();
}

void TDefDeviceWorkFrame::ClearDevInfo()
{
    FInfoPage->ClearDevInfo();
}

QLabel *TDefDeviceWorkFrame::Label_PDevLink() const
{
    return FInfoPage->Label_PDevLink();
}

QLabel *TDefDeviceWorkFrame::Label_PDevUnLink() const
{
    return FInfoPage->Label_PDevUnLink();
}

QTimer *TDefDeviceWorkFrame::ScanTimer() const
{
    return FAccessPage->ScanTimer();
}

QCheckBox *TDefDeviceWorkFrame::Chk_ScanFromDevice() const
{
    return FAccessPage->Chk_ScanFromDevice();
}

void TDefDeviceWorkFrame::ShowProgress(int position)
{
    QProgressBar *bar = F.ProgressBar;
    if (position < 0)
        bar->setValue(std::max(bar->value(), bar->minimum()) + 1);
    else
        bar->setValue(position);
    bar->show();
    // Repaints at once and processes events while dropping input, so the bar moves during a long
    // operation without user input getting in.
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
    // Starts the value at min, so the steps that follow count from the start of the new range.
    FFrame.F.ProgressBar->setValue(min);
}

void TDefDeviceWorkFrame::TFrameProgress::SetTip(const QString &tip)
{
    QLabel *label = FFrame.F.Label_UploadTip;
    label->setText(tip);
    // An empty tip hides the label instead of leaving an empty line.
    label->setVisible(!tip.isEmpty());
    label->repaint();
}

void TDefDeviceWorkFrame::QuerySaveAccessFile()
{
    FAccessPage->QuerySaveAccessFile();
}
