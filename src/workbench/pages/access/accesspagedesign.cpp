#include "workbench/pages/access/accesspagedesign.h"

#include <QCheckBox>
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

    c.Chk_ScanFromDevice = new QCheckBox(QStringLiteral("Scan From Device"), c.AccessPager_File);
    c.Chk_ScanFromDevice->setObjectName(QStringLiteral("Chk_ScanFromDevice"));
    auto *fileLayout = new QVBoxLayout(c.AccessPager_File);
    fileLayout->addWidget(c.Chk_ScanFromDevice);
    fileLayout->addStretch();

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(c.AccessPager);
}
