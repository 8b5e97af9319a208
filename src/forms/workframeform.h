#pragma once
// The design of the workbench frame: the bottom bar, the page control with its seven pages,
// and the controls of the information, parameter and advanced pages. Every control carries
// its component name as object name; caption labels whose name is their text key are
// reached by name (findChild) and hold the English design texts until the frame's
// ApplyLanguage runs.

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// The order of the pages in WorkPage.
enum TWorkPageIndex {
    wpInfo = 0,
    wpParam = 1,
    wpAdvParam = 2,
    wpAccess = 3,
    wpRoomTable = 4,
    wpDebug = 5,
    wpTrace = 6,
};

struct TInfoPageControls
{
    QGroupBox *GB_InstallInfo = nullptr;
    QLineEdit *Edit_ProjectName = nullptr;
    QLineEdit *Edit_DeviceName = nullptr;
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

struct TParamPageControls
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

struct TAdvParamPageControls
{
    QTabWidget *AdvParamPager = nullptr;
    QComboBox *CB_DoorplateMode = nullptr;
    QComboBox *CB_ToneSelect = nullptr;
    QSpinBox *Edit_ToneVolume = nullptr;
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
};

// The access page's pager; the contents of its two sub-pages come with the access pages.
struct TAccessPageControls
{
    QTabWidget *AccessPager = nullptr;
    QWidget *AccessPager_Device = nullptr;
    QWidget *AccessPager_File = nullptr;
    QCheckBox *Chk_ScanFromDevice = nullptr;
};

struct TWorkFrameControls
{
    QTabWidget *WorkPage = nullptr;
    QWidget *Page_Info = nullptr;
    QWidget *Page_Param = nullptr;
    QWidget *Page_AdvParam = nullptr;
    QWidget *Page_Access = nullptr;
    QWidget *Page_RoomTable = nullptr;
    QWidget *Page_Debug = nullptr;
    QWidget *Page_Trace = nullptr;

    QPushButton *Btn_Upload = nullptr;
    QLabel *Label_UploadTip = nullptr;
    QProgressBar *ProgressBar = nullptr;

    TInfoPageControls Info;
    TParamPageControls Param;
    TAdvParamPageControls Adv;
    TAccessPageControls Access;
};

// Builds the whole design into frame (which gets a layout) and fills controls.
void BuildWorkFrame(QWidget *frame, TWorkFrameControls &controls);

// The pages' contents, each into its page (which gets a layout).
void BuildInfoPage(QWidget *page, TInfoPageControls &controls);
void BuildParamPage(QWidget *page, TParamPageControls &controls);
void BuildAdvParamPage(QWidget *page, TAdvParamPageControls &controls);
void BuildAccessPage(QWidget *page, TAccessPageControls &controls);
