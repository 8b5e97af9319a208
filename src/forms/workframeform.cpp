/*
 * Builds the workbench frame's design: a tab widget that fills the frame and, below it, a bottom
 * bar with the Upload button, its tip, a progress bar and a Cancel button. BuildWorkFrame creates
 * every widget as a child of frame and stores each pointer in the caller's TWorkFrameControls. It
 * then installs the frame's layout. The bottom-bar helper fills its share of the controls and
 * returns an unowned layout, which BuildWorkFrame adds under the pages.
 */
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
    // The progress bar and Cancel start hidden; the frame's ShowProgress and HideProgress show and
    // hide them around an operation.
    c.ProgressBar->hide();
    // Shows with the progress bar: the long operations can be stopped.
    c.Btn_CancelOperation = NewButton(frame, "Btn_CancelOperation", QStringLiteral("Cancel"));
    c.Btn_CancelOperation->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    c.Btn_CancelOperation->hide();

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 0, 12, 8);
    bar->setSpacing(12);
    bar->addWidget(c.Btn_Upload);
    // Stretch factor 1 gives the tip all the spare width, which keeps the bar and Cancel at the
    // right.
    bar->addWidget(c.Label_UploadTip, 1);
    bar->addWidget(c.ProgressBar);
    bar->addWidget(c.Btn_CancelOperation);
    return bar;
}

} // namespace

void BuildWorkFrame(QWidget *frame, TWorkFrameControls &c)
{
    c.WorkPage = new QTabWidget(frame);
    c.WorkPage->setObjectName(QStringLiteral("WorkPage"));

    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(8);
    // Stretch 1 gives the pages all the height above the bar.
    layout->addWidget(c.WorkPage, 1);
    layout->addLayout(BuildBottomBar(frame, c));
}
