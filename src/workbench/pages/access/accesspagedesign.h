#pragma once
// The design of the access page: its pager with the sub-pages "Device Operation" and
// "File Operation". Their controls come with those sub-pages; the file sub-page holds
// the scan check box already, because the main window resets it when it closes.

class QCheckBox;
class QTabWidget;
class QWidget;

struct TAccessPageDesign
{
    QTabWidget *AccessPager = nullptr;
    QWidget *AccessPager_Device = nullptr;
    QWidget *AccessPager_File = nullptr;
    QCheckBox *Chk_ScanFromDevice = nullptr;
};

// Builds the page's controls into page (which gets a layout).
void BuildAccessPage(QWidget *page, TAccessPageDesign &design);
