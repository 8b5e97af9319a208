#include "workbench/pages/access/accesspagedesign.h"

#include <QTabWidget>
#include <QVBoxLayout>

void BuildAccessPage(QWidget *page, TAccessPageDesign &c)
{
    c.AccessPager = new QTabWidget(page);
    c.AccessPager->setObjectName(QStringLiteral("AccessPager"));
    c.AccessPager_Device = new QWidget(c.AccessPager);
    c.AccessPager_Device->setObjectName(QStringLiteral("AccessPager_Device"));
    c.AccessPager_File = new QWidget(c.AccessPager);
    c.AccessPager_File->setObjectName(QStringLiteral("AccessPager_File"));
    c.AccessPager->addTab(c.AccessPager_Device, QStringLiteral("Device Operation"));
    c.AccessPager->addTab(c.AccessPager_File, QStringLiteral("File Operation"));

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(c.AccessPager);
}
