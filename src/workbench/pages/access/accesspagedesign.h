#pragma once
// The design of the access page: its pager with the sub-pages "Device Operation" and
// "File Operation". Their controls are the sub-pages' own (TAccessPage::SetSubPage).

class QTabWidget;
class QWidget;

struct TAccessPageDesign
{
    QTabWidget *AccessPager = nullptr;
    QWidget *AccessPager_Device = nullptr;
    QWidget *AccessPager_File = nullptr;
};

// Builds the page's controls into page (which gets a layout).
void BuildAccessPage(QWidget *page, TAccessPageDesign &design);
