#pragma once
// The design of the advanced page: display, tone and working modes on "Part 1"; address,
// codes, input and room-table modes and the usage counters on "Part 2"; beside them
// "Download Parameter" and "Restore To Default".

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TRangeSpinBox;

struct TAdvParamPageDesign
{
    QTabWidget *AdvParamPager = nullptr;
    QComboBox *CB_DoorplateMode = nullptr;
    QComboBox *CB_ToneSelect = nullptr;
    TRangeSpinBox *Edit_ToneVolume = nullptr;
    QComboBox *CB_DateMode = nullptr;
    QComboBox *CB_TimeMode = nullptr;
    QComboBox *CB_WorkingMode = nullptr;
    QComboBox *CB_Language = nullptr;
    QLineEdit *Edit_Address = nullptr;
    QLineEdit *Edit_UnlockCode1 = nullptr;
    QLineEdit *Edit_UnlockCode2 = nullptr;
    QLineEdit *Edit_InputMode = nullptr;
    QComboBox *Edit_RoomTableMode = nullptr;
    QLineEdit *Edit_CallCount = nullptr;
    QLineEdit *Edit_SuccCallCount = nullptr;
    QLineEdit *Edit_UnlockCount = nullptr;
    QComboBox *CB_RZ_DCC = nullptr;
    QPushButton *Btn_AdvParameterDownload = nullptr;
    QPushButton *Btn_ResetAdvParams = nullptr;
    // Shown while the values are not the linked station's.
    QLabel *Label_PAdvValuesNotRead = nullptr;
};

// Builds the page's controls into page (which gets a layout).
void BuildAdvParamPage(QWidget *page, TAdvParamPageDesign &design);
