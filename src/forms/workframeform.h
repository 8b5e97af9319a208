#pragma once
// The design of the workbench frame: the page control and, under it, the bottom bar with
// the Upload button, the tip, the progress bar and its Cancel button. The pages are the workbench's page
// classes, each with its own design; the frame adds them to WorkPage.

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

struct TWorkFrameControls
{
    QTabWidget *WorkPage = nullptr;

    QPushButton *Btn_Upload = nullptr;
    QLabel *Label_UploadTip = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *Btn_CancelOperation = nullptr;
};

// Builds the frame's design into frame (which gets a layout) and fills controls.
void BuildWorkFrame(QWidget *frame, TWorkFrameControls &controls);
