#include "forms/workframeform.h"

#include "forms/workframewidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int UploadButtonWidth = 110;
constexpr int ProgressBarWidth = 320;

QWidget *AddPage(QTabWidget *pager, const char *name, const QString &caption)
{
    auto *page = new QWidget(pager);
    page->setObjectName(QString::fromLatin1(name));
    pager->addTab(page, caption);
    return page;
}

QHBoxLayout *BuildBottomBar(QWidget *frame, TWorkFrameControls &c)
{
    c.Btn_Upload = NewButton(frame, "Btn_Upload", QStringLiteral("Upload"));
    c.Btn_Upload->setToolTip(QStringLiteral("To upload all informations from device and display"));
    c.Btn_Upload->setMinimumSize(UploadButtonWidth, 30);
    c.Label_UploadTip = NewLabel(frame, "Label_UploadTip");
    c.ProgressBar = new QProgressBar(frame);
    c.ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    c.ProgressBar->setFixedWidth(ProgressBarWidth);
    c.ProgressBar->setTextVisible(false);
    c.ProgressBar->hide();

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 0, 12, 8);
    bar->setSpacing(12);
    bar->addWidget(c.Btn_Upload);
    bar->addWidget(c.Label_UploadTip, 1);
    bar->addWidget(c.ProgressBar);
    return bar;
}

} // namespace

void BuildWorkFrame(QWidget *frame, TWorkFrameControls &c)
{
    c.WorkPage = new QTabWidget(frame);
    c.WorkPage->setObjectName(QStringLiteral("WorkPage"));
    c.Page_Info = AddPage(c.WorkPage, "Page_Info", QStringLiteral("Information"));
    c.Page_Param = AddPage(c.WorkPage, "Page_Param", QStringLiteral("Parameter"));
    c.Page_AdvParam = AddPage(c.WorkPage, "Page_AdvParam", QStringLiteral("Advance"));
    c.Page_Access = AddPage(c.WorkPage, "Page_Access", QStringLiteral("Access Control"));
    c.Page_RoomTable = AddPage(c.WorkPage, "Page_RoomTable", QStringLiteral("Room Table"));
    c.Page_Debug = AddPage(c.WorkPage, "Page_Debug", QStringLiteral("Debug"));
    c.Page_Trace = AddPage(c.WorkPage, "Page_Trace", QStringLiteral("Trace"));

    BuildInfoPage(c.Page_Info, c.Info);
    BuildParamPage(c.Page_Param, c.Param);
    BuildAdvParamPage(c.Page_AdvParam, c.Adv);
    BuildAccessPage(c.Page_Access, c.Access);

    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(8);
    layout->addWidget(c.WorkPage, 1);
    layout->addLayout(BuildBottomBar(frame, c));
    c.WorkPage->setCurrentIndex(wpInfo);
}
