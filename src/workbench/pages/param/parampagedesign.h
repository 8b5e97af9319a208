#pragma once
// The design of the parameter page: the door station's timings and monitor options, and
// the column with "Download Parameter" and "Restore To Default".

class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QWidget;

struct TParamPageDesign
{
    QGroupBox *GB_DevParam = nullptr;
    QSpinBox *Edit_MonTime = nullptr;
    QSpinBox *Edit_WaitTime = nullptr;
    QSpinBox *Edit_TalkTime = nullptr;
    QSpinBox *Edit_UnlockTime = nullptr;
    QComboBox *CB_MonSpeak = nullptr;
    QComboBox *CB_MonUnlock = nullptr;
    QComboBox *CB_UnlockRelay = nullptr;
    QPushButton *Btn_ParameterDownload = nullptr;
    QPushButton *Btn_ResetParams = nullptr;
};

// Builds the page's controls into page (which gets a layout).
void BuildParamPage(QWidget *page, TParamPageDesign &design);
