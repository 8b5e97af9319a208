#pragma once
// The design of the parameter page: the door station's timings and monitor options, and
// the column with "Download Parameter" and "Restore To Default".

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class TRangeSpinBox;

struct TParamPageDesign
{
    QGroupBox *GB_DevParam = nullptr;
    TRangeSpinBox *Edit_MonTime = nullptr;
    TRangeSpinBox *Edit_WaitTime = nullptr;
    TRangeSpinBox *Edit_TalkTime = nullptr;
    TRangeSpinBox *Edit_UnlockTime = nullptr;
    QComboBox *CB_MonSpeak = nullptr;
    QComboBox *CB_MonUnlock = nullptr;
    QComboBox *CB_UnlockRelay = nullptr;
    QPushButton *Btn_ParameterDownload = nullptr;
    QPushButton *Btn_ResetParams = nullptr;
    // Shown while the values are not the linked station's.
    QLabel *Label_PValuesNotRead = nullptr;
};

// Builds the page's controls into page (which gets a layout).
void BuildParamPage(QWidget *page, TParamPageDesign &design);
