#pragma once
// The design of the information page: what the linked door station reports, and the
// installer's tags. Every control carries its component name as object name; caption
// labels whose name is their text key hold the English design texts until the page's
// ApplyLanguage runs.

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct TInfoPageDesign
{
    QGroupBox *GB_InstallInfo = nullptr;
    QLineEdit *Edit_ProjectName = nullptr;
    QLineEdit *Edit_DeviceName = nullptr;
    // How much of the device's 20 bytes each tag takes.
    QLabel *Label_ProjectNameLength = nullptr;
    QLabel *Label_DeviceNameLength = nullptr;
    QPushButton *Btn_DownloadTags = nullptr;
    QPushButton *Btn_ClearTags = nullptr;

    QGroupBox *GB_DeviceInfo = nullptr;
    QLabel *Image_DeviceOnline = nullptr;
    QLabel *Label_PDevLink = nullptr;
    QLabel *Label_PDevUnLink = nullptr;
    QLabel *Label_Model = nullptr;
    QLabel *Label_HDVer = nullptr;
    QLabel *Label_SoftVer = nullptr;
    QLabel *Label_WorkVoltage = nullptr;
    QLabel *Label_AccessControl = nullptr;
    QLabel *Label_AccessCardNumber = nullptr;
};

// Builds the page's controls into page (which gets a layout).
void BuildInfoPage(QWidget *page, TInfoPageDesign &design);
