#pragma once
// The controls of the "File Operation" sub-page: the card list group with its grid, file
// name and card count, the quick scan input, and the file and list buttons.

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCardGridView;

struct TAccessFilePageDesign
{
    QGroupBox *GB_CardList = nullptr;
    QLabel *Label_PCurrFileName = nullptr;
    QLabel *Label_CurrentAccessFile = nullptr;
    TCardGridView *Grid_Access = nullptr;
    QLabel *Label_PTotalCardCount = nullptr;
    QLabel *Label_CardCount = nullptr;
    QPushButton *Btn_AccessFileAdd = nullptr;
    QPushButton *Btn_AccessFileDelete = nullptr;
    QPushButton *Btn_ClearFileCard = nullptr;

    QPushButton *Btn_NewAccessFile = nullptr;
    QPushButton *Btn_OpenAccessFile = nullptr;
    QPushButton *Btn_SaveAccessFile = nullptr;
    QPushButton *Btn_SaveAsAccessFile = nullptr;
    QPushButton *Btn_Importfromdevice = nullptr;
    QPushButton *Btn_ImportfromFile = nullptr;
    QPushButton *Btn_DownloadFile = nullptr;

    QGroupBox *GB_QuickScanInput = nullptr;
    QLabel *Label_PUserCode = nullptr;
    QComboBox *CB_QuickUserCode = nullptr;
    QLabel *Label_PCardNo = nullptr;
    QLineEdit *Edit_QuickCardNo = nullptr;
    QCheckBox *Chk_ScanFromDevice = nullptr;
};

// The user codes every selector offers: "00" to "32".
QStringList UserCodeItems();

// Builds the sub-page's controls into page (which gets a layout).
void BuildAccessFilePage(QWidget *page, TAccessFilePageDesign &design);
